#pragma once
// The readers that FileGrid::Parse hands a table to, by the kind of file Load found from its
// extension. Each works on the table's raw lines and rows after they were split.
//
// Hooks for readers that are not yet part of the program: ReadLasTable and ReadTemTable keep
// the file as a plain comma-text table, so such files load and show as text until their readers
// replace these bodies. Parse calls them in this order: LAS (in place of the split), DFN, NAM, TEM.

namespace tessaro {

class FileGrid;

// A LAS log's rows; for now the raw lines split by the comma-text rule.
void ReadLasTable(FileGrid& table);
// ASEG-GDF definition lines holding "RT=;" NAME:FORMAT: add their field names and formats; a
// format with an element count (20F12.4) adds numbered names NAME_01 ... NAME_20.
void ReadDfnDefinitions(FileGrid& table);
// Every raw line of a name list joins the names, empty lines included.
void ReadNamNames(FileGrid& table);
// A TEM file's table; for now left as split.
void ReadTemTable(FileGrid& table);

}  // namespace tessaro

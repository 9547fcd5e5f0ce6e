#pragma once
// The readers that FileGrid::Parse hands a table to, by the kind of file Load found from its
// extension. Each works on the table's raw lines and rows after they were split.
//
// Parse calls them in this order: LAS (in place of the split), DFN, NAM, TEM. The LAS reader
// lives in las_reader.cpp and the TEM reader in tem_file.cpp.

namespace tessaro {

class FileGrid;

// A LAS log's rows: curve names, units, then the data (see las_reader.h).
void ReadLasTable(FileGrid& table);
// ASEG-GDF definition lines holding "RT=;" NAME:FORMAT: add their field names and formats; a
// format with an element count (20F12.4) adds numbered names NAME_01 ... NAME_20.
void ReadDfnDefinitions(FileGrid& table);
// Every raw line of a name list joins the names, empty lines included.
void ReadNamNames(FileGrid& table);
// A TEM file's table with its TEMHeader (see tem_file.h).
void ReadTemTable(FileGrid& table);

}  // namespace tessaro

#pragma once
// The window-free part of the field set-up: the roles a table's header names suggest, and the
// names given to the columns of a table without a header row.

#include <string>
#include <vector>

namespace tessaro {

class FileGrid;

// Columns found by header name; -1 where none was found.
struct HeaderRoles {
  int x = -1;
  int y = -1;
  int line = -1;
  int link = -1;
  int command = -1;
  // The table is plotted when both X and Y were found.
  bool Plot() const { return x >= 0 && y >= 0; }
};

// Finds the roles in the table's cells (lower-cased, leftmost match) with header row headerRow
// (below 0 counts as 0). X and Y are searched in pairs, each pair tried only while neither
// member of the one before was found:
//   "east"/"north" starting a cell of the header row, then contained in one;
//   "x"/"y" starting a cell of the header row, then contained in a cell of row 0;
//   "lon"/"lat" contained in a cell of row 0.
// A pair that finds only one of its two ends the search without a plot. Line, link and command
// are the cells of row 0 containing "line", "link" and "cmd".
HeaderRoles FindHeaderRoles(const FileGrid& table, int headerRow);

// "Column: 1" ... for a table without a header row, numbered from 1 with as many digits as the
// column count has plus one ("Column: 01" for 5 columns, "Column: 0001" for 120).
std::vector<std::string> GeneratedColumnNames(int columnCount);

}  // namespace tessaro

#include "mainwindow/column_roles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/table/file_grid.h"

namespace tessaro {
namespace {

struct PairSearch {
  const char* x;
  const char* y;
  bool inHeaderRow;  // else row 0
  bool startsWith;   // else contains
};

constexpr PairSearch kPairs[] = {
    {"east", "north", true, true}, {"east", "north", true, false}, {"x", "y", true, true},
    {"x", "y", false, false},      {"lon", "lat", false, false},
};

int FindInRow(const FileGrid& table, const char* text, int row, bool startsWith) {
  int column = -1;
  return table.FindColumn(text, column, row, startsWith) ? column : -1;
}

}  // namespace

HeaderRoles FindHeaderRoles(const FileGrid& table, int headerRow) {
  HeaderRoles roles;
  const int header = std::max(headerRow, 0);
  for (const PairSearch& pair : kPairs) {
    const int row = pair.inHeaderRow ? header : 0;
    roles.x = FindInRow(table, pair.x, row, pair.startsWith);
    roles.y = FindInRow(table, pair.y, row, pair.startsWith);
    if (roles.x >= 0 || roles.y >= 0) break;
  }
  roles.line = FindInRow(table, "line", 0, false);
  roles.link = FindInRow(table, "link", 0, false);
  roles.command = FindInRow(table, "cmd", 0, false);
  return roles;
}

std::vector<std::string> GeneratedColumnNames(int columnCount) {
  std::vector<std::string> names;
  if (columnCount <= 0) return names;
  const int width = static_cast<int>(std::trunc(std::log10(static_cast<double>(columnCount)) + 2));
  names.reserve(static_cast<std::size_t>(columnCount));
  char name[48];
  for (int k = 1; k <= columnCount; ++k) {
    std::snprintf(name, sizeof name, "Column: %0*d", width, k);
    names.emplace_back(name);
  }
  return names;
}

}  // namespace tessaro

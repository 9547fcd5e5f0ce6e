#pragma once
// A table made from text in memory, split by the default rule, for the table tests.

#include <string>

#include "data/table/file_grid.h"

namespace tessaro::test {

inline FileGrid TableOf(const std::string& text) {
  FileGrid table;
  table.rawLines.Assign(text);
  table.Parse();
  return table;
}

}  // namespace tessaro::test

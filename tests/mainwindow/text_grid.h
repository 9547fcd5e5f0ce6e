#pragma once
// A grid of text rows for the plot planners' tests; row 0 is the header.

#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/xy_plot.h"

namespace tessaro::test {

struct TextGrid {
  std::vector<std::vector<std::string>> rows;
  GridCellView View() const {
    return [this](int column, int row) -> std::string_view {
      const auto& cells = rows[static_cast<std::size_t>(row)];
      return static_cast<std::size_t>(column) < cells.size() ? std::string_view(cells[static_cast<std::size_t>(column)])
                                                              : std::string_view();
    };
  }
  int LastRow() const { return static_cast<int>(rows.size()) - 1; }
};

}  // namespace tessaro::test

#pragma once
// A grid of texts as a window-free function reads it: cell(column, row).

#include <functional>
#include <string_view>

namespace tessaro {

struct TextCells {
  int rows = 0;
  int cols = 0;
  std::function<std::string_view(int column, int row)> cell;
};

}  // namespace tessaro

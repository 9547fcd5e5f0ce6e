#include "tools/compositing.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

constexpr const char* kDepthFrom = "Depth_from";
constexpr const char* kDepthTo = "Depth_to";

// One output row: the first columnCount cells of row, then the two depths.
CellRow OutputRow(const CellRow& row, int columnCount, std::string_view from, std::string_view to,
                  std::vector<std::string_view>& cells) {
  cells.resize(static_cast<std::size_t>(columnCount) + 2);
  for (int c = 0; c < columnCount; ++c) cells[static_cast<std::size_t>(c)] = row.Cell(c);
  cells[static_cast<std::size_t>(columnCount)] = from;
  cells[static_cast<std::size_t>(columnCount) + 1] = to;
  return CellRow(std::span<const std::string_view>(cells));
}

}  // namespace

CompositingResult Composite(const CompositingRequest& request, const RowSource& rowAt) {
  CompositingResult result;
  const int columns = request.columnCount;
  const int depth = request.depthColumn;
  const int value = request.compositingColumn;
  if (depth < 0 || depth >= columns - 1 || value < 0 || value >= columns) {
    result.error = kSelectFieldsMessage;
    return result;
  }
  result.columnCount = columns + 2;
  result.fixedRows = request.fixedRows;
  std::vector<std::string_view> cells;
  for (int r = 0; r < request.fixedRows && r < request.rowCount; ++r)
    result.rows.push_back(OutputRow(rowAt(r), columns, kDepthFrom, kDepthTo, cells));

  const int first = std::max(request.firstDataRow, 0);
  if (first >= request.rowCount) return result;

  const int hole = request.holeColumn;
  const int end = request.fromTo ? depth + 1 : depth;
  const bool exact = request.caseSensitive;
  const auto same = [exact](std::string_view a, std::string_view b) {
    return exact ? a == b : SameTextIgnoringCase(a, b);
  };
  // A run is kept as its first row and its last row; the output row is made when it closes.
  const CellRow* startRow = &rowAt(first);
  const CellRow* lastRow = startRow;
  const auto close = [&] {
    result.rows.push_back(OutputRow(*startRow, columns, startRow->Cell(depth), lastRow->Cell(end), cells));
  };
  for (int i = first + 1; i < request.rowCount; ++i) {
    const CellRow& row = rowAt(i);
    const bool change = !same(row.Cell(value), startRow->Cell(value)) ||
                        (hole >= 0 && !same(row.Cell(hole), startRow->Cell(hole)));
    if (change) {
      close();
      startRow = &row;
    }
    lastRow = &row;
  }
  close();
  return result;
}

}  // namespace tessaro

#pragma once
// Depth compositing: a down-hole table reduced to one row per run of consecutive rows that share
// the compositing value within the same hole, each with the depth where the run starts and the
// depth where it ends. Cells are copied as text; nothing is parsed as a number and the table
// need not be sorted.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell_row.h"
#include "platform/text_codec.h"

namespace tessaro {

inline constexpr const char* kSelectFieldsMessage = "Select appropriate fields!";

struct CompositingRequest {
  int columnCount = 0;   // C, the table's columns
  int rowCount = 0;      // every row, header rows included
  int fixedRows = 0;     // the header rows copied to the output
  int firstDataRow = 0;  // where the data rows start (counted from 0)
  int holeColumn = -1;   // -1 without a hole column; a column beyond the table reads empty
  int depthColumn = -1;
  int compositingColumn = -1;
  bool caseSensitive = false;
  bool fromTo = false;  // the column after the depth column holds each row's end depth
};

struct CompositingResult {
  // columnCount + 2 cells a row: the fixed rows with "Depth_from" and "Depth_to" appended, then
  // one row per run: the cells of its first row, its Depth_from and its Depth_to.
  std::vector<CellRow> rows;
  int columnCount = 0;
  int fixedRows = 0;
  std::string error;  // "Select appropriate fields!" when the depth or compositing column is unfit
};

// The rows of the table, by index 0..rowCount-1.
using RowSource = std::function<const CellRow&(int row)>;

// Runs the compositing. The depth column must have a column after it and the compositing
// column must lie in the table; otherwise only error is set. Without data rows the output holds
// the header rows only.
CompositingResult Composite(const CompositingRequest& request, const RowSource& rowAt);

}  // namespace tessaro

#pragma once
// The window-free part of the grid's table tools: they change a grid's rows (or read its cells)
// and the main window hands them the rows of the grid in front and shows what they return.
// Blocks are inclusive and may reach past the rows or columns: only cells inside are touched.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/table_view.h"
#include "platform/cell_row.h"

namespace tessaro {

// A cell's text by (column, row).
using TableCellAt = std::function<std::string_view(int column, int row)>;

// Every cell of the block becomes NormaliseNumberText of it (trim: squeezed). Rows run on the
// machine's cores; a row is rebuilt once, and only when a cell changes.
void StripToNumeric(CellRows& rows, int colCount, const CellBlock& block, bool trim);

// Keeps the rows above firstDataRow and, below, the rows whose cell in column equals value byte
// for byte (inverted: differs from it), in their order.
void FilterRowsByValue(CellRows& rows, int column, std::string_view value, int firstDataRow, bool inverted);

// The rows to drop as sequential duplicates: walking down from firstDataRow, each row whose
// cell in keyColumn equals the key of the run it belongs to and whose cell in valueColumn equals
// that of the row before it (both ignoring case); a row with another key starts a new run. The
// rows above firstDataRow stay. Empty when either column is not below colCount.
std::vector<bool> SequentialDuplicateRows(const CellRows& rows, int colCount, int keyColumn, int valueColumn,
                                          int firstDataRow);
// Removes the rows whose index is set in drop, keeping the others in their order.
void EraseRows(CellRows& rows, const std::vector<bool>& drop);

// Every cell of the block becomes empty.
void ClearBlock(CellRows& rows, int colCount, const CellBlock& block);

// Columns become rows: the result has colCount rows of rows.size() cells; row i holds the old
// column i. colCount becomes the old row count.
void PivotRows(CellRows& rows, int& colCount);

// A column after the last: "RowNo" in row 0, then the row number in every row below.
void AddRecordIndex(CellRows& rows, int& colCount);

// The text of column 0 split after its last "/" or "\": up to and including it into column 1,
// the rest into column 2; a text with neither keeps columns 1 and 2. The rows keep 3 columns.
void SplitRecordsOnSeparator(CellRows& rows, int& colCount);

// The file list of the block's cells (trimmed, row by row, left to right): the file-list header,
// then one file-list line per cell, every line ending in "\r\n".
std::string FileListOfCells(const TableCellAt& cellAt, const CellBlock& block);

// "Correlation : " and the correlation of the block's left and right columns over the rows
// whose two (trimmed) cells are both usable numbers; "n/a" in place of the value with fewer
// than two such pairs or when either column is constant. nullValue: the table's, when there is one.
std::string CorrelationMessage(const TableCellAt& cellAt, const CellBlock& block,
                               std::optional<double> nullValue);

// ---- Conditional update ----

// The operators of a condition, in the order of UpdateOperators (form_tables.h).
enum class UpdateOperator { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

enum class UpdateAction { SetTo, AddTo, MultiplyBy };

struct UpdateCondition {
  int column = -1;
  UpdateOperator op = UpdateOperator::Equal;
  std::string value;
};

struct UpdateRequest {
  int target = -1;
  UpdateAction action = UpdateAction::SetTo;
  std::string value;
  UpdateCondition first;
  std::optional<UpdateCondition> second;  // only a usable second condition
  bool either = false;                    // OR; AND otherwise
};

// Whether the condition holds for a cell: "=" and "!=" compare texts ignoring case by the
// locale; the others compare the numbers read as doubles and never hold when either text is no
// number (the single-precision null rule).
bool ConditionHolds(const UpdateCondition& condition, std::string_view cell);

// Applies the update to every row from firstDataRow on and returns the number of matching
// rows. "Add to" and "Multiply by" compute in double and write up to 15 significant digits;
// a cell or value that is no number leaves the cell as it is, though the row still counts.
int ApplyConditionalUpdate(CellRows& rows, int colCount, int firstDataRow, const UpdateRequest& request);

}  // namespace tessaro

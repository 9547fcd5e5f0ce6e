#include "mainwindow/table_tools.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/parallel_blocks.h"
#include "foundation/stats.h"
#include "platform/text_codec.h"

namespace tessaro {
namespace {

constexpr std::int64_t kRowsPerBlock = 8192;

// The block's rows and columns cut to the grid; false when nothing is left.
bool ClampBlock(const CellBlock& block, std::size_t rowCount, int colCount, int& top, int& bottom, int& left,
                int& right) {
  top = std::max(block.top, 0);
  bottom = std::min(block.bottom, static_cast<int>(rowCount) - 1);
  left = std::max(block.left, 0);
  right = std::min(block.right, colCount - 1);
  return top <= bottom && left <= right;
}

// Rebuilds a row from its cells where replaced[c - left] holds a new text (has[c - left] set).
// The row grows to reach right when a new text lies past its end.
class RowRewriter {
 public:
  RowRewriter(int left, int right)
      : left_(left), texts_(static_cast<std::size_t>(right - left + 1)), has_(texts_.size(), 0) {}

  std::string& Slot(int column) {
    has_[static_cast<std::size_t>(column - left_)] = 1;
    return texts_[static_cast<std::size_t>(column - left_)];
  }
  void Reset() { std::fill(has_.begin(), has_.end(), 0); }

  void Write(CellRow& row) {
    int count = row.Size();
    for (std::size_t i = 0; i < has_.size(); ++i)
      if (has_[i] && !texts_[i].empty()) count = std::max(count, left_ + static_cast<int>(i) + 1);
    cells_.assign(static_cast<std::size_t>(count), std::string_view());
    for (int c = 0; c < count; ++c) {
      const int at = c - left_;
      const bool replaced = at >= 0 && at < static_cast<int>(has_.size()) && has_[static_cast<std::size_t>(at)];
      cells_[static_cast<std::size_t>(c)] =
          replaced ? std::string_view(texts_[static_cast<std::size_t>(at)]) : row.Cell(c);
    }
    row = CellRow(std::span<const std::string_view>(cells_));
  }

 private:
  int left_;
  std::vector<std::string> texts_;
  std::vector<char> has_;
  std::vector<std::string_view> cells_;
};

// Runs rewrite(row, rewriter) on rows [top, bottom] on the machine's cores; rewrite returns
// whether it gave the row new texts, which are then written into it.
template <class Rewrite>
void RewriteRows(CellRows& rows, int top, int bottom, int left, int right, Rewrite rewrite) {
  ParallelBlocks(bottom - top + 1, kRowsPerBlock, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    RowRewriter rewriter(left, right);
    for (std::int64_t i = begin; i < end; ++i) {
      CellRow& row = rows[static_cast<std::size_t>(top + i)];
      rewriter.Reset();
      if (rewrite(row, rewriter)) rewriter.Write(row);
    }
  });
}

// A condition's number, or nothing when the text is no number (the single-precision null rule).
std::optional<double> NumberOf(std::string_view text) {
  const double value = ToFloat(text, DUMMY);
  if (IsNullValue(value)) return std::nullopt;
  return value;
}

}  // namespace

void StripToNumeric(CellRows& rows, int colCount, const CellBlock& block, bool trim) {
  int top = 0, bottom = 0, left = 0, right = 0;
  if (!ClampBlock(block, rows.size(), colCount, top, bottom, left, right)) return;
  RewriteRows(rows, top, bottom, left, right, [&](const CellRow& row, RowRewriter& rewriter) {
    bool changed = false;
    for (int c = left; c <= right; ++c) {
      const std::string_view cell = row.Cell(c);
      std::string stripped = NormaliseNumberText(cell, trim);
      if (stripped == cell) continue;
      rewriter.Slot(c) = std::move(stripped);
      changed = true;
    }
    return changed;
  });
}

void FilterRowsByValue(CellRows& rows, int column, std::string_view value, int firstDataRow, bool inverted) {
  // The value may be a cell of these rows: it is kept apart before rows move.
  const std::string wanted(value);
  std::size_t kept = std::min(static_cast<std::size_t>(std::max(firstDataRow, 0)), rows.size());
  for (std::size_t r = kept; r < rows.size(); ++r) {
    const bool equal = rows[r].Cell(column) == wanted;
    if (equal == inverted) continue;
    if (kept != r) rows[kept] = std::move(rows[r]);
    ++kept;
  }
  rows.resize(kept);
}

std::vector<bool> SequentialDuplicateRows(const CellRows& rows, int colCount, int keyColumn, int valueColumn,
                                          int firstDataRow) {
  if (keyColumn < 0 || keyColumn >= colCount || valueColumn < 0 || valueColumn >= colCount) return {};
  std::vector<bool> drop(rows.size(), false);
  const std::size_t first = static_cast<std::size_t>(std::max(firstDataRow, 0));
  // The last kept row stands for the run and for the row before: a dropped row equals it in both
  // cells, and a new run starts with a kept row.
  std::size_t last = first;
  for (std::size_t r = first + 1; r < rows.size(); ++r) {
    drop[r] = SameTextIgnoringCase(rows[r].Cell(keyColumn), rows[last].Cell(keyColumn)) &&
              SameTextIgnoringCase(rows[r].Cell(valueColumn), rows[last].Cell(valueColumn));
    if (!drop[r]) last = r;
  }
  return drop;
}

void EraseRows(CellRows& rows, const std::vector<bool>& drop) {
  std::size_t kept = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r < drop.size() && drop[r]) continue;
    if (kept != r) rows[kept] = std::move(rows[r]);
    ++kept;
  }
  rows.resize(kept);
}

void ClearBlock(CellRows& rows, int colCount, const CellBlock& block) {
  int top = 0, bottom = 0, left = 0, right = 0;
  if (!ClampBlock(block, rows.size(), colCount, top, bottom, left, right)) return;
  RewriteRows(rows, top, bottom, left, right, [&](const CellRow& row, RowRewriter& rewriter) {
    bool changed = false;
    for (int c = left; c <= right; ++c) {
      if (row.Cell(c).empty()) continue;
      rewriter.Slot(c).clear();
      changed = true;
    }
    return changed;
  });
}

void PivotRows(CellRows& rows, int& colCount) {
  const std::size_t oldRows = rows.size();
  const int columns = std::max(colCount, 0);
  CellRows pivoted;
  pivoted.Fresh(static_cast<std::size_t>(columns));
  ParallelBlocks(columns, 1, [&](std::int64_t column, std::int64_t, std::int64_t) {
    std::vector<std::string_view> cells(oldRows);
    for (std::size_t r = 0; r < oldRows; ++r) cells[r] = rows[r].Cell(static_cast<int>(column));
    // Trailing empty cells need no room.
    std::size_t used = oldRows;
    while (used > 0 && cells[used - 1].empty()) --used;
    pivoted[static_cast<std::size_t>(column)] = CellRow(std::span<const std::string_view>(cells.data(), used));
  });
  rows = std::move(pivoted);
  colCount = static_cast<int>(oldRows);
}

void AddRecordIndex(CellRows& rows, int& colCount) {
  const int column = std::max(colCount, 0);
  ParallelBlocks(static_cast<std::int64_t>(rows.size()), kRowsPerBlock,
                 [&](std::int64_t, std::int64_t begin, std::int64_t end) {
                   for (std::int64_t r = begin; r < end; ++r) {
                     CellRow& row = rows[static_cast<std::size_t>(r)];
                     // Short rows reach the new column with empty cells.
                     if (row.Size() > column) row.Resize(column);
                     row.Set(column, r == 0 ? std::string("RowNo") : std::to_string(r));
                   }
                 });
  colCount = column + 1;
}

void SplitRecordsOnSeparator(CellRows& rows, int& colCount) {
  constexpr int kColumns = 3;
  ParallelBlocks(static_cast<std::int64_t>(rows.size()), kRowsPerBlock,
                 [&](std::int64_t, std::int64_t begin, std::int64_t end) {
                   for (std::int64_t r = begin; r < end; ++r) {
                     CellRow& row = rows[static_cast<std::size_t>(r)];
                     if (row.Size() > kColumns) row.Resize(kColumns);
                     const std::string text(row.Cell(0));
                     const std::size_t at = text.find_last_of("/\\");
                     if (at == std::string::npos) continue;
                     const std::string_view cells[] = {text, std::string_view(text).substr(0, at + 1),
                                                       std::string_view(text).substr(at + 1)};
                     row = CellRow(std::span<const std::string_view>(cells));
                   }
                 });
  colCount = kColumns;
}

std::string FileListOfCells(const TableCellAt& cellAt, const CellBlock& block) {
  std::string text = std::string(kFileListHeader) + "\r\n";
  for (int r = block.top; r <= block.bottom; ++r)
    for (int c = block.left; c <= block.right; ++c) text += FileListCsvLine(TrimControls(cellAt(c, r)), true);
  return text;
}

std::string CorrelationMessage(const TableCellAt& cellAt, const CellBlock& block,
                               std::optional<double> nullValue) {
  StatsProcessor pairs;
  if (nullValue) pairs.SetNullValue(*nullValue);
  for (int r = block.top; r <= block.bottom; ++r)
    pairs.AddPairText(TrimControls(cellAt(block.left, r)), TrimControls(cellAt(block.left + 1, r)));
  // A correlation needs two pairs and some spread in both columns.
  const bool defined = pairs.PairCount() >= 2 && pairs.X().GetSd() > 0 && pairs.Y().GetSd() > 0;
  return "Correlation : " + (defined ? pairs.CorrelationText() : std::string("n/a"));
}

bool ConditionHolds(const UpdateCondition& condition, std::string_view cell) {
  switch (condition.op) {
    case UpdateOperator::Equal: return SameTextIgnoringCase(cell, condition.value);
    case UpdateOperator::NotEqual: return !SameTextIgnoringCase(cell, condition.value);
    default: break;
  }
  const std::optional<double> left = NumberOf(cell);
  const std::optional<double> right = NumberOf(condition.value);
  if (!left || !right) return false;
  switch (condition.op) {
    case UpdateOperator::Greater: return *left > *right;
    case UpdateOperator::GreaterOrEqual: return *left >= *right;
    case UpdateOperator::Less: return *left < *right;
    case UpdateOperator::LessOrEqual: return *left <= *right;
    default: return false;
  }
}

int ApplyConditionalUpdate(CellRows& rows, int colCount, int firstDataRow, const UpdateRequest& request) {
  const int top = std::max(firstDataRow, 0);
  const int bottom = static_cast<int>(rows.size()) - 1;
  const int target = request.target;
  if (top > bottom || target < 0 || target >= colCount) return 0;
  const std::optional<double> operand =
      request.action == UpdateAction::SetTo ? std::nullopt : NumberOf(request.value);
  std::atomic<int> matched{0};
  RewriteRows(rows, top, bottom, target, target, [&](const CellRow& row, RowRewriter& rewriter) {
    bool match = ConditionHolds(request.first, row.Cell(request.first.column));
    if (request.second) {
      const bool second = ConditionHolds(*request.second, row.Cell(request.second->column));
      match = request.either ? match || second : match && second;
    }
    if (!match) return false;
    matched.fetch_add(1, std::memory_order_relaxed);
    const std::string_view cell = row.Cell(target);
    if (request.action == UpdateAction::SetTo) {
      if (cell == request.value) return false;
      rewriter.Slot(target) = request.value;
      return true;
    }
    const std::optional<double> number = NumberOf(cell);
    if (!operand || !number) return false;
    const double result = request.action == UpdateAction::AddTo ? *number + *operand : *number * *operand;
    char text[kCanonicalNumberChars];
    rewriter.Slot(target).assign(text, CanonicalNumberChars(result, text));
    return true;
  });
  return matched.load();
}

}  // namespace tessaro

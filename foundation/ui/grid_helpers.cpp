#include "foundation/ui/grid_helpers.h"

#include <QFontMetrics>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <numeric>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "foundation/parallel_blocks.h"
#include "platform/text_codec.h"

namespace tessaro {
namespace {

// Lower-case folding of single bytes, the same in every locale.
struct FoldTable {
  unsigned char lower[256];
  constexpr FoldTable() : lower() {
    for (int c = 0; c < 256; ++c) lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
};
constexpr FoldTable kFold;

// Case-insensitive byte comparison: <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = kFold.lower[static_cast<unsigned char>(a[i])];
    const unsigned char cb = kFold.lower[static_cast<unsigned char>(b[i])];
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The row's cells in order, ignoring case, as the row's whole text would compare.
int CompareRows(const CellRow& a, const CellRow& b) {
  const int n = std::min(a.Size(), b.Size());
  for (int c = 0; c < n; ++c) {
    if (const int order = CompareNoCase(a.Cell(c), b.Cell(c)); order != 0) return order;
  }
  return a.Size() == b.Size() ? 0 : (a.Size() < b.Size() ? -1 : 1);
}

// Rows 1..count-1 in ascending order of key, ties by the row's text. Keys sit beside their
// row numbers so that the sort reads memory in order.
template <typename Key, typename Less>
std::vector<int> SortedRows(const CellRows& rows, std::vector<std::pair<Key, int>> items, Less less) {
  std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
    if (less(a.first, b.first)) return true;
    if (less(b.first, a.first)) return false;
    return CompareRows(rows[static_cast<std::size_t>(a.second)], rows[static_cast<std::size_t>(b.second)]) < 0;
  });
  std::vector<int> order;
  order.reserve(items.size());
  for (const auto& item : items) order.push_back(item.second);
  return order;
}

// On big columns only the texts longest in bytes are measured, so sizing a million-row column
// costs one pass over its lengths; in a proportional font a slightly shorter text of wide
// letters can be a little wider, which a column sized for reading can bear.
constexpr int kMeasureAll = 2000;
constexpr int kLongestCandidates = 64;

// The rows whose texts in column are worth measuring: every row of a small grid, else the
// kLongestCandidates longest in bytes. Reads cells only, so columns may be done in parallel.
std::vector<int> RowsToMeasure(const StringGrid* grid, int column) {
  const int rows = grid->RowCount();
  std::vector<int> candidates;
  if (rows <= kMeasureAll) {
    candidates.resize(static_cast<std::size_t>(rows));
    std::iota(candidates.begin(), candidates.end(), 0);
    return candidates;
  }
  // One pass keeping the longest texts in a small heap (the shortest of them on top).
  using Entry = std::pair<std::size_t, int>;
  const auto longer = [](const Entry& a, const Entry& b) { return a.first > b.first; };
  std::vector<Entry> heap;
  heap.reserve(kLongestCandidates);
  for (int r = 0; r < rows; ++r) {
    const Entry entry{grid->CellView(column, r).size(), r};
    if (heap.size() < static_cast<std::size_t>(kLongestCandidates)) {
      heap.push_back(entry);
      std::push_heap(heap.begin(), heap.end(), longer);
    } else if (entry.first > heap.front().first) {
      std::pop_heap(heap.begin(), heap.end(), longer);
      heap.back() = entry;
      std::push_heap(heap.begin(), heap.end(), longer);
    }
  }
  for (const Entry& entry : heap) candidates.push_back(entry.second);
  return candidates;
}

int WidestText(const StringGrid* grid, int column, const std::vector<int>& candidates,
               const QFontMetrics& metrics) {
  int widest = 0;
  for (int r : candidates) {
    const std::string_view cell = grid->CellView(column, r);
    if (!cell.empty()) widest = std::max(widest, metrics.horizontalAdvance(DisplayText(cell)));
  }
  return widest;
}

void SetFittedWidth(StringGrid* grid, int column, const std::vector<int>& candidates, int minWidth,
                    int maxWidth) {
  const QFontMetrics metrics(grid->font());
  int width = WidestText(grid, column, candidates, metrics);
  if (minWidth > 0 && width < minWidth) width = minWidth;
  if (maxWidth > 0 && maxWidth < width) width = maxWidth;
  const int lineWidth = grid->showGrid() ? 1 : 0;
  grid->SetColWidth(column, width + lineWidth + metrics.horizontalAdvance(QStringLiteral("  ")));
}

}  // namespace

bool SaveGridCsv(const StringGrid* grid, const std::string& path, bool /*quote*/, std::string* error,
                 int leftOutFirst, int leftOutEnd) {
  if (!grid) return false;
  const auto failed = [&] {
    if (error)
      *error =
          !FindExistingFolder(path).empty() ? std::strerror(EISDIR) : std::strerror(errno != 0 ? errno : EIO);
    return false;
  };
  // MyFile takes the path's bytes as they are (a Latin-1 name is no UTF-8) and moves the
  // written file into place only when every write succeeded.
  MyFile file(path);
  errno = 0;
  if (!file.OpenWrite(false)) return failed();
  std::string buffer;
  constexpr std::size_t kFlushSize = 1 << 20;
  bool ok = true;
  for (int r = 0; r < grid->RowCount() && ok; ++r) {
    if (r >= leftOutFirst && r < leftOutEnd) continue;
    for (int c = 0; c < grid->ColCount(); ++c) {
      if (c > 0) buffer += ',';
      AppendQuotedField(buffer, grid->CellView(c, r));
    }
    buffer += "\r\n";
    if (buffer.size() >= kFlushSize) {
      ok = file.Write(buffer);
      buffer.clear();
    }
  }
  if (ok && !buffer.empty()) ok = file.Write(buffer);
  // After a failed write Close drops the new file and leaves the old one.
  if (!file.Close() || !ok) return failed();
  return true;
}

bool CopyGrid(const StringGrid* source, StringGrid* target) {
  if (!source || !target) return false;
  std::vector<CellRow> rows;
  rows.reserve(static_cast<std::size_t>(source->RowCount()));
  for (int r = 0; r < source->RowCount(); ++r) rows.push_back(source->Row(r));
  target->Assign(std::move(rows), source->ColCount());
  return true;
}

namespace {

// Rows firstRow.. in ascending order of the column's cells.
std::vector<int> AscendingOrder(const CellRows& rows, int column, bool numeric, int firstRow) {
  const int rowCount = static_cast<int>(rows.size());
  const auto count = static_cast<std::size_t>(rowCount - firstRow);
  const auto cell = [&](int r) { return rows[static_cast<std::size_t>(r)].Cell(column); };
  if (numeric) {
    std::vector<std::pair<double, int>> items;
    items.reserve(count);
    for (int r = firstRow; r < rowCount; ++r) items.emplace_back(ToFloat(cell(r), DUMMY), r);
    return SortedRows(rows, std::move(items), std::less<double>());
  }
  std::vector<std::pair<std::string_view, int>> items;
  items.reserve(count);
  for (int r = firstRow; r < rowCount; ++r) items.emplace_back(cell(r), r);
  return SortedRows(rows, std::move(items),
                    [](std::string_view a, std::string_view b) { return CompareNoCase(a, b) < 0; });
}

}  // namespace

std::vector<int> SortedRowOrder(const CellRows& rows, int column, bool descending, bool numeric, int firstRow) {
  firstRow = std::clamp(firstRow, 0, static_cast<int>(rows.size()));
  std::vector<int> order = AscendingOrder(rows, column, numeric, firstRow);
  if (descending) std::reverse(order.begin(), order.end());
  std::vector<int> kept(static_cast<std::size_t>(firstRow));
  std::iota(kept.begin(), kept.end(), 0);
  order.insert(order.begin(), kept.begin(), kept.end());
  return order;
}

bool SortGridByColumn(StringGrid* grid, int column, bool descending, bool numeric, int firstRow) {
  if (!grid) return false;
  firstRow = std::max(firstRow, 0);
  if (grid->RowCount() - firstRow < 2) return true;
  try {
    grid->ReorderRows(SortedRowOrder(grid->Rows(), column, descending, numeric, firstRow));
  } catch (const std::bad_alloc&) {
    return false;  // the work lists could not be had; the grid is as it was
  }
  return true;
}

void FitColumnWidth(StringGrid* grid, int column, int minWidth, int maxWidth) {
  if (!grid || column < 0 || column >= grid->ColCount()) return;
  SetFittedWidth(grid, column, RowsToMeasure(grid, column), minWidth, maxWidth);
}

void FitAllColumnWidths(StringGrid* grid, int minWidth, int maxWidth) {
  if (!grid) return;
  // The rows to measure are found for every column at once; the font measures on this thread.
  std::vector<std::vector<int>> candidates(static_cast<std::size_t>(grid->ColCount()));
  ParallelBlocks(grid->ColCount(), 1, [&](std::int64_t column, std::int64_t, std::int64_t) {
    candidates[static_cast<std::size_t>(column)] = RowsToMeasure(grid, static_cast<int>(column));
  });
  for (int c = 0; c < grid->ColCount(); ++c)
    SetFittedWidth(grid, c, candidates[static_cast<std::size_t>(c)], minWidth, maxWidth);
}

void SetGridRowHeight(StringGrid* grid) {
  if (!grid) return;
  grid->SetDefaultRowHeight(QFontMetrics(grid->font()).height() + 12);
}

void DeleteGridColumn(StringGrid* grid, int index) {
  if (!grid || index < 0 || index >= grid->ColCount()) return;
  grid->DeleteColumn(index);
}

void DeleteGridRow(StringGrid* grid, int index) {
  if (!grid || index < 0 || index >= grid->RowCount()) return;
  grid->DeleteRow(index);
}

}  // namespace tessaro

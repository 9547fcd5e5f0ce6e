#include <algorithm>

#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"
#include "platform/text_codec.h"

namespace tessaro {

namespace {

// Position of needle in hay ignoring case; npos when absent. needle is already lower-cased.
std::size_t FindLowered(std::string_view hay, std::string_view needle) {
  if (needle.empty()) return 0;
  const auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(),
                              [](char h, char n) { return AsciiLower(h) == n; });
  return it == hay.end() ? std::string_view::npos : static_cast<std::size_t>(it - hay.begin());
}

}  // namespace

bool FileGrid::FindValue(std::string_view text, std::string& found, int& column, int& row, bool exact,
                         int inColumn, int inRow, int valueColumn, int startColumn, int startRow,
                         bool startsWith) const {
  found.clear();
  column = -1;
  row = -1;
  if (!exact && text.empty()) return false;
  const std::string needle = AsciiLowered(text);
  const int firstRow = inRow != -1 ? inRow : std::max(startRow, 0);
  const int lastRow = inRow != -1 ? inRow : rowCount - 1;
  const int firstColumn = inColumn != -1 ? inColumn : std::max(startColumn, 0);
  const int lastColumn = inColumn != -1 ? inColumn : columnCount - 1;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const std::string_view cell = CellView(c, r);
      bool match;
      if (exact) {
        match = EqualIgnoringCase(cell, text);
      } else {
        const std::size_t at = FindLowered(cell, needle);
        match = startsWith ? at == 0 : at != std::string_view::npos;
      }
      if (!match) continue;
      found.assign(IsValidColumn(valueColumn) ? CellView(valueColumn, r) : cell);
      column = c;
      row = r;
      return true;
    }
  }
  return false;
}

bool FileGrid::FindLine(std::string_view text, int& index, bool exact, bool caseSensitive) const {
  index = -1;
  const std::string needle = AsciiLowered(text);
  const int count = std::min(rowCount, rawLines.Size());
  for (int i = 0; i < count; ++i) {
    const std::string_view line = rawLines.Line(i);
    bool match;
    if (exact) {
      match = caseSensitive ? line == text : EqualIgnoringCase(line, text);
    } else {
      match = caseSensitive ? line.find(text) != std::string_view::npos
                            : FindLowered(line, needle) != std::string_view::npos;
    }
    if (match) {
      index = i;
      return true;
    }
  }
  return false;
}

bool FileGrid::FindLineText(std::string_view text, int& index, std::string& line, int offset, bool exact,
                            bool caseSensitive) const {
  line.clear();
  if (!FindLine(text, index, exact, caseSensitive)) return false;
  line.assign(rawLines.Line(index + offset));
  return true;
}

bool FileGrid::FindColumn(std::string_view text, int& column, int row, bool startsWith) const {
  std::string found;
  int foundRow = -1;
  return FindValue(text, found, column, foundRow, false, -1, row, -1, 0, 0, startsWith);
}

std::vector<DistinctValue> FileGrid::DistinctValues(int column, int firstRow) const {
  std::vector<DistinctValue> values =
      DistinctInOrder(firstRow, rowCount, [&](int row) { return CellView(column, row); });
  // std::string compares bytes as unsigned codes: "B" before "a", "10" before "9".
  std::sort(values.begin(), values.end(),
            [](const DistinctValue& a, const DistinctValue& b) { return a.text < b.text; });
  return values;
}

bool FileGrid::RemoveSequentialDuplicates(int groupColumn, int valueColumn) {
  if (!IsValidColumn(groupColumn) || !IsValidColumn(valueColumn)) return false;
  const int first = firstDataRow;
  if (!IsValidRow(first)) return true;
  std::vector<bool> drop(static_cast<std::size_t>(RowsHeld()), false);
  std::string_view group = CellView(groupColumn, first);
  std::string_view value = CellView(valueColumn, first);
  bool any = false;
  for (int r = first + 1; r < std::min(rowCount, RowsHeld()); ++r) {
    const std::string_view rowGroup = CellView(groupColumn, r);
    const std::string_view rowValue = CellView(valueColumn, r);
    if (!SameTextIgnoringCase(rowGroup, group)) {
      group = rowGroup;
    } else if (SameTextIgnoringCase(rowValue, value)) {
      drop[static_cast<std::size_t>(r)] = true;
      any = true;
    }
    value = rowValue;
  }
  if (any) EraseRows(drop);
  return true;
}

void FileGrid::EraseRows(const std::vector<bool>& drop) {
  const auto dropped = [&](std::size_t i) { return i < drop.size() && drop[i]; };
  // One compaction pass keeps a long run of deletions linear.
  rawLines.EraseIf([&](int i) { return dropped(static_cast<std::size_t>(i)); });
  std::size_t kept = 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!dropped(r)) rows[kept++] = std::move(rows[r]);
  rows.resize(kept);
  rowCount = RowsHeld();
}

bool FileGrid::ReplaceText(std::string_view oldText, std::string_view newText) {
  if (oldText.empty()) return false;
  const std::string text = rawLines.Joined("\r\n");
  const std::string needle = AsciiLowered(oldText);
  TextBuffer replaced;
  bool any = false;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = FindLowered(std::string_view(text).substr(from), needle);
    if (at == std::string_view::npos) break;
    replaced.append(std::string_view(text).substr(from, at));
    replaced.append(newText);
    from += at + oldText.size();
    any = true;
  }
  if (!any) return false;
  replaced.append(std::string_view(text).substr(from));
  rawLines.Adopt(std::move(replaced));
  Parse();
  return true;
}

}  // namespace tessaro

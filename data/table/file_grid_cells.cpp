#include <algorithm>

#include "data/table/file_grid.h"
#include "data/table/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

const CellRow& EmptyRow() {
  static const CellRow empty;
  return empty;
}

}  // namespace

std::string RowCommaText(const CellRow& row) {
  // A lone empty cell must survive a round trip; an empty line would parse as no cells.
  if (row.Size() == 1 && row.Cell(0).empty()) return "\"\"";
  std::string out;
  out.reserve(row.TextSize() + static_cast<std::size_t>(row.Size()) * 3);
  for (int k = 0; k < row.Size(); ++k) {
    if (k > 0) out.push_back(',');
    AppendQuotedField(out, row.Cell(k));
  }
  return out;
}

const CellRow& FileGrid::RowStrings(int row) const {
  return IsValidRow(row) ? rows[static_cast<std::size_t>(row)] : EmptyRow();
}

std::string_view FileGrid::CellView(int column, int row) const {
  if (!IsValidRow(row)) return {};
  return rows[static_cast<std::size_t>(row)].Cell(column);
}

double FileGrid::CellFloat(int column, int row) const { return ToFloat(CellView(column, row), DUMMY); }

double FileGrid::CellDouble(int column, int row) const { return ToDouble(CellView(column, row), DUMMY); }

std::int32_t FileGrid::CellInt(int column, int row, std::int32_t defaultValue) const {
  return ToInteger(CellView(column, row), defaultValue);
}

void FileGrid::PutCell(int column, int row, std::string_view text) {
  if (!IsValidRow(row)) return;
  CellRow& cells = rows[static_cast<std::size_t>(row)];
  if (column >= 0 && column < cells.Size()) cells.Set(column, text);
}

void FileGrid::SetCell(int column, int row, std::string_view text) {
  if (!IsValidRow(row) || column < 0) return;
  CellRow& cells = rows[static_cast<std::size_t>(row)];
  if (column < cells.Size()) {
    cells.Set(column, text);
  } else if (column == cells.Size()) {
    cells.Set(column, text);
    // A row without cells (an empty or blank line) gets a raw line of its one cell: a leading
    // "," would give it an extra empty cell when the line is read again.
    if (column == 0) {
      rawLines.Set(row, RowCommaText(cells));
      return;
    }
    // Quoted where needed so that tools re-reading the raw line find the same cells.
    std::string line(rawLines.Line(row));
    line.push_back(',');
    AppendQuotedField(line, text);
    rawLines.Set(row, line);
  }
}

void FileGrid::DeleteRow(int row) {
  if (!IsValidRow(row)) return;
  rows.erase(rows.begin() + row);
  rawLines.Erase(row);
  rowCount = RowsHeld();
}

void FileGrid::ClearRows() {
  rows.clear();
  columnCount = 0;
  rowCount = 0;
}

void FileGrid::ClearLists() {
  rawLines.Clear();
  names.clear();
  fieldTypes.clear();
}

void FileGrid::AppendRowsFrom(const std::vector<CellRow>& cells, int columns) {
  ClearRows();
  headerRow = 0;
  firstDataRow = 1;
  nullValue = kTableNullValue;
  rows.reserve(cells.size());
  for (const CellRow& row : cells) {
    rawLines.Append(RowCommaText(row));
    rows.push_back(row);
  }
  columnCount = std::max(columns, 0);
  rowCount = RowsHeld();
}

bool FileGrid::IsNullCell(int column, int row) const {
  return static_cast<float>(CellFloat(column, row)) == nullValue;
}

bool FileGrid::SaveCsv(const std::string& target, const std::string& columnNames, bool dropNull) {
  std::vector<int> selected;
  const bool choose = !columnNames.empty();
  if (choose) {
    // Whole names only: "EAST" must not also pick a column headed "EAS".
    const std::vector<std::string> wanted = SplitFields(columnNames, SplitRule::StrictComma());
    for (int c = 0; c < columnCount; ++c) {
      const std::string_view header = CellView(c, headerRow);
      if (header.empty()) continue;
      if (std::any_of(wanted.begin(), wanted.end(),
                      [&](const std::string& name) { return TrimControls(name) == header; }))
        selected.push_back(c);
    }
  }
  TextFileWriter out(target.empty() ? path + ".csv" : target);
  std::string line;
  for (int r = 0; r < rowCount && out.Ok(); ++r) {
    if (!choose) {
      out.WriteLine(RowCommaText(RowStrings(r)));
      continue;
    }
    line.clear();
    bool hasNull = false;
    for (std::size_t k = 0; k < selected.size(); ++k) {
      if (k > 0) line.push_back(',');
      // Quoted where needed, as in the whole-row form, so a comma inside a cell keeps its column.
      AppendQuotedField(line, CellView(selected[k], r));
      if (dropNull && IsNullCell(selected[k], r)) hasNull = true;
    }
    if (!hasNull || r == headerRow) out.WriteLine(line);
  }
  if (out.Commit()) return true;
  ShowMessage(out.Error());
  return false;
}

bool FileGrid::SaveFixedWidth(const std::string& target) {
  if (target.empty()) return false;
  TextFileWriter out(target);
  WriteFixedWidth(out);
  if (out.Commit()) return true;
  ShowMessage(out.Error());
  return false;
}

void FileGrid::WriteFixedWidth(TextFileWriter& out) {
  // Every column in the format of its field (an array's elements share theirs).
  std::vector<CellFormat> formats;
  formats.reserve(static_cast<std::size_t>(std::max(columnCount, 0)));
  for (const GdfField& field : GdfFields())
    for (int k = 0; k < field.count; ++k) formats.push_back(field.format);
  std::string line;
  // Rows between the names and the data (a log's units) are no records.
  for (int r = std::max({headerRow + 1, firstDataRow, 0}); r < rowCount && out.Ok(); ++r) {
    line.clear();
    for (int c = 0; c < columnCount; ++c)
      AppendFormatted(line, formats[static_cast<std::size_t>(c)], CellView(c, r));
    out.WriteLine(line);
  }
}

bool FileGrid::SaveLines(const std::string& target, std::string& error) const {
  TextFileWriter out(target);
  for (int i = 0; i < rawLines.Size() && out.Ok(); ++i) out.WriteLine(rawLines.Line(i));
  if (out.Commit()) return true;
  error = out.Error();
  return false;
}

}  // namespace tessaro

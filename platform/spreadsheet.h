#pragma once
// A table written as a spreadsheet workbook (.xlsx) of one sheet, in place of handing it cell by
// cell to a spreadsheet application. Cells are written as numbers or as strings, never as
// formulas, so a cell text such as "=1+1" stays the text it was.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tessaro {

// The largest sheet the format holds.
inline constexpr std::int64_t kSpreadsheetMaxRows = 1'048'576;
inline constexpr std::int64_t kSpreadsheetMaxColumns = 16'384;

struct SpreadsheetResult {
  bool ok = false;
  bool cancelled = false;  // the user stopped it; no file is left
  std::string error;       // why it failed, when neither ok nor cancelled
};

// A sheet name for fileName: at most 31 characters, each of [ ] : * ? / \ made "_", an
// apostrophe at either end made "_"; "Sheet1" for an empty name. Bytes that are not UTF-8 are
// read as Latin-1.
std::string SpreadsheetSheetName(std::string_view fileName);

// True, with value, when the whole text reads as a finite decimal number that a double holds
// without losing a digit: no blanks, no leading zero before a digit ("007"), at most 15
// significant digits. Everything else is written as text.
bool SpreadsheetNumber(std::string_view text, double& value);

// Writes rows x columns cells (cell(column, row), both from 0) to path through a temporary file
// beside it, as one sheet named sheetName. Refuses a table larger than the format's limits.
// A table of many cells reports progress that can be cancelled; cancelling removes the file.
SpreadsheetResult WriteSpreadsheet(const std::string& path, const std::string& sheetName, std::int64_t rows,
                                   std::int64_t columns,
                                   const std::function<std::string_view(int column, int row)>& cell);

}  // namespace tessaro

#include "platform/spreadsheet.h"

#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "platform/text_codec.h"

namespace tessaro {
namespace {

// A table of more cells than this takes long enough to show its progress at once.
constexpr std::int64_t kShowProgressCells = 2'000'000;
// The most significant digits a double keeps for every decimal text.
constexpr int kExactDigits = 15;
constexpr std::size_t kMaxSheetName = 31;

struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

void AppendLatin1(std::string& out, unsigned char byte) {
  if (byte < 0x80) {
    out.push_back(static_cast<char>(byte));
  } else {
    out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
}

// bytes as UTF-8: as they are when valid, else each byte read as Latin-1.
std::string_view Utf8Of(std::string_view bytes, std::string& buffer) {
  if (IsValidUtf8(bytes)) return bytes;
  buffer.clear();
  for (const char c : bytes) AppendLatin1(buffer, static_cast<unsigned char>(c));
  return buffer;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string SpreadsheetSheetName(std::string_view fileName) {
  std::string buffer;
  const std::string_view name = Utf8Of(fileName, buffer);
  std::string sheet;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size() && characters < kMaxSheetName; ++characters) {
    std::size_t length = 1;
    while (i + length < name.size() && (static_cast<unsigned char>(name[i + length]) & 0xC0) == 0x80)
      ++length;
    const std::string_view character = name.substr(i, length);
    sheet += character.find_first_of("[]:*?/\\") == std::string_view::npos ? std::string(character) : "_";
    i += length;
  }
  if (sheet.empty()) return "Sheet1";
  if (sheet.front() == '\'') sheet.front() = '_';
  if (sheet.back() == '\'') sheet.back() = '_';
  return sheet;
}

bool SpreadsheetNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const std::size_t start = text[0] == '-' ? 1 : 0;
  if (start < text.size() && text[start] == '0' && start + 1 < text.size() && IsDigit(text[start + 1]))
    return false;
  int digits = 0;
  bool leading = true;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 'e' || c == 'E') break;
    if (!IsDigit(c)) continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
  }
  if (digits > kExactDigits) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

SpreadsheetResult WriteSpreadsheet(const std::string& path, const std::string& sheetName, std::int64_t rows,
                                   std::int64_t columns,
                                   const std::function<std::string_view(int column, int row)>& cell) {
  SpreadsheetResult result;
  if (rows > kSpreadsheetMaxRows || columns > kSpreadsheetMaxColumns) {
    result.error = "The table has " + std::to_string(rows) + " rows and " + std::to_string(columns) +
                   " columns; a spreadsheet holds at most " + std::to_string(kSpreadsheetMaxRows) +
                   " rows and " + std::to_string(kSpreadsheetMaxColumns) + " columns. Nothing was written.";
    return result;
  }
  // The workbook is written beside the file it replaces (the file a link leads to) and put in
  // its place only when complete.
  StagedFile staged;
  if (!StageNew(path, staged, result.error)) return result;
  const std::string& part = staged.temporary;
  // Whatever ends the writing early, the temporary goes; once in place it is the target.
  struct RemoveTemporary {
    const std::string& path;
    ~RemoveTemporary() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } removeTemporary{part};
  std::error_code ignored;
  const std::string folder = std::filesystem::path(staged.target).parent_path().string();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  std::string tmpdir = folder.empty() ? std::string(".") : folder;
  options.tmpdir = tmpdir.data();
  std::unique_ptr<lxw_workbook, WorkbookFree> workbook(workbook_new_opt(part.c_str(), &options));
  lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook.get(), sheetName.c_str()) : nullptr;
  if (!sheet) {
    result.error = "Cannot create the workbook " + path;
    return result;
  }
  ProgressTask progress("Writing " + path, rows, true);
  if (rows * columns > kShowProgressCells) progress.Show();
  std::string buffer;
  std::string text;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::string_view bytes = cell(column, row);
      if (bytes.empty()) continue;
      double number = 0;
      lxw_error error;
      if (SpreadsheetNumber(bytes, number)) {
        error = worksheet_write_number(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                       number, nullptr);
      } else {
        text.assign(Utf8Of(bytes, buffer));
        error = worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                       text.c_str(), nullptr);
      }
      if (error != LXW_NO_ERROR) {
        result.error = "Cannot write the cell in row " + std::to_string(row + 1) + ", column " +
                       std::to_string(column + 1) + ": " + lxw_strerror(error);
        return result;
      }
    }
    if (!progress.Update(row + 1)) {
      result.cancelled = true;
      return result;
    }
  }
  const lxw_error closed = workbook_close(workbook.release());
  if (closed != LXW_NO_ERROR) {
    std::filesystem::remove(part, ignored);
    result.error = "Cannot write " + path + ": " + lxw_strerror(closed);
    return result;
  }
  if (!ReplaceFileSet({staged}, {}, result.error)) return result;
  result.ok = true;
  return result;
}

}  // namespace tessaro

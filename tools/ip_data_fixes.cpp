#include "tools/ip_data_fixes.h"

#include <algorithm>

#include "data/table/file_grid.h"
#include "data/table/line_store.h"
#include "data/table/text_file_reader.h"
#include "data/table/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"

namespace tessaro {

namespace {

constexpr int kFixedFieldWidth = 11;
// Northing columns up to this index are written with one decimal, later ones with two.
constexpr int kLastOneDecimalColumn = 4;

char Bit(int value, int bit) { return (value >> bit) & 1 ? '1' : '0'; }

}  // namespace

std::string BinHeaderMemoText(const FileGrid* table) {
  std::string text = FileGrid().DecodeBinHeaders(true);
  if (table) text += table->DecodeBinHeaders(false);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool IsNorthingHeader(std::string_view header) {
  for (const char* name : {"C1Y", "C2Y", "P1Y", "P2Y", "PltPt"})
    if (EqualIgnoringCase(header, name)) return true;
  return false;
}

std::string NorthingPlusOffset(std::string_view cell, int column) {
  const double value = ToDouble(cell, 0.0) + kNorthingOffset;
  return FloatText(value, 9, column <= kLastOneDecimalColumn ? 1 : 2);
}

std::string FixedWidthRow(const std::vector<std::string>& cells) {
  std::string row;
  for (const std::string& cell : cells) {
    if (cell.size() < kFixedFieldWidth) row.append(kFixedFieldWidth - cell.size(), ' ');
    row.append(cell);
  }
  return row;
}

SaveFormattedResult SaveFormatted(const std::string& sourcePath, int headerRow, int rowCount,
                                  const std::function<std::string(int)>& fixedRow) {
  SaveFormattedResult result;
  TextReadResult read = ReadTextFile(sourcePath);
  if (!read.ok) {
    result.error = "Unable to read " + sourcePath + "\n" + read.error;
    return result;
  }
  LineStore lines;
  lines.Adopt(std::move(read.text));
  if (lines.Empty()) return result;
  for (int r = std::max(headerRow, 0); r < rowCount; ++r) {
    if (r < lines.Size()) {
      lines.Set(r, fixedRow(r));
    } else {
      lines.Append(fixedRow(r));
    }
  }
  const std::string target = SiblingPath(AFile(sourcePath, ""), "_coord_fixed.dat");
  TextFileWriter out(target);
  for (int i = 0; i < lines.Size() && out.Ok(); ++i) out.WriteLine(lines.Line(i));
  if (!out.Commit()) {
    result.error = "Error Saving File: " + target + "\n" + out.Error();
    return result;
  }
  result.path = target;
  return result;
}

std::vector<std::string> BitPatternLines() {
  std::vector<std::string> lines;
  constexpr int kByte = 97;
  for (int bit = 0; bit < 8; ++bit) lines.push_back(std::string(1, Bit(kByte, bit)) + " ");
  for (int value : {34, 2, 36, 4, 40, 8, 48, 16}) {
    std::string line = std::to_string(value) + ": ";
    for (int bit = 1; bit <= 5; ++bit) line += std::string(1, Bit(value, bit)) + " ";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tessaro

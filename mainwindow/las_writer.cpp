#include "mainwindow/las_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/table/file_grid.h"
#include "data/table/las_reader.h"
#include "data/table/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"

namespace tessaro {

namespace {

constexpr int kCurveNameWidth = 25;

// What ends a value of a data line besides blanks.
constexpr std::string_view kTextBreaks = ",\"";

bool HasControlOrBlank(std::string_view cell) {
  for (const char c : cell)
    if (static_cast<unsigned char>(c) <= 32) return true;
  return false;
}

// Empty, or a number that is null in the table: its own null value or the null of every table
// (text trimmed). Nulls are negative, so most cells are passed over without being read as numbers.
bool IsNullText(std::string_view text, float tableNull) {
  if (text.empty()) return true;
  if (text.front() != '-') return false;
  return IsTableNull(ToFloat(text, 0), tableNull);
}

// A table read as a log keeps its header lines and its units in row 1.
bool ReadAsLog(const FileGrid& table) { return table.isLas && !table.lasHeaderLines.empty(); }

std::string Unit(const FileGrid& table, int column) {
  if (!ReadAsLog(table) || table.firstDataRow < 2) return {};
  std::string unit(table.CellView(column, 1));
  for (char& c : unit)
    if (static_cast<unsigned char>(c) <= 32 || c == ':') c = '_';
  return unit;
}

// The depth step between the first data rows when every step is the same, else "0".
std::string StepText(const FileGrid& table) {
  const int first = std::max(table.firstDataRow, 0);
  if (table.rowCount - first < 2) return "0";
  const double start = table.CellDouble(0, first);
  const double step = table.CellDouble(0, first + 1) - start;
  double previous = start;
  double largest = std::abs(start);
  for (int row = first + 1; row < table.rowCount; ++row) {
    const double depth = table.CellDouble(0, row);
    largest = std::max(largest, std::abs(depth));
    // Depths are written with few decimals: steps agree to far below their last digit.
    if (std::isnan(depth) || std::abs(depth - previous - step) > 1e-6 * std::abs(step) + 1e-12 * largest)
      return "0";
    previous = depth;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", step);
  return text;
}

// What a log's own header holds past its curve-section line: each curve's line as written (its
// API code and description) with the mnemonic it names, the comment lines heading the curves,
// and the sections after the curves (~Parameter, ~Other, ...) up to the "~A" line.
struct LogTail {
  std::vector<std::string> curveComments;
  std::vector<std::string> curveLines;
  std::vector<std::string> curveNames;
  std::vector<std::string> laterSections;
};

LogTail ReadLogTail(const FileGrid& table) {
  LogTail tail;
  if (!ReadAsLog(table)) return tail;
  const std::vector<std::string>& lines = table.lasHeaderLines;
  const int count = static_cast<int>(lines.size());
  const LasLayout layout = ScanLasLayout(count, [&](int i) { return std::string_view(lines[i]); });
  if (layout.curveLine < 0) return tail;
  int i = layout.curveLine + 1;
  for (; i < count; ++i) {
    const std::string_view text = TrimControls(lines[i]);
    if (text.starts_with('~')) break;
    if (text.empty()) continue;
    if (text.starts_with('#')) {
      if (tail.curveLines.empty()) tail.curveComments.push_back(lines[i]);
      continue;
    }
    std::string mnemonic, unit;
    SplitCurveLine(text, mnemonic, unit);
    tail.curveLines.push_back(lines[i]);
    tail.curveNames.push_back(std::move(mnemonic));
  }
  const int end = layout.asciiLine >= 0 ? layout.asciiLine : count;
  for (; i < end; ++i) tail.laterSections.push_back(lines[i]);
  return tail;
}

std::vector<std::string> MinimalHeader(const FileGrid& table) {
  const int first = std::max(table.firstDataRow, 0);
  const std::string unit = Unit(table, 0);
  const int last = table.rowCount - 1;
  const std::string start(first <= last ? table.CellView(0, first) : std::string_view());
  const std::string stop(first <= last ? table.CellView(0, last) : std::string_view());
  return {"~Version Information",
          " VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0",
          " WRAP.   NO : ONE LINE PER DEPTH STEP",
          "~Well Information",
          " STRT." + unit + "   " + start + " : START DEPTH",
          " STOP." + unit + "   " + stop + " : STOP DEPTH",
          " STEP." + unit + "   " + StepText(table) + " : STEP",
          " NULL.   " + LasNullText(table.nullValue) + " : NULL VALUE",
          "~Curve Information"};
}

}  // namespace

std::string LasNullText(float nullValue) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, nullValue);
  return std::string(text, result.ptr);
}

std::vector<std::string> LasSaveHeader(const FileGrid& table) {
  if (ReadAsLog(table)) {
    const std::vector<std::string>& lines = table.lasHeaderLines;
    const LasLayout layout =
        ScanLasLayout(static_cast<int>(lines.size()), [&](int i) { return std::string_view(lines[i]); });
    if (layout.curveLine >= 0) return {lines.begin(), lines.begin() + layout.curveLine + 1};
  }
  return MinimalHeader(table);
}

std::vector<std::string> LasSaveLeadLines(const FileGrid& table) {
  std::vector<std::string> lines = LasSaveHeader(table);
  const LogTail tail = ReadLogTail(table);
  lines.insert(lines.end(), tail.curveComments.begin(), tail.curveComments.end());
  std::string names = "~A ";
  std::vector<std::string> given;
  given.reserve(static_cast<std::size_t>(std::max(table.columnCount, 0)));
  for (int column = 0; column < table.columnCount; ++column) given.push_back(table.Cell(column, table.headerRow));
  const std::vector<std::string> mnemonics = LasMnemonics(given);
  for (int column = 0; column < table.columnCount; ++column) {
    const auto index = static_cast<std::size_t>(column);
    const std::string& name = given[index];
    const std::string& mnemonic = mnemonics[index];
    // A curve the log defined keeps its own line while its mnemonic stands unchanged; a new,
    // renamed or clashing column gets one made.
    if (index < tail.curveLines.size() && tail.curveNames[index] == name && mnemonic == name) {
      lines.push_back(tail.curveLines[index]);
      names += mnemonic + "    ";
      continue;
    }
    std::string curve = mnemonic + "." + Unit(table, column);
    if (curve.size() < kCurveNameWidth) curve.resize(kCurveNameWidth, ' ');
    curve += ":";
    curve += name;
    lines.push_back(std::move(curve));
    names += mnemonic + "    ";
  }
  lines.insert(lines.end(), tail.laterSections.begin(), tail.laterSections.end());
  lines.push_back("#" + std::string(60, '-'));
  lines.push_back(std::move(names));
  return lines;
}

std::string SaveLasFile(const FileGrid& table, const std::string& path, const LasRowsWritten& progress) {
  TextFileWriter out(path);
  for (const std::string& line : LasSaveLeadLines(table)) out.WriteLine(line);
  const std::string null = LasNullText(table.nullValue);
  std::string line;
  const int first = std::max(table.firstDataRow, 0);
  constexpr int kRowsPerReport = 4096;
  for (int row = first; row < table.rowCount && out.Ok(); ++row) {
    if (progress && (row - first) % kRowsPerReport == 0) progress(row - first);
    line.clear();
    const CellRow& cells = table.RowStrings(row);
    for (int column = 0; column < table.columnCount; ++column) {
      // Blanks around a value part it from the next all the same.
      const std::string_view cell = TrimControls(cells.Cell(column));
      line += "  ";
      if (IsNullText(cell, table.nullValue)) {
        line += null;
      } else if (cell.find_first_of(kTextBreaks) != std::string_view::npos || HasControlOrBlank(cell)) {
        line += LasTextCell(cell);
      } else {
        line += cell;
      }
    }
    out.WriteLine(line);
  }
  if (out.Commit()) return {};
  return out.Error().empty() ? "Cannot write " + path : out.Error();
}

}  // namespace tessaro

#include "data/table/las_reader.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>

#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool ContainsNoCase(std::string_view text, std::string_view upperWord) {
  if (upperWord.size() > text.size()) return false;
  for (std::size_t i = 0; i + upperWord.size() <= text.size(); ++i) {
    if (StartsWithNoCase(text.substr(i), upperWord)) return true;
  }
  return false;
}

// The value part of a header line: between the first "." and the first ":" after it, trimmed.
std::string_view HeaderValue(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {};
  const std::size_t colon = text.find(':', dot + 1);
  const std::size_t end = colon == std::string_view::npos ? text.size() : colon;
  return TrimControls(text.substr(dot + 1, end - dot - 1));
}

std::string_view Mnemonic(std::string_view text) {
  const std::size_t dot = text.find('.');
  return dot == std::string_view::npos ? std::string_view() : TrimControls(text.substr(0, dot));
}

void CheckNull(std::string_view text, float& nullValue) {
  if (!ContainsNoCase(text, "NULL")) return;
  const double value = ToFloat(HeaderValue(text), std::numeric_limits<double>::quiet_NaN());
  if (!std::isnan(value)) nullValue = static_cast<float>(value);
}

// Header facts that make the data section unreadable as one row per line.
void CheckVersionAndWrap(std::string_view text, LasLayout& layout) {
  const std::string_view mnemonic = Mnemonic(text);
  if (mnemonic.size() == 4 && StartsWithNoCase(mnemonic, "WRAP") &&
      StartsWithNoCase(HeaderValue(text), "Y")) {
    layout.status = LasLayout::Status::Wrapped;
  } else if (mnemonic.size() == 4 && StartsWithNoCase(mnemonic, "VERS") &&
             ToFloat(HeaderValue(text), 0.0) >= 3.0) {
    layout.status = LasLayout::Status::Version3;
  }
}

// "~CURVE ..." in any case, or the bare "~C" that short headers use; "~Core" and the like
// are other sections.
bool IsCurveSection(std::string_view text) {
  return StartsWithNoCase(text, "~CURVE") || (TrimControls(text).size() == 2 && StartsWithNoCase(text, "~C"));
}

}  // namespace

void SplitCurveLine(std::string_view text, std::string& mnemonic, std::string& unit) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) {
    mnemonic.clear();
    unit.assign(TrimControls(text.substr(0, text.find(':'))));
    return;
  }
  mnemonic.assign(TrimControls(text.substr(0, dot)));
  std::size_t end = dot + 1;
  while (end < text.size() && !IsBlank(text[end]) && text[end] != ':') ++end;
  unit.assign(text.substr(dot + 1, end - dot - 1));
}

LasLayout ScanLasLayout(int lineCount, const LineAt& line) {
  LasLayout layout;
  bool problem = false;
  int i = 0;
  // Header sections, up to the curve section.
  for (; i < lineCount; ++i) {
    const std::string_view text = TrimLeft(line(i));
    if (text.starts_with('#')) continue;
    CheckNull(text, layout.nullValue);
    if (!problem) {
      CheckVersionAndWrap(text, layout);
      problem = layout.status != LasLayout::Status::NoSections;
    }
    if (IsCurveSection(text)) break;
  }
  if (i >= lineCount) return layout;
  layout.curveLine = i;
  // Curve section: one curve per line, up to the next section.
  for (++i; i < lineCount; ++i) {
    const std::string_view text = TrimLeft(line(i));
    if (text.starts_with('~')) break;
    // A blank line is not a curve; counting it would shift every later unit and column.
    if (text.empty() || text.starts_with('#')) continue;
    CheckNull(text, layout.nullValue);
    std::string mnemonic, unit;
    SplitCurveLine(text, mnemonic, unit);
    layout.names.push_back(std::move(mnemonic));
    layout.units.push_back(std::move(unit));
  }
  // Further sections, up to the data section.
  for (; i < lineCount; ++i) {
    const std::string_view text = TrimLeft(line(i));
    if (StartsWithNoCase(text, "~A")) {
      layout.asciiLine = i;
      break;
    }
    if (!text.starts_with('#')) CheckNull(text, layout.nullValue);
  }
  if (!problem && layout.asciiLine >= 0) layout.status = LasLayout::Status::Log;
  return layout;
}

bool IsLasCommentLine(std::string_view text) { return TrimLeft(text).starts_with('#'); }

std::string LasDataProblem(const LasLayout& layout, int lineCount, const LineAt& line) {
  const auto curves = static_cast<int>(layout.names.size());
  constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
  FieldList fields;
  std::string first;
  int bad = 0;
  int row = 0;
  for (int i = layout.asciiLine + 1; i < lineCount; ++i) {
    const std::string_view text = line(i);
    const std::string_view trimmed = TrimLeft(text);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    ++row;
    SplitFields(text, SplitRule::CommaText(), fields);
    std::string problem;
    if (fields.Size() != curves) {
      problem = "holds " + std::to_string(fields.Size()) + " values, but the ~C section names " +
                std::to_string(curves) + " curves";
    } else {
      for (int k = 0; k < fields.Size() && problem.empty(); ++k)
        if (std::isnan(ToDouble(fields[k], kNoNumber)))
          problem = "holds \"" + std::string(fields[k]) + "\" for the curve " + layout.names[static_cast<std::size_t>(k)] +
                    ", which is not a number";
    }
    if (problem.empty()) continue;
    if (bad++ == 0)
      first = "Row " + std::to_string(row) + " of the ~A section (line " + std::to_string(i + 1) + ") " + problem + ".";
  }
  if (bad == 0) return "";
  if (bad > 1) first += "\n" + std::to_string(bad - 1) + " more rows of the ~A section are not sound either.";
  return first;
}

bool IsLasExtension(std::string_view extension) { return AsciiLowered(extension) == ".las"; }

bool IsLasText(int lineCount, const LineAt& line) {
  const char* sections[] = {"~V", "~C", "~A"};
  std::size_t next = 0;
  for (int i = 0; i < lineCount && next < std::size(sections); ++i)
    if (StartsWithNoCase(TrimLeft(line(i)), sections[next])) ++next;
  return next == std::size(sections);
}

std::string LasProblemMessage(LasLayout::Status status) {
  switch (status) {
    case LasLayout::Status::Log: return "";
    case LasLayout::Status::NoSections:
      return "No ~CURVE and ~A sections found: the LAS file is shown as a plain table.";
    case LasLayout::Status::Wrapped:
      return "Wrapped LAS files (WRAP. YES) are not read as logs: the file is shown as a plain "
             "table.";
    case LasLayout::Status::Version3:
      return "LAS 3.0 files are not read as logs: the file is shown as a plain table.";
  }
  return "";
}

namespace {

// Whether the split log has a cell for every curve in every data row, each cell a number: the
// column statistics made in the split counted every text that is none, and an empty cell (",,")
// is the only other fault, found by a look at the cells' lengths. Only an unsound log is read
// again, to word its message.
bool SplitLogIsSound(const FileGrid& table, int curves) {
  for (int c = 0; c < curves; ++c)
    if (c >= static_cast<int>(table.columnStats.size()) || table.columnStats[static_cast<std::size_t>(c)].GetStrings() > 0)
      return false;
  const std::int64_t rows = table.rowCount - table.firstDataRow;
  std::atomic<bool> sound{true};
  ParallelBlocks(rows, 1 << 16, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    for (std::int64_t r = begin; r < end && sound.load(std::memory_order_relaxed); ++r) {
      const CellRow& row = table.RowStrings(table.firstDataRow + static_cast<int>(r));
      bool ok = row.Size() == curves;
      for (int c = 0; ok && c < curves; ++c) ok = !row.Cell(c).empty();
      if (!ok) sound.store(false, std::memory_order_relaxed);
    }
  });
  return sound.load();
}

// One comma-text line holding exactly one cell per text, even a single empty one.
std::string OneCellPerText(const std::vector<std::string>& texts) {
  if (texts.size() == 1 && texts.front().empty()) return "\"\"";
  return CommaText(texts);
}

}  // namespace

void ReadLasTable(FileGrid& table) {
  table.nullValue = kLasDefaultNull;
  LineStore& lines = table.rawLines;
  const LasLayout layout = ScanLasLayout(lines.Size(), [&](int i) { return lines.Line(i); });
  if (layout.status == LasLayout::Status::NoSections && !table.lasHeaderLines.empty()) {
    // Parsing again after a load: the raw lines are already the log's names, units and data,
    // and the header lines kept aside still give its layout and null value.
    const std::vector<std::string>& header = table.lasHeaderLines;
    const LasLayout kept =
        ScanLasLayout(static_cast<int>(header.size()), [&](int i) { return std::string_view(header[i]); });
    if (kept.status == LasLayout::Status::Log) {
      table.nullValue = kept.nullValue;
      table.SplitLines(SplitRule::CommaText());
      table.columnCount = static_cast<int>(kept.names.size());
      table.headerRow = 0;
      table.firstDataRow = 2;
      return;
    }
  }
  if (layout.status != LasLayout::Status::Log) {
    ShowMessage(LasProblemMessage(layout.status));
    table.SplitLines(SplitRule::CommaText());
    return;
  }
  table.nullValue = layout.nullValue;
  table.loadProblem.clear();
  table.lasHeaderLines.clear();
  for (int i = 0; i <= layout.asciiLine; ++i) table.lasHeaderLines.emplace_back(lines.Line(i));
  // The names and units take the first two header lines (the "~A" line comes after the curve
  // line, so there are two) and the rest of the header goes.
  lines.Set(0, OneCellPerText(layout.names));
  lines.Set(1, OneCellPerText(layout.units));
  lines.EraseRange(2, layout.asciiLine - 1);
  // The statistics are made while splitting, while the log's null value is known, so that null
  // cells are counted as such; each number is read once. Comment lines among the data are rare:
  // the split notes them, and only then are they dropped and the rest split again.
  table.headerRow = 0;
  table.firstDataRow = 2;
  const int curves = static_cast<int>(layout.names.size());
  const bool comments = table.SplitLinesWithStats(SplitRule::CommaText(), curves, table.firstDataRow);
  if (comments || !SplitLogIsSound(table, curves)) {
    // The data lines stand shift lines higher than in the file until comment lines go.
    const int shift = layout.asciiLine - 1;
    table.loadProblem = LasDataProblem(layout, lines.Size() + shift, [&](int i) {
      return i <= layout.asciiLine ? std::string_view(table.lasHeaderLines[static_cast<std::size_t>(i)])
                                   : lines.Line(i - shift);
    });
  }
  if (comments) {
    lines.EraseIf([&](int i) { return i >= table.firstDataRow && IsLasCommentLine(lines.Line(i)); });
    table.SplitLinesWithStats(SplitRule::CommaText(), curves, table.firstDataRow);
  }
  table.columnCount = static_cast<int>(layout.names.size());
  table.ComputeColumnStats(-1);
}

}  // namespace tessaro

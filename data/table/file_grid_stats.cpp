#include <algorithm>
#include <cmath>
#include <limits>

#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {

// A column's statistics are gathered in blocks of this many rows.
constexpr int kStatsRowsPerPart = 65536;

// Statistics grids: a heading row and one row per statistic.
constexpr int kStatsGridRows = 1 + kStatNameCount;

CellRow MakeRow(const std::vector<std::string>& cells) {
  return CellRow(std::span<const std::string>(cells));
}

// "-" and nines one character short of a written width ("I5" "-999", "F8.2" "-999.99"), so a
// null keeps the blank that parts it from the field before; "" for text.
std::string NullPatternOf(int type, int width, int precision) {
  const auto nines = [](int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), '9'); };
  if (type == kTypeInteger) return "-" + nines(width - 2);
  if (type == kTypeFloat) return "-" + nines(width - precision - 3) + "." + nines(precision);
  return {};
}

// The narrowest written width whose null pattern has a nine before any point ("-9", "-9.9").
int NarrowestNullWidth(int type, int precision) {
  if (type == kTypeInteger) return 3;
  if (type == kTypeFloat) return precision + 4;
  return 0;
}

// The definition's format of a written width: "A<w+1>" (the leading blank included), "F<w>.<p>", "I<w>".
std::string FortranFormatOf(int type, int width, int precision) {
  switch (type) {
    case kTypeString: return "A" + std::to_string(width + 1);
    case kTypeFloat: return "F" + std::to_string(width) + "." + std::to_string(precision);
    case kTypeInteger: return "I" + std::to_string(width);
    default: return {};
  }
}

}  // namespace

int FileGrid::DefinedColumnType(int column) const {
  if (column < 0 || column >= static_cast<int>(fieldTypes.size())) return -1;
  const FieldType& field = fieldTypes[static_cast<std::size_t>(column)];
  if (field.format.empty() || field.width <= 0) return -1;
  // Exponent forms (E, D, G) are left to the statistics: fixed decimals would lose their values.
  switch (AsciiLower(field.format.front())) {
    case 'a': return kTypeString;
    case 'i': return kTypeInteger;
    case 'f': return kTypeFloat;
    default: return -1;
  }
}

NullValues FileGrid::ColumnNullValues(int column) const {
  NullValues nulls;
  nulls.table = nullValue;
  if (column < 0 || column >= static_cast<int>(fieldTypes.size())) return nulls;
  DfnField declared;
  declared.attributes = fieldTypes[static_cast<std::size_t>(column)].attributes;
  const double value = ToDouble(declared.Null(), std::numeric_limits<double>::quiet_NaN());
  if (std::isfinite(value)) nulls.declared = value;
  return nulls;
}

void FileGrid::GatherColumnStats(int column, StatsCalculator& stats) const {
  const int from = std::max(firstDataRow, 0);
  const int count = std::min(rowCount, RowsHeld()) - from;
  if (count <= 0) return;
  // Long columns are read in blocks on the cores; the blocks join in row order, so the result
  // is the one a single pass gives.
  stats.GatherInBlocks(count, kStatsRowsPerPart, 1, [&](StatsCalculator& part, std::int64_t begin, std::int64_t end) {
    for (std::int64_t r = begin; r < end; ++r) part.AddText(CellView(column, from + static_cast<int>(r)));
  });
}

void FileGrid::MakeColumnStats(int columns) {
  columnStats.clear();
  columnStats.reserve(static_cast<std::size_t>(std::max(columns, 0)));
  for (int c = 0; c < columns; ++c) {
    StatsCalculator& stats = columnStats.emplace_back(-1.0);
    stats.nullValue = nullValue;
    stats.declaredNull = ColumnNullValues(c).declared;
    stats.name = Cell(c, headerRow);
  }
  statsMade = true;
}

bool FileGrid::ComputeColumnStats(int column) {
  // A set made for another column count (a tool added or removed columns without clearing the
  // flag) is as stale as a cleared flag; both get a fresh set instead of one added after the old.
  if (!statsMade || static_cast<int>(columnStats.size()) != columnCount) MakeColumnStats(columnCount);
  const int first = IsValidColumn(column) ? column : 0;
  const int last = IsValidColumn(column) ? column : columnCount - 1;
  std::vector<int> stale;
  for (int c = first; c <= last; ++c)
    if (!columnStats[static_cast<std::size_t>(c)].IsComputed()) stale.push_back(c);
  // The columns run side by side, each still cut in its own fixed blocks, so every column's
  // result is the one a single pass gives. The median is taken here too: its selection is the
  // costliest part and the page asks for it next.
  ParallelBlocks(static_cast<std::int64_t>(stale.size()), 1, [&](std::int64_t index, std::int64_t, std::int64_t) {
    const int c = stale[static_cast<std::size_t>(index)];
    StatsCalculator& stats = columnStats[static_cast<std::size_t>(c)];
    GatherColumnStats(c, stats);
    stats.EnsureCalculated();
    stats.GetMedian();
  });
  return statsMade;
}

StatsCalculator& FileGrid::ColumnStats(int column) {
  ComputeColumnStats(column);
  if (IsValidColumn(column)) return columnStats[static_cast<std::size_t>(column)];
  static thread_local StatsCalculator none(-1.0);
  none = StatsCalculator(-1.0);
  return none;
}

bool FileGrid::HasColumnStats(int column) const {
  return IsValidColumn(column) && statsMade && column < static_cast<int>(columnStats.size()) &&
         columnStats[static_cast<std::size_t>(column)].IsComputed();
}

std::string FileGrid::ColumnDefnLine(int column) {
  ComputeColumnStats(-1);
  if (!IsValidColumn(column)) return {};
  StatsCalculator& stats = columnStats[static_cast<std::size_t>(column)];
  if (DefinedColumnType(column) < 0) return stats.DefnLine(column + 1, CellView(column, headerRow), "");
  // The format that the data is written in, so the definition describes the written fields.
  const CellFormat format = ColumnCellFormat(column);
  const std::string nullPattern = NullPatternOf(format.type, format.width, format.precision);
  const std::string fortran = FortranFormatOf(format.type, format.width, format.precision);
  const std::string& attributes = fieldTypes[static_cast<std::size_t>(column)].attributes;
  if (attributes.empty()) return stats.DefnLine(column + 1, CellView(column, headerRow), "", fortran, &nullPattern);
  // What the definition the table came with said of the field (units, descriptions, its null) is
  // the user's: it goes on as it was, with a null and a name only where it had none.
  DfnField declared;
  declared.attributes = attributes;
  const std::string name = DefnFieldName(CellView(column, headerRow));
  std::string line = "DEFN " + std::to_string(column + 1) + " ST=RECD,RT=;" + name + ":" + fortran + ":" + attributes;
  if (declared.Null().empty() && !nullPattern.empty() && format.type != kTypeString)
    line.append(",NULL=").append(nullPattern);
  if (declared.Attribute("NAME").empty()) line.append(",NAME=").append(name);
  return line;
}

FieldType FileGrid::ColumnFieldType(int column) {
  ComputeColumnStats(-1);
  if (!IsValidColumn(column)) return {};
  return FieldTypeFromStats(columnStats[static_cast<std::size_t>(column)]);
}

FileGrid::CellFormat FileGrid::ColumnCellFormat(int column) {
  CellFormat format;
  if (!IsValidColumn(column)) return format;
  // The set may be made while only other columns were computed; this one is filled now.
  ComputeColumnStats(column);
  StatsCalculator& stats = columnStats[static_cast<std::size_t>(column)];
  // The printf format settles the column's type from its counts.
  stats.GetPrintfFormat();
  format.type = stats.GetType();
  format.width = stats.GetFormatWidth() + 1;
  format.precision = stats.GetPrecision();
  // The widths come from the cells' texts; a value is written as its double prints, which may
  // carry into one more digit ("-999999999999999.9" prints as -1000000000000000.0). The column's
  // extremes are its widest prints, so a field the definition declares holds them too.
  const auto holdExtremes = [&stats](CellFormat& f) {
    if (f.type != kTypeFloat || stats.GetFloats() + stats.GetInts() == 0) return;
    for (const double extreme : {stats.GetMin(), stats.GetMax()})
      f.width = std::max(f.width, static_cast<int>(FloatText(extreme, 0, f.precision).size()));
  };
  const int defined = DefinedColumnType(column);
  if (defined < 0) {
    const std::string nullPattern = stats.GetNullPattern();
    format.integerDefault = ToInteger(nullPattern, 0);
    format.floatDefault = ToFloat0(nullPattern);
    if (format.type != kTypeString) format.nullText = nullPattern;
    return format;
  }
  // A kind the table's definition declares holds ("01082007" of an A9 field stays text), but an
  // integer field holding decimals is written as reals rather than lose them. The width and the
  // decimals are always the values' own plus a separating blank: values that outgrew the declared
  // width would run into their neighbours, and fewer declared decimals would cut them.
  format.type = defined == kTypeInteger && stats.GetFloats() > 0 ? kTypeFloat : defined;
  if (format.type == kTypeString) format.width = stats.GetWidth() + 1;
  if (format.type == kTypeInteger) format.width = stats.GetWidth() + 1;
  if (format.type == kTypeFloat) format.width = stats.GetDecimalTextWidth() + 1;
  holdExtremes(format);
  format.width = std::max(format.width, NarrowestNullWidth(format.type, format.precision));
  const std::string nullPattern = NullPatternOf(format.type, format.width, format.precision);
  format.integerDefault = ToInteger(nullPattern, 0);
  format.floatDefault = ToFloat0(nullPattern);
  // An empty cell is written as the pattern's own text: the pattern of a field wider than eleven
  // characters ("-9999999999") is more than a 32-bit integer holds.
  if (format.type != kTypeString) format.nullText = nullPattern;
  // An empty cell is written as the null the definition declares, which the written definition
  // carries on, in a field wide enough for it (a null may fill its field, as the patterns do).
  DfnField declared;
  declared.attributes = fieldTypes[static_cast<std::size_t>(column)].attributes;
  const std::string declaredNull = declared.Null();
  const double value = ToFloat(declaredNull, std::numeric_limits<double>::quiet_NaN());
  if (format.type != kTypeString && std::isfinite(value)) {
    format.integerDefault = ToInteger(declaredNull, format.integerDefault);
    format.floatDefault = value;
    format.nullText.clear();
    // An integer field's null is written as its own whole number, which may lie beyond 32 bits.
    if (format.type == kTypeInteger)
      format.nullText = std::abs(value) < 1e18 && value == std::trunc(value)
                            ? std::to_string(static_cast<long long>(value))
                            : std::to_string(format.integerDefault);
    const std::string text = format.type == kTypeFloat ? FloatText(value, 0, format.precision) : format.nullText;
    format.width = std::max(format.width, static_cast<int>(text.size()));
  }
  return format;
}

void FileGrid::AppendFormatted(std::string& out, const CellFormat& format, std::string_view cell) {
  // The texts of the column's printf format (%<w+1>d, %<w+1>.<p>f, " %-<w+1>s"), built without
  // handing a format made at run time to printf.
  const auto pad = [&](std::size_t used) {
    if (static_cast<int>(used) < format.width) out.append(static_cast<std::size_t>(format.width) - used, ' ');
  };
  switch (format.type) {
    case kTypeInteger: {
      // A cell that holds no integer (an empty one) is the field's null, written as its text.
      const std::int32_t value = ToInteger(cell, format.integerDefault);
      const bool none = value == format.integerDefault && ToInteger(cell, ~value) == ~value;
      const std::string digits = none && !format.nullText.empty() ? format.nullText : std::to_string(value);
      pad(digits.size());
      out.append(digits);
      break;
    }
    case kTypeFloat: {
      const double value = ToFloat(cell, std::numeric_limits<double>::quiet_NaN());
      if (std::isnan(value) && !format.nullText.empty()) {
        pad(format.nullText.size());
        out.append(format.nullText);
      } else {
        out.append(FloatText(std::isnan(value) ? format.floatDefault : value, format.width, format.precision));
      }
      break;
    }
    case kTypeString:
      out.push_back(' ');
      out.append(cell);
      pad(cell.size());
      break;
    default: break;
  }
}

std::string FileGrid::FormattedCell(int column, int row) {
  const CellFormat format = ColumnCellFormat(column);
  std::string text;
  AppendFormatted(text, format, CellView(column, row));
  return text;
}

std::vector<CellRow> FileGrid::StatsTableRows() {
  std::vector<CellRow> table;
  table.reserve(kStatsGridRows);
  // The header row's cells rather than its raw line re-split as comma text, so that a tab or
  // custom-separated header with blanks in its names keeps each name above its column.
  std::vector<std::string> heading{"stats"};
  const int header = std::max<int>(headerRow, 0);
  for (int c = 0; c < columnCount; ++c) heading.push_back(Cell(c, header));
  table.push_back(MakeRow(heading));
  for (int s = 0; s < kStatNameCount; ++s) {
    std::vector<std::string> cells{StatNames[static_cast<std::size_t>(s)]};
    for (int c = 0; c < columnCount; ++c) {
      const bool made = statsMade && c < static_cast<int>(columnStats.size());
      cells.push_back(made ? columnStats[static_cast<std::size_t>(c)].StatText(static_cast<unsigned>(s))
                           : std::string());
    }
    table.push_back(MakeRow(cells));
  }
  return table;
}

std::vector<CellRow> FileGrid::ColumnStatsRows(int column) {
  if (!IsValidColumn(column)) return {};
  std::vector<CellRow> table;
  table.reserve(kStatsGridRows);
  table.push_back(MakeRow({"stats", Cell(column, headerRow)}));
  const bool made = statsMade && column < static_cast<int>(columnStats.size());
  for (int s = 0; s < kStatNameCount; ++s) {
    const std::string text =
        made ? columnStats[static_cast<std::size_t>(column)].StatText(static_cast<unsigned>(s))
             : std::string();
    table.push_back(MakeRow({StatNames[static_cast<std::size_t>(s)], text}));
  }
  return table;
}

}  // namespace tessaro

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/format_names.h"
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

FieldType FileGrid::ColumnFieldType(int column) {
  ComputeColumnStats(-1);
  if (!IsValidColumn(column)) return {};
  return FieldTypeFromStats(columnStats[static_cast<std::size_t>(column)]);
}

std::string FileGrid::ColumnDefnLine(int column) {
  ComputeColumnStats(-1);
  if (!IsValidColumn(column)) return {};
  GdfField field;
  field.first = column;
  field.format = ColumnCellFormat(column);
  return GdfDefnLine(column + 1, GdfFieldNames({Cell(column, headerRow)}).front(), field, {});
}

std::string FileGrid::GdfDefnLine(int number, const std::string& name, const GdfField& field, std::string_view unit) {
  const CellFormat& format = field.format;
  std::string fortran = FortranFormatOf(format.type, format.width, format.precision);
  if (field.count > 1) fortran.insert(0, std::to_string(field.count));
  std::string line = "DEFN " + std::to_string(number) + " ST=RECD,RT=;" + name + ":" + fortran;
  const bool numberField = format.type == kTypeInteger || format.type == kTypeFloat;
  static const std::string kNone;
  const std::string& attributes =
      field.first < static_cast<int>(fieldTypes.size()) ? fieldTypes[static_cast<std::size_t>(field.first)].attributes
                                                        : kNone;
  DfnField declared;
  declared.attributes = attributes;
  // What the definition the table came with said of the field (units, descriptions, its null) is
  // the user's: it goes on as it was, with a unit, a null and a name only where it had none.
  std::string more = attributes;
  const auto add = [&more](std::string_view key, std::string_view value) {
    if (!more.empty()) more.push_back(',');
    more.append(key).append("=").append(value);
  };
  if (!unit.empty() && declared.Attribute("UNIT").empty()) add("UNIT", unit);
  if (numberField && declared.Null().empty()) add("NULL", format.nullText);
  if (declared.Attribute("NAME").empty()) add("NAME", name);
  return line.append(":").append(more);
}

FileGrid::CellFormat FileGrid::ColumnCellFormat(int column) {
  CellFormat format;
  format.tableNull = nullValue;
  if (!IsValidColumn(column)) return format;
  // The set may be made while only other columns were computed; this one is filled now.
  ComputeColumnStats(column);
  StatsCalculator& stats = columnStats[static_cast<std::size_t>(column)];
  // The printf format settles the column's type from its counts.
  stats.GetPrintfFormat();
  // A kind the table's definition declares holds ("01082007" of an A9 field stays text), but an
  // integer field holding decimals is written as reals rather than lose them. A column without
  // a value (empty or null cells only) is an integer field of nulls.
  const int defined = DefinedColumnType(column);
  std::string declaredNull;
  if (defined >= 0) {
    DfnField declared;
    declared.attributes = fieldTypes[static_cast<std::size_t>(column)].attributes;
    declaredNull = declared.Null();
  }
  format.type = defined >= 0 ? defined : stats.GetType();
  if (format.type == kTypeInteger && stats.GetFloats() > 0 && (defined < 0 || HoldsNonInteger(column, declaredNull)))
    format.type = kTypeFloat;
  if (format.type != kTypeString && format.type != kTypeFloat) format.type = kTypeInteger;
  if (defined < 0 && stats.GetStrings() == 0 && stats.GetFloats() + stats.GetInts() == 0) format.type = kTypeInteger;
  format.precision = format.type == kTypeFloat ? stats.GetPrecision() : 0;
  // The width and the decimals are always the values' own plus a separating blank: values that
  // outgrew a declared width would run into their neighbours, and fewer declared decimals would
  // cut them. A value is written as its double prints, which may carry into one more digit
  // ("-999999999999999.9" prints as -1000000000000000.0): the column's extremes are its widest.
  if (format.type == kTypeFloat) {
    format.width = stats.GetDecimalTextWidth() + 1;
    if (stats.GetFloats() + stats.GetInts() > 0)
      for (const double extreme : {stats.GetMin(), stats.GetMax()})
        format.width = std::max(format.width, static_cast<int>(FloatText(extreme, 0, format.precision).size()) + 1);
  } else {
    format.width = stats.GetWidth() + 1;
  }
  FinishCellFormat(format, declaredNull);
  return format;
}

bool FileGrid::HoldsNonInteger(int column, std::string_view declaredNull) const {
  // The statistics count a declared null beyond 32 bits ("-9999999999" of an I12 field) as a
  // real; it is no value, and the field stays an integer field for it.
  const double null = ToFloat(declaredNull, std::numeric_limits<double>::quiet_NaN());
  for (int r = std::max(firstDataRow, 0); r < rowCount; ++r) {
    const std::string_view cell = CellView(column, r);
    const double value = ToFloat(cell, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value) || value == null || IsTableNull(value, nullValue)) continue;
    if (value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0 ||
        cell.find('.') != std::string_view::npos)
      return true;
  }
  return false;
}

void FileGrid::FinishCellFormat(CellFormat& format, std::string_view declaredNull) {
  format.nullText.clear();
  if (format.type != kTypeInteger && format.type != kTypeFloat) return;
  const double value = ToFloat(declaredNull, std::numeric_limits<double>::quiet_NaN());
  if (std::isfinite(value)) {
    // The declared null as the definition wrote it, so that readers find the same number.
    format.nullText = std::string(TrimControls(declaredNull));
  } else {
    format.width = std::max(format.width, NarrowestNullWidth(format.type, format.precision));
    format.nullText = NullPatternOf(format.type, format.width, format.precision);
  }
  format.width = std::max(format.width, static_cast<int>(format.nullText.size()) + 1);
}

std::vector<FileGrid::GdfField> FileGrid::GdfFields() {
  ComputeColumnStats(-1);
  std::vector<GdfField> fields;
  for (int c = 0; c < columnCount;) {
    GdfField field;
    field.first = c;
    field.format = ColumnCellFormat(c);
    // An array stays one when all its elements stand here in order, still under their names.
    const FieldType* type =
        c < static_cast<int>(fieldTypes.size()) ? &fieldTypes[static_cast<std::size_t>(c)] : nullptr;
    if (type && type->arrayCount > 1 && type->arrayElement == 1 && type->arrayCount <= columnCount - c &&
        c + type->arrayCount <= static_cast<long long>(fieldTypes.size())) {
      const auto count = static_cast<int>(type->arrayCount);
      bool whole = true;
      for (int k = 0; k < count && whole; ++k) {
        const FieldType& element = fieldTypes[static_cast<std::size_t>(c + k)];
        whole = element.arrayName == type->arrayName && element.arrayElement == k + 1 &&
                CellView(c + k, headerRow) == DfnElementName(type->arrayName, k + 1, count);
      }
      if (whole) {
        field.count = count;
        // One format holds every element: the widest, with the most decimals, of the kind that
        // loses none of them.
        for (int k = 1; k < count; ++k) {
          const CellFormat other = ColumnCellFormat(c + k);
          if (other.type == kTypeString || field.format.type == kTypeString)
            field.format.type = kTypeString;
          else if (other.type == kTypeFloat)
            field.format.type = kTypeFloat;
          field.format.width = std::max(field.format.width, other.width);
          field.format.precision = std::max(field.format.precision, other.precision);
        }
        if (field.format.type != kTypeFloat) field.format.precision = 0;
        DfnField declared;
        declared.attributes = type->attributes;
        FinishCellFormat(field.format, DefinedColumnType(c) >= 0 ? declared.Null() : std::string());
      }
    }
    c += field.count;
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<std::string> FileGrid::GdfDefnLines() {
  const std::vector<GdfField> fields = GdfFields();
  std::vector<std::string> given;
  given.reserve(fields.size());
  for (const GdfField& field : fields)
    given.push_back(field.count > 1 ? fieldTypes[static_cast<std::size_t>(field.first)].arrayName
                                    : Cell(field.first, headerRow));
  const std::vector<std::string> names = GdfFieldNames(given);
  // A log's units row (between its names and its data) gives each curve its unit.
  const bool units = isLas && firstDataRow > headerRow + 1;
  std::vector<std::string> lines;
  lines.reserve(fields.size());
  for (std::size_t k = 0; k < fields.size(); ++k) {
    std::string unit = units ? Cell(fields[k].first, headerRow + 1) : std::string();
    for (char& c : unit)
      if (static_cast<unsigned char>(c) <= 32 || c == ',' || c == ':' || c == ';' || c == '=') c = '_';
    lines.push_back(GdfDefnLine(static_cast<int>(k) + 1, names[k], fields[k], unit));
  }
  return lines;
}

void FileGrid::AppendFormatted(std::string& out, const CellFormat& format, std::string_view cell) {
  // The texts of the column's printf format (%<w>d, %<w>.<p>f, " %-<w>s"), built without
  // handing a format made at run time to printf.
  const auto pad = [&](std::size_t used) {
    if (static_cast<int>(used) < format.width) out.append(static_cast<std::size_t>(format.width) - used, ' ');
  };
  // A cell that holds no number, or a null one, is the field's declared null.
  const auto isNull = [&format](double value) {
    return std::isnan(value) || IsTableNull(value, format.tableNull);
  };
  switch (format.type) {
    case kTypeInteger: {
      // A cell that is no number is no integer either ("$1F" reads as one); of the rest only a
      // cell reading as the fallback is read again to tell the number from a text that is none.
      constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();
      const double read = ToFloat(cell, std::numeric_limits<double>::quiet_NaN());
      const std::int32_t value = std::isnan(read) ? kNone : ToInteger(cell, kNone);
      const bool integer = !std::isnan(read) && (value != kNone || ToInteger(cell, 0) == kNone);
      const std::string digits = !integer || isNull(read) ? format.nullText : std::to_string(value);
      pad(digits.size());
      out.append(digits);
      break;
    }
    case kTypeFloat: {
      const double value = ToFloat(cell, std::numeric_limits<double>::quiet_NaN());
      if (isNull(value)) {
        pad(format.nullText.size());
        out.append(format.nullText);
      } else {
        out.append(FloatText(value, format.width, format.precision));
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

#include "mainwindow/table_view.h"

#include <algorithm>
#include <cmath>

#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/geometry.h"
#include "foundation/parallel_blocks.h"
#include "foundation/stats.h"
#include "mainwindow/form_tables.h"

namespace tessaro {
namespace {

std::string LowerBytes(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return lower;
}

// The role tint of a column, later roles winning; fallback when the column has none. offset
// is added to every role column first (the statistics grid's names sit in column 0).
Colour RoleTint(const TableRoles& roles, int column, int offset, Colour fallback, bool commandLast) {
  const auto& tints = RoleColours();
  Colour colour = fallback;
  const auto test = [&](int role, int index) {
    if (role >= 0 && role + offset == column) colour = tints[static_cast<std::size_t>(index)];
  };
  test(roles.x, kRoleX);
  test(roles.y, kRoleY);
  test(roles.line, kRoleLine);
  test(roles.link, kRoleLink);
  if (!commandLast) test(roles.command, kRoleGrey);
  test(roles.colourBy, kRoleColourBy);
  if (commandLast) test(roles.command, kRoleGrey);
  return colour;
}

}  // namespace

Colour LinkColour(LinkKind kind) {
  switch (kind) {
    case LinkKind::FileOrFolder: return 0xFF0000;
    case LinkKind::TableBeside: return 0x0000FF;
    case LinkKind::FileInFolder: return 0x00FF00;
    case LinkKind::TableInFolder: return 0xFF00FF;
    case LinkKind::None: break;
  }
  return kBlack;
}

LinkKind ClassifyLink(const std::string& text, const std::string& folder) {
  if (text.empty()) return LinkKind::None;
  const AFile file(text, folder);
  if (file.IsFolder || file.FileFound) return LinkKind::FileOrFolder;
  if (file.TabFound) return LinkKind::TableBeside;
  if (file.FoundInFallback) return LinkKind::FileInFolder;
  if (file.TabFoundInFallback) return LinkKind::TableInFolder;
  return LinkKind::None;
}

LinkKind LinkKindCache::Of(std::string_view text, const std::string& folder) {
  const std::string key(text);
  const auto found = kinds_.find(key);
  if (found != kinds_.end()) return found->second;
  const LinkKind kind = ClassifyLink(key, folder);
  kinds_.emplace(key, kind);
  return kind;
}

Colour ColourByTable::ColourOfCell(std::string_view text) const {
  if (distinct) {
    const auto found = positions.find(LowerBytes(text));
    const int position = found == positions.end() ? -1 : found->second;
    return colours.ColourOf(static_cast<float>(position));
  }
  return colours.ColourOf(static_cast<float>(ToFloatOrCode(text, DUMMY, true)));
}

ColourByTable MakeColourByTable(bool rainbow, bool invert, double minimum, double maximum,
                                const std::vector<DistinctValue>* distinct) {
  ColourByTable table;
  table.colours = COLOURS(rainbow ? 2 : 0, invert);
  if (distinct) {
    table.distinct = true;
    for (std::size_t i = 0; i < distinct->size(); ++i)
      table.positions.try_emplace(LowerBytes((*distinct)[i].text), static_cast<int>(i));
    table.colours.SetRange(0, static_cast<float>(distinct->size()));
  } else {
    table.colours.SetRange(static_cast<float>(minimum), static_cast<float>(maximum));
  }
  return table;
}

CellLook PaintTableCell(const CellPaintContext& context, int column, int row, std::string_view text,
                        std::string_view colourByText, const ColumnBarRange& bar, LinkKind link,
                        bool selected, int cellWidth) {
  CellLook look;
  const bool preData = row < context.firstDataRow && row != context.headerRow;
  if (preData) look.textColour = kPreDataGreen;
  const bool colourByActive = context.roles.colourBy >= 0;
  Colour brush = context.entryColour;
  if (row == context.headerRow) {
    brush = RoleTint(context.roles, column, 0, WithLuminance(0xC0C0C0, 190), false);
    look.bold = true;
  }
  Colour rowColour = brush;
  look.barColour = kBarColour;
  if (context.tableLoaded && row >= context.fixedRows && colourByActive && context.colourBy) {
    const Colour colour = context.colourBy->ColourOfCell(colourByText);
    look.barColour = colour;
    rowColour = WithLuminance(colour, 200);
  }
  const bool band = row % 2 == 0 && row > context.fixedRows && !colourByActive;
  const Colour rowBrush = band ? kBandGrey : rowColour;
  look.background = selected ? kSelectionBlue : rowBrush;
  // An empty cell holds no value; a text's character-code value may fall outside the column's
  // range, and its bar stays inside the cell.
  if (context.tableLoaded && bar.has && row >= context.fixedRows && !preData && !text.empty()) {
    const double v = ToFloatOrCode(text, DUMMY, true);
    if (v != DUMMY && static_cast<float>(v) != context.nullValue && bar.range != 0)
      look.barWidth =
          std::clamp(TruncateToInt(cellWidth * (v - bar.minimum) / bar.range), 0, std::max(cellWidth, 0));
  }
  look.textBackground = rowBrush;
  if (row == context.headerRow) {
    look.clip = true;
  } else if (context.tableLoaded && column == context.roles.link && link != LinkKind::None) {
    look.underline = true;
    look.textColour = LinkColour(link);
  }
  return look;
}

GridCellLook StatsCellLook(const TableRoles& roles, int column, int row, int fixedRows,
                           std::string_view label, bool selected, Colour entryColour) {
  GridCellLook look;
  const bool header = row == 0 && column != 0;
  Colour background = entryColour;
  if (header) background = RoleTint(roles, column, 1, kHeaderGrey, true);
  if (row % 2 == 0 && row > fixedRows) background = kBandGrey;
  if (EqualIgnoringCase(label, "min")) background = kMinRow;
  if (EqualIgnoringCase(label, "max")) background = kMaxRow;
  if (EqualIgnoringCase(label, "mean")) background = kMeanRow;
  look.background = background;
  look.textBackground = selected ? kSelectionBlue : background;
  look.rightAligned = !header;
  look.clip = header;
  return look;
}

GridCellLook DistinctCellLook(const TableRoles& roles, int column, int row, bool selected,
                              Colour entryColour) {
  GridCellLook look;
  const Colour background = row == 0 ? RoleTint(roles, column, 0, kHeaderGrey, true) : entryColour;
  look.background = background;
  look.textBackground = selected ? kSelectionBlue : background;
  look.clip = row == 0;
  return look;
}

CellBlock CopyBlock(const CellBlock& selection, int tag, int columnCount, int rowCount, bool excludeHeaders,
                    int firstDataRow) {
  CellBlock block = selection;
  switch (tag) {
    case 1:
      block.top = excludeHeaders ? std::max(firstDataRow, 0) : 0;
      block.bottom = rowCount - 1;
      break;
    case 2:
      block.left = 0;
      block.right = columnCount - 1;
      break;
    case 3: block = {0, 0, columnCount - 1, rowCount - 1}; break;
    default: break;
  }
  return block;
}

std::string_view TrimCopied(std::string_view text) {
  const auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string SelectionStatsLine(const CellReader& cellAt, const CellBlock& block, float nullValue,
                               const std::optional<SelectionSegment>& segment) {
  StatsCalculator stats(0);
  stats.medianReorders = true;  // the calculator lives for this line only
  const std::int64_t rows = std::max(block.bottom - block.top + 1, 0);
  const std::int64_t columns = std::max(block.right - block.left + 1, 0);
  const std::int64_t visited = rows * columns;
  if (visited > 0) {
    // Blocks of rows on every core, each keeping its values in its own part of the store; the
    // parts join in block order, as if one pass had read every cell.
    constexpr std::int64_t kRowsPerBlock = 4096;
    stats.GatherInBlocks(rows, kRowsPerBlock, static_cast<std::size_t>(columns),
                         [&](StatsCalculator& part, std::int64_t begin, std::int64_t end) {
                           for (std::int64_t i = begin; i < end; ++i) {
                             const int r = block.top + static_cast<int>(i);
                             for (int c = block.left; c <= block.right; ++c)
                               part.AddTextUnlessNull(cellAt(c, r), nullValue);
                           }
                         });
  }
  const std::string columnPart = block.left == block.right ? "Col: " + std::to_string(block.left + 1)
                                                           : "Cols: " + std::to_string(block.left + 1) +
                                                                 ", to: " + std::to_string(block.right + 1);
  const std::string rowPart = block.top == block.bottom ? "Row: " + std::to_string(block.top + 1)
                                                        : "Rows: " + std::to_string(block.top + 1) +
                                                              ", to: " + std::to_string(block.bottom + 1);
  std::string line = "Mean: " + stats.StatText(kStatMean) + ",    Median: " + stats.StatText(kStatMedian) +
                     ",     Count: " + stats.StatText(kStatCount) +
                     ",    Nulls: " + stats.StatText(kStatNulls) + ",    Min: " + stats.StatText(kStatMin) +
                     ",    Max: " + stats.StatText(kStatMax) + ",    Sum: " + stats.StatText(kStatSum) +
                     ",    " + columnPart + ",    " + rowPart +
                     ",   Selected Cells: " + std::to_string(visited);
  if (segment) {
    const VEC vec(segment->x0, segment->y0, segment->x1, segment->y1);
    if (vec.valid)
      line += "    -  LENGTH: " + FloatText(static_cast<float>(vec.length), 10, 5) + "  " +
              vec.DirectionText(false);
  }
  return line;
}

std::vector<std::string> DistinctList(const std::vector<DistinctValue>& values, std::string_view header) {
  std::vector<std::string> list;
  list.reserve(values.size() + 1);
  list.push_back(std::string(header) + " (" + std::to_string(values.size()) + ")");
  for (const DistinctValue& value : values) list.push_back(value.text);
  return list;
}

DistinctColumns MakeDistinctColumns(const FileGrid& table, const std::vector<std::string>& headers,
                                    int firstDataRow, int gridRows, ProgressTask* progress) {
  DistinctColumns result;
  result.columns.reserve(headers.size());
  for (std::size_t c = 0; c < headers.size(); ++c) {
    Report(progress, static_cast<std::int64_t>(c));
    std::vector<std::string> list =
        DistinctList(table.DistinctValues(static_cast<int>(c), firstDataRow), headers[c]);
    result.memoLines.push_back(list.front());
    result.rowCount = std::max(result.rowCount, static_cast<int>(list.size()));
    result.columns.push_back(std::move(list));
  }
  result.memoLines.emplace_back();
  result.memoLines.push_back("ORIGINAL " + std::to_string(gridRows - (firstDataRow + 1)));
  return result;
}

}  // namespace tessaro

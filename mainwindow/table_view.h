#pragma once
// The window-free part of the table view: how one cell of the data grid and of the statistics
// and distinct-value grids looks, the text a copy puts on the clipboard, the selection
// statistics line and the distinct values of every column. The main window paints and acts
// with what these return.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/colour_helpers.h"
#include "foundation/colours.h"
#include "foundation/parallel_blocks.h"
#include "platform/progress.h"

namespace tessaro {

class FileGrid;
struct DistinctValue;

// Colours of the data grid's painting (0x00BBGGRR).
inline constexpr Colour kBarColour = 0xDDBCA3;
inline constexpr Colour kBandGrey = 0xE5E5E5;
inline constexpr Colour kSelectionBlue = 0xC56A31;
inline constexpr Colour kPreDataGreen = 0x008000;
inline constexpr Colour kBlack = 0x000000;
// The bar sits this far below the cell's top.
inline constexpr int kBarOffset = 18;

// The column roles as grid columns; -1 is none.
struct TableRoles {
  int x = -1;
  int y = -1;
  int line = -1;
  int link = -1;
  int command = -1;
  int colourBy = -1;
};

// What a link cell's text names, in the order the painting tests them.
enum class LinkKind { None, FileOrFolder, TableBeside, FileInFolder, TableInFolder };
// The underlined text colour of a link kind (black for None).
Colour LinkColour(LinkKind kind);
// Resolves text with folder as the fallback folder: an existing folder or file, else text +
// ".tab", else the file under folder, else text + ".tab" under folder.
LinkKind ClassifyLink(const std::string& text, const std::string& folder);

// Link kinds looked up once per text: the file system is asked only for a text not seen
// since the cache was cleared (at every load).
class LinkKindCache {
 public:
  LinkKind Of(std::string_view text, const std::string& folder);
  void Clear() { kinds_.clear(); }
  std::size_t Size() const { return kinds_.size(); }

 private:
  std::unordered_map<std::string, LinkKind> kinds_;
};

// The colouring by the colour-by column, made once per change of the column or its options.
struct ColourByTable {
  COLOURS colours;
  bool distinct = false;
  // Distinct colouring: the lower-cased text's first position in the distinct list.
  std::unordered_map<std::string, int> positions;

  // The colour of a cell of the colour-by column.
  Colour ColourOfCell(std::string_view text) const;
};
// rainbow picks luRAINBOW (else luPSEUDO); the range is minimum..maximum, or 0..the list's
// length for distinct colouring.
ColourByTable MakeColourByTable(bool rainbow, bool invert, double minimum, double maximum,
                                const std::vector<DistinctValue>* distinct);

// A column's value range for the value bars; has is false without computed statistics.
struct ColumnBarRange {
  bool has = false;
  double minimum = 0;
  double range = 0;
};

// What the painting of one data-grid cell needs besides the cell.
struct CellPaintContext {
  int headerRow = 0;     // grid row of the header, -1 for none
  int firstDataRow = 1;  // grid row of the first data
  int fixedRows = 1;
  TableRoles roles;
  bool tableLoaded = false;
  float nullValue = 0;
  Colour entryColour = 0xFFFFFF;            // the grid's own background
  const ColourByTable* colourBy = nullptr;  // null while colour-by is off or has no table
};

// How one data-grid cell looks.
struct CellLook {
  Colour background = 0xFFFFFF;      // the whole cell
  Colour textBackground = 0xFFFFFF;  // behind the text
  int barWidth = -1;                 // -1: no bar
  Colour barColour = kBarColour;
  Colour textColour = kBlack;
  bool bold = false;
  bool underline = false;
  bool clip = false;  // the header's text is clipped to the cell
};

// The look of cell (column, row) holding text. colourByText is the row's cell of the
// colour-by column; bar the column's range; link the kind of the text when column is the link
// column (computed by the caller, so the file system is asked only there).
CellLook PaintTableCell(const CellPaintContext& context, int column, int row, std::string_view text,
                        std::string_view colourByText, const ColumnBarRange& bar, LinkKind link,
                        bool selected, int cellWidth);

// ---- Statistics and distinct-value grids ----
inline constexpr Colour kHeaderGrey = RGBColour(192, 192, 192);
inline constexpr Colour kMinRow = RGBColour(153, 243, 251);
inline constexpr Colour kMaxRow = RGBColour(255, 159, 159);
inline constexpr Colour kMeanRow = RGBColour(147, 255, 174);

struct GridCellLook {
  Colour background = 0xFFFFFF;
  Colour textBackground = 0xFFFFFF;
  bool rightAligned = false;
  bool clip = false;
};

// A statistics grid's cell at logical (column, row); label is the cell's statistic name (column
// 0 of its row, or row 0 of its column when the grid is transposed). Columns past 0 hold data
// column - 1.
GridCellLook StatsCellLook(const TableRoles& roles, int column, int row, int fixedRows,
                           std::string_view label, bool selected, Colour entryColour);
// A distinct-value grid's cell: row 0 is the header, tinted by the roles of its column.
GridCellLook DistinctCellLook(const TableRoles& roles, int column, int row, bool selected,
                              Colour entryColour);

// ---- Copying ----
struct CellBlock {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
};
// The block a copy item takes: tag 0 the selection, 1 its columns (from firstDataRow with
// excludeHeaders, else from row 0), 2 its rows, 3 everything.
CellBlock CopyBlock(const CellBlock& selection, int tag, int columnCount, int rowCount, bool excludeHeaders,
                    int firstDataRow);
// A copied cell: the text without characters of code 32 or less at either end.
std::string_view TrimCopied(std::string_view text);
// The block's cells, trimmed, separator between cells, "\r\n" between rows, none after the last.
// Written on every core straight into the text: one pass measures each piece of rows, the
// second writes the pieces in their places. progress (may be null) counts the rows written,
// a wave of pieces at a time.
template <class CellAt>
std::string CopyText(CellAt cellAt, const CellBlock& block, std::string_view separator,
                     ProgressTask* progress = nullptr) {
  constexpr std::int64_t kRowsPerPiece = 4096;
  constexpr std::int64_t kPiecesPerWave = 64;
  const std::int64_t rows =
      block.bottom >= block.top && block.right >= block.left ? block.bottom - block.top + 1 : 0;
  const std::int64_t pieces = BlockCount(rows, kRowsPerPiece);
  const auto rowsOf = [&](std::int64_t piece, int& first, int& last) {
    first = block.top + static_cast<int>(piece * kRowsPerPiece);
    last = block.top + static_cast<int>(std::min(rows, (piece + 1) * kRowsPerPiece)) - 1;
  };
  // Each piece's length, then its place: pieces are joined by "\r\n".
  std::vector<std::size_t> offsets(static_cast<std::size_t>(pieces) + 1, 0);
  ParallelBlocks(pieces, 1, [&](std::int64_t piece, std::int64_t, std::int64_t) {
    int first = 0;
    int last = 0;
    rowsOf(piece, first, last);
    std::size_t size = 0;
    for (int r = first; r <= last; ++r) {
      if (r > first) size += 2;
      for (int c = block.left; c <= block.right; ++c) size += TrimCopied(cellAt(c, r)).size();
      size += separator.size() * static_cast<std::size_t>(block.right - block.left);
    }
    offsets[static_cast<std::size_t>(piece) + 1] = size;
  });
  for (std::size_t i = 1; i < offsets.size(); ++i) offsets[i] += offsets[i - 1] + (i > 1 ? 2 : 0);
  std::string text(offsets.back(), '\0');
  for (std::int64_t wave = 0; wave < pieces; wave += kPiecesPerWave) {
    ParallelBlocks(std::min(kPiecesPerWave, pieces - wave), 1,
                   [&](std::int64_t b, std::int64_t, std::int64_t) {
                     const std::int64_t piece = wave + b;
                     int first = 0;
                     int last = 0;
                     rowsOf(piece, first, last);
                     char* out = text.data() + offsets[static_cast<std::size_t>(piece)] + (piece > 0 ? 2 : 0);
                     if (piece > 0) std::memcpy(out - 2, "\r\n", 2);
                     const auto put = [&out](std::string_view part) {
                       std::memcpy(out, part.data(), part.size());
                       out += part.size();
                     };
                     for (int r = first; r <= last; ++r) {
                       if (r > first) put("\r\n");
                       for (int c = block.left; c <= block.right; ++c) {
                         if (c > block.left) put(separator);
                         put(TrimCopied(cellAt(c, r)));
                       }
                     }
                   });
    Report(progress, std::min(rows, (wave + kPiecesPerWave) * kRowsPerPiece));
  }
  return text;
}

// ---- Selection statistics ----
// The status line of the selected cells: mean, median, count, nulls, min, max and sum of the
// block; a cell is null when it reads "-1E+32" (any case), is no number or equals nullValue.
// With segment set (X, Y of the block's first row, then of its last) the length and compass
// direction between the two points follow.
struct SelectionSegment {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
using CellReader = std::function<std::string_view(int column, int row)>;
std::string SelectionStatsLine(const CellReader& cellAt, const CellBlock& block, float nullValue,
                               const std::optional<SelectionSegment>& segment);

// ---- Distinct values of every column ----
struct DistinctColumns {
  std::vector<std::vector<std::string>> columns;  // title, then the values
  std::vector<std::string> memoLines;
  int rowCount = 2;
};
// Every column's distinct values from firstDataRow (ascending by bytes) under the title
// "<header cell> (n)"; the memo gets the titles, an empty line and "ORIGINAL <gridRows -
// firstDataValue>". headers holds the data grid's header cells.
// progress (may be null) counts the columns done.
DistinctColumns MakeDistinctColumns(const FileGrid& table, const std::vector<std::string>& headers,
                                    int firstDataRow, int gridRows, ProgressTask* progress = nullptr);

// "name (n)" followed by the values: the list of one column's distinct values.
std::vector<std::string> DistinctList(const std::vector<DistinctValue>& values, std::string_view header);

}  // namespace tessaro

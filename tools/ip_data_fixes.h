#pragma once
// The fixed-purpose fixes of IP survey files on the test page: northings moved into the
// 6,700,000 band, the grid written back as fixed-width text, and the bit-pattern lines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

class FileGrid;

// The receiver header memo's text: the summary's header line, then the table's summary rows
// (none without a table or for a table that is no .bi^), with no line end after the last line.
std::string BinHeaderMemoText(const FileGrid* table);

// The fixed values the test page rewrites a receiver header with.
inline constexpr int kHeaderStationOffset = 6700000;
inline constexpr const char* kHeaderEasting = "555800";
inline constexpr int kHeaderDipoleLength = 200;

// Added to every northing by the northing fix.
inline constexpr double kNorthingOffset = 6700000.0;

// True for the header cells of northing columns: C1Y, C2Y, P1Y, P2Y, PltPt (ignoring case).
bool IsNorthingHeader(std::string_view header);
// The cell read as a number (0 when it is none) plus the offset, in double precision, written
// "%9.1f" for columns 0 to 4 and "%9.2f" for the others.
std::string NorthingPlusOffset(std::string_view cell, int column);

// Each cell right-aligned in an 11-character field (a longer cell whole), no separators.
std::string FixedWidthRow(const std::vector<std::string>& cells);

struct SaveFormattedResult {
  std::string path;   // the file written; "" when nothing was written
  std::string error;  // the text to show when the save failed
};
// Reads the lines of the file at sourcePath; line r, for r from headerRow to rowCount - 1,
// becomes fixedRow(r) (rows past the file's last line are appended) and the lines are saved
// with CR LF to the sibling "_coord_fixed.dat". Nothing is written for an empty file.
SaveFormattedResult SaveFormatted(const std::string& sourcePath, int headerRow, int rowCount,
                                  const std::function<std::string(int)>& fixedRow);

// The 16 lines the bit-pattern memo appends: the bits 0 to 7 of 97, then "v: b1 b2 b3 b4 b5 "
// for 34, 2, 36, 4, 40, 8, 48 and 16.
std::vector<std::string> BitPatternLines();

}  // namespace tessaro

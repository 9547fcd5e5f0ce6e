#pragma once
// Columns worked out from other columns of a loaded table and appended to it: the eU3O8 grade
// of a gamma column, velocity from slowness and the reflection coefficient of a velocity and a
// density log averaged over moving depth windows. Each computation gives the texts of the rows
// after the header row; AppendDerivedColumn adds them to the table.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/file_grid.h"
#include "tools/gamma_grade.h"

namespace tessaro {

inline constexpr const char* kGradeColumnName = "eU3O8.%";
inline constexpr const char* kVelocityColumnName = "Vel.ms";
// The half width taken when its text is no number.
inline constexpr double kDefaultHalfWidth = 2.5;

// The table's null value as general float text ("%.15g"): -99999.9921875, -999.25.
std::string TableNullText(const FileGrid& table);

// Appends a column after the last: texts[i] goes to row headerRow + 1 + i (through SetCell, so
// a row shorter than the table's columns gets nothing), the header row's cell is name, the
// column count grows by one and the column statistics are marked as not built.
void AppendDerivedColumn(FileGrid& table, std::string_view name, std::span<const std::string> texts);

// The grade of every row after the header row ("%6.3f"); a null gamma, or DUMMY, gives the
// table's null value the same way.
std::vector<std::string> GradeColumnTexts(const FileGrid& table, int gammaColumn,
                                          const GammaFactors& factors);

// Velocity in m/s from slowness in µs/m (1e6 / s), times 0.3048 for µs/ft, as "%.2f"; a null,
// DUMMY or 0 slowness gives TableNullText.
std::vector<std::string> VelocityTexts(const FileGrid& table, int slownessColumn, bool feet);

// The half width's text read as a number, kDefaultHalfWidth when it is no number.
double HalfWidthValue(std::string_view text);
// "Refl_" + "%.1f" of the half width + ".na".
std::string ReflectanceColumnName(double halfWidth);
// Samples in half a window: depth steps (column 0) from the first data row on are counted until
// their sizes sum to halfWidth (that step included), whichever way the depth runs; all of them
// when it is never reached. A step where either depth is no number (or the table's null) is not
// counted.
int HalfWindowSamples(const FileGrid& table, double halfWidth);
// Normal-incidence reflection coefficients (Z2 - Z1) / (Z2 + Z1), Z = mean velocity (column x)
// times mean density (column y) over the n rows above and the n rows from each row on, inside
// the block of valid rows around the middle row; "%7.5f", TableNullText outside the block, near
// its ends and where Z1 + Z2 is 0. "Above" and "below" are in depth: a log whose depth decreases
// down the table gets the coefficients of the same log in depth order, in its own row order.
// Without a half window (fewer than two data rows) every row is null.
std::vector<std::string> ReflectanceTexts(const FileGrid& table, int x, int y, double halfWidth);

// The hidden spreading tool's new grid column, one cell per grid row of column (the grid's
// column y): row labelRow (when it is a row) gets "T(x)" + its cell there; the cells of rows
// firstRow on, read as numbers (no number: -1e32), go as general number text to rows firstRow,
// firstRow + 2, ... while the row exists, so the first half of them appear; other cells are empty.
std::vector<std::string> SpreadColumn(std::span<const std::string> column, int firstRow, int labelRow);

// Slowness to Velocity without a slowness column (the Line column, any but the first).
inline constexpr const char* kNeedsSlownessColumn =
    "Slowness to Velocity needs a slowness column: choose it as the Line column (any column but the first).";

}  // namespace tessaro

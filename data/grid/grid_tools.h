#pragma once
// Window-free pieces of the grid tools: geometry comparison, classes of a class grid, trimming,
// the shifted-origin save, the sun-angle kernel pass and the ternary composition. The grid
// members that use them are declared in data/grid/grid_model.h.

#include <QImage>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "data/grid/grid_model.h"

namespace tessaro {

// The message of every tool that needs two grids of one geometry.
inline constexpr const char* kGridsNotEqualText = "Grids are NOT equal dimension!";

// True when both grids have the same number of columns and rows, the same row order (KX) and
// the same cell sizes as values (within a millionth: an .ers cell size widened from float32 still
// matches); the origins and the storage codes ES and SF (which differ between .grd and .ers)
// are not compared.
bool SameGridGeometry(const GrdHeader& a, const GrdHeader& b);
// How far b's origin lies from a's, in map units; "apart" when either way is more than half a cell
// of a.
struct OriginOffset {
  double east = 0;
  double north = 0;
  bool apart = false;
};
OriginOffset OriginOffsetOf(const GrdHeader& a, const GrdHeader& b);
// Whether cells of first and of the others may be combined one for one: false (after the
// kGridsNotEqualText message) when any differs in geometry; when any origin lies more than half a
// cell from first's, a question names how far, and only Yes goes on.
bool MayCombineCells(const GridDataDB& first, std::initializer_list<const GridDataDB*> others);

// The class of a class grid's cell: the value truncated toward zero; 0 for a cell null by the
// class grid's convention (its null value, -1e32 or below, NaN) and beyond the 32-bit range.
std::int32_t CellClass(float value, float classNull);
// The output of a class: "<base>_%05d<ext>" (class -3 of survey.grd gives survey_-0003.grd).
// A grid of another format gets ".grd", since the output is written as one.
std::string ClassOutputName(const std::string& baseName, const std::string& extension,
                            std::int32_t cellClass);

// The trim margin of an option text: its integer value, 0 when it is not an integer.
int TrimMarginOf(const std::string& text);
// Sets the columns 0..min(margin, NE)-1 and max(0, NE-margin)..NE-1 of every row to the null value.
void NullLeftRightMargins(GridDataDB& grid, int margin);
// Saves grid to path (no questions) with its origin moved north by shift; the grid in memory
// keeps its own origin.
bool SaveWithNorthShift(GridDataDB& grid, const std::string& path, double shift);

// ---- Sun-angle grid

// The light direction a requested azimuth snaps to: its sector centre (0..315 in steps of 45;
// the azimuth itself when no sector holds it) and the kernel index (0..7 for 0, 45 .. 315; 8 the
// default kernel, which weighs as the 90 one).
struct SunSector {
  int azimuth = 0;
  int kernel = 8;
};
SunSector SunSectorOf(int azimuth);

// Weights of a kernel: the row to the south (columns -1, 0, +1), the row itself, the row to the
// north.
using SunKernel = std::array<int, 9>;
const SunKernel& SunKernelWeights(int kernel);

// True when a stored sun-angle grid (its azimuth and inclination) already answers the request.
bool SunAngleStands(float storedAzimuth, float storedInclination, int azimuth, int inclination);

// The sun-angle grid's file: the grid's file name without its last four characters + ".SunAngle".
std::string SunAngleFileName(const std::string& gridFileName);

// The kernel pass: out[c, r] = the single-precision sum of weight x value over the 3 x 3 cells
// around (c, r), summed south row first. A cell is null (nullValue) when any of the nine cells
// is null by the grid's convention or lies outside the grid. Rows run on the worker threads.
void SunAngleKernelPass(std::span<const float> cells, int columns, int rows, float nullValue, int kernel,
                        std::span<float> out);
// The pass for the output cells [begin, end) only (index column + row x columns).
void SunAngleKernelCells(std::span<const float> cells, int columns, int rows, float nullValue, int kernel,
                         std::span<float> out, std::int64_t begin, std::int64_t end);

// Byte offsets in GrdHeader::reserved of the stored azimuth and inclination (float32).
inline constexpr std::size_t kSunAzimuthSlot = 0;
inline constexpr std::size_t kSunInclinationSlot = 4;

// ---- Ternary image

// One channel of a ternary image: a grid's cells, its null value and the colouring range.
struct TernaryChannel {
  std::span<const float> cells;
  float nullValue = kGridNull;
  float minimum = 0;
  float maximum = 0;
};

// The channel level of a value: trunc((value - minimum) / range x 255) clamped to 0..255 (0 when
// the range is empty).
int TernaryLevel(float value, float minimum, float maximum);

// Paints the three channels (each columns x rows, row 0 the southern row, painted at the bottom)
// into a new image of pixelsPerCell squares; a cell null in any channel is white.
QImage ComposeTernary(const TernaryChannel& red, const TernaryChannel& green, const TernaryChannel& blue,
                      int columns, int rows, int pixelsPerCell);

}  // namespace tessaro

// The sun-angle grid: a directional 3 x 3 gradient of a grid, chosen by the azimuth's sector,
// written beside the grid and kept as its companion.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/grid/grid_tools.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {

// South row (columns -1, 0, +1), the row itself, the north row; the default kernel last.
constexpr std::array<SunKernel, 9> kKernels = {{
    {+1, +1, +1, 0, 0, 0, -1, -1, -1},  // 0
    {+1, +1, 0, +1, 0, -1, 0, -1, -1},  // 45
    {+1, 0, -1, +1, 0, -1, +1, 0, -1},  // 90
    {0, -1, -1, +1, 0, -1, +1, +1, 0},  // 135
    {-1, -1, -1, 0, 0, 0, +1, +1, +1},  // 180
    {-1, -1, 0, -1, 0, +1, 0, +1, +1},  // 225
    {-1, 0, +1, -1, 0, +1, -1, 0, +1},  // 270
    {0, +1, +1, -1, 0, +1, -1, -1, 0},  // 315
    {+1, 0, -1, +1, 0, -1, +1, 0, -1},  // no sector
}};

constexpr int kSectorHalfWidth = 23;

template <int W>
inline float Weigh(float sum, float value) {
  if constexpr (W > 0) return sum + value;
  if constexpr (W < 0) return sum - value;
  return sum;
}

// One row of interior cells with the kernel's weights known to the compiler, so the loop has no
// multiplications and vectorises.
template <int K>
void KernelRow(const float* south, const float* middle, const float* north, std::int64_t from, std::int64_t to,
               float nullValue, float* out) {
  constexpr SunKernel w = kKernels[K];
  for (std::int64_t c = from; c < to; ++c) {
    const bool ok = IsGridValue(south[c - 1], nullValue) & IsGridValue(south[c], nullValue) &
                    IsGridValue(south[c + 1], nullValue) & IsGridValue(middle[c - 1], nullValue) &
                    IsGridValue(middle[c], nullValue) & IsGridValue(middle[c + 1], nullValue) &
                    IsGridValue(north[c - 1], nullValue) & IsGridValue(north[c], nullValue) &
                    IsGridValue(north[c + 1], nullValue);
    float sum = 0.0f;
    sum = Weigh<w[0]>(sum, south[c - 1]);
    sum = Weigh<w[1]>(sum, south[c]);
    sum = Weigh<w[2]>(sum, south[c + 1]);
    sum = Weigh<w[3]>(sum, middle[c - 1]);
    sum = Weigh<w[4]>(sum, middle[c]);
    sum = Weigh<w[5]>(sum, middle[c + 1]);
    sum = Weigh<w[6]>(sum, north[c - 1]);
    sum = Weigh<w[7]>(sum, north[c]);
    sum = Weigh<w[8]>(sum, north[c + 1]);
    out[c] = ok ? sum : nullValue;
  }
}

using KernelRowFunction = void (*)(const float*, const float*, const float*, std::int64_t, std::int64_t, float,
                                   float*);
constexpr std::array<KernelRowFunction, 9> kKernelRows = {KernelRow<0>, KernelRow<1>, KernelRow<2>,
                                                          KernelRow<3>, KernelRow<4>, KernelRow<5>,
                                                          KernelRow<6>, KernelRow<7>, KernelRow<8>};

float SlotValue(const GrdHeader& header, std::size_t slot) {
  float value;
  std::memcpy(&value, header.reserved.data() + slot, sizeof value);
  return value;
}

void SetSlot(GrdHeader& header, std::size_t slot, float value) {
  std::memcpy(header.reserved.data() + slot, &value, sizeof value);
}

}  // namespace

SunSector SunSectorOf(int azimuth) {
  // The centres are tried in this order; neighbouring sectors share their edge degree and the
  // earlier centre takes it.
  constexpr int kCentres[] = {45, 90, 135, 180, 225, 270, 315, 0, 360};
  for (const int centre : kCentres) {
    if (azimuth >= centre - kSectorHalfWidth && azimuth <= centre + kSectorHalfWidth) {
      const int snapped = centre % 360;
      return {snapped, snapped / 45};
    }
  }
  return {azimuth, 8};
}

const SunKernel& SunKernelWeights(int kernel) { return kKernels[static_cast<std::size_t>(std::clamp(kernel, 0, 8))]; }

bool SunAngleStands(float storedAzimuth, float storedInclination, int azimuth, int inclination) {
  const double stored = std::trunc(static_cast<double>(storedAzimuth));
  const double storedTilt = std::trunc(static_cast<double>(storedInclination));
  const bool sameDirection = (stored >= azimuth - kSectorHalfWidth && stored <= azimuth + kSectorHalfWidth) ||
                             (stored == 0 && azimuth >= 340 && azimuth <= 360);
  return sameDirection && storedTilt >= inclination - 10 && storedTilt <= inclination + 10;
}

std::string SunAngleFileName(const std::string& gridFileName) {
  return gridFileName.substr(0, gridFileName.size() - std::min<std::size_t>(4, gridFileName.size())) +
         ".SunAngle";
}

void SunAngleKernelCells(std::span<const float> cells, int columns, int rows, float nullValue, int kernel,
                         std::span<float> out, std::int64_t begin, std::int64_t end) {
  if (columns <= 0 || rows <= 0) return;
  const std::int64_t NE = columns;
  const KernelRowFunction weigh = kKernelRows[static_cast<std::size_t>(std::clamp(kernel, 0, 8))];
  for (std::int64_t row = begin / NE; row * NE < end; ++row) {
    const std::int64_t from = std::max<std::int64_t>(begin - row * NE, 0);
    const std::int64_t to = std::min<std::int64_t>(end - row * NE, NE);
    float* target = out.data() + row * NE;
    // Edge rows and columns have neighbours outside the grid.
    if (row == 0 || row + 1 == rows) {
      std::fill(target + from, target + to, nullValue);
      continue;
    }
    const float* middle = cells.data() + row * NE;
    weigh(middle - NE, middle, middle + NE, std::max<std::int64_t>(from, 1), std::min<std::int64_t>(to, NE - 1),
          nullValue, target);
    if (from == 0) target[0] = nullValue;
    if (to == NE) target[NE - 1] = nullValue;
  }
}

void SunAngleKernelPass(std::span<const float> cells, int columns, int rows, float nullValue, int kernel,
                        std::span<float> out) {
  if (columns <= 0 || rows <= 0) return;
  ParallelBlocks(std::int64_t{columns} * rows, kSummaryBlockCells, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    SunAngleKernelCells(cells, columns, rows, nullValue, kernel, out, begin, end);
  });
}

bool GridDataDB::MakeSunAngleGrid(int azimuth, int inclination) {
  if (!loaded) return false;
  if (sunAngleCompanion && sunAngleCompanion->loaded &&
      SunAngleStands(SlotValue(sunAngleCompanion->header, kSunAzimuthSlot),
                     SlotValue(sunAngleCompanion->header, kSunInclinationSlot), azimuth, inclination))
    return false;
  if (inclination == 0) inclination = 1;
  const SunSector sector = SunSectorOf(azimuth);

  // The result takes this grid's settings and whole header, reserved bytes included, and every
  // one of its cells is written by the pass, so nothing is read or filled first. Each block is
  // summarised as it is made, which gives the new range without a second pass.
  auto result = std::make_unique<GridDataDB>("", false);
  result->CopySettingsFrom(*this);
  result->display.reset();  // a companion is never shown
  result->header = header;
  if (!result->AllocateCells()) return false;
  CellSummary summary;
  FillAndSummariseCells(
      result->cells, nullValue,
      [&](std::int64_t begin, std::int64_t end) {
        SunAngleKernelCells(cells, header.NE, header.NV, nullValue, sector.kernel, result->cells, begin, end);
        return true;
      },
      summary);
  result->loaded = true;
  result->HoldSummary(summary);
  result->ComputeMinMax();
  SetSlot(result->header, kSunAzimuthSlot, static_cast<float>(sector.azimuth));
  SetSlot(result->header, kSunInclinationSlot, static_cast<float>(inclination));
  const std::string path = SunAngleFileName(fileName);
  if (!result->SaveGrd(path, false, true)) return false;

  // The companion is the grid just written, as reading the file back would give it.
  result->SetFileName(path);
  result->extension = ".grd";
  sunAngleCompanion = std::move(result);
  return true;
}

}  // namespace tessaro

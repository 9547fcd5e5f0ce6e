// Grids: .grd, .ers with its data file, the custom .dbf grid, and .hst histograms; then what the
// grid window first does with a loaded grid (statistics, histogram, a profile across it).

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  tessaro::fuzz::ClearFolder();
  FuzzedDataProvider input(data, size);
  const int kind = input.ConsumeIntegralInRange(0, 2);
  const std::string histogram = input.ConsumeBool() ? input.ConsumeRandomLengthString(1 << 15) : std::string();
  std::string path;
  if (kind == 1) {
    const std::string header = input.ConsumeRandomLengthString(1 << 14);
    tessaro::fuzz::WriteInput("g", input.ConsumeRemainingBytesAsString());
    path = tessaro::fuzz::WriteInput("g.ers", header);
  } else {
    path = tessaro::fuzz::WriteInput(kind == 0 ? "g.grd" : "g.dbf", input.ConsumeRemainingBytesAsString());
  }
  if (!histogram.empty()) tessaro::fuzz::WriteInput("g.hst", histogram);

  tessaro::GridDataDB grid(path, true);
  grid.LoadHistogramFile(tessaro::fuzz::PathOf("g.hst"));
  if (!grid.loaded) return 0;
  grid.FillStatistics();
  grid.BuildHistogram(1.0);
  tessaro::VECTOR line;
  line.Set(grid.ColumnToEasting(0), grid.RowToNorthing(0), grid.ColumnToEasting(grid.header.NE - 1),
           grid.RowToNorthing(grid.header.NV - 1));
  grid.SampleProfile(line);
  return 0;
}

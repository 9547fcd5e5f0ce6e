// MapInfo layers through the adapter (.tab and .mif; a .tab the adapter cannot open is read as a
// raster registration), and the binary .con and text .ipd line files.

#include <iterator>

#include "data/mapinfo/tab_grid.h"
#include "fuzz/fuzz_support.h"

namespace {
const char* const kNames[] = {"layer.tab", "layer.mif", "lines.con", "lines.ipd"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  tessaro::fuzz::ClearFolder();
  FuzzedDataProvider input(data, size);
  const std::size_t which = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1);
  const bool perVertex = input.ConsumeBool();
  // The companion file: .mid for a .mif, .dat for a .tab (or the image a registration names).
  const std::string companion = input.ConsumeRandomLengthString(1 << 14);
  if (which == 0) tessaro::fuzz::WriteInput("layer.dat", companion);
  if (which == 1) tessaro::fuzz::WriteInput("layer.mid", companion);
  const std::string path = tessaro::fuzz::WriteInput(kNames[which], input.ConsumeRemainingBytesAsString());
  tessaro::TabGrid layer(path, perVertex, false, false, false, false, false);
  return 0;
}

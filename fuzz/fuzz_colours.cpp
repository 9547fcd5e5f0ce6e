// Colour-table files (.lut).

#include "foundation/colours.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  FuzzedDataProvider input(data, size);
  const bool invert = input.ConsumeBool();
  const std::string path = tessaro::fuzz::WriteInput("table.lut", input.ConsumeRemainingBytesAsString());
  tessaro::COLOURS colours;
  colours.LoadTable(path, invert);
  colours.SetRange(0, 1);
  for (int i = -1; i <= 256; i += 17) colours.ColourAt(i);
  return 0;
}

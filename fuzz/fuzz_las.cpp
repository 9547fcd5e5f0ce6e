// LAS well logs, whole and header only.

#include "data/table/file_grid.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  FuzzedDataProvider input(data, size);
  const bool headerOnly = input.ConsumeBool();
  const std::string path = tessaro::fuzz::WriteInput("log.las", input.ConsumeRemainingBytesAsString());
  tessaro::FileGrid table;
  table.headerOnly = headerOnly;
  table.Load(path);
  return 0;
}

// TEM survey files with the channel file they name (or the one beside them).

#include "data/table/file_grid.h"
#include "data/table/tem_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  tessaro::fuzz::ClearFolder();
  FuzzedDataProvider input(data, size);
  tessaro::fuzz::WriteInput("times.chn", input.ConsumeRandomLengthString(1 << 16));
  const std::string path = tessaro::fuzz::WriteInput("survey.tem", input.ConsumeRemainingBytesAsString());
  tessaro::FileGrid table(path);
  return 0;
}

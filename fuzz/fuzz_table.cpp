// Delimited text tables in every load mode, read from a file (with the extensions whose presets
// differ: inversion .out and .cdi files, shredded full-wave files, file lists) and from text as
// the clipboard gives it.

#include <iterator>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/file_kind_presets.h"
#include "tools/workspace_check.h"

namespace {

const char* const kNames[] = {"t.csv", "t.txt", "run.out", "model.cdi", "a.fullwave_SHRED.csv", "files.lst"};

void SetMode(tessaro::FileGrid& table, int mode, char separator) {
  table.tabDelimited = mode == 1;
  table.strictComma = mode == 2;
  table.customDelimited = mode == 3;
  if (mode == 3) table.customSeparator = std::string(1, separator);
  table.headerOnly = mode == 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  FuzzedDataProvider input(data, size);
  const int mode = input.ConsumeIntegralInRange(0, 4);
  const char separator = input.ConsumeIntegral<char>();
  const bool fromClipboard = input.ConsumeBool();
  const std::string name = kNames[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
  const std::string text = input.ConsumeRemainingBytesAsString();

  tessaro::FileGrid table;
  SetMode(table, mode, separator);
  std::string path;
  if (fromClipboard) {
    table.rawLines.Assign(text);
    table.Parse();
  } else {
    path = tessaro::fuzz::WriteInput(name, text);
    table.Load(path);
  }
  std::vector<std::string> firstRow;
  for (int c = 0; c < table.columnCount && c < 64; ++c) firstRow.push_back(table.Cell(c, 0));
  tessaro::FileKindPresetFor(path.empty() ? name : path, firstRow, table.columnCount);
  if (!path.empty() && name == "files.lst") {
    tessaro::FileGrid list;
    std::string error;
    tessaro::ReadListFile(path, list, error);
  }
  return 0;
}

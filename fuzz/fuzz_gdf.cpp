// ASEG-GDF data files with the .dfn (or .nam) definition beside them, and the definition tools
// that read a definition: its field table, the .i3 import template made from it and the load
// of a table under the definition's names.

#include <string_view>
#include <vector>

#include "data/table/file_grid.h"
#include "fuzz/fuzz_support.h"
#include "tools/gdf_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  tessaro::fuzz::ClearFolder();
  FuzzedDataProvider input(data, size);
  const bool nam = input.ConsumeBool();
  const std::string definition = input.ConsumeRandomLengthString(1 << 16);
  const std::string dataText = input.ConsumeRemainingBytesAsString();
  const std::string definitionPath = tessaro::fuzz::WriteInput(nam ? "survey.nam" : "survey.dfn", definition);
  const std::string dataPath = tessaro::fuzz::WriteInput("survey.dat", dataText);

  tessaro::FileGrid table(dataPath);
  tessaro::TryDfnLoad(table);
  tessaro::FileGrid definitionTable(definitionPath);
  tessaro::DfnFieldTable(definitionTable);
  std::vector<std::string_view> lines;
  for (int i = 0; i < definitionTable.rawLines.Size(); ++i) lines.push_back(definitionTable.rawLines.Line(i));
  tessaro::ImportTemplateBytes(lines);
  return 0;
}

// Survey files read as tables and then interpreted: MapInfo workspaces (.wor) checked for the
// tables they open, and IP receiver headers (.bi^) summarised.

#include "data/table/file_grid.h"
#include "fuzz/fuzz_support.h"
#include "tools/ip_data_fixes.h"
#include "tools/workspace_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  FuzzedDataProvider input(data, size);
  const bool workspace = input.ConsumeBool();
  const std::string path =
      tessaro::fuzz::WriteInput(workspace ? "map.wor" : "line1.bi^", input.ConsumeRemainingBytesAsString());
  const tessaro::FileGrid table(path);
  if (workspace) {
    tessaro::WorkspaceCheckRequest request;
    request.workspace = &table;
    const tessaro::WorkspaceCheck check = tessaro::CheckWorkspace(request);
    tessaro::WorkspaceGridRows(check);
  } else {
    tessaro::BinHeaderMemoText(&table);
  }
  return 0;
}

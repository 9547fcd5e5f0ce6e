// 3D mesh definitions and everything built from one: outline, cell layers of the three planes
// and the cell-boundary lines.

#include <cstdint>
#include <utility>

#include "data/mapinfo/tab_grid.h"
#include "data/table/mesh.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaro::fuzz::Prepare();
  const std::string path =
      tessaro::fuzz::WriteInput("model.msh", std::string_view(reinterpret_cast<const char*>(data), size));
  tessaro::TabGrid layer(path, true, false, false, true, false, false);
  if (!layer.ParseMesh()) return 0;
  layer.MeshOutline();
  // A plane of up to the allowed million cells takes seconds to build under the sanitizers;
  // the fuzzer builds the small ones and checks the refusal of every size.
  constexpr std::int64_t kBuiltCells = 10000;
  const tessaro::mesh& cells = layer.meshDefinition;
  for (const auto& [across, up] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
    const bool refused = !tessaro::MeshLayerRefusal(cells, across, up).empty();
    if (refused != (tessaro::MeshPlaneCells(cells, across, up) > tessaro::kMaxMeshLayerCells)) __builtin_trap();
  }
  if (tessaro::MeshPlaneCells(cells, 0, 1) <= kBuiltCells) layer.MeshPlanCells();
  if (tessaro::MeshPlaneCells(cells, 0, 2) <= kBuiltCells) layer.MeshSectionCellsXZ();
  if (tessaro::MeshPlaneCells(cells, 1, 2) <= kBuiltCells) layer.MeshSectionCellsYZ();
  tessaro::MeshCellLines(cells);
  return 0;
}

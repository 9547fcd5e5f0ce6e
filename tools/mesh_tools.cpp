#include "tools/mesh_tools.h"

#include "data/grid/grid_model.h"
#include "data/table/text_file_writer.h"
#include "foundation/conversions.h"
#include "foundation/field_type.h"
#include "foundation/my_file.h"

namespace tessaro {
namespace {

// The grid's value at (x, y), or fallback where the grid gives none.
double SurfaceAt(const GridDataDB* grid, double x, double y, double fallback) {
  if (!grid || !grid->loaded) return fallback;
  const float value = grid->SampleAt(x, y);
  return grid->HoldsValue(value) ? value : fallback;
}

FieldType CharField(std::string_view name) {
  FieldType field;
  field.typeCode = kFieldChar;
  field.width = 35;
  SetFieldName(field, name);
  return field;
}

}  // namespace

double DefaultTopo(std::string_view text) { return ToDouble(text, 0); }
double DefaultRL(std::string_view text) { return ToDouble(text, -80); }

ToolOutcome WriteBoundsFile(const std::string& target, const mesh& cells, const GridDataDB* topo,
                            const GridDataDB* rl, const BoundsSettings& settings) {
  if (!cells.parsed || settings.topText.empty() || settings.bottomText.empty())
    return {ToolOutcome::Status::NothingToWrite, {}};
  TextFileWriter out(target);
  for (int iy = 0; iy < cells.ny && out.Ok(); ++iy) {
    for (int ix = 0; ix < cells.nx && out.Ok(); ++ix) {
      double x = 0, y = 0;
      cells.PlanCorner(ix, iy, x, y);
      const double top = SurfaceAt(topo, x, y, settings.defaultTopo);
      const double reference = SurfaceAt(rl, x, y, settings.defaultRL);
      double z = top + cells.originZ;
      for (int iz = 0; iz < cells.nz; ++iz) {
        out.WriteLine(z > reference ? settings.topText : settings.bottomText);
        z -= cells.zWidths[static_cast<std::size_t>(iz)];
      }
    }
  }
  if (out.Commit()) return {ToolOutcome::Status::Written, {}};
  return {ToolOutcome::Status::CannotWrite, out.Error()};
}

std::string FloorModelPath(const std::string& folder, const std::string& baseName, const std::string& ext,
                           const std::string& floorText) {
  return folder + baseName + "_" + SanitiseFileNamePart(floorText) + ext;
}

ToolOutcome FloorModel(const std::string& input, const std::string& output, double floor,
                       const std::string& replaceText) {
  MyFile in(input);
  if (!in.OpenRead()) return {ToolOutcome::Status::CannotRead, {}};
  MyFile out(output);
  bool ok = out.OpenWrite(false);
  std::string line;
  while (ok && in.ReadLine(true)) {
    const double value = ToDouble(in.Fields()[0], 0);
    if (value <= floor) {
      ok = out.WriteLine(replaceText);
    } else {
      line.assign(in.LineView()).push_back('\n');
      ok = out.Write(line);
    }
  }
  // Close moves the new file into place only when every write succeeded.
  ok = out.Close() && ok;
  if (!ok) return {ToolOutcome::Status::CannotWrite, {}};
  return {ToolOutcome::Status::Written, {}};
}

ToolOutcome WriteMeshTab(const std::string& meshPath, const std::string& target, const std::string& coordSys,
                         MeshLayer layer) {
  TabGrid table(meshPath, true, false, false, true, false, false);
  table.coordSys = coordSys;
  const bool outline = layer == MeshLayer::Outline;
  table.fields = outline ? std::vector<FieldType>{CharField("Region")}
                         : std::vector<FieldType>{CharField("X"), CharField("Y")};
  if (!(outline ? table.MeshOutline() : table.MeshPlanCells()))
    return {ToolOutcome::Status::NothingToWrite, outline ? "" : MeshLayerRefusal(table.meshDefinition, 0, 1)};
  if (!table.WriteTab(target)) return {ToolOutcome::Status::CannotWrite, {}};
  return {ToolOutcome::Status::Written, {}};
}

}  // namespace tessaro

// Rectangles derived from a table's 3D mesh, and the KML ground overlay of a raster layer.

#include <array>
#include <memory>

#include "data/mapinfo/coords.h"
#include "data/mapinfo/tab_grid.h"
#include "data/mapinfo/tab_output.h"
#include "foundation/conversions.h"

namespace tessaro {

namespace {

// A closed rectangle from (x0, y0) through (x0, y1), (x1, y1) and (x1, y0).
std::unique_ptr<POLYGON> OutlineRectangle(double x0, double y0, double x1, double y1, std::string attribute) {
  auto polygon = std::make_unique<POLYGON>();
  polygon->AddPoint(x0, y0);
  polygon->AddPoint(x0, y1);
  polygon->AddPoint(x1, y1);
  polygon->AddPoint(x1, y0);
  polygon->AddPoint(x0, y0);
  polygon->attributes.push_back(std::move(attribute));
  return polygon;
}

std::vector<double> AxisNodes(const mesh& source, int axis) {
  switch (axis) {
    case 0: return MeshNodes(source.originX, source.xWidths, 1);
    case 1: return MeshNodes(source.originY, source.yWidths, 1);
    default: return MeshNodes(source.originZ, source.zWidths, -1);  // z is an elevation, cells go down
  }
}

}  // namespace

bool TabGrid::MeshOutline() {
  if (!ParseMesh()) return false;
  features.clear();
  const mesh& source = meshDefinition;
  double totalX = 0.0;
  double totalY = 0.0;
  for (const double w : source.xWidths) totalX += w;
  for (const double w : source.yWidths) totalY += w;
  const double x0 = source.originX;
  const double y0 = source.originY;
  features.push_back(OutlineRectangle(x0, y0, x0 + totalX, y0 + totalY, "Total"));
  const MeshAxisCore cx = FindMeshCore(source.originX, source.xWidths);
  const MeshAxisCore cy = FindMeshCore(source.originY, source.yWidths);
  features.push_back(OutlineRectangle(
      cx.start, cy.start, cx.start + cx.length, cy.start + cy.length,
      "Core " + FloatText(cx.cellWidth, 0, 2) + " X, " + FloatText(cy.cellWidth, 0, 2) + " Y"));
  return true;
}

bool TabGrid::MeshCells(int across, int up) {
  if (!ParseMesh()) return false;
  features.clear();
  if (!MeshLayerRefusal(meshDefinition, across, up).empty()) return false;
  const std::vector<double> a = AxisNodes(meshDefinition, across);
  const std::vector<double> b = AxisNodes(meshDefinition, up);
  dataExtents[0].Reset();
  dataExtents[0].Add(a.front());
  dataExtents[0].Add(a.back());
  dataExtents[1].Reset();
  dataExtents[1].Add(b.front());
  dataExtents[1].Add(b.back());
  features.reserve((a.size() - 1) * (b.size() - 1));
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    for (std::size_t j = 0; j + 1 < b.size(); ++j) {
      auto polygon = std::make_unique<POLYGON>();
      polygon->points.reserve(5);
      polygon->AddPoint(a[i], b[j]);
      polygon->AddPoint(a[i + 1], b[j]);
      polygon->AddPoint(a[i + 1], b[j + 1]);
      polygon->AddPoint(a[i], b[j + 1]);
      polygon->Close();
      polygon->attributes = {std::to_string(i + 1), std::to_string(j + 1)};
      features.push_back(std::move(polygon));
    }
  }
  return !features.empty();
}

bool TabGrid::MeshPlanCells() { return MeshCells(0, 1); }
bool TabGrid::MeshSectionCellsXZ() { return MeshCells(0, 2); }
bool TabGrid::MeshSectionCellsYZ() { return MeshCells(1, 2); }

bool TabGrid::SaveKml(int zone) {
  if (!loaded || vector || imageFile.Name.empty()) return false;
  const MinMax& x = dataExtents[0];
  const MinMax& y = dataExtents[1];
  // Extents never set would give corners from 1e32: a document placing the image nowhere.
  if (x.count == 0 || y.count == 0 || x.min > x.max || y.min > y.max) return false;
  Ellipsoid ellipsoid;
  SetupEllipsoid(ellipsoid);
  const std::array<std::array<double, 2>, 4> grid = {
      {{x.min, y.min}, {x.max, y.min}, {x.max, y.max}, {x.min, y.max}}};
  std::array<GeoPoint, 4> corners;
  for (std::size_t i = 0; i < grid.size(); ++i)
    GridToGeographic(ellipsoid, grid[i][0], grid[i][1], zone, corners[i].longitude, corners[i].latitude);
  const std::string baseName = imageFile.BaseName.empty() ? imageFile.Name : imageFile.BaseName;
  const std::string text = KmlGroundOverlay(baseName, imageFile.Name, corners);
  const std::string target = file.Path.empty() ? path + ".kml" : SiblingPath(file, ".kml");
  return ReplaceFileText(target, text);
}

}  // namespace tessaro

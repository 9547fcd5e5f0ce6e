#include "data/table/mesh.h"

#include <cstdio>

#include "foundation/conversions.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

// Sum of the first count values, in order.
double SumFirst(const std::vector<double>& values, int count) {
  double sum = 0.0;
  const int end = count < static_cast<int>(values.size()) ? count : static_cast<int>(values.size());
  for (int i = 0; i < end; ++i) sum += values[i];
  return sum;
}

double SumAll(const std::vector<double>& values) { return SumFirst(values, static_cast<int>(values.size())); }

void AddWidth(mesh& target, double width) {
  ++target.widthsRead;
  const std::int64_t read = target.widthsRead;
  if (read <= target.nx) {
    target.xWidths.push_back(width);
  } else if (read <= std::int64_t{target.nx} + target.ny) {
    target.yWidths.push_back(width);
  } else if (read <= std::int64_t{target.nx} + target.ny + target.nz) {
    target.zWidths.push_back(width);
  }
}

// One width cell: a number, or n*w for n widths of w. Anything else adds nothing.
void AddWidthCell(mesh& target, std::string_view cell) {
  const double value = ToFloat(cell, DUMMY);
  if (value != DUMMY) {
    AddWidth(target, value);
    return;
  }
  const std::size_t star = cell.find('*');
  if (star == std::string_view::npos) return;
  const std::int32_t count = ToInteger(cell.substr(0, star), 0);
  if (count == 0) return;
  const double width = ToFloat(cell.substr(star + 1), DUMMY);
  if (width == DUMMY) return;
  // Widths past nx + ny + nz are ignored, so a huge repeat count need not be walked through.
  const std::int64_t wanted = std::int64_t{target.nx} + target.ny + target.nz - target.widthsRead;
  const std::int64_t repeats = count < wanted ? count : (wanted > 0 ? wanted : 0);
  for (std::int64_t i = 0; i < repeats; ++i) AddWidth(target, width);
}

std::string_view CellOf(std::span<const CellRow> rows, int column, int row) {
  return row < static_cast<int>(rows.size()) ? rows[row].Cell(column) : std::string_view();
}

}  // namespace

void mesh::PlanCorner(int ix, int iy, double& x, double& y) const {
  x = originX + SumFirst(xWidths, ix);
  y = originY + SumFirst(yWidths, iy);
}

void mesh::CellCorner(int ix, int iy, int iz, double& x, double& y, double& z) const {
  PlanCorner(ix, iy, x, y);
  z = originZ - SumFirst(zWidths, iz);
}

std::int64_t MeshPlaneCells(const mesh& source, int across, int up) {
  if (!source.parsed) return 0;
  const auto count = [&](int axis) -> std::int64_t {
    return axis == 0 ? source.nx : axis == 1 ? source.ny : source.nz;
  };
  return count(across) * count(up);
}

std::string MeshLayerRefusal(const mesh& source, int across, int up) {
  const std::int64_t cells = MeshPlaneCells(source, across, up);
  if (cells <= kMaxMeshLayerCells) return "";
  static const char* const kAxes[] = {"X", "Y", "Z"};
  return std::string("The mesh has ") + std::to_string(cells) + " cells in its " + kAxes[across] +
         kAxes[up] + " plane, more than the " + std::to_string(kMaxMeshLayerCells) +
         " cells a layer can hold: those cells are not drawn or written.";
}

bool ReadMesh(mesh& target, std::span<const CellRow> rows, int columnCount) {
  if (target.parsed) return true;
  target.widthsRead = 0;
  target.xWidths.clear();
  target.yWidths.clear();
  target.zWidths.clear();
  target.nx = ToInteger(CellOf(rows, 0, 0), 0);
  target.ny = ToInteger(CellOf(rows, 1, 0), 0);
  target.nz = ToInteger(CellOf(rows, 2, 0), 0);
  target.originX = ToFloat(CellOf(rows, 0, 1), DUMMY);
  target.originY = ToFloat(CellOf(rows, 1, 1), DUMMY);
  target.originZ = ToFloat(CellOf(rows, 2, 1), DUMMY);
  // A table without three positive counts is no mesh, not an empty one.
  if (target.nx < 1 || target.ny < 1 || target.nz < 1) return false;
  // Counts no model has are refused before their widths are stored.
  // The cells are counted only once each count is in bounds: the product could overflow.
  if (target.nx > kMaxMeshPlanes || target.ny > kMaxMeshPlanes || target.nz > kMaxMeshPlanes ||
      std::int64_t{target.nx} * target.ny * target.nz > kMaxMeshCells) {
    ShowMessage("The mesh declares " + std::to_string(target.nx) + " x " + std::to_string(target.ny) + " x " +
                    std::to_string(target.nz) + " cells, more than " + std::to_string(kMaxMeshCells) +
                    " cells or " + std::to_string(kMaxMeshPlanes) + " along one axis: it is not read.",
                "Mesh");
    return false;
  }
  for (std::size_t r = 2; r < rows.size(); ++r) {
    for (int c = 0; c < columnCount; ++c) {
      const std::string_view cell = rows[r].Cell(c);
      if (!cell.empty()) AddWidthCell(target, cell);
    }
  }
  target.parsed = static_cast<std::int64_t>(target.xWidths.size()) == target.nx &&
                  static_cast<std::int64_t>(target.yWidths.size()) == target.ny &&
                  static_cast<std::int64_t>(target.zWidths.size()) == target.nz;
  return target.parsed;
}

namespace {

struct Point3 {
  double x, y, z;
};

void AddRectangle(std::vector<std::string>& lines, const Point3 (&corners)[4], int line, int plane) {
  char text[160];
  for (int k = 0; k < 5; ++k) {
    const Point3& p = corners[k % 4];
    std::snprintf(text, sizeof text, "%.2f,%.2f,%.2f,%d,%d", p.x, p.y, p.z, line, plane);
    lines.emplace_back(text);
  }
}

// The positions of a family's planes: the start, then start plus (or minus) each running sum.
std::vector<double> PlanePositions(double start, const std::vector<double>& widths, double sign) {
  std::vector<double> positions;
  if (widths.empty()) return positions;
  positions.push_back(start);
  double sum = 0.0;
  for (double w : widths) {
    sum += w;
    positions.push_back(start + sign * sum);
  }
  return positions;
}

}  // namespace

std::vector<std::string> MeshCellLines(const mesh& m) {
  std::vector<std::string> lines;
  if (!m.parsed) return lines;
  const double tx = SumAll(m.xWidths), ty = SumAll(m.yWidths), tz = SumAll(m.zWidths);
  const double ox = m.originX, oy = m.originY, oz = m.originZ;
  lines.reserve(1 + 5 * (m.xWidths.size() + m.yWidths.size() + m.zWidths.size() + 3));
  lines.emplace_back("X,Y,Z,Line,Plane");
  int line = 0;
  for (double x : PlanePositions(ox, m.xWidths, 1.0)) {
    AddRectangle(lines, {{x, oy, oz}, {x, oy + ty, oz}, {x, oy + ty, oz - tz}, {x, oy, oz - tz}}, ++line, 1);
  }
  for (double y : PlanePositions(oy, m.yWidths, 1.0)) {
    AddRectangle(lines, {{ox, y, oz}, {ox + tx, y, oz}, {ox + tx, y, oz - tz}, {ox, y, oz - tz}}, ++line, 2);
  }
  for (double z : PlanePositions(oz, m.zWidths, -1.0)) {
    AddRectangle(lines, {{ox, oy, z}, {ox + tx, oy, z}, {ox + tx, oy + ty, z}, {ox, oy + ty, z}}, ++line, 3);
  }
  return lines;
}

}  // namespace tessaro

#pragma once
// The rectilinear cell grid of a 3D inversion model as a mesh file describes it:
//   row 0      nx ny nz
//   row 1      origin x, y, z (z is the top; the mesh extends downwards)
//   rows 2...  the nx x widths, then the ny y widths, then the nz z widths, any number per row;
//              a cell is one width w or n*w (n widths of w).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/constants.h"
#include "platform/cell_row.h"

namespace tessaro {

struct mesh {
  std::int32_t nx = static_cast<std::int32_t>(DUMMY);
  std::int32_t ny = static_cast<std::int32_t>(DUMMY);
  std::int32_t nz = static_cast<std::int32_t>(DUMMY);
  // Origins are projected coordinates (a northing of 6987654.3): double, as every coordinate.
  double originX = DUMMY;
  double originY = DUMMY;
  double originZ = DUMMY;
  std::vector<double> xWidths;
  std::vector<double> yWidths;
  std::vector<double> zWidths;
  std::int32_t widthsRead = 0;
  bool parsed = false;

  // x := origin x + the first ix x widths (all when ix exceeds them), y likewise.
  void PlanCorner(int ix, int iy, double& x, double& y) const;
  // As PlanCorner; z := origin z - the first iz z widths.
  void CellCorner(int ix, int iy, int iz, double& x, double& y, double& z) const;
};

// Far beyond any inversion model: a mesh past either bound is a damaged or hostile file.
inline constexpr std::int64_t kMaxMeshPlanes = 100000;
inline constexpr std::int64_t kMaxMeshCells = 1000000000;

// A layer of mesh cells holds one polygon per cell: five vertices, two texts and a style, some
// 700 bytes. Past this many cells in one plane the layer would take gigabytes, and no drawing
// could show its cells apart, so it is refused before it is built.
inline constexpr std::int64_t kMaxMeshLayerCells = 1000000;

// The number of cells of a parsed mesh in the plane of two axes (0 x, 1 y, 2 z); 0 unparsed.
std::int64_t MeshPlaneCells(const mesh& source, int across, int up);
// "" when the cell layer of that plane may be built; else the message that refuses it.
std::string MeshLayerRefusal(const mesh& source, int across, int up);

// Reads the mesh from a table's rows (column counts beyond the widest row are harmless).
// True, with parsed set, when nx, ny and nz are at least 1 and exactly that many widths were
// found; counts past kMaxMeshPlanes or kMaxMeshCells are refused with a message before any
// width is stored; a mesh already parsed is kept and gives true at once. The width lists are emptied
// before reading, so a failed read can be repeated.
bool ReadMesh(mesh& target, std::span<const CellRow> rows, int columnCount);

// The cell-boundary lines of a parsed mesh: "X,Y,Z,Line,Plane", then for the planes across x,
// across y and the horizontal planes (families 1, 2, 3), one closed rectangle of five
// "%.2f,%.2f,%.2f,%d,%d" points each, rectangles numbered from 1. Empty for an unparsed mesh.
std::vector<std::string> MeshCellLines(const mesh& source);

}  // namespace tessaro

#pragma once
// The 3D page's mesh tools that need no window: the bounds file, which gives every mesh cell the
// text of the layer it lies in, and the floored copy of a cell-value model file.

#include <string>
#include <string_view>

#include "data/mapinfo/tab_grid.h"
#include "data/table/mesh.h"

namespace tessaro {

class GridDataDB;

struct BoundsSettings {
  std::string topText;     // written for a cell whose top lies above the reference surface
  std::string bottomText;  // written for every other cell
  double defaultTopo = 200;
  double defaultRL = 120;
};

// "Default  Topo" and "Default  RL" as numbers: 0 and -80 when the text is no number.
double DefaultTopo(std::string_view text);
double DefaultRL(std::string_view text);

struct ToolOutcome {
  enum class Status { Written, NothingToWrite, CannotRead, CannotWrite } status = Status::Written;
  std::string error;  // the system's words for a failed write
};

// Writes one line per cell (y index outermost, then x, then z from the top), CR LF: topText
// while the cell's top lies above the reference surface, else bottomText. A column's top starts
// at topo + z0; topo and RL come from the grids at the column's smallest x and y corner, and a
// grid that is missing (null), not loaded, or holds no value there gives the default. Nothing is
// written when the mesh is not parsed or a bounds text is empty.
ToolOutcome WriteBoundsFile(const std::string& target, const mesh& cells, const GridDataDB* topo,
                            const GridDataDB* rl, const BoundsSettings& settings);

// The floored copy of a model file: folder + base name + "_" + the floor text as typed (made
// safe as a name part) + extension.
std::string FloorModelPath(const std::string& folder, const std::string& baseName, const std::string& ext,
                           const std::string& floorText);

// Copies input to output, replacing every line whose first field, read as a number (0 when it is
// none or the line is empty), is at most floor by replaceText. Nothing is written when the input
// cannot be read or the output cannot be written.
ToolOutcome FloorModel(const std::string& input, const std::string& output, double floor,
                       const std::string& replaceText);

// The MapInfo layers of a mesh file: its outline ("Region": "Total" and the core) or its plan
// cells ("X", "Y": cell numbers from 1), written with coordSys. NothingToWrite when the mesh does
// not parse, or, with the refusal as error, when its plan has too many cells; CannotWrite when the table could not be written (the writer has said why).
enum class MeshLayer { Outline, PlanCells };
ToolOutcome WriteMeshTab(const std::string& meshPath, const std::string& target, const std::string& coordSys,
                         MeshLayer layer);

}  // namespace tessaro

#pragma once
// Rows inside polygons: keeps the rows of a text table whose X and Y fall inside the features of
// a MapInfo table and writes them, with the header lines, as a new file in the input's format.
//
// Two ways: from the loaded table (its cells give the coordinates, its raw lines are written, a
// row once per containing polygon) and straight from the file (every line streamed, written at
// most once). Both refuse to write over their input.

#include <cstdint>
#include <string>
#include <vector>

#include "data/mapinfo/polygon.h"
#include "foundation/comma_text.h"

namespace tessaro {

class FileGrid;

// Polygons made ready for many point tests. The answers are those of POLYGON::Contains, in
// feature order; only fewer polygons are tried per point: a uniform grid over the bounding boxes
// picks the candidates near the point, and a polygon of many vertices sorts its edges into
// vertical strips so a point tests only the edges above and below it.
class PolygonIndex {
 public:
  // Keeps pointers into features, which must outlive the index.
  explicit PolygonIndex(const POLYGONS& features);
  ~PolygonIndex();
  PolygonIndex(const PolygonIndex&) = delete;
  PolygonIndex& operator=(const PolygonIndex&) = delete;

  // Polygons that can hold a point (three or more vertices and extents set).
  int Count() const;
  bool Empty() const { return Count() == 0; }
  // Feature indexes of the polygons holding the point, ascending (cleared first).
  void Containing(double x, double y, std::vector<int>& hits) const;
  // Feature index of the first polygon holding the point, -1 when none.
  int FirstContaining(double x, double y) const;

 private:
  struct Prepared;
  bool Holds(const Prepared& polygon, double x, double y) const;
  // Candidates of the cell holding the point; empty outside every bounding box.
  std::pair<const std::int32_t*, const std::int32_t*> Candidates(double x, double y) const;

  std::vector<Prepared> polygons_;
  // The candidate grid: cells across and up, the lists of polygon positions per cell (CSR).
  int cellsX_ = 0;
  int cellsY_ = 0;
  double x0_ = 0, y0_ = 0, scaleX_ = 0, scaleY_ = 0;
  double xMax_ = 0, yMax_ = 0;
  std::vector<std::int32_t> cellStart_;
  std::vector<std::int32_t> cellPolygons_;
  std::vector<std::int32_t> all_;  // every position, when there is no grid
};

// The features of a MapInfo table loaded with one row per vertex and every other option off;
// none when it cannot be loaded as a vector table.
POLYGONS LoadPolygonFeatures(const std::string& path);

// What a selection needs besides the rows and polygons.
struct InsidePolygonJob {
  std::string inputPath;   // the file the rows come from
  std::string outputPath;  // the file to write
  int xColumn = -1;
  int yColumn = -1;
  int firstDataRow = 1;  // counted from 1: the lines before it are header lines
  // The column names came from a definition beside the file (a .dat with its .dfn), which the
  // table counts as its first line: the file itself has one header line less, and its
  // definition files go with the output.
  bool namesFromDefinition = false;
  // How the file's lines split into cells: the rule the table was loaded with.
  SplitRule rule = SplitRule::CommaText();
};

struct InsidePolygonResult {
  bool written = false;    // the output was written (and, where asked, its companions)
  bool cancelled = false;  // stopped by the user; nothing was written
  std::string message;     // why nothing (or not everything) was written
  std::int64_t rowsWritten = 0;  // data lines written
};

// True when the two paths name one file (the same file through another name counts).
bool SameFile(const std::string& a, const std::string& b);

// Why the job cannot run before anything is read: the output is the input, or the polygons are
// none. Empty when it may run.
std::string InsidePolygonRefusal(const InsidePolygonJob& job, const PolygonIndex& polygons,
                                 const std::string& polygonPath);

// From the loaded table: the raw lines before the first data row (none when the column names
// came from a definition file), then for each row from the first data row, X and Y read from its
// cells, its raw line once for every polygon holding the point. When the names came from a
// definition, the input's .dfn is copied beside the output under its name, and then its .des and
// .ddf, each only when the .dfn exists.
InsidePolygonResult SaveRowsInsidePolygons(const FileGrid& table, const PolygonIndex& polygons,
                                           const InsidePolygonJob& job);

// Streams the input: the first firstDataRow - 1 lines copied, then each line whose comma-text
// fields hold an X and Y inside some polygon, once, unchanged. Shows progress and may be
// cancelled, which writes nothing.
InsidePolygonResult SaveLinesInsidePolygons(const PolygonIndex& polygons, const InsidePolygonJob& job);

// Copies the definition companions of input (.dfn, then .des and .ddf only when the .dfn exists)
// beside output under its base name, each through a temporary file, replacing existing ones.
// False, with the failing file in error, when a copy failed.
bool CopyDefinitionCompanions(const std::string& input, const std::string& output, std::string& error);

}  // namespace tessaro

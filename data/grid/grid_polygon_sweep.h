#pragma once
// Which points of a regular lattice (the cell points of a grid, or the stations along survey
// lines) lie inside the polygons of a layer, answered exactly as POLYGON::Contains answers for
// each point, block of rows by block of rows.
//
// POLYGON::Contains casts a ray upward from the point and counts the edges that cross it. For one
// column of the lattice the edges that can cross are those whose x-span holds the column's x (the
// "active" edges), and along the column each of them crosses the ray of every row below one
// threshold row (the test is monotone in y). So a column sweep keeps the active edges only, finds
// each one's threshold by evaluating the same expression as Contains around an estimate, and
// flips the parity of the rows below it: cost columns x active edges plus one step per point,
// instead of every point against every edge.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/mapinfo/polygon.h"

namespace tessaro {

struct GrdHeader;

// The polygons of the vector layer at path (a MapInfo table, a .con or an .ipd file, found
// ignoring case), loaded with one row per vertex and every other option off; nullopt when the
// file is missing or holds no vector layer.
std::optional<POLYGONS> LoadVectorPolygons(const std::string& path);

// Points x = column * dx + x0, y = row * dy + y0, in double, for columns 0..columns-1 and rows
// 0..rows-1.
struct PointLattice {
  int columns = 0;
  int rows = 0;
  double x0 = 0;
  double dx = 0;
  double y0 = 0;
  double dy = 0;
  double X(int column) const { return static_cast<double>(column) * dx + x0; }
  double Y(int row) const { return static_cast<double>(row) * dy + y0; }
};

// The cell points of a grid: x = c * DE + X0, y = r * DV + Y0.
PointLattice CellLattice(const GrdHeader& header);

// The part of a block where one polygon may hold points: columns [column0, column1) and rows
// [row0, row1); empty when either range is.
struct SweepWindow {
  int column0 = 0;
  int column1 = 0;
  int row0 = 0;
  int row1 = 0;
  bool Empty() const { return column0 >= column1 || row0 >= row1; }
};

class PolygonSweep {
 public:
  // Rows per block of the parallel passes.
  static constexpr int kBlockRows = 32;

  // Working memory of one block; reused from block to block by one thread.
  struct Scratch {
    // Inside flags of a block, row-major: mask[(row - blockRow0) * columns + column].
    std::vector<std::uint8_t> mask;
    std::vector<std::uint8_t> flips;
    std::vector<std::int32_t> active;
    // For the caller's own use (a count per point of the block, say).
    std::vector<std::uint32_t> counts;
  };

  // Crossings the polygons keep worked out for all their rows (4 bytes each); a polygon that
  // would go beyond this works out its own in each block.
  static constexpr std::int64_t kMaxThresholds = std::int64_t{1} << 24;

  // Keeps pointers into polygons, which must outlive the sweep. Null entries hold nothing.
  PolygonSweep(const POLYGONS& polygons, const PointLattice& lattice, std::int64_t maxThresholds = kMaxThresholds);
  ~PolygonSweep();
  PolygonSweep(const PolygonSweep&) = delete;
  PolygonSweep& operator=(const PolygonSweep&) = delete;

  const PointLattice& Lattice() const { return lattice_; }
  // Number of polygons given (degenerate ones included).
  int Count() const { return static_cast<int>(prepared_.size()); }

  // The points of rows [rowBegin, rowEnd) (at most kBlockRows) inside polygon p: sets
  // scratch.mask to 1 for every point inside and 0 for every other point of the window returned;
  // points outside the window are outside the polygon and their mask bytes are left as they were.
  SweepWindow Block(int p, int rowBegin, int rowEnd, Scratch& scratch) const;
  // The window Block gives, without working out the mask.
  SweepWindow Window(int p, int rowBegin, int rowEnd) const;

  // Runs work(rowBegin, rowEnd, scratch) for every block of kBlockRows rows, on the machine's
  // cores; each thread reuses its scratch from block to block. rowsDone, when given, counts the
  // rows finished (for a progress display).
  void ForEachBlock(const std::function<void(int rowBegin, int rowEnd, Scratch& scratch)>& work,
                    std::atomic<std::int64_t>* rowsDone = nullptr) const;

 private:
  struct Edge {
    double x1, y1, x2, y2;  // x1 < x2: the ends ordered as POLYGON::Contains orders them
  };
  struct Prepared {
    const POLYGON* polygon = nullptr;
    // Columns and rows whose points lie within the extents, ends included.
    int column0 = 0, column1 = 0, row0 = 0, row1 = 0;
    // Coordinates too large or not finite: every point asks POLYGON::Contains.
    bool direct = false;
    std::vector<Edge> edges;  // non-vertical edges of every ring, by ascending x1
    // The crossings worked out once for the polygon's rows, column by column in ascending x
    // (unless they would take too much memory; then each block works out its own): the rows
    // below each threshold change sides, and base flips the column's every row.
    bool thresholdsReady = false;
    std::vector<std::int64_t> columnStart;  // one more than the window's columns
    std::vector<std::int32_t> thresholds;
    std::vector<std::uint8_t> base;
  };

  // Calls crossing(columnIndex, edge, x) for every column of the window in ascending x (index 0
  // the first visited) and every edge active in it; scratch.active is its working list.
  template <typename Crossing>
  void ForEachActiveEdge(const Prepared& p, std::vector<std::int32_t>& active, Crossing crossing) const;
  // The threshold row of one active edge over rows [row0, row1) of a column at x: adds the flips
  // to base and returns the row below which the rows change sides.
  int Threshold(const Edge& edge, double x, int row0, int row1, std::uint8_t& base) const;
  // Works the thresholds out when they fit in budget, and takes them from it.
  void PrepareThresholds(Prepared& p, std::int64_t& budget) const;
  void SweepColumns(const Prepared& p, const SweepWindow& window, int rowBegin, Scratch& scratch) const;
  // Writes a column of the mask from its base parity and flips (cleared again).
  void WriteColumn(std::uint8_t inside, int height, std::uint8_t* flips, std::uint8_t* mask) const;

  PointLattice lattice_;
  std::vector<Prepared> prepared_;
};

}  // namespace tessaro

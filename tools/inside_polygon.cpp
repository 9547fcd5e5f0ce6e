#include "tools/inside_polygon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <system_error>

#include "data/grid/grid_polygon_sweep.h"
#include "data/table/file_grid.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "foundation/parallel_blocks.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// Coordinates that are no number read as this and leave their row out.
constexpr double kNoNumber = -1e32;
// A polygon with at least this many edges sorts them into strips.
constexpr std::size_t kStripEdges = 64;
// More polygons than this are picked from the candidate grid.
constexpr std::size_t kGridPolygons = 8;

struct Edge {
  double xo, yo, xn, yn;
};

// Position of v in n equal slots from origin (scale slots per unit), clamped; monotone in v, so
// a span [a, b] holding v has slot(a) <= slot(v) <= slot(b).
int Slot(double v, double origin, double scale, int n) {
  const double s = std::floor((v - origin) * scale);
  if (!(s >= 0)) return 0;
  return s >= n - 1 ? n - 1 : static_cast<int>(s);
}

// Lists of items per slot in compressed form: starts (n + 1) and items.
struct SlotLists {
  std::vector<std::int32_t> starts;
  std::vector<std::int32_t> items;
};

}  // namespace

struct PolygonIndex::Prepared {
  const POLYGON* polygon = nullptr;
  std::int32_t feature = 0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  // Edge strips, for polygons of many edges: every edge of every ring, each ring closed by its
  // own edge, filed under each strip its x-span touches.
  int strips = 0;
  double stripX0 = 0, stripScale = 0;
  std::vector<std::int32_t> stripStart;
  std::vector<Edge> stripEdges;
};

namespace {

void BuildStrips(const POLYGON& polygon, double minX, double maxX, int& strips, double& x0, double& scale,
                 std::vector<std::int32_t>& starts, std::vector<Edge>& filed) {
  std::vector<Edge> edges;
  edges.reserve(polygon.points.size());
  for (int part = 0; part < polygon.PartCount(); ++part) {
    const auto [first, count] = polygon.PartRange(part);
    if (count <= 0) continue;
    const FPoint* ring = polygon.points.data() + first;
    FPoint previous = ring[count - 1];
    for (int i = 0; i < count; ++i) {
      edges.push_back({previous.x, previous.y, ring[i].x, ring[i].y});
      previous = ring[i];
    }
  }
  strips = static_cast<int>(std::clamp<std::size_t>(edges.size(), 1, 16384));
  x0 = minX;
  const double width = maxX - minX;
  scale = width > 0 ? strips / width : 0;
  if (scale == 0) strips = 1;
  std::vector<std::int32_t> count(static_cast<std::size_t>(strips) + 1, 0);
  const auto span = [&](const Edge& e, int& a, int& b) {
    a = Slot(std::min(e.xo, e.xn), x0, scale, strips);
    b = Slot(std::max(e.xo, e.xn), x0, scale, strips);
  };
  for (const Edge& e : edges) {
    int a, b;
    span(e, a, b);
    for (int s = a; s <= b; ++s) ++count[static_cast<std::size_t>(s) + 1];
  }
  for (int s = 0; s < strips; ++s) count[s + 1] += count[s];
  starts = count;
  filed.resize(static_cast<std::size_t>(count[strips]));
  std::vector<std::int32_t> next(count.begin(), count.end() - 1);
  for (const Edge& e : edges) {
    int a, b;
    span(e, a, b);
    for (int s = a; s <= b; ++s) filed[static_cast<std::size_t>(next[s]++)] = e;
  }
}

}  // namespace

PolygonIndex::PolygonIndex(const POLYGONS& features) {
  for (std::size_t i = 0; i < features.size(); ++i) {
    const POLYGON* p = features[i].get();
    if (!p || p->Count() < 3) continue;
    const auto xs = p->extents.find(0);
    const auto ys = p->extents.find(1);
    if (xs == p->extents.end() || ys == p->extents.end()) continue;
    if (!(xs->second.min <= xs->second.max) || !(ys->second.min <= ys->second.max)) continue;
    Prepared prepared;
    prepared.polygon = p;
    prepared.feature = static_cast<std::int32_t>(i);
    prepared.minX = xs->second.min;
    prepared.maxX = xs->second.max;
    prepared.minY = ys->second.min;
    prepared.maxY = ys->second.max;
    if (p->points.size() >= kStripEdges && std::isfinite(prepared.minX) && std::isfinite(prepared.maxX)) {
      BuildStrips(*p, prepared.minX, prepared.maxX, prepared.strips, prepared.stripX0, prepared.stripScale,
                  prepared.stripStart, prepared.stripEdges);
    }
    polygons_.push_back(std::move(prepared));
  }
  const auto n = static_cast<std::int32_t>(polygons_.size());
  all_.resize(polygons_.size());
  for (std::int32_t i = 0; i < n; ++i) all_[i] = i;
  if (polygons_.size() <= kGridPolygons) return;

  x0_ = y0_ = 1e300;
  xMax_ = yMax_ = -1e300;
  for (const Prepared& p : polygons_) {
    x0_ = std::min(x0_, p.minX);
    y0_ = std::min(y0_, p.minY);
    xMax_ = std::max(xMax_, p.maxX);
    yMax_ = std::max(yMax_, p.maxY);
  }
  if (!std::isfinite(x0_) || !std::isfinite(y0_) || !std::isfinite(xMax_) || !std::isfinite(yMax_)) return;
  // About four cells per polygon each way; fewer when large boxes would file too many entries.
  int side = std::clamp(static_cast<int>(4 * std::ceil(std::sqrt(static_cast<double>(n)))), 1, 1024);
  const std::int64_t budget = std::max<std::int64_t>(std::int64_t{16} * n, 1 << 20);
  for (;;) {
    cellsX_ = cellsY_ = side;
    scaleX_ = xMax_ > x0_ ? side / (xMax_ - x0_) : 0;
    scaleY_ = yMax_ > y0_ ? side / (yMax_ - y0_) : 0;
    if (scaleX_ == 0) cellsX_ = 1;
    if (scaleY_ == 0) cellsY_ = 1;
    std::int64_t entries = 0;
    for (const Prepared& p : polygons_) {
      const std::int64_t w = Slot(p.maxX, x0_, scaleX_, cellsX_) - Slot(p.minX, x0_, scaleX_, cellsX_) + 1;
      const std::int64_t h = Slot(p.maxY, y0_, scaleY_, cellsY_) - Slot(p.minY, y0_, scaleY_, cellsY_) + 1;
      entries += w * h;
    }
    if (entries <= budget || side == 1) break;
    side /= 2;
  }
  const std::size_t cells = static_cast<std::size_t>(cellsX_) * cellsY_;
  std::vector<std::int32_t> count(cells + 1, 0);
  const auto visit = [&](const Prepared& p, auto&& fn) {
    const int ax = Slot(p.minX, x0_, scaleX_, cellsX_), bx = Slot(p.maxX, x0_, scaleX_, cellsX_);
    const int ay = Slot(p.minY, y0_, scaleY_, cellsY_), by = Slot(p.maxY, y0_, scaleY_, cellsY_);
    for (int cy = ay; cy <= by; ++cy)
      for (int cx = ax; cx <= bx; ++cx) fn(static_cast<std::size_t>(cy) * cellsX_ + cx);
  };
  for (const Prepared& p : polygons_) visit(p, [&](std::size_t c) { ++count[c + 1]; });
  for (std::size_t c = 0; c < cells; ++c) count[c + 1] += count[c];
  cellStart_ = count;
  cellPolygons_.resize(static_cast<std::size_t>(count[cells]));
  std::vector<std::int32_t> next(count.begin(), count.end() - 1);
  // Positions go in ascending order, so every cell lists its candidates in feature order.
  for (std::int32_t i = 0; i < n; ++i)
    visit(polygons_[i], [&](std::size_t c) { cellPolygons_[static_cast<std::size_t>(next[c]++)] = i; });
}

PolygonIndex::~PolygonIndex() = default;

int PolygonIndex::Count() const { return static_cast<int>(polygons_.size()); }

std::pair<const std::int32_t*, const std::int32_t*> PolygonIndex::Candidates(double x, double y) const {
  if (cellStart_.empty()) return {all_.data(), all_.data() + all_.size()};
  if (!(x >= x0_ && x <= xMax_ && y >= y0_ && y <= yMax_)) return {nullptr, nullptr};
  const std::size_t c = static_cast<std::size_t>(Slot(y, y0_, scaleY_, cellsY_)) * cellsX_ +
                        Slot(x, x0_, scaleX_, cellsX_);
  const std::int32_t* base = cellPolygons_.data();
  return {base + cellStart_[c], base + cellStart_[c + 1]};
}

bool PolygonIndex::Holds(const Prepared& p, double x, double y) const {
  // The extents as POLYGON::Contains reads them, kept here to spare a map look-up per point.
  if (!(x >= p.minX && x <= p.maxX && y >= p.minY && y <= p.maxY)) return false;
  if (p.strips == 0) return p.polygon->Contains(x, y);
  const int s = Slot(x, p.stripX0, p.stripScale, p.strips);
  bool inside = false;
  for (std::int32_t i = p.stripStart[s]; i < p.stripStart[s + 1]; ++i) {
    const Edge& e = p.stripEdges[static_cast<std::size_t>(i)];
    if (EdgeCrossesAbove(e.xo, e.yo, e.xn, e.yn, x, y)) inside = !inside;
  }
  return inside;
}

void PolygonIndex::Containing(double x, double y, std::vector<int>& hits) const {
  hits.clear();
  const auto [begin, end] = Candidates(x, y);
  for (const std::int32_t* i = begin; i != end; ++i) {
    const Prepared& p = polygons_[static_cast<std::size_t>(*i)];
    if (Holds(p, x, y)) hits.push_back(p.feature);
  }
}

int PolygonIndex::FirstContaining(double x, double y) const {
  const auto [begin, end] = Candidates(x, y);
  for (const std::int32_t* i = begin; i != end; ++i) {
    const Prepared& p = polygons_[static_cast<std::size_t>(*i)];
    if (Holds(p, x, y)) return p.feature;
  }
  return -1;
}

POLYGONS LoadPolygonFeatures(const std::string& path) {
  std::optional<POLYGONS> features = LoadVectorPolygons(path);
  return features ? std::move(*features) : POLYGONS();
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::equivalent(fs::path(a), fs::path(b), error)) return true;
  const fs::path ca = fs::weakly_canonical(fs::path(a), error);
  if (error) return a == b;
  const fs::path cb = fs::weakly_canonical(fs::path(b), error);
  if (error) return a == b;
  return ca == cb;
}

std::string InsidePolygonRefusal(const InsidePolygonJob& job, const PolygonIndex& polygons,
                                 const std::string& polygonPath) {
  if (SameFile(job.inputPath, job.outputPath))
    return "The output file is the input file:\n" + job.outputPath + "\nChoose another file.";
  if (polygons.Empty())
    return "No polygon of three or more vertices in:\n" + polygonPath + "\nNothing was written.";
  return {};
}

namespace {

std::string CannotCreate(const std::string& path) { return "Cannot create the output file:\n" + path; }

// Copies from to to through a temporary file beside the file to replaces, put in its place when
// complete.
bool CopyThroughTemporary(const std::string& from, const std::string& to) {
  StagedFile staged;
  std::string reason;
  if (!StageNew(to, staged, reason)) return false;
  std::error_code error;
  fs::copy_file(from, staged.temporary, fs::copy_options::overwrite_existing, error);
  if (error) {
    fs::remove(staged.temporary, error);
    return false;
  }
  return ReplaceFileSet({staged}, {}, reason);
}

}  // namespace

bool CopyDefinitionCompanions(const std::string& input, const std::string& output, std::string& error) {
  AFile in;
  in.Path = input;
  ResolvePathInfo(in);
  AFile out;
  out.Path = output;
  ResolvePathInfo(out);
  const AFile dfn = SiblingFile(in, ".dfn");
  if (!dfn.FileFound) return true;
  for (const char* ending : {".dfn", ".des", ".ddf"}) {
    const AFile companion = SiblingFile(in, ending);
    if (!companion.FileFound) continue;
    const std::string target = SiblingPath(out, ending);
    if (!CopyThroughTemporary(companion.ResolvedPath, target)) {
      error = "Cannot copy " + companion.ResolvedPath + " to " + target;
      return false;
    }
  }
  return true;
}

namespace {

// Points are tested in batches of this many rows, in blocks of kTestBlock on all cores.
constexpr std::int64_t kBatchRows = 1 << 18;
constexpr std::int64_t kTestBlock = 8192;

// counts[i] := the number of polygons holding point i of [0, count) (with firstOnly, 0 or 1),
// where pointAt(i, fields) gives the point (fields: scratch of the calling block) or a
// coordinate equal to kNoNumber to leave it out.
template <class PointAt>
void CountHolders(const PolygonIndex& polygons, std::int64_t count, bool firstOnly, const PointAt& pointAt,
                  std::vector<std::int32_t>& counts) {
  counts.assign(static_cast<std::size_t>(count), 0);
  ParallelBlocks(count, kTestBlock, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    FieldList fields;
    std::vector<int> hits;
    for (std::int64_t i = begin; i < end; ++i) {
      const auto [x, y] = pointAt(i, fields);
      if (x == kNoNumber || y == kNoNumber) continue;
      if (firstOnly) {
        counts[static_cast<std::size_t>(i)] = polygons.FirstContaining(x, y) >= 0 ? 1 : 0;
      } else {
        polygons.Containing(x, y, hits);
        counts[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(hits.size());
      }
    }
  });
}

}  // namespace

InsidePolygonResult SaveRowsInsidePolygons(const FileGrid& table, const PolygonIndex& polygons,
                                           const InsidePolygonJob& job) {
  InsidePolygonResult result;
  MyFile out(job.outputPath);
  if (!out.OpenWrite(false)) {
    result.message = CannotCreate(job.outputPath);
    return result;
  }
  const int lines = table.rawLines.Size();
  const int firstData = std::max(job.firstDataRow - 1, 0);
  if (!table.definitionAttached) {
    for (int r = 0; r < firstData && r < lines; ++r) out.WriteLine(table.rawLines.Line(r));
  }
  const int rows = std::min(table.rowCount, lines);
  ProgressTask progress("Save Inside Polygon", rows, true);
  std::vector<std::int32_t> counts;
  std::string kept;  // the batch's lines to write, each followed by a line feed
  for (std::int64_t first = firstData; first < rows; first += kBatchRows) {
    if (!progress.Update(first)) {
      out.Discard();
      result.cancelled = true;
      return result;
    }
    const std::int64_t batch = std::min<std::int64_t>(kBatchRows, rows - first);
    CountHolders(polygons, batch, false, [&](std::int64_t i, FieldList&) {
      const int r = static_cast<int>(first + i);
      return std::make_pair(ToFloat(table.CellView(job.xColumn, r), kNoNumber),
                            ToFloat(table.CellView(job.yColumn, r), kNoNumber));
    }, counts);
    kept.clear();
    for (std::int64_t i = 0; i < batch; ++i) {
      const std::string_view line = table.rawLines.Line(static_cast<int>(first + i));
      for (std::int32_t k = 0; k < counts[static_cast<std::size_t>(i)]; ++k) {
        kept += line;
        kept += '\n';
      }
      result.rowsWritten += counts[static_cast<std::size_t>(i)];
    }
    if (!kept.empty()) out.Write(kept);
  }
  if (!out.Close()) {
    result.message = "Error writing " + job.outputPath;
    return result;
  }
  if (table.definitionAttached && !CopyDefinitionCompanions(job.inputPath, job.outputPath, result.message))
    return result;
  result.written = true;
  return result;
}

InsidePolygonResult SaveLinesInsidePolygons(const PolygonIndex& polygons, const InsidePolygonJob& job) {
  InsidePolygonResult result;
  MyFile in(job.inputPath);
  if (!in.OpenRead()) {
    result.message = "Cannot open the input file:\n" + job.inputPath;
    return result;
  }
  MyFile out(job.outputPath);
  if (!out.OpenWrite(false)) {
    result.message = CannotCreate(job.outputPath);
    return result;
  }
  std::error_code error;
  const auto size = static_cast<std::int64_t>(fs::file_size(job.inputPath, error));
  ProgressTask progress("Save inside polygon from ASCII", error ? 0 : size, true);
  std::int64_t done = 0;
  // With names from a definition the file's lines before the data are skipped, as the table's
  // own save leaves them out; otherwise they are the output's header.
  const int headerLines = std::max(job.firstDataRow - (job.namesFromDefinition ? 2 : 1), 0);
  for (int i = 0; i < headerLines && in.ReadLine(false); ++i) {
    if (!job.namesFromDefinition) out.WriteLine(in.LineView());
    done += static_cast<std::int64_t>(in.LineView().size()) + 1;
  }
  // Batches of lines, each line followed by a line feed that the split leaves out, so each line
  // gives the cells the table's rule gave it. While one batch is tested on the cores the next is
  // read.
  struct Batch {
    std::string text;
    std::vector<std::size_t> starts;  // of every line, and the end
    std::vector<std::int32_t> counts;
    std::int64_t Lines() const { return static_cast<std::int64_t>(starts.size()) - 1; }
  };
  const std::size_t batchBytes = std::size_t{16} << 20;
  const auto read = [&in](Batch& batch) {
    batch.text.clear();
    batch.starts.clear();
    bool more = true;
    while (static_cast<std::int64_t>(batch.starts.size()) < kBatchRows && batch.text.size() < batchBytes) {
      if (!(more = in.ReadLine(false))) break;
      batch.starts.push_back(batch.text.size());
      batch.text += in.LineView();
      batch.text += '\n';
    }
    batch.starts.push_back(batch.text.size());
    return more;
  };
  const auto test = [&polygons, &job](Batch& batch) {
    CountHolders(polygons, batch.Lines(), true, [&batch, &job](std::int64_t i, FieldList& fields) {
      const std::size_t from = batch.starts[static_cast<std::size_t>(i)];
      const std::size_t end = batch.starts[static_cast<std::size_t>(i) + 1] - 1;
      SplitFields(std::string_view(batch.text).substr(from, end - from), job.rule, fields);
      const auto value = [&fields](int k) {
        return k >= 0 && k < fields.Size() ? ToFloat(fields.Field(k), kNoNumber) : kNoNumber;
      };
      return std::make_pair(value(job.xColumn), value(job.yColumn));
    }, batch.counts);
  };
  Batch batches[2];
  bool more = read(batches[0]);
  std::future<void> testing = std::async(std::launch::async, test, std::ref(batches[0]));
  for (int current = 0;; current = 1 - current) {
    Batch& batch = batches[current];
    Batch& next = batches[1 - current];
    const bool nextRead = more;
    if (more) more = read(next);
    testing.get();
    if (nextRead) testing = std::async(std::launch::async, test, std::ref(next));
    done += static_cast<std::int64_t>(batch.text.size());
    if (!progress.Update(done)) {
      if (testing.valid()) testing.wait();
      out.Discard();
      result.cancelled = true;
      return result;
    }
    // The kept lines with their line feeds, written in one call.
    std::size_t kept = 0;
    for (std::int64_t i = 0; i < batch.Lines(); ++i) {
      if (batch.counts[static_cast<std::size_t>(i)] == 0) continue;
      const std::size_t from = batch.starts[static_cast<std::size_t>(i)];
      const std::size_t length = batch.starts[static_cast<std::size_t>(i) + 1] - from;
      if (kept != from) std::memmove(batch.text.data() + kept, batch.text.data() + from, length);
      kept += length;
      ++result.rowsWritten;
    }
    if (kept > 0) out.Write(std::string_view(batch.text).substr(0, kept));
    if (!nextRead) break;
  }
  if (!out.Close()) {
    result.message = "Error writing " + job.outputPath;
    return result;
  }
  if (job.namesFromDefinition && !CopyDefinitionCompanions(job.inputPath, job.outputPath, result.message))
    return result;
  result.written = true;
  return result;
}

}  // namespace tessaro

// The polygon operations of a grid: clip, statistics inside polygons, a grid from a polygon
// attribute, the split by attribute and the operation log.

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "data/grid/grid_model.h"
#include "data/grid/grid_polygon_sweep.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/field_type.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "foundation/parallel_blocks.h"
#include "foundation/stats.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr float kClipNull = -1e32f;

// Runs a pass over the blocks of the grid's rows, through the display so that it shows progress.
void RunPass(GridDataDB& grid, const PolygonSweep& sweep,
             const std::function<void(int rowBegin, int rowEnd, PolygonSweep::Scratch& scratch)>& work) {
  std::atomic<std::int64_t> rowsDone{0};
  const auto pass = [&] { sweep.ForEachBlock(work, &rowsDone); };
  if (grid.display) {
    grid.display->RunRender(grid.header.NV, rowsDone, pass);
  } else {
    pass();
  }
}

// For every cell of the block, the number of polygons holding its point, in scratch.counts
// (row-major like the mask).
void CountInside(const PolygonSweep& sweep, int rowBegin, int rowEnd, PolygonSweep::Scratch& scratch) {
  const std::size_t width = static_cast<std::size_t>(sweep.Lattice().columns);
  std::vector<std::uint32_t>& counts = scratch.counts;
  counts.assign(static_cast<std::size_t>(rowEnd - rowBegin) * width, 0);
  for (int p = 0; p < sweep.Count(); ++p) {
    const SweepWindow w = sweep.Block(p, rowBegin, rowEnd, scratch);
    for (int r = w.row0; r < w.row1; ++r) {
      const std::size_t line = static_cast<std::size_t>(r - rowBegin) * width;
      const std::uint8_t* mask = scratch.mask.data() + line;
      std::uint32_t* count = counts.data() + line;
      for (int c = w.column0; c < w.column1; ++c) count[c] += mask[c];
    }
  }
}

// The polygon's attribute at index; empty when the polygon has none there.
std::string AttributeAt(const POLYGON* polygon, int index) {
  if (!polygon || index < 0 || static_cast<std::size_t>(index) >= polygon->attributes.size()) return {};
  return polygon->attributes[static_cast<std::size_t>(index)];
}

// An output grid of the source's geometry, every cell the source's null value, shown nowhere.
std::unique_ptr<GridDataDB> EmptyOutputLike(GridDataDB& source) {
  auto output = std::make_unique<GridDataDB>(std::string(), false);
  // An output is written and freed, never shown: it takes no display of its own.
  std::unique_ptr<GridDisplay> shown = std::move(source.display);
  const bool made = output->MakeEmptyLike(source);
  source.display = std::move(shown);
  if (!made) return nullptr;
  return output;
}

}  // namespace

bool GridDataDB::ClipByPolygons(const std::string& overlay, bool keepInside) {
  const std::optional<POLYGONS> polygons = LoadVectorPolygons(overlay);
  if (!polygons) return false;
  ClipByPolygons(*polygons, keepInside, overlay);
  return true;
}

void GridDataDB::ClipByPolygons(const POLYGONS& polygons, bool keepInside, const std::string& overlay) {
  if (loaded && !polygons.empty()) {
    const PolygonSweep sweep(polygons, CellLattice(header));
    const std::size_t width = static_cast<std::size_t>(header.NE);
    RunPass(*this, sweep, [&](int rowBegin, int rowEnd, PolygonSweep::Scratch& scratch) {
      CountInside(sweep, rowBegin, rowEnd, scratch);
      const std::vector<std::uint32_t>& counts = scratch.counts;
      float* block = cells.data() + static_cast<std::size_t>(rowBegin) * width;
      const std::size_t n = counts.size();
      for (std::size_t i = 0; i < n; ++i)
        if ((counts[i] != 0) != keepInside) block[i] = kClipNull;
    });
    minMaxComputed = false;
  }
  LogOperation("\"Cliped with overlay:\"," + overlay);
}

bool GridDataDB::SaveClipped(const POLYGONS& polygons, bool keepInside, const std::string& overlay,
                             const std::string& path) const {
  if (!loaded) return false;
  // A grid without display: the clip runs without touching this grid's images or progress, and
  // the log names this grid's file.
  GridDataDB copy(fileName, false);
  copy.header = header;
  copy.nullValue = nullValue;
  copy.extension = extension;
  copy.cells = cells;
  copy.loaded = true;
  copy.ClipByPolygons(polygons, keepInside, overlay);
  return copy.SaveGrd(path, /*interactive=*/false, /*force=*/false);
}

std::unique_ptr<StatsCalculator> GridDataDB::StatsInsidePolygons(const std::string& overlay, bool inside) {
  const std::optional<POLYGONS> polygons = LoadVectorPolygons(overlay);
  if (!polygons) return nullptr;
  return StatsInsidePolygons(*polygons, inside);
}

std::unique_ptr<StatsCalculator> GridDataDB::StatsInsidePolygons(const POLYGONS& polygons, bool inside) {
  auto stats = std::make_unique<StatsCalculator>(3.0);
  // The grid's own null (an .ers grid's -99999, say) is no value; -1e32 and beyond, infinities
  // and NaN lie outside the calculator's range anyway.
  stats->nullValue = nullValue;
  const float null = nullValue;
  if (!loaded || polygons.empty()) {
    stats->EnsureCalculated();
    return stats;
  }
  const PolygonSweep sweep(polygons, CellLattice(header));
  const std::uint32_t total = static_cast<std::uint32_t>(polygons.size());
  const std::size_t width = static_cast<std::size_t>(header.NE);
  // How often each cell is added: once per polygon whose answer equals inside.
  const auto times = [&](std::uint32_t holding) { return inside ? holding : total - holding; };
  const std::size_t blocks = static_cast<std::size_t>(BlockCount(header.NV, PolygonSweep::kBlockRows));
  const auto blockOf = [](int rowBegin) { return static_cast<std::size_t>(rowBegin / PolygonSweep::kBlockRows); };
  // Each block adds its values straight into the calculator's store, blocks in row order, so a
  // first pass finds how many each block keeps. It also notes the runs of cells each row adds,
  // so that the second pass need not sweep again.
  struct Run {
    int row, column0, column1;
    std::uint32_t times;
  };
  std::vector<std::vector<Run>> runs(blocks);
  std::vector<std::size_t> room(blocks, 0);
  RunPass(*this, sweep, [&](int rowBegin, int rowEnd, PolygonSweep::Scratch& scratch) {
    CountInside(sweep, rowBegin, rowEnd, scratch);
    const std::vector<std::uint32_t>& counts = scratch.counts;
    std::vector<Run>& blockRuns = runs[blockOf(rowBegin)];
    blockRuns.clear();
    std::size_t kept = 0;
    for (int r = rowBegin; r < rowEnd; ++r) {
      const std::size_t line = static_cast<std::size_t>(r - rowBegin) * width;
      const float* values = cells.data() + static_cast<std::size_t>(r) * width;
      for (std::size_t c = 0; c < width;) {
        const std::uint32_t n = times(counts[line + c]);
        std::size_t end = c + 1;
        while (end < width && times(counts[line + end]) == n) ++end;
        if (n != 0) {
          blockRuns.push_back({r, static_cast<int>(c), static_cast<int>(end), n});
          std::size_t inRange = 0;
          for (std::size_t k = c; k < end; ++k)
            inRange += KeepsValue(values[k], null);
          kept += inRange * n;
        }
        c = end;
      }
    }
    room[blockOf(rowBegin)] = kept;
  });
  std::vector<StatsCalculator> parts = stats->Parts(room);
  ParallelBlocks(static_cast<std::int64_t>(blocks), 1, [&](std::int64_t b, std::int64_t, std::int64_t) {
    StatsCalculator& part = parts[static_cast<std::size_t>(b)];
    part.PrepareRoom(room[static_cast<std::size_t>(b)]);
    for (const Run& run : runs[static_cast<std::size_t>(b)]) {
      const float* values = cells.data() + static_cast<std::size_t>(run.row) * width;
      if (run.times == 1) {
        part.AddValues({values + run.column0, static_cast<std::size_t>(run.column1 - run.column0)}, true);
        continue;
      }
      for (int c = run.column0; c < run.column1; ++c)
        for (std::uint32_t k = 0; k < run.times; ++k) part.AddValue(values[c], true);
    }
  });
  stats->JoinParts(parts);
  stats->EnsureCalculated();
  return stats;
}

bool GridDataDB::GridFromPolygonAttribute(const std::string& overlay, int index, const std::string& output) {
  const std::optional<POLYGONS> polygons = LoadVectorPolygons(overlay);
  if (!polygons) return false;
  return GridFromPolygonAttribute(*polygons, index, output);
}

bool GridDataDB::GridFromPolygonAttribute(const POLYGONS& polygons, int index, const std::string& output) {
  if (!loaded) return false;
  std::unique_ptr<GridDataDB> out = EmptyOutputLike(*this);
  if (!out) return false;
  const PolygonSweep sweep(polygons, CellLattice(header));
  std::vector<float> values(polygons.size());
  for (std::size_t i = 0; i < polygons.size(); ++i)
    values[i] = static_cast<float>(ToFloat(AttributeAt(polygons[i].get(), index), -1e32));
  const std::size_t width = static_cast<std::size_t>(header.NE);
  RunPass(*this, sweep, [&](int rowBegin, int rowEnd, PolygonSweep::Scratch& scratch) {
    // Polygons in layer order: a later one overwrites an earlier one.
    for (int p = 0; p < sweep.Count(); ++p) {
      const SweepWindow w = sweep.Block(p, rowBegin, rowEnd, scratch);
      const float value = values[static_cast<std::size_t>(p)];
      for (int r = w.row0; r < w.row1; ++r) {
        const std::uint8_t* mask = scratch.mask.data() + static_cast<std::size_t>(r - rowBegin) * width;
        float* line = out->cells.data() + static_cast<std::size_t>(r) * width;
        for (int c = w.column0; c < w.column1; ++c)
          if (mask[c]) line[c] = value;
      }
    }
  });
  return out->SaveGrd(output, /*interactive=*/false, /*force=*/true);
}

std::string GridDataDB::SplitOutputPath(const std::string& attribute) const {
  const std::string ext = EqualIgnoringCase(extension, ".grd") ? extension : std::string(".grd");
  return Folder() + file.BaseName + "_" + SanitiseFileNamePart(attribute) + ext;
}

bool GridDataDB::SplitByPolygonAttribute(const std::string& overlay, int index) {
  if (FindExistingFile(overlay).empty()) return false;
  const std::optional<POLYGONS> polygons = LoadVectorPolygons(overlay);
  if (polygons) SplitByPolygonAttribute(*polygons, index);
  return true;
}

void GridDataDB::SplitByPolygonAttribute(const POLYGONS& polygons, int index) {
  if (!loaded) return;
  // Output name -> the polygons whose attribute gives it; a polygon without the attribute
  // gives no output.
  std::map<std::string, std::vector<int>> outputs;
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const POLYGON* polygon = polygons[i].get();
    if (!polygon || index < 0 || static_cast<std::size_t>(index) >= polygon->attributes.size()) continue;
    outputs[SplitOutputPath(polygon->attributes[static_cast<std::size_t>(index)])].push_back(static_cast<int>(i));
  }
  if (outputs.empty()) return;
  const PolygonSweep sweep(polygons, CellLattice(header));
  const std::size_t width = static_cast<std::size_t>(header.NE);
  // One output grid for every name in turn, emptied again after each write.
  std::unique_ptr<GridDataDB> out = EmptyOutputLike(*this);
  if (!out) return;
  for (const auto& output : outputs) {
    const std::string& path = output.first;
    const std::vector<int>& members = output.second;
    std::atomic<bool> any{false};
    RunPass(*this, sweep, [&](int rowBegin, int rowEnd, PolygonSweep::Scratch& scratch) {
      bool met = false;
      for (const int p : members) {
        const SweepWindow w = sweep.Block(p, rowBegin, rowEnd, scratch);
        for (int r = w.row0; r < w.row1; ++r) {
          const std::size_t line = static_cast<std::size_t>(r) * width;
          const std::uint8_t* mask = scratch.mask.data() + static_cast<std::size_t>(r - rowBegin) * width;
          for (int c = w.column0; c < w.column1; ++c) {
            const float v = cells[line + static_cast<std::size_t>(c)];
            if (mask[c] && HoldsValue(v)) {
              out->cells[line + static_cast<std::size_t>(c)] = v;
              met = true;
            }
          }
        }
      }
      if (met) any.store(true, std::memory_order_relaxed);
    });
    if (!any.load()) continue;
    out->minMaxComputed = false;
    out->SaveGrd(path, /*interactive=*/false, /*force=*/true);
    // Empty again for the next name: only the members' windows can hold values.
    for (const int p : members) {
      const SweepWindow w = sweep.Window(p, 0, header.NV);
      for (int r = w.row0; r < w.row1; ++r) {
        float* line = out->cells.data() + static_cast<std::size_t>(r) * width;
        std::fill(line + w.column0, line + w.column1, nullValue);
      }
    }
  }
}

std::string GridDataDB::Folder() const {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? file.Folder : fileName.substr(0, slash + 1);
}

bool GridDataDB::LogOperation(const std::string& text) {
  std::string record;
  for (const std::string& line :
       {std::string("\"---- Grid Opperation LOG Opened ----\""), VersionString("v", 4), "\"Grid File:\"," + fileName, text}) {
    record += LogLine(line);
    record.insert(record.size() - 1, 1, '\r');
  }
  // The block goes in whole or not at all: a full disk leaves no record cut short.
  const std::string path = Folder() + "GridOpperation.log";
  std::string error;
  if (AppendWhole(path, record, error)) return true;
  ShowError("The operation was done, but it could not be recorded in the log:\r\n" + error, "File Error");
  return false;
}

}  // namespace tessaro

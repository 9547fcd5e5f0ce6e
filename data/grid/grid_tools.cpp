// Grid tools that make new cells from one or two grids: the difference, the separation by a
// class grid, trimming the side margins and the save with a moved origin.
#include "data/grid/grid_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/parallel_blocks.h"
#include "platform/progress.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr std::int64_t kCellsPerBlock = kSummaryBlockCells;

}  // namespace

namespace {

bool SameSize(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)); }

// "<name>: 5000.00 east, 0.00 north of <first name>" in CR LF lines.
std::string OffsetLine(const GridDataDB& first, const GridDataDB& other, const OriginOffset& offset) {
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, ": %.2f east, %.2f north of ", offset.east, offset.north);
  return other.file.Name + numbers + first.file.Name + "\r\n";
}

}  // namespace

bool SameGridGeometry(const GrdHeader& a, const GrdHeader& b) {
  return a.NE == b.NE && a.NV == b.NV && a.KX == b.KX && SameSize(a.DE, b.DE) && SameSize(a.DV, b.DV);
}

OriginOffset OriginOffsetOf(const GrdHeader& a, const GrdHeader& b) {
  OriginOffset offset;
  offset.east = b.X0 - a.X0;
  offset.north = b.Y0 - a.Y0;
  offset.apart = !(std::fabs(offset.east) <= std::fabs(a.DE) / 2 && std::fabs(offset.north) <= std::fabs(a.DV) / 2);
  return offset;
}

bool MayCombineCells(const GridDataDB& first, std::initializer_list<const GridDataDB*> others) {
  std::string apart;
  for (const GridDataDB* other : others) {
    if (!SameGridGeometry(first.header, other->header) || first.cells.size() != other->cells.size()) {
      ShowMessage(kGridsNotEqualText);
      return false;
    }
    if (const OriginOffset offset = OriginOffsetOf(first.header, other->header); offset.apart)
      apart += OffsetLine(first, *other, offset);
  }
  if (apart.empty()) return true;
  // Same size and cells, other places: combining them cell by cell mixes different ground.
  return Prompts().Question("The grids' origins differ by more than half a cell:\r\n" + apart +
                                "Combine cells of different places?",
                            "Grid origins differ", PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes;
}

bool GridDataDB::Difference(const GridDataDB& other) {
  if (!loaded || !other.loaded) return false;
  if (!MayCombineCells(*this, {&other})) return false;
  const float nullA = nullValue;
  const float nullB = other.nullValue;
  const float* b = other.cells.data();
  float* a = cells.data();
  // Each block is subtracted and then summarised while it is in the cache, so the new range and
  // the statistics' sums cost no second pass.
  const auto subtract = [&](std::int64_t begin, std::int64_t end) {
    for (std::int64_t i = begin; i < end; ++i) {
      const float x = a[i];
      const float y = b[i];
      a[i] = IsGridValue(x, nullA) && IsGridValue(y, nullB) ? x - y : nullA;
    }
    return true;
  };
  CellSummary summary;
  FillAndSummariseCells(cells, nullValue, subtract, summary);
  HoldSummary(summary);
  statistics.Clear();
  ComputeMinMax();
  header.IZMIN = calcMin;
  header.IZMAX = calcMax;
  BuildHistogram(0.95);
  return true;
}

std::int32_t CellClass(float value, float classNull) {
  if (!IsGridValue(value, classNull)) return 0;
  const double whole = std::trunc(static_cast<double>(value));
  if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(whole);
}

std::string ClassOutputName(const std::string& baseName, const std::string& extension, std::int32_t cellClass) {
  const std::string ext = AsciiLowered(extension) == ".grd" ? extension : ".grd";
  char number[32];
  std::snprintf(number, sizeof number, "_%05d", cellClass);
  return baseName + number + ext;
}

namespace {

// The distinct classes of the class cells, each block collecting its own on a worker thread.
std::set<std::int32_t> DistinctClasses(std::span<const float> classCells, float classNull) {
  std::set<std::int32_t> all;
  std::mutex joining;
  ParallelBlocks(static_cast<std::int64_t>(classCells.size()), kCellsPerBlock,
                 [&](std::int64_t, std::int64_t begin, std::int64_t end) {
                   std::unordered_set<std::int32_t> found;
                   std::int32_t last = 0;
                   bool any = false;
                   for (std::int64_t i = begin; i < end; ++i) {
                     const std::int32_t cellClass = CellClass(classCells[static_cast<std::size_t>(i)], classNull);
                     if (any && cellClass == last) continue;
                     found.insert(cellClass);
                     last = cellClass;
                     any = true;
                   }
                   const std::lock_guard lock(joining);
                   all.insert(found.begin(), found.end());
                 });
  return all;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool GridDataDB::SeparateByClassGrid(const std::string& classPath, const std::string& folder,
                                     std::int64_t batchBytes) {
  if (FindExistingFile(classPath).empty()) return true;
  if (!loaded) return false;
  GridDataDB classGrid(classPath, true);
  if (!classGrid.loaded) return false;  // the reader has said why
  // The class grid is read at this grid's indexes: a grid of another size would be read past
  // its cells, or only in part.
  if (classGrid.header.NE != header.NE || classGrid.header.NV != header.NV ||
      classGrid.cells.size() != cells.size()) {
    ShowMessage(kGridsNotEqualText);
    return false;
  }
  const float classNull = classGrid.nullValue;
  std::vector<std::pair<std::string, std::int32_t>> outputs;
  for (const std::int32_t cellClass : DistinctClasses(classGrid.cells, classNull))
    outputs.emplace_back(InFolder(folder, ClassOutputName(file.BaseName, extension, cellClass)), cellClass);
  std::sort(outputs.begin(), outputs.end());

  // A continuous class grid makes thousands of outputs: only a batch of them is held at a time,
  // each batch filled in one pass over the cells.
  const std::int64_t gridBytes = std::max<std::int64_t>(CellCount() * 4, 1);
  const auto batch = static_cast<std::size_t>(std::clamp<std::int64_t>(batchBytes / gridBytes, 1, 256));
  const float* classCells = classGrid.cells.data();
  bool allWritten = true;
  // Thousands of outputs take long: the user may stop after any of them.
  ProgressTask progress("Separating by class grid", static_cast<std::int64_t>(outputs.size()), true);
  std::int64_t done = 0;
  for (std::size_t first = 0; first < outputs.size(); first += batch) {
    const std::size_t count = std::min(batch, outputs.size() - first);
    std::vector<std::unique_ptr<GridDataDB>> grids;
    std::unordered_map<std::int32_t, std::size_t> slotOf;
    for (std::size_t i = 0; i < count; ++i) {
      auto grid = std::make_unique<GridDataDB>("", false);
      if (!grid->MakeEmptyLike(*this)) return false;  // the memory message is shown
      slotOf.emplace(outputs[first + i].second, i);
      grids.push_back(std::move(grid));
    }
    std::vector<float*> targets;
    for (auto& grid : grids) targets.push_back(grid->cells.data());
    const float* source = cells.data();
    ParallelBlocks(CellCount(), kCellsPerBlock, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
      std::int32_t lastClass = 0;
      float* lastTarget = nullptr;
      bool known = false;
      for (std::int64_t i = begin; i < end; ++i) {
        const std::int32_t cellClass = CellClass(classCells[i], classNull);
        if (!known || cellClass != lastClass) {
          const auto slot = slotOf.find(cellClass);
          lastTarget = slot == slotOf.end() ? nullptr : targets[slot->second];
          lastClass = cellClass;
          known = true;
        }
        if (lastTarget) lastTarget[i] = source[i];
      }
    });
    for (std::size_t i = 0; i < count; ++i) {
      if (!grids[i]->SaveGrd(outputs[first + i].first, false, true)) allWritten = false;
      grids[i].reset();
      if (!progress.Update(++done)) return false;
    }
  }
  return allWritten;
}

int TrimMarginOf(const std::string& text) { return ToInteger(text, 0); }

void NullLeftRightMargins(GridDataDB& grid, int margin) {
  const int columns = grid.header.NE;
  if (margin <= 0 || columns <= 0) return;
  const int left = std::min(margin, columns);
  const int right = std::max(0, columns - margin);
  const auto NE = static_cast<std::size_t>(columns);
  for (std::int32_t row = 0; row < grid.header.NV; ++row) {
    float* line = grid.cells.data() + static_cast<std::size_t>(row) * NE;
    std::fill(line, line + left, grid.nullValue);
    std::fill(line + right, line + NE, grid.nullValue);
  }
  grid.minMaxComputed = false;
  grid.statistics.Clear();
}

bool SaveWithNorthShift(GridDataDB& grid, const std::string& path, double shift) {
  // Only the file gets the moved origin: the tile keeps showing, clipping and saving the grid
  // where it is.
  const double y0 = grid.header.Y0;
  grid.header.Y0 = y0 + shift;
  const bool saved = grid.SaveGrd(path, false, false);
  grid.header.Y0 = y0;
  return saved;
}

}  // namespace tessaro

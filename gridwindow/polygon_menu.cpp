#include "gridwindow/polygon_menu.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "data/grid/grid_model.h"
#include "data/grid/grid_polygon_sweep.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "foundation/output_name.h"
#include "foundation/parallel_blocks.h"
#include "platform/prompts.h"

namespace tessaro {

bool OverlayReady(const std::string& overlay, const std::string& emptyMessage, bool mustExist) {
  if (overlay.empty()) {
    ShowMessage(emptyMessage);
    return false;
  }
  if (mustExist && FindExistingFile(overlay).empty()) {
    ShowMessage(kOverlayInvalid);
    return false;
  }
  return true;
}

std::optional<POLYGONS> OverlayPolygons(const std::string& overlay) {
  std::optional<POLYGONS> polygons = LoadVectorPolygons(overlay);
  if (!polygons) ShowMessage(kOverlayInvalid);
  return polygons;
}

std::string ClipOutputPath(const std::string& gridFileName, const std::string& folder, bool autoNames,
                           bool clipInside) {
  std::string suffix = clipInside ? "_INSIDE_CLIP.grd" : "_CLIP.grd";
  if (autoNames) {
    // Only the grid's own folder names the output: a digit in a parent folder ("data4/") says
    // nothing about the line the grid belongs to.
    std::size_t end = folder.size();
    while (end > 0 && folder[end - 1] == '/') --end;
    const std::size_t slash = folder.rfind('/', end == 0 ? 0 : end - 1);
    const std::size_t begin = std::max<std::size_t>(slash == std::string::npos ? 0 : slash + 1, 1);
    for (std::size_t i = end; i-- > begin;) {
      if (folder[i] < '0' || folder[i] > '9') continue;
      suffix = folder.substr(i, end - i) + (clipInside ? "IC.grd" : "C.grd");
      break;
    }
  }
  const std::size_t keep = gridFileName.size() >= 4 ? gridFileName.size() - 4 : 0;
  return gridFileName.substr(0, keep) + suffix;
}

std::optional<ClipJob> PrepareClip(const std::string& overlay, bool clipInside, const std::vector<GridDataDB*>& grids,
                                   bool autoNames, bool autoLoadIP) {
  if (!OverlayReady(overlay, kSelectOverlayClip)) return std::nullopt;
  std::optional<POLYGONS> polygons = OverlayPolygons(overlay);
  if (!polygons) return std::nullopt;
  ClipJob job;
  job.overlay = overlay;
  job.polygons = std::move(*polygons);
  job.keepInside = !clipInside;
  for (GridDataDB* grid : grids) {
    if (!grid) continue;
    const std::string output = ClipOutputPath(grid->fileName, grid->Folder(), autoNames, clipInside);
    if (!autoLoadIP && !FindExistingFile(output).empty()) {
      const PromptAnswer answer =
          Prompts().Question("Output Clipped file Exists!\r\n" + output + "\r\nDo you want to overwrite?",
                             "Confirm overwrite file", PromptButtons::OkCancel, PromptIcon::Question);
      if (answer != PromptAnswer::Ok) continue;
    }
    job.grids.emplace_back(grid, output);
  }
  return job;
}

void RunClip(const ClipJob& job) {
  for (const auto& [grid, output] : job.grids) grid->SaveClipped(job.polygons, job.keepInside, job.overlay, output);
}

int AskAttributeIndex() {
  const std::optional<std::string> text =
      Prompts().InputText("Enter Polygon Attribute Index (starts at zero)", "Attribute Index", "");
  return text ? ToWholeNumber(*text, 0) : 0;
}

namespace {

// The part both attribute items share: the overlay checks, the layer and the index box.
std::optional<AttributeJob> AttributeLayerAndIndex(const std::string& overlay, const char* emptyMessage) {
  if (!OverlayReady(overlay, emptyMessage)) return std::nullopt;
  std::optional<POLYGONS> polygons = OverlayPolygons(overlay);
  if (!polygons) return std::nullopt;
  AttributeJob job;
  job.polygons = std::move(*polygons);
  job.index = AskAttributeIndex();
  return job;
}

}  // namespace

std::optional<AttributeJob> PrepareAttributeGrid(const std::string& overlay, const GridDataDB& grid) {
  std::optional<AttributeJob> job = AttributeLayerAndIndex(overlay, kSelectOverlayAttributeGrid);
  if (!job) return std::nullopt;
  FileDialogRequest request;
  request.title = "Save Grid File";
  request.folder = grid.Folder();
  request.filter = "Grid Files (*.grd);;All Files (*.*)";
  request.defaultSuffix = "grd";
  const std::optional<std::string> output = Prompts().SaveFile(ProposeOutput(request, grid.fileName, "_ATTRIB.grd"));
  if (!output || output->empty()) return std::nullopt;
  // The source grid is never written over by a grid made from it.
  std::error_code error;
  if (*output == grid.fileName || std::filesystem::equivalent(*output, grid.fileName, error)) {
    ShowMessage("Can't overwrite original grid file!");
    return std::nullopt;
  }
  job->output = *output;
  return job;
}

std::optional<AttributeJob> PrepareSplit(const std::string& overlay) {
  return AttributeLayerAndIndex(overlay, kSelectOverlaySplit);
}

std::optional<StationSettings> PrepareStationFiles(const std::string& overlay) {
  if (!OverlayReady(overlay, kSelectOverlayStations)) return std::nullopt;
  struct Box {
    const char* caption;
    const char* prompt;
    const char* preset;
    const char* refusal;
  };
  static const Box boxes[] = {
      {"Enter NS or EW line direction\xE2\x80\xA6", "Direction (NS or EW)?", "NS",
       "Incorrect line direction - must be NS or EW!"},
      {"Enter line spacing\xE2\x80\xA6", "Line Spacing?", "200", "Incorrect line spacing - must be positive integer"},
      {"Enter station spacing\xE2\x80\xA6", "Stn Spacing?", "50",
       "Incorrect station spacing - must be positive integer"},
      {"Enter start line\xE2\x80\xA6", "Start Line?", "529000", "Incorrect Start Line - must be positive integer"},
  };
  // Every box is asked before any value is checked; only confirmed values are checked.
  std::optional<std::string> answers[4];
  for (int i = 0; i < 4; ++i) answers[i] = Prompts().InputText(boxes[i].caption, boxes[i].prompt, boxes[i].preset);
  StationSettings settings;
  if (answers[0]) {
    const std::string lowered = AsciiLowered(*answers[0]);
    if (lowered != "ns" && lowered != "ew") {
      ShowMessage(boxes[0].refusal);
      return std::nullopt;
    }
    settings.eastWest = lowered == "ew";
  }
  int* numbers[3] = {&settings.lineSpacing, &settings.stationSpacing, &settings.startLine};
  for (int i = 1; i < 4; ++i) {
    if (!answers[i]) continue;
    const int value = ToWholeNumber(*answers[i], 0);
    if (value < 1) {
      ShowMessage(boxes[i].refusal);
      return std::nullopt;
    }
    *numbers[i - 1] = value;
  }
  return settings;
}

namespace {

// The number of terms first, first + step, ... that stay below limit.
std::int64_t TermsBelow(std::int64_t first, std::int64_t step, double limit) {
  if (!(static_cast<double>(first) < limit)) return 0;
  const double estimate = std::ceil((limit - static_cast<double>(first)) / static_cast<double>(step));
  std::int64_t n = static_cast<std::int64_t>(std::min(estimate, 9e15));
  while (n > 0 && !(static_cast<double>(first + (n - 1) * step) < limit)) --n;
  while (static_cast<double>(first + n * step) < limit) ++n;
  return n;
}

// How many polygons of the layer hold each point of a one-column or one-row lattice, worked out
// on the calling thread (the lines themselves run side by side).
std::vector<std::uint32_t> HoldingCounts(const POLYGONS& polygons, const PointLattice& lattice) {
  const PolygonSweep sweep(polygons, lattice);
  const std::size_t width = static_cast<std::size_t>(lattice.columns);
  std::vector<std::uint32_t> counts(width * static_cast<std::size_t>(lattice.rows), 0);
  PolygonSweep::Scratch scratch;
  for (int rowBegin = 0; rowBegin < lattice.rows; rowBegin += PolygonSweep::kBlockRows) {
    const int rowEnd = std::min(lattice.rows, rowBegin + PolygonSweep::kBlockRows);
    for (int p = 0; p < sweep.Count(); ++p) {
      const SweepWindow w = sweep.Block(p, rowBegin, rowEnd, scratch);
      for (int r = w.row0; r < w.row1; ++r)
        for (int c = w.column0; c < w.column1; ++c)
          counts[static_cast<std::size_t>(r) * width + c] +=
              scratch.mask[static_cast<std::size_t>(r - rowBegin) * width + c];
    }
  }
  return counts;
}

}  // namespace

StationFilesResult WriteStationFiles(const GridDataDB& grid, const TabGrid& layer, const StationSettings& settings) {
  StationFilesResult result;
  if (settings.lineSpacing < 1 || settings.stationSpacing < 1) return result;
  const bool ew = settings.eastWest;
  const auto extent = [&](std::int32_t code) {
    const auto found = layer.dataExtents.find(code);
    return found == layer.dataExtents.end() ? MinMax() : found->second;
  };
  // Lines run across the grid's x (NS) or y (EW) range; stations along the other axis.
  const double lineLimit = std::min(ew ? grid.gridRanges.maxNorth : grid.gridRanges.maxEast, extent(ew ? 1 : 0).max);
  const double stationMin = ew ? grid.gridRanges.minEast : grid.gridRanges.minNorth;
  const double stationMax = ew ? grid.gridRanges.maxEast : grid.gridRanges.maxNorth;
  // The first station: the minimum truncated, then down to a multiple of the spacing (toward zero).
  const double truncated = std::trunc(stationMin);
  if (!(std::fabs(truncated) < 9e15)) return result;
  const std::int64_t whole = static_cast<std::int64_t>(truncated);
  const std::int64_t first = whole - whole % settings.stationSpacing;
  const std::int64_t stations = TermsBelow(first, settings.stationSpacing, stationMax);
  if (stations > std::numeric_limits<int>::max()) return result;
  const std::int64_t lines = TermsBelow(settings.startLine, settings.lineSpacing, lineLimit);
  // Lines are independent files: they are worked out and written side by side.
  std::vector<std::string> paths(static_cast<std::size_t>(lines));
  std::vector<std::string> failures(static_cast<std::size_t>(lines));
  ParallelBlocks(lines, 1, [&](std::int64_t index, std::int64_t, std::int64_t) {
    const std::int64_t line = settings.startLine + index * settings.lineSpacing;
    const std::string path = grid.Folder() + std::to_string(line) + (ew ? "N.stn" : "E.stn");
    PointLattice lattice;
    if (ew) {
      lattice = {static_cast<int>(stations), 1, static_cast<double>(first), static_cast<double>(settings.stationSpacing),
                 static_cast<double>(line), 0};
    } else {
      lattice = {1, static_cast<int>(stations), static_cast<double>(line), 0, static_cast<double>(first),
                 static_cast<double>(settings.stationSpacing)};
    }
    const std::vector<std::uint32_t> counts = HoldingCounts(layer.features, lattice);
    std::string text;
    char one[256];
    for (std::int64_t k = 0; k < stations; ++k) {
      const std::uint32_t times = counts[static_cast<std::size_t>(k)];
      if (times == 0) continue;
      const double station = static_cast<double>(first + k * settings.stationSpacing);
      const double lineAt = static_cast<double>(line);
      const double east = ew ? station : lineAt, north = ew ? lineAt : station;
      // A station off the grid or on a cell without value carries the program's null, never the
      // grid's own null number (9999, -999999, -1e32), which a reader would take for a value.
      const float sampled = grid.SampleAt(east, north);
      const double value = grid.HoldsValue(sampled) ? sampled : DUMMY;
      const int length = std::snprintf(one, sizeof one, "%9.0f %8.1f %9.1f %10.4f\n",
                                       static_cast<double>(static_cast<float>(station)),
                                       static_cast<double>(static_cast<float>(east)),
                                       static_cast<double>(static_cast<float>(north)),
                                       value);
      const std::string_view written(one, static_cast<std::size_t>(std::clamp<int>(length, 0, sizeof one - 1)));
      for (std::uint32_t t = 0; t < times; ++t) text += written;
    }
    if (text.empty()) {
      // A line without stations leaves no file, not even an older one of its name.
      std::error_code error;
      std::filesystem::remove(path, error);
      return;
    }
    MyFile out(path);
    if (out.OpenWrite(/*append=*/false) && out.Write(text) && out.Close()) {
      paths[static_cast<std::size_t>(index)] = path;
    } else {
      out.Discard();
      failures[static_cast<std::size_t>(index)] =
          path + ": " + (out.Error().empty() ? std::string("cannot be written") : out.Error());
    }
  });
  for (std::string& path : paths)
    if (!path.empty()) result.written.push_back(std::move(path));
  for (std::string& failure : failures)
    if (!failure.empty()) result.failures.push_back(std::move(failure));
  return result;
}

std::string StationFailuresMessage(const std::vector<std::string>& failures) {
  constexpr std::size_t kListed = 10;
  std::string text = std::to_string(failures.size()) +
                     (failures.size() == 1 ? " station file could not be written:" : " station files could not be written:");
  for (std::size_t i = 0; i < failures.size() && i < kListed; ++i) text += "\r\n" + failures[i];
  if (failures.size() > kListed) text += "\r\n...";
  return text;
}

}  // namespace tessaro

#include "gridwindow/grid_tool_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "data/grid/grid_tools.h"
#include "foundation/file_paths.h"
#include "foundation/geometry.h"
#include "foundation/output_name.h"

namespace tessaro {

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string NamePart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

FileDialogRequest SaveGridDialog(const std::string& folder) {
  FileDialogRequest request;
  request.title = "Save Grid File";
  request.folder = folder;
  request.filter = "Grid Files (*.grd);;All Files (*.*)";
  request.defaultSuffix = "grd";
  return request;
}

FileDialogRequest OpenGridDialog(const std::string& folder) {
  FileDialogRequest request;
  request.title = "Open Grid Files";
  request.folder = folder;
  request.filter =
      "Geosoft (*.grd);;ER Mapper (*.ers);;All Supported Grids (*.grd *.ers);;MapInfo TAB (*.tab);;"
      "All Supported Files (*.grd *.ers *.tab)";
  return request;
}

DifferenceRun RunGridDifference(GridDataDB* a, GridDataDB* b, const std::string& folder) {
  DifferenceRun run;
  if (!a || !b || !a->Difference(*b)) return run;
  run.subtracted = true;
  if (const auto path = Prompts().SaveFile(ProposeOutput(SaveGridDialog(folder), a->fileName, "_DIFF.grd"))) {
    run.saved = a->SaveGrd(*path, true, false);
    run.savedName = NamePart(*path);
  }
  return run;
}

bool RunSaveGrid(GridDataDB* grid, const std::string& folder) {
  if (!grid) return false;
  const auto path = Prompts().SaveFile(ProposeOutput(SaveGridDialog(folder), grid->fileName, "_saved.grd"));
  return path && grid->SaveGrd(*path, true, false);
}

int RunSaveGridsAsXyz(const std::vector<GridDataDB*>& grids) {
  int written = 0;
  for (GridDataDB* grid : grids) {
    if (!grid || !grid->loaded) continue;
    const std::string path = grid->XyzPath("");
    if (!MayWriteOutput(path, path)) continue;
    if (grid->SaveXyz(path)) ++written;
  }
  return written;
}

bool RunSeparateByClass(const std::vector<GridDataDB*>& grids, const std::string& folder) {
  const auto classPath = Prompts().OpenFile(OpenGridDialog(folder));
  if (!classPath) return false;
  for (GridDataDB* grid : grids)
    if (grid) grid->SeparateByClassGrid(*classPath, folder);
  return true;
}

OutputRun RunShiftGridOrigin(const std::vector<GridDataDB*>& grids, const std::string& folder, bool ipAutoLoad) {
  OutputRun run;
  for (GridDataDB* grid : grids) {
    if (!grid || !grid->loaded) continue;
    const std::string output = NamePart(grid->fileName) + "_ORI_MOVED.grd";
    const std::string path = InFolder(folder, output);
    if (!MayWriteOutput(path, output)) continue;
    if (SaveWithNorthShift(*grid, path, kOriginShiftNorth)) ++run.written;
  }
  run.closeWindow = ipAutoLoad;
  run.status = kOutputCompletedText;
  return run;
}

OutputRun RunTrimLeftRight(const std::vector<std::string>& files, const std::string& marginText,
                           const std::string& folder) {
  OutputRun run;
  const int margin = TrimMarginOf(marginText);
  if (margin <= 0) return run;
  for (const std::string& fileName : files) {
    GridDataDB grid(fileName, true);
    if (!grid.loaded) continue;
    const std::string output = grid.file.BaseName + "_LRTrim_" + marginText + ".grd";
    const std::string path = InFolder(folder, output);
    if (!MayWriteOutput(path, output)) continue;
    NullLeftRightMargins(grid, margin);
    if (grid.SaveGrd(path, false, false)) ++run.written;
  }
  run.status = kOutputCompletedText;
  return run;
}

SunReading SunFromDiscPosition(int x, int y, int width, int height) {
  const int halfWidth = width / 2;
  const int halfHeight = height / 2;
  double dx = x - halfWidth;
  const double dy = -(y - halfHeight);  // north is up
  if (dx > -0.001 && dx < 0.001) dx = 0.01;
  const VEC toSun(0, 0, dx, dy);
  SunReading reading;
  // The bearing of due west comes out as 269.99999999999997: whole degrees are kept whole.
  reading.azimuth = static_cast<int>(std::trunc(toSun.bearingDegrees + 1e-9)) % 360;
  const double r = halfWidth > 0 ? std::min(toSun.length / halfWidth, 1.0) : 1.0;
  reading.inclination = static_cast<int>(std::trunc(90.0 - 90.0 * r));
  char text[32];
  std::snprintf(text, sizeof text, "Az: %03d", reading.azimuth);
  reading.azimuthText = text;
  std::snprintf(text, sizeof text, "Inc: %03d", reading.inclination);
  reading.inclinationText = text;
  return reading;
}

bool RunSunAngleGrids(const std::vector<GridDataDB*>& grids, int azimuth, int inclination) {
  bool written = false;
  for (GridDataDB* grid : grids) {
    if (!grid) continue;
    grid->loadCompanion = false;
    if (grid->MakeSunAngleGrid(azimuth, inclination)) written = true;
  }
  return written;
}

std::optional<QImage> RunTernary(GridDataDB* red, GridDataDB* green, GridDataDB* blue) {
  if (!red || !green || !blue) return QImage();
  QImage image;
  if (!red->MakeTernaryImage(*green, *blue, image)) return std::nullopt;
  return image;
}

}  // namespace tessaro

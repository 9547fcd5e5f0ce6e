// The Overlay menu's polygon operations: clip, grid from a polygon attribute, split by an
// attribute, station files and the overlay table in a main window. Every question is asked
// before the work, which runs on the busy-job runner.

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/control_helpers.h"
#include "gridwindow/grid_overlay_files.h"
#include "gridwindow/grid_window_logic.h"
#include "gridwindow/polygon_menu.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/progress.h"
#include "platform/shell.h"

namespace tessaro {

namespace {

MainWindowMaker& MainWindowMakerSlot() {
  static MainWindowMaker maker;
  return maker;
}

std::string& MainProgramOverride() {
  static std::string path;
  return path;
}

constexpr const char* kMainProgramName = "tessaro";

}  // namespace

void TRastelForm::SetMainWindowMaker(MainWindowMaker maker) { MainWindowMakerSlot() = std::move(maker); }

void TRastelForm::SetMainProgram(const std::string& path) { MainProgramOverride() = path; }

std::string TRastelForm::MainProgram() {
  if (!MainProgramOverride().empty()) return MainProgramOverride();
  const std::string folder = FolderWithSlash(QCoreApplication::applicationDirPath().toStdString());
  for (const std::string& candidate :
       {folder + kMainProgramName, folder + "../mainwindow/" + kMainProgramName}) {
    const QFileInfo file(QString::fromStdString(candidate));
    if (file.isFile() && file.isExecutable()) return file.canonicalFilePath().toStdString();
  }
  return kMainProgramName;
}

std::vector<GridDataDB*> TRastelForm::SelectedGrids() const {
  std::vector<GridDataDB*> grids;
  for (const int item : SelectedItems()) {
    const GridTile* tile = PanelOfItem(item);
    GridDataDB* grid = tile ? tile->Grid() : nullptr;
    if (grid && grid->loaded) grids.push_back(grid);
  }
  return grids;
}

void TRastelForm::ConnectPolygonOperations() {
  ClipInside1->setProperty("tag", 1);
  UseAutoClipNames1->setToolTip(
      "Name clipped grids after the last number in their folder: in .../line12/ survey.grd is saved as "
      "survey2C.grd, in .../4_tvh/ as survey4_tvhC.grd; without a number as survey_CLIP.grd. \"Clip Inside\" "
      "writes survey2IC.grd or survey_INSIDE_CLIP.grd");
  UseAutoClipNames1->setStatusTip(UseAutoClipNames1->toolTip());
  connect(Clip1, &QAction::triggered, this, [this] { Clip1Click(Clip1); });
  connect(ClipInside1, &QAction::triggered, this, [this] { Clip1Click(ClipInside1); });
  connect(MakeGridFromPoly1, &QAction::triggered, this, &TRastelForm::GridByPolyattribute1Click);
  connect(SplitGridbyPolyAtrhibuteindex1, &QAction::triggered, this,
          &TRastelForm::SplitGridbyPolyAtrhibuteindex1Click);
  connect(MakeStationFiles1, &QAction::triggered, this, &TRastelForm::MakeStationFiles1Click);
  connect(LoadinTessaro1, &QAction::triggered, this, &TRastelForm::LoadinTessaroMenuClick);
}

namespace {

// Runs work on the busy-job runner, one step per grid on the window's progress bar; what the
// work throws is shown once it has ended.
void RunGridJob(QProgressBar* bar, const std::string& caption, std::int64_t grids,
                const std::function<void(BusyJob&)>& work) {
  bar->setValue(0);
  const auto step = [bar](std::int64_t done, std::int64_t total) {
    if (total <= 0) return;
    bar->setMaximum(static_cast<int>(total));
    bar->setValue(static_cast<int>(std::min(done, total)));
  };
  try {
    RunBusyJob(caption, grids, false, work, step);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

}  // namespace

void TRastelForm::Clip1Click(QAction* sender) {
  const bool clipInside = sender && sender->property("tag").toInt() == 1;
  const bool autoLoadIP = AutoLoadIPChecked();
  std::optional<ClipJob> job =
      PrepareClip(OverlayFileName, clipInside, SelectedGrids(), UseAutoClipNames1->isChecked(), autoLoadIP);
  if (!job) return;
  // One grid at a time, so the bar steps per grid.
  const auto grids = std::move(job->grids);
  RunGridJob(ProgressBar, "Clipping grids", static_cast<std::int64_t>(grids.size()), [&](BusyJob& busy) {
    for (std::size_t i = 0; i < grids.size(); ++i) {
      job->grids = {grids[i]};
      RunClip(*job);
      busy.Update(static_cast<std::int64_t>(i) + 1);
    }
  });
  if (CloseAfterClip(autoLoadIP, AutoRunClipRequested())) close();
  ReadFileListAgain();
  ShowSelectedGrids(false);
  StatusPanels[4]->setText(kClipCompleted);
}

void TRastelForm::GridByPolyattribute1Click() {
  const std::vector<GridDataDB*> grids = SelectedGrids();
  if (grids.empty()) {
    // Nothing to make a grid from: only the overlay checks speak.
    OverlayReady(OverlayFileName, kSelectOverlayAttributeGrid);
    return;
  }
  GridDataDB* grid = grids.front();
  const std::optional<AttributeJob> job = PrepareAttributeGrid(OverlayFileName, *grid);
  if (!job) return;
  RunGridJob(ProgressBar, "Making grid from polygon attribute", 1, [&](BusyJob& busy) {
    grid->GridFromPolygonAttribute(job->polygons, job->index, job->output);
    busy.Update(1);
  });
  RefreshSelection();
}

void TRastelForm::SplitGridbyPolyAtrhibuteindex1Click() {
  const std::optional<AttributeJob> job = PrepareSplit(OverlayFileName);
  if (!job) return;
  const std::vector<GridDataDB*> grids = SelectedGrids();
  if (!grids.empty()) {
    GridDataDB* grid = grids.front();
    RunGridJob(ProgressBar, "Splitting grid by polygon attribute", 1, [&](BusyJob& busy) {
      grid->SplitByPolygonAttribute(job->polygons, job->index);
      busy.Update(1);
    });
  }
  RefreshSelection();
}

void TRastelForm::MakeStationFiles1Click() {
  const std::optional<StationSettings> settings = PrepareStationFiles(OverlayFileName);
  if (!settings) return;
  const HourglassCursor hourglass;
  const TabGrid* layer = GetOverlayTable();
  const std::vector<GridDataDB*> grids = SelectedGrids();
  std::vector<std::string> failures;
  if (layer && !grids.empty()) {
    RunGridJob(ProgressBar, "Making station files", static_cast<std::int64_t>(grids.size()), [&](BusyJob& busy) {
      for (std::size_t i = 0; i < grids.size(); ++i) {
        StationFilesResult result = WriteStationFiles(*grids[i], *layer, *settings);
        failures.insert(failures.end(), result.failures.begin(), result.failures.end());
        busy.Update(static_cast<std::int64_t>(i) + 1);
      }
    });
  }
  RefreshSelection();
  if (!failures.empty()) ShowError(StationFailuresMessage(failures), "File Error");
}

void TRastelForm::LoadinTessaroMenuClick() {
  if (!LoadInTessaroReady(OverlayFileName)) return;
  const MainWindowMaker& maker = MainWindowMakerSlot();
  if (!maker) {
    // No main window lives in this process: the main program opens the table on its command
    // line. The path is one argument, so blanks in it stay part of the name.
    const std::string program = MainProgram();
    if (!Shell().StartDetached(program, {OverlayFileName}, ""))
      ShowError("Unable to run '" + program + " " + OverlayFileName + "'");
    return;
  }
  if (QWidget* window = maker(this, OverlayFileName)) window->show();
}

}  // namespace tessaro

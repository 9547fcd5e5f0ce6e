// The grid window's grid tools: difference, saves, class separation, origin shift, trim, the
// sun-angle grids chosen on the sun disc and the ternary image tile. The work itself is done by
// the window-free runs of grid_tool_runs.h; these handlers gather the selection, run them as busy
// jobs and then re-read the list, select and show.

#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>

#include "gridwindow/grid_tool_runs.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "gridwindow/ui/sun_disc.h"
#include "platform/progress.h"

namespace tessaro {

namespace {

// Runs a grid tool as a busy job; what it throws is shown, and the result is then the default.
template <typename Result, typename Work>
Result RunTool(const std::string& caption, Work work) {
  Result result{};
  try {
    RunBusyJob(caption, 0, false, [&](BusyJob&) { result = work(); });
  } catch (const std::exception& error) {
    ShowError(error.what());
    return Result{};
  }
  return result;
}

}  // namespace

void TRastelForm::ConnectGridTools() {
  SunAngleMenu1 = menuBar()->addAction("Sun Angle");
  SunAngleMenu1->setObjectName("SunAngleMenu1");
  SunAngleMenu1->setVisible(false);
  connect(Difference1, &QAction::triggered, this, &TRastelForm::MenuDifferenceClick);
  connect(SaveGrid1, &QAction::triggered, this, &TRastelForm::MenuSaveGridClick);
  connect(SaveGridsAsXYZ1, &QAction::triggered, this, &TRastelForm::SaveGridsasXYZ1Click);
  connect(SeparateGridByGridValues1, &QAction::triggered, this, &TRastelForm::SeparateGridByGridValues1Click);
  connect(ShiftGridOrigin1, &QAction::triggered, this, &TRastelForm::ShiftGridOrigin1Click);
  connect(TrimLeftRightCells1, &QAction::triggered, this, &TRastelForm::MenuTrimLeftRightCells1Click);
  connect(SunAngleMenu1, &QAction::triggered, this, &TRastelForm::SunAngleMenu1Click);
  connect(Ternary1, &QAction::triggered, this, &TRastelForm::MenuTernaryClick);
  connect(SunAngleDisc, &SunDisc::sunChosen, this, &TRastelForm::MakeSunAngleGrids);
  connect(SunAngleDisc, &SunDisc::dragged, this, [this](int x, int y) {
    StatusPanels[0]->setText(QString("X: %1").arg(x));
    StatusPanels[1]->setText(QString("Y: %1").arg(y));
  });
}

void TRastelForm::MenuDifferenceClick() {
  const std::vector<int> selected = SelectedItems();
  if (selected.size() < 2) return;
  GridTile* tileA = PanelOfItem(selected[0]);
  GridTile* tileB = PanelOfItem(selected[1]);
  if (!tileA || !tileB || !tileA->Grid() || !tileB->Grid()) return;
  const std::string nameA = FileList->Text(selected[0]);
  const std::string nameB = FileList->Text(selected[1]);
  const std::string folder = ListFolder();
  const DifferenceRun run = RunTool<DifferenceRun>(
      "Difference", [&] { return RunGridDifference(tileA->Grid(), tileB->Grid(), folder); });
  if (!run.subtracted) return;
  ReapplyRequest = true;
  // A's tile is built again from its file, so the window shows A as stored.
  FileList->SetTile(selected[0], nullptr);
  FileListBox1->Tag = 1;
  FillFileList(FileList->Folder(), FileList->Mask());
  std::vector<int> again;
  for (const std::string& name : {nameA, nameB, run.savedName})
    if (const int item = name.empty() ? -1 : FileList->Find(name); item >= 0) again.push_back(item);
  std::sort(again.begin(), again.end());
  again.erase(std::unique(again.begin(), again.end()), again.end());
  SelectItems(again);
  FileListBox1->Tag = 0;
  FileListChange();
  ShowSelectedGrids(false);
}

void TRastelForm::MenuSaveGridClick() {
  const std::vector<GridDataDB*> grids = SelectedTileGrids();
  if (grids.empty()) return;
  const std::string folder = ListFolder();
  RunTool<bool>("Saving grid", [&] { return RunSaveGrid(grids.front(), folder); });
  RefreshSelection();
}

void TRastelForm::SaveGridsasXYZ1Click() {
  const std::vector<GridDataDB*> grids = SelectedTileGrids();
  RunTool<int>("Saving XYZ", [&] { return RunSaveGridsAsXyz(grids); });
}

void TRastelForm::SeparateGridByGridValues1Click() {
  const std::vector<GridDataDB*> grids = SelectedTileGrids();
  const std::string folder = ListFolder();
  if (RunTool<bool>("Separating grids", [&] { return RunSeparateByClass(grids, folder); })) RefreshSelection();
}

void TRastelForm::ShiftGridOrigin1Click() {
  const std::vector<GridDataDB*> grids = SelectedTileGrids();
  const std::string folder = ListFolder();
  const bool autoLoad = AutoLoadIPChecked();
  const OutputRun run =
      RunTool<OutputRun>("Shifting grid origin", [&] { return RunShiftGridOrigin(grids, folder, autoLoad); });
  if (run.closeWindow) {
    close();
    return;
  }
  ReadFileListAgain();
  ShowSelectedGrids(false);
  if (!run.status.empty()) StatusPanels[4]->setText(QString::fromStdString(run.status));
}

void TRastelForm::MenuTrimLeftRightCells1Click() {
  std::vector<std::string> files;
  for (const int item : SelectedItems())
    if (!PanelOfItem(item) || PanelOfItem(item)->Grid()) files.push_back(FileList->PathOf(item));
  const std::string margin = EditTrimMargin->text().toStdString();
  const std::string folder = ListFolder();
  const OutputRun run =
      RunTool<OutputRun>("Trimming grids", [&] { return RunTrimLeftRight(files, margin, folder); });
  if (run.status.empty()) return;
  ReadFileListAgain();
  ShowSelectedGrids(false);
  StatusPanels[4]->setText(QString::fromStdString(run.status));
}

void TRastelForm::SunAngleMenu1Click() {
  // Looks up the first selected tile's grid; nothing more is done with it.
  (void)SelectedTileGrids();
}

void TRastelForm::SetSunFromDisc(int x, int y) { SunAngleDisc->Place(QPoint(x, y)); }

void TRastelForm::MakeSunAngleGrids(int azimuth, int inclination) {
  const std::vector<GridDataDB*> grids = SelectedTileGrids();
  const bool written =
      RunTool<bool>("Sun angle grids", [&] { return RunSunAngleGrids(grids, azimuth, inclination); });
  if (written) {
    ReapplyRequest = true;
    ShowSelectedGrids(false);
  }
  SunAngleDisc->ComputationDone();
}

void TRastelForm::MenuTernaryClick() {
  std::array<GridDataDB*, 3> channels{};
  const std::vector<int> selected = SelectedItems();
  for (std::size_t i = 0; i < channels.size() && i < selected.size(); ++i)
    if (GridTile* tile = PanelOfItem(selected[i])) channels[i] = tile->Grid();
  const std::optional<QImage> image = RunTool<std::optional<QImage>>(
      "Ternary image", [&] { return RunTernary(channels[0], channels[1], channels[2]); });
  if (!image) return;
  // The ground's proportions, which cells of unequal sides make other than the picture's own.
  double aspect = 0;
  if (channels[0]) {
    const GrdHeader& ground = channels[0]->header;
    aspect = ground.NE * ground.DE / (ground.NV * ground.DV);
  }
  auto tile = std::make_unique<GridTile>(Panel1, *image, "RGB TERNARY IMAGE", aspect);
  FileList->AddPictureItem(kTernaryItemText, std::move(tile));
}

}  // namespace tessaro

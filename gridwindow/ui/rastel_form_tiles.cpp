// The grid window's tiles: opening a grid, the tile pass, preparing a tile's grid, the re-apply
// pass, zoom and the arrangements.

#include <algorithm>

#include "data/grid/ui/grid_image.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/ui/control_helpers.h"
#include "gridwindow/grid_window_logic.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/progress.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"

namespace tessaro {

namespace {

// Sets a view's size and the grid's image size together (the grid converts pixels by it).
void SizeView(GridTile& tile, int width, int height) {
  GridDataDB* grid = tile.Grid();
  QLabel* view = tile.Image();
  if (!grid || !view) return;
  grid->imageWidth = std::clamp(width, 0, QWIDGETSIZE_MAX);
  grid->imageHeight = std::clamp(height, 0, QWIDGETSIZE_MAX);
  view->resize(grid->imageWidth, grid->imageHeight);
}

}  // namespace

GridTile* TRastelForm::PanelOfItem(int item) const { return FileList->Tile(item); }

QLabel* TRastelForm::ImageOfPanel(const GridTile* panel) const { return panel ? panel->Image() : nullptr; }

GridDataDB* TRastelForm::GridOfImage(const QWidget* image) const { return GridOfView(image); }

void TRastelForm::OpenGridFile(const std::string& path) {
  const HourglassCursor hourglass;
  CurrentFileName = path;
  std::string folder, name, base, ext;
  SplitPath(ToForwardSlashes(path), folder, name, base, ext);
  if (!folder.empty()) SetListFolder(folder);
  int item = FileList->Find(name);
  if (item < 0) item = CurrentItem();
  if (item >= 0) {
    std::vector<int> selected = SelectedItems();
    if (std::find(selected.begin(), selected.end(), item) == selected.end()) selected.push_back(item);
    std::sort(selected.begin(), selected.end());
    SelectItems(selected);
    FileListBox1->selectionModel()->setCurrentIndex(FileList->index(item), QItemSelectionModel::NoUpdate);
  }
  OpenDialog.folder = SaveDialogTab.folder = SaveDialogGrid.folder = ListFolder();
  SetCaption("Rastel: " + VersionString("v", 4) + " - " + path);
  FileListBox1Click();
}

void TRastelForm::Open1Click() {
  OpenDialog.fileName.clear();
  FileDialogRequest request = OpenDialog;
  // The first filter, "Geosoft (*.grd)", is the one offered.
  if (const auto chosen = Prompts().OpenFile(request)) {
    OpenGridFile(*chosen);
    ZoomExtents1Click();
  }
  UpdateRecentFilesMenu();
}

void TRastelForm::SetCaption(const std::string& text) { setWindowTitle(DisplayText(text)); }

void TRastelForm::FreeOrphans() { orphans_.clear(); }

void TRastelForm::CopyOptionsInto(GridDataDB& grid, bool beforePaint) {
  grid.histogram.equalise = CheckBoxHistogram->isChecked();
  grid.greyScale = CheckBoxGreyScale->isChecked();
  grid.invertColour = CheckBoxInverseColour->isChecked();
  grid.sunAngle = CheckBoxSunAngle->isChecked();
  grid.rangeFromCells = false;
  grid.customNull = ArdelDBFFile1->isChecked();
  if (grid.customNull) grid.nullValue = 99999.0f;
  grid.setLimits = CheckBoxUseSetLimits->isChecked();
  if (grid.setLimits) {
    grid.displayMin = static_cast<float>(PickedMin);
    grid.displayMax = static_cast<float>(PickedMax);
  }
  grid.colourTableName = SelectedLutName();
  // The rebuild request reaches the grid before its paint, so it acts in this pass.
  grid.rebuildEqualisation = HistogramRebuildRequest;
  if (beforePaint) {
    if (GridImages* images = ImagesOf(grid)) images->progress = nullptr;  // the busy job steps the bar
    // The file named in the box colours every paint until another is chosen or the box is
    // cleared; then the grid's own ".hst" (or a histogram built from its cells) takes over.
    if (!UseNamedHistogramFile(grid)) ForgetNamedHistogramFile(grid);
  } else {
    UseNamedHistogramFile(grid);
  }
}

bool TRastelForm::UseNamedHistogramFile(GridDataDB& grid) const {
  const std::string histogramFile = EditHistogramName->text().toStdString();
  if (histogramFile.empty()) return false;
  const std::string path = ResolveInFolder(histogramFile);
  if (FindExistingFile(path).empty()) return false;
  grid.histogram.fileName = path;
  grid.histogram.loaded = false;
  return true;
}

void TRastelForm::ForgetNamedHistogramFile(GridDataDB& grid) {
  GridHistogram& histogram = grid.histogram;
  if (histogram.fileName.empty()) return;
  const std::string own = GridHistogram::OwnHstPath(grid.fileName);
  if (!own.empty() && histogram.fileName == FindExistingFile(own)) return;
  histogram.fileName.clear();
  histogram.loaded = false;
}

void TRastelForm::LoadAndRenderGrids(const std::vector<GridDataDB*>& grids) {
  if (grids.empty()) return;
  std::vector<bool> wasLoaded;
  for (GridDataDB* grid : grids) {
    wasLoaded.push_back(grid->loaded);
    if (GridImages* images = ImagesOf(*grid)) images->SetBusy(true);
  }
  ProgressBar->setValue(0);
  ProgressBar->show();
  const auto step = [this](std::int64_t done, std::int64_t total) {
    if (total <= 0) return;
    ProgressBar->setMaximum(1000);
    ProgressBar->setValue(static_cast<int>(std::min<std::int64_t>(done * 1000 / total, 1000)));
  };
  const std::string caption = grids.size() == 1 ? "Reading " + grids.front()->file.Name : "Reading grids";
  try {
    RunBusyJob(caption, 0, false, [&grids](BusyJob&) {
      for (GridDataDB* grid : grids) grid->LoadAndRender();
    }, step);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
  ProgressBar->setValue(0);
  for (std::size_t i = 0; i < grids.size(); ++i) {
    if (!wasLoaded[i] && grids[i]->loaded) ++gridsRead_;
    if (GridImages* images = ImagesOf(*grids[i])) {
      images->SetBusy(false);
      if (QLabel* view = images->View()) view->update();
    }
  }
}

void TRastelForm::AfterPrepare(GridDataDB& grid) {
  grid.histogram.colourTableName = grid.colourTableName;
  grid.histogram.inverted = grid.invertColour;
  Chart1->SetTitle(grid.file.BaseName);
  if (!CheckBoxUseSetLimits->isChecked()) {
    LimitMin = grid.histogram.min;
    LimitMax = grid.histogram.max;
  }
  UseNamedHistogramFile(grid);
  LoadinTessaro1->setEnabled(!OverlayFileName.empty());
  FullOverlayStep(grid);
}

QLabel* TRastelForm::CreateGridPanel(const std::string& fileName, GridDataDB* grid) {
  if (fileName.empty()) return nullptr;
  const std::string path = ResolveInFolder(fileName);
  GridTile* tile = nullptr;
  if (!grid) {
    // The new tile becomes its item's when the list shows the file and the item has none;
    // otherwise nothing holds it beyond the next pass.
    auto made = std::make_unique<GridTile>(Panel1);
    made->appliedRevision = reapplyRevision_;
    tile = made.get();
    grid = made->Grid();
    std::string folder, name, base, ext;
    SplitPath(path, folder, name, base, ext);
    const int item = FolderWithSlash(folder) == ListFolder() ? FileList->Find(name) : -1;
    if (item >= 0 && !PanelOfItem(item))
      FileList->SetTile(item, std::move(made));
    else
      orphans_.push_back(std::move(made));
  }
  const HourglassCursor hourglass;
  grid->SetFileName(path);
  CopyOptionsInto(*grid, true);
  LoadAndRenderGrids({grid});
  AfterPrepare(*grid);
  if (tile) return tile->Image();
  for (GridTile* shown : FileList->Tiles())
    if (shown->Grid() == grid) return shown->Image();
  return nullptr;
}

void TRastelForm::ShowSelectedGrids(bool repaint) {
  if (Closing || DisableDisplay1->isChecked()) return;
  if (inTilePass_) {  // asked for by an event while a pass waits for its grids: runs after it
    tilePassPending_ = true;
    return;
  }
  inTilePass_ = true;
  FreeOrphans();
  const int generation = listGeneration_;
  const std::vector<int> selected = SelectedItems();
  const int n = static_cast<int>(selected.size());
  const TileArrangement arrangement = ArrangeTiles(n, CheckBoxOneColumn->isChecked(), CheckBoxOneRow->isChecked());
  for (GridTile* tile : FileList->Tiles()) tile->hide();
  if (ReapplyRequest) ++reapplyRevision_;

  // Which tiles are new and which are re-applied; the grids of both are read and painted in
  // one busy job.
  // reapply: the options and overlays reach the tile's grid in this pass (a new tile, a re-apply
  // pass, or a tile that was hidden while one ran).
  struct Placed {
    int item;
    GridTile* tile;
    bool fresh;
    bool reapply;
  };
  std::vector<Placed> placed;
  std::vector<GridDataDB*> toPrepare;
  for (const int item : selected) {
    GridTile* tile = PanelOfItem(item);
    bool fresh = false;
    if (!tile) {
      FileList->SetTile(item, std::make_unique<GridTile>(Panel1));
      tile = PanelOfItem(item);
      fresh = true;
    }
    GridDataDB* grid = tile->Grid();
    const bool reapply = fresh || ReapplyRequest || tile->appliedRevision != reapplyRevision_;
    tile->appliedRevision = reapplyRevision_;
    if (grid && reapply) {
      if (fresh) grid->SetFileName(FileList->PathOf(item));
      CopyOptionsInto(*grid, true);
      toPrepare.push_back(grid);
    }
    placed.push_back({item, tile, fresh, reapply});
  }
  {
    const HourglassCursor hourglass;
    LoadAndRenderGrids(toPrepare);
  }
  if (listGeneration_ != generation) {
    // The list was filled anew while the grids were read (input is held off only where a
    // progress display is installed): the pass starts again on the new list.
    inTilePass_ = false;
    tilePassPending_ = false;
    ShowSelectedGrids(false);
    return;
  }
  std::vector<GridDataDB*> toRepaint;
  GridDataDB* lastPrepared = nullptr;
  const std::string version = VersionString("", 2);
  for (int i = 0; i < n; ++i) {
    const Placed& place = placed[static_cast<std::size_t>(i)];
    if (i == 0) SetCaption(OneTileCaption(version, ListFolder(), FileList->Text(place.item)));
    if (i == 1) SetCaption(SeveralTilesCaption(version, ListFolder()));
    GridTile& tile = *place.tile;
    const TilePlace rect = PlaceTile(i, arrangement, Panel1->width(), Panel1->height());
    if (!tile.Grid()) {  // a composed picture: placed and stretched, nothing to prepare
      tile.setGeometry(rect.left, rect.top, rect.width, rect.height);
      tile.FollowGridSize();
      tile.show();
      continue;
    }
    GridDataDB& grid = *tile.Grid();
    if (place.reapply) AfterPrepare(grid);
    tile.setGeometry(rect.left, rect.top, rect.width, rect.height);
    if (QLabel* view = tile.Image()) {
      view->move(0, 0);
      WatchTileImage(view);
    }
    if (ReapplyRequest || (place.reapply && !place.fresh)) {
      CopyOptionsInto(grid, false);
      if (repaint) toRepaint.push_back(&grid);
      lastPrepared = &grid;
    } else {
      const bool profileShowing = ProfileWindow && ProfileWindow->isVisible();
      const bool digitising = DigitisingActive();
      if (profileShowing || digitising) {
        LightOverlayStep(grid, profileShowing, digitising);
        if (QLabel* view = tile.Image()) view->update();
      }
      if (place.fresh) lastPrepared = &grid;
      Chart1->SetTitle(grid.file.BaseName);
    }
    grid.FitImage(rect.width, rect.height);
    tile.FollowGridSize();
    tile.show();
  }
  if (!toRepaint.empty()) {
    LoadAndRenderGrids(toRepaint);
    for (GridDataDB* grid : toRepaint) AfterPrepare(*grid);
  }
  if (!lastPrepared)
    for (const Placed& place : placed)
      if (place.tile->Grid()) lastPrepared = place.tile->Grid();
  if (lastPrepared) FillChartsStep(*lastPrepared);
  ReapplyRequest = false;
  inTilePass_ = false;
  if (tilePassPending_) {
    tilePassPending_ = false;
    ShowSelectedGrids(false);
  }
}

void TRastelForm::RefreshSelection() {
  ReadFileListAgain();
  ReapplyRequest = true;
  ShowSelectedGrids(false);
}

void TRastelForm::ReadFileListAgain() {
  FileListBox1->Tag = 1;
  std::vector<std::string> remembered;
  for (const int item : SelectedItems()) remembered.push_back(FileList->Text(item));
  // The list is read again (new outputs appear); tiles of the names still listed stay.
  // The list keeps its width however long the new names are (it elides them, and its hint
  // shows a name whole), so the tiles and the window keep their shape.
  FillFileList(FileList->Folder(), FileList->Mask());
  std::vector<int> again;
  for (const std::string& text : remembered)
    if (const int item = FileList->Find(text); item >= 0) again.push_back(item);
  SelectItems(again);
  FileListBox1->Tag = 0;
}

void TRastelForm::FileListBox1Click() {
  if (FileListBox1->Tag == 1) return;
  ShowSelectedGrids(false);
}

void TRastelForm::ZoomImages(float factor, bool move, int left, int top) {
  if (factor == 0.0f) return;
  for (GridTile* tile : FileList->Tiles()) {
    QLabel* view = tile->Image();
    if (!tile->isVisible() || !view) continue;
    SizeView(*tile, ZoomedSize(view->width(), factor), ZoomedSize(view->height(), factor));
    if (move) view->move(left, top);
  }
}

void TRastelForm::ZoomOut1Click() { ZoomImages(1.25f, false, 0, 0); }

void TRastelForm::ZoomIn1Click() { ZoomImages(0.8f, false, 0, 0); }

void TRastelForm::ZoomExtents1Click() {
  if (Closing) return;
  for (GridTile* tile : FileList->Tiles()) {
    QLabel* view = tile->Image();
    if (!tile->isVisible() || !view) continue;
    view->move(0, 0);
    if (GridDataDB* grid = tile->Grid()) {
      grid->FitImage(tile->width(), tile->height());
      tile->FollowGridSize();
    }
  }
}

void TRastelForm::FitWidth1Click() {
  for (GridTile* tile : FileList->Tiles()) {
    if (!tile->isVisible() || !tile->Image() || !tile->Grid()) continue;
    tile->Grid()->FitWidth(tile->width());
    tile->FollowGridSize();
  }
}

void TRastelForm::FitHeight1Click() {
  for (GridTile* tile : FileList->Tiles()) {
    if (!tile->isVisible() || !tile->Image() || !tile->Grid()) continue;
    tile->Grid()->FitHeight(tile->height());
    tile->FollowGridSize();
  }
}

void TRastelForm::FormResize() {
  if (!isVisible()) return;
  ShowSelectedGrids(false);
  if (AutoLoadIPChecked() && AutoRunClipRequested() && !UnattendedClipDone && !StartPending()) {
    UnattendedClipDone = true;
    UnattendedClipStep();
    Timer1->start();
  }
}

void TRastelForm::CheckBoxOneColumnClick(QCheckBox* sender) {
  ReapplyRequest = false;
  if (sender == CheckBoxOneColumn && CheckBoxOneColumn->isChecked()) CheckBoxOneRow->setChecked(false);
  if (sender == CheckBoxOneRow && CheckBoxOneRow->isChecked()) CheckBoxOneColumn->setChecked(false);
  ShowSelectedGrids(false);
}

void TRastelForm::GroupBox1DblClick() {
  FilterHintsShown = !FilterHintsShown;
  // With hints shown the combo is the fixed list of its masks; without, any mask can be typed.
  const bool editable = !FilterHintsShown;
  const QSignalBlocker blocker(ComboBoxFilter);
  const QString text = ComboBoxFilter->currentText();
  ComboBoxFilter->setEditable(editable);
  if (editable) {
    ComboBoxFilter->setEditText(text);
    if (QLineEdit* edit = ComboBoxFilter->lineEdit()) edit->installEventFilter(this);
  }
}

}  // namespace tessaro

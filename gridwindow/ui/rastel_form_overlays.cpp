// The grid window's profiles and overlays: the profile window and its charts, "Save Profiles",
// the overlay table, the tenement zones and the line files drawn beside a grid.

#include <QActionGroup>
#include <filesystem>
#include <memory>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "foundation/settings.h"
#include "gridwindow/grid_overlay_files.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/text_codec.h"

namespace tessaro {

namespace {

// The window's open dialog offering "All Supported Files" (its fifth filter) first.
FileDialogRequest AllSupportedFilesRequest(const FileDialogRequest& dialog) {
  FileDialogRequest request = dialog;
  request.fileName.clear();
  const QStringList filters = QString::fromStdString(dialog.filter).split(";;");
  if (filters.size() >= 5) {
    QStringList offered = filters;
    offered.move(4, 0);
    request.filter = offered.join(";;").toStdString();
  }
  return request;
}

bool IsExistingFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace

void TRastelForm::ConnectProfilesAndOverlays() {
  connect(DrawProfile1, &QAction::triggered, this, &TRastelForm::MenuDrawProfileClick);
  connect(SaveProfiles1, &QAction::triggered, this, &TRastelForm::MenuSaveProfilesClick);
  for (QAction* item : {ShowTenement1, Zone521, Zone531, Zone541, AnyWhere1})
    connect(item, &QAction::triggered, this, &TRastelForm::MenuTenementShowHideClick);
  connect(SelectFile1, &QAction::triggered, this, &TRastelForm::SelectFileTenementClick);
  connect(OverlayLoad1, &QAction::triggered, this, &TRastelForm::MenuOverlayLoadClick);
  connect(OverlayClear1, &QAction::triggered, this, &TRastelForm::MenuOverlayClearClick);
  connect(MenuOverlayconifexists, &QAction::triggered, this, &TRastelForm::MenuOverlayconifexistsClick);
  connect(MenuOverlayoutifexists, &QAction::triggered, this, &TRastelForm::MenuOverlayoutifexistsClick);
  connect(ButtonOverlayConToggle, &QPushButton::clicked, this, &TRastelForm::ButtonOverlayConToggleClick);
  connect(ButtonOvelayIpdToggle, &QPushButton::clicked, this, &TRastelForm::ButtonOvelayIpdToggleClick);
}

void TRastelForm::ReleaseProfilesAndOverlays() {
  delete ProfileLine;
  ProfileLine = nullptr;
  OverlayTableCache.reset();
  OverlayTable = nullptr;
  // The profile window is a child of the window and goes with it.
}

// --- Profiles ------------------------------------------------------------------------------

bool TRastelForm::ProfileWindowShowing() const { return ProfileWindow && ProfileWindow->isVisible(); }

std::vector<GridDataDB*> TRastelForm::ShownTileGrids(int* tileCount) const {
  std::vector<GridDataDB*> grids;
  int count = 0;
  for (QObject* child : Panel1->children()) {
    const auto* tile = qobject_cast<const GridTile*>(child);
    if (!tile || !tile->isVisibleTo(Panel1)) continue;
    ++count;
    if (GridDataDB* grid = GridOfImage(tile->Image())) grids.push_back(grid);
  }
  if (tileCount) *tileCount = count;
  return grids;
}

void TRastelForm::MenuDrawProfileClick() {
  if (!DrawProfile1->isChecked()) return;
  if (!ProfileWindow) ProfileWindow = new TMultiProfileForm(this);
  ProfileWindow->ShowBeside(*this, *Panel1);
}

void TRastelForm::UpdateProfiles() {
  if (ProfileWindowShowing()) {
    int tileCount = 0;
    const std::vector<GridDataDB*> grids = ShownTileGrids(&tileCount);
    PlotProfiles(*ProfileWindow, grids, tileCount, ProfileLine);
  }
  ShowSelectedGrids(false);
}

void TRastelForm::MenuSaveProfilesClick() {
  if (!ProfileWindowShowing()) return;
  AskAndSaveProfiles(ShownTileGrids());
}

// --- Overlays ------------------------------------------------------------------------------

void TRastelForm::LoadOverlayFile(const std::string& path) {
  if (!IsExistingFile(path)) return;
  ReapplyRequest = true;
  OverlayFileName = path;
  RegWriteString("Overlay.FileName", path, kRastelSection);
  OverlayTable = GetOverlayTable();
  LoadinTessaro1->setEnabled(true);
  RefreshSelection();
  std::string folder, name, base, extension;
  SplitPath(ToForwardSlashes(path), folder, name, base, extension);
  StatusPanels[12]->setText(DisplayText(name));
}

TabGrid* TRastelForm::GetOverlayTable() {
  const HourglassCursor hourglass;
  if (!OverlayTableCache) OverlayTableCache = std::make_unique<OverlaySlot>();
  OverlayTable = CachedOverlayTable(*OverlayTableCache, OverlayFileName);
  return OverlayTable;
}

void TRastelForm::MenuTenementShowHideClick() {
  ReapplyRequest = true;
  ShowSelectedGrids(false);
}

void TRastelForm::SelectFileTenementClick() {
  const auto chosen = Prompts().OpenFile(AllSupportedFilesRequest(OpenDialog));
  if (!chosen) return;
  ReapplyRequest = true;
  const QAction* zones[] = {Zone521, Zone531, Zone541, AnyWhere1};
  const TenementZone kinds[] = {TenementZone::Zone52, TenementZone::Zone53, TenementZone::Zone54,
                                TenementZone::AnyWhere};
  for (std::size_t i = 0; i < TenementFileNames.size(); ++i) {
    if (!zones[i]->isChecked()) continue;
    TenementFileNames[i] = *chosen;
    StoreTenementFileName(kinds[i], *chosen);
  }
  ShowSelectedGrids(false);
}

void TRastelForm::MenuOverlayLoadClick() {
  if (const auto chosen = Prompts().OpenFile(AllSupportedFilesRequest(OpenDialog))) LoadOverlayFile(*chosen);
}

void TRastelForm::MenuOverlayClearClick() {
  ReapplyRequest = true;
  OverlayFileName.clear();
  OverlayTableCache.reset();
  OverlayTable = nullptr;
  LoadinTessaro1->setEnabled(false);
  // "Overlay.FileName" keeps the path, so "Load Recent" brings the overlay back.
  RefreshSelection();
}

void TRastelForm::MenuOverlayconifexistsClick() { RefreshSelection(); }

void TRastelForm::MenuOverlayoutifexistsClick() { RefreshSelection(); }

void TRastelForm::ButtonOverlayConToggleClick() {
  MenuOverlayconifexists->setChecked(!MenuOverlayconifexists->isChecked());
  RefreshSelection();
}

void TRastelForm::ButtonOvelayIpdToggleClick() {
  MenuOverlayoutifexists->setChecked(!MenuOverlayoutifexists->isChecked());
  RefreshSelection();
}

}  // namespace tessaro

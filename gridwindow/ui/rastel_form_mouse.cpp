// The grid window's mouse: the read-out and linked cursor markers, pan, box zoom, the probe, the
// profile line, polygon digitising and the wheel; and the details memo laid over the window.

#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "data/grid/grid_model.h"
#include "foundation/stats.h"
#include "gridwindow/grid_details.h"
#include "gridwindow/grid_image_saves.h"
#include "gridwindow/ui/details_memo.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/grid_tile_mouse.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/progress.h"
#include "platform/text_codec.h"

namespace tessaro {

namespace {

GridMouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return GridMouseButton::Left;
    case Qt::RightButton: return GridMouseButton::Right;
    case Qt::MiddleButton: return GridMouseButton::Middle;
    default: return GridMouseButton::Other;
  }
}

// Hands the tile images' mouse events, the window's wheel and the memo's Ctrl+wheel to the
// window's handlers, and keeps the shown memo over the client area.
class TileMouseFilter final : public QObject {
 public:
  explicit TileMouseFilter(TRastelForm& form) : QObject(&form), form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove: {
        auto* image = qobject_cast<QWidget*>(watched);
        if (!image || GridOfView(image) == nullptr) break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress)
          form_.ImageMouseDown(image, mouse->button(), mouse->modifiers(), at.x(), at.y());
        else if (event->type() == QEvent::MouseButtonRelease)
          form_.ImageMouseUp(image, mouse->button(), mouse->modifiers(), at.x(), at.y());
        else
          form_.ImageMouseMove(image, mouse->modifiers(), at.x(), at.y());
        return true;
      }
      case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const bool onMemo = watched != &form_;
        // The memo scrolls itself with a plain wheel; Ctrl sizes its font through the window.
        if (onMemo && !(wheel->modifiers() & Qt::ControlModifier)) break;
        form_.FormMouseWheel(wheel->modifiers(), wheel->angleDelta().y());
        return true;
      }
      case QEvent::Resize:
        if (watched == &form_ && !form_.DetailsMemo->isHidden()) {
          QWidget* client = form_.centralWidget();
          form_.DetailsMemo->setGeometry(client ? client->geometry() : form_.rect());
        }
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TRastelForm& form_;
};

}  // namespace

void TRastelForm::ConnectMouse() {
  TileMouseWatcher = new TileMouseFilter(*this);
  installEventFilter(TileMouseWatcher);
  DetailsMemo->viewport()->installEventFilter(TileMouseWatcher);

  DigitizeSave1 = new QAction("Save...", this);
  DigitizeSave1->setObjectName("SaveDigitize1");
  DigitizeSave1->setVisible(false);
  for (QObject* holder : DigitizeEnd1->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(holder)) menu->insertAction(DigitizeClear1, DigitizeSave1);
  ApplyDigitiseMenu();
  connect(DigitizeStart1, &QAction::triggered, this, &TRastelForm::MenuStartDigitizeClick);
  connect(DigitizeEnd1, &QAction::triggered, this, &TRastelForm::MenuStopDigitizeClick);
  connect(DigitizeSave1, &QAction::triggered, this, &TRastelForm::MenuSaveDigitizeClick);
  connect(DigitizeClear1, &QAction::triggered, this, &TRastelForm::MenuClearDigitizeClick);
  connect(DigitizeUndo1, &QAction::triggered, this, &TRastelForm::MenuUndoLastPointClick);

  connect(ViewDetails1, &QAction::triggered, this, &TRastelForm::ViewDetails1Click);
  connect(static_cast<tessaro::DetailsMemo*>(DetailsMemo), &tessaro::DetailsMemo::doubleClicked, this,
          &TRastelForm::DetailsMemoDblClick);
}

void TRastelForm::WatchTileImage(QWidget* image) {
  // Installing an installed filter again only moves it to the front: each image is watched once.
  if (image) image->installEventFilter(TileMouseWatcher);
}

std::vector<GridDataDB*> TRastelForm::ShownGrids() const {
  std::vector<GridDataDB*> shown;
  for (const int item : SelectedItems()) {
    GridTile* tile = PanelOfItem(item);
    if (!tile || !tile->isVisible()) continue;
    if (GridDataDB* grid = GridOfImage(ImageOfPanel(tile))) shown.push_back(grid);
  }
  return shown;
}

// --- Mouse on the tile images --------------------------------------------------------------

void TRastelForm::ImageMouseDown(QWidget* image, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  GridDataDB* grid = GridOfImage(image);
  MouseDownPos = {x, y};
  switch (DecideMouseMode(DigitizeEnd1->isEnabled(), DrawProfile1->isChecked())) {
    case GridMouseMode::Digitising: return;  // vertices come with releases
    case GridMouseMode::Profile:
      if (!ProfileLine) ProfileLine = new VECTOR;  // freed with the window
      ProfilePress(*ProfileLine, grid, x, y);
      return;
    case GridMouseMode::Normal: break;
  }
  switch (ButtonOf(button)) {
    case GridMouseButton::Right:
      Pan.Press(x, y);
      PanActive = true;
      PanStart = {x, y};
      break;
    case GridMouseButton::Left:
      ZoomBoxStart = {x, y};
      ZoomBoxActive = true;
      break;
    case GridMouseButton::Middle: {
      const std::vector<GridDataDB*> shown = ShownGrids();
      ShowProbeMarkers(shown, x, y);
      Prompts().Message(ProbeText(shown, x, y), "Probe", PromptIcon::Information);
      break;
    }
    case GridMouseButton::Other: break;
  }
}

void TRastelForm::ImageMouseMove(QWidget* image, Qt::KeyboardModifiers, int x, int y) {
  if (GridDataDB* grid = GridOfImage(image)) {
    for (const PanelText& panel : ReadOutPanels(*grid, x, y))
      StatusPanels[static_cast<std::size_t>(panel.panel)]->setText(DisplayText(panel.text));
    if (LinkedCursorMarkers) MoveLinkedCursorMarkers(ShownGrids(), grid, x, y);
  }
  if (const auto offset = Pan.Offset(x, y)) PanTileViews(ShownGrids(), offset->first, offset->second);
}

void TRastelForm::ImageMouseUp(QWidget* image, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  GridDataDB* grid = GridOfImage(image);
  switch (DecideMouseMode(DigitizeEnd1->isEnabled(), DrawProfile1->isChecked())) {
    case GridMouseMode::Digitising: {
      double easting = 0, northing = 0;
      bool hasPoint = false;
      if (grid) {
        easting = grid->PixelToEasting(x);
        northing = grid->PixelToNorthing(y);
        hasPoint = true;
      }
      const bool added = Digitiser.Release(hasPoint, easting, northing);
      ApplyDigitiseMenu();
      if (added) ShowSelectedGrids(false);
      return;
    }
    case GridMouseMode::Profile:
      if (ProfileLine && ProfileRelease(*ProfileLine, grid, x, y)) ProfileLineDrawn();
      return;
    case GridMouseMode::Normal: break;
  }
  switch (ButtonOf(button)) {
    case GridMouseButton::Right:
      Pan.Release();
      PanActive = false;
      return;
    case GridMouseButton::Left: break;
    default: return;
  }
  if (!ZoomBoxActive || !image) return;
  ZoomBoxActive = false;
  std::int64_t largest = 0;
  for (GridTile* tile : FileList->Tiles())
    if (tile->isVisible() && tile->Image())
      largest = std::max<std::int64_t>({largest, tile->Image()->width(), tile->Image()->height()});
  const QWidget* panel = image->parentWidget();
  const BoxZoom zoom = LeftRelease(ZoomBoxStart.x(), ZoomBoxStart.y(), x, y, panel ? panel->width() : 0,
                                   panel ? panel->height() : 0, largest);
  if (zoom.kind == BoxZoom::Kind::Zoom)
    ZoomImages(zoom.factor, true, zoom.left, zoom.top);
  else if (zoom.kind == BoxZoom::Kind::Extents)
    ZoomExtents1Click();
}

void TRastelForm::ProfileLineDrawn() { UpdateProfiles(); }

void TRastelForm::FormMouseWheel(Qt::KeyboardModifiers modifiers, int wheelDelta) {
  auto* memo = static_cast<tessaro::DetailsMemo*>(DetailsMemo);
  const WheelResult turn =
      WheelTurn(wheelDelta, (modifiers & Qt::ControlModifier) != 0, !memo->isHidden(), memo->FontSize());
  switch (turn.action) {
    case WheelAction::PriorFile: MenuPriorClick(); break;
    case WheelAction::NextFile: MenuNextClick(); break;
    case WheelAction::ZoomIn: ZoomIn1Click(); break;
    case WheelAction::ZoomOut: ZoomOut1Click(); break;
    case WheelAction::MemoFont: memo->SetFontSize(turn.fontSize); break;
    case WheelAction::None: break;
  }
}

// --- Digitising ----------------------------------------------------------------------------

void TRastelForm::ApplyDigitiseMenu() {
  const DigitiseMenuState& menu = Digitiser.Menu();
  DigitizeStart1->setEnabled(menu.start);
  DigitizeEnd1->setEnabled(menu.end);
  DigitizeSave1->setEnabled(menu.save);
  DigitizeClear1->setEnabled(menu.clear);
  DigitizeUndo1->setEnabled(menu.undo);
  // The overlay steps draw the polygon being digitised from here; the digitiser owns it.
  DigitisedPolygon = const_cast<POLYGON*>(Digitiser.Polygon());
}

void TRastelForm::MenuStartDigitizeClick() {
  Digitiser.Start();
  ApplyDigitiseMenu();
}

// The table is proposed in the folder of the grids it was drawn on: the list's, which a grid
// picked from the list does not make the last opened file's.
void TRastelForm::MenuStopDigitizeClick() {
  AfterDigitiseSave(Digitiser.End(ListFolder() + kDigitisedFileName, ProjectionOfGrids(SelectedTileGrids())));
}

void TRastelForm::MenuSaveDigitizeClick() {
  AfterDigitiseSave(Digitiser.Save(ListFolder() + kDigitisedFileName, ProjectionOfGrids(SelectedTileGrids())));
}

void TRastelForm::AfterDigitiseSave(const DigitiseSaveResult& result) {
  ApplyDigitiseMenu();
  const bool saved = result.kind == DigitiseSaveResult::Kind::Saved;
  if (saved) {
    ReapplyRequest = true;
    OverlayFileName = result.path;
  }
  ShowSelectedGrids(false);
  if (saved) {
    // The progress bar leaves its panel to the message until the next job.
    ProgressBar->hide();
    StatusPanels[3]->setText(kSavedTableStatus);
    StatusPanels[3]->repaint();
  }
}

void TRastelForm::MenuClearDigitizeClick() {
  Digitiser.Clear();
  ApplyDigitiseMenu();
}

void TRastelForm::MenuUndoLastPointClick() {
  const bool changed = Digitiser.UndoLastPoint();
  ApplyDigitiseMenu();
  if (changed) ShowSelectedGrids(false);
}

// --- The details memo ----------------------------------------------------------------------

void TRastelForm::ViewDetails1Click() {
  auto* memo = static_cast<tessaro::DetailsMemo*>(DetailsMemo);
  if (memo->isHidden()) {
    const std::vector<GridDataDB*> grids = SelectedTileGrids();
    const std::string overlay = OverlayFileName;
    std::vector<std::string> lines;
    try {
      RunBusyJob("Grid details", 0, false,
                 [&](BusyJob&) { lines = DetailsMemoLines(grids, overlay, StatsInsideOverlay); });
    } catch (const std::exception& error) {
      lines.push_back(error.what());
    }
    memo->SetLines(lines);
  }
  ToggleDetails();
}

void TRastelForm::ToggleDetails() {
  QWidget* client = centralWidget();
  DetailsMemo->setGeometry(client ? client->geometry() : rect());
  DetailsMemo->setVisible(DetailsMemo->isHidden());
  if (!DetailsMemo->isHidden()) DetailsMemo->raise();
  ViewDetails1->setText(DetailsCaption(!DetailsMemo->isHidden()));
}

void TRastelForm::DetailsMemoDblClick() { ToggleDetails(); }

}  // namespace tessaro

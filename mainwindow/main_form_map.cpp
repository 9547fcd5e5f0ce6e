// The MAP page: the image the current layer is drawn on, its cursor mark, dragging, "Redraw
// Map" and the fit on a double click.

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "data/mapinfo/tab_grid.h"
#include "data/mapinfo/ui/layer_drawing.h"
#include "foundation/geometry.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {
namespace {

// The cursor mark: a light cross with a magenta cross over it, transparent elsewhere.
constexpr int kMarkSize = 21;
constexpr int kMarkArm = 10;
const QColor kMarkEdge(242, 242, 242);
const QColor kMarkCentre(255, 0, 255);
// How long the window's size must stay before a resize draws the map again.
constexpr int kResizeSettleMs = 150;
// Where the mark waits out of sight.
constexpr QPoint kMarkHidden(-100, -100);

QPixmap CursorMarkPicture() {
  QImage picture(kMarkSize, kMarkSize, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const int cx = kMarkSize / 2;
  const int cy = kMarkSize / 2;
  for (const QPen& pen : {QPen(kMarkEdge, 3), QPen(kMarkCentre, 1)}) {
    painter.setPen(pen);
    painter.drawLine(cx - kMarkArm, cy, cx + kMarkArm, cy);
    painter.drawLine(cx, cy + kMarkArm, cx, cy - kMarkArm);
  }
  painter.end();
  return QPixmap::fromImage(picture);
}

}  // namespace

void TCSVMainForm::ConnectMap() {
  connect(redrawMap1, &QAction::triggered, this, &TCSVMainForm::redrawMap1Click);
  MapResizeTimer = new QTimer(this);
  MapResizeTimer->setObjectName("MapResizeTimer");
  MapResizeTimer->setSingleShot(true);
  MapResizeTimer->setInterval(kResizeSettleMs);
  connect(MapResizeTimer, &QTimer::timeout, this, &TCSVMainForm::FormResize);
}

void TCSVMainForm::CreateMapImage() {
  delete MapImage;
  MapImage = new QLabel(PanelMap);
  MapImage->setObjectName("MapImage");
  MapImage->setGeometry(0, 0, PanelMap->width(), PanelMap->height());
  MapImage->setScaledContents(false);
  MapImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MapImage->setMouseTracking(true);  // every move over the map is the zoom's anchor
  MapImage->hide();
  OnDoubleClick(MapImage, [this] { ImageMapDblClick(); });
  // Dragged without Ctrl, and beyond the panel's edges.
  AttachPanZoom(MapPanZoom, MapImage, false, false);
  WatchWheel(MapImage);

  delete MapCursorMark;
  MapCursorMark = new QLabel(PanelMap);
  MapCursorMark->setObjectName("MapCursorMark");
  MapCursorMark->setAttribute(Qt::WA_TranslucentBackground);
  MapCursorMark->setScaledContents(true);
  MapCursorMark->setPixmap(CursorMarkPicture());
  MapCursorMark->setGeometry(QRect(kMarkHidden, QSize(kMarkSize, kMarkSize)));
  MapCursorMark->hide();
  MapCursorMark->raise();
  SetTag(MapCursorMark, -1);
}

void TCSVMainForm::DrawMapImage() {
  CreateMapImage();
  if (CurrentTable) {
    MapPicture = QImage(PanelMap->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    MapPicture.fill(Qt::white);
    const QSize shown = DrawLayer(*CurrentTable, &MapPicture, false, PanelMap->size());
    // Nothing drawn (no layer loaded) leaves the image empty.
    if (!shown.isEmpty()) {
      MapImage->setPixmap(QPixmap::fromImage(MapPicture));
      // A raster registration's picture is shown whole, at the size that fits the panel.
      if (!CurrentTable->vector) {
        MapImage->setScaledContents(true);
        MapImage->resize(shown);
      }
    }
  }
  MapImage->show();
}

void TCSVMainForm::redrawMap1Click() {
  if (!CurrentTable) return;
  MapRedrawArmed = true;
  CurrentTable->labelFeatures = LabelMap1->isChecked();
  DrawMapImage();
  MapRedrawArmed = false;
}

void TCSVMainForm::ImageMapDblClick() {
  if (!MapImage) return;
  const QSize picture = MapImage->pixmap().size();
  // With nothing drawn the picture has no aspect to keep.
  if (picture.width() <= 0 || picture.height() <= 0) return;
  PixelRect fit{0, 0, PanelMap->width(), PanelMap->height()};
  FitAspect(PixelRect{0, 0, picture.width(), picture.height()}, fit);
  MapImage->setScaledContents(true);
  MapImage->setGeometry(0, 0, fit.Width(), fit.Height());
  MapImage->update();
}

}  // namespace tessaro

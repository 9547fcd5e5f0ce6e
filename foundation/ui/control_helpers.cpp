#include "foundation/ui/control_helpers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

constexpr int kDefaultTextPixels = 11;

bool CtrlMissing(const ImagePanZoom& record, Qt::KeyboardModifiers modifiers) {
  return record.ctrlRequired && !(modifiers & Qt::ControlModifier);
}

// Truncation toward zero of a product, as every pixel size here is taken.
int Truncated(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

void DrawRotatedText(const std::string& text, int x, int y, double angle, QPainter* painter, int size,
                     bool bold, const std::string& face, bool transparent) {
  if (!painter) return;
  if (transparent) painter->setBrush(Qt::NoBrush);
  // No face named: the application's font. An empty family would let the font matcher pick
  // any installed font, such as a symbol font without letters.
  QFont font;
  if (!face.empty()) font.setFamily(DisplayText(face));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(size == -1 ? kDefaultTextPixels : std::max(1, std::abs(size)));
  font.setBold(bold);
  const QFont oldFont = painter->font();
  const QTransform oldTransform = painter->transform();
  painter->setFont(font);
  painter->translate(x, y);
  painter->rotate(-angle);  // counter-clockwise on screen
  const QString shown = DisplayText(text);
  const QFontMetrics metrics(font);
  const QRect box(0, 0, metrics.horizontalAdvance(shown), metrics.height());
  if (!transparent && painter->brush().style() != Qt::NoBrush) painter->fillRect(box, painter->brush());
  painter->drawText(0, metrics.ascent(), shown);
  painter->setTransform(oldTransform);
  painter->setFont(oldFont);
}

void DrawTextTahoma(QPainter* painter, const std::string& text, int x, int y, double angle) {
  DrawRotatedText(text, x, y, angle, painter, -1, false, "Tahoma", false);
}

bool DragControlDown(ImagePanZoom& record, Qt::KeyboardModifiers modifiers, int x, int y) {
  if (CtrlMissing(record, modifiers)) return true;
  record.dragging = true;
  record.dragStartX = x;
  record.dragStartY = y;
  return false;
}

void DragControlMove(ImagePanZoom& record, Qt::KeyboardModifiers modifiers, int x, int y) {
  record.lastMouseX = x;
  record.lastMouseY = y;
  if (CtrlMissing(record, modifiers) || !record.dragging || !record.control) return;
  QWidget* control = record.control;
  control->move(control->x() + x - record.dragStartX, control->y() + y - record.dragStartY);
  if (QWidget* parent = control->parentWidget()) parent->update();
}

bool DragControlUp(ImagePanZoom& record, Qt::KeyboardModifiers modifiers) {
  bool result = true;
  QWidget* control = record.control;
  if (!CtrlMissing(record, modifiers) && record.dragging && control && record.keepInside) {
    // The same end as stepping a pixel at a time: left and top first, then the right and
    // bottom edges, so a control larger than its parent ends with its far edges inside.
    int left = std::max(control->x(), 0);
    int top = std::max(control->y(), 0);
    if (QWidget* parent = control->parentWidget()) {
      if (parent->width() < left + control->width()) left = parent->width() - control->width();
      if (parent->height() < top + control->height()) top = parent->height() - control->height();
    }
    control->move(left, top);
    control->update();
    result = false;
  }
  record.dragging = false;
  return result;
}

void ZoomControl(ImagePanZoom& record, float factor) {
  QWidget* control = record.control;
  if (!control) return;
  const int oldWidth = control->width();
  const int oldHeight = control->height();
  const int width = Truncated(oldWidth * static_cast<double>(factor));
  const int height = Truncated(oldHeight * static_cast<double>(factor));
  // A control shrunk to nothing could never be zoomed back.
  if (width < 1 || height < 1) return;
  if (auto* image = qobject_cast<QLabel*>(control)) image->setScaledContents(true);
  const int anchorX = Truncated(static_cast<double>(record.lastMouseX) / oldWidth * width);
  const int anchorY = Truncated(static_cast<double>(record.lastMouseY) / oldHeight * height);
  control->resize(width, height);
  if (record.zoomAboutAnchor) {
    control->move(control->x() + record.lastMouseX - anchorX, control->y() + record.lastMouseY - anchorY);
  }
  control->update();
  record.lastMouseX = anchorX;
  record.lastMouseY = anchorY;
}

PanZoomFilter::PanZoomFilter(ImagePanZoom& record) : QObject(record.control), record_(record) {
  record.control->installEventFilter(this);
}

bool PanZoomFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != record_.control) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      return !DragControlDown(record_, mouse->modifiers(), at.x(), at.y());
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool wasDragging = record_.dragging;
      const QPoint at = mouse->position().toPoint();
      DragControlMove(record_, mouse->modifiers(), at.x(), at.y());
      return wasDragging;
    }
    case QEvent::MouseButtonRelease: {
      if (!record_.dragging) return false;
      const bool result = DragControlUp(record_, static_cast<QMouseEvent*>(event)->modifiers());
      if (onDragEnd) onDragEnd(result);
      return true;
    }
    default: return false;
  }
}

PanZoomFilter* AttachPanZoom(ImagePanZoom& record, QWidget* control, bool ctrlRequired, bool keepInside) {
  record.control = control;
  record.ctrlRequired = ctrlRequired;
  record.keepInside = keepInside;
  record.dragging = false;
  record.dragStartX = 0;
  record.dragStartY = 0;
  return new PanZoomFilter(record);
}

namespace {

// Runs a handler at each event of one type (for mouse events: of the left button only), before
// the control's own handling.
class EventHandlerFilter : public QObject {
 public:
  EventHandlerFilter(QObject* owner, QEvent::Type type, std::function<void()> handler)
      : QObject(owner), type_(type), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_ && handler_) {
      const auto* mouse = dynamic_cast<QMouseEvent*>(event);
      if (!mouse || mouse->button() == Qt::LeftButton) handler_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};

void OnLeftButton(QWidget* control, QEvent::Type type, std::function<void()> handler) {
  if (!control) return;
  auto* area = qobject_cast<QAbstractScrollArea*>(control);
  QWidget* target = area ? area->viewport() : control;
  target->installEventFilter(new EventHandlerFilter(control, type, std::move(handler)));
}

}  // namespace

void OnDoubleClick(QWidget* control, std::function<void()> handler) {
  OnLeftButton(control, QEvent::MouseButtonDblClick, std::move(handler));
}

void OnClick(QWidget* control, std::function<void()> handler) {
  OnLeftButton(control, QEvent::MouseButtonRelease, std::move(handler));
}

void OnResize(QWidget* control, std::function<void()> handler) {
  if (control) control->installEventFilter(new EventHandlerFilter(control, QEvent::Resize, std::move(handler)));
}

HourglassCursor::HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
HourglassCursor::~HourglassCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace tessaro

// The mouse wheel: zooming the map, and Ctrl with the wheel stepping the font of a grid or of
// the Text page's memo.

#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWheelEvent>

#include "foundation/ui/grid_helpers.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// Map zoom per wheel notch, forward and back.
constexpr float kZoomIn = 1.2f;
constexpr float kZoomOut = 0.8f;

const QString kWheelFilterName = QStringLiteral("WheelFilter");

// Hands the wheel events of the watched controls to the window's handler.
class WheelFilter : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QWheelEvent* event)>;
  WheelFilter(QObject* owner, Handler handler) : QObject(owner), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!handler_(watched, wheel)) return false;
    wheel->accept();
    return true;
  }

 private:
  Handler handler_;
};

// The font's size in points, also for a font given in pixels.
int PointSize(const QWidget* control) {
  const int size = control->font().pointSize();
  return size > 0 ? size : QFontInfo(control->font()).pointSize();
}

// One point up or down within the wheel's range; false when the size would leave it.
bool StepFont(QWidget* control, bool up) {
  const std::optional<int> size = SteppedFontSize(PointSize(control), up);
  if (!size) return false;
  QFont font = control->font();
  font.setPointSize(*size);
  control->setFont(font);
  return true;
}

}  // namespace

void TCSVMainForm::ConnectWheel() {
  for (tessaro::StringGrid* grid :
       {StringGrid, StringGridWOR, StringGridFromTo, StringGridDepthFromTo, StringGridStats, StringGridDistinct})
    WatchWheel(grid->viewport());
  WatchWheel(Memo->viewport());
  WatchWheel(PanelMap);
}

void TCSVMainForm::WatchWheel(QWidget* control) {
  // One filter per window, found by its name (it has no meta-object of its own).
  QObject* filter = findChild<QObject*>(kWheelFilterName, Qt::FindDirectChildrenOnly);
  if (!filter) {
    filter = new WheelFilter(this, [this](QObject* watched, QWheelEvent* event) {
      const int delta = event->angleDelta().y();
      if (delta == 0) return false;
      auto* area = qobject_cast<QAbstractScrollArea*>(watched->parent());
      if (auto* grid = qobject_cast<tessaro::StringGrid*>(area))
        return StringGridMouseWheel(grid, event->modifiers(), delta);
      return FormMouseWheel(event->modifiers(), delta);
    });
    filter->setObjectName(kWheelFilterName);
  }
  control->installEventFilter(filter);
}

bool TCSVMainForm::FormMouseWheel(Qt::KeyboardModifiers shift, int wheelDelta) {
  QWidget* page = PageControl1->currentWidget();
  const bool onMap = page == TabSheetMap;
  const bool memoFont = page == TabSheetText && (shift & Qt::ControlModifier);
  if (!onMap && !memoFont) return false;
  const int notches = WheelSteps.Add(wheelDelta);
  for (int n = 0; n < std::abs(notches); ++n) {
    if (onMap) {
      ZoomControl(MapPanZoom, notches > 0 ? kZoomIn : kZoomOut);
    } else {
      StepFont(Memo, notches > 0);
    }
  }
  return true;
}

bool TCSVMainForm::StringGridMouseWheel(tessaro::StringGrid* grid, Qt::KeyboardModifiers shift,
                                        int wheelDelta) {
  if (!(shift & Qt::ControlModifier)) return false;
  const int notches = WheelSteps.Add(wheelDelta);
  if (notches == 0) return true;  // part of a notch: the font steps once the notch is whole
  bool changed = false;
  for (int n = 0; n < std::abs(notches); ++n) changed = StepGridFontSize(grid, notches > 0) || changed;
  return changed;
}

bool TCSVMainForm::StepGridFontSize(tessaro::StringGrid* grid, bool up) {
  if (!grid || !StepFont(grid, up)) return false;
  AutoSizeColumns(grid);
  SetGridRowHeight(grid);
  return true;
}

}  // namespace tessaro

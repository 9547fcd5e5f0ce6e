#include "tests/support/window_harness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <unordered_set>

namespace tessaro::test {

namespace {

QString WithoutMarks(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// Visible to the user: shown, inside a shown top-level window, with a non-empty area.
bool ShownTo(const QWidget& widget, const QWidget& window) {
  return widget.isVisible() && (&widget == &window || widget.isVisibleTo(&window)) &&
         widget.width() > 0 && widget.height() > 0;
}

QWindow* HandleOf(QWidget& window) {
  QWindow* handle = window.windowHandle();
  return handle;
}

}  // namespace

WindowHarness::WindowHarness(QWidget& window, QSize size) : window_(window) {
  window_.setWindowState(Qt::WindowNoState);
  window_.resize(size);
  window_.show();
  window_.activateWindow();
  QApplication::setActiveWindow(&window_);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_)) << "the window was never exposed";
  Settle();
}

bool WindowHarness::FitsIn(QSize size) const {
  // A layout raises the window's minimum to what its children need, so a window that cannot
  // shrink to size shows larger than asked for.
  const QSize least = window_.minimumSize().expandedTo(window_.minimumSizeHint());
  return window_.width() <= size.width() && window_.height() <= size.height() && least.width() <= size.width() &&
         least.height() <= size.height();
}

QWidget* WindowHarness::WidgetAt(QPoint windowPoint) const {
  QWidget* child = window_.childAt(windowPoint);
  return child ? child : &window_;
}

QRect WindowHarness::RectOf(const QWidget& widget) const {
  if (!ShownTo(widget, window_)) return {};
  return QRect(widget.mapTo(&window_, QPoint(0, 0)), widget.size()) & window_.rect();
}

std::optional<QPoint> WindowHarness::PointOf(const QWidget& widget) const {
  const QRect area = RectOf(widget);
  if (area.isEmpty()) return std::nullopt;
  const QPoint centre = area.center();
  const QWidget* there = WidgetAt(centre);
  if (there != &widget && !widget.isAncestorOf(there)) return std::nullopt;
  return centre;
}

std::optional<QPoint> WindowHarness::PointOfText(const QString& text) const {
  std::optional<QPoint> best;
  auto consider = [&](const QWidget& owner, QRect localRect) {
    if (localRect.isEmpty()) return;
    const QRect inWindow = QRect(owner.mapTo(&window_, localRect.topLeft()), localRect.size()) & window_.rect();
    if (inWindow.isEmpty()) return;
    const QPoint centre = inWindow.center();
    const QWidget* there = WidgetAt(centre);
    if (there != &owner && !owner.isAncestorOf(there)) return;
    if (!best || centre.y() < best->y() || (centre.y() == best->y() && centre.x() < best->x())) best = centre;
  };
  const auto widgets = window_.findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (!ShownTo(*widget, window_)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (WithoutMarks(button->text()) != text) continue;
      // A check box or radio button toggles on its box and label only, not on the rest of a
      // row it was stretched over.
      const bool labelled = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
      const QRect rect = button->rect();
      consider(*button, labelled ? QRect(rect.topLeft(), QSize(std::min(rect.width(), button->sizeHint().width()),
                                                               rect.height()))
                                 : rect);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (WithoutMarks(label->text()) == text) consider(*label, label->rect());
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
      if (WithoutMarks(box->title()) == text) consider(*box, QRect(0, 0, box->width(), box->fontMetrics().height()));
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i)
        if (WithoutMarks(tabs->tabText(i)) == text) consider(*tabs, tabs->tabRect(i));
    } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
      for (QAction* action : bar->actions())
        if (action->isVisible() && WithoutMarks(action->text()) == text) consider(*bar, bar->actionGeometry(action));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
      QAbstractItemModel* model = view->model();
      if (!model) continue;
      const QModelIndex root = view->rootIndex();
      const int rows = std::min(model->rowCount(root), 10000);
      const int columns = std::min(model->columnCount(root), 200);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
          const QModelIndex index = model->index(r, c, root);
          if (model->data(index, Qt::DisplayRole).toString() != text) continue;
          const QRect cell = view->visualRect(index);
          if (cell.isEmpty()) continue;
          consider(*view->viewport(), cell & view->viewport()->rect());
        }
    }
  }
  return best;
}

void WindowHarness::SendMouse(QPoint windowPoint, Qt::MouseButton button, int type,
                              Qt::KeyboardModifiers modifiers) {
  // Input goes to the popup that is open, as the window system would send it there.
  QWidget* target = QApplication::activePopupWidget();
  QPoint local = windowPoint;
  if (target) {
    local = target->mapFromGlobal(window_.mapToGlobal(windowPoint));
  } else {
    target = &window_;
  }
  QWindow* handle = HandleOf(*target);
  if (!handle) {
    ADD_FAILURE() << "the window has no window-system handle: it was never shown";
    return;
  }
  QTest::lastMouseTimestamp += 20;
  qt_handleMouseEvent(handle, QPointF(local), QPointF(target->mapToGlobal(local)), held_, button,
                      static_cast<QEvent::Type>(type), modifiers, QTest::lastMouseTimestamp);
  QApplication::processEvents();
}

void WindowHarness::MoveMouse(QPoint windowPoint, Qt::KeyboardModifiers modifiers) {
  SendMouse(windowPoint, Qt::NoButton, QEvent::MouseMove, modifiers);
}

void WindowHarness::Press(QPoint windowPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  held_ |= button;
  SendMouse(windowPoint, button, QEvent::MouseButtonPress, modifiers);
}

void WindowHarness::Release(QPoint windowPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  held_ &= ~Qt::MouseButtons(button);
  SendMouse(windowPoint, button, QEvent::MouseButtonRelease, modifiers);
  // A later press must not become a double click by accident.
  QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

void WindowHarness::Click(QPoint windowPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  MoveMouse(windowPoint, modifiers);
  Press(windowPoint, button, modifiers);
  Release(windowPoint, button, modifiers);
  Settle();
}

void WindowHarness::DoubleClick(QPoint windowPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  MoveMouse(windowPoint, modifiers);
  held_ |= button;
  SendMouse(windowPoint, button, QEvent::MouseButtonPress, modifiers);
  held_ &= ~Qt::MouseButtons(button);
  SendMouse(windowPoint, button, QEvent::MouseButtonRelease, modifiers);
  held_ |= button;
  SendMouse(windowPoint, button, QEvent::MouseButtonPress, modifiers);
  Release(windowPoint, button, modifiers);
  Settle();
}

void WindowHarness::Drag(QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int steps) {
  MoveMouse(from, modifiers);
  Press(from, button, modifiers);
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    const QPoint at = from + (to - from) * i / steps;
    MoveMouse(at, modifiers);
  }
  Release(to, button, modifiers);
  Settle();
}

void WindowHarness::Wheel(QPoint windowPoint, int delta, Qt::KeyboardModifiers modifiers) {
  // Qt lets only the window system's wheel events travel to the parents; an event sent by hand
  // stops at its receiver. So the event goes up the parents here as the window system's would:
  // each receiver sees it accepted, and one that leaves it ignored passes it on.
  QPointer<QWidget> target = WidgetAt(windowPoint);
  QPointF local = target->mapFrom(&window_, windowPoint);
  const QPointF global(window_.mapToGlobal(windowPoint));
  while (target) {
    QWheelEvent event(local, global, QPoint(), QPoint(0, delta), held_, modifiers, Qt::NoScrollPhase, false);
    event.setAccepted(true);
    const bool handled = QApplication::sendEvent(target, &event);
    if ((handled && event.isAccepted()) || !target || target->isWindow() ||
        target->testAttribute(Qt::WA_NoMousePropagation))
      break;
    local += target->pos();
    target = target->parentWidget();
  }
  Settle();
}

bool WindowHarness::ClickText(const QString& text, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const auto point = PointOfText(text);
  if (!point) return false;
  Click(*point, button, modifiers);
  return true;
}

bool WindowHarness::DoubleClickText(const QString& text) {
  const auto point = PointOfText(text);
  if (!point) return false;
  DoubleClick(*point);
  return true;
}

bool WindowHarness::ClickTab(const QString& text) {
  for (QTabBar* bar : window_.findChildren<QTabBar*>()) {
    if (!ShownTo(*bar, window_)) continue;
    int tab = -1;
    for (int i = 0; i < bar->count() && tab < 0; ++i)
      if (WithoutMarks(bar->tabText(i)) == text && bar->isTabVisible(i)) tab = i;
    if (tab < 0) continue;
    for (int step = 0; step <= bar->count(); ++step) {
      const QRect shown = bar->tabRect(tab) & bar->rect();
      const QPoint centre = bar->mapTo(&window_, shown.center());
      if (!shown.isEmpty() && WidgetAt(centre) == bar) {
        Click(centre);
        return true;
      }
      const Qt::ArrowType towards = bar->tabRect(tab).center().x() < bar->width() / 2 ? Qt::LeftArrow : Qt::RightArrow;
      std::optional<QPoint> arrow;
      for (QToolButton* button : bar->findChildren<QToolButton*>())
        if (button->arrowType() == towards && button->isEnabled()) arrow = PointOf(*button);
      if (!arrow) return false;
      Click(*arrow);
    }
    return false;
  }
  return false;
}

void WindowHarness::Key(int key, Qt::KeyboardModifiers modifiers) {
  QWindow* target = QGuiApplication::focusWindow();
  if (!target) target = HandleOf(window_);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  Settle();
}

void WindowHarness::Type(const QString& text) {
  for (const QChar c : text) {
    QWindow* target = QGuiApplication::focusWindow();
    if (!target) target = HandleOf(window_);
    const char ascii = c.toLatin1();
    if (ascii) QTest::keyClick(target, ascii);
  }
  Settle();
}

QMenu* WindowHarness::OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

bool WindowHarness::ChoosePopupItem(const QString& item) {
  QMenu* menu = OpenPopup();
  if (!menu) return false;
  for (QAction* action : menu->actions()) {
    if (!action->isVisible() || action->isSeparator() || WithoutMarks(action->text()) != item) continue;
    if (!action->isEnabled()) return false;
    const QRect area = menu->actionGeometry(action);
    QWindow* handle = menu->windowHandle();
    if (!handle || area.isEmpty()) return false;
    QTest::mouseMove(handle, area.center());
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, area.center());
    Settle();
    return true;
  }
  return false;
}

bool WindowHarness::ChooseListItem(const QString& item) {
  QWidget* popup = QApplication::activePopupWidget();
  auto* view = popup ? popup->findChild<QAbstractItemView*>() : nullptr;
  if (!view || !view->model()) return false;
  QAbstractItemModel* model = view->model();
  const auto* list = qobject_cast<QListView*>(view);
  const int column = list ? list->modelColumn() : 0;
  for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
    const QModelIndex index = model->index(row, column, view->rootIndex());
    if (model->data(index, Qt::DisplayRole).toString() != item) continue;
    view->scrollTo(index);
    Settle();
    const QPoint centre = view->visualRect(index).center();
    Click(window_.mapFromGlobal(view->viewport()->mapToGlobal(centre)));
    return true;
  }
  return false;
}

bool WindowHarness::ChooseMenu(const QStringList& path) {
  if (path.isEmpty()) return false;
  auto* bar = window_.findChild<QMenuBar*>();
  if (!bar || !ShownTo(*bar, window_)) return false;
  const auto title = PointOfText(path.front());
  if (!title || WidgetAt(*title) != bar) return false;
  Click(*title);
  for (int i = 1; i < path.size(); ++i) {
    if (!ChoosePopupItem(path[i])) {
      while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      Settle();
      return false;
    }
  }
  return true;
}

void WindowHarness::Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::sendPostedEvents();
  } while (timer.elapsed() < ms);
}

QImage WindowHarness::Grab() const { return window_.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage WindowHarness::Grab(QRect windowRect) const {
  return window_.grab(windowRect).toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList WindowHarness::VisibleTexts() const {
  QStringList texts;
  if (!window_.windowTitle().isEmpty()) texts << window_.windowTitle();
  const auto widgets = window_.findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (!ShownTo(*widget, window_)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << WithoutMarks(button->text());
    else if (auto* label = qobject_cast<QLabel*>(widget)) texts << WithoutMarks(label->text());
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << WithoutMarks(box->title());
    else if (auto* status = qobject_cast<QStatusBar*>(widget)) texts << status->currentMessage();
    else if (auto* tabs = qobject_cast<QTabBar*>(widget))
      for (int i = 0; i < tabs->count(); ++i) texts << WithoutMarks(tabs->tabText(i));
  }
  texts.removeAll(QString());
  return texts;
}

bool WindowHarness::ShowsText(const QString& text) const { return VisibleTexts().contains(text); }

int WindowHarness::DistinctColours(const QImage& image, int limit) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::unordered_set<QRgb> seen;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      seen.insert(line[x] | 0xff000000u);
      if (static_cast<int>(seen.size()) >= limit) return limit;
    }
  }
  return static_cast<int>(seen.size());
}

double WindowHarness::ShareNotOf(const QImage& image, QRgb colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull() || rgb.width() == 0 || rgb.height() == 0) return 0.0;
  std::size_t other = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if ((line[x] | 0xff000000u) != (colour | 0xff000000u)) ++other;
  }
  return static_cast<double>(other) / (static_cast<double>(rgb.width()) * rgb.height());
}

namespace {

// A control a user reads or works; the parts of combo and spin boxes count with their box.
bool IsControl(const QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)) return false;
  return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QListView*>(&widget);
}

// True inside an item view (editors, index widgets) or a tab bar (its scroll arrows): those are
// placed by their owner's own rules.
bool InsideOwnDrawing(const QWidget& widget, const QWidget& window) {
  for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
       parent = parent->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QTabBar*>(parent)) return true;
  return false;
}

}  // namespace

QStringList WindowHarness::CutControls(const QWidget& area) const {
  QStringList cut;
  for (QWidget* widget : area.findChildren<QWidget*>()) {
    if (!ShownTo(*widget, window_) || !IsControl(*widget) || InsideOwnDrawing(*widget, window_)) continue;
    const QRect rect(widget->mapTo(&window_, QPoint(0, 0)), widget->size());
    // A scroll area's viewport shows the rest of its content when scrolled that way; the widgets
    // around the area then do not cut the content that way either.
    bool across = true;
    bool down = true;
    bool whole = true;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
      if (qobject_cast<const QAbstractScrollArea*>(parent)) continue;  // judged by its viewport
      const auto* scroller = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
      if (scroller && scroller->viewport() == parent) {
        down = down && scroller->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        across = across && scroller->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
      }
      const QRect bounds(parent->mapTo(&window_, QPoint(0, 0)), parent->size());
      if (across) whole = whole && bounds.left() <= rect.left() && rect.right() <= bounds.right();
      if (down) whole = whole && bounds.top() <= rect.top() && rect.bottom() <= bounds.bottom();
      if (parent == &window_) break;
    }
    // A button or label given less than its text needs shows the text cut short.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget))
      whole = whole && widget->width() >= widget->minimumSizeHint().width();
    if (whole) continue;
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
      text = box->currentText();
    }
    cut << QString("%1 (%2) %3").arg(widget->objectName(), widget->metaObject()->className(), text);
  }
  return cut;
}

}  // namespace tessaro::test

#include "platform/ui/status_bar_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

// Steps of the bar: finer than any status bar is wide.
constexpr int kBarSteps = 1000;
constexpr int kBarWidth = 200;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture: return true;
    default: return false;
  }
}

bool Within(const QWidget* widget, const QWidget* area) {
  return area && (widget == area || area->isAncestorOf(widget));
}

// An item that acts when chosen (not a sub-menu's title, a separator or a disabled item).
bool Choosable(const QAction* action) {
  return action && !action->menu() && !action->isSeparator() && action->isEnabled() && action->isVisible();
}

// Keys that move about open menus without choosing anything.
bool MovesInMenu(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

void CloseOpenMenus() {
  // Each close hands the popup role to the menu below it; a bound keeps a menu that refuses
  // to close from holding this loop.
  for (int i = 0; i < 16; ++i) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    menu->close();
  }
}

}  // namespace

StatusBarProgress::StatusBarProgress(QMainWindow* fallbackWindow) : fallbackWindow_(fallbackWindow) {}

StatusBarProgress::~StatusBarProgress() {
  if (!tasks_.empty()) qApp->removeEventFilter(this);
  delete panel_.data();
}

void StatusBarProgress::Begin(const std::string& caption, std::int64_t total, bool cancellable) {
  if (tasks_.empty()) {
    cancelRequested_ = false;
    modalAtBegin_ = QApplication::activeModalWidget();
    sinceBegin_.start();
    sinceRefresh_.start();
    qApp->installEventFilter(this);
    MakePanel();
  }
  tasks_.push_back({caption, std::max<std::int64_t>(total, 0), cancellable, 0});
  Refresh();
}

bool StatusBarProgress::Step(std::int64_t done) {
  if (tasks_.empty()) return true;
  tasks_.back().done = done;
  if (sinceRefresh_.elapsed() >= refreshInterval_) {
    sinceRefresh_.restart();
    Refresh();
    // Paints the windows and lets the Cancel button be pressed; other input is dropped by the
    // filter.
    QCoreApplication::processEvents();
  }
  return !(cancelRequested_ && tasks_.back().cancellable);
}

void StatusBarProgress::Caption(const std::string& caption) {
  if (tasks_.empty()) return;
  tasks_.back().caption = caption;
  Refresh();
}

void StatusBarProgress::Show() {
  if (tasks_.empty()) return;
  sinceRefresh_.restart();
  Refresh();
  if (panel_) panel_->show();
  QCoreApplication::processEvents();
}

void StatusBarProgress::Idle(int milliseconds) {
  QElapsedTimer turn;
  turn.start();
  QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
  const qint64 left = milliseconds - turn.elapsed();
  if (left > 0) QThread::msleep(static_cast<unsigned long>(left));
}

void StatusBarProgress::End() {
  if (tasks_.empty()) return;
  tasks_.pop_back();
  if (!tasks_.empty()) {
    Refresh();
    return;
  }
  // Input that queued up while the work held the window is dropped rather than acted on after.
  if (sinceBegin_.elapsed() >= refreshInterval_) QCoreApplication::processEvents();
  qApp->removeEventFilter(this);
  delete panel_.data();
  label_ = nullptr;
  bar_ = nullptr;
  cancel_ = nullptr;
  // The caller may go on after its work (more work, a message): kept items wait for the loop.
  if (!kept_.empty()) QTimer::singleShot(0, this, &StatusBarProgress::RunKept);
}

void StatusBarProgress::Keep(QObject* choice) {
  kept_.emplace_back(choice);
  CloseOpenMenus();
}

void StatusBarProgress::RunKept() {
  if (!tasks_.empty()) return;  // the end of that work runs them
  if (QApplication::activeModalWidget()) {
    // A dialog shown after the work (its message, a question) is answered first.
    QTimer::singleShot(50, this, &StatusBarProgress::RunKept);
    return;
  }
  std::vector<QPointer<QObject>> kept;
  kept.swap(kept_);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!tasks_.empty() || QApplication::activeModalWidget()) {
      // An item started work or a dialog that is still open: the rest wait for it.
      kept_.insert(kept_.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i), kept.end());
      if (tasks_.empty()) QTimer::singleShot(50, this, &StatusBarProgress::RunKept);
      return;
    }
    if (auto* action = qobject_cast<QAction*>(kept[i]); action && action->isEnabled()) action->trigger();
    if (auto* shortcut = qobject_cast<QShortcut*>(kept[i]); shortcut && shortcut->isEnabled()) emit shortcut->activated();
  }
}

bool StatusBarProgress::FiltersMenuInput(QWidget* widget, QEvent* event) {
  const QEvent::Type type = event->type();
  if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) return false;
    if (type == QEvent::MouseButtonRelease) {
      // A menu's title opens it on the press; an item of the bar itself acts on the release.
      QAction* action = bar->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (!Choosable(action)) return false;
      Keep(action);
      // The bar still takes the release, so it leaves its pressed state (or its next title
      // would open on hover and close on the click), but the item acts only when run as kept.
      action->setEnabled(false);
      QCoreApplication::sendEvent(bar, event);
      action->setEnabled(true);
    }
    return true;
  }
  auto* menu = qobject_cast<QMenu*>(widget);
  if (!menu) return true;
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::ShortcutOverride: return false;
    case QEvent::MouseButtonRelease: {
      QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (!Choosable(action)) return false;
      Keep(action);
      return true;
    }
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (MovesInMenu(key)) return false;
      if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && Choosable(menu->activeAction()))
        Keep(menu->activeAction());
      return true;  // a letter would choose its item at once
    }
    case QEvent::KeyRelease: return false;
    default: return true;
  }
}

void StatusBarProgress::MakePanel() {
  auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow());
  if (!window) window = fallbackWindow_.data();
  // A window shown for the work before it was made active (or named the fallback) still shows it.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (window) break;
    if (top->isVisible()) window = qobject_cast<QMainWindow*>(top);
  }
  if (!window) return;
  QStatusBar* statusBar = window->statusBar();
  panel_ = new QWidget(statusBar);
  panel_->setObjectName("ProgressPanel");
  label_ = new QLabel(panel_);
  bar_ = new QProgressBar(panel_);
  bar_->setFixedWidth(kBarWidth);
  cancel_ = new QPushButton("Cancel", panel_);
  cancel_->setObjectName("ProgressCancel");
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
  auto* layout = new QHBoxLayout(panel_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_);
  statusBar->addPermanentWidget(panel_);
  panel_->hide();
}

void StatusBarProgress::Refresh() {
  if (!panel_ || tasks_.empty()) return;
  const Task& task = tasks_.back();
  label_->setText(DisplayText(task.caption));
  if (task.total > 0) {
    bar_->setRange(0, kBarSteps);
    const std::int64_t done = std::clamp<std::int64_t>(task.done, 0, task.total);
    bar_->setValue(static_cast<int>(done * kBarSteps / task.total));
  } else {
    bar_->setRange(0, 0);  // busy: the amount of work is not known
  }
  cancel_->setVisible(std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.cancellable; }));
  if (panel_->isHidden() && sinceBegin_.elapsed() >= showDelay_) panel_->show();
}

bool StatusBarProgress::Accepts(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  if (cancel_ && cancel_->isVisible() && Within(widget, cancel_)) return true;
  // A dialog the work opens itself (a question, a message) takes its answer as usual.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != modalAtBegin_ && Within(widget, modal)) return true;
  QWidget* popup = QApplication::activePopupWidget();
  return modal && modal != modalAtBegin_ && popup && Within(widget, popup);
}

bool StatusBarProgress::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Close) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || Accepts(widget) || qobject_cast<QMenu*>(widget)) return false;
    event->ignore();
    return true;
  }
  if (type == QEvent::Shortcut) {
    // Shortcuts arrive at their QAction or QShortcut: judge by the widget that owns it. A key
    // the work does not take is kept as a menu choice is.
    QObject* owner = watched;
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    if (Accepts(owner)) return false;
    // A held key repeats its shortcut: one waiting run of it is enough.
    const bool waiting = std::find(kept_.begin(), kept_.end(), watched) != kept_.end();
    if (!waiting && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
      if (auto* action = qobject_cast<QAction*>(watched); Choosable(action)) Keep(action);
      if (auto* shortcut = qobject_cast<QShortcut*>(watched); shortcut && shortcut->isEnabled()) Keep(shortcut);
    }
    return true;
  }
  if (!IsInput(type)) return false;
  // A window hands its input on to the widget under the mouse or with the focus, which is
  // judged then.
  if (!watched->isWidgetType()) return false;
  if (Accepts(watched)) return false;
  // The menus of a window stay open to the user unless a dialog holds the input.
  auto* widget = static_cast<QWidget*>(watched);
  if (!QApplication::activeModalWidget() && (qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget)))
    return FiltersMenuInput(widget, event);
  return true;
}

}  // namespace tessaro

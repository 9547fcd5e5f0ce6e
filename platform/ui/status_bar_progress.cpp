#include "platform/ui/status_bar_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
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
    if (!widget || !widget->isWindow() || Accepts(widget)) return false;
    event->ignore();
    return true;
  }
  if (type == QEvent::Shortcut) {
    // Shortcuts arrive at their QAction or QShortcut: judge by the widget that owns it.
    QObject* owner = watched;
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    return !Accepts(owner);
  }
  if (!IsInput(type)) return false;
  // A window hands its input on to the widget under the mouse or with the focus, which is
  // judged then.
  if (!watched->isWidgetType()) return false;
  return !Accepts(watched);
}

}  // namespace tessaro

#pragma once
// The progress interface on the status bar of the window the user works in, installed by the
// program's entry point.
//
// While a task runs, the user's input to the program's windows (mouse, keys, wheel, drops,
// closing a window) is held off and dropped, except to the Cancel button and to a modal dialog
// the work itself opens. The menus stay open to the mouse: an item chosen while the work runs is
// kept and triggered once no task runs and no dialog is open, in the order chosen, so a menu
// click is never lost and never acts on data the work is still reading. A shortcut key pressed
// meanwhile is kept in the same way, in the same order as the menu items. The display is
// refreshed, and the window repainted, at most every RefreshInterval; a task shows its caption
// and bar only once it has run for ShowDelay, so quick work does not flicker.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/progress.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tessaro {

class StatusBarProgress final : public QObject, public ProgressInterface {
  Q_OBJECT
 public:
  // The display goes to the active main window's status bar, else to fallbackWindow's, else to
  // a shown main window's.
  explicit StatusBarProgress(QMainWindow* fallbackWindow = nullptr);
  ~StatusBarProgress() override;

  void Begin(const std::string& caption, std::int64_t total, bool cancellable) override;
  bool Step(std::int64_t done) override;
  void Caption(const std::string& caption) override;
  void Show() override;
  void End() override;
  bool Running() const override { return !tasks_.empty(); }
  // Turns the event loop (input held off) for about milliseconds.
  void Idle(int milliseconds) override;

  void SetFallbackWindow(QMainWindow* window) { fallbackWindow_ = window; }
  void SetRefreshInterval(int milliseconds) { refreshInterval_ = milliseconds; }
  void SetShowDelay(int milliseconds) { showDelay_ = milliseconds; }

  // The display's parts while a task runs (null otherwise); the panel is hidden until shown.
  QWidget* Panel() const { return panel_; }
  QLabel* Label() const { return label_; }
  QProgressBar* Bar() const { return bar_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Task {
    std::string caption;
    std::int64_t total = 0;
    bool cancellable = false;
    std::int64_t done = 0;
  };

  void MakePanel();
  void Refresh();
  bool Accepts(QObject* watched) const;
  // Menu input while a task runs: true when the event is to be dropped. An item chosen is kept.
  bool FiltersMenuInput(QWidget* widget, QEvent* event);
  // Keeps a chosen menu item, or the QAction or QShortcut of a shortcut key, to act after the work.
  void Keep(QObject* choice);
  void RunKept();

  std::vector<Task> tasks_;
  QPointer<QMainWindow> fallbackWindow_;
  QPointer<QWidget> modalAtBegin_;  // a dialog already open when the work began keeps no input
  QPointer<QWidget> panel_;
  std::vector<QPointer<QObject>> kept_;  // menu items and shortcut keys chosen while the work ran
  QLabel* label_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QElapsedTimer sinceBegin_;
  QElapsedTimer sinceRefresh_;
  bool cancelRequested_ = false;
  int refreshInterval_ = 100;
  int showDelay_ = 500;
};

}  // namespace tessaro

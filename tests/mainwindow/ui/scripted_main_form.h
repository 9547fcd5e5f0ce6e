#pragma once
// The main window as the page tests drive it: prompts scripted and progress recorded for the
// whole life of the window, and a folder for the files a test writes. A fixture derives from
// testing::Test and this.

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/ui/string_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro::test {

class ScriptedMainForm {
 protected:
  TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingProgress progress_;
  ScopedProgress scopedProgress_{progress_};
  TCSVMainForm form_{nullptr, false};
};

// True when the whole tab is inside the bar and clear of its scroll arrows.
inline bool TabInSight(const QTabBar& bar, int tab) {
  QRect free = bar.rect();
  for (QToolButton* arrow : bar.findChildren<QToolButton*>())
    if (arrow->isVisible()) free.setRight(std::min(free.right(), arrow->geometry().left() - 1));
  return free.contains(bar.tabRect(tab));
}

// The tab bar's arrow that scrolls to the right (or the left).
inline QToolButton* ScrollArrow(const QTabBar& bar, bool right) {
  for (QToolButton* arrow : bar.findChildren<QToolButton*>())
    if (arrow->isVisible() && arrow->arrowType() == (right ? Qt::RightArrow : Qt::LeftArrow)) return arrow;
  return nullptr;
}

// The scripted window shown on a laptop screen, with the steps every user takes through it.
class ShownMainForm : public ScriptedMainForm {
 protected:
  // "&Open" on the menu bar, the dialog answered with path.
  void Open(const std::string& path) {
    prompts_.AnswerText(path);
    ASSERT_TRUE(harness_.ChooseMenu({"Open"}));
  }
  // Clicks the tab captioned caption of pages, first scrolling the tabs with their arrow buttons
  // as a user does when the tab is out of sight.
  void ClickTab(QTabWidget* pages, const QString& caption) {
    QTabBar* bar = pages->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab) {
      if (bar->tabText(tab) != caption) continue;
      for (int step = 0; step < 40 && !TabInSight(*bar, tab); ++step) {
        QToolButton* arrow = ScrollArrow(*bar, bar->tabRect(tab).center().x() > bar->width() / 2);
        ASSERT_NE(arrow, nullptr);
        harness_.Click(arrow->mapTo(&form_, arrow->rect().center()));
      }
      harness_.Click(bar->mapTo(&form_, bar->tabRect(tab).center()));
      return;
    }
    FAIL() << "no page " << caption.toStdString();
  }
  void ClickPage(const QString& caption) { ClickTab(form_.PageControl1, caption); }
  // Turns the wheel over the scroll area holding widget until the widget is in sight.
  void ScrollTo(const QWidget& widget) {
    QWidget* parent = widget.parentWidget();
    while (parent && !qobject_cast<QScrollArea*>(parent)) parent = parent->parentWidget();
    if (!parent) return;
    // The wheel turns over the area's own scroll bar, which nothing inside can take.
    auto* area = static_cast<QScrollArea*>(parent);
    QScrollBar* bar = area->verticalScrollBar();
    for (int notch = 0; notch < 30 && !harness_.PointOf(widget); ++notch) {
      const auto point = harness_.PointOf(*bar);
      if (!point) return;
      harness_.Wheel(*point, -120);
    }
  }
  // Where the cell (column, row) of a grid is shown, in window coordinates.
  QPoint GridCellInWindow(const tessaro::StringGrid& grid, int column, int row) const {
    const QPoint inView(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2,
                        grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
    return grid.viewport()->mapTo(&form_, inView);
  }
  // A left click on the cell, then the item of the grid's pop-up menu opened by a right click.
  bool ChooseCellPopupItem(const tessaro::StringGrid& grid, int column, int row, const QString& item) {
    const QPoint at = GridCellInWindow(grid, column, row);
    harness_.Click(at);
    harness_.Click(at, Qt::RightButton);
    return WindowHarness::ChoosePopupItem(item);
  }
  // Clicks the middle of a widget that is shown and not covered.
  void ClickWidget(const QWidget& widget, Qt::MouseButton button = Qt::LeftButton) {
    ScrollTo(widget);
    const auto point = harness_.PointOf(widget);
    ASSERT_TRUE(point) << widget.objectName().toStdString();
    harness_.Click(*point, button);
  }

  WindowHarness harness_{form_};
};

}  // namespace tessaro::test

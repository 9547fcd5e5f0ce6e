// Esc ("Exit") through the shown window: edits of the data grid that were not saved are not
// thrown away without a question; a window with nothing unsaved closes at once.

#include <gtest/gtest.h>

#include <QStringList>

#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

QPoint CellPoint(const StringGrid& grid, int column, int row, const QWidget& window) {
  const QRect rect = grid.visualRect(grid.Model()->index(row, column));
  return grid.viewport()->mapTo(&window, rect.center());
}

class UnsavedEditsTest : public testing::Test {
 protected:
  // Opens the table through the menu and the open dialog.
  void Open() {
    prompts_.AnswerText(folder_.Write("stations.csv", "East,North,Mag\n10,20,1.5\n11,21,2.5\n12,22,0.5\n"));
    ASSERT_TRUE(harness_.ChooseMenu({"Open"}));
    test::WindowHarness::Settle();
    ASSERT_EQ(form_.StringGrid->ColCount(), 3);
    // The plot drawn on load may stand in front of the grid.
    ASSERT_TRUE(harness_.ClickText("CSV DATA"));
    test::WindowHarness::Settle();
  }
  // A right click on a cell of the data grid and an item of its pop-up menu.
  void EditFromPopup(int column, int row, const QString& item) {
    const QPoint cell = CellPoint(*form_.StringGrid, column, row, form_);
    harness_.Click(cell);
    harness_.Click(cell, Qt::RightButton);
    ASSERT_TRUE(test::WindowHarness::ChoosePopupItem(item)) << item.toStdString();
    test::WindowHarness::Settle();
  }
  bool AskedAboutUnsaved() const { return prompts_.Saw("changes that were not saved"); }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingProgress progress_;
  ScopedProgress scopedProgress_{progress_};
  // The application's first window: closing it would end the test program's event loops, so the
  // window under test is a second one, which closing hides.
  TCSVMainForm first_{nullptr, false};
  TCSVMainForm form_{nullptr, false};
  test::WindowHarness harness_{form_};
};

TEST_F(UnsavedEditsTest, EscAsksBeforeThrowingAwayGridEdits) {
  // No keeps the window with the edit, after each kind of edit.
  for (const QString& edit : QStringList{"Delete Column(s)", "Sort Z -> A", "Clear Selection"}) {
    SCOPED_TRACE(edit.toStdString());
    Open();
    EditFromPopup(2, 1, edit);
    prompts_.Clear();
    prompts_.AnswerQuestion(PromptAnswer::No);
    harness_.Key(Qt::Key_Escape);
    test::WindowHarness::Settle();
    EXPECT_TRUE(AskedAboutUnsaved());
    EXPECT_TRUE(form_.isVisible());
  }
  // Yes closes it.
  prompts_.Clear();
  prompts_.AnswerQuestion(PromptAnswer::Yes);
  harness_.Key(Qt::Key_Escape);
  test::WindowHarness::Settle();
  EXPECT_TRUE(AskedAboutUnsaved());
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(UnsavedEditsTest, AWindowWithNothingUnsavedClosesWithoutAQuestion) {
  Open();
  prompts_.Clear();
  harness_.Key(Qt::Key_Escape);
  test::WindowHarness::Settle();
  EXPECT_FALSE(AskedAboutUnsaved());
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(UnsavedEditsTest, ASavedEditIsNoLongerUnsaved) {
  Open();
  EditFromPopup(0, 1, "Delete Column(s)");
  prompts_.AnswerText(folder_.File("saved.csv"));
  harness_.Click(CellPoint(*form_.StringGrid, 0, 1, form_), Qt::RightButton);
  ASSERT_TRUE(test::WindowHarness::ChoosePopupItem("Save to File..."));
  test::WindowHarness::Settle();
  const std::string saved = test::ReadFileBytes(folder_.File("saved.csv"));
  EXPECT_NE(saved.find("North,Mag"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("East"), std::string::npos) << saved;
  prompts_.Clear();
  harness_.Key(Qt::Key_Escape);
  test::WindowHarness::Settle();
  EXPECT_FALSE(AskedAboutUnsaved());
  EXPECT_FALSE(form_.isVisible());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

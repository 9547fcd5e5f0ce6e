// The "Workspace" page through the real window: the check on a page switch, "Test Relative
// Paths", the lists' pop-up, the result grid's painting, hint and "Find Directory".

#include "tools/ui/workspace_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "app/command_line.h"
#include "mainwindow/main_form.h"
#include "platform/qt_colour.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class WorkspacePageTest : public testing::Test {
 protected:
  void SetUp() override {
    SetProcessArguments({});
    test::WriteFileBytes(folder_.File("found.tab"), "");
    test::WriteFileBytes(workspace_,
                         "!Workspace\r\nOpen Table \"found.tab\" As found\r\n"
                         "Open Table \"missing.tab\" As missing\r\nMap From found\r\n");
  }

  // Shows the window and turns to the "Workspace" page: the result grid is painted then.
  static void ShowWorkspace(TCSVMainForm& form) {
    form.resize(1200, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TurnToWorkspace(form);
  }
  // Turns to the "Workspace" page the way a user does, which runs the page-change handler.
  static void TurnToWorkspace(TCSVMainForm& form) {
    form.ShowPage(form.TabSheetCSVData);
    form.PageControl1->setCurrentWidget(form.TabSheetWorkspace);
  }
  static QPoint CellCentre(tessaro::StringGrid& grid, int column, int row) {
    return grid.visualRect(grid.model()->index(row, column)).center();
  }
  // The colour painted near the bottom-left corner of a cell, below its text and clear of a
  // focus rectangle.
  static std::uint32_t CellColour(tessaro::StringGrid& grid, const QImage& image, int column, int row) {
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    const QPoint at = grid.viewport()->mapTo(&grid, cell.bottomLeft() + QPoint(4, -2));
    return FromQRgb(image.pixel(at));
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir folder_;
  std::string workspace_ = folder_.File("survey.wor");
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
};

TEST_F(WorkspacePageTest, TurningToThePageChecksAWorkspaceOnly) {
  TCSVMainForm form(nullptr, workspace_);
  TurnToWorkspace(form);
  const tessaro::StringGrid& grid = *form.StringGridWOR;
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.ColCount(), 16);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 0);
  EXPECT_EQ(grid.Cell(7, 0), "OKtext");
  EXPECT_EQ(grid.Cell(0, 1), "found.tab");
  EXPECT_EQ(grid.Cell(3, 1), "relative");
  EXPECT_EQ(grid.Cell(7, 1), folder_.File("found.tab"));
  EXPECT_EQ(grid.Cell(6, 2), "");
  EXPECT_EQ(grid.ColWidth(0), 230);
  EXPECT_EQ(grid.ColWidth(15), 189);
  EXPECT_EQ(form.StatusBar->currentMessage(),
            "Not all files could be re-mapped - WORKSPACE HAS MISSING FILE LINKS!!!");
  const std::string script = form.MemoCopyWORBatch->toPlainText().toStdString();
  EXPECT_EQ(script.substr(0, script.find('\n')), "#!/bin/sh");
  EXPECT_NE(script.find("cp -- '" + folder_.File("found") + "'.* \"$DESTDIR\"'/' || status=1"), std::string::npos)
      << script;

  // Another kind of file leaves the page as it was.
  test::WriteFileBytes(folder_.File("table.csv"), "a,table,b\n1,2,3\n");
  form.OpenDataFile(folder_.File("table.csv"), true);
  form.StatusBar->showMessage("kept");
  TurnToWorkspace(form);
  EXPECT_EQ(grid.Cell(0, 1), "found.tab");
  EXPECT_EQ(form.StatusBar->currentMessage(), "kept");
  // Opening a workspace checks it at once (its preset); a sender that is not a button does nothing.
  form.OpenDataFile(workspace_, true);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheetWorkspace);
  EXPECT_EQ(form.StatusBar->currentMessage(),
            "Not all files could be re-mapped - WORKSPACE HAS MISSING FILE LINKS!!!");
  form.StatusBar->showMessage("kept");
  form.ButtonWORClick(form.ButtonFixWor->parent());
  EXPECT_EQ(form.StatusBar->currentMessage(), "kept");
}

TEST_F(WorkspacePageTest, TestRelativePathsSavesOnlyWhenAFileIsChosen) {
  TCSVMainForm form(nullptr, workspace_);
  form.StatusBar->showMessage("before");
  const std::vector<std::string> before = Files();
  const int rows = form.StringGridWOR->RowCount();
  prompts_.AnswerText(std::nullopt);
  form.Button2->click();
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(form.StringGridWOR->RowCount(), rows);
  EXPECT_EQ(form.StatusBar->currentMessage(), "before");
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].request.folder, folder_.Path() + "/");
  EXPECT_EQ(prompts_.Log()[0].request.fileName, "survey.wor_FIXED_.wor");
  EXPECT_EQ(prompts_.Log()[0].request.filter, "Workspace (*.wor)");

  // The relative-path list re-maps, not the find/replace list.
  form.StringGridFrToRelativePaths->SetCell(0, 1, "missing.tab");
  form.StringGridFrToRelativePaths->SetCell(1, 1, "found.tab");
  form.StringGridFromTo->SetCell(0, 1, "found");
  form.StringGridFromTo->SetCell(1, 1, "lost");
  const std::string saved = folder_.File("new.wor");
  prompts_.AnswerText(saved);
  form.Button2->click();
  EXPECT_EQ(form.StringGridWOR->Cell(8, 2), "found.tab");
  EXPECT_EQ(form.EditFolderName->text().toStdString(), folder_.Path() + "/");
  EXPECT_EQ(test::ReadFileBytes(saved),
            "!Workspace\r\nOpen Table \"found.tab\" As found\r\nOpen Table \"found.tab\" As missing\r\n"
            "Map From found\r\n");
  EXPECT_NE(test::ReadFileBytes(saved + "_copy.sh").find("DESTDIR='" + folder_.Path() + "'\n"), std::string::npos);
  EXPECT_EQ(
      form.MemoFixedWor->toPlainText().toStdString(),
      "!Workspace\nOpen Table \"found.tab\" As found\nOpen Table \"found.tab\" As missing\nMap From found");
  // Not "Not all files could be re-mapped": only the plain check says that.
  EXPECT_EQ(form.StatusBar->currentMessage(), "before - WORKSPACE HAS MISSING FILE LINKS!!!");

  // "Save Workspace" writes what the memo holds, edits included.
  form.MemoFixedWor->setPlainText(form.MemoFixedWor->toPlainText() + "\nSet Window 1");
  prompts_.AnswerText(folder_.File("edited.wor"));
  form.ButtonSaveWorkSpace->click();
  EXPECT_EQ(test::ReadFileBytes(folder_.File("edited.wor")).substr(test::ReadFileBytes(saved).size()),
            "Set Window 1\r\n");
}

TEST_F(WorkspacePageTest, EachListsPopupActsOnItsOwnList) {
  TCSVMainForm form(nullptr, workspace_);
  tessaro::StringGrid& fromTo = *form.StringGridFromTo;
  tessaro::StringGrid& relative = *form.StringGridFrToRelativePaths;
  const auto openPopupOn = [&form](tessaro::StringGrid& grid) {
    emit grid.customContextMenuRequested(QPoint(5, 5));
    form.PopupMenuRelativePaths->hide();
  };
  ASSERT_TRUE(form.PopupAddRow->isEnabled());
  const int fromToRows = fromTo.RowCount();
  openPopupOn(relative);
  form.PopupAddRow->trigger();
  EXPECT_EQ(relative.RowCount(), 3);
  EXPECT_EQ(fromTo.RowCount(), fromToRows);
  openPopupOn(fromTo);
  form.PopupAddRow->trigger();
  EXPECT_EQ(fromTo.RowCount(), fromToRows + 1);
  EXPECT_EQ(relative.RowCount(), 3);

  // "Load List" on the relative list, from the folder of the current file.
  test::WriteFileBytes(folder_.File("list.csv"), "From,To\r\n\\old\\,\"/new path/\"\r\n");
  openPopupOn(relative);
  prompts_.AnswerText(folder_.File("list.csv"));
  form.PopupLoadList->trigger();
  EXPECT_EQ(prompts_.Log().back().request.folder, folder_.Path() + "/");
  EXPECT_EQ(relative.RowCount(), 2);
  EXPECT_EQ(relative.Cell(1, 1), "/new path/");
  EXPECT_EQ(fromTo.RowCount(), fromToRows + 1);
  // A file that cannot be read is reported and the list stays.
  prompts_.AnswerText(folder_.Path());
  form.PopupLoadList->trigger();
  EXPECT_TRUE(prompts_.Saw("Unable to read list file"));
  EXPECT_EQ(relative.Cell(1, 1), "/new path/");

  // "Save List" on the find/replace list, from the program's folder; read back by the button.
  openPopupOn(fromTo);
  prompts_.AnswerText(folder_.File("saved.csv"));
  form.PopupSaveList->trigger();
  EXPECT_EQ(prompts_.Log().back().request.folder, QCoreApplication::applicationDirPath().toStdString());
  EXPECT_EQ(prompts_.Log().back().request.fileName, "ReplaceStrings_List.csv");
  EXPECT_EQ(test::ReadFileBytes(folder_.File("saved.csv")).substr(0, 26), "\"From String\",\"To String\"\r");
  prompts_.AnswerText(folder_.File("saved.csv"));
  form.ButtonLoadFrToRelList->click();
  EXPECT_EQ(relative.RowCount(), fromTo.RowCount());
  EXPECT_EQ(relative.Cell(0, 0), "From String");
  EXPECT_EQ(relative.ColCount(), 2);
  form.Button5->click();
  EXPECT_EQ(relative.RowCount(), fromTo.RowCount() + 1);
}

TEST_F(WorkspacePageTest, ResultGridPaintsFoundMissingAndSelectedCells) {
  TCSVMainForm form(nullptr, workspace_);
  ShowWorkspace(form);
  tessaro::StringGrid& grid = *form.StringGridWOR;
  grid.SetCurrentCell(1, 1);
  grid.setFocus();
  QCoreApplication::processEvents();
  const QImage image = grid.grab().toImage();
  EXPECT_EQ(CellColour(grid, image, 3, 1), kWorkspaceFoundColour);    // "relative"
  EXPECT_EQ(CellColour(grid, image, 3, 2), kWorkspaceMissingColour);  // empty
  EXPECT_EQ(CellColour(grid, image, 1, 1), kWorkspaceSelectedColour);
  EXPECT_EQ(CellColour(grid, image, 0, 2), 0x00FFFFFFu);  // the path columns
  EXPECT_EQ(CellColour(grid, image, 8, 1), 0x00FFFFFFu);
  EXPECT_EQ(CellColour(grid, image, 3, 0), 0x00FFFFFFu);  // the header row
  EXPECT_EQ(grid.font().pixelSize(), 13);
  EXPECT_EQ(grid.font().styleHint(), QFont::TypeWriter);

  // The hint is the text of the cell under the mouse.
  QTest::mouseMove(grid.viewport(), CellCentre(grid, 7, 1));
  EXPECT_EQ(form.WorkspacePos, CellCentre(grid, 7, 1));
  EXPECT_EQ(grid.toolTip().toStdString(), folder_.File("found.tab"));
}

TEST_F(WorkspacePageTest, FindDirectoryOpensTheNearestExistingFolder) {
  RecordingShell shell;
  ScopedShell scopedShell(shell);
  TCSVMainForm form(nullptr, workspace_);
  ShowWorkspace(form);
  tessaro::StringGrid& grid = *form.StringGridWOR;
  ASSERT_TRUE(form.FindDirectory1->isEnabled());
  form.WorkspacePos = CellCentre(grid, 7, 1);
  form.FindDirectory1->trigger();
  grid.SetCell(0, 2, folder_.File("gone/deeper/missing.tab"));
  form.WorkspacePos = CellCentre(grid, 0, 2);
  form.FindDirectory1->trigger();
  form.WorkspacePos = CellCentre(grid, 7, 2);  // empty: nothing
  form.FindDirectory1->trigger();
  EXPECT_EQ(shell.opened, (std::vector<std::string>{folder_.Path(), folder_.Path()}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// Tools driven through the shown main window as a user meets them: menus chosen with the mouse,
// prompts scripted, and what each one writes or refuses checked on disk and on screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <algorithm>
#include <filesystem>
#include <set>

#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/recording_shell.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::WindowHarness;
using test::WriteFileBytes;

class ToolWindowTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  ToolWindowTest() : harness_(form_) {}

  // Opens a file as a user does: the "Open" item and its file dialog.
  void Open(const std::string& path) {
    prompts_.AnswerText(path);
    ASSERT_TRUE(harness_.ChooseMenu({"Open"}));
    WindowHarness::Settle();
    ASSERT_TRUE(form_.CurrentTable);
    ASSERT_EQ(form_.CurrentTable->path, path);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    WriteFileBytes(folder_.File(name), bytes);
    return folder_.File(name);
  }
  // A data file with its definition beside it.
  std::string Survey() {
    Write("survey.dfn",
          "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\nDEFN 1 ST=RECD,RT=;ID:I10\r\n"
          "DEFN 2 ST=RECD,RT=;X:F10.2\r\nDEFN 3 ST=RECD,RT=;END DEFN\r\n");
    return Write("survey.dat", "1 5.00\r\n2 6.00\r\n");
  }

  WindowHarness harness_;
};

// A "Try DFN Load" without a definition disables the header item for that table only.
TEST_F(ToolWindowTest, TabHeaderItemFollowsEachLoad) {
  Open(Write("plain.txt", "1 10.5\n2 11.25\n"));
  ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Try DFN Load"}));
  EXPECT_FALSE(harness_.ChooseMenu({"MapInfo", "Save MapInfo Tab Header"}));

  Open(Survey());
  prompts_.Clear();
  ASSERT_TRUE(harness_.ChooseMenu({"MapInfo", "Save MapInfo Tab Header"}));
  EXPECT_TRUE(prompts_.Log().empty());
  const std::string header = ReadFileBytes(folder_.File("survey.dat_.tab"));
  // Read as plain lines: the header names the data file and declares both fields in order.
  EXPECT_EQ(header.rfind("!table\r\n!version 300\r\n", 0), 0u) << header;
  EXPECT_NE(header.find("  File \"survey.dat\"\r\n"), std::string::npos) << header;
  EXPECT_NE(header.find("  Fields 2\r\n    ID  "), std::string::npos) << header;
  EXPECT_NE(header.find(";\r\n    X  "), std::string::npos) << header;
}

// A header that cannot be written is reported, and what stood there stays.
TEST_F(ToolWindowTest, TabHeaderThatCannotBeWrittenIsReported) {
  const std::string data = Survey();
  const std::string header = folder_.File("survey.dat_.tab");
  struct Case {
    const char* what;
    void (*block)(const std::string& path);
  };
  const Case cases[] = {
      {"a folder in its place", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a link to a full device", [](const std::string& path) { std::filesystem::create_symlink("/dev/full", path); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(header);
    c.block(header);
    Open(data);
    prompts_.Clear();
    ASSERT_TRUE(harness_.ChooseMenu({"MapInfo", "Save MapInfo Tab Header"})) << c.what;
    EXPECT_TRUE(prompts_.Saw("Cannot write " + header)) << c.what;
    EXPECT_EQ(std::filesystem::is_directory(header), std::string(c.what) == "a folder in its place") << c.what;
    EXPECT_EQ(std::filesystem::is_symlink(header), std::string(c.what) == "a link to a full device") << c.what;
  }

  // An old header, and a disk with no room for the new one: the old header stays as it was, and
  // the failure is reported although a file stands at the name.
  std::filesystem::remove_all(header);
  const std::string old = "!table\r\n!version 300\r\n";
  WriteFileBytes(header, old);
  Open(data);
  prompts_.Clear();
  {
    const test::FileSizeLimit fullDisk(old.size());
    ASSERT_TRUE(harness_.ChooseMenu({"MapInfo", "Save MapInfo Tab Header"}));
  }
  EXPECT_TRUE(prompts_.Saw("Cannot write " + header)) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(ReadFileBytes(header), old);
  std::set<std::string> names;  // and no temporary file is left behind
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"survey.dat", "survey.dat_.tab", "survey.dfn"}));
}


class WorkspaceWindowTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    Write("found.tab", "");
    workspace_ = Write("survey.wor", "!Workspace\r\nOpen Table \"found.tab\" As found\r\n"
                                     "Open Table \"missing.tab\" As missing\r\nMap From found\r\n");
    Open(workspace_);
  }
  // The window point of a cell of the result grid.
  QPoint CellPoint(int column, int row) {
    tessaro::StringGrid& grid = *form_.StringGridWOR;
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    return grid.viewport()->mapTo(&form_, cell.center());
  }

  std::string workspace_;
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
};

// Saving before anything was fixed would write an empty workspace, over the original when the
// user confirms its name: it says so and writes nothing.
TEST_F(WorkspaceWindowTest, SaveWorkspaceBeforeAFixWritesNothing) {
  const std::string original = ReadFileBytes(workspace_);
  ASSERT_TRUE(harness_.ClickText("Fixed workspace"));
  prompts_.Clear();
  prompts_.AnswerText(workspace_);
  ASSERT_TRUE(harness_.ClickText("Save Workspace"));
  EXPECT_TRUE(prompts_.Saw("Nothing to save"));
  ASSERT_EQ(prompts_.Log().size(), 1u) << "no file dialog";
  EXPECT_EQ(ReadFileBytes(workspace_), original);
  EXPECT_FALSE(std::filesystem::exists(workspace_ + "_FIXED_.wor"));

  // Once fixed, the save writes the fixed text under the chosen name.
  prompts_.Clear();
  ASSERT_TRUE(harness_.ClickText("FIX WORKSPACE"));
  ASSERT_FALSE(form_.MemoFixedWor->toPlainText().isEmpty());
  prompts_.AnswerText(folder_.File("fixed.wor"));
  ASSERT_TRUE(harness_.ClickText("Save Workspace"));
  EXPECT_FALSE(prompts_.Saw("Nothing to save"));
  EXPECT_EQ(ReadFileBytes(folder_.File("fixed.wor")), original);
  EXPECT_EQ(ReadFileBytes(workspace_), original);
}

// The result grid's pop-up copies and resizes as the other grids' do.
TEST_F(WorkspaceWindowTest, ResultGridMenuCopiesAndResizes) {
  harness_.Click(CellPoint(0, 1));
  harness_.Click(CellPoint(0, 1), Qt::RightButton);
  ASSERT_NE(WindowHarness::OpenPopup(), nullptr);
  ASSERT_TRUE(WindowHarness::ChoosePopupItem("Copy Selection"));
  EXPECT_EQ(shell_.clipboard, "found.tab");

  harness_.Click(CellPoint(0, 1), Qt::RightButton);
  ASSERT_TRUE(WindowHarness::ChoosePopupItem("Copy Row(s)"));
  EXPECT_EQ(shell_.clipboard.rfind("found.tab", 0), 0u) << shell_.clipboard;
  EXPECT_NE(shell_.clipboard.find(folder_.File("found.tab")), std::string::npos) << shell_.clipboard;

  harness_.Click(CellPoint(0, 1));
  harness_.Click(CellPoint(0, 1), Qt::RightButton);
  ASSERT_TRUE(WindowHarness::ChoosePopupItem("Copy Column(s)"));
  EXPECT_NE(shell_.clipboard.find("found.tab"), std::string::npos) << shell_.clipboard;
  EXPECT_NE(shell_.clipboard.find("missing.tab"), std::string::npos) << shell_.clipboard;

  // The paths column is drawn 230 wide, far more than its short paths need.
  ASSERT_EQ(form_.StringGridWOR->ColWidth(0), 230);
  harness_.Click(CellPoint(0, 1), Qt::RightButton);
  ASSERT_TRUE(WindowHarness::ChoosePopupItem("Resize All Columns"));
  EXPECT_LT(form_.StringGridWOR->ColWidth(0), 230);
  harness_.Click(CellPoint(0, 1), Qt::RightButton);
  EXPECT_TRUE(WindowHarness::ChoosePopupItem("Find Directory"));
}

// The gravity fix rewrites only the layout it knows; any other table is refused unwritten.
TEST_F(ToolWindowTest, GravityFixRefusesATableOfAnotherLayout) {
  const std::string plain = Write("plain.csv", "Name,East,North\nA,1,2\n");
  Open(plain);
  prompts_.Clear();
  ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Fix Corlew Gravity .csv File"}));
  EXPECT_TRUE(prompts_.Saw("This is not a gravity file that this fix knows"));
  EXPECT_TRUE(prompts_.Saw("Nothing was written"));
  EXPECT_FALSE(std::filesystem::exists(plain + "_DecimalLatLong.csv"));

  std::string row = "1,2,3,4,5,6,\"-33 30 00.0000\",\"151 30 00.0000\"";
  for (int c = 8; c < 24; ++c) row += ",0";
  const std::string gravity = Write("g.csv", row + "\n");
  Open(gravity);
  prompts_.Clear();
  ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Fix Corlew Gravity .csv File"}));
  EXPECT_TRUE(prompts_.Log().empty());
  const std::string fixed = ReadFileBytes(gravity + "_DecimalLatLong.csv");
  // Read as plain comma text: a header of 28 names over one record of 28 fields.
  const std::size_t end = fixed.find("\r\n");
  ASSERT_NE(end, std::string::npos);
  const std::string header = fixed.substr(0, end);
  const std::string record = fixed.substr(end + 2, fixed.size() - end - 4);
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), 27) << header;
  EXPECT_EQ(std::count(record.begin(), record.end(), ','), 27) << record;
  EXPECT_EQ(record.substr(record.rfind(",-33.5")), ",-33.5000000,151.5000000,-33:30:00.00000,151:30:00.00000");
}

// Tools that need a column role say which one instead of doing nothing.
TEST_F(ToolWindowTest, ToolsWithoutTheirColumnRoleSayWhatTheyNeed) {
  const std::string table = Write("t.csv", "Stn\n100\n150\n");
  Open(table);
  ASSERT_EQ(form_.ComboBoxLinkCol->currentIndex(), -1);
  struct Case {
    QStringList menu;
    const char* message;
  };
  const Case cases[] = {
      {{"Tools", "Add Coordinates"}, "Add Coordinates needs a link column"},
      {{"Tools", "Add Sample"}, "Add Sample needs a link column"},
      {{"Tools", "Formula Log", QString::fromUtf8("Slowness (\u00b5s/m) to Velocity (m/s)")},
       "Slowness to Velocity needs a slowness column"},
  };
  for (const Case& c : cases) {
    prompts_.Clear();
    ASSERT_TRUE(harness_.ChooseMenu(c.menu)) << c.message;
    EXPECT_TRUE(prompts_.Saw(c.message)) << c.message;
    EXPECT_EQ(prompts_.Log().size(), 1u) << "no dialog after the message: " << c.message;
  }
  EXPECT_EQ(form_.CurrentTable->columnCount, 1);
  EXPECT_EQ(test::ReadFileBytes(table), "Stn\n100\n150\n");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

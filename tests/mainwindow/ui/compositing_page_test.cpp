// The "Compositing" page through the real window: "Go" over the data grid and "Save To File".

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "app/command_line.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class CompositingPageTest : public testing::Test {
 protected:
  void SetUp() override {
    SetProcessArguments({});
    test::WriteFileBytes(table_,
                         "Hole,From,To,Rock,Note\n"
                         "H1,0,1,Sand,\"fine sand, wet\"\n"
                         "H1,1,2,SAND,x\n"
                         "H1,2,3,Clay,y\n"
                         "H2,3,4,Clay,z\n");
  }
  // The roles chosen among the names the open's field set-up offers: the column names in
  // column order.
  static void Choose(TCSVMainForm& form, int hole, int depth, int value) {
    for (QComboBox* box : {form.ComboBoxHoleID, form.ComboBoxDepth, form.ComboBoxCompositing}) {
      QStringList names;
      for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
      EXPECT_EQ(names, (QStringList{"Hole", "From", "To", "Rock", "Note"}));
    }
    form.ComboBoxHoleID->setCurrentIndex(hole);
    form.ComboBoxDepth->setCurrentIndex(depth);
    form.ComboBoxCompositing->setCurrentIndex(value);
  }
  static std::vector<std::string> Rows(const tessaro::StringGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
      std::string row;
      for (int c = 0; c < grid.ColCount(); ++c) row += (c ? "\x1f" : "") + grid.Cell(c, r);
      rows.push_back(row);
    }
    return rows;
  }

  test::TempDir folder_;
  std::string table_ = folder_.File("holes.csv");
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
};

TEST_F(CompositingPageTest, GoCompositesTheDataGridAndSaveWritesIt) {
  TCSVMainForm form(nullptr, table_);
  Choose(form, 0, 1, 3);
  form.CheckBoxComposotingFromTo->setChecked(true);
  form.ButtonGoCompositing->click();
  const tessaro::StringGrid& output = *form.StringGridDepthFromTo;
  EXPECT_EQ(Rows(output), (std::vector<std::string>{"Hole\x1f"
                                                    "From\x1fTo\x1fRock\x1fNote\x1f"
                                                    "Depth_from\x1f"
                                                    "Depth_to",
                                                    "H1\x1f"
                                                    "0\x1f"
                                                    "1\x1fSand\x1f"
                                                    "fine sand, wet\x1f"
                                                    "0\x1f"
                                                    "2",
                                                    "H1\x1f"
                                                    "2\x1f"
                                                    "3\x1f"
                                                    "Clay\x1fy\x1f"
                                                    "2\x1f"
                                                    "3",
                                                    "H2\x1f"
                                                    "3\x1f"
                                                    "4\x1f"
                                                    "Clay\x1fz\x1f"
                                                    "3\x1f"
                                                    "4"}));
  EXPECT_EQ(output.FixedRows(), 1);

  // Saved in the table's folder; Python's csv module reads back the grid's cells.
  prompts_.AnswerText(folder_.File("runs.csv"));
  ASSERT_TRUE(form.SaveToFile1->isEnabled());
  form.SaveToFile1->trigger();
  EXPECT_EQ(prompts_.Log().back().request.folder, folder_.Path() + "/");
  int status = -1;
  std::string read = test::RunPythonScript("csv_cells.py", "'" + folder_.File("runs.csv") + "'", &status);
  EXPECT_EQ(status, 0) << read;
  std::string expected;
  for (const std::string& row : Rows(output)) expected += row + "\n";
  EXPECT_EQ(read, expected);

  // A file that cannot be written is reported.
  prompts_.AnswerText(folder_.File("no/such/runs.csv"));
  form.SaveToFile1->trigger();
  EXPECT_TRUE(prompts_.Saw("Unable to save file: " + folder_.File("no/such/runs.csv")));
}

TEST_F(CompositingPageTest, UnfitChoicesAreRefusedAndTheOutputStays) {
  TCSVMainForm form(nullptr, table_);
  Choose(form, -1, 3, 3);
  form.ButtonGoCompositing->click();
  const int rows = form.StringGridDepthFromTo->RowCount();
  EXPECT_EQ(rows, 3);      // the header, Sand/SAND as one run ignoring case, Clay across both holes
  Choose(form, -1, 4, 3);  // the last column as depth
  form.ButtonGoCompositing->click();
  EXPECT_TRUE(prompts_.Saw("Select appropriate fields!"));
  EXPECT_EQ(form.StringGridDepthFromTo->RowCount(), rows);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

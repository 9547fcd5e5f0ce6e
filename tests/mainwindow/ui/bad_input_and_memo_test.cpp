// Opening what is not a sound table through the shown window: a folder, a log whose rows do not
// fit its curves; and the Text page's double-click reading the memo by what it holds.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/las_logs.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class BadInputAndMemoTest : public testing::Test, protected test::ShownMainForm {
 protected:
  void OpenStations() {
    Open(folder_.Write("stations.csv", "East,North,Mag\n10,20,1.5\n11,21,2.5\n"));
    test::WindowHarness::Settle();
    ASSERT_TRUE(form_.windowTitle().endsWith("stations.csv"));
    ASSERT_EQ(form_.StringGrid->Cell(0, 0), "East");
  }
  // The table and the title are still those of stations.csv.
  void ExpectStationsKept() {
    EXPECT_TRUE(form_.windowTitle().endsWith("stations.csv")) << form_.windowTitle().toStdString();
    EXPECT_EQ(form_.StringGrid->Cell(0, 0), "East");
    EXPECT_EQ(form_.StringGrid->Cell(2, 2), "2.5");
    ASSERT_TRUE(form_.CurrentTable);
    EXPECT_EQ(form_.CurrentTable->fileName, "stations.csv");
  }
  // Replaces the memo's text as a user does: select all, type.
  void TypeIntoMemo(const QString& text) {
    const auto memo = harness_.PointOf(*form_.Memo->viewport());
    ASSERT_TRUE(memo);
    harness_.Click(*memo);
    harness_.Key(Qt::Key_A, Qt::ControlModifier);
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) harness_.Key(Qt::Key_Return);
      harness_.Type(lines[i]);
    }
  }
  void DoubleClickMemo() {
    const auto memo = harness_.PointOf(*form_.Memo->viewport());
    ASSERT_TRUE(memo);
    harness_.DoubleClick(*memo);
    test::WindowHarness::Settle();
  }
};

TEST_F(BadInputAndMemoTest, AFolderOrAnUnsoundLogIsRefusedInPlainWordsAndTheTableStays) {
  OpenStations();
  const std::string inside = folder_.File("logs.las");
  std::filesystem::create_directory(inside);
  prompts_.Clear();
  Open(inside);
  test::WindowHarness::Settle();
  EXPECT_TRUE(prompts_.Saw("This is a folder, not a file - nothing loaded")) << testing::PrintToString(prompts_.Texts());
  EXPECT_FALSE(prompts_.Saw("Exception"));
  ExpectStationsKept();

  std::string log = test::SurveyLasText();
  log.replace(log.find("100.5 60 20"), 11, "100.5 60 20 7");
  prompts_.Clear();
  Open(folder_.Write("extra.las", log));
  test::WindowHarness::Settle();
  EXPECT_TRUE(prompts_.Saw("Row 2 of the ~A section (line 15) holds 4 values, but the ~C section names 3 curves."))
      << testing::PrintToString(prompts_.Texts());
  ExpectStationsKept();

  // A folder named on the command line is called a folder too.
  prompts_.Clear();
  TCSVMainForm second(nullptr, inside);
  EXPECT_TRUE(prompts_.Saw("This is a folder, not a file")) << testing::PrintToString(prompts_.Texts());
}

TEST_F(BadInputAndMemoTest, TheMemoIsReadByWhatItHolds) {
  // The log's own text, unchanged, becomes the log again.
  Open(folder_.Write("survey.las", test::SurveyLasText()));
  test::WindowHarness::Settle();
  ClickPage("Text");
  test::WindowHarness::Settle();
  ASSERT_TRUE(form_.Memo->toPlainText().startsWith("~Version"));
  DoubleClickMemo();
  ASSERT_TRUE(form_.CurrentTable);
  EXPECT_TRUE(form_.CurrentTable->isLas);
  EXPECT_EQ(form_.StringGrid->ColCount(), 3);
  EXPECT_EQ(form_.StringGrid->Cell(1, 0), "GR");
  EXPECT_EQ(form_.StringGrid->Cell(2, 1), "OHMM");
  EXPECT_EQ(form_.StringGrid->Cell(1, 3), "60");

  // Comma text after a log is a table.
  TypeIntoMemo("E,N\n1,2\n");
  DoubleClickMemo();
  EXPECT_FALSE(form_.CurrentTable->isLas);
  EXPECT_EQ(form_.StringGrid->Cell(1, 0), "N");
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), "2");

  // A log's text after a table is a log.
  OpenStations();
  ClickPage("Text");
  test::WindowHarness::Settle();
  TypeIntoMemo("~V\n VERS. 2.0 :\n~C\nDEPT.M :\nGR.GAPI :\n~A\n5 40\n6 -999.25\n");
  DoubleClickMemo();
  EXPECT_TRUE(form_.CurrentTable->isLas);
  EXPECT_EQ(form_.StringGrid->Cell(1, 0), "GR");
  EXPECT_EQ(form_.StringGrid->Cell(0, 3), "6");

  // A log's text with a row of text is refused and the table stays.
  TypeIntoMemo("~V\n~C\nDEPT.M :\nGR.GAPI :\n~A\n5 forty\n");
  prompts_.Clear();
  DoubleClickMemo();
  EXPECT_TRUE(prompts_.Saw("holds \"forty\" for the curve GR, which is not a number"))
      << testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(form_.StringGrid->Cell(0, 3), "6");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

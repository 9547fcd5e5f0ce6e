// Tables opened in the shown window as a user opens them, with the default load mode: how the
// table was read is on the status line, and the saves propose a name beside the input.

#include <gtest/gtest.h>

#include <QAction>
#include <QStatusBar>

#include "data/mapinfo/tab_grid.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Well tops: twelve names, blanks inside the formation names and one source text.
const char* const kTops =
    "Well,Top_m,Base_m,Formation,Group,GR,RHOB,NPHI,DT,Lat,Lon,Source\r\n"
    "6507/7-1,1534.5,1610.0,NORDLAND GP.,Nordland,52.3,2.31,0.32,110.5,65.1234,7.5543,NPD\r\n"
    "6507/7-1,1610.0,1702.5,HORDALAND GP.,Hordaland,61.0,2.25,0.38,118.2,65.1234,7.5543,NPD\r\n"
    "6507/7-2,1480.0,1577.2,NORDLAND GP.,Nordland,64.15,2.29,0.35,112.0,65.2001,7.6012,NPD well report\r\n"
    "6507/7-2,1577.2,1690.0,ROGALAND GP.,Rogaland,59.15,2.41,0.27,101.3,65.2001,7.6012,NPD\r\n";

class TableReadingWindow : public testing::Test, protected test::ShownMainForm {
 protected:
  std::string Status() const { return form_.StatusBar->currentMessage().toStdString(); }
  // The status line as the window shows it.
  bool StatusShown(const std::string& text) const {
    return harness_.VisibleTexts().contains(QString::fromStdString(text));
  }
};

TEST_F(TableReadingWindow, ACommaTableWhoseTextsHoldBlanksShowsItsHeadersColumns) {
  Open(folder_.Write("tops.csv", kTops));
  ASSERT_NE(form_.CurrentTable, nullptr);
  // The load mode is still the default one; the table knows it was read at commas.
  EXPECT_TRUE(form_.Loadusingwhitespaceandcommadelimited1->isChecked());
  EXPECT_TRUE(form_.CurrentTable->strictComma);
  EXPECT_EQ(form_.StringGrid->ColCount(), 12);
  EXPECT_EQ(form_.StringGrid->Cell(3, 0), "Formation");
  EXPECT_EQ(form_.StringGrid->Cell(5, 0), "GR");
  EXPECT_EQ(form_.StringGrid->Cell(5, 4), "59.15");
  EXPECT_EQ(form_.StringGrid->Cell(11, 3), "NPD well report");
  EXPECT_TRUE(StatusShown("tops.csv is read at commas only: its texts hold blanks (\"NORDLAND GP.\" on line 2), "
                          "and splitting at blanks too would shift its cells under the wrong names."))
      << Status();
  // Lat and Lon make the open plot them; the table is a click away.
  ClickPage("CSV DATA");
  EXPECT_TRUE(harness_.PointOfText("NORDLAND GP."));
}

TEST_F(TableReadingWindow, TheStatusLineNamesRowsWiderThanTheHeaderAndValuesADefinitionLeavesOut) {
  Open(folder_.Write("wide.csv", "X,Y,Z\r\n1,2,3\r\n4,5,6,7\r\n8,9,10\r\n"));
  EXPECT_EQ(form_.StringGrid->ColCount(), 4);
  EXPECT_TRUE(StatusShown("Line 3 of wide.csv holds 4 values, but its header names 3 columns.")) << Status();

  folder_.Write("survey.dfn", "DEFN 1 ST=RECD,RT=;LINE:I6\r\nDEFN 2 ST=RECD,RT=;EAST:F10.1\r\nDEFN 3 ST=RECD,RT=;END DEFN\r\n");
  Open(folder_.Write("survey.dat", "  1001  500100.0  7000200.0  55.1\r\n  1001  500110.0  7000200.0  55.4\r\n"));
  EXPECT_EQ(form_.StringGrid->Cell(2, 0), "Column 3");
  EXPECT_TRUE(StatusShown("The definition names 2 fields, but rows of survey.dat hold up to 4 values: the 2 values "
                          "it does not name are read as \"Column 3\" to \"Column 4\"."))
      << Status();
  ClickPage("CSV DATA");
  EXPECT_TRUE(harness_.PointOfText("Column 4"));

  // A sound table read as its load mode says tells nothing of the kind.
  Open(folder_.Write("plain.csv", "E,N\r\n1,2\r\n"));
  EXPECT_EQ(Status().find("plain.csv"), std::string::npos) << Status();
  EXPECT_EQ(Status().find("definition"), std::string::npos) << Status();
}

TEST_F(TableReadingWindow, CtrlSProposesTheInputsNameInItsFolderAndSavesWhatTheGridShows) {
  Open(folder_.Write("tops.csv", kTops));
  harness_.Key(Qt::Key_S, Qt::ControlModifier);  // cancelled: nothing answered
  ASSERT_FALSE(prompts_.Log().empty());
  const ScriptedPrompts::Asked cancelled = prompts_.Log().back();
  ASSERT_EQ(cancelled.kind, ScriptedPrompts::Kind::SaveFile);
  EXPECT_EQ(cancelled.request.folder, folder_.File(""));
  EXPECT_EQ(cancelled.request.fileName, "tops_saved.csv");

  const std::string target = folder_.File("tops_saved.csv");
  prompts_.AnswerText(target);
  harness_.Key(Qt::Key_S, Qt::ControlModifier);
  int exitCode = -1;
  const std::string cells = test::RunPythonScript("csv_cells.py", "'" + target + "'", &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(cells.substr(0, cells.find('\n')),
            "Well\x1fTop_m\x1f" "Base_m\x1f" "Formation\x1fGroup\x1fGR\x1fRHOB\x1fNPHI\x1f" "DT\x1fLat\x1fLon\x1fSource");
  EXPECT_NE(cells.find("\x1fNORDLAND GP.\x1fNordland\x1f" "52.3\x1f"), std::string::npos) << cells;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// The Tools menu's file fixes and the TESTING page, driven through the real window.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::WriteFileBytes;

class FileFixesFormTest : public testing::Test {
 protected:
  // Opens text as the window's current table, saved under name in the test's folder.
  std::string Open(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    WriteFileBytes(path, text);
    form_.OpenDataFile(path, true);
    return path;
  }
  // Puts the current table's header cells into a field list, as the field set-up does.
  void FillFieldList(QComboBox* box, int selected) {
    box->clear();
    for (int c = 0; c < form_.CurrentTable->columnCount; ++c)
      box->addItem(QString::fromStdString(form_.CurrentTable->Cell(c, 0)));
    box->setCurrentIndex(selected);
  }
  static void DoubleClick(QPlainTextEdit* memo) {
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(FileFixesFormTest, ToolsItemsAreEnabledAndDoNothingWithoutATable) {
  for (QAction* item :
       {form_.LastNonEmptyCell1, form_.SplitFileByField11, form_.SplitFileByLineFieldDontSaveLineField1,
        form_.FixCorlewGravitycsvFile1, form_.AddCoordinatesMenu}) {
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    item->trigger();
  }
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(FileFixesFormTest, SplitReadsTheLineFieldFirstDataRowAndOptions) {
  Open("d.csv", "Line,X,Y\nA,1,1\nA,2,2\nB,3,3\n");
  form_.SplitFileByField11->trigger();
  EXPECT_TRUE(prompts_.Saw("Choose a correct line field!"));

  FillFieldList(form_.ComboBoxLine, 0);
  form_.CSpinEditFirstData->setValue(2);
  form_.SplitFileByField11->trigger();
  EXPECT_TRUE(prompts_.Saw("Split of file is complete"));
  EXPECT_EQ(ReadFileBytes(folder_.File("A_d.csv")), "Line,X,Y\r\nA,1,1\r\nA,2,2\r\n");
  EXPECT_EQ(ReadFileBytes(folder_.File("B_d.csv")), "Line,X,Y\r\nB,3,3\r\n");

  // The second item leaves the line field out; with the append option a file that exists is
  // appended to without a second header.
  form_.CheckBoxSplitByLines_append->setChecked(true);
  form_.SplitFileByLineFieldDontSaveLineField1->trigger();
  EXPECT_EQ(ReadFileBytes(folder_.File("B_d.csv")), "Line,X,Y\r\nB,3,3\r\n3,3\r\n");

  std::string many = "Line,X,Y\n";
  for (int i = 0; i < 150; ++i) many += "C," + std::to_string(i) + ",0\n";
  Open("m.csv", many);
  FillFieldList(form_.ComboBoxLine, 0);
  form_.CheckBoxSplitByLines_append->setChecked(false);
  form_.CheckBoxSplitByLine_Max100Records->setChecked(true);
  form_.SplitFileByField11->trigger();
  const std::string c = ReadFileBytes(folder_.File("C_m.csv"));
  EXPECT_EQ(std::count(c.begin(), c.end(), '\n'), 101);
}

TEST_F(FileFixesFormTest, SplitNamesTheFilesItCouldNotWrite) {
  Open("d.csv", "Line,X\nA,1\nB,2\n");
  std::filesystem::create_directory(folder_.File("B_d.csv"));
  FillFieldList(form_.ComboBoxLine, 0);
  form_.SplitFileByField11->trigger();
  EXPECT_TRUE(prompts_.Saw(folder_.File("B_d.csv") + " (1 lines not written)"));
  EXPECT_FALSE(prompts_.Saw("Split of file is complete"));
}

TEST_F(FileFixesFormTest, LastNonEmptyCellAndGravityFixWriteBesideTheTable) {
  const std::string path = Open("t.csv", "0,1,2,3,4,5,6,7\n0,1,2,3,4,5,six,\n");
  form_.LastNonEmptyCell1->trigger();
  EXPECT_TRUE(prompts_.Saw("Completed Fix, Save To File: " + path + "fixed.txt"));
  EXPECT_EQ(ReadFileBytes(path + "fixed.txt"), "0,1,2,3,4,5,6,7,\"7\"\r\n0,1,2,3,4,5,six,,\"six\"\r\n");

  prompts_.Clear();
  std::string row = "1,2,3,4,5,6,\"-33 30 00.0000\",\"151 30 00.0000\"";
  for (int c = 8; c < 24; ++c) row += ",0";
  const std::string gravity = Open("g.csv", row + "\n");
  form_.FixCorlewGravitycsvFile1->trigger();
  EXPECT_TRUE(prompts_.Log().empty());
  const std::string fixed = ReadFileBytes(gravity + "_DecimalLatLong.csv");
  EXPECT_NE(fixed.find("\r\n1,2,3,4,5,6,-33:30:00.0000,151:30:00.0000,"), std::string::npos) << fixed;
  EXPECT_NE(fixed.find(",0,-33.5000000,151.5000000,-33:30:00.00000,151:30:00.00000\r\n"), std::string::npos)
      << fixed;
}

TEST_F(FileFixesFormTest, AddCoordinatesAsksForTheStationFileThenTheSaveName) {
  const std::string path = Open("t.csv", "Stn,Value\n100,1\n150,2\n");
  WriteFileBytes(folder_.File("s.stn"), "100,500000,7000000,10\n200,500100,7000200,20\n");
  form_.AddCoordinatesMenu->trigger();
  // No link column: a message, and no dialog.
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_TRUE(prompts_.Saw("Add Coordinates needs a link column"));
  prompts_.Clear();

  FillFieldList(form_.ComboBoxLinkCol, 0);
  prompts_.AnswerText(folder_.File("s.stn"));
  prompts_.AnswerText(folder_.File("out.csv"));
  form_.AddCoordinatesMenu->trigger();
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].kind, ScriptedPrompts::Kind::OpenFile);
  EXPECT_EQ(prompts_.Log()[0].request.filter.rfind("Station File (*.stn)", 0), 0u);
  EXPECT_EQ(prompts_.Log()[1].kind, ScriptedPrompts::Kind::SaveFile);
  EXPECT_EQ(prompts_.Log()[1].request.folder, form_.CurrentTable->folder);
  EXPECT_EQ(prompts_.Log()[1].request.fileName, "t.csv_COORDS.csv");
  EXPECT_EQ(ReadFileBytes(folder_.File("out.csv")),
            "Stn,Value,East,North,Elev\r\n100,1,500000,7000000,10\r\n150,2,500050.0,7000100.0,15.00\r\n");
  EXPECT_EQ(ReadFileBytes(path), "Stn,Value\n100,1\n150,2\n");
}

TEST_F(FileFixesFormTest, TestingPageHasItsSubPagesWithTheIpDataPageFirst) {
  ASSERT_EQ(form_.PageControl4->count(), 3);
  EXPECT_EQ(form_.PageControl4->currentIndex(), 2);
  EXPECT_EQ(form_.PageControl4->widget(1), form_.TabSheet13);
  EXPECT_EQ(form_.Memo2->toPlainText(), "Memo2");
  EXPECT_EQ(form_.Memo1->toPlainText(), "DECODE .bin^ file - Double Click to load");
  EXPECT_EQ(form_.Memo3->toPlainText(), "Memo3");
  EXPECT_EQ(form_.Button12->text(), "Button12");
  EXPECT_EQ(form_.Button14->text(), "IP DAT Fix Northings + 6700000");
  EXPECT_EQ(form_.Button15->text(), "Save Formatted");
  EXPECT_EQ(form_.Memo1->parentWidget(), form_.TabSheet13);
  EXPECT_EQ(form_.findChildren<QPlainTextEdit*>("Memo1").size(), 1);
}

TEST_F(FileFixesFormTest, ReceiverHeaderMemoAndRewrite) {
  DoubleClick(form_.Memo1);
  const QString header = form_.Memo1->toPlainText();
  EXPECT_TRUE(header.startsWith("File,ULine,Line,ArrayType,TxRx,East,North,Length,"));
  EXPECT_FALSE(header.contains('\n'));

  form_.Button12->click();
  EXPECT_TRUE(prompts_.Saw("Load an IP receiver header (.bi^) file first."));

  const std::string text =
      "[SCAN CHANNELS]\n1\n[Line Number]\n10200E\n[Array Type]\nDipole-Dipole\n[Tx Dipole]\n100 300\n"
      "[Rx Electrodes]\n1\nID  Line      Station   Depth   Gain Channel\n1  10200E  500  0  1 1\n";
  const std::string path = Open("line.bi^", text);
  DoubleClick(form_.Memo1);
  const QStringList lines = form_.Memo1->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], header);
  EXPECT_TRUE(lines[1].startsWith(
      QString::fromStdString("\"" + path + "\",10200ETx,10200E,Dipole-Dipole,Tx,10200,100,200,1,")));
  EXPECT_TRUE(lines[3].contains(",10200ERxE,10200E,Dipole-Dipole,RxE,10200,500,,1,"));

  prompts_.Clear();
  form_.Button12->click();
  EXPECT_TRUE(prompts_.Saw("Header rewritten: " + path));
  EXPECT_EQ(ReadFileBytes(folder_.File("line_backup_bin_hat.bak")), text);
  EXPECT_NE(ReadFileBytes(path).find("\r\n6700100  6700300 555800    0             0\r\n"),
            std::string::npos);

  // Another table is refused and left as it was.
  prompts_.Clear();
  const std::string csv = Open("other.csv", text);
  form_.Button12->click();
  EXPECT_TRUE(prompts_.Saw("Load an IP receiver header (.bi^) file first."));
  EXPECT_EQ(ReadFileBytes(csv), text);
}

TEST_F(FileFixesFormTest, NorthingFixSaveFormattedAndBitPattern) {
  const std::string path = Open("ip.dat", "Stn,C1Y,X\n1,1234.5,7\n2,1234.3,8\n");
  form_.Button14->click();
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), "6701234.5");
  EXPECT_EQ(form_.StringGrid->Cell(1, 2), "6701234.3");
  EXPECT_EQ(form_.StringGrid->Cell(2, 1), "7");
  EXPECT_EQ(form_.CurrentTable->Cell(1, 1), "1234.5");

  form_.Button15->click();
  EXPECT_EQ(ReadFileBytes(folder_.File("ip_coord_fixed.dat")),
            "        Stn        C1Y          X\r\n          1  6701234.5          7\r\n"
            "          2  6701234.3          8\r\n");
  EXPECT_EQ(ReadFileBytes(path), "Stn,C1Y,X\n1,1234.5,7\n2,1234.3,8\n");

  DoubleClick(form_.Memo3);
  const QStringList lines = form_.Memo3->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 17);
  EXPECT_EQ(lines[1], "1 ");
  EXPECT_EQ(lines[9], "34: 1 0 0 0 1 ");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// The main window's table saves and streaming tools, driven through their menu items.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <filesystem>
#include <sstream>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/las_logs.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class TableSavesFormTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, text);
    return path;
  }
  // The grid's cells, a row per line, cells separated by the unit separator.
  std::string GridText() const {
    std::string text;
    for (int r = 0; r < form_.StringGrid->RowCount(); ++r) {
      for (int c = 0; c < form_.StringGrid->ColCount(); ++c)
        text += (c ? "\x1f" : "") + form_.StringGrid->Cell(c, r);
      text += "\n";
    }
    return text;
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(TableSavesFormTest, SaveToFileWritesWhatTheGridShowsAsCsvThatPythonReads) {
  form_.OpenDataFile(Write("towns.csv", "Name,Note\nA,1\nB,2\n"), true);
  form_.StringGrid->SetCell(0, 1, "New York");
  form_.StringGrid->SetCell(1, 2, "say \"hi\", bob");
  const std::string target = folder_.File("saved.csv");
  prompts_.AnswerText(target);
  form_.SavetoFile3->trigger();
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].request.filter, "CSV format (*.csv);;GDF format (*.dat);;All Files (*)");
  EXPECT_EQ(prompts_.Log()[0].request.defaultSuffix, "");
  int exitCode = -1;
  EXPECT_EQ(test::RunPythonScript("csv_cells.py", "'" + target + "'", &exitCode), GridText());
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(form_.SavetoFile3->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));  // overwrite is off
}

// A log's units row stands between its names and its data: no save of rows writes it as data.
TEST_F(TableSavesFormTest, SavesOfALogWriteItsNamesAndDataButNoUnitsRow) {
  form_.OpenDataFile(Write("well.las", test::SurveyLasText()), true);
  ASSERT_EQ(form_.CSpinEditFirstData->value(), 3);
  ASSERT_EQ(form_.StringGrid->Cell(1, 1), "GAPI");
  const std::string csv = folder_.File("well.csv");
  prompts_.AnswerText(csv);
  form_.SavetoFile3->trigger();
  const std::string fixed = folder_.File("well.txt");
  prompts_.AnswerText(fixed);
  form_.SavetoFileFixedWidth1->trigger();
  // What the grid shows but its units row, read back by Python's csv and by blanks.
  std::string expected;
  for (int r = 0; r < form_.StringGrid->RowCount(); ++r) {
    if (r == 1) continue;
    for (int c = 0; c < form_.StringGrid->ColCount(); ++c) expected += (c ? "\x1f" : "") + form_.StringGrid->Cell(c, r);
    expected += "\n";
  }
  int exitCode = -1;
  EXPECT_EQ(test::RunPythonScript("csv_cells.py", "'" + csv + "'", &exitCode), expected);
  std::istringstream lines(test::ReadFileBytes(fixed));
  std::string line;
  std::string words;
  while (std::getline(lines, line)) {
    std::istringstream split(line);
    std::string text;
    for (std::string word; split >> word;) text += (text.empty() ? "" : "\x1f") + word;
    words += text + "\n";
  }
  EXPECT_EQ(words, expected);
}

TEST_F(TableSavesFormTest, OverwriteAsksSavesAndOpensAgainOrSaysWhyNot) {
  form_.SaveOVERWRITEFile1->trigger();
  EXPECT_TRUE(prompts_.Saw("No current File set! - Nothing saved"));

  const std::string path = Write("data.csv", "E,N\n1,2\n");
  form_.OpenDataFile(path, true);
  form_.StringGrid->SetCell(0, 1, "7");
  prompts_.Clear();
  prompts_.AnswerQuestion(PromptAnswer::Cancel);
  form_.SaveOVERWRITEFile1->trigger();
  EXPECT_TRUE(prompts_.Saw("Confirm Overwrite of file: " + path));
  EXPECT_EQ(prompts_.Log()[0].title, "CONFIRM OVERWRITE FILE");
  EXPECT_TRUE(prompts_.Saw("Nothing saved!"));
  EXPECT_EQ(test::ReadFileBytes(path), "E,N\n1,2\n");

  prompts_.AnswerQuestion(PromptAnswer::Ok);
  ASSERT_EQ(form_.CurrentTable->Cell(0, 1), "1");  // the edit is in the grid only, until saved
  form_.SaveOVERWRITEFile1->trigger();
  EXPECT_EQ(test::ReadFileBytes(path), "E,N\r\n7,2\r\n");
  // Opened again: the loaded table holds the saved value (its address may be the old one's).
  ASSERT_NE(form_.CurrentTable, nullptr);
  EXPECT_EQ(form_.CurrentTable->Cell(0, 1), "7");
  EXPECT_EQ(form_.StringGrid->Cell(0, 1), "7");

  // A file that cannot be rewritten (its folder takes no new file, even for root) is not
  // opened again as if saved.
  form_.OpenDataFile("/proc/version", true);
  const TabGrid* before = form_.CurrentTable.get();
  prompts_.Clear();
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  form_.SaveOVERWRITEFile1->trigger();
  EXPECT_TRUE(prompts_.Saw("Error Saving File: /proc/version"));
  EXPECT_EQ(form_.CurrentTable.get(), before);
}

TEST_F(TableSavesFormTest, FixedWidthKeepsTheLinesAboveTheHeaderAndReportsFailures) {
  form_.OpenDataFile(Write("fixed.csv", "survey 7\nE,N\n1,2\n3,4\n"), true);
  form_.CSpinEditLabels->setValue(2);
  form_.CSpinEditFirstData->setValue(3);
  form_.LabeledEditFixedWidth->setText("x");  // not a number: 11
  form_.StringGrid->DeleteRow(3);
  const std::string target = folder_.File("fixed.txt");
  prompts_.AnswerText(target);
  form_.SavetoFileFixedWidth1->trigger();
  EXPECT_EQ(test::ReadFileBytes(target), "survey 7\r\n" + std::string(10, ' ') + "E" + std::string(10, ' ') +
                                             "N\r\n" + std::string(10, ' ') + "1" + std::string(10, ' ') +
                                             "2\r\n");
  EXPECT_EQ(prompts_.Log().back().kind, ScriptedPrompts::Kind::TimedMessage);
  EXPECT_EQ(prompts_.Log().back().title, "Save Complete");

  std::filesystem::create_directory(folder_.File("taken"));
  prompts_.Clear();
  prompts_.AnswerText(folder_.File("taken"));
  form_.SavetoFileFixedWidth1->trigger();
  EXPECT_TRUE(prompts_.Saw("Error Saving File: " + folder_.File("taken")));
  EXPECT_FALSE(prompts_.Saw("Save Complete"));
  for (const auto& asked : prompts_.Log()) EXPECT_NE(asked.title, "Save Complete");
}

TEST_F(TableSavesFormTest, TheStreamingToolsCheckTheirColumnsAndWriteBesideTheInput) {
  std::string text = "X,Y,Line\n";
  for (int k = 0; k < 120; ++k)
    text += std::to_string(1000 + k * 10) + ",500,L" + std::to_string(k / 110) + "\n";
  const std::string path = Write("survey.csv", text);
  form_.OpenDataFile(path, true);
  form_.CSpinEditFirstData->setValue(2);

  form_.ComboBoxX->setCurrentIndex(-1);
  form_.MakeLinefrompointsepdistance1->trigger();
  EXPECT_TRUE(prompts_.Saw("Choose correct X and Y Fields"));
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  prompts_.AnswerText("not a number");  // 50
  form_.MakeLinefrompointsepdistance1->trigger();
  EXPECT_TRUE(prompts_.Saw("Split of file is complete"));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("survey.csv_Line_10000.csv")));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("survey.csv_Line_10010.csv")));

  prompts_.Clear();
  form_.ComboBoxLine->setCurrentIndex(-1);
  form_.Saveonly100recordsperline1->trigger();
  EXPECT_TRUE(prompts_.Saw("Choose a correct line field!"));
  form_.ComboBoxLine->setCurrentIndex(2);
  form_.Saveonly100recordsperline1->trigger();
  EXPECT_TRUE(prompts_.Saw("Save file is complete"));
  const std::string kept = test::ReadFileBytes(folder_.File("survey_100recPerLine.csv"));
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 1 + 100 + 10);

  // The output exists now: asked about; Cancel keeps it, OK writes it again.
  const std::string target = folder_.File("survey_100recPerLine.csv");
  test::WriteFileBytes(target, "kept");
  prompts_.Clear();
  form_.Saveonly100recordsperline1->trigger();
  ASSERT_EQ(prompts_.Texts(),
            std::vector<std::string>{"Output file Exists!\r\n" + target + "\r\nDo you want to overwrite?"});
  EXPECT_EQ(prompts_.Log()[0].title, "Confirm overwrite file");
  EXPECT_EQ(test::ReadFileBytes(target), "kept");
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  form_.Saveonly100recordsperline1->trigger();
  EXPECT_EQ(test::ReadFileBytes(target), kept);
  EXPECT_TRUE(prompts_.Saw("Save file is complete"));
}

TEST_F(TableSavesFormTest, AddSampleJoinsByTheLinkColumnAndOffersTheSaveEvenWithoutASample) {
  const std::string main = Write("main.csv", "Hole,SampleID\nA,1\nB,3\nC,2\n");
  const std::string sample = Write("sample.csv", "SampleID,Au\n1,0.5\n2,1.25\n");
  form_.OpenDataFile(main, true);
  form_.ComboBoxLinkCol->setCurrentIndex(1);
  prompts_.AnswerText(sample);
  prompts_.AnswerText(main + "_AddSample.csv");
  form_.AddSample1->trigger();
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].request.filter, "All Files (*)");
  EXPECT_EQ(prompts_.Log()[1].request.fileName, main + "_AddSample.csv");
  // B has no sample: its row gets no sample cells.
  int exitCode = -1;
  EXPECT_EQ(test::RunPythonScript("csv_cells.py", "'" + main + "_AddSample.csv'", &exitCode),
            "Hole\x1fSampleID\x1fSampleID\x1f"
            "Au\nA\x1f"
            "1\x1f"
            "1\x1f"
            "0.5\nB\x1f"
            "3\nC\x1f"
            "2\x1f"
            "2\x1f"
            "1.25\n");

  prompts_.Clear();
  prompts_.AnswerText(std::nullopt);  // no sample chosen
  form_.AddSample1->trigger();
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[1].kind, ScriptedPrompts::Kind::SaveFile);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

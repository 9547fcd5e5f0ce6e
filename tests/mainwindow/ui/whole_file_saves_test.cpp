// Saves over the current file and the line-field split, driven through the shown window's menus:
// a file is never written with less than it held, and a written table reads back as the format
// it claims.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <string>

#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class WholeFileSavesTest : public testing::Test, public test::ShownMainForm {
 protected:
  void Tick(const QString& item) { ASSERT_TRUE(harness_.ChooseMenu({"Options", item})); }
  // "Save - OVERWRITE File..." with its question answered OK.
  void OverwriteConfirmed() {
    prompts_.Clear();
    prompts_.AnswerQuestion(PromptAnswer::Ok);
    ASSERT_TRUE(harness_.ChooseMenu({"File", "Save - OVERWRITE File..."}));
  }
  // True when the one prompt since the last Clear asked where to save a file.
  bool AskedOnlyWhereToSave() const {
    return prompts_.Log().size() == 1 && prompts_.Log()[0].kind == ScriptedPrompts::Kind::SaveFile;
  }
};

// 101 lines: a header and 100 records.
std::string HundredRecords() {
  std::string text = "E,N,Value\n";
  for (int k = 0; k < 100; ++k) text += std::to_string(1000 + k) + ",2000," + std::to_string(k) + "\n";
  return text;
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Each save over the current file, after each way a table comes to hold only the first lines of
// its file: the save is refused with the reason, and the file keeps every byte.
TEST_F(WholeFileSavesTest, APartlyLoadedFileIsNotOverwrittenByEitherSave) {
  const std::string records = HundredRecords();
  for (const bool large : {false, true}) {
    for (const bool loggingSave : {false, true}) {
      SCOPED_TRACE(std::string(large ? "large file answered No" : "Load Header Only") +
                   (loggingSave ? ", Save (overwrite current file)" : ", Save - OVERWRITE File..."));
      const std::string path = folder_.Write("survey.csv", records);
      // A sparse tail past the records makes the file large enough to be asked about.
      if (large) std::filesystem::resize_file(path, 60'000'000);
      const std::uintmax_t size = std::filesystem::file_size(path);
      prompts_.Clear();
      if (large) prompts_.AnswerQuestion(PromptAnswer::No);
      if (!large) Tick("Load Header Only");
      Open(path);
      if (!large) Tick("Load Header Only");
      ASSERT_LT(form_.StringGrid->RowCount(), 101);

      if (loggingSave) {
        // That save needs editing and the logging reload on.
        Tick("Allow Editing");
        Tick("Logging File - auto re-load");
        prompts_.Clear();
        ASSERT_TRUE(harness_.ChooseMenu({"File", "Save (overwrite current file)"}));
        Tick("Logging File - auto re-load");
        Tick("Allow Editing");
      } else {
        OverwriteConfirmed();
        EXPECT_FALSE(prompts_.Saw("Confirm Overwrite"));
      }
      EXPECT_TRUE(prompts_.Saw("Only part of " + path + " is loaded"));
      EXPECT_TRUE(prompts_.Saw("Nothing saved"));
      EXPECT_EQ(std::filesystem::file_size(path), size);
      EXPECT_EQ(test::ReadFileBytes(path).substr(0, records.size()), records);
    }
  }

  // Loaded whole, the same file is written over with all its rows.
  const std::string path = folder_.Write("survey.csv", records);
  Open(path);
  OverwriteConfirmed();
  EXPECT_FALSE(prompts_.Saw("Only part of"));
  const std::string written = test::ReadFileBytes(path);
  EXPECT_EQ(LineCount(written), 101);
  EXPECT_TRUE(written.ends_with("1099,2000,99\r\n"));
}

TEST_F(WholeFileSavesTest, AShortFileReadWithHeaderOnlyIsWholeAndMayBeOverwritten) {
  const std::string path = folder_.Write("short.csv", "E,N\n1,2\n3,4\n");
  Tick("Load Header Only");
  Open(path);
  OverwriteConfirmed();
  EXPECT_FALSE(prompts_.Saw("Only part of"));
  EXPECT_EQ(test::ReadFileBytes(path), "E,N\r\n1,2\r\n3,4\r\n");
}

// Each split output, read by Python's csv module in the file's own dialect, has the line number
// as a field of its own before the file's fields.
TEST_F(WholeFileSavesTest, LineFieldsAreJoinedWithTheFilesOwnDelimiter) {
  struct Case {
    const char* name;
    char delimiter;
    const char* dialect;
  };
  for (const Case& c : {Case{"comma.csv", ',', ""}, Case{"tabs.txt", '\t', " tab"}}) {
    SCOPED_TRACE(c.name);
    const std::string d(1, c.delimiter);
    const std::string path = folder_.Write(
        c.name, "X" + d + "Y" + d + "Note\n1010" + d + "500" + d + "a b\n1020" + d + "500" + d + "c\n5000" + d +
                    "500" + d + "far\n");
    Open(path);
    ASSERT_EQ(form_.ComboBoxX->currentIndex(), 0);
    ASSERT_EQ(form_.ComboBoxY->currentIndex(), 1);
    prompts_.Clear();
    prompts_.AnswerText("50");
    ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Make Line Fields From Point Separation..."}));
    EXPECT_TRUE(prompts_.Saw("Split of file is complete"));

    const std::string ext = std::string(c.name).substr(std::string(c.name).find('.'));
    int exitCode = -1;
    EXPECT_EQ(test::RunPythonScript("csv_cells.py", "'" + path + "_Line_10000" + ext + "'" + c.dialect, &exitCode),
              "Line\x1fX\x1fY\x1fNote\n10000\x1f" "1010\x1f" "500\x1f" "a b\n10000\x1f" "1020\x1f" "500\x1f" "c\n");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(test::RunPythonScript("csv_cells.py", "'" + path + "_Line_10010" + ext + "'" + c.dialect, &exitCode),
              "Line\x1fX\x1fY\x1fNote\n10010\x1f" "5000\x1f" "500\x1f" "far\n");
  }
}

// Files in the working folder whose names hold part.
int WorkingFolderFilesWith(const std::string& part) {
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
    found += entry.path().filename().string().find(part) != std::string::npos;
  return found;
}

TEST_F(WholeFileSavesTest, ATableTypedOnTheTextPageAsksWhereItsOutputsGo) {
  const int modsBefore = WorkingFolderFilesWith(".mod");
  const int chartsBefore = WorkingFolderFilesWith("_CHART_");
  ASSERT_TRUE(harness_.ClickText("Text"));
  harness_.Click(*harness_.PointOf(*form_.Memo));
  for (const char* line : {"a,b", "100,1", "1000,2"}) {
    harness_.Type(line);
    harness_.Key(Qt::Key_Return);
  }
  ASSERT_TRUE(harness_.ClickText("Load Comma Separated"));
  ASSERT_EQ(form_.StringGrid->Cell(0, 2), "1000");

  const std::string model = folder_.File("typed.mod");
  prompts_.Clear();
  prompts_.AnswerText(model);
  ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Con to Log Res"}));
  EXPECT_TRUE(AskedOnlyWhereToSave());
  EXPECT_FALSE(test::ReadFileBytes(model).empty());

  ASSERT_TRUE(harness_.ClickText("LINE PLOT"));
  ASSERT_TRUE(harness_.ClickText("b"));
  const std::string image = folder_.File("typed.png");
  prompts_.Clear();
  prompts_.AnswerText(image);
  ScrollTo(*form_.ButtonSaveChartImage);
  ASSERT_TRUE(harness_.ClickText("Save Plot"));
  EXPECT_TRUE(AskedOnlyWhereToSave());
  EXPECT_EQ(test::ReadFileBytes(image).substr(0, 4), "\x89PNG");

  // A cancelled dialog writes nothing anywhere.
  prompts_.Clear();
  ASSERT_TRUE(harness_.ClickText("Save Plot"));
  ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Con to Log Res"}));
  EXPECT_EQ(WorkingFolderFilesWith(".mod"), modsBefore);
  EXPECT_EQ(WorkingFolderFilesWith("_CHART_"), chartsBefore);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

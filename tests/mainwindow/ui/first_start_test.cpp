// The main window at a first start, nothing stored yet: the options show the form's own
// defaults, and the tools that read them behave as those defaults say. Driven as a user does.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <map>

#include "data/mapinfo/projection_chooser.h"
#include "foundation/settings.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/window_harness.h"
#include "tests/tools/survey_export_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The files of a folder with their bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = test::ReadFileBytes(entry.path().string());
  return files;
}

class MainWindowFirstStart : public testing::Test, protected test::ScriptedMainForm {
 protected:
  // Opens a copy of the survey table through the "Open" menu item and its file dialog.
  std::string OpenSurvey() {
    const std::string path = folder_.Write("s.csv", test::ReadFileBytes(test::SurveyFixture()));
    prompts_.AnswerText(path);
    EXPECT_TRUE(harness_.ChooseMenu({"Open"}));
    EXPECT_EQ(form_.CurrentFilePath, path);
    prompts_.Clear();
    return path;
  }
  // The control that a visible caption labels: the check box itself, or the edit a label names.
  QWidget* ControlCaptioned(const QString& caption) {
    const auto point = harness_.PointOfText(caption);
    if (!point) return nullptr;
    QWidget* there = harness_.WidgetAt(*point);
    if (auto* label = qobject_cast<QLabel*>(there)) return label->buddy();
    return there;
  }

  ScriptedProjectionChooser chooser_;
  ScopedProjectionChooser scopedChooser_{chooser_};
  test::WindowHarness harness_{form_, test::kLaptopScreen};
};

TEST_F(MainWindowFirstStart, TheOptionsPageShowsEachOptionAtItsDefault) {
  ASSERT_TRUE(harness_.ClickTab("Options"));
  const struct {
    const char* caption;
    bool checked;
  } boxes[] = {
      {"Auto lable fields and XY plot on startup", true},
      {"Auto resize columns on file load", true},
      {"Line Chart Secondary Axis - Dash Line", true},
      {"Colour Lookup Table Rainbow", false},
      {"Link opens file instead of locating in Explorer", false},
      {"Automatically correct MapInfo TAB image reference on opening (corrects .tab when files have been "
       "renamed)",
       false},
      {"No Prompts on Save MI Points (all Columns)", false},
      {"Split by Line - Append Files -for when the file is not sorted by the line field", false},
  };
  for (const auto& box : boxes) {
    auto* shown = qobject_cast<QCheckBox*>(ControlCaptioned(box.caption));
    ASSERT_NE(shown, nullptr) << box.caption;
    EXPECT_EQ(shown->isChecked(), box.checked) << box.caption;
  }
  const struct {
    const char* caption;
    const char* text;
  } edits[] = {{"Grid sample No of decimal places:", "2"},
               {"Save Fixed Width Format - Field Width", "11"},
               {"No of chars for string to number ", "5"},
               {"Execute Program1", ""}};
  for (const auto& edit : edits) {
    auto* shown = qobject_cast<QLineEdit*>(ControlCaptioned(edit.caption));
    ASSERT_NE(shown, nullptr) << edit.caption;
    EXPECT_EQ(shown->text().toStdString(), edit.text) << edit.caption;
  }
  EXPECT_FALSE(RegValueExists("Startup.Autoplot", "Tessaro"));  // looking stores nothing
}

TEST_F(MainWindowFirstStart, SplittingByLineTwiceLeavesTheFirstFilesAsTheyWere) {
  OpenSurvey();
  ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Split File By Line Field"}));
  std::map<std::string, std::string> first = FilesIn(folder_.Path());
  first.erase("s.csv");
  ASSERT_FALSE(first.empty());
  std::size_t rows = 0;
  for (const auto& [name, bytes] : first) {
    EXPECT_EQ(bytes.rfind("Line,X,Y,Link,Value\r\n", 0), 0u) << name;
    rows += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) - 1;
  }
  EXPECT_EQ(rows, 17u);  // every data row once

  ASSERT_TRUE(harness_.ChooseMenu({"Tools", "Split File By Line Field"}));
  const std::map<std::string, std::string> both = FilesIn(folder_.Path());
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(both.count(name)) << name;
    EXPECT_EQ(both.at(name), bytes) << name;  // not appended to
  }
  EXPECT_EQ(both.size(), 2 * first.size() + 1);  // the second run wrote files of its own
}

TEST_F(MainWindowFirstStart, SavingAllColumnsAsMapInfoPointsAsksWhereAndInWhichProjection) {
  OpenSurvey();
  const std::string out = folder_.File("chosen.tab");
  prompts_.AnswerQuestion(PromptAnswer::Yes);  // statistics first
  prompts_.AnswerText(out);
  chooser_.Answer(test::kMga55Clause);
  ASSERT_TRUE(harness_.ChooseMenu({"MapInfo", "Save MI Tab Points (All Columns)..."}));
  ASSERT_GE(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[1].kind, ScriptedPrompts::Kind::SaveFile);
  EXPECT_EQ(prompts_.Log()[1].request.fileName, "s_POINTS_ALL.tab");
  EXPECT_EQ(chooser_.Asked(), 1);
  EXPECT_TRUE(prompts_.Saw("Completed OK"));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("s_POINTS_ALL.tab")));
  EXPECT_EQ(test::ReadWithOgrinfo(out).size(), 15u);
  EXPECT_NE(test::ReadLayerWithOgrinfo(out).srs.find(",147"), std::string::npos);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

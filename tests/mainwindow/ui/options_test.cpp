// The options page and its settings; the logging-file reload, the editing mode, the next file of
// the folder, the external program and the status bar's click.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>

#include "data/mapinfo/tab_grid.h"
#include "foundation/settings.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/settings_store.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The stored options by value name, with their controls.
struct StoredOption {
  const char* name;
  QWidget* control;
};

std::vector<StoredOption> StoredOptions(const TCSVMainForm& form) {
  return {{"Startup.Autoplot", form.CheckBoxAutoXYPlot},
          {"GridSample.NoDecimalPlaces", form.LabeledEditGridSampleNoDecPlaces},
          {"Startup.AutoColumResize", form.CheckBoxAutoResizeCol},
          {"LineChart.SecondaryAxisDashLine", form.CheckBoxOptSecondaryAxisDashLine},
          {"FixedWidth.Width", form.LabeledEditFixedWidth},
          {"ColourLookUp.Rainbow", form.CheckBoxCLUTRainBow},
          {"Link.OpenFile", form.CheckBoxLinkOpenFile},
          {"Stats.StringWidth", form.LabeledEditStatsStringWidth},
          {"Auto.Correct_MI_Tab", form.CheckBoxAutoCorrect_MI_Tab},
          {"ExecProgram.1", form.LabeledEditExecProgram1},
          {"AutoStats", form.CheckBoxAutoStats},
          {"NoPrompts.SaveMIPointsAllCols", form.CheckBoxNoPromptsMIPoints},
          {"SplitByLine.AppendFiles", form.CheckBoxSplitByLines_append}};
}

// A fixed moment some seconds ago: the stamps the tests set must not depend on how long a step took.
const time_t kBase = time(nullptr) - 60;

// Sets the file's modification time to kBase + seconds.
void Touch(const std::string& path, int seconds) {
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = kBase + seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string Lines(int count) {
  std::string text = "Index,Value\n";
  for (int k = 1; k <= count; ++k) text += std::to_string(k) + "," + std::to_string(k * 10) + "\n";
  return text;
}

class OptionsTest : public testing::Test {
 protected:
  OptionsTest() { settings::UseFolder(settingsFolder_.Path()); }
  ~OptionsTest() override { test::UseTemporarySettings(); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, text);
    return path;
  }

  test::TempDir settingsFolder_;
  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
};

TEST_F(OptionsTest, AFirstStartShowsEachOptionAsTheFormBuildsIt) {
  TCSVMainForm form(nullptr, false);
  const std::map<std::string, QString> defaults = {
      {"Startup.Autoplot", "True"},     {"GridSample.NoDecimalPlaces", "2"},   {"Startup.AutoColumResize", "True"},
      {"LineChart.SecondaryAxisDashLine", "True"}, {"FixedWidth.Width", "11"}, {"ColourLookUp.Rainbow", "False"},
      {"Link.OpenFile", "False"},       {"Stats.StringWidth", "5"},            {"Auto.Correct_MI_Tab", "False"},
      {"ExecProgram.1", ""},            {"AutoStats", "False"},                {"NoPrompts.SaveMIPointsAllCols", "False"},
      {"SplitByLine.AppendFiles", "False"}};
  for (const StoredOption& option : StoredOptions(form)) {
    if (auto* box = qobject_cast<QCheckBox*>(option.control)) {
      EXPECT_EQ(box->isChecked() ? "True" : "False", defaults.at(option.name)) << option.name;
    } else {
      EXPECT_EQ(static_cast<LabeledEdit*>(option.control)->text(), defaults.at(option.name)) << option.name;
    }
  }
  EXPECT_FALSE(form.CheckBoxSplitByLine_Max100Records->isChecked());  // not stored: the form's default
  EXPECT_FALSE(form.ExecProgram11->isVisible());
  EXPECT_FALSE(RegValueExists("Startup.Autoplot", "Tessaro"));  // nothing is written before a save
}

TEST_F(OptionsTest, SavedOptionsComeBackInANewWindowAndOnlyThePanelsOwnAreStored) {
  const std::string program = Write("viewer", "#!/bin/sh\n");
  {
    TCSVMainForm form(nullptr, false);
    form.CheckBoxLinkOpenFile->setChecked(false);
    form.CheckBoxAutoStats->setChecked(false);
    // Against the defaults, both ways.
    form.CheckBoxAutoXYPlot->setChecked(false);
    form.CheckBoxCLUTRainBow->setChecked(true);
    form.CheckBoxSplitByLine_Max100Records->setChecked(true);
    form.LabeledEditFixedWidth->setText("14");
    form.LabeledEditGridSampleNoDecPlaces->setText(" 3 ");
    form.LabeledEditExecProgram1->setText(QString::fromStdString(program));
    EXPECT_FALSE(form.ExecProgram11->isVisible());
    QTest::mouseClick(form.ButtonSaveOptions, Qt::LeftButton);
    EXPECT_TRUE(form.ExecProgram11->isVisible());  // at once after the save
  }
  TCSVMainForm form(nullptr, false);
  EXPECT_FALSE(form.CheckBoxLinkOpenFile->isChecked());
  EXPECT_FALSE(form.CheckBoxAutoStats->isChecked());
  EXPECT_FALSE(form.CheckBoxAutoXYPlot->isChecked());
  EXPECT_TRUE(form.CheckBoxCLUTRainBow->isChecked());
  EXPECT_FALSE(form.CheckBoxSplitByLine_Max100Records->isChecked());
  EXPECT_EQ(form.LabeledEditFixedWidth->text(), "14");
  EXPECT_EQ(form.LabeledEditGridSampleNoDecPlaces->text(), " 3 ");
  EXPECT_EQ(form.LabeledEditStatsStringWidth->text(), "5");
  EXPECT_TRUE(form.ExecProgram11->isVisible());

  // An independent reader sees the thirteen values, and nothing of the session-only box or the button.
  int exitCode = -1;
  const std::string read = test::RunCommand(
      test::Python() +
          " -c \"import configparser,sys; c=configparser.RawConfigParser(); c.optionxform=str; "
          "c.read(sys.argv[1]); s=c['Tessaro']; print('\\n'.join(k+'='+s[k] for k in sorted(s) if "
          "k[0]!='%'))\" '" +
          settings::StorePath() + "'",
      &exitCode);
  ASSERT_EQ(exitCode, 0) << read;
  EXPECT_EQ(
      read,
      "Auto.Correct_MI_Tab=False\nAutoStats=False\nColourLookUp.Rainbow=True\nExecProgram.1=" + program +
          "\nFixedWidth.Width=14\nGridSample.NoDecimalPlaces=\" 3 \"\nLineChart.SecondaryAxisDashLine=True\n"
          "Link.OpenFile=False\nNoPrompts.SaveMIPointsAllCols=False\nSplitByLine.AppendFiles=False\n"
          "Startup.AutoColumResize=True\nStartup.Autoplot=False\nStats.StringWidth=5\n");
}

TEST_F(OptionsTest, StoredBoxValuesCheckOnlyWhenEmptyOrTrue) {
  const std::vector<std::pair<std::string, bool>> cases = {{"True", true},   {"tRUE", true}, {"", true},
                                                           {"False", false}, {"0", false},   {"yes", false},
                                                           {"1", false}};
  for (const auto& [value, checked] : cases) {
    RegWriteString("Link.OpenFile", value, "Tessaro");
    TCSVMainForm form(nullptr, false);
    EXPECT_EQ(form.CheckBoxLinkOpenFile->isChecked(), checked) << '"' << value << '"';
  }
  // A program that does not exist hides the item.
  RegWriteString("ExecProgram.1", folder_.File("missing-viewer"), "Tessaro");
  TCSVMainForm form(nullptr, false);
  EXPECT_FALSE(form.ExecProgram11->isVisible());
}

TEST_F(OptionsTest, TheTwoModesSetTheTimerTheEditingAndTheSaveAsTheirTableSays) {
  TCSVMainForm form(nullptr, false);
  const std::string path = Write("data.csv", Lines(3));
  form.OpenDataFile(path, true);
  const std::string before = test::ReadFileBytes(path);
  struct State {
    bool logging, editing;
  };
  for (const State state : {State{false, false}, State{false, true}, State{true, false}, State{true, true}}) {
    SCOPED_TRACE(std::to_string(state.logging) + std::to_string(state.editing));
    if (form.MenuLoggingFileAutoReload->isChecked() != state.logging)
      form.MenuLoggingFileAutoReload->trigger();
    if (form.MenuAllowEditing->isChecked() != state.editing) form.MenuAllowEditing->trigger();
    EXPECT_EQ(form.Timer1->isActive(), state.logging);
    EXPECT_EQ(form.StringGrid->editTriggers() != QAbstractItemView::NoEditTriggers, state.editing);
    const bool acts = state.logging && state.editing;
    EXPECT_EQ(form.Saveoverwritecurrentfile1->isEnabled(), acts);
    EXPECT_EQ(form.Saveoverwritecurrentfile1->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_S), acts);

    form.StringGrid->SetCell(1, 1, "New York");
    form.Saveoverwritecurrentfile1Click();
    if (acts) {
      EXPECT_EQ(test::ReadFileBytes(path), "Index,Value\r\n1,\"New York\"\r\n2,20\r\n3,30\r\n");
    } else {
      EXPECT_EQ(test::ReadFileBytes(path), before);
    }
  }
}

TEST_F(OptionsTest, ATickReloadsOnlyWhenTheStampMovesAndShowsTheLastRows) {
  TCSVMainForm form(nullptr, false);
  form.resize(600, 400);
  form.show();
  form.ShowPage(form.TabSheetCSVData);
  const std::string path = Write("survey.log.csv", Lines(5));
  Touch(path, -10);
  form.OpenDataFile(path, true);
  form.MenuLoggingFileAutoReload->trigger();
  const TabGrid* table = form.CurrentTable.get();

  // The same stamp: nothing, even though the text changed.
  test::WriteFileBytes(path, Lines(500));
  Touch(path, -10);
  form.Timer1Timer();
  EXPECT_EQ(form.CurrentTable.get(), table);
  EXPECT_EQ(form.StringGrid->RowCount(), 6);

  Touch(path, -9);  // one second on
  {
    // Not while other work shows its progress.
    RecordingProgress progress;
    ScopedProgress installed(progress);
    ProgressTask task("Exporting", 10);
    form.Timer1Timer();
    EXPECT_EQ(form.CurrentTable.get(), table);
    EXPECT_EQ(form.StringGrid->RowCount(), 6);
  }
  form.Timer1Timer();
  // The reload shows by its rows: a new table may take the freed table's address.
  ASSERT_EQ(form.StringGrid->RowCount(), 501);
  QCoreApplication::processEvents();
  EXPECT_GE(form.StringGrid->rowAt(form.StringGrid->viewport()->height() - 2), 499);  // the last rows in view
  table = form.CurrentTable.get();
  form.Timer1Timer();
  EXPECT_EQ(form.CurrentTable.get(), table);

  std::filesystem::remove(path);
  form.Timer1Timer();
  form.Timer1Timer();
  EXPECT_EQ(form.CurrentTable.get(), table);
  EXPECT_TRUE(prompts_.Log().empty());
}

// Answers the large-file question No, after running the form's reload tick from inside it.
class TickingPrompts final : public PromptInterface {
 public:
  explicit TickingPrompts(TCSVMainForm& form) : form_(form) {}
  void Message(const std::string&, const std::string&, PromptIcon) override {}
  void TimedMessage(const std::string&, const std::string&, int) override {}
  PromptAnswer Question(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
    ++questions;
    form_.Timer1Timer();
    return PromptAnswer::No;
  }
  std::optional<std::string> InputText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::vector<std::string> OpenFiles(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  int questions = 0;

 private:
  TCSVMainForm& form_;
};

TEST_F(OptionsTest, ATickDuringTheReloadsQuestionDoesNothing) {
  TCSVMainForm form(nullptr, false);
  const std::string path = Write("big.log", Lines(20));
  Touch(path, -10);
  form.OpenDataFile(path, true);
  form.MenuLoggingFileAutoReload->trigger();
  std::filesystem::resize_file(path, 60'000'000);  // large: the reload asks first
  Touch(path, -5);
  TickingPrompts ticking(form);
  ScopedPrompts installed(ticking);
  form.Timer1Timer();
  EXPECT_EQ(ticking.questions, 1);
  ASSERT_NE(form.CurrentTable, nullptr);
  EXPECT_EQ(form.CurrentTable->rowCount, 10);  // the header-only load of the answer No
}

TEST_F(OptionsTest, NextAndPreviousStepThroughTheFolderAndNeverOpenAFolder) {
  for (const char* name : {"a.csv", "b.CSV", "c.csv"}) Write(name, Lines(2));
  std::filesystem::create_directory(folder_.File("d.csv"));
  TCSVMainForm form(nullptr, false);
  form.NextFileinDirectorysameext1->trigger();  // no table: nothing
  EXPECT_EQ(form.CurrentTable, nullptr);

  form.OpenDataFile(folder_.File("c.csv"), true);
  form.NextFileinDirectorysameext1->trigger();
  EXPECT_EQ(form.CurrentFilePath, folder_.File("a.csv"));
  form.PreviousFileinDirectorysameext1->trigger();
  EXPECT_EQ(form.CurrentFilePath, folder_.File("c.csv"));
  form.PreviousFileinDirectorysameext1->trigger();
  EXPECT_EQ(form.CurrentFilePath, folder_.File("b.CSV"));
  form.NextFileinDirectorysameext1->trigger();
  EXPECT_EQ(form.CurrentFilePath, folder_.File("c.csv"));
  EXPECT_EQ(form.NextFileinDirectorysameext1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(form.PreviousFileinDirectorysameext1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(OptionsTest, TheProgramGetsTheCellAsOneArgumentWithoutAShell) {
  const std::string program = Write("viewer", "#!/bin/sh\n");
  TCSVMainForm form(nullptr, false);
  form.OpenDataFile(Write("links.csv", "Name,Link\nx,y\n"), true);
  form.StringGrid->SetCell(1, 1, "  my file & x.txt ");
  form.StringGrid->SetSelection({1, 1, 1, 1});

  form.ExecProgram11Click();  // no program set: nothing
  EXPECT_TRUE(shell_.started.empty());

  form.LabeledEditExecProgram1->setText(QString::fromStdString(program));
  form.SaveOptions();
  form.ExecProgram11->trigger();
  ASSERT_EQ(shell_.started.size(), 1u);
  EXPECT_EQ(shell_.started[0].program, program);
  EXPECT_EQ(shell_.started[0].arguments, std::vector<std::string>{"my file & x.txt"});

  shell_.SetSucceeds(false);
  form.ExecProgram11Click();
  EXPECT_TRUE(prompts_.Saw("Unable to run '" + program + " my file & x.txt'"));

  std::filesystem::remove(program);
  form.ExecProgram11Click();
  EXPECT_EQ(shell_.started.size(), 2u);
}

TEST_F(OptionsTest, AStatusBarClickListsTheMapPanelsControls) {
  TCSVMainForm form(nullptr, false);
  for (QWidget* child : form.PanelMap->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  auto* first = new QWidget(form.PanelMap);
  first->setObjectName("ImageMap");
  auto* second = new QWidget(form.PanelMap);
  second->setObjectName("LabelMap");
  QTest::mouseClick(form.StatusBar, Qt::LeftButton);
  EXPECT_EQ(form.StatusBar->currentMessage(),
            QString("PanelMap ControlCount: 2 They are") + QChar(0x2026) + "ImageMap, LabelMap, ");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

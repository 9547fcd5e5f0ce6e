// The MapInfo exports of the table, driven through the real window with scripted prompts and
// a scripted projection chooser.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "data/mapinfo/projection_chooser.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/settings.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"
#include "tests/tools/survey_export_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::ReadWithOgrinfo;
using test::WriteFileBytes;

class MapInfoExportsFormTest : public testing::Test {
 protected:
  // Copies a fixture into the test's folder and opens it as the window's current table.
  std::string Open(const std::string& fixture, const std::string& name) {
    const std::string path = folder_.File(name);
    WriteFileBytes(path, ReadFileBytes(fixture));
    form_.OpenDataFile(path, true);
    return path;
  }
  void SetRoles(int line, int x, int y) {
    form_.ComboBoxLine->setCurrentIndex(line);
    form_.ComboBoxX->setCurrentIndex(x);
    form_.ComboBoxY->setCurrentIndex(y);
  }
  // The table's three files, which together must stay as they were.
  std::string TableBytes(const std::string& tab) {
    const std::string base = tab.substr(0, tab.size() - 4);
    return ReadFileBytes(tab) + ReadFileBytes(base + ".dat") + ReadFileBytes(base + ".map");
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  ScriptedProjectionChooser chooser_;
  ScopedProjectionChooser scopedChooser_{chooser_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(MapInfoExportsFormTest, ItemsAreEnabledAndMissingRolesGiveTheErrorAndNoFile) {
  for (QAction* item :
       {form_.MenuSaveFlightPath, form_.SaveFlightPathFromTableGrid1, form_.MenuSaveMITabpoints,
        form_.SaveMITabALLPoints1, form_.saveMIcopy1, form_.ExtractHoleIDs1})
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
  Open(test::SurveyFixture(), "s.csv");
  SetRoles(-1, 1, 2);
  form_.MenuSaveFlightPath->trigger();
  form_.SaveFlightPathFromTableGrid1->trigger();
  SetRoles(0, -1, 2);
  form_.MenuSaveMITabpoints->trigger();
  form_.SaveMITabALLPoints1->trigger();
  form_.CheckBoxNoPromptsMIPoints->setChecked(true);
  form_.SaveMITabALLPoints1->trigger();
  QTest::mouseClick(form_.Button7, Qt::LeftButton);
  const std::vector<std::string> expected = {"Error! make sure the Line, X and Y are selected correclty!",
                                             "Error! make sure the Line, X and Y are selected correclty!",
                                             "Error! make sure the X and Y are selected correclty!",
                                             "Error! make sure the X and Y are selected correclty!",
                                             "Error! make sure the X and Y are selected correclty!",
                                             "Error! make sure the X and Y are selected correclty!"};
  EXPECT_EQ(prompts_.Texts(), expected);
  EXPECT_EQ(chooser_.Asked(), 0);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(MapInfoExportsFormTest, FileAndGridFlightPathsGiveTheSameFeatures) {
  Open(test::SurveyFixture(), "s.csv");
  SetRoles(0, 1, 2);
  form_.ComboBoxLinkCol->setCurrentIndex(3);
  form_.ComboBoxColourBy->setCurrentIndex(4);
  form_.CheckBoxInvertColour->setChecked(true);
  for (QAction* item : {form_.MenuSaveFlightPath, form_.SaveFlightPathFromTableGrid1}) {
    prompts_.AnswerText(folder_.File(item->objectName().toStdString() + ".tab"));
    chooser_.Answer(std::string("  ") + test::kMga55Clause + " ");
    item->trigger();
  }
  EXPECT_EQ(prompts_.Log().at(0).request.fileName, "s_FlightPath.tab");
  EXPECT_EQ(prompts_.Log().at(0).request.title, "Save MapInfo Table");
  EXPECT_EQ(prompts_.Log().at(0).request.folder, folder_.Path() + "/");
  EXPECT_TRUE(prompts_.Saw("Completed OK"));
  const auto fromFile = ReadWithOgrinfo(folder_.File("MenuSaveFlightPath.tab"));
  const auto fromGrid = ReadWithOgrinfo(folder_.File("SaveFlightPathFromTableGrid1.tab"));
  ASSERT_EQ(fromFile.size(), 6u);
  ASSERT_EQ(fromGrid.size(), fromFile.size());
  for (std::size_t i = 0; i < fromFile.size(); ++i) {
    EXPECT_EQ(fromGrid[i].values, fromFile[i].values);
    EXPECT_EQ(fromGrid[i].geometry, fromFile[i].geometry);
    EXPECT_EQ(fromGrid[i].style, fromFile[i].style);
  }
  EXPECT_NE(test::ReadLayerWithOgrinfo(folder_.File("MenuSaveFlightPath.tab")).srs.find(",147"),
            std::string::npos);
}

TEST_F(MapInfoExportsFormTest, AnUnreadableInputLeavesAnEarlierTableByteIdentical) {
  // A table that holds all of its file gives its own rows; one loaded header-only reads the rest
  // of its file again.
  form_.MenuLoadHeaderOnly->setChecked(true);
  const std::string path = Open(test::SurveyFixture(), "s.csv");
  ASSERT_TRUE(form_.CurrentTable->partlyLoaded);
  SetRoles(0, 1, 2);
  const std::string out = folder_.File("out.tab");
  prompts_.AnswerText(out);
  chooser_.Answer(test::kMga55Clause);
  form_.MenuSaveMITabpoints->trigger();
  ASSERT_TRUE(prompts_.Saw("Completed OK"));
  const std::string before = TableBytes(out);
  std::filesystem::remove(path);
  prompts_.Clear();
  for (QAction* item : {form_.MenuSaveFlightPath, form_.MenuSaveMITabpoints, form_.ExtractHoleIDs1}) {
    prompts_.AnswerText(out);
    chooser_.Answer(test::kMga55Clause);
    item->trigger();
  }
  EXPECT_FALSE(prompts_.Saw("Completed OK"));
  EXPECT_TRUE(prompts_.Saw("Could not read"));
  EXPECT_EQ(TableBytes(out), before);
}

// What the chooser's OK does with a projection of its list: the user's choice, remembered.
void ChooseInTheChooser(const std::string& name) {
  ProjectionChooserState chooser;
  chooser.Open();
  chooser.FindProjection(name);
  chooser.Accept();
  chooser.Close();
}

TEST_F(MapInfoExportsFormTest, AllColumnsWithoutPromptsUsesTheLastChosenProjectionElseAsks) {
  Open(test::SurveyEastNorthFixture(), "en.csv");
  SetRoles(0, 1, 2);
  form_.CheckBoxNoPromptsMIPoints->setChecked(true);
  const std::string out = folder_.File("en_POINTS_ALL.tab");

  // Nothing was ever chosen: the chooser asks, and a cancel writes nothing.
  chooser_.Answer(std::nullopt);
  chooser_.Answer(test::kMga55Clause);
  form_.SaveMITabALLPoints1->trigger();
  EXPECT_EQ(chooser_.Asked(), 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  form_.SaveMITabALLPoints1->trigger();
  EXPECT_EQ(chooser_.Asked(), 2);
  EXPECT_TRUE(prompts_.Log().empty());  // beside the table, no dialog and no message
  EXPECT_EQ(ReadWithOgrinfo(out).size(), 15u);
  EXPECT_NE(test::ReadLayerWithOgrinfo(out).srs.find(",147"), std::string::npos);

  // After a choice in the chooser, that projection is used without asking, and the status line says so.
  ChooseInTheChooser("MGA Zone 53 (GDA94)");
  form_.SaveMITabALLPoints1->trigger();
  EXPECT_EQ(chooser_.Asked(), 2);
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_NE(test::ReadLayerWithOgrinfo(out).srs.find(",135"), std::string::npos);
  EXPECT_EQ(form_.StatusBar->currentMessage().toStdString(),
            "Saved " + out + " with the last chosen projection: MGA Zone 53 (GDA94)\\p28353");

  // A remembered name the list no longer holds is nobody's choice: asked again (and cancelled).
  const std::string before = TableBytes(out);
  RegWriteMultiString("History.0", "Zone of a list since replaced", kProjectionChooserKey);
  form_.SaveMITabALLPoints1->trigger();
  EXPECT_EQ(chooser_.Asked(), 3);
  EXPECT_EQ(TableBytes(out), before);

  // With prompts the statistics are asked for first; No stops.
  form_.CheckBoxNoPromptsMIPoints->setChecked(false);
  form_.CurrentTable->statsMade = false;
  prompts_.AnswerQuestion(PromptAnswer::No);
  form_.SaveMITabALLPoints1->trigger();
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].text, "Calculate stats and continue?");
  EXPECT_EQ(prompts_.Log()[0].title, "CONFIRM SAVE");
}

TEST_F(MapInfoExportsFormTest, VectorsPageProposesEndPointsAndLogsToItsMemo) {
  Open(test::SurveyFixture(), "s.csv");
  form_.ComboBoxPX1->setCurrentIndex(1);
  emit form_.ComboBoxPX1->activated(1);
  EXPECT_EQ(form_.ComboBoxPX2->currentIndex(), 1);
  form_.ComboBoxPY1->setCurrentIndex(2);
  emit form_.ComboBoxPY1->activated(2);
  EXPECT_EQ(form_.ComboBoxPY2->currentIndex(), 3);
  const int last = form_.ComboBoxPY1->count() - 1;
  form_.ComboBoxPY1->setCurrentIndex(last);
  emit form_.ComboBoxPY1->activated(last);
  EXPECT_EQ(form_.ComboBoxPY2->currentIndex(), -1);

  form_.ComboBoxPY1->setCurrentIndex(2);
  form_.ComboBoxPY2->setCurrentIndex(2);
  prompts_.AnswerText(folder_.File("v.tab"));
  chooser_.Answer(test::kMga55Clause);
  QTest::mouseClick(form_.Button7, Qt::LeftButton);
  EXPECT_TRUE(prompts_.Saw("Saving MI table - Completed OK"));
  EXPECT_NE(form_.MemoMIOutput->toPlainText().toStdString().find("Porjection : "), std::string::npos);
  EXPECT_EQ(ReadWithOgrinfo(folder_.File("v.tab")).size(), 15u);
}

TEST_F(MapInfoExportsFormTest, RecolouredCopyReportsCancelFailureAndSuccess) {
  Open(test::SurveyFixture(), "s.csv");
  form_.saveMIcopy1->trigger();
  prompts_.AnswerText(folder_.File("c.tab"));
  form_.saveMIcopy1->trigger();
  ASSERT_EQ(prompts_.Log().size(), 4u);
  EXPECT_EQ(prompts_.Log()[1].text, "Save Cancelled");
  EXPECT_EQ(prompts_.Log()[1].title, "Nothing Done!");
  EXPECT_EQ(prompts_.Log()[1].milliseconds, 4000);
  EXPECT_EQ(prompts_.Log()[3].text, "Save Failed");
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);

  prompts_.Clear();
  const std::string tab = folder_.File("features.tab");
  for (const char* ext : {".tab", ".dat", ".map", ".id"})
    WriteFileBytes(folder_.File(std::string("features") + ext),
                   ReadFileBytes(test::TestDataPath(std::string("mapinfo/features_mga53") + ext)));
  form_.OpenDataFile(tab, true);
  form_.ComboBoxColourBy->setCurrentIndex(2);
  prompts_.AnswerText(folder_.File("c.tab"));
  form_.saveMIcopy1->trigger();
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].request.fileName, "features_Coloured.tab");
  EXPECT_EQ(prompts_.Log()[1].text, "Saved to File: " + folder_.File("c.tab"));
  EXPECT_EQ(prompts_.Log()[1].title, "Saved OK");
  EXPECT_EQ(ReadWithOgrinfo(folder_.File("c.tab")).size(), 5u);
}

TEST_F(MapInfoExportsFormTest, TheChooserIsOfferedTheDefinitionsProjectionAndNoneForAPlainTable) {
  // A survey whose definition carries a projection record after its data record's, with its
  // values in the definitions' attributes as surveys write them.
  const std::string survey = test::TestDataPath("aseg-gdf/Example_AeroMag_MuppetTown_2009");
  WriteFileBytes(folder_.File("survey.dfn"),
                 ReadFileBytes(survey + ".dfn") +
                     "\r\nDEFN 1 ST=RECD,RT=PROJ; RT: A4\r\n"
                     "DEFN 2 ST=RECD,RT=PROJ; COORDSYS: A40: NAME=GDA94 / MGA zone 55, Projection name\r\n"
                     "DEFN 3 ST=RECD,RT=PROJ; DATUM: A12: NAME=GDA94, Datum name\r\n"
                     "DEFN 4 ST=RECD,RT=PROJ; END DEFN\r\n");
  Open(survey + ".dat", "survey.dat");
  SetRoles(1, form_.ComboBoxX->findText("EAST_MGA"), form_.ComboBoxY->findText("NORTH_MGA"));
  ASSERT_GE(form_.ComboBoxX->currentIndex(), 0);
  prompts_.AnswerText(folder_.File("points.tab"));
  chooser_.Answer(std::nullopt);
  form_.MenuSaveMITabpoints->trigger();
  ASSERT_EQ(chooser_.Offered().size(), 1u);
  ASSERT_TRUE(chooser_.Offered()[0]);
  EXPECT_EQ(chooser_.Offered()[0]->epsg, 28355);
  EXPECT_EQ(chooser_.Offered()[0]->name, "GDA94 / MGA zone 55");

  // A plain comma-separated table carries none: the chooser stays on its last choice.
  Open(test::SurveyFixture(), "s.csv");
  SetRoles(0, 1, 2);
  prompts_.AnswerText(folder_.File("points.tab"));
  chooser_.Answer(std::nullopt);
  form_.MenuSaveMITabpoints->trigger();
  ASSERT_EQ(chooser_.Offered().size(), 2u);
  EXPECT_FALSE(chooser_.Offered()[1]);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// The "Formula Settings" page and the derived-column tools through the real window: the stored
// calibration, Quick Calc, the calibration files, "Add eU3O8", velocity and reflectance.

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "app/command_line.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/settings.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/las_logs.h"
#include "tests/support/test_support.h"
#include "tools/derived_columns.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class DerivedColumnsFormTest : public testing::Test {
 protected:
  void SetUp() override {
    SetProcessArguments({});
    RegWriteString("GammaCal", "", "Tessaro");
  }
  void TearDown() override { RegWriteString("GammaCal", "", "Tessaro"); }

  // DEPT, DT, RHOB, GR: 200 rows at 0.1 m, gamma null on every 17th row, a velocity step below
  // the middle.
  std::string WriteLog(const std::string& name) {
    std::vector<test::LogRow> rows;
    for (int i = 0; i < 200; ++i)
      rows.push_back({100 + 0.1 * i, i < 100 ? 500.0 : 250.0, 2.0, i % 17 == 5 ? -999.25 : 100.0 * i});
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, test::LasLogText(rows));
    return path;
  }
  static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
  static std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  TCSVMainForm anchor_{nullptr, false};  // the program's first window, never closed here
};

TEST_F(DerivedColumnsFormTest, PageShowsTheFormulaAndEditsRefreshIt) {
  TCSVMainForm form(nullptr, false);
  EXPECT_EQ(Tag(form.GroupBoxeU3O8), 0);
  form.PageControl1->setCurrentWidget(form.TabSheeteU3O8);
  EXPECT_EQ(Tag(form.GroupBoxeU3O8), 1);
  EXPECT_EQ(Text(form.GammaParameterEdits[kHSCorrFactor]), "0.95302");
  EXPECT_EQ(Text(form.GammaParameterEdits[kRodCorrFactor]), "1.28633");
  EXPECT_EQ(Text(form.EditGammaGrade), " 0.020");
  EXPECT_EQ(Text(form.EditWellCad_formula),
            "({Gamma}* 4.749E-05 ) / (1-{Gamma}* 1.575E-05 ) * 0.95302 * 1.28633 * 1.16");
  EXPECT_EQ(form.MemoWellCADFormula->toPlainText().toStdString(),
            "[Formula]\neU3O8=" + Text(form.EditWellCad_formula));
  EXPECT_EQ(form.MemoWellCADFormula->textCursor().selectedText(), "[Form");
  EXPECT_EQ(form.GammaParameterEdits[kKFactor]->property("hint").toString(), "KFactor");

  // Typing in a parameter refreshes the factors and Quick Calc; each refresh changes the grade
  // text once (it is set only when it differs).
  QSignalSpy gradeChanged(form.EditGammaGrade, &QLineEdit::textChanged);
  form.GammaParameterEdits[kDensityCorrFactor]->selectAll();
  QTest::keyClicks(form.GammaParameterEdits[kDensityCorrFactor], "2.32");
  EXPECT_EQ(Text(form.EditGammaGrade), " 0.041");
  EXPECT_EQ(gradeChanged.count(), 0);  // written with signals blocked
  form.EditHoleSize->selectAll();
  QTest::keyClicks(form.EditHoleSize, "abc");  // no number: the factor keeps its text
  EXPECT_EQ(Text(form.GammaParameterEdits[kHSCorrFactor]), "0.95302");

  // Enter in the hole size runs Quick Calc and selects the CPS text.
  form.EditGammaCPS->setText("1000");
  QTest::keyClick(form.EditHoleSize, Qt::Key_Return);
  EXPECT_EQ(Text(form.EditGammaGrade), " 0.137");
  EXPECT_EQ(form.EditGammaCPS->selectedText(), "1000");
  form.EditGammaCPS->setText("50000");
  QTest::keyClick(form.EditGammaCPS, Qt::Key_Enter);
  EXPECT_EQ(Text(form.EditGammaGrade), "31.780");
  EXPECT_EQ(form.GammaGrade(70000), 100.0f);
}

TEST_F(DerivedColumnsFormTest, CalibrationSurvivesCloseAndCreate) {
  auto* first = new TCSVMainForm(&anchor_, false);
  first->EditRodSize->setText("9.5");
  first->GammaParameterEdits[kDensityCorrFactor]->setText("1.2");
  EXPECT_EQ(Text(first->GammaParameterEdits[kRodCorrFactor]), "1.35700");
  first->close();
  const std::string stored = RegReadString("GammaCal", "Tessaro");
  EXPECT_NE(stored.find("RodSize=9.5\r\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("RoddCorr_Yint=0.9941\r\n"), std::string::npos) << stored;
  delete first;

  TCSVMainForm second(nullptr, false);
  EXPECT_EQ(Text(second.EditRodSize), "9.5");
  EXPECT_EQ(Text(second.GammaParameterEdits[kDensityCorrFactor]), "1.2");
  EXPECT_EQ(Text(second.GammaParameterEdits[kRodCorrFactor]), "1.35700");
  // Applied once at the end, the page is in the state of one refresh per edit.
  GammaPage expected;
  expected.ApplyGammaCalText(stored);
  EXPECT_EQ(second.GammaState.texts, expected.texts);
  EXPECT_EQ(Text(second.EditWellCad_formula), expected.wellCadFormula);
  EXPECT_EQ(Text(second.EditGammaGrade), expected.gammaGrade);
  EXPECT_EQ(Tag(second.GroupBoxeU3O8), 1);
}

TEST_F(DerivedColumnsFormTest, CalibrationFilesAndTheirFailures) {
  TCSVMainForm form(nullptr, false);
  form.EditHoleSize->setText("96");
  const std::string cals = folder_.File("cal.ini");
  prompts_.AnswerText(cals);
  form.ButtonSaveCals->click();
  EXPECT_EQ(test::ReadFileBytes(cals).substr(0, 19), "KFactor=4.749E-05\r\n");
  const std::string ini = folder_.File("wellcad.ini");
  prompts_.AnswerText(ini);
  form.ButtonSaveWellCAD_Formula->click();
  EXPECT_EQ(test::ReadFileBytes(ini), "[Formula]\r\neU3O8=" + Text(form.EditWellCad_formula) + "\r\n");

  TCSVMainForm other(nullptr, false);
  prompts_.AnswerText(cals);
  other.ButtonLoadCals->click();
  EXPECT_EQ(other.GammaState.texts, form.GammaState.texts);
  EXPECT_EQ(prompts_.Log().size(), 3u);

  // Failures name the file and leave nothing behind.
  const std::string missing = folder_.File("no/such/folder/cal.ini");
  prompts_.AnswerText(missing);
  form.ButtonSaveCals->click();
  EXPECT_TRUE(prompts_.Saw("Unable to save file: " + missing));
  prompts_.AnswerText(missing);
  form.ButtonSaveWellCAD_Formula->click();
  EXPECT_EQ(prompts_.Log().back().kind, ScriptedPrompts::Kind::Message);
  prompts_.AnswerText(folder_.File("absent.ini"));
  other.ButtonLoadCals->click();
  EXPECT_TRUE(prompts_.Saw("Unable to read file: " + folder_.File("absent.ini")));
}

TEST_F(DerivedColumnsFormTest, AddEU3O8AppendsTheGradeColumn) {
  TCSVMainForm form(nullptr, WriteLog("log.las"));
  ASSERT_NE(form.CurrentTable, nullptr);
  ASSERT_EQ(form.CurrentTable->columnCount, 4);
  form.ComboBoxGammaCPS->setCurrentIndex(-1);
  form.Button6->click();
  EXPECT_TRUE(prompts_.Saw("Select Gamma (CPS) column"));
  form.ComboBoxGammaCPS->setCurrentIndex(0);  // the depth column: nothing, no message
  form.Button6->click();
  EXPECT_EQ(form.CurrentTable->columnCount, 4);
  EXPECT_EQ(prompts_.Log().size(), 1u);

  form.ComboBoxGammaCPS->setCurrentIndex(3);
  form.ComboBoxLASY->setCurrentIndex(2);
  form.Button6->click();
  const tessaro::StringGrid& grid = *form.StringGrid;
  ASSERT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.Cell(4, 0), "eU3O8.%");
  EXPECT_EQ(grid.Cell(4, 1), "-999.250");
  EXPECT_EQ(grid.Cell(4, 5), " 0.020");
  EXPECT_EQ(grid.Cell(4, 7), "-999.250");
  EXPECT_EQ(grid.Cell(4, 201), GradeText(form.GammaGrade(19900)));
  EXPECT_FALSE(form.CurrentTable->statsMade);
  EXPECT_EQ(Items(form.ComboBoxX).back(), "eU3O8.%");
  EXPECT_EQ(Items(form.ComboBoxGammaCPS).size(), 5u);
  EXPECT_EQ(form.ComboBoxLASY->currentIndex(), 0);
}

TEST_F(DerivedColumnsFormTest, VelocityOncePerLoadedTableThenReflectance) {
  const std::string path = WriteLog("sonic.las");
  TCSVMainForm form(nullptr, path);
  ASSERT_NE(form.CurrentTable, nullptr);
  EXPECT_TRUE(form.Formula_Slowness_to_Velocity->isEnabled());
  form.ComboBoxLine->setCurrentIndex(1);
  form.Formula_Slowness_to_Velocity->trigger();
  ASSERT_EQ(form.StringGrid->ColCount(), 5);
  EXPECT_EQ(form.StringGrid->Cell(4, 0), "Vel.ms");
  EXPECT_EQ(form.StringGrid->Cell(4, 1), "-999.25");
  EXPECT_EQ(form.StringGrid->Cell(4, 2), "2000.00");
  EXPECT_EQ(form.StringGrid->Cell(4, 201), "4000.00");
  form.Formula_Slowness_to_Velocity->trigger();  // once per table
  EXPECT_EQ(form.StringGrid->ColCount(), 5);

  // Reflectance of velocity (column 4) and density (2): velocity doubles below the middle.
  form.ComboBoxX->setCurrentIndex(4);
  form.ComboBoxY->setCurrentIndex(2);
  form.EditHalfWidth->setText("2.0");
  form.Button3->click();
  ASSERT_EQ(form.StringGrid->ColCount(), 6);
  EXPECT_EQ(form.StringGrid->Cell(5, 0), "Refl_2.0.na");
  EXPECT_EQ(form.StringGrid->Cell(5, 1), "-999.25");
  EXPECT_EQ(form.StringGrid->Cell(5, 102), "0.33333");
  EXPECT_EQ(form.StringGrid->Cell(5, 60), "0.00000");
  EXPECT_EQ(form.StringGrid->Cell(5, 201), "-999.25");
  // The hidden item's key runs it again: one more column.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(form.StringGrid, Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(form.StringGrid->ColCount(), 7);
  EXPECT_EQ(form.StringGrid->Cell(6, 0), "Refl_2.0.na");

  // A newly loaded table gets its velocity, with the feet box and the radio's column.
  form.OpenDataFile(path, true);
  ASSERT_EQ(form.StringGrid->ColCount(), 4);
  form.ComboBoxLine->setCurrentIndex(-1);
  form.RadioGroupSlownessCol->button(0)->setChecked(true);
  form.CheckBoxSlownessinFeet->setChecked(true);
  form.Formula_Slowness_to_Velocity->trigger();
  ASSERT_EQ(form.StringGrid->ColCount(), 5);
  EXPECT_EQ(form.StringGrid->Cell(4, 0), "Vel.ms");
  EXPECT_EQ(form.StringGrid->Cell(4, 201), "1219.20");
}

TEST_F(DerivedColumnsFormTest, WaveletSpreadsAColumnOverTheGrid) {
  TCSVMainForm form(nullptr, WriteLog("w.las"));
  ASSERT_NE(form.CurrentTable, nullptr);
  EXPECT_FALSE(form.WaveletTransform1->isVisible());
  form.CSpinEditFirstData->setValue(3);
  form.CSpinEditLabels->setValue(1);
  form.ComboBoxX->setCurrentIndex(0);
  form.ComboBoxY->setCurrentIndex(2);
  form.WaveletTransform1->trigger();
  ASSERT_EQ(form.StringGrid->ColCount(), 5);
  EXPECT_EQ(form.StringGrid->Cell(4, 0), "T(x)RHOB");
  EXPECT_EQ(form.StringGrid->Cell(4, 2), "2");
  EXPECT_EQ(form.StringGrid->Cell(4, 3), "");
  EXPECT_EQ(form.CurrentTable->columnCount, 4);
  EXPECT_EQ(Items(form.ComboBoxY).back(), "T(x)RHOB");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

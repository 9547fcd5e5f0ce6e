// Page "Formula Settings": the eU3O8 calibration parameters, Quick Calc and the WellCAD formula.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {
namespace {

// The label of each named edit, in child order.
constexpr const char* kParameterLabels[kGammaParameterCount] = {
    "KF (%eU3O8/CPS)", "DT (s)",    "RodCorr_Slope", "RodSize (mm)", "RoddCorr_Yint", "HSCorrF_C",
    "HoleSize (mm)",   "HSCorrF_B", "HSCorrF",       "RodCorrF",     "DensityCorrF"};

void Emphasise(QLineEdit* edit) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, Qt::yellow);
  edit->setPalette(palette);
  QFont font = edit->font();
  font.setBold(true);
  edit->setFont(font);
}

}  // namespace

void TCSVMainForm::BuildPageFormulaSettings(QWidget* page) {
  GroupBoxeU3O8 = new QGroupBox("eU3O8 Formula Parameters", page);
  GroupBoxeU3O8->setObjectName("GroupBoxeU3O8");
  SetTag(GroupBoxeU3O8, 0);
  auto* grid = new QGridLayout(GroupBoxeU3O8);
  grid->addWidget(NewLabel(GroupBoxeU3O8,
                           "FORMULA:  eU3O8 = [(Gamma * KF) / (1-Gamma*DT)] * [HSCorrF] * [RodCorrF] * "
                           "[DensityCorrF] "),
                  0, 0, 1, 4);
  grid->addWidget(NewLabel(GroupBoxeU3O8, "HSCorrF =\tHSCorrF_C\t* ln (HoleSize_mm) +\tHSCorrF_B"), 1, 0, 1,
                  4);
  grid->addWidget(NewLabel(GroupBoxeU3O8, "RodCorrF =\tRodCorr_Slope\t* (RodSize_mm) +\tRoddCorr_Yint"), 2, 0,
                  1, 4);
  for (int p = 0; p < kGammaParameterCount; ++p) {
    const GammaParameterInfo& info = kGammaParameters[p];
    QLineEdit* edit = NewEdit(GroupBoxeU3O8, info.edit, info.defaultText);
    edit->setProperty("hint", QString::fromLatin1(info.name));
    if (IsDerivedGammaParameter(p)) edit->setReadOnly(true);
    if (p == kHoleSize || p == kRodSize) Emphasise(edit);
    GammaParameterEdits[p] = edit;
    const int row = 3 + p / 2;
    const int column = (p % 2) * 2;
    grid->addWidget(NewLabel(GroupBoxeU3O8, kParameterLabels[p]), row, column);
    grid->addWidget(edit, row, column + 1);
  }
  EditHoleSize = GammaParameterEdits[kHoleSize];
  EditRodSize = GammaParameterEdits[kRodSize];
  ButtonSaveCals = NewButton(GroupBoxeU3O8, "ButtonSaveCals", "Save...");
  ButtonLoadCals = NewButton(GroupBoxeU3O8, "ButtonLoadCals", "Load...");
  grid->addWidget(ButtonSaveCals, 9, 2);
  grid->addWidget(ButtonLoadCals, 9, 3);

  auto* quick = new QGroupBox("Quick Calc", page);
  quick->setObjectName("GroupBoxQuickCalc");
  EditGammaCPS = NewEdit(quick, "EditGammaCPS", "300");
  ButtonQuickCalc = NewButton(quick, "ButtonQuickCalc", "Quick Calc");
  EditGammaGrade = NewEdit(quick, "EditGammaGrade", "");
  EditGammaGrade->setReadOnly(true);
  auto* quickRow = new QHBoxLayout(quick);
  AddLabelled(quickRow, quick, "Gamma (CPS)", EditGammaCPS);
  quickRow->addWidget(ButtonQuickCalc);
  AddLabelled(quickRow, quick, "Gamma Grade (%eU3O8)", EditGammaGrade);

  auto* wellCad = new QGroupBox("WellCAD Formula", page);
  wellCad->setObjectName("GroupBoxWellCAD");
  EditWellCad_formula = NewEdit(wellCad, "EditWellCad_formula", "");
  EditWellCad_formula->setReadOnly(true);
  MemoWellCADFormula = NewMemo(wellCad, "MemoWellCADFormula");
  MemoWellCADFormula->setReadOnly(true);
  ButtonSaveWellCAD_Formula = NewButton(wellCad, "ButtonSaveWellCAD_Formula", "Save ini As...");
  auto* wellCadRows = new QVBoxLayout(wellCad);
  wellCadRows->addWidget(NewLabel(wellCad, "Copy this formula into WellCAD's formula log:"));
  wellCadRows->addWidget(EditWellCad_formula);
  wellCadRows->addWidget(NewLabel(wellCad, "or save it as an ini file with \"Save ini As...\":"));
  wellCadRows->addWidget(MemoWellCADFormula, 1);
  wellCadRows->addWidget(ButtonSaveWellCAD_Formula, 0, Qt::AlignLeft);

  SaveDialogGamma = {"Save As", "", "", "Ini files (*.ini);;All files (*.*)", "ini"};
  OpenDialogGamma = {"Open", "", "", "Ini files (*.ini);;All files (*.*)", "ini"};

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(GroupBoxeU3O8);
  layout->addWidget(quick);
  layout->addWidget(wellCad, 1);
}

}  // namespace tessaro

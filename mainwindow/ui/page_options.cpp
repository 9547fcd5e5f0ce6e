// Page "Options": the stored options, in the panel's order, at the form's defaults.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {
namespace {

enum OptionTag { kCheckBoxOption = 1, kLabeledEditOption = 3, kNotStored = -1 };

QCheckBox* OptionCheckBox(QWidget* panel, const char* name, const char* caption, bool checked,
                          const char* hint) {
  QCheckBox* box = NewCheckBox(panel, name, caption, checked);
  SetControlTag(box, kCheckBoxOption, hint);
  panel->layout()->addWidget(box);
  return box;
}

LabeledEdit* OptionEdit(QWidget* panel, const char* name, const char* caption, const char* text,
                        const char* hint) {
  LabeledEdit* edit = NewLabeledEdit(panel, name, caption, text);
  SetControlTag(edit, kLabeledEditOption, hint);
  edit->setMaximumWidth(420);
  panel->layout()->addWidget(edit);
  return edit;
}

}  // namespace

void TCSVMainForm::BuildPageOptions(QWidget* page) {
  PanelOptions = NewPanel(page, "PanelOptions");
  new QVBoxLayout(PanelOptions);
  CheckBoxAutoXYPlot = OptionCheckBox(PanelOptions, "CheckBoxAutoXYPlot",
                                      "Auto lable fields and XY plot on startup", true, "Startup.Autoplot");
  LabeledEditGridSampleNoDecPlaces =
      OptionEdit(PanelOptions, "LabeledEditGridSampleNoDecPlaces", "Grid sample No of decimal places:", "2",
                 "GridSample.NoDecimalPlaces");
  CheckBoxAutoResizeCol = OptionCheckBox(PanelOptions, "CheckBoxAutoResizeCol",
                                         "Auto resize columns on file load", true, "Startup.AutoColumResize");
  CheckBoxOptSecondaryAxisDashLine =
      OptionCheckBox(PanelOptions, "CheckBoxOptSecondaryAxisDashLine",
                     "Line Chart Secondary Axis - Dash Line", true, "LineChart.SecondaryAxisDashLine");
  LabeledEditFixedWidth = OptionEdit(PanelOptions, "LabeledEditFixedWidth",
                                     "Save Fixed Width Format - Field Width", "11", "FixedWidth.Width");
  CheckBoxCLUTRainBow = OptionCheckBox(PanelOptions, "CheckBoxCLUTRainBow", "Colour Lookup Table Rainbow",
                                       false, "ColourLookUp.Rainbow");
  CheckBoxLinkOpenFile =
      OptionCheckBox(PanelOptions, "CheckBoxLinkOpenFile", "Link opens file instead of locating in Explorer",
                     false, "Link.OpenFile");
  LabeledEditStatsStringWidth = OptionEdit(PanelOptions, "LabeledEditStatsStringWidth",
                                           "No of chars for string to number ", "5", "Stats.StringWidth");
  CheckBoxAutoCorrect_MI_Tab = OptionCheckBox(PanelOptions, "CheckBoxAutoCorrect_MI_Tab",
                                              "Automatically correct MapInfo TAB image reference on opening "
                                              "(corrects .tab when files have been renamed)",
                                              false, "Auto.Correct_MI_Tab");
  LabeledEditExecProgram1 =
      OptionEdit(PanelOptions, "LabeledEditExecProgram1", "Execute Program1", "", "ExecProgram.1");
  LabeledEditExecProgram1->setPlaceholderText(
      "Select program to execute from the data grid right click menu");
  CheckBoxAutoStats =
      OptionCheckBox(PanelOptions, "CheckBoxAutoStats", "Calculate Stats and Exit", false, "AutoStats");
  CheckBoxAutoStats->setVisible(false);
  CheckBoxNoPromptsMIPoints =
      OptionCheckBox(PanelOptions, "CheckBoxNoPromptsMIPoints", "No Prompts on Save MI Points (all Columns)",
                     false, "NoPrompts.SaveMIPointsAllCols");
  CheckBoxSplitByLines_append =
      OptionCheckBox(PanelOptions, "CheckBoxSplitByLines_append",
                     "Split by Line - Append Files -for when the file is not sorted by the line field", false,
                     "SplitByLine.AppendFiles");

  GroupBoxSessionOptions = new QGroupBox("This session  only settings", PanelOptions);
  GroupBoxSessionOptions->setObjectName("GroupBoxSessionOptions");
  CheckBoxSplitByLine_Max100Records = NewCheckBox(GroupBoxSessionOptions, "CheckBoxSplitByLine_Max100Records",
                                                  "Split by line only save max 100 records each line", false);
  auto* session = new QVBoxLayout(GroupBoxSessionOptions);
  session->addWidget(CheckBoxSplitByLine_Max100Records);
  PanelOptions->layout()->addWidget(GroupBoxSessionOptions);

  ButtonSaveOptions = NewButton(PanelOptions, "ButtonSaveOptions", "Save Settings");
  SetTag(ButtonSaveOptions, kNotStored);
  PanelOptions->layout()->addWidget(ButtonSaveOptions);
  ComboBoxX2Top = NewComboBox(PanelOptions, "ComboBoxX2Top");
  ComboBoxX2Top->setVisible(false);
  static_cast<QVBoxLayout*>(PanelOptions->layout())->addStretch(1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(PanelOptions, 1);
}

}  // namespace tessaro

// The "Formula Settings" page: the eU3O8 calibration, Quick Calc, the WellCAD formula and the
// calibration files. The page's rules live in GammaState (tools/gamma_grade.h); the edits show it.

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <functional>

#include "data/table/text_file_reader.h"
#include "foundation/comma_text.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/text_codec.h"
#include "tools/workspace_check.h"

namespace tessaro {
namespace {

// Runs onEnter when Enter or Return is pressed in the watched edit; other keys pass.
class EnterKeyFilter : public QObject {
 public:
  EnterKeyFilter(QObject* owner, std::function<void()> onEnter)
      : QObject(owner), onEnter_(std::move(onEnter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        onEnter_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onEnter_;
};

void SetText(QLineEdit* edit, const std::string& text) {
  const QString shown = DisplayText(text);
  if (edit->text() == shown) return;
  const QSignalBlocker blocker(edit);
  edit->setText(shown);
}

// One step of the page's rules on the texts the edits show, the outcome shown again.
template <class Step>
void RunGammaStep(TCSVMainForm& form, Step step) {
  form.ReadGammaPage();
  std::invoke(step, form.GammaState);
  form.ShowGammaPage();
}

}  // namespace

void TCSVMainForm::ConnectGamma() {
  for (int p = 0; p < kGammaParameterCount; ++p) {
    if (IsDerivedGammaParameter(p)) continue;
    // Any change of a parameter's text refreshes the page, also one made by code.
    connect(GammaParameterEdits[p], &QLineEdit::textChanged, this, &TCSVMainForm::EditKFChange);
  }
  connect(ButtonQuickCalc, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonQuickCalcClick);
  auto* enter = new EnterKeyFilter(this, [this] { EditGammaCPSKeyDown(); });
  for (QLineEdit* edit : {EditGammaCPS, EditHoleSize, EditRodSize}) edit->installEventFilter(enter);
  connect(ButtonSaveWellCAD_Formula, &QAbstractButton::clicked, this,
          &TCSVMainForm::ButtonSaveWellCAD_FormulaClick);
  connect(ButtonSaveCals, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonSaveCalsClick);
  connect(ButtonLoadCals, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonLoadCalsClick);
}

void TCSVMainForm::ReadGammaPage() {
  for (int p = 0; p < kGammaParameterCount; ++p)
    GammaState.texts[p] = TextBytes(GammaParameterEdits[p]->text(), GammaState.texts[p]);
  GammaState.gammaCps = TextBytes(EditGammaCPS->text(), GammaState.gammaCps);
}

void TCSVMainForm::ShowGammaPage() {
  for (int p = 0; p < kGammaParameterCount; ++p) SetText(GammaParameterEdits[p], GammaState.texts[p]);
  SetText(EditGammaGrade, GammaState.gammaGrade);
  SetText(EditWellCad_formula, GammaState.wellCadFormula);
  std::string memo;
  for (const std::string& line : GammaState.memo) memo += (memo.empty() ? "" : "\n") + line;
  if (MemoWellCADFormula->toPlainText() != DisplayText(memo)) {
    const QSignalBlocker blocker(MemoWellCADFormula);
    MemoWellCADFormula->setPlainText(DisplayText(memo));
    QTextCursor cursor = MemoWellCADFormula->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    MemoWellCADFormula->setTextCursor(cursor);
  }
  SetTag(GroupBoxeU3O8, GammaState.upToDate ? 1 : 0);
}

void TCSVMainForm::UpdateGammaFormula() { RunGammaStep(*this, &GammaPage::UpdateGammaFormula); }

void TCSVMainForm::EditKFChange() { RunGammaStep(*this, &GammaPage::ParameterChanged); }

float TCSVMainForm::GammaGrade(float gamma) {
  float grade = 0;
  RunGammaStep(*this, [&](GammaPage& page) { grade = page.Grade(gamma); });
  return grade;
}

void TCSVMainForm::ButtonQuickCalcClick() { RunGammaStep(*this, &GammaPage::QuickCalc); }

void TCSVMainForm::EditGammaCPSKeyDown() {
  ButtonQuickCalcClick();
  EditGammaCPS->selectAll();
}

std::string TCSVMainForm::GammaCalText() {
  ReadGammaPage();
  return GammaState.GammaCalText();
}

void TCSVMainForm::ApplyGammaCalText(const std::string& text) {
  ReadGammaPage();
  if (GammaState.ApplyGammaCalText(text)) ShowGammaPage();
}

void TCSVMainForm::ButtonSaveWellCAD_FormulaClick() {
  const std::optional<std::string> path = Prompts().SaveFile(SaveDialogGamma);
  if (!path) return;
  if (!WriteTextLines(*path, GammaState.memo)) ShowError("Unable to save file: " + *path);
}

void TCSVMainForm::ButtonSaveCalsClick() {
  const std::optional<std::string> path = Prompts().SaveFile(SaveDialogGamma);
  if (!path) return;
  ReadGammaPage();
  if (!WriteTextLines(*path, GammaState.CalibrationFileLines())) ShowError("Unable to save file: " + *path);
}

void TCSVMainForm::ButtonLoadCalsClick() {
  const std::optional<std::string> path = Prompts().OpenFile(OpenDialogGamma);
  if (!path) return;
  const TextReadResult read = ReadTextFile(*path);
  if (!read.ok) {
    ShowError("Unable to read file: " + *path + (read.error.empty() ? "" : "\r\n" + read.error));
    return;
  }
  ApplyGammaCalText(CalibrationFileCommaText(std::string_view(read.text.data(), read.text.size())));
}

}  // namespace tessaro

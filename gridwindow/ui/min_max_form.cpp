#include "gridwindow/ui/min_max_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/grid/grid_texts.h"
#include "foundation/conversions.h"
#include "foundation/ui/saved_controls.h"
#include "platform/ui/modal_runner.h"

namespace tessaro {

namespace {

constexpr int kEnter = 13;

LabeledEdit* NewLabeledEdit(QWidget* parent, const char* name, const char* caption) {
  auto* edit = new LabeledEdit(parent);
  edit->setObjectName(name);
  edit->Label()->setText(caption);
  return edit;
}

}  // namespace

TMinMaxForm::TMinMaxForm(QWidget* owner) : QDialog(owner) {
  setObjectName("MinMaxForm");
  setWindowTitle("Set Ranges");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  resize(280, 90);
  LabeledEditMin = NewLabeledEdit(this, "LabeledEditMin", "Minimum:");
  LabeledEditMax = NewLabeledEdit(this, "LabeledEditMax", "Maximum:");
  ButtonOk = new QPushButton("OK", this);
  ButtonOk->setObjectName("ButtonOk");
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton("Cancel", this);
  ButtonCancel->setObjectName("ButtonCancel");

  auto* edits = new QHBoxLayout;
  edits->addWidget(LabeledEditMin);
  edits->addWidget(LabeledEditMax);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(edits);
  layout->addLayout(buttons);

  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (LabeledEdit* edit : {LabeledEditMin, LabeledEditMax})
    connect(edit->Edit(), &QLineEdit::returnPressed, this, [this] { LabeledEditMinKeyPress(kEnter); });
}

void TMinMaxForm::SetRange(float minimum, float maximum) {
  LabeledEditMin->setText(QString::fromStdString(GridFigureText(minimum)));
  LabeledEditMax->setText(QString::fromStdString(GridFigureText(maximum)));
}

double TMinMaxForm::GetMin() const { return ToFloat0(LabeledEditMin->text().toStdString()); }
double TMinMaxForm::GetMax() const { return ToFloat0(LabeledEditMax->text().toStdString()); }

void TMinMaxForm::LabeledEditMinKeyPress(int key) {
  if (key == kEnter) ButtonOk->click();
}

std::optional<AskedRange> QtRangeDialog::AskRange(double minimum, double maximum) {
  QWidget* owner = owner_ ? owner_.data() : QApplication::activeWindow();
  TMinMaxForm form(owner);
  form.SetRange(static_cast<float>(minimum), static_cast<float>(maximum));
  if (owner) form.move(owner->geometry().center() - form.rect().center());
  if (RunModal(form) != QDialog::Accepted) return std::nullopt;
  return AskedRange{form.GetMin(), form.GetMax()};
}

}  // namespace tessaro

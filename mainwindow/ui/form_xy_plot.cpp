#include "mainwindow/ui/form_xy_plot.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>
#include <map>

#include "foundation/conversions.h"
#include "foundation/settings.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/xy_interaction.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"

namespace tessaro {
namespace {

constexpr const char* kSubkey = "Tessaro";

std::string ReadWholeFile(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
    std::fclose(file);
  }
  return text;
}

}  // namespace

TFormXYPlot::TFormXYPlot(QWidget* owner, TCSVMainForm* main)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), main_(main) {
  setObjectName("FormXYPlot");
  setWindowTitle("XY Plot");
  resize(1375, 341);
  setWindowOpacity(1.0);

  QWidget* bar = NewPanel(this, "PanelTop");
  ButtonClose = NewButton(bar, "ButtonClose", "Close");
  CheckBox1 = NewCheckBox(bar, "CheckBox1", "Data", true);
  CheckBox1->setToolTip("Show Data");
  CheckBox2 = NewCheckBox(bar, "CheckBox2", "Dots", true);
  CheckBox2->setToolTip("Show Plot Points");
  StaticTextDataValue = NewLabel(bar, "", "StaticTextDataValue");
  StaticTextDataValue->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  QFont bold = StaticTextDataValue->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  StaticTextDataValue->setFont(bold);
  StaticTextDataValue->setToolTip("Selected data value");
  ButtonRestorePosition = NewButton(bar, "ButtonRestorePosition", "Restore Position");
  ButtonRestorePosition->setToolTip("Restore Saved Window Position");
  ButtonSavePosition = NewButton(bar, "ButtonSavePosition", "Save Position");
  ButtonSavePosition->setToolTip("Save Window Position");
  CheckBoxUseINI = NewCheckBox(bar, "CheckBoxUseINI", "Use ini", true);
  CheckBoxUseINI->setToolTip("Use local .ini file for save/restore window positions");
  ComboBoxItems = NewComboBox(bar, "ComboBoxItems");
  CheckBox3 = NewCheckBox(bar, "CheckBox3", "Position Window", false);
  CheckBox3->setToolTip("Show/Hide buttons to move the window position");
  PanelFineTuneBtns = NewPanel(bar, "PanelFineTuneBtns");
  auto* nudges = new QHBoxLayout(PanelFineTuneBtns);
  nudges->setContentsMargins(0, 0, 0, 0);
  struct Nudge {
    const char *name, *caption, *hint;
    int tag;
  };
  for (const Nudge& nudge : {Nudge{"Button4", "L", "Left", 4}, Nudge{"Button3", "R", "Right", 36},
                             Nudge{"Button2", "U", "Up", 2}, Nudge{"Button1", "D", "Down", 34},
                             Nudge{"Button7", "+H", "Increase Height", 48}, Nudge{"Button8", "-H", "Decrease Height", 16},
                             Nudge{"Button6", "-W", "Decrease Width", 8}, Nudge{"Button5", "+W", "Increase Width", 40}}) {
    QPushButton* button = NewButton(PanelFineTuneBtns, nudge.name, nudge.caption);
    button->setToolTip(nudge.hint);
    SetTag(button, nudge.tag);
    button->setMaximumWidth(32);
    nudges->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, button] { Button1Click(button); });
  }
  PanelFineTuneBtns->setVisible(false);
  auto* top = new QHBoxLayout(bar);
  top->setContentsMargins(2, 2, 2, 2);
  for (QWidget* control : {static_cast<QWidget*>(ButtonClose), static_cast<QWidget*>(CheckBox1),
                           static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(StaticTextDataValue),
                           static_cast<QWidget*>(ButtonRestorePosition), static_cast<QWidget*>(ButtonSavePosition),
                           static_cast<QWidget*>(CheckBoxUseINI), static_cast<QWidget*>(ComboBoxItems),
                           static_cast<QWidget*>(CheckBox3), static_cast<QWidget*>(PanelFineTuneBtns)})
    top->addWidget(control);
  top->addStretch(1);

  Chart1 = NewChart(this, "Chart1");
  Chart1->SetLegendVisible(false);
  for (AxisId axis : {AxisId::Left, AxisId::Right, AxisId::Top, AxisId::Bottom}) Chart1->Axis(axis).SetVisible(false);
  Series3 = Chart1->AddPointSeries();
  Series3->SetStyle(PointerStyle::Circle);
  Series3->SetSize(1, 1);
  Series1 = Chart1->AddPointSeries();
  Series1->SetStyle(PointerStyle::Rectangle);
  Series2 = Chart1->AddPointSeries();
  Series2->SetStyle(PointerStyle::Circle);
  Series2->SetSize(1, 1);
  for (PointSeries* series : {Series3, Series1, Series2}) series->SetShowInLegend(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(Chart1, 1);

  connect(ButtonClose, &QPushButton::clicked, this, [this] { close(); });
  for (QCheckBox* box : {CheckBox1, CheckBox2}) connect(box, &QCheckBox::toggled, this, &TFormXYPlot::CheckBox1Click);
  connect(ButtonSavePosition, &QPushButton::clicked, this, &TFormXYPlot::ButtonSavePositionClick);
  connect(ButtonRestorePosition, &QPushButton::clicked, this, &TFormXYPlot::ButtonRestorePositionClick);
  connect(CheckBox3, &QCheckBox::clicked, this, &TFormXYPlot::CheckBox3Click);
  connect(ComboBoxItems, &QComboBox::activated, this, &TFormXYPlot::ComboBoxItemsChange);
  connect(Chart1, &Chart::MousePressed, this, &TFormXYPlot::Chart1MouseDown);
  connect(Chart1, &Chart::PointClicked, this, [this](ChartSeries* series, int index, Qt::MouseButton button) {
    // The dots lie over the data points, one for one: a click on a dot is a click on its point.
    if (button == Qt::LeftButton && (series == Series1 || series == Series2)) Series1ClickPointer(Series1, index);
  });
}

void TFormXYPlot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFormXYPlot::closeEvent(QCloseEvent* event) {
  ButtonSavePositionClick();
  hide();
  event->ignore();  // hidden, kept for the next request
}

void TFormXYPlot::FormShow() { ButtonRestorePositionClick(); }

void TFormXYPlot::Series1ClickPointer(ChartSeries* series, int index) {
  if (!main_) return;
  main_->Series1ClickPointer(series, index);
  if (index < 0 || index >= Series1->Count()) return;
  StaticTextDataValue->setText(DisplayText(Chart1->Title() + ":  " + Series1->Label(index)));
}

void TFormXYPlot::CheckBox1Click() {
  Series1->SetVisible(CheckBox1->isChecked());
  Series3->SetVisible(CheckBox1->isChecked());
  Series2->SetVisible(CheckBox2->isChecked());
  Chart1->Refresh();
}

void TFormXYPlot::Button1Click(QObject* sender) {
  const WindowNudge nudge = NudgeOfTag(Tag(sender));
  const QRect frame = frameGeometry();
  move(frame.left() + nudge.left, frame.top() + nudge.top);
  resize(width() + nudge.width, height() + nudge.height);
  Chart1->Refresh();
}

void TFormXYPlot::ButtonSavePositionClick() {
  const QRect frame = frameGeometry();
  std::map<std::string, std::string> values = {{kXYPlotWindowKeys[0], std::to_string(frame.top())},
                                               {kXYPlotWindowKeys[1], std::to_string(frame.left())},
                                               {kXYPlotWindowKeys[2], std::to_string(frame.width())},
                                               {kXYPlotWindowKeys[3], std::to_string(frame.height())}};
  for (const char* key : kXYPlotWindowKeys) RegWriteString(key, values[key], kSubkey);
  if (!main_ || !CheckBoxUseINI->isChecked() || main_->MultiXYIniPath.empty()) return;
  AtomicFile file(main_->MultiXYIniPath);
  if (!file.Write(PositionFileText(values)) || !file.Commit())
    ShowError("The window position could not be saved:\r\n" + file.Error());
}

void TFormXYPlot::ButtonRestorePositionClick() {
  const QRect frame = frameGeometry();
  FormPlace place{frame.left(), frame.top(), frame.width(), frame.height()};
  const auto apply = [&place](const std::string& key, const std::string& text) {
    int* fields[4] = {&place.top, &place.left, &place.width, &place.height};
    for (int i = 0; i < 4; ++i)
      if (key == kXYPlotWindowKeys[i]) *fields[i] = ToInteger(text, *fields[i]);
  };
  for (const char* key : kXYPlotWindowKeys) apply(key, RegReadString(key, kSubkey));
  // The table's own file wins over the settings.
  if (main_ && CheckBoxUseINI->isChecked() && !main_->MultiXYIniPath.empty() &&
      std::filesystem::exists(main_->MultiXYIniPath)) {
    for (const auto& [key, value] : ReadPositionFileText(ReadWholeFile(main_->MultiXYIniPath))) apply(key, value);
  }
  // A place saved on a monitor that is gone is pulled back onto the desktop.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->virtualGeometry();
    place = KeepOnDesktop(place, {desktop.left(), desktop.top(), desktop.width(), desktop.height()});
  }
  move(place.left, place.top);
  resize(std::max(place.width - (frame.width() - width()), 1), std::max(place.height - (frame.height() - height()), 1));
}

void TFormXYPlot::CheckBox3Click() {
  const bool positioning = CheckBox3->isChecked();
  PanelFineTuneBtns->setVisible(positioning);
  setWindowOpacity(positioning ? 100.0 / 255.0 : 1.0);
  CheckBox1->setChecked(!positioning);  // runs CheckBox1Click
  CheckBox1Click();
}

void TFormXYPlot::ComboBoxItemsChange() {
  if (!main_) return;
  const int chosen = ComboBoxItems->currentIndex();
  SetTag(main_->ListBoxMultiXY, 1);
  for (int item = 0; item < main_->ListBoxMultiXY->count(); ++item) main_->ListBoxMultiXY->item(item)->setSelected(item == chosen);
  SetTag(main_->ListBoxMultiXY, 0);
  main_->ButtonGoMultiXYClick();
  main_->ButtonShowFirstChartClick();
}

void TFormXYPlot::Chart1MouseDown() {
  if (main_) main_->Chart1MouseDown(Chart1);
}

}  // namespace tessaro

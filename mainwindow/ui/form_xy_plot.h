#pragma once
// The floating XY plot window: one multi-XY chart shown large and alone in a small tool window
// that stays on top, turns translucent while it is positioned, moves and resizes by single
// pixels and keeps its place in the settings and, per table, in a small file beside the table.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tessaro {

class Chart;
class ChartSeries;
class PointSeries;
class TCSVMainForm;

class TFormXYPlot final : public QWidget {
 public:
  // main may be null: clicks, the item list and the chart press then do nothing, and the place
  // is kept in the settings only.
  TFormXYPlot(QWidget* owner, TCSVMainForm* main);

  void FormShow();
  void Series1ClickPointer(ChartSeries* series, int index);
  void CheckBox1Click();
  // A nudge button: its Tag says which edge moves and which way.
  void Button1Click(QObject* sender);
  void ButtonSavePositionClick();
  void ButtonRestorePositionClick();
  void CheckBox3Click();
  void ComboBoxItemsChange();
  void Chart1MouseDown();

  Chart* Chart1 = nullptr;
  PointSeries* Series3 = nullptr;  // the last clicked position
  PointSeries* Series1 = nullptr;  // the chart's points, colours and labels
  PointSeries* Series2 = nullptr;  // the same points as small dots
  QPushButton* ButtonClose = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "Data"
  QCheckBox* CheckBox2 = nullptr;  // "Dots"
  QLabel* StaticTextDataValue = nullptr;
  QPushButton* ButtonRestorePosition = nullptr;
  QPushButton* ButtonSavePosition = nullptr;
  QCheckBox* CheckBoxUseINI = nullptr;
  QComboBox* ComboBoxItems = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // "Position Window"
  QWidget* PanelFineTuneBtns = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TCSVMainForm* main_;
};

}  // namespace tessaro

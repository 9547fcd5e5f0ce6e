// Page "LINE PLOT": the X choice, the two Y lists, the grouping, the add/sub choice and the
// image tools beside the chart.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"

namespace tessaro {
namespace {

// The tools beside the chart scroll down, never across: the panel is as wide as its widest
// control needs (the batch-save buttons' captions), with room for the scroll bar, so nothing in
// it is cut at the right. It is never narrower than minimumWidth.
//
// The two Y lists share the height the panel shows below the controls above them, so the columns
// of a wide table are chosen from lists as tall as the page; the tools below them are reached by
// scrolling the panel.
class SideScroller : public QScrollArea {
 public:
  SideScroller(QWidget* parent, int minimumWidth) : QScrollArea(parent), minimumWidth_(minimumWidth) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  QSize minimumSizeHint() const override {
    const int content = widget() ? widget()->minimumSizeHint().width() : 0;
    const int width = content + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return {std::max(minimumWidth_, width), QScrollArea::minimumSizeHint().height()};
  }
  QSize sizeHint() const override { return {minimumSizeHint().width(), QScrollArea::sizeHint().height()}; }

  // The lists that share the shown height, in the order of the panel's layout.
  void FillHeightWith(std::vector<QListWidget*> lists) {
    lists_ = std::move(lists);
    FitLists();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    FitLists();
  }

 private:
  void FitLists() {
    QLayout* layout = widget() ? widget()->layout() : nullptr;
    if (!layout || lists_.empty()) return;
    // The height of everything from the panel's top to the last list, less the lists themselves.
    const QMargins margins = layout->contentsMargins();
    int others = margins.top() + margins.bottom();
    for (int i = 0; i < layout->count(); ++i) {
      QWidget* control = layout->itemAt(i)->widget();
      if (control == lists_.back()) break;
      if (i > 0) others += layout->spacing();
      if (std::find(lists_.begin(), lists_.end(), control) == lists_.end())
        others += layout->itemAt(i)->sizeHint().height();
    }
    others += layout->spacing();
    // Never less than a few rows, whatever the window's height.
    const int rowHeight = lists_.front()->fontMetrics().height() + 2;
    const int each = std::max(6 * rowHeight, (viewport()->height() - others) / static_cast<int>(lists_.size()));
    for (QListWidget* list : lists_) list->setMinimumHeight(each);
  }

  int minimumWidth_;
  std::vector<QListWidget*> lists_;
};

}  // namespace

void TCSVMainForm::BuildPageLinePlot(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelLinePlotLeft");
  LabelLineX = NewLabel(side, "X:", "LabelLineX");
  ComboBoxX2 = NewComboBox(side, "ComboBoxX2");
  LabelLineY = NewLabel(side, "Y:", "LabelLineY");
  ListBoxY = NewListBox(side, "ListBoxY", true);
  ListBoxYSecondAxis = NewListBox(side, "ListBoxYSecondAxis", true);
  RadioGroupMultiLine = NewRadioGroup(side, "RadioGroupMultiLine", "Grouping", {"None", "Filter", "Individual"});
  ComboBoxFilterLinePlot = NewComboBox(side, "ComboBoxFilterLinePlot");
  ListBoxIndividual = NewListBox(side, "ListBoxIndividual", false);
  ButtonGoLine = NewButton(side, "ButtonGoLine", "&Go!");
  RadioGroupSumLines =
      NewRadioGroup(side, "RadioGroupSumLines", "Add / Sub Lines", {"None", "Add/Sub", "Add/Sub (inc Original)"});
  ButtonSaveChartImage = NewButton(side, "ButtonSaveChartImage", "Save Plot");
  Button13 = NewButton(side, "Button13", "Save Plots (rest of secondary axis items)");
  Button16 = NewButton(side, "Button16", "Save Plots (rest of filtered items)");
  Button8 = NewButton(side, "Button8", "Copy Plot to Clipboard");
  CheckBoxInvertMultiXY_Y = NewCheckBox(side, "CheckBoxInvertMultiXY_Y", "Invert Y", false);
  RadioGroupLinePlotLegend =
      NewRadioGroup(side, "RadioGroupLinePlotLegend", "Legend Position", {"Left", "Right", "Top", "Bottom", "None"}, 1);
  RadioGroupImageFormat = NewRadioGroup(side, "RadioGroupImageFormat", "Output Format", {"BMP", "JPG", "PNG"}, 2);
  for (QListWidget* list : {ListBoxY, ListBoxYSecondAxis, ListBoxIndividual}) {
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
  }

  PopupMenu5 = new QMenu(side);
  PopupMenu5->setObjectName("PopupMenu5");
  int columns = 0;
  for (const char* caption : {"None", "1 Column", "2 Columns", "3 Columns", "4 Columns", "5 Columns"}) {
    QAction* item = PopupMenu5->addAction(caption);
    item->setObjectName(columns == 0 ? QString("N1Column0") : QString("N%1Column1").arg(columns));
    item->setData(columns++);
  }

  auto* column = new QVBoxLayout(side);
  column->addWidget(LabelLineX);
  column->addWidget(ComboBoxX2);
  column->addWidget(LabelLineY);
  column->addWidget(ListBoxY);
  AddLabelled(column, side, "Y (second axis):", ListBoxYSecondAxis);
  column->addWidget(static_cast<QWidget*>(RadioGroupMultiLine->parent()));
  AddLabelled(column, side, "Filter:", ComboBoxFilterLinePlot);
  column->addWidget(ListBoxIndividual);
  column->addWidget(ButtonGoLine);
  column->addWidget(static_cast<QWidget*>(RadioGroupSumLines->parent()));
  column->addWidget(ButtonSaveChartImage);
  column->addWidget(Button13);
  column->addWidget(Button16);
  column->addWidget(Button8);
  column->addWidget(CheckBoxInvertMultiXY_Y);
  column->addWidget(static_cast<QWidget*>(RadioGroupLinePlotLegend->parent()));
  column->addWidget(static_cast<QWidget*>(RadioGroupImageFormat->parent()));
  // The tools scroll, so they ask the window for no height of their own.
  auto* scroller = new SideScroller(page, 250);
  scroller->setObjectName("ScrollBoxLinePlotLeft");
  scroller->setWidget(side);
  scroller->FillHeightWith({ListBoxY, ListBoxYSecondAxis});

  Chart2 = NewChart(page, "Chart2");
  Chart2->SetTitle("Line Plot");
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
  layout->addWidget(Chart2, 1);
}

}  // namespace tessaro

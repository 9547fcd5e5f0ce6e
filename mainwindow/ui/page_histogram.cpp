// Page "Histogram": the column list and the histogram chart.

#include <QHBoxLayout>
#include <QListWidget>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"

namespace tessaro {

void TCSVMainForm::BuildPageHistogram(QWidget* page) {
  ListBoxHistogram = NewListBox(page, "ListBoxHistogram", false);
  ListBoxHistogram->setMaximumWidth(220);
  Chart4 = NewChart(page, "Chart4");
  Chart4->SetLegendVisible(false);
  Chart4->Axis(AxisId::Left).SetTitle("Count");
  Chart4->Axis(AxisId::Right).SetTitle("Cumulative Count");
  Series5 = Chart4->AddBarSeries();
  Series6 = Chart4->AddLineSeries(VerticalAxis::Right);
  Series6->SetColour(0);
  Series6->SetPenWidth(3);
  Series6->SetShowInLegend(false);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ListBoxHistogram);
  layout->addWidget(Chart4, 1);
}

}  // namespace tessaro

#include "gridwindow/ui/multi_profile_form.h"

#include <QEvent>
#include <QVBoxLayout>

#include "data/grid/grid_profile.h"
#include "gridwindow/grid_overlay_files.h"
#include "platform/ui/chart.h"

namespace tessaro {

namespace {
constexpr std::uint32_t kBlue = 0x00FF0000;  // 0x00BBGGRR
}

TMultiProfileForm::TMultiProfileForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("MultiProfileForm");
  setWindowTitle("Multi Grid Profile");
  setFont(QFont("Tahoma"));
  resize(1048, 716);
  move(0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  layout->addWidget(Panel1);
  Panel1->installEventFilter(this);
  ClearCharts();
}

void TMultiProfileForm::ClearCharts() {
  for (Chart* chart : charts_) delete chart;
  charts_.clear();
}

void TMultiProfileForm::AddProfile(const VECTOR& profile) {
  auto* chart = new Chart(Panel1);
  chart->setObjectName("ProfileChart" + QString::number(charts_.size() + 1));
  chart->SetLegendVisible(false);
  chart->SetTitle(profile.valueName);
  chart->Axis(AxisId::Left).SetAutomatic(true);
  chart->Axis(AxisId::Bottom).SetAutomatic(true);
  LineSeries* series = chart->AddLineSeries();
  series->SetColour(kBlue);
  std::vector<double> xs, ys;
  xs.reserve(profile.points.size());
  ys.reserve(profile.points.size());
  for (const ProfilePoint& point : profile.points) {
    xs.push_back(point.Field(xColumn));
    ys.push_back(point.Field(yColumn));
  }
  series->Assign(std::move(xs), std::move(ys));
  charts_.push_back(chart);
  chart->Refresh();
  chart->show();
  LayoutCharts();
}

void TMultiProfileForm::LayoutCharts() {
  if (chartCount <= 0) return;
  const int height = Panel1->height() / chartCount;
  int top = 0;
  for (Chart* chart : charts_) {
    chart->setGeometry(0, top, Panel1->width(), height);
    top += height;
  }
  update();
}

std::vector<Chart*> TMultiProfileForm::Charts() const { return charts_; }

bool TMultiProfileForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Resize) LayoutCharts();
  return QWidget::eventFilter(watched, event);
}

void PlotProfiles(TMultiProfileForm& form, const std::vector<GridDataDB*>& grids, int tileCount, const VECTOR* line) {
  form.ClearCharts();
  form.chartCount = tileCount;
  for (const VECTOR* profile : SampleProfiles(grids, line)) form.AddProfile(*profile);
  form.LayoutCharts();
}

}  // namespace tessaro

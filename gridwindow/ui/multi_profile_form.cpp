#include "gridwindow/ui/multi_profile_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "data/grid/grid_profile.h"
#include "foundation/conversions.h"
#include "foundation/settings.h"
#include "gridwindow/grid_overlay_files.h"
#include "platform/ui/chart.h"

namespace tessaro {

namespace {

constexpr std::uint32_t kBlue = 0x00FF0000;  // 0x00BBGGRR
constexpr const char* kSection = "Rastel";
constexpr const char* kPlaceNames[4] = {"ProfileWindow.Left", "ProfileWindow.Top", "ProfileWindow.Width",
                                        "ProfileWindow.Height"};

std::int64_t Area(const QRect& rect) { return rect.isEmpty() ? 0 : std::int64_t{rect.width()} * rect.height(); }

// rect moved inside area as far as it fits (its top-left corner kept inside when it is larger).
QRect KeptInside(QRect rect, const QRect& area) {
  rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
  rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
  return rect;
}

}  // namespace

QRect ProfileWindowPlace(const QRect& screen, const QRect& window, const QRect& tiles, QSize wanted) {
  wanted = wanted.boundedTo(QSize(std::max(1, screen.width() / 2), std::max(1, screen.height() / 2)));
  // The free room beside the window (right, left, below, above), each place as large as the
  // room lets it up to the wanted size, while it leaves a chart readable; then the screen's
  // corners at the wanted size. The first place that hides the least of the tiles wins.
  const QSize least(300, 180);
  std::vector<QRect> places;
  const auto beside = [&](QPoint corner, QSize room) {
    const QSize size = wanted.boundedTo(room);
    if (size.width() >= least.width() && size.height() >= least.height()) places.emplace_back(corner, size);
  };
  beside({window.right() + 1, window.top()}, {screen.right() - window.right(), screen.height()});
  beside({window.left() - wanted.width(), window.top()}, {window.left() - screen.left(), screen.height()});
  beside({window.left(), window.bottom() + 1}, {screen.width(), screen.bottom() - window.bottom()});
  beside({window.left(), window.top() - wanted.height()}, {screen.width(), window.top() - screen.top()});
  const int w = wanted.width();
  const int h = wanted.height();
  for (const QPoint corner : {QPoint(screen.right() + 1 - w, screen.bottom() + 1 - h), QPoint(screen.right() + 1 - w, screen.top()),
                              QPoint(screen.left(), screen.bottom() + 1 - h), screen.topLeft()})
    places.emplace_back(corner, wanted);
  QRect best;
  std::int64_t hiddenLeast = -1;
  for (const QRect& candidate : places) {
    const QRect place = KeptInside(candidate, screen);
    const std::int64_t hidden = Area(place & tiles);
    if (hiddenLeast < 0 || hidden < hiddenLeast) {
      hiddenLeast = hidden;
      best = place;
    }
  }
  return best;
}

TMultiProfileForm::TMultiProfileForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("MultiProfileForm");
  setWindowTitle("Multi Grid Profile");
  setFont(QFont("Tahoma"));
  resize(1048, 716);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  layout->addWidget(Panel1);
  Panel1->installEventFilter(this);
  ClearCharts();
}

TMultiProfileForm::~TMultiProfileForm() { StorePlace(); }

void TMultiProfileForm::ShowBeside(const QWidget& window, const QWidget& tiles) {
  if (!placed_) {
    placed_ = true;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int stored[4] = {0, 0, 0, 0};
    bool known = true;
    for (int i = 0; i < 4; ++i) {
      const std::string text = RegReadString(kPlaceNames[i], kSection);
      known = known && !text.empty();
      if (known) stored[i] = ToInteger(text, 0);
    }
    const QRect last(stored[0], stored[1], stored[2], stored[3]);
    // Where it last was, when that is still on a screen; else beside the tiles.
    if (known && last.width() >= 100 && last.height() >= 80 && QGuiApplication::screenAt(last.center())) {
      setGeometry(last);
    } else {
      const QRect frame = window.frameGeometry();
      const QRect shownTiles(tiles.mapToGlobal(QPoint(0, 0)), tiles.size());
      setGeometry(ProfileWindowPlace(area, frame, shownTiles, QSize(1048, 716)));
    }
  }
  show();
  raise();
}

void TMultiProfileForm::StorePlace() const {
  if (!placed_) return;
  const QRect place = geometry();
  SaveFormPlace("ProfileWindow", {place.left(), place.top(), place.width(), place.height()}, kSection);
}

void TMultiProfileForm::hideEvent(QHideEvent* event) {
  StorePlace();
  QWidget::hideEvent(event);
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
  // Distances carry their unit on the axis (kilometres for long lines); other fields are plotted as they are.
  const DistanceAxis distance = ProfileDistanceAxis(profile);
  const double xScale = xColumn == 2 ? distance.scale : 1;
  if (xColumn == 2) chart->Axis(AxisId::Bottom).SetTitle(distance.title);
  LineSeries* series = chart->AddLineSeries();
  series->SetColour(kBlue);
  std::vector<double> xs, ys;
  xs.reserve(profile.points.size());
  ys.reserve(profile.points.size());
  for (const ProfilePoint& point : profile.points) {
    xs.push_back(point.Field(xColumn) * xScale);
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

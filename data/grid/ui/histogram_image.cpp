// The histogram image of a grid: its histogram as coloured bars over the display range, the mean
// and the mean plus and minus one standard deviation as thin bars, and the statistics report
// written beside the bars, saved as a 1,000 x 600 bitmap.

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "data/grid/bitmap_file.h"
#include "data/grid/grid_model.h"
#include "foundation/ui/colour_bar.h"
#include "platform/prompts.h"
#include "platform/ui/chart.h"

namespace tessaro {

namespace {

constexpr int kImageWidth = 1000;
constexpr int kImageHeight = 600;
constexpr int kTextLeft = 820;
constexpr int kTextTop = 30;
constexpr int kLinePitch = 14;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kFuchsia = 0xFF00FF;

// "Courier New" where it is installed, else the system's fixed-pitch font.
QFont ReportFont() {
  QFont font = QFontDatabase::families().contains("Courier New") ? QFont("Courier New")
                                                                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(12);
  return font;
}

}  // namespace

bool GridDataDB::SaveHistogramImage(const std::string& requested, bool statisticsRange) {
  std::string path = requested.empty() ? fileName : requested;
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".bmp") != 0) path += "_histogram.bmp";

  BuildHistogram(0.95);
  FillStatistics();
  if (statisticsRange) {
    displayMin = statistics.Min();
    displayMax = statistics.Max();
    CountHistogram(false, false);
  } else {
    CountHistogram(false, true);
    displayMin = histogram.min;
    displayMax = histogram.max;
  }
  const std::vector<std::string> report = statistics.Report(cells);

  Chart chart;
  chart.View3D = false;
  chart.SetLegendVisible(false);
  chart.SetTitle(fileName);
  chart.SetTitleBold(true);
  chart.Tag = 1;
  ChartAxis& bottom = chart.Axis(AxisId::Bottom);
  bottom.SetAutomatic(false);
  bottom.SetMinMax(displayMin, displayMax);
  BarSeries* bars = chart.AddBarSeries();
  FillHistogramBars(histogram.min, histogram.max, histogram.counts, chart, *bars, colours);

  // The mean and one standard deviation either side, a little above the tallest bar.
  BarSeries* markers = chart.AddBarSeries();
  markers->SetBarPixelWidth(3);
  const double height = bars->MaxY() + 10;
  const double mean = statistics.Mean();
  const double sd = statistics.Sd();
  markers->AddBar(mean - sd, height, std::string(), kFuchsia);
  markers->AddBar(mean, height, std::string(), kBlack);
  markers->AddBar(mean + sd, height, std::string(), kFuchsia);
  chart.Axis(AxisId::Left).SetMinMax(0, height);
  chart.Refresh();

  QImage image = chart.Render(kImageWidth, kImageHeight);
  {
    QPainter painter(&image);
    painter.setFont(ReportFont());
    painter.setPen(Qt::black);
    for (std::size_t k = 0; k < report.size(); ++k) {
      const QRect line(kTextLeft, kTextTop + static_cast<int>(k) * kLinePitch, kImageWidth - kTextLeft, kLinePitch);
      painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(report[k]));
    }
  }
  std::string error;
  if (SaveBitmapFile(image, path, error)) return true;
  ShowError(error, "File Error");
  return false;
}

}  // namespace tessaro

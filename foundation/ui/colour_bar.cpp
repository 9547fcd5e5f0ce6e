#include "foundation/ui/colour_bar.h"

#include "foundation/constants.h"

namespace tessaro {

void DrawColourBar(const COLOURS& table, Chart& chart, HorizBarSeries& series, float marker) {
  constexpr double kBarLength = 100.0;
  const ColourBarScale scale = MakeColourBarScale(table);
  series.Assign(kBarLength, scale.values, scale.colours);

  ChartAxis& right = chart.Axis(AxisId::Right);
  right.SetOffsets(0, 0);
  right.SetAutomatic(false);
  right.SetMinMax(table.GetMin(), table.GetMax());
  ChartAxis& bottom = chart.Axis(AxisId::Bottom);
  bottom.SetAutomatic(false);
  bottom.SetMinMax(0.0, kBarLength);
  chart.SetTitle(table.name);

  if (marker != DUMMY && chart.SeriesCount() == 2) {
    if (auto* markerSeries = dynamic_cast<HorizBarSeries*>(chart.Series(1))) {
      markerSeries->Clear();
      markerSeries->AddBar(kBarLength, marker, std::string(), 0);
    }
  }
  chart.Refresh();
}

}  // namespace tessaro

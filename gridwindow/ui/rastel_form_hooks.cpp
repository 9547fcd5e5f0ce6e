// The steps of the grid window's passes that other features carry out: the chart step, the
// overlay steps, digitising and the unattended clip.

#include "gridwindow/ui/rastel_form.h"

#include "data/grid/grid_model.h"
#include "gridwindow/ui/grid_overlay_steps.h"
#include "gridwindow/ui/histogram_charts.h"
#include "platform/ui/chart.h"

namespace tessaro {

void TRastelForm::FillChartsStep(GridDataDB& grid) {
  ShowGridOnCharts(grid, *Chart1, *Series1, *Chart2, *Series2);
  // Without "Set Limits" the chart spans the grid's histogram, which becomes the range a later
  // "Set Limits" starts from.
  if (Chart1->Tag == 0) {
    PickedMin = Chart1->Axis(AxisId::Bottom).Minimum();
    PickedMax = Chart1->Axis(AxisId::Bottom).Maximum();
  }
  // The status bar follows the chart whether or not the chart is shown (a hidden chart is never
  // drawn, so its draw hook would leave the panels at the empty chart's axis).
  const auto [low, high] = grid.histogram.CountsRange();
  HistogramRangeKnown = low <= high && !grid.HoldsNoValue();
  Chart1AfterDraw();
}

OverlayChoices TRastelForm::CurrentOverlayChoices() const {
  OverlayChoices choices;
  choices.showTenement = ShowTenement1->isChecked();
  const QAction* zones[] = {Zone521, Zone531, Zone541, AnyWhere1};
  for (std::size_t i = 0; i < TenementFileNames.size(); ++i)
    if (zones[i]->isChecked()) choices.tenementFile = TenementFileNames[i];
  choices.overlayFile = OverlayFileName;
  choices.digitised = DigitisedPolygon;
  choices.conIfExists = MenuOverlayconifexists->isChecked();
  choices.ipdIfExists = MenuOverlayoutifexists->isChecked();
  return choices;
}

void TRastelForm::FullOverlayStep(GridDataDB& grid) { RunFullOverlaySteps(grid, CurrentOverlayChoices()); }

void TRastelForm::LightOverlayStep(GridDataDB& grid, bool profileShowing, bool digitising) {
  RunLightOverlaySteps(grid, CurrentOverlayChoices(), profileShowing, digitising);
}

bool TRastelForm::DigitisingActive() const { return Digitiser.Digitising(); }
void TRastelForm::UnattendedClipStep() { Clip1Click(Clip1); }

}  // namespace tessaro

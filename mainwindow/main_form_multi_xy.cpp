// The "Multi XY Plot" page: one small chart per chosen column, the point marks and inspector.

#include "mainwindow/main_form.h"

namespace tessaro {

void TCSVMainForm::HighlightMultiXYPoint(double, double) {}
void TCSVMainForm::MultiXYChartClicked(double) {}
void TCSVMainForm::ShowMultiXYInspector(int) {}

}  // namespace tessaro

// The main window's frame: the menus, the page control with its pages in order, the status bar.

#include <QStatusBar>
#include <QTabWidget>

#include "app/ui/form_fonts.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {
namespace {

struct PageEntry {
  QWidget* TCSVMainForm::*member;
  const char* name;
  const char* caption;
  void (TCSVMainForm::*build)(QWidget* page);
};

// The pages of PageControl1 in their order.
constexpr PageEntry kPages[] = {
    {&TCSVMainForm::TabSheetCSVData, "TabSheetCSVData", "CSV DATA", &TCSVMainForm::BuildPageCSVData},
    {&TCSVMainForm::TabSheetXYPlot, "TabSheetXYPlot", "XY PLOT", &TCSVMainForm::BuildPageXYPlot},
    {&TCSVMainForm::TabSheetLinePlot, "TabSheetLinePlot", "LINE PLOT", &TCSVMainForm::BuildPageLinePlot},
    {&TCSVMainForm::TabSheetMap, "TabSheetMap", "MAP", &TCSVMainForm::BuildPageMap},
    {&TCSVMainForm::TabSheetText, "TabSheetText", "Text", &TCSVMainForm::BuildPageText},
    {&TCSVMainForm::TabSheetWorkspace, "TabSheetWorkspace", "Workspace", &TCSVMainForm::BuildPageWorkspace},
    {&TCSVMainForm::TabSheetComposoting, "TabSheetComposoting", "Compositing",
     &TCSVMainForm::BuildPageCompositing},
    {&TCSVMainForm::TabSheetBlockShredding, "TabSheetBlockShredding", "Block Shredding",
     &TCSVMainForm::BuildPageBlockShredding},
    {&TCSVMainForm::TabSheetStats, "TabSheetStats", "Stats", &TCSVMainForm::BuildPageStats},
    {&TCSVMainForm::TabSheetDistinctValues, "TabSheetDistinctValues", "Distinct Values",
     &TCSVMainForm::BuildPageDistinctValues},
    {&TCSVMainForm::TabSheetTEM, "TabSheetTEM", "TEM Profile", &TCSVMainForm::BuildPageTEM},
    {&TCSVMainForm::TabSheetLASPlots, "TabSheetLASPlots", "LAS Plots", &TCSVMainForm::BuildPageLASPlots},
    {&TCSVMainForm::TabSheeteU3O8, "TabSheeteU3O8", "Formula Settings",
     &TCSVMainForm::BuildPageFormulaSettings},
    {&TCSVMainForm::TabSheetOutputTools, "TabSheetOutputTools", "Output Tools",
     &TCSVMainForm::BuildPageOutputTools},
    {&TCSVMainForm::TabSheetTESTING, "TabSheetTESTING", "TESTING", &TCSVMainForm::BuildPageTesting},
    {&TCSVMainForm::TabSheetUdate, "TabSheetUdate", "Update", &TCSVMainForm::BuildPageUpdate},
    {&TCSVMainForm::TabSheetMultiXY, "TabSheetMultiXY", "Multi XY Plot", &TCSVMainForm::BuildPageMultiXY},
    {&TCSVMainForm::TabSheetOptions, "TabSheetOptions", "Options", &TCSVMainForm::BuildPageOptions},
    {&TCSVMainForm::TabSheetRanges, "TabSheetRanges", "Ranges", &TCSVMainForm::BuildPageRanges},
    {&TCSVMainForm::TabSheet3D, "TabSheet3D", "3D", &TCSVMainForm::BuildPage3D},
    {&TCSVMainForm::TabSheetHistogram, "TabSheetHistogram", "Histogram", &TCSVMainForm::BuildPageHistogram},
    {&TCSVMainForm::TabSheet1, "TabSheet1", "Dates", &TCSVMainForm::BuildPageDates},
};

}  // namespace

void TCSVMainForm::BuildForm() {
  setFont(SansFont());
  BuildMainMenu();
  PageControl1 = NewPageControl(this, "PageControl1");
  setCentralWidget(PageControl1);
  for (const PageEntry& entry : kPages) {
    QWidget* page = AddPage(PageControl1, entry.name, entry.caption);
    this->*entry.member = page;
    (this->*entry.build)(page);
  }
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  setStatusBar(StatusBar);
  BuildTableView();
  BuildTableToolsMenu();
}

}  // namespace tessaro

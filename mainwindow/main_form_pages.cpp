// Turning pages, and the keys whose item depends on the page shown.

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ui/grid_helpers.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::ConnectPages() {
  // currentChanged also fires for a page set by code: ShowPage blocks it.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TCSVMainForm::PageControl1Change);
  ShortcutF5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  ShortcutF5->setObjectName("ShortcutF5");
  connect(ShortcutF5, &QShortcut::activated, this, &TCSVMainForm::SharedKeyF5);
}

void TCSVMainForm::PageControl1Change() {
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheetXYPlot) {
    if (MenuAutoUpdateXYPlot->isChecked()) ButtonGoClick();
  } else if (page == TabSheetMap) {
    FormResize();
  } else if (page == TabSheetText) {
    ShowFileAsText(false);
  } else if (page == TabSheetWorkspace) {
    ButtonWORClick(ButtonWOR);
  } else if (page == TabSheeteU3O8) {
    UpdateGammaFormula();
  } else if (page == TabSheet3D) {
    if (CurrentTable) LabeledEditMesh->setText(DisplayText(CurrentTable->path));
  }
  TableViewPageShown(page);
}

void TCSVMainForm::SharedKeyF5() {
  QAction* item = PageControl1->currentWidget() == TabSheetMap ? redrawMap1 : Reload1;
  if (item->isEnabled()) item->trigger();
}

}  // namespace tessaro

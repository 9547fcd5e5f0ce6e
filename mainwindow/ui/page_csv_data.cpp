// Page "CSV DATA": the header-row and first-data-row choices over the data grid.

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/ui/form_fonts.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageCSVData(QWidget* page) {
  Panel2 = NewPanel(page, "Panel2");
  CSpinEditLabels = NewSpinEdit(Panel2, "CSpinEditLabels", 0, 256, 1);
  CSpinEditFirstData = NewSpinEdit(Panel2, "CSpinEditFirstData", 1, 256, 2);
  ButtonReload = NewButton(Panel2, "ButtonReload", "Reload");
  ButtonMapLabels = NewButton(Panel2, "ButtonMapLabels", "Map Labels");
  auto* top = new QHBoxLayout(Panel2);
  top->setContentsMargins(4, 2, 4, 2);
  AddLabelled(top, Panel2, "Data Labels:", CSpinEditLabels);
  AddLabelled(top, Panel2, "First Data:", CSpinEditFirstData);
  top->addWidget(ButtonReload);
  top->addWidget(ButtonMapLabels);
  top->addStretch(1);

  StringGrid = NewStringGrid(page, "StringGrid");
  StringGrid->setFont(MonospaceFont());
  PopupMenu1 = new QMenu(StringGrid);
  PopupMenu1->setObjectName("PopupMenu1");
  ExecProgram11 = new QAction("Exec Program 1", PopupMenu1);
  ExecProgram11->setObjectName("ExecProgram11");
  ExecProgram11->setVisible(false);
  PopupMenu1->addAction(ExecProgram11);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel2);
  layout->addWidget(StringGrid, 1);
}

}  // namespace tessaro

// Page "MAP": the white panel that holds the map image.

#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageMap(QWidget* page) {
  PanelMap = NewPanel(page, "PanelMap");
  PanelMap->setAutoFillBackground(true);
  QPalette palette = PanelMap->palette();
  palette.setColor(QPalette::Window, Qt::white);
  PanelMap->setPalette(palette);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PanelMap, 1);
}

}  // namespace tessaro

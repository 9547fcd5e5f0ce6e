// Page "3D": the mesh sub-page with the mesh file's path.

#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPage3D(QWidget* page) {
  PageControl5 = NewPageControl(page, "PageControl5");
  QWidget* bounds = AddPage(PageControl5, "TabSheetBounds", "Bounds");
  LabeledEditMesh = NewLabeledEdit(bounds, "LabeledEditMesh", "Mesh", "");
  auto* boundsLayout = new QVBoxLayout(bounds);
  boundsLayout->addWidget(LabeledEditMesh);
  boundsLayout->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl5, 1);
}

}  // namespace tessaro

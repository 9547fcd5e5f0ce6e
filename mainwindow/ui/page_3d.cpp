// Page "3D": the mesh file, its bounds file, MapInfo and 3D-line exports, the plan and section
// drawings, and the floored model copy.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPage3D(QWidget* page) {
  PageControl5 = NewPageControl(page, "PageControl5");
  QWidget* bounds = AddPage(PageControl5, "TabSheetBounds", "Bounds");
  auto* controls = NewPanel(bounds, "PanelMeshControls");
  LabeledEditMesh = NewLabeledEdit(controls, "LabeledEditMesh", "Mesh", "");
  LabeledEditTopo = NewLabeledEdit(controls, "LabeledEditTopo", "Topo Grid", "");
  LabeledEditGrid =
      NewLabeledEdit(controls, "LabeledEditGrid", "RL Grid separator for top and bottom Layer", "");
  LabeledEditTopLayer =
      NewLabeledEdit(controls, "LabeledEditTopLayer", "Top Layer Bounds text", " -2.70000E-01 -1.70000E-01");
  LabeledEditBottomLayer =
      NewLabeledEdit(controls, "LabeledEditBottomLayer", "Bottom Layer Bounds text", " -1.0 1.0");
  LabeledEditDefaultTopo = NewLabeledEdit(controls, "LabeledEditDefaultTopo", "Default  Topo", "200");
  LabeledEditDefaultRL = NewLabeledEdit(controls, "LabeledEditDefaultRL", "Default  RL", "120");
  Button21 = NewButton(controls, "Button21", "Create Bounds File");
  Button22 = NewButton(controls, "Button22", "Export MapInfo Bounds");
  Button23 = NewButton(controls, "Button23", "Export 3D Lines of Cell Boundaries");
  Button26 = NewButton(controls, "Button26", "Export XY Rectangles");
  Button27 = NewButton(controls, "Button27", "Display Mesh -->");

  GroupBoxFloorModel = new QGroupBox("Floor Model File", controls);
  GroupBoxFloorModel->setObjectName("GroupBoxFloorModel");
  LabeledEditModelFloor =
      NewLabeledEdit(GroupBoxFloorModel, "LabeledEditModelFloor", "Model Floor Value", "0.5");
  LabeledEditModelReplace =
      NewLabeledEdit(GroupBoxFloorModel, "LabeledEditModelReplace", "Replace With Value", "-1");
  ButtonFloorModel = NewButton(GroupBoxFloorModel, "ButtonFloorModel", "Process");
  auto* floor = new QVBoxLayout(GroupBoxFloorModel);
  for (QWidget* control :
       std::initializer_list<QWidget*>{LabeledEditModelFloor, LabeledEditModelReplace, ButtonFloorModel})
    floor->addWidget(control);

  auto* column = new QVBoxLayout(controls);
  for (QWidget* control :
       std::initializer_list<QWidget*>{LabeledEditMesh, LabeledEditTopo, LabeledEditGrid, LabeledEditTopLayer,
                                       LabeledEditBottomLayer, LabeledEditDefaultTopo, LabeledEditDefaultRL,
                                       Button21, Button22, Button23, Button26, Button27, GroupBoxFloorModel})
    column->addWidget(control);
  column->addStretch(1);
  controls->setMaximumWidth(360);

  // The drawings: plan, east section and north section, each on its own sub-page.
  PageControl6 = NewPageControl(bounds, "PageControl6");
  TabSheetMeshXY = AddPage(PageControl6, "TabSheetMeshXY", "XY");
  TabSheetMeshXZ = AddPage(PageControl6, "TabSheetMeshXZ", "XZ");
  TabSheetMeshYZ = AddPage(PageControl6, "TabSheetMeshYZ", "YZ");

  auto* boundsLayout = new QHBoxLayout(bounds);
  boundsLayout->addWidget(controls);
  boundsLayout->addWidget(PageControl6, 1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl5, 1);
}

}  // namespace tessaro

// Page "Compositing": the data grid reduced to runs of the compositing field, and saving them.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/file_paths.h"
#include "foundation/output_name.h"
#include "foundation/ui/grid_helpers.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"
#include "tools/ui/compositing_page.h"

namespace tessaro {

void TCSVMainForm::ConnectCompositing() {
  connect(ButtonGoCompositing, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonGoCompositingClick);
  connect(StringGridDepthFromTo, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
    PopupMenuDepthFromTo->popup(StringGridDepthFromTo->viewport()->mapToGlobal(position));
  });
  connect(SaveToFile1, &QAction::triggered, this, &TCSVMainForm::SaveToFile1Click);
  SaveToFile1->setEnabled(true);
}

void TCSVMainForm::ButtonGoCompositingClick() {
  CompositingRequest request;
  request.firstDataRow = CSpinEditFirstData->value() - 1;
  request.holeColumn = ComboBoxHoleID->currentIndex();
  request.depthColumn = ComboBoxDepth->currentIndex();
  request.compositingColumn = ComboBoxCompositing->currentIndex();
  request.caseSensitive = CheckBoxCaseSensitive->isChecked();
  request.fromTo = CheckBoxComposotingFromTo->isChecked();
  CompositeGrid(*StringGrid, request, *StringGridDepthFromTo);
}

void TCSVMainForm::SaveToFile1Click() {
  FileDialogRequest dialog = SaveDialogFromTo;
  // Without a loaded file the dialog starts in the current folder.
  std::string name, base, ext;
  if (CurrentTable) SplitPath(CurrentFilePath, dialog.folder, name, base, ext);
  if (CurrentTable) dialog = ProposeOutput(dialog, CurrentFilePath, "_composited.csv");
  const std::optional<std::string> path = Prompts().SaveFile(dialog);
  if (!path) return;
  if (!SaveGridCsv(StringGridDepthFromTo, *path)) ShowError("Unable to save file: " + *path);
}

}  // namespace tessaro

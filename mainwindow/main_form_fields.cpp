// The field lists and the automatic choice of page and column roles after a table changes.

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QStringListModel>
#include <QTabWidget>
#include <algorithm>
#include <set>

#include "data/mapinfo/tab_grid.h"
#include "data/table/tem_file.h"
#include "foundation/file_paths.h"
#include "gridwindow/ui/grid_window.h"
#include "mainwindow/column_roles.h"
#include "mainwindow/main_form.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// Replaces the items of a list box by names; the selection stays by index where the index is
// still an item.
void Refill(QListWidget* list, const QStringList& names) {
  std::vector<int> selected;
  for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) selected.push_back(index.row());
  list->clear();
  list->addItems(names);
  QItemSelection selection;
  for (int row : selected)
    if (row < list->count()) selection.select(list->model()->index(row, 0), list->model()->index(row, 0));
  list->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void Select(QComboBox* box, int index) {
  const QSignalBlocker blocker(box);
  box->setCurrentIndex(index);
}

void SetSpin(QSpinBox* spin, int value) {
  const QSignalBlocker blocker(spin);
  spin->setValue(value);
}

// Selects exactly the items first..last (inclusive) of a list box.
void SelectRange(QListWidget* list, int first, int last) {
  const QSignalBlocker blocker(list);
  list->clearSelection();
  first = std::max(first, 0);
  last = std::min(last, list->count() - 1);
  if (first > last) return;
  list->selectionModel()->select(
      QItemSelection(list->model()->index(first, 0), list->model()->index(last, 0)),
      QItemSelectionModel::Select);
}

// The header row of the table follows the spin edit (its first data row already does: a load
// sets the spin edits from the table, and a change of either spin edit sets the table).
void PrepareRoles(TCSVMainForm& form, int headerRow) {
  TabGrid& table = *form.CurrentTable;
  form.OpenDialog1.folder = table.folder;
  form.OpenDialog1.fileName = form.CurrentFilePath;
  table.headerRow = std::max(headerRow, 0);
}

// A raster registration of a grid: a grid window of its own shows the grid, on top of the others.
void OpenGridWindow(TCSVMainForm& form, const TabGrid& table) {
  const std::string found = FindExistingFile(table.imageFile.Path);
  tessaro::OpenGridWindow(form.parentWidget(), found.empty() ? table.imageFile.Path : found);
}

// A map layer: X and Y from the layer's coordinate columns; a vector layer goes to the map.
// True when the set-up ends here.
bool LayerRoles(TCSVMainForm& form) {
  const TabGrid& table = *form.CurrentTable;
  form.MapInfoXColumn = table.miXColumn;
  form.MapInfoYColumn = table.miYColumn;
  for (QComboBox* box : {form.ComboBoxX, form.ComboBoxX2, form.ComboBoxX2Top})
    Select(box, form.MapInfoXColumn);
  Select(form.ComboBoxY, form.MapInfoYColumn);
  if (table.rasterIsGrid) {
    OpenGridWindow(form, table);
    return false;
  }
  form.ShowPage(form.TabSheetMap);
  if (form.MapImage) form.MapImage->setVisible(true);
  form.PageControl1Change();
  form.MapRedrawArmed = true;
  return true;
}

// A LAS log with its column statistics goes to the log plots. True when the set-up ends here.
bool LasRoles(TCSVMainForm& form) {
  const TabGrid& table = *form.CurrentTable;
  Select(form.ComboBoxLASY, 0);
  SetSpin(form.CSpinEditFirstData, table.firstDataRow + 1);
  if (!table.statsMade) return false;
  form.ShowPage(form.TabSheetLASPlots);
  SelectRange(form.ListBoxLASLogs, 1, form.ListBoxLASLogs->count() - 1);
  form.ButtonGO_LASPlotsClick();
  return true;
}

// A TEM file goes to its profile plot with its components and channel columns.
void TemRoles(TCSVMainForm& form) {
  const TabGrid& table = *form.CurrentTable;
  {
    const QSignalBlocker blocker(form.ComboBoxComp);
    form.ComboBoxComp->clear();
    if (table.temHeader)
      for (const DistinctValue& component : table.temHeader->components)
        form.ComboBoxComp->addItem(DisplayText(component.text));
    form.ComboBoxComp->setCurrentIndex(0);
  }
  form.ShowPage(form.TabSheetTEM);
  if (table.temHeader)
    SelectRange(form.ListBoxTEM, table.temHeader->firstChannelColumn, table.temHeader->lastChannelColumn);
  form.ButtonGOTEMClick();
}

// Any other table: the roles its header names suggest; a role not found keeps its selection.
void HeaderNameRoles(TCSVMainForm& form, int headerRow) {
  const HeaderRoles roles = FindHeaderRoles(*form.CurrentTable, headerRow);
  if (roles.line >= 0)
    for (QComboBox* box : {form.ComboBoxLine, form.ComboBoxFilterLinePlot}) Select(box, roles.line);
  if (roles.Plot()) {
    for (QComboBox* box : {form.ComboBoxX, form.ComboBoxX2, form.ComboBoxX2Top}) Select(box, roles.x);
    for (QComboBox* box : {form.ComboBoxY, form.ComboBoxLASY}) Select(box, roles.y);
    form.ShowPage(form.TabSheetXYPlot);
  } else {
    form.ShowPage(form.TabSheetCSVData);
  }
  if (roles.link >= 0) Select(form.ComboBoxLinkCol, roles.link);
  if (roles.command >= 0) form.CommandColumn = roles.command;
  if (roles.Plot()) form.ButtonGoClick();
}

}  // namespace

void TCSVMainForm::ConnectFields() {
  HeaderFieldLists = {ComboBoxX,        ComboBoxY,          ComboBoxLine,
                      ComboBoxLinkCol,  ComboBoxX2,         ComboBoxX2Top,
                      ComboBoxHoleID,   ComboBoxDepth,      ComboBoxCompositing,
                      ComboBoxColourBy, ListBoxY,           ListBoxYSecondAxis,
                      ListBoxLASLogs,   ComboBoxLASY,       ListBoxTEM,
                      ComboBoxGammaCPS, ComboBoxPX1,        ComboBoxPX2,
                      ComboBoxPY1,      ComboBoxPY2,        ComboBoxFilterLinePlot,
                      ComboBoxUPDField, ComboBoxUPDWhere1,  ComboBoxUPDWhere2,
                      ListBoxMultiXY,   ComboBoxRangeField, ListBoxHistogram};
  // These name columns only by their header cells.
  const std::set<QWidget*> headerOnly = {ComboBoxLine, ComboBoxLinkCol, ComboBoxPX1,
                                         ComboBoxPX2,  ComboBoxPY1,     ComboBoxPY2};
  GeneratedFieldLists.clear();
  for (QWidget* list : HeaderFieldLists)
    if (!headerOnly.contains(list)) GeneratedFieldLists.push_back(list);
  FieldNames = new QStringListModel(this);
  HeaderNames = new QStringListModel(this);
}

void TCSVMainForm::FillFieldLists(int headerRow) {
  QStringList names;
  if (headerRow < 0) {
    for (const std::string& name : GeneratedColumnNames(StringGrid->ColCount()))
      names.push_back(DisplayText(name));
  } else {
    names.reserve(StringGrid->ColCount());
    for (int column = 0; column < StringGrid->ColCount(); ++column)
      names.push_back(DisplayText(StringGrid->CellView(column, headerRow)));
  }
  const std::vector<QWidget*>& lists = headerRow < 0 ? GeneratedFieldLists : HeaderFieldLists;
  std::vector<QSignalBlocker> blockers;
  blockers.reserve(lists.size());
  // A role stays selected by index where the index is still an item, so it keeps its column
  // number until it is chosen again.
  std::vector<std::pair<QComboBox*, int>> selected;
  for (QWidget* list : lists) {
    blockers.emplace_back(list);
    if (auto* box = qobject_cast<QComboBox*>(list)) {
      selected.emplace_back(box, box->currentIndex());
      const bool generated =
          std::find(GeneratedFieldLists.begin(), GeneratedFieldLists.end(), box) != GeneratedFieldLists.end();
      QStringListModel* model = generated ? FieldNames : HeaderNames;
      if (box->model() != model) box->setModel(model);
    } else if (auto* listBox = qobject_cast<QListWidget*>(list)) {
      Refill(listBox, names);
    }
  }
  FieldNames->setStringList(names);
  if (headerRow >= 0) HeaderNames->setStringList(names);
  for (auto [box, index] : selected) box->setCurrentIndex(index < box->count() ? index : -1);
  FillFloatingPlotItems();
}

void TCSVMainForm::TableReplaced() {
  if (CurrentTable) {
    // Nothing of the previous table's rows carries over: a CSV after a LAS log starts its data
    // at its own second row, not at the log's third.
    SetSpin(CSpinEditLabels, CurrentTable->headerRow + 1);
    SetSpin(CSpinEditFirstData, std::max(CurrentTable->firstDataRow, 0) + 1);
  }
  // The header row and those above it stay fixed, as a change of "Data Labels:" fixes them; a
  // grid of no more rows than that fixes none.
  const int labels = CSpinEditLabels->value();
  StringGrid->SetFixedRows(labels < StringGrid->RowCount() ? labels : 0);
  // A colour range typed for the previous table is no range of this one.
  ResetColourRange();
  // The previous table's distinct values go; the page fills again when it is shown.
  MemoDistinct->clear();
  StringGridDistinct->Assign(std::vector<CellRow>(), 0);
  if (PageControl1->currentWidget() == TabSheetDistinctValues) ButtonDistinctAllColsClick();
  // The previous layer's picture is not shown under the new caption.
  if (MapImage) MapImage->clear();
}

void TCSVMainForm::SetupFieldsAndAutoPlot(bool noAutoPlot) {
  setWindowTitle(ApplicationTitle() + " - " + DisplayText(CurrentFilePath));
  MapInfoXColumn = 0;
  MapInfoYColumn = 0;
  // Rows kept for undoing inspector edits belong to the table that was shown before.
  EditedRowsBefore.clear();
  for (QComboBox* box : {ComboBoxFilter, ComboBoxFilterMultiXY}) {
    const QSignalBlocker blocker(box);
    box->clear();
  }
  const int headerRow = CSpinEditLabels->value() - 1;
  // A table without a header row gets generated names and is never plotted on its own.
  if (headerRow < 0 || headerRow >= StringGrid->RowCount()) {
    FillFieldLists(-1);
    return;
  }
  FillFieldLists(headerRow);
  if (headerRow > 0) StringGrid->SetFixedRows(headerRow + 1);
  if (noAutoPlot || !Autoplotonload1->isChecked() || !CurrentTable) return;

  PrepareRoles(*this, headerRow);
  if (CurrentTable->loaded && LayerRoles(*this)) return;
  if (CurrentTable->isLas && LasRoles(*this)) return;
  if (CurrentTable->isTem) {
    TemRoles(*this);
    return;
  }
  if (MapInfoYColumn >= 1) {
    for (QComboBox* box : {ComboBoxX, ComboBoxX2, ComboBoxX2Top}) Select(box, MapInfoXColumn);
    Select(ComboBoxY, MapInfoYColumn);
    ShowPage(TabSheetXYPlot);
    ButtonGoClick();
    return;
  }
  HeaderNameRoles(*this, headerRow);
  MenuDFNfiledList->menuAction()->setEnabled(!CurrentTable->names.empty());
}

}  // namespace tessaro

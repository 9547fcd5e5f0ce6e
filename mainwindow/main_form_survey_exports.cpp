// The line and point export jobs, "Add Lat/Long...", the KML overlay, the MapInfo header and the
// selection of rows inside polygons: each collects the user's choices and hands the work to the
// data layer or to tools/.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QSlider>
#include <QSpinBox>
#include <filesystem>

#include "data/mapinfo/make_tab.h"
#include "data/mapinfo/tab_grid.h"
#include "data/mapinfo/ui/layer_drawing.h"
#include "data/table/table_rows.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/file_paths.h"
#include "foundation/output_name.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"
#include "tools/inside_polygon.h"
#include "tools/map_exports.h"
#include "tools/ui/export_prompts.h"

namespace tessaro {

namespace {

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

const char* const kZoneCaption = "Zone";
const char* const kZonePrompt = "Enter MGA Zone:";
const char* const kZoneDefault = "53";

// The zone asked for; nullopt when cancelled or not an integer (then nothing is done).
std::optional<int> AskZone() {
  const std::optional<std::string> answer = Prompts().InputText(kZoneCaption, kZonePrompt, kZoneDefault);
  if (!answer) return std::nullopt;
  return ParseZone(*answer);
}

// A role's column, or -1 when the box selects none.
int Role(const QComboBox* box) { return box ? box->currentIndex() : -1; }

}  // namespace

void TCSVMainForm::ConnectSurveyExports() {
  for (QAction* item : {SaveMapInfoLinesPoints1, SaveMapInfoLinesPoints2})
    connect(item, &QAction::triggered, this, [this, item] { SaveMapInfoLinesPoints1Click(item); });
  connect(AddLatLong1, &QAction::triggered, this, &TCSVMainForm::AddLatLong1Click);
  connect(MIImageSaveKML1, &QAction::triggered, this, &TCSVMainForm::MIImageSaveKML1Click);
  connect(MenuSaveMapInfoTabHeader, &QAction::triggered, this, &TCSVMainForm::MenuSaveMapInfoTabHeaderClick);
  connect(MenuSaveInsidePolygon, &QAction::triggered, this, &TCSVMainForm::MenuSaveInsidePolygonClick);
  connect(SaveInsidepolygonfromASCII1, &QAction::triggered, this,
          &TCSVMainForm::SaveInsidepolygonfromASCII1Click);
  for (QAction* item : {SaveMapInfoLinesPoints1, SaveMapInfoLinesPoints2, AddLatLong1, MIImageSaveKML1,
                        MenuSaveMapInfoTabHeader, MenuSaveInsidePolygon, SaveInsidepolygonfromASCII1})
    item->setEnabled(true);

  OpenDialogPolygon.title = "Open Tab file";
  OpenDialogPolygon.filter = "*.tab (*.tab)";
  SaveDialogPolyTrim.title = "Save To...";
}

LinesPointsChoices TCSVMainForm::LinesPointsChoicesFromForm(bool allColumns) {
  LinesPointsChoices choices;
  choices.allColumns = allColumns;
  if (CurrentTable) {
    choices.inputFile = CurrentTable->path;
    choices.table = CurrentTable.get();
  }
  choices.lineColumn = Role(ComboBoxLine);
  choices.xColumn = Role(ComboBoxX);
  choices.yColumn = Role(ComboBoxY);
  choices.linkColumn = Role(ComboBoxLinkCol);
  choices.colourColumn = Role(ComboBoxColourBy);
  choices.invertColours = CheckBoxInvertColour->isChecked();
  choices.labelsRow = CSpinEditLabels->value();
  choices.firstDataRow = CSpinEditFirstData->value();
  choices.symbolSize = TrackBarX->value();
  if (CurrentTable && choices.colourColumn >= 0 && choices.colourColumn < CurrentTable->columnCount) {
    StatsCalculator& stats = CurrentTable->ColumnStats(choices.colourColumn);
    choices.colourRange = std::make_pair(stats.GetColourMin(), stats.GetColourMax());
  }
  return choices;
}

void TCSVMainForm::SaveMapInfoLinesPoints1Click(QObject* sender) {
  const auto* item = qobject_cast<QAction*>(sender);
  if (!item || !CurrentTable) return;
  const bool allColumns = item->data().toInt() == 1;
  const std::optional<std::string> output = AskTabPath(*CurrentTable, "_FlightPath.tab");
  if (!output) return;
  const std::optional<std::string> coordSys = AskCoordSys(CurrentTable.get());
  if (!coordSys) return;
  LinesPointsChoices choices = LinesPointsChoicesFromForm(allColumns);
  choices.outputFile = *output;
  choices.coordSys = *coordSys;
  std::string log;
  {
    const HourglassCursor wait;
    MakeTab job;
    FillLinesPointsJob(job, choices);
    job.Run();
    log = job.LogText();
  }
  ShowMessage(log);
}

void TCSVMainForm::AddLatLong1Click() {
  // A table made from the grid becomes the current one only when the columns are added.
  std::unique_ptr<TabGrid> fromGrid;
  TabGrid* table = CurrentTable.get();
  if (!table) {
    fromGrid = std::make_unique<TabGrid>();
    FromStringGrid(*fromGrid, *StringGrid);
    table = fromGrid.get();
  }
  const int x = Role(ComboBoxX);
  const int y = Role(ComboBoxY);
  if (!table->IsValidColumn(x) || !table->IsValidColumn(y)) return;
  const std::optional<int> zone = AskZone();
  if (!zone) return;
  const HourglassCursor wait;
  if (fromGrid) CurrentTable = std::move(fromGrid);
  CurrentTable->AddLatLong(*zone, x, y);
  ToStringGrid(*CurrentTable, *StringGrid);
}

void TCSVMainForm::MIImageSaveKML1Click() {
  if (!CurrentTable) return;
  const std::optional<int> zone = AskZone();
  if (!zone) return;
  if (CurrentTable->loaded && !CurrentTable->vector && !KmlProblem(*CurrentTable).empty()) {
    // A registration's georeference is read when it is drawn; one never drawn is drawn now.
    QImage picture;
    QImage* const shown = CurrentTable->image;
    DrawLayer(*CurrentTable, &picture);
    CurrentTable->image = shown;
  }
  const std::string problem = KmlProblem(*CurrentTable);
  if (!problem.empty()) {
    ShowMessage(problem);
    return;
  }
  bool saved = false;
  {
    const HourglassCursor wait;
    saved = CurrentTable->SaveKml(*zone);
  }
  if (!saved) ShowError("Cannot write " + KmlPath(*CurrentTable));
}

void TCSVMainForm::MenuSaveMapInfoTabHeaderClick() {
  if (!CurrentTable) return;
  const std::string problem = TabHeaderProblem(*CurrentTable);
  if (!problem.empty()) {
    ShowMessage(problem);
    return;
  }
  const std::string failure = CurrentTable->WriteTabHeader();
  if (!failure.empty()) ShowError(failure);
}

std::optional<std::pair<std::string, std::string>> TCSVMainForm::AskInsidePolygonFiles() {
  if (CurrentTable) OpenDialogPolygon.folder = CurrentTable->folder;
  const std::optional<std::string> polygons = Prompts().OpenFile(OpenDialogPolygon);
  if (!polygons || !FileExists(*polygons)) return std::nullopt;
  if (CurrentTable) SaveDialogPolyTrim.folder = CurrentTable->folder;
  const std::optional<std::string> output =
      Prompts().SaveFile(CurrentTable ? ProposeOutput(SaveDialogPolyTrim, CurrentTable->path,
                                                      "_InsidePolygon" + CurrentTable->extension)
                                      : SaveDialogPolyTrim);
  if (!output) return std::nullopt;
  return std::make_pair(*polygons, *output);
}

namespace {

// Runs one way of the selection after the shared checks; shows the outcome.
template <class Save>
void RunInsidePolygon(const std::string& polygonPath, InsidePolygonJob job, Save save) {
  InsidePolygonResult result;
  std::string refusal;
  {
    const HourglassCursor wait;
    const POLYGONS features = LoadPolygonFeatures(polygonPath);
    const PolygonIndex index(features);
    refusal = InsidePolygonRefusal(job, index, polygonPath);
    if (refusal.empty()) result = save(index, job);
  }
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  if (result.cancelled) return;
  if (!result.written) {
    ShowError("Error!\n" + result.message);
    return;
  }
  ShowMessage("Completed OK");
}

}  // namespace

void TCSVMainForm::MenuSaveInsidePolygonClick() {
  const int x = Role(ComboBoxX);
  const int y = Role(ComboBoxY);
  if (x < 0 || y < 0 || x >= StringGrid->ColCount() || y >= StringGrid->ColCount()) return;
  if (!CurrentTable) {
    auto table = std::make_unique<TabGrid>();
    FromStringGrid(*table, *StringGrid);
    CurrentTable = std::move(table);
  }
  // The rows written are the table's own: a grid holding rows the table lacks (a header-only or
  // direct load) would have them silently left out.
  if (CurrentTable->headerOnly || StringGrid->RowCount() > CurrentTable->rowCount) {
    ShowMessage(
        "The table holds fewer rows than the grid shows (loaded header only or straight into the "
        "grid).\nUse \"Save inside polygon from ASCII\", which reads the whole file.");
    return;
  }
  const auto files = AskInsidePolygonFiles();
  if (!files) return;
  InsidePolygonJob job{CurrentTable->path, files->second, x, y, CSpinEditFirstData->value()};
  const FileGrid& table = *CurrentTable;
  RunInsidePolygon(files->first, job, [&table](const PolygonIndex& index, const InsidePolygonJob& j) {
    return SaveRowsInsidePolygons(table, index, j);
  });
}

void TCSVMainForm::SaveInsidepolygonfromASCII1Click() {
  const int x = Role(ComboBoxX);
  const int y = Role(ComboBoxY);
  if (x < 0 || y < 0 || x >= StringGrid->ColCount() || y >= StringGrid->ColCount()) return;
  if (CurrentFilePath.empty()) return;
  const auto files = AskInsidePolygonFiles();
  if (!files) return;
  InsidePolygonJob job{CurrentFilePath, files->second, x, y, CSpinEditFirstData->value()};
  if (CurrentTable && CurrentTable->path == CurrentFilePath) {
    const LoadRecipe recipe = RecipeOf(*CurrentTable);
    job.namesFromDefinition = recipe.definitionRows > 0;
    job.rule = recipe.rule;
  }
  RunInsidePolygon(files->first, job, [](const PolygonIndex& index, const InsidePolygonJob& j) {
    return SaveLinesInsidePolygons(index, j);
  });
}

}  // namespace tessaro

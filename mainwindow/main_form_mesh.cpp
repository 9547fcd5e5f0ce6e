// The "3D" page's mesh tools and "Sample grid values...".

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include "data/grid/bitmap_file.h"
#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "data/mapinfo/ui/layer_drawing.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tools/colour_bar_export.h"
#include "tools/grid_sampling.h"
#include "tools/mesh_tools.h"
#include "tools/ui/export_prompts.h"

namespace tessaro {
namespace {

constexpr int kMeshExportAttempts = 3;

std::string Text(const LabeledEdit* edit) { return TextBytes(edit->text()); }

// A grid named by an edit, read when the file exists; null otherwise (the defaults then serve).
std::unique_ptr<GridDataDB> OptionalGrid(const std::string& path) {
  const std::string existing = path.empty() ? std::string() : FindExistingFile(path);
  if (existing.empty()) return nullptr;
  return std::make_unique<GridDataDB>(existing, true);
}

}  // namespace

void TCSVMainForm::ConnectMesh() {
  connect(Button21, &QPushButton::clicked, this, &TCSVMainForm::Button21Click);
  connect(Button22, &QPushButton::clicked, this, &TCSVMainForm::Button22Click);
  connect(Button23, &QPushButton::clicked, this, &TCSVMainForm::Button23Click);
  connect(Button26, &QPushButton::clicked, this, &TCSVMainForm::Button26Click);
  connect(Button27, &QPushButton::clicked, this, &TCSVMainForm::Button27Click);
  connect(ButtonFloorModel, &QPushButton::clicked, this, &TCSVMainForm::ButtonFloorModelClick);
  connect(MenuSamplegridvalues, &QAction::triggered, this, &TCSVMainForm::MenuSamplegridvaluesClick);
  MenuSamplegridvalues->setEnabled(true);
  connect(ButtonSaveColourBar, &QPushButton::clicked, this, &TCSVMainForm::ButtonSaveColourBarClick);
}

void TCSVMainForm::Button21Click() {
  const std::string meshPath = Text(LabeledEditMesh);
  FileGrid table(meshPath);
  table.ParseMesh();
  const AFile meshFile(meshPath, "");
  FileDialogRequest dialog;
  dialog.title = "Save Bounds File";
  dialog.defaultSuffix = "bnd";
  dialog.filter = "Bounds File (*.bnd)";
  dialog.folder = meshFile.Folder;
  dialog.fileName = SiblingPath(meshFile, "_bounds.bnd");
  const std::optional<std::string> target = Prompts().SaveFile(dialog);
  if (!target) {
    ShowMessage("Nothing Done!");
    return;
  }
  const HourglassCursor hourglass;
  const std::unique_ptr<GridDataDB> topo = OptionalGrid(Text(LabeledEditTopo));
  const std::unique_ptr<GridDataDB> rl = OptionalGrid(Text(LabeledEditGrid));
  const BoundsSettings settings{Text(LabeledEditTopLayer), Text(LabeledEditBottomLayer),
                                DefaultTopo(Text(LabeledEditDefaultTopo)),
                                DefaultRL(Text(LabeledEditDefaultRL))};
  switch (WriteBoundsFile(*target, table.meshDefinition, topo.get(), rl.get(), settings).status) {
    case ToolOutcome::Status::Written: ShowMessage("Mesh to 3D Lines Completed OK!"); break;
    case ToolOutcome::Status::NothingToWrite:
      // An empty file with a success message would pass off a failure as a result.
      ShowMessage("Nothing written: the mesh in " + meshPath +
                  " could not be read, or a bounds text is empty.");
      break;
    default: ShowMessage("Mesh to 3D Lines - ERROR!!"); break;
  }
}

namespace {

// The MapInfo export of the mesh beside the current table, in up to three attempts.
void ExportMeshTab(TCSVMainForm& form, MeshLayer layer, const char* ending) {
  if (!form.CurrentTable) return;
  if (form.LabeledEditMesh->text().isEmpty())
    form.LabeledEditMesh->setText(DisplayText(form.CurrentTable->path));
  const std::string target = SiblingPath(form.CurrentTable->file, ending);
  const std::optional<std::string> coordSys = AskCoordSys(form.CurrentTable.get());
  if (!coordSys) return;
  const HourglassCursor hourglass;
  for (int attempt = 1; attempt <= kMeshExportAttempts; ++attempt) {
    const ToolOutcome outcome = WriteMeshTab(Text(form.LabeledEditMesh), target, *coordSys, layer);
    if (outcome.status == ToolOutcome::Status::Written) {
      ShowMessage("Completed OK");
      return;
    }
    if (outcome.status == ToolOutcome::Status::NothingToWrite) {
      ShowMessage(outcome.error.empty()
                      ? "No mesh could be read from " + Text(form.LabeledEditMesh) + " - nothing written."
                      : outcome.error);
      return;
    }
    form.StatusBar->showMessage("Error No: " + QString::number(attempt));
  }
  ShowMessage("Unable to write " + target);
}

}  // namespace

void TCSVMainForm::Button22Click() { ExportMeshTab(*this, MeshLayer::Outline, "_mesh_outline.tab"); }
void TCSVMainForm::Button26Click() { ExportMeshTab(*this, MeshLayer::PlanCells, "_mesh_XY_cells.tab"); }

void TCSVMainForm::Button23Click() {
  if (!CurrentTable) return;
  FileDialogRequest dialog;
  dialog.title = "Save 3D Lines";
  dialog.defaultSuffix = "csv";
  dialog.filter = "Comma Separated Values (*.csv)";
  dialog.folder = CurrentTable->file.Folder;
  dialog.fileName = SiblingPath(CurrentTable->file, "_mesh_vectors.csv");
  const std::optional<std::string> target = Prompts().SaveFile(dialog);
  if (!target) return;
  const bool written = CurrentTable->ParseMesh() && CurrentTable->ExportCellLines(*target);
  ShowMessage(written ? "Mesh to 3D Lines Completed OK!" : "Mesh to 3D Lines - ERROR!!");
}

void TCSVMainForm::Button27Click() {
  const std::array<QWidget*, 3> pages = {TabSheetMeshXY, TabSheetMeshXZ, TabSheetMeshYZ};
  std::array<QImage, 3> images;
  // A sub-page that has not been shown yet has not been laid out either: every page gets the
  // size of the one shown, since they all fill the same area.
  const QWidget* shown = PageControl6->currentWidget();
  const QSize size(std::max(shown ? shown->width() : 1, 1), std::max(shown ? shown->height() : 1, 1));
  for (std::size_t k = 0; k < pages.size(); ++k) {
    delete MeshImages[k];
    auto* label = new QLabel(pages[k]);
    label->setObjectName(QString("ImageMesh%1").arg(k));
    label->setGeometry(0, 0, size.width(), size.height());
    label->setScaledContents(true);
    label->show();
    MeshImages[k] = label;
    AttachPanZoom(MeshPanZoom[k], label, false, false);
    images[k] = QImage(label->size(), QImage::Format_RGB32);
    images[k].fill(Qt::white);
  }
  TabGrid layer(Text(LabeledEditMesh), true, false, false, true, false, false);
  layer.loaded = true;
  layer.vector = true;
  layer.storedFeatures = true;
  layer.showCoordSys = false;
  if (layer.MeshPlanCells()) DrawLayer(layer, &images[0]);
  if (layer.MeshOutline()) {
    if (layer.features.size() > 1) layer.features[1]->colour = 255;  // the core in red
    layer.clearBackground = false;
    DrawLayer(layer, &images[0]);
  }
  layer.clearBackground = true;
  if (layer.MeshSectionCellsXZ()) DrawLayer(layer, &images[1]);
  if (layer.MeshSectionCellsYZ()) DrawLayer(layer, &images[2]);
  for (std::size_t k = 0; k < images.size(); ++k) MeshImages[k]->setPixmap(QPixmap::fromImage(images[k]));
  std::string refused;
  for (const auto& [across, up] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
    const std::string why = MeshLayerRefusal(layer.meshDefinition, across, up);
    if (!why.empty()) refused += (refused.empty() ? "" : "\n") + why;
  }
  if (!refused.empty()) ShowMessage(refused, "Mesh");
}

void TCSVMainForm::ButtonFloorModelClick() {
  if (!CurrentTable) return;
  const HourglassCursor hourglass;
  const AFile& file = CurrentTable->file;
  const std::string floorText = Text(LabeledEditModelFloor);
  const std::string output =
      FloorModelPath(file.Folder, file.BaseName.empty() ? file.Name : file.BaseName, file.Ext, floorText);
  switch (
      FloorModel(CurrentTable->path, output, ToDouble(floorText, 0), Text(LabeledEditModelReplace)).status) {
    case ToolOutcome::Status::Written: ShowMessage("Completed"); break;
    case ToolOutcome::Status::CannotRead:
      ShowMessage("Unable to read input file!\n" + CurrentTable->path);
      break;
    default: ShowMessage("Error opening file for writing!\n" + output); break;
  }
}

void TCSVMainForm::MenuSamplegridvaluesClick() {
  if (!CurrentTable) {
    StatusBar->showMessage("No Loaded file - Nothing done");
    return;
  }
  const int x = ComboBoxX->currentIndex();
  const int y = ComboBoxY->currentIndex();
  if (!CurrentTable->IsValidColumn(x) || !CurrentTable->IsValidColumn(y)) {
    StatusBar->showMessage("Incorrect X and Y Index set!");
    return;
  }
  FileDialogRequest dialog;
  dialog.title = "Sample grid values";
  dialog.defaultSuffix = "grd";
  dialog.filter = "Geosoft Grid file (*.grd)";
  dialog.folder = CurrentTable->file.Folder;
  const std::optional<std::string> path = Prompts().OpenFile(dialog);
  if (!path) {
    StatusBar->showMessage("No grid selected - Nothing done!");
    return;
  }
  const HourglassCursor hourglass;
  const GridDataDB grid(*path, true);
  if (!grid.loaded) {
    StatusBar->showMessage("Problem with grid file - Nothing done!");
    return;
  }
  const tessaro::StringGrid* cells = StringGrid;
  const TextCells rows{cells->RowCount(), cells->ColCount(),
                       [cells](int c, int r) { return cells->CellView(c, r); }};
  const int firstRow = CSpinEditFirstData->value() - 1;
  const std::vector<std::string> values =
      SampleGridValues(grid, rows, x, y, firstRow, SampleDecimals(Text(LabeledEditGridSampleNoDecPlaces)),
                       CurrentTable->nullValue);
  const int column = StringGrid->ColCount();
  StringGrid->BeginUpdate();
  StringGrid->InsertColumn(column);
  StringGrid->SetCell(column, 0, AFile(*path, "").BaseName);
  for (std::size_t k = 0; k < values.size(); ++k)
    StringGrid->SetCell(column, std::max(firstRow, 0) + static_cast<int>(k), values[k]);
  StringGrid->EndUpdate();
  StatusBar->showMessage("Completed grid sample - save file to keep changes");
}

void TCSVMainForm::ButtonSaveColourBarClick() {
  if (!CurrentTable || ComboBoxColourBy->currentIndex() < 0) return;
  const AFile& file = CurrentTable->file;
  const ColourBarFiles files =
      ColourBarFileNames(file.Folder, file.BaseName.empty() ? file.Name : file.BaseName,
                         TextBytes(ComboBoxColourBy->currentText()));
  // The bitmap and its registration are replaced as one set: a failure leaves both old files
  // as they were, and a registration never names a bitmap that was not written. The message
  // waits until the temporaries are gone, so none stays while it is shown.
  const std::string failure = [&]() -> std::string {
    std::string error;
    AtomicFileSet set;
    if (!WriteBitmapFile(ChartColourBar->Render(), set.Add(files.bitmap), files.bitmap, error))
      return "Unable to save the colour bar: " + files.bitmap + "\n" + error;
    AtomicFile& registration = set.Add(files.registration);
    if (!registration.Write(ColourBarRegistration(AFile(files.bitmap, "").Name)))
      return "Unable to save the colour bar's registration: " + files.registration + "\n" + registration.Error();
    if (!set.Commit()) return "Unable to save the colour bar: " + files.bitmap + "\n" + set.Error();
    return {};
  }();
  if (!failure.empty()) ShowMessage(failure);
}

}  // namespace tessaro

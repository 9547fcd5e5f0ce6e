// The Text page's load buttons, and the table sent to a spreadsheet.

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "data/table/las_reader.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "platform/spreadsheet.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// The separator rule of a load button's Tag: exactly one flag for comma, tab and custom, none
// for the default split of commas and white space.
void SetSeparatorRule(FileGrid& table, int tag, const std::string& custom) {
  table.strictComma = tag == 0;
  table.tabDelimited = tag == 1;
  table.customDelimited = tag == 3;
  table.customSeparator = tag == 3 ? custom : std::string();
}

// A fresh folder <temporary folder>/tessaro-xlsx-XXXXXX; empty when none can be made.
std::string NewExportFolder() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "tessaro-xlsx-XXXXXX").string();
  if (error || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

void TCSVMainForm::ConnectTextLoads() {
  for (QPushButton* button : {ButtonMemoLoad, Button31, Button30, Button32})
    connect(button, &QPushButton::clicked, this, [this, button] { ButtonMemoLoadClick(button); });
  connect(Excel1, &QAction::triggered, this, &TCSVMainForm::Excel1Click);
}

void TCSVMainForm::LoadMemoAsPlainTable(const std::function<void(FileGrid&)>& rule, bool lasText) {
  if (Memo->document()->isEmpty()) {
    CurrentFilePath.clear();
    SetTag(Memo, 0);
    return;
  }
  // The memo's text back as the bytes it was shown from (a Latin-1 file stays Latin-1). The raw
  // text keeps non-breaking spaces, which the plain text would turn into blanks (a Latin-1
  // file's 0xA0 bytes are shown as them).
  QString text = Memo->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  LineStore lines;
  lines.Assign(EncodeMemoText(text, MemoShownAs));
  text.clear();
  const LineAt lineAt = [&lines](int i) { return lines.Line(i); };
  // The text of a LAS log is read as one, whatever file was loaded last; a log whose rows do not
  // fit its curves is refused before the table shown is touched.
  const bool las = lasText && IsLasText(lines.Size(), lineAt);
  if (las) {
    const LasLayout layout = ScanLasLayout(lines.Size(), lineAt);
    const std::string problem =
        layout.status == LasLayout::Status::Log ? LasDataProblem(layout, lines.Size(), lineAt) : std::string();
    if (!problem.empty()) {
      ShowMessage("The text is not a sound LAS log - nothing loaded.\n\n" + problem);
      return;
    }
  }
  CurrentFilePath.clear();
  SetTag(Memo, 0);
  if (!CurrentTable) CurrentTable = std::make_unique<TabGrid>();
  // Distinct colours belong to the table they were made from.
  DistinctColourList.reset();
  CurrentTable->ClearFeatures();
  // Text from the memo is no file: neither the previous file's kind nor its name applies.
  CurrentTable->ForgetKind();
  // Text from the memo is split by the rule its button names, and by nothing else.
  CurrentTable->commaFallback = false;
  CurrentTable->path.clear();
  CurrentTable->fileName.clear();
  CurrentTable->baseName.clear();
  CurrentTable->extension.clear();
  CurrentTable->folder.clear();
  rule(*CurrentTable);
  CurrentTable->isLas = las;
  CurrentTable->rawLines = std::move(lines);
  CurrentTable->Parse();
  ToStringGrid(*CurrentTable, *StringGrid);
  TableReplaced();
  SetupFieldsAndAutoPlot(true);
  MarkGridSaved();
}

void TCSVMainForm::ButtonMemoLoadClick(QObject* sender) {
  auto* button = qobject_cast<QPushButton*>(sender);
  if (!button) return;
  const int tag = Tag(button);
  const std::string custom = TextBytes(EditMemoLoadChar->text());
  const bool empty = Memo->document()->isEmpty();
  LoadMemoAsPlainTable([&](FileGrid& table) { SetSeparatorRule(table, tag, custom); });
  if (empty) return;
  AutoSizeColumns(StringGrid);
  ShowPage(TabSheetCSVData);
}

void TCSVMainForm::Excel1Click() {
  if (!CurrentTable) return;
  const HourglassCursor hourglass;
  ShowPage(TabSheetCSVData);
  CopySelection1Click(CopyAll1);  // "Copy All": the grid on the clipboard, as the item copies it
  const TabGrid& table = *CurrentTable;
  if (table.rowCount > kSpreadsheetMaxRows || table.columnCount > kSpreadsheetMaxColumns) {
    ShowMessage("The table is too large for a spreadsheet (at most " + std::to_string(kSpreadsheetMaxRows) +
                " rows and " + std::to_string(kSpreadsheetMaxColumns) + " columns).");
    return;
  }
  const std::string folder = NewExportFolder();
  if (folder.empty()) {
    ShowError("Cannot make a folder for the spreadsheet in the temporary folder.");
    return;
  }
  const std::string name = table.fileName.empty() ? std::string("table") : table.fileName;
  const std::string base = table.baseName.empty() ? name : table.baseName;
  const std::string path = folder + "/" + base + ".xlsx";
  const SpreadsheetResult result =
      WriteSpreadsheet(path, SpreadsheetSheetName(name), table.rowCount, table.columnCount,
                       [&](int column, int row) { return table.CellView(column, row); });
  if (!result.ok) {
    // Nothing was written: the fresh folder goes too.
    std::error_code ignored;
    std::filesystem::remove(folder, ignored);
    if (!result.cancelled) ShowError(result.error);
    return;
  }
  if (!Shell().OpenDocument(path))
    ShowError("The spreadsheet was saved as " + path + " but could not be opened.");
}

}  // namespace tessaro

// The clipboard as a table, the table's folder or path to the clipboard, and the presets that a
// file's kind brings after it was opened.

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>

#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/text_file_reader.h"
#include "foundation/ascii_text.h"
#include "foundation/file_paths.h"
#include "foundation/ui/colour_bar.h"
#include "mainwindow/file_kind_presets.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// The clipboard's local files when it holds URLs and every one names a local file; empty
// otherwise (file managers offer the same paths as text too: the file list wins).
std::vector<std::string> ClipboardFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  const QList<QUrl> urls = data->urls();
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) return {};
    paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

// Sets combo's item without running its handlers; an index outside the items clears it.
// The symbol style list's "Hexagon".
constexpr int kHexagonSymbol = 12;

void SelectItem(QComboBox* combo, int index) {
  const QSignalBlocker blocker(combo);
  combo->setCurrentIndex(index < combo->count() ? index : -1);
}

}  // namespace

void TCSVMainForm::ConnectClipboard() {
  connect(LoadClipboardMenu, &QAction::triggered, this, &TCSVMainForm::LoadClipboardMenuClick);
  for (QAction* item : {CWDtoClipboard1, FileNametoClipboard1})
    connect(item, &QAction::triggered, this, [this, item] { CWDtoClipboard1Click(item); });
}

void TCSVMainForm::LoadClipboard() {
  setWindowTitle(ApplicationTitle() + " - LOADING CLIPBOARD - PLEASE WAIT!");
  repaint();
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard->mimeData();
  const std::vector<std::string> files = ClipboardFiles(data);
  if (!files.empty()) {
    LoadFileList(files);
    SelectItem(ComboBoxLinkCol, 0);
  } else {
    if (data && data->hasText()) {
      const QString text = data->text();
      {
        const QSignalBlocker blocker(Memo);
        Memo->setPlainText(text);
        MemoShownAs = MemoEncoding::Utf8;  // the clipboard's text is Unicode
      }
      clipboard->clear();
    }
    // Without a comma among the first 100 characters the text is tab-separated (copied cells);
    // otherwise it is split by the load mode of "O&ptions", not by what a button or an earlier
    // text chose.
    const bool tab = !Memo->toPlainText().left(100).contains(QLatin1Char(',')) ||
                     MenuLoadusingTabDelimitedValues->isChecked();
    const bool strict = LoadusingStrictCommaDelimited1->isChecked();
    LoadMemoAsPlainTable([tab, strict](FileGrid& table) {
      table.tabDelimited = tab;
      table.strictComma = strict;
      table.customDelimited = false;
      table.customSeparator.clear();
    });
  }
  setWindowTitle(ApplicationTitle() + " - CLIPBOARD");
}

void TCSVMainForm::LoadFileList(const std::vector<std::string>& paths) {
  std::string text = kFileListHeader;
  text += "\r\n";
  for (const std::string& path : paths) text += FileListCsvLine(TrimControls(path), true);
  {
    const QSignalBlocker blocker(Memo);
    Memo->setPlainText(DisplayText(text));
    MemoShownAs = MemoEncodingOf(text);
  }
  // The lines are comma text with quoted fields, whatever the previous table was split by.
  LoadMemoAsPlainTable([](FileGrid& table) {
    table.tabDelimited = table.customDelimited = false;
    table.strictComma = true;
  });
  {
    const QSignalBlocker blocker(CSpinEditLabels);
    CSpinEditLabels->setValue(1);
  }
  StringGrid->SetFixedRows(1);
  AutoSizeColumns(StringGrid);
  SetupFieldsAndAutoPlot(false);
  ShowPage(TabSheetCSVData);
}

void TCSVMainForm::LoadClipboardMenuClick() {
  LoadClipboard();
  RebuildRecentMenu();
  MapRedrawArmed = Autoplotonload1->isChecked();
  AutoSizeColumns(StringGrid);
}

void TCSVMainForm::CWDtoClipboard1Click(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  if (!CurrentTable || !item) return;
  std::string folder, name, base, extension;
  SplitPath(CurrentTable->path, folder, name, base, extension);
  Shell().SetClipboardText(item->data().toInt() == 1 ? CurrentTable->path : folder);
}

void TCSVMainForm::ApplyPresetsByKind() {
  if (!CurrentTable) return;
  std::vector<std::string> firstRow;
  for (int column = 0; column < CurrentTable->columnCount; ++column)
    firstRow.push_back(CurrentTable->Cell(column, 0));
  const FileKindPreset preset = FileKindPresetFor(CurrentTable->path, firstRow, CurrentTable->columnCount);
  const auto selectColumns = [&] {
    SelectItem(ComboBoxX, preset.x);
    SelectItem(ComboBoxY, preset.y);
    if (preset.colourBy >= 0) SelectItem(ComboBoxColourBy, preset.colourBy);
    if (preset.rule == FileKindRule::InversionOut) SelectItem(ComboBoxLine, preset.line);
  };
  switch (preset.rule) {
    case FileKindRule::None: break;
    case FileKindRule::Workspace:
      SetupFieldsAndAutoPlot(false);
      SelectItem(ComboBoxLinkCol, 2);
      ShowPage(TabSheetWorkspace);
      ButtonWORClick(ButtonWOR);
      break;
    case FileKindRule::BinHeader:
      ShowPage(TabSheetTESTING);
      {
        const QSignalBlocker blocker(PageControl4);
        PageControl4->setCurrentWidget(TabSheet13);
      }
      Memo1DblClick();
      break;
    case FileKindRule::FullwaveShred:
      ShowPage(TabSheetLinePlot);
      if (QAbstractButton* filter = RadioGroupMultiLine->button(1)) {
        const QSignalBlocker blocker(RadioGroupMultiLine);
        filter->setChecked(true);
      }
      SelectItem(ComboBoxFilterLinePlot, 0);
      RadioGroupMultiLineClick();
      break;
    case FileKindRule::InversionOut:
      CurrentTable->nullValue = -99999.0f;
      ShowPage(TabSheetMultiXY);
      {
        const QSignalBlocker symbols(ComboBoxSymbolStyle);
        ComboBoxSymbolStyle->setCurrentIndex(kHexagonSymbol);
        const QSignalBlocker invert(CheckBoxInvertY);
        CheckBoxInvertY->setChecked(true);
      }
      selectColumns();
      SelectMultiXYItems("phz");
      break;
    case FileKindRule::Cdi:
      CurrentTable->nullValue = -99999.0f;
      selectColumns();
      ShowPage(TabSheetXYPlot);
      ButtonGoClick();
      break;
    case FileKindRule::LoggingFile:
      MenuLoggingFileAutoReload->setChecked(true);
      MenuLoggingFileAutoReloadClick();
      break;
    case FileKindRule::Description:
      ShowPage(TabSheetText);
      PageControl1Change();
      break;
    case FileKindRule::Histogram: {
      GridHistogram histogram;
      histogram.loaded = false;
      if (histogram.LoadHst(CurrentTable->path, CurrentTable->path))
        FillHistogramLine(histogram.min, histogram.max, histogram.table, *Chart4, *Series6);
      ShowPage(TabSheetHistogram);
      break;
    }
    case FileKindRule::FileList: {
      // The list is read again as lines: the table split its lines at blanks and commas, which
      // paths may hold, and a header-only load kept only its first lines.
      const TextReadResult list = ReadTextFile(CurrentTable->path);
      if (!list.ok) {
        ShowMessage("Could not read the file list " + CurrentTable->path + "\n" + list.error);
        break;
      }
      LoadFileList(ListedPaths(list.text.view()));
      break;
    }
  }
}

}  // namespace tessaro

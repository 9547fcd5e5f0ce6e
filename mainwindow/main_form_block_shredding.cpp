// The "Block Shredding" page: "Execute" shreds the current table into the page's memos and "Save
// Output" saves them. The work is in tools/block_shredder.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/mapinfo/tab_grid.h"
#include "data/table/text_file_writer.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/prompts.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"
#include "tools/block_shredder.h"

namespace tessaro {

namespace {

// The memo's lines to path with CR LF ends; false when the file could not be written. A line
// the user left as shown is written as the bytes it came from (shown lines), so a block file
// that is not UTF-8 keeps every byte; an edited line is written as typed.
bool SaveMemo(const QPlainTextEdit* memo, const std::vector<std::string>& shown, const std::string& path) {
  TextFileWriter out(path);
  const QString text = memo->toPlainText();
  if (!text.isEmpty()) {
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const std::string_view original =
          static_cast<std::size_t>(i) < shown.size() ? std::string_view(shown[i]) : std::string_view();
      out.WriteLine(TextBytes(lines[i], original));
    }
  }
  return out.Commit();
}

}  // namespace

void TCSVMainForm::ConnectBlockShredding() {
  connect(BitBtn1, &QPushButton::clicked, this, &TCSVMainForm::BitBtn1Click);
  connect(Button1, &QPushButton::clicked, this, &TCSVMainForm::Button1Click);
}

void TCSVMainForm::BitBtn1Click() {
  if (!CurrentTable) return;
  MemoBlock->hide();
  MemoBlock->clear();
  // Each run's comments only: the save writes them beside this file's table.
  MemoCOMM->clear();
  std::vector<BlockMapEntry> map;
  for (int r = 1; r < StringGridBlockMap->RowCount(); ++r)
    map.push_back({StringGridBlockMap->Cell(0, r), StringGridBlockMap->Cell(1, r)});
  BlockShredSettings settings;
  settings.starter = EditBlockStarter->text().toStdString();
  settings.beginChar = EditBeginChar->text().toStdString();
  settings.blockEnd = EditDataBlockEnd->text().toStdString();
  settings.stripEnd = EditStripEndString->text().toStdString();
  const BlockShredResult result = ShredBlocks(*CurrentTable, map, settings);
  BlockShredLines = result.lines;
  BlockShredComments = result.comments;
  FillMemo(MemoBlock, BlockShredLines, "Showing the shredded table");
  FillMemo(MemoCOMM, BlockShredComments, "Showing the comments");
  MemoBlock->show();
}

void TCSVMainForm::Button1Click() {
  if (!CurrentTable) return;
  FileDialogRequest dialog = SaveDialogFromTo;
  dialog.folder = CurrentTable->file.Folder;
  dialog.fileName = CurrentTable->path + kBlockFixedCsvSuffix;
  if (const std::optional<std::string> target = Prompts().SaveFile(dialog)) {
    if (!SaveMemo(MemoBlock, BlockShredLines, *target)) ShowMessage("Unable To Save Block Fixed data file!");
  }
  dialog.fileName = CurrentTable->path + kBlockFixedDesSuffix;
  if (const std::optional<std::string> target = Prompts().SaveFile(dialog)) {
    if (!SaveMemo(MemoCOMM, BlockShredComments, *target)) ShowMessage("Unable To Save Block Fixed data Comments File!");
  }
}

}  // namespace tessaro

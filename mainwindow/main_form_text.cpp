// The Text page: the current file shown as text, and the memo's text made the current table.

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "data/table/text_file_reader.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/progress.h"
#include "platform/prompts.h"

namespace tessaro {
namespace {

// The text goes into the memo in blocks of about this many bytes, with progress between them.
constexpr std::size_t kTextBlock = 1u << 20;
// A file this large shows its progress at once.
constexpr std::size_t kShowProgressSize = 16u << 20;
// At least this many characters of the memo's start are looked at for its separator.
constexpr int kMemoSplitSample = 100;

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The end of the block that starts at begin: just after its last line feed, else (one line
// longer than a block) before a character that does not continue a UTF-8 sequence or finish a
// CR LF pair.
std::size_t BlockEnd(std::string_view text, std::size_t begin) {
  const std::size_t limit = std::min(text.size(), begin + kTextBlock);
  if (limit == text.size()) return limit;
  const std::size_t feed = text.rfind('\n', limit - 1);
  if (feed != std::string_view::npos && feed >= begin) return feed + 1;
  std::size_t end = limit;
  while (end > begin + 1 && IsUtf8Continuation(text[end])) --end;
  if (text[end - 1] == '\r' && text[end] == '\n') ++end;
  return end;
}

}  // namespace

void TCSVMainForm::ConnectText() {
  OnDoubleClick(Memo, [this] { MemoDblClick(); });
  // Text the user puts into an emptied memo is read as UTF-8 until a file is shown again.
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
    if (Memo->document()->isEmpty()) MemoShownAs = MemoEncoding::Utf8;
  });
}

void TCSVMainForm::ShowFileAsText(bool moveToEnd) {
  if (Tag(Memo) != 0) return;
  std::error_code error;
  if (CurrentFilePath.empty() || !std::filesystem::is_regular_file(CurrentFilePath, error)) return;
  const HourglassCursor hourglass;
  TextReadResult file = ReadTextFile(CurrentFilePath);
  if (!file.ok) {
    ShowError("Cannot show " + CurrentFilePath + " as text: " + file.error);
    return;
  }
  const std::string_view text = file.text.view();
  MemoShownAs = MemoEncodingOf(text);
  {
    const QSignalBlocker blocker(Memo);
    QTextDocument* document = Memo->document();
    document->setUndoRedoEnabled(false);
    Memo->clear();
    ProgressTask progress("Showing " + CurrentFilePath + " as text", static_cast<std::int64_t>(text.size()));
    if (text.size() > kShowProgressSize) progress.Show();
    QTextCursor cursor(document);
    for (std::size_t begin = 0; begin < text.size();) {
      const std::size_t end = BlockEnd(text, begin);
      cursor.insertText(DecodeMemoText(text.substr(begin, end - begin), MemoShownAs));
      begin = end;
      progress.Update(static_cast<std::int64_t>(begin));
    }
    document->setUndoRedoEnabled(true);
  }
  SetTag(Memo, 1);
  if (moveToEnd) {
    Memo->moveCursor(QTextCursor::End);
    Memo->ensureCursorVisible();
  } else {
    Memo->moveCursor(QTextCursor::Start);
  }
}

void TCSVMainForm::MemoDblClick() {
  // Only the text's start decides the split: a large memo is not copied for it.
  QString start;
  for (QTextBlock block = Memo->document()->begin(); block.isValid() && start.size() < kMemoSplitSample;
       block = block.next())
    start += block.text() + QLatin1Char('\n');
  const bool tab = MemoTextTabDelimited(start, MenuLoadusingTabDelimitedValues->isChecked());
  // The memo is read by what it holds, whatever kind of file was loaded before: the text of a LAS
  // log as a log, any other text as a table.
  LoadMemoAsPlainTable([tab](FileGrid& table) { table.tabDelimited = tab; }, true);
}

}  // namespace tessaro

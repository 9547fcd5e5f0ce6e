// The Text page: the current file shown as text, and the memo's text made the current table.

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>

#include "data/tab_grid.h"
#include "data/text_file_reader.h"
#include "data/ui/file_grid_transfer.h"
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
  CurrentFilePath.clear();
  SetTag(Memo, 0);
  const QTextDocument* document = Memo->document();
  if (document->isEmpty()) return;
  // The raw text keeps non-breaking spaces, which a Latin-1 file's 0xA0 bytes are shown as.
  QString text = document->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  if (!CurrentTable) CurrentTable = std::make_unique<TabGrid>();
  // Distinct colours belong to the table they were made from.
  DistinctColourList.reset();
  CurrentTable->ClearFeatures();
  CurrentTable->tabDelimited = MemoTextTabDelimited(text, MenuLoadusingTabDelimitedValues->isChecked());
  CurrentTable->rawLines.Assign(EncodeMemoText(text, MemoShownAs));
  CurrentTable->Parse();
  ToStringGrid(*CurrentTable, *StringGrid);
  SetupFieldsAndAutoPlot(true);
}

}  // namespace tessaro

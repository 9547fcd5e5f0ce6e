#include "gridwindow/ui/details_memo.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <cmath>

#include "gridwindow/grid_details.h"
#include "platform/text_codec.h"

namespace tessaro {

DetailsMemo::DetailsMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("DetailsMemo");
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(11);
  setFont(font);
  hide();
}

void DetailsMemo::SetLines(const std::vector<std::string>& lines) {
  setPlainText(DisplayText(DetailsMemoText(lines)));
}

int DetailsMemo::FontSize() const {
  const QFont& current = font();
  if (current.pointSize() > 0) return current.pointSize();
  return static_cast<int>(std::lround(current.pixelSize() * 72.0 / 96.0));
}

void DetailsMemo::SetFontSize(int points) {
  QFont changed = font();
  changed.setPointSize(points);
  setFont(changed);
}

void DetailsMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit doubleClicked();
}

}  // namespace tessaro

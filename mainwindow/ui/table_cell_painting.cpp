#include "mainwindow/ui/table_cell_painting.h"

#include <QFontMetrics>

#include "platform/qt_colour.h"

namespace tessaro {
namespace {

constexpr int kTextInset = 2;
constexpr int kRightInset = 4;

// Text at x with its top 2 pixels below the cell's top, on an opaque background.
void DrawText(QPainter& painter, const QRect& rect, int x, const QString& text, Colour textColour,
              Colour background) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(painter.font());
  const QRect box(x, rect.top() + kTextInset, metrics.horizontalAdvance(text), metrics.height());
  painter.fillRect(box, ToQColor(background));
  painter.setPen(ToQColor(textColour));
  painter.drawText(box.left(), box.top() + metrics.ascent(), text);
}

}  // namespace

void PaintTableCellLook(QPainter& painter, const QRect& rect, const QFont& gridFont, const QString& text,
                        const CellLook& look) {
  painter.fillRect(rect, ToQColor(look.background));
  if (look.barWidth >= 0 && rect.height() > kBarOffset)
    painter.fillRect(QRect(rect.left(), rect.top() + kBarOffset, look.barWidth, rect.height() - kBarOffset),
                     ToQColor(look.barColour));
  QFont font = gridFont;
  font.setBold(look.bold);
  font.setUnderline(look.underline);
  painter.setFont(font);
  DrawText(painter, rect, rect.left() + kTextInset, text, look.textColour, look.textBackground);
}

void PaintGridCellLook(QPainter& painter, const QRect& rect, const QFont& gridFont, const QString& text,
                       const GridCellLook& look, bool focused) {
  painter.fillRect(rect, ToQColor(look.background));
  painter.setFont(gridFont);
  const int x = look.rightAligned ? rect.left() + rect.width() - kRightInset -
                                        QFontMetrics(gridFont).horizontalAdvance(text)
                                  : rect.left() + kTextInset;
  DrawText(painter, rect, x, text, kBlack, look.textBackground);
  if (focused) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

}  // namespace tessaro

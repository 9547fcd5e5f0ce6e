#pragma once
// Draws a cell look worked out by the table view's painters onto a grid's painter.

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include "mainwindow/table_view.h"

namespace tessaro {

// Data-grid cell: background, value bar, then the text 2 pixels in on its own background.
void PaintTableCellLook(QPainter& painter, const QRect& rect, const QFont& gridFont, const QString& text,
                        const CellLook& look);
// Statistics or distinct-value cell: background, the text (left 2 pixels in, or right-aligned
// 4 pixels before the right edge), the focus rectangle.
void PaintGridCellLook(QPainter& painter, const QRect& rect, const QFont& gridFont, const QString& text,
                       const GridCellLook& look, bool focused);

}  // namespace tessaro

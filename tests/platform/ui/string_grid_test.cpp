#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

void Fill(StringGrid& grid, int cols, int rows) {
  grid.SetColCount(cols);
  grid.SetRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid.SetCell(c, r, std::to_string(c) + ":" + std::to_string(r));
}

TEST(StringGrid, ReadsAndWritesCellsInsideTheGridOnly) {
  StringGrid grid;
  Fill(grid, 3, 4);
  EXPECT_EQ(grid.Cell(2, 3), "2:3");
  EXPECT_EQ(grid.Cell(3, 0), "");
  EXPECT_EQ(grid.Cell(0, -1), "");
  grid.SetCell(5, 5, "outside");
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 4);
  // The view sees the same text through the model.
  EXPECT_EQ(grid.model()->data(grid.model()->index(1, 2), Qt::DisplayRole).toString(), QString("2:1"));
  // Shrinking drops cells; growing again shows empty ones.
  grid.SetColCount(2);
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cell(2, 1), "");
}

TEST(StringGrid, InsertsAndDeletesRowsAndColumns) {
  StringGrid grid;
  Fill(grid, 3, 3);
  grid.InsertRow(1);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(0, 1), "");
  EXPECT_EQ(grid.Cell(0, 2), "0:1");
  grid.DeleteRow(0);
  EXPECT_EQ(grid.Cell(0, 0), "");
  EXPECT_EQ(grid.Cell(0, 1), "0:1");
  grid.InsertColumn(0);
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.Cell(0, 1), "");
  EXPECT_EQ(grid.Cell(1, 1), "0:1");
  grid.DeleteColumn(2);
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.Cell(2, 1), "2:1");
  grid.DeleteRow(10);
  grid.DeleteColumn(-1);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.ColCount(), 3);
}

TEST(StringGrid, FixedRowsStayInViewWhileTheRestScrolls) {
  StringGrid grid;
  grid.resize(400, 300);
  Fill(grid, 5, 1000);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.show();
  QApplication::processEvents();

  // Fixed cells are painted as headers and cannot be selected.
  const auto* model = grid.model();
  EXPECT_FALSE(model->flags(model->index(0, 3)) & Qt::ItemIsSelectable);
  EXPECT_FALSE(model->flags(model->index(5, 0)) & Qt::ItemIsSelectable);
  EXPECT_TRUE(model->flags(model->index(5, 3)) & Qt::ItemIsSelectable);
  EXPECT_TRUE(model->data(model->index(0, 3), Qt::BackgroundRole).isValid());

  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
  QApplication::processEvents();
  // Scrolled to the bottom, the header row is still painted at the top of the grid.
  const QImage shot = grid.grab().toImage();
  const QColor header = QApplication::palette().button().color();
  const QPoint insideHeader = grid.viewport()->geometry().topLeft() + QPoint(grid.ColWidth(0) + 10, 5);
  EXPECT_EQ(shot.pixelColor(insideHeader).rgb(), header.rgb());

  // Moving to a cell puts it below the fixed row, not under it.
  grid.SetCurrentCell(2, 500);
  grid.scrollTo(grid.model()->index(500, 2), QAbstractItemView::PositionAtTop);
  EXPECT_GE(grid.rowViewportPosition(500), grid.RowHeight(0));
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.Row(), 500);
}

TEST(StringGrid, KeepsWidthsTagAndSelection) {
  StringGrid grid;
  Fill(grid, 4, 6);
  grid.SetColWidth(2, 130);
  grid.SetRowHeight(3, 40);
  grid.SetTag(-1);
  EXPECT_EQ(grid.ColWidth(2), 130);
  EXPECT_EQ(grid.RowHeight(3), 40);
  EXPECT_EQ(grid.Tag(), -1);
  grid.SetSelection({1, 2, 3, 4});
  const GridRect selection = grid.Selection();
  EXPECT_EQ(selection.left, 1);
  EXPECT_EQ(selection.top, 2);
  EXPECT_EQ(selection.right, 3);
  EXPECT_EQ(selection.bottom, 4);
}

TEST(StringGrid, EditingStoresTheTypedTextAndKeepsUntouchedBytes) {
  StringGrid grid;
  Fill(grid, 2, 2);
  grid.SetCell(1, 1, "Z\xfcrich");  // Latin-1
  auto* model = grid.model();
  EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
  grid.SetEditing(true);
  EXPECT_TRUE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
  // Writing back what is shown keeps the original bytes.
  model->setData(model->index(1, 1), model->data(model->index(1, 1), Qt::EditRole), Qt::EditRole);
  EXPECT_EQ(grid.Cell(1, 1), "Z\xfcrich");
  model->setData(model->index(1, 1), QString("12.5"), Qt::EditRole);
  EXPECT_EQ(grid.Cell(1, 1), "12.5");
}

TEST(StringGrid, BulkUpdatesAreSeenOnceTheyEnd) {
  StringGrid grid;
  grid.BeginUpdate();
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetRow(2, CellRow(std::vector<std::string>{"x", "y"}));
  grid.EndUpdate();
  EXPECT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(grid.Cell(1, 2), "y");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

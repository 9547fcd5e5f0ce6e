#pragma once
// A string grid: a QTableView over a model that owns byte-string cells, addressed as
// (column, row) like the old grid. Fixed rows and columns are ordinary cells painted as
// headers and kept in view while the rest scrolls. The view asks only for visible cells.

#include <QAbstractTableModel>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell_row.h"

namespace tessaro {

struct GridRect {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left means none
};

class StringGridModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StringGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int ColCount() const { return colCount_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void SetFixedRows(int count);
  void SetFixedCols(int count);
  void SetEditable(bool editable) { editable_ = editable; }
  bool Editable() const { return editable_; }

  std::string_view CellView(int column, int row) const;
  void SetCell(int column, int row, std::string_view text);
  void SetRow(int row, CellRow cells);
  const CellRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  const CellRows& Rows() const { return rows_; }
  void InsertRow(int row);
  void DeleteRow(int row);
  void InsertColumn(int column);
  void DeleteColumn(int column);
  // Remove the rows (columns) [first, first + count) that lie in the grid, in one step.
  void DeleteRows(int first, int count);
  void DeleteColumns(int first, int count);
  // Lets edit change the rows and the column count in place; the views are reset once after.
  void EditRows(const std::function<void(CellRows& rows, int& colCount)>& edit);
  // Lets edit change cells of the rows in place, keeping their number and the column count;
  // the views repaint the cells and keep their scroll position and selection.
  void EditCells(const std::function<void(CellRows& rows)>& edit);
  // Replaces every row at once.
  void Assign(std::vector<CellRow> rows, int colCount) { Assign(CellRows(std::move(rows)), colCount); }
  void Assign(CellRows rows, int colCount);
  // Puts the rows in a new order: row i takes the row that was at order[i]. order must be a
  // permutation of 0..RowCount()-1; otherwise nothing changes.
  void ReorderRows(std::span<const int> order);
  // Between BeginUpdate and EndUpdate cell writes send no signals; EndUpdate resets the views.
  void BeginUpdate();
  void EndUpdate();
  // A count that grows with every change of the cells, the rows or the columns (not with the
  // fixed rows or columns): equal counts mean the same contents.
  std::uint64_t Edits() const { return edits_; }

 private:
  void CellChanged(int column, int row);

  CellRows rows_;
  int colCount_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  int updating_ = 0;
  bool editable_ = false;
  std::uint64_t edits_ = 0;
};

class StringGrid : public QTableView {
  Q_OBJECT
 public:
  explicit StringGrid(QWidget* parent = nullptr);
  ~StringGrid() override;

  int ColCount() const { return model_->ColCount(); }
  int RowCount() const { return model_->RowCount(); }
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedRows() const { return model_->FixedRows(); }
  int FixedCols() const { return model_->FixedCols(); }
  void SetFixedRows(int count);
  void SetFixedCols(int count);

  // Cell text; "" outside the grid. The view form is valid until the grid changes.
  std::string Cell(int column, int row) const { return std::string(model_->CellView(column, row)); }
  std::string_view CellView(int column, int row) const { return model_->CellView(column, row); }
  // Writes outside the grid do nothing.
  void SetCell(int column, int row, std::string_view text) { model_->SetCell(column, row, text); }
  // Replaces a whole row (cells beyond ColCount are kept but not shown).
  void SetRow(int row, CellRow cells) { model_->SetRow(row, std::move(cells)); }
  const CellRow& Row(int row) const { return model_->Row(row); }
  const CellRows& Rows() const { return model_->Rows(); }
  // Rows copied from a table share its cells until either side changes them.
  void Assign(std::vector<CellRow> rows, int colCount) { model_->Assign(std::move(rows), colCount); }
  void Assign(CellRows rows, int colCount) { model_->Assign(std::move(rows), colCount); }
  void ReorderRows(std::span<const int> order) { model_->ReorderRows(order); }
  // See StringGridModel::Edits.
  std::uint64_t Edits() const { return model_->Edits(); }
  void BeginUpdate() { model_->BeginUpdate(); }
  void EndUpdate();

  void InsertRow(int row) { model_->InsertRow(row); }
  void DeleteRow(int row) { model_->DeleteRow(row); }
  void InsertColumn(int column) { model_->InsertColumn(column); }
  void DeleteColumn(int column) { model_->DeleteColumn(column); }
  void DeleteRows(int first, int count) { model_->DeleteRows(first, count); }
  void DeleteColumns(int first, int count) { model_->DeleteColumns(first, count); }
  void EditRows(const std::function<void(CellRows& rows, int& colCount)>& edit);
  void EditCells(const std::function<void(CellRows& rows)>& edit) { model_->EditCells(edit); }

  int ColWidth(int column) const { return columnWidth(column); }
  void SetColWidth(int column, int width);
  int DefaultColWidth() const;
  void SetDefaultColWidth(int width);
  int RowHeight(int row) const { return rowHeight(row); }
  void SetRowHeight(int row, int height);
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int height);

  // Current cell and selection, in grid coordinates.
  int Col() const;
  int Row() const;
  void SetCurrentCell(int column, int row);
  GridRect Selection() const;
  void SetSelection(const GridRect& rect);
  // Cell editing by the user (off by default, as the old grid's goEditing option).
  void SetEditing(bool editing);
  // Paints every cell with delegate, the fixed rows and columns too (the old grid's OnDrawCell).
  // The delegate is not owned: give it a parent that outlives the grid's painting.
  void SetCellDelegate(QAbstractItemDelegate* delegate);

  // Paints every cell with handler instead of the default drawing (the old grid's OnDrawCell
  // with its default drawing off): rect is the cell in the painter's coordinates; the fixed
  // rows and columns are painted by it too. An empty handler restores the default drawing.
  using DrawCellHandler = std::function<void(QPainter& painter, const QRect& rect, int column, int row,
                                             bool selected, bool focused)>;
  void SetDrawCell(DrawCellHandler handler);
  // The cell under a point of the viewport, the fixed areas in front; -1 where there is none.
  void MouseToCell(const QPoint& point, int& column, int& row) const;

  // Marks a grid whose columns are the logical rows and rows the logical columns.
  bool Transposed() const { return transposed_; }
  void SetTransposed(bool transposed) { transposed_ = transposed; }

  // A free integer, as the old grid's Tag.
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  StringGridModel* Model() const { return model_; }

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  class FixedAreaModel;
  QTableView* MakeOverlay(FixedAreaModel* area);
  void LayoutOverlays();
  int FixedHeight() const;
  int FixedWidth() const;

  StringGridModel* model_;
  FixedAreaModel* topArea_;
  FixedAreaModel* leftArea_;
  FixedAreaModel* cornerArea_;
  QTableView* topView_ = nullptr;
  QTableView* leftView_ = nullptr;
  QTableView* cornerView_ = nullptr;
  QAbstractItemDelegate* drawCellDelegate_ = nullptr;
  int tag_ = 0;
  bool transposed_ = false;
};

}  // namespace tessaro

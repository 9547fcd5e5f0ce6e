#include "platform/ui/string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/text_codec.h"

namespace tessaro {

// ---- StringGridModel ----

int StringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int StringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount_; }

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool fixed = index.row() < fixedRows_ || index.column() < fixedCols_;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return DisplayText(CellView(index.column(), index.row()));
    case Qt::BackgroundRole:
      if (fixed) return QApplication::palette().button();
      return {};
    default: return {};
  }
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  SetCell(index.column(), index.row(), TextBytes(value.toString(), CellView(index.column(), index.row())));
  return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.row() < fixedRows_ || index.column() < fixedCols_) return Qt::ItemIsEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable_) flags |= Qt::ItemIsEditable;
  return flags;
}

std::string_view StringGridModel::CellView(int column, int row) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= colCount_) return {};
  return rows_[static_cast<std::size_t>(row)].Cell(column);
}

void StringGridModel::CellChanged(int column, int row) {
  if (updating_) return;
  const QModelIndex at = index(row, column);
  emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void StringGridModel::SetCell(int column, int row, std::string_view text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= colCount_) return;
  rows_[static_cast<std::size_t>(row)].Set(column, text);
  ++edits_;
  CellChanged(column, row);
}

void StringGridModel::SetRow(int row, CellRow cells) {
  if (row < 0 || row >= RowCount()) return;
  rows_[static_cast<std::size_t>(row)] = std::move(cells);
  ++edits_;
  if (!updating_ && colCount_ > 0) emit dataChanged(index(row, 0), index(row, colCount_ - 1));
}

void StringGridModel::SetColCount(int count) {
  count = std::max(count, 0);
  if (count == colCount_) return;
  ++edits_;
  if (!updating_) {
    if (count > colCount_) {
      beginInsertColumns({}, colCount_, count - 1);
    } else {
      beginRemoveColumns({}, count, colCount_ - 1);
    }
  }
  // Cells of removed columns are dropped so that growing again shows empty cells.
  if (count < colCount_)
    for (CellRow& row : rows_)
      if (row.Size() > count) row.Resize(count);
  const bool growing = count > colCount_;
  colCount_ = count;
  if (!updating_) {
    if (growing) {
      endInsertColumns();
    } else {
      endRemoveColumns();
    }
  }
}

void StringGridModel::SetRowCount(int count) {
  count = std::max(count, 0);
  const int old = RowCount();
  if (count == old) return;
  ++edits_;
  if (!updating_) {
    if (count > old) {
      beginInsertRows({}, old, count - 1);
    } else {
      beginRemoveRows({}, count, old - 1);
    }
  }
  rows_.resize(static_cast<std::size_t>(count));
  if (!updating_) {
    if (count > old) {
      endInsertRows();
    } else {
      endRemoveRows();
    }
  }
}

void StringGridModel::SetFixedRows(int count) {
  fixedRows_ = std::max(count, 0);
  if (!updating_) emit layoutChanged();
}

void StringGridModel::SetFixedCols(int count) {
  fixedCols_ = std::max(count, 0);
  if (!updating_) emit layoutChanged();
}

void StringGridModel::InsertRow(int row) {
  if (row < 0 || row > RowCount()) return;
  ++edits_;
  if (!updating_) beginInsertRows({}, row, row);
  rows_.insert(rows_.begin() + row, CellRow());
  if (!updating_) endInsertRows();
}

void StringGridModel::DeleteRow(int row) { DeleteRows(row, 1); }

void StringGridModel::InsertColumn(int column) {
  if (column < 0 || column > colCount_) return;
  ++edits_;
  if (!updating_) beginInsertColumns({}, column, column);
  for (CellRow& row : rows_)
    if (row.Size() > column) row.Insert(column);
  ++colCount_;
  if (!updating_) endInsertColumns();
}

void StringGridModel::DeleteColumn(int column) { DeleteColumns(column, 1); }

void StringGridModel::DeleteRows(int first, int count) {
  const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(first) + count, RowCount());
  first = std::max(first, 0);
  count = static_cast<int>(last - first);
  if (count <= 0) return;
  ++edits_;
  if (!updating_) beginRemoveRows({}, first, first + count - 1);
  rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
  if (!updating_) endRemoveRows();
}

void StringGridModel::DeleteColumns(int first, int count) {
  const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(first) + count, colCount_);
  first = std::max(first, 0);
  count = static_cast<int>(last - first);
  if (count <= 0) return;
  ++edits_;
  if (!updating_) beginRemoveColumns({}, first, first + count - 1);
  for (CellRow& row : rows_) row.Erase(first, count);
  colCount_ -= count;
  if (!updating_) endRemoveColumns();
}

void StringGridModel::EditRows(const std::function<void(CellRows& rows, int& colCount)>& edit) {
  BeginUpdate();
  ++edits_;
  edit(rows_, colCount_);
  colCount_ = std::max(colCount_, 0);
  EndUpdate();
}

void StringGridModel::EditCells(const std::function<void(CellRows& rows)>& edit) {
  const std::size_t count = rows_.size();
  ++edits_;
  edit(rows_);
  // A row count changed against the promise would leave the views behind: they start again.
  if (rows_.size() != count) {
    if (!updating_) {
      beginResetModel();
      endResetModel();
    }
    return;
  }
  if (!updating_ && count > 0 && colCount_ > 0)
    emit dataChanged(index(0, 0), index(static_cast<int>(count) - 1, colCount_ - 1));
}

void StringGridModel::Assign(CellRows rows, int colCount) {
  ++edits_;
  if (!updating_) beginResetModel();
  rows_ = std::move(rows);
  colCount_ = std::max(colCount, 0);
  if (!updating_) endResetModel();
}

void StringGridModel::ReorderRows(std::span<const int> order) {
  if (order.size() != rows_.size()) return;
  std::vector<char> seen(rows_.size(), 0);
  for (int from : order) {
    if (from < 0 || static_cast<std::size_t>(from) >= rows_.size() || seen[static_cast<std::size_t>(from)])
      return;
    seen[static_cast<std::size_t>(from)] = 1;
  }
  ++edits_;
  CellRows reordered;
  reordered.reserve(rows_.size());
  if (!updating_) beginResetModel();
  for (int from : order) reordered.push_back(std::move(rows_[static_cast<std::size_t>(from)]));
  rows_ = std::move(reordered);
  if (!updating_) endResetModel();
}

void StringGridModel::BeginUpdate() {
  if (updating_++ == 0) beginResetModel();
}

void StringGridModel::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0) endResetModel();
}

// ---- Fixed areas ----

// Exposes the first rows and/or columns of the grid's model to an overlay view, so that the
// overlays keep headers as small as the fixed area.
class StringGrid::FixedAreaModel final : public QAbstractTableModel {
 public:
  FixedAreaModel(StringGridModel* source, bool limitRows, bool limitCols, QObject* parent)
      : QAbstractTableModel(parent), source_(source), limitRows_(limitRows), limitCols_(limitCols) {
    auto reset = [this] {
      beginResetModel();
      endResetModel();
    };
    connect(source, &QAbstractItemModel::modelReset, this, reset);
    connect(source, &QAbstractItemModel::layoutChanged, this, reset);
    connect(source, &QAbstractItemModel::rowsInserted, this, reset);
    connect(source, &QAbstractItemModel::rowsRemoved, this, reset);
    connect(source, &QAbstractItemModel::columnsInserted, this, reset);
    connect(source, &QAbstractItemModel::columnsRemoved, this, reset);
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
              const int lastRow = std::min(to.row(), rowCount() - 1);
              const int lastCol = std::min(to.column(), columnCount() - 1);
              if (from.row() <= lastRow && from.column() <= lastCol)
                emit dataChanged(index(from.row(), from.column()), index(lastRow, lastCol));
            });
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return limitRows_ ? std::min(source_->FixedRows(), source_->RowCount()) : source_->RowCount();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return limitCols_ ? std::min(source_->FixedCols(), source_->ColCount()) : source_->ColCount();
  }
  QVariant data(const QModelIndex& at, int role) const override {
    return source_->data(source_->index(at.row(), at.column()), role);
  }
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

 private:
  StringGridModel* source_;
  bool limitRows_;
  bool limitCols_;
};

// ---- StringGrid ----

namespace {
constexpr int kDefaultRowHeight = 22;
constexpr int kDefaultColWidth = 64;

void SetupHeaders(QTableView* view) {
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->verticalHeader()->setMinimumSectionSize(1);
  view->horizontalHeader()->setMinimumSectionSize(1);
  view->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  view->horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setWordWrap(false);
}
}  // namespace

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent),
      model_(new StringGridModel(this)),
      topArea_(new FixedAreaModel(model_, true, false, this)),
      leftArea_(new FixedAreaModel(model_, false, true, this)),
      cornerArea_(new FixedAreaModel(model_, true, true, this)) {
  setModel(model_);
  SetupHeaders(this);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);

  topView_ = MakeOverlay(topArea_);
  leftView_ = MakeOverlay(leftArea_);
  cornerView_ = MakeOverlay(cornerArea_);

  connect(horizontalScrollBar(), &QScrollBar::valueChanged, topView_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, leftView_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    topView_->setColumnWidth(column, size);
    if (column < FixedCols()) {
      leftView_->setColumnWidth(column, size);
      cornerView_->setColumnWidth(column, size);
    }
    LayoutOverlays();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
    leftView_->setRowHeight(row, size);
    if (row < FixedRows()) {
      topView_->setRowHeight(row, size);
      cornerView_->setRowHeight(row, size);
    }
    LayoutOverlays();
  });
  // Structural changes reset the overlay models, which forget their section sizes.
  auto resync = [this] {
    for (int c = 0; c < ColCount(); ++c) {
      const int w = columnWidth(c);
      if (w != topView_->horizontalHeader()->defaultSectionSize()) topView_->setColumnWidth(c, w);
    }
    for (int c = 0; c < std::min(FixedCols(), ColCount()); ++c) {
      leftView_->setColumnWidth(c, columnWidth(c));
      cornerView_->setColumnWidth(c, columnWidth(c));
    }
    for (int r = 0; r < std::min(FixedRows(), RowCount()); ++r) {
      topView_->setRowHeight(r, rowHeight(r));
      cornerView_->setRowHeight(r, rowHeight(r));
    }
    LayoutOverlays();
  };
  connect(model_, &QAbstractItemModel::modelReset, this, resync, Qt::QueuedConnection);
  connect(model_, &QAbstractItemModel::layoutChanged, this, resync, Qt::QueuedConnection);
  connect(model_, &QAbstractItemModel::columnsInserted, this, resync, Qt::QueuedConnection);
  connect(model_, &QAbstractItemModel::columnsRemoved, this, resync, Qt::QueuedConnection);
  LayoutOverlays();
}

StringGrid::~StringGrid() = default;

QTableView* StringGrid::MakeOverlay(FixedAreaModel* area) {
  auto* view = new QTableView(this);
  view->setModel(area);
  SetupHeaders(view);
  view->setFocusPolicy(Qt::NoFocus);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setFrameShape(QFrame::NoFrame);
  view->setStyleSheet("QTableView { border: none; }");
  // Wheel and clicks over a fixed area act on the grid itself.
  view->setAttribute(Qt::WA_TransparentForMouseEvents);
  view->hide();
  return view;
}

int StringGrid::FixedHeight() const {
  int height = 0;
  for (int r = 0; r < std::min(FixedRows(), RowCount()); ++r) height += rowHeight(r);
  return height;
}

int StringGrid::FixedWidth() const {
  int width = 0;
  for (int c = 0; c < std::min(FixedCols(), ColCount()); ++c) width += columnWidth(c);
  return width;
}

void StringGrid::LayoutOverlays() {
  if (!cornerView_) return;  // still being built
  const QRect area = viewport()->geometry();
  const int fixedHeight = std::min(FixedHeight(), area.height());
  const int fixedWidth = std::min(FixedWidth(), area.width());
  const bool rows = FixedRows() > 0 && RowCount() > 0 && ColCount() > 0;
  const bool cols = FixedCols() > 0 && RowCount() > 0 && ColCount() > 0;

  topView_->setVisible(rows);
  leftView_->setVisible(cols);
  cornerView_->setVisible(rows && cols);
  if (rows) {
    topView_->setGeometry(area.x(), area.y(), area.width(), fixedHeight);
    topView_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    topView_->raise();
  }
  if (cols) {
    leftView_->setGeometry(area.x(), area.y(), fixedWidth, area.height());
    leftView_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    leftView_->raise();
  }
  if (rows && cols) {
    cornerView_->setGeometry(area.x(), area.y(), fixedWidth, fixedHeight);
    cornerView_->raise();
  }
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  LayoutOverlays();
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  LayoutOverlays();
}

void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (!index.isValid()) return;
  // A cell that ends up under a fixed area is scrolled out from under it.
  if (index.row() >= FixedRows()) {
    const int top = rowViewportPosition(index.row());
    if (top < FixedHeight())
      verticalScrollBar()->setValue(verticalScrollBar()->value() - (FixedHeight() - top));
  }
  if (index.column() >= FixedCols()) {
    const int left = columnViewportPosition(index.column());
    if (left < FixedWidth())
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (FixedWidth() - left));
  }
}

void StringGrid::SetColCount(int count) { model_->SetColCount(count); }
void StringGrid::SetRowCount(int count) { model_->SetRowCount(count); }

void StringGrid::SetFixedRows(int count) {
  model_->SetFixedRows(count);
  LayoutOverlays();
}

void StringGrid::SetFixedCols(int count) {
  model_->SetFixedCols(count);
  LayoutOverlays();
}

void StringGrid::EditRows(const std::function<void(CellRows& rows, int& colCount)>& edit) {
  model_->EditRows(edit);
  LayoutOverlays();
}

void StringGrid::EndUpdate() {
  model_->EndUpdate();
  LayoutOverlays();
}

void StringGrid::SetColWidth(int column, int width) {
  if (column < 0 || column >= ColCount()) return;
  setColumnWidth(column, std::max(width, 0));
}

int StringGrid::DefaultColWidth() const { return horizontalHeader()->defaultSectionSize(); }

void StringGrid::SetDefaultColWidth(int width) {
  for (QTableView* view : {static_cast<QTableView*>(this), topView_, leftView_, cornerView_})
    view->horizontalHeader()->setDefaultSectionSize(width);
  LayoutOverlays();
}

void StringGrid::SetRowHeight(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  setRowHeight(row, std::max(height, 0));
}

int StringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void StringGrid::SetDefaultRowHeight(int height) {
  for (QTableView* view : {static_cast<QTableView*>(this), topView_, leftView_, cornerView_})
    view->verticalHeader()->setDefaultSectionSize(height);
  LayoutOverlays();
}

int StringGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : FixedCols(); }
int StringGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : FixedRows(); }

void StringGrid::SetCurrentCell(int column, int row) {
  const QModelIndex at = model_->index(row, column);
  if (at.isValid()) setCurrentIndex(at);
}

GridRect StringGrid::Selection() const {
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) {
    return {Col(), Row(), Col(), Row()};
  }
  GridRect rect{selection.first().left(), selection.first().top(), selection.first().right(),
                selection.first().bottom()};
  for (const QItemSelectionRange& range : selection) {
    rect.left = std::min(rect.left, range.left());
    rect.top = std::min(rect.top, range.top());
    rect.right = std::max(rect.right, range.right());
    rect.bottom = std::max(rect.bottom, range.bottom());
  }
  return rect;
}

void StringGrid::SetSelection(const GridRect& rect) {
  const QModelIndex from = model_->index(rect.top, rect.left);
  const QModelIndex to = model_->index(rect.bottom, rect.right);
  if (!from.isValid() || !to.isValid()) {
    selectionModel()->clearSelection();
    return;
  }
  selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
  selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
}

void StringGrid::SetCellDelegate(QAbstractItemDelegate* delegate) {
  // The fixed areas are views of their own over the same rows and columns.
  for (QTableView* view : {static_cast<QTableView*>(this), topView_, leftView_, cornerView_})
    view->setItemDelegate(delegate);
}

namespace {

class DrawCellDelegate final : public QStyledItemDelegate {
 public:
  DrawCellDelegate(StringGrid::DrawCellHandler handler, QObject* parent)
      : QStyledItemDelegate(parent), handler_(std::move(handler)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->setClipRect(option.rect);
    handler_(*painter, option.rect, index.column(), index.row(),
             option.state.testFlag(QStyle::State_Selected), option.state.testFlag(QStyle::State_HasFocus));
    painter->restore();
  }

 private:
  StringGrid::DrawCellHandler handler_;
};

}  // namespace

void StringGrid::SetDrawCell(DrawCellHandler handler) {
  delete drawCellDelegate_;
  drawCellDelegate_ = nullptr;
  if (handler) {
    drawCellDelegate_ = new DrawCellDelegate(std::move(handler), this);
  } else {
    drawCellDelegate_ = new QStyledItemDelegate(this);
  }
  SetCellDelegate(drawCellDelegate_);
  viewport()->update();
}

void StringGrid::MouseToCell(const QPoint& point, int& column, int& row) const {
  column = row = -1;
  if (point.x() < 0 || point.y() < 0) return;
  if (point.y() < FixedHeight()) {
    int y = 0;
    for (int r = 0; r < std::min(FixedRows(), RowCount()); ++r) {
      y += rowHeight(r);
      if (point.y() < y) {
        row = r;
        break;
      }
    }
  } else {
    row = rowAt(point.y());
  }
  if (point.x() < FixedWidth()) {
    int x = 0;
    for (int c = 0; c < std::min(FixedCols(), ColCount()); ++c) {
      x += columnWidth(c);
      if (point.x() < x) {
        column = c;
        break;
      }
    }
  } else {
    column = columnAt(point.x());
  }
  if (row < 0 || column < 0) column = row = -1;
}

void StringGrid::SetEditing(bool editing) {
  model_->SetEditable(editing);
  setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}

}  // namespace tessaro

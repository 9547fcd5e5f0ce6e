#include "tools/ui/workspace_page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <array>

#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ui/grid_helpers.h"
#include "platform/qt_colour.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

constexpr std::array<int, kWorkspaceGridColumns> kColumnWidths = {230, 48, 49, 43, 36, 34, 41, 243,
                                                                  228, 32, 40, 42, 32, 35, 38, 189};
constexpr std::uint32_t kWhite = 0x00FFFFFF;

}  // namespace

void WorkspaceGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  std::uint32_t colour = text.isEmpty() ? kWorkspaceMissingColour : kWorkspaceFoundColour;
  if (index.row() == 0 || index.column() == 0 || index.column() == 8) colour = kWhite;
  if (option.state & QStyle::State_Selected) colour = kWorkspaceSelectedColour;
  painter->save();
  painter->fillRect(option.rect, ToQColor(colour));
  painter->setClipRect(option.rect);
  // The grid's font, in its fixed rows too (they are views of their own).
  const auto* grid = qobject_cast<const QWidget*>(parent());
  painter->setFont(grid ? grid->font() : option.font);
  painter->setPen(option.palette.color(QPalette::Text));
  painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    text);
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = ToQColor(colour);
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())
        ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
  painter->restore();
}

bool WorkspaceGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPos(), text, view);
  }
  return true;
}

MouseMoveHook::MouseMoveHook(QWidget* target, std::function<void(QPoint)> onMove)
    : QObject(target), onMove_(std::move(onMove)) {
  target->setMouseTracking(true);
  target->installEventFilter(this);
}

bool MouseMoveHook::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseMove && onMove_)
    onMove_(static_cast<QMouseEvent*>(event)->position().toPoint());
  return false;
}

ReplacementList ReplacementListOf(const StringGrid& grid) {
  ReplacementList list;
  list.columns = grid.ColCount();
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
    list.rows.emplace_back(grid.Cell(0, row), grid.Cell(1, row));
  return list;
}

bool LoadListFile(StringGrid& grid, const FileDialogRequest& dialog) {
  const std::optional<std::string> path = Prompts().OpenFile(dialog);
  if (!path) return false;
  FileGrid table;
  std::string error;
  if (!ReadListFile(*path, table, error)) {
    ShowError(error);
    return false;
  }
  ToStringGrid(table, grid);
  return true;
}

bool SaveListFile(const StringGrid& grid, const FileDialogRequest& dialog) {
  const std::optional<std::string> path = Prompts().SaveFile(dialog);
  if (!path) return false;
  if (SaveGridCsv(&grid, *path)) return true;
  ShowError("Unable to save list: " + *path);
  return false;
}

void AddListRow(StringGrid& grid) { grid.SetRowCount(grid.RowCount() + 1); }

void ShowWorkspaceCheck(const WorkspaceCheck& check, StringGrid& grid) {
  grid.Assign(WorkspaceGridRows(check), kWorkspaceGridColumns);
  grid.SetFixedRows(1);
  for (int column = 0; column < kWorkspaceGridColumns; ++column)
    grid.SetColWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
}

}  // namespace tessaro

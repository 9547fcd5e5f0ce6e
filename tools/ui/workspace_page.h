#pragma once
// The "Workspace" page's parts that are not form members: how the result grid paints its
// cells, the mouse-move hook behind its cell hint, and the find/replace lists as grids (read
// for re-mapping, loaded from and saved to list files, grown by a row).

#include <QObject>
#include <QPoint>
#include <QStyledItemDelegate>
#include <functional>

#include "platform/prompts.h"
#include "tools/workspace_check.h"

namespace tessaro {

class StringGrid;

// The result grid's colours (0x00BBGGRR): a cell holding text, an empty cell, a selected cell.
inline constexpr std::uint32_t kWorkspaceFoundColour = 0x0000FF00;
inline constexpr std::uint32_t kWorkspaceMissingColour = 0x000000FF;
inline constexpr std::uint32_t kWorkspaceSelectedColour = 0x00C56A31;

// Paints the result grid: white for the header row and for the path columns 0 and 8; every
// other cell green when it holds text and red when it is empty; a selected cell blue instead.
// The text stands 2 pixels right of and below the cell's corner, clipped to the cell; the cell
// with the focus gets a focus rectangle. A cell's tooltip is its whole text.
class WorkspaceGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};

// Calls onMove with the position of every mouse move over target (mouse tracking switched on),
// and lets the event go on. Owned by target.
class MouseMoveHook : public QObject {
  Q_OBJECT
 public:
  MouseMoveHook(QWidget* target, std::function<void(QPoint)> onMove);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(QPoint)> onMove_;
};

// The grid's rows below its fixed rows as find/replace pairs, with the grid's column count.
ReplacementList ReplacementListOf(const StringGrid& grid);

// Asks for a list file with dialog and loads it into grid, as wide and as long as the file. A
// file that cannot be read is reported and the grid stays as it was. True when loaded.
bool LoadListFile(StringGrid& grid, const FileDialogRequest& dialog);
// Asks for a file name with dialog and writes the whole grid as comma-separated lines; a file
// that cannot be written is reported. True when written.
bool SaveListFile(const StringGrid& grid, const FileDialogRequest& dialog);
// Appends one empty row.
void AddListRow(StringGrid& grid);

// Shows a check's rows in the result grid: 16 columns, one fixed row, the page's column widths.
void ShowWorkspaceCheck(const WorkspaceCheck& check, StringGrid& grid);

}  // namespace tessaro

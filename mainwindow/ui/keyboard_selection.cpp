#include "mainwindow/ui/keyboard_selection.h"

#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>
#include <vector>

namespace tessaro {
namespace {

std::vector<int> SelectedRowsOf(const QListWidget& list) {
  std::vector<int> rows;
  for (const QModelIndex& index : list.selectionModel()->selectedIndexes()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

class KeyboardSelectionFilter final : public QObject {
 public:
  KeyboardSelectionFilter(QListWidget* list, std::function<void()> changed)
      : QObject(list), list_(list), changed_(std::move(changed)) {
    list->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != list_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) return false;
    // The list handles the key here, so the selection can be compared before and after.
    const std::vector<int> before = SelectedRowsOf(*list_);
    static_cast<QObject*>(list_)->event(event);
    if (SelectedRowsOf(*list_) != before) changed_();
    // A key the list ignored goes on to its parents as usual (the list ignores it once more).
    return event->isAccepted();
  }

 private:
  QListWidget* list_;
  std::function<void()> changed_;
};

}  // namespace

void OnKeyboardSelection(QListWidget* list, std::function<void()> changed) {
  new KeyboardSelectionFilter(list, std::move(changed));
}

}  // namespace tessaro

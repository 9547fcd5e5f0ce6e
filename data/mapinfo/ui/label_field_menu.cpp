#include "data/mapinfo/ui/label_field_menu.h"

#include <QAction>
#include <QMenu>

#include "data/mapinfo/tab_grid.h"
#include "platform/text_codec.h"

namespace tessaro {

std::unique_ptr<QMenu> MakeLabelFieldMenu(TabGrid& layer, std::function<void()> redraw) {
  auto menu = std::make_unique<QMenu>();
  for (std::size_t i = 0; i < layer.labelFields.size(); ++i) {
    QAction* action = menu->addAction(DisplayText(layer.labelFields[i].caption));
    action->setCheckable(true);
    action->setChecked(layer.labelFields[i].checked);
    action->setData(static_cast<int>(i));
    // triggered fires for the user's clicks only, never for setChecked above.
    QObject::connect(action, &QAction::triggered, action,
                     [&layer, action, redraw] { LabelFieldClick(layer, *action, redraw); });
  }
  return menu;
}

void LabelFieldClick(TabGrid& layer, const QAction& action, const std::function<void()>& redraw) {
  bool ok = false;
  const int index = action.data().toInt(&ok);
  if (!ok || index < 0 || index >= static_cast<int>(layer.labelFields.size())) return;
  layer.labelFields[static_cast<std::size_t>(index)].checked = action.isChecked();
  if (layer.image != nullptr && redraw) redraw();
}

}  // namespace tessaro

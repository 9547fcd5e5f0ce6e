#pragma once
// The label-field menu of a map layer: one checkable action per field of the layer, then
// "MI_ItemIndex", built from TabGrid::labelFields and kept in step with them.

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace tessaro {

class TabGrid;

// A new menu with one checkable action per entry of layer.labelFields (data() = the entry's
// index, checked as the entry is). Each action's toggle goes to LabelFieldClick; redraw draws
// the layer again. The layer must outlive the menu.
std::unique_ptr<QMenu> MakeLabelFieldMenu(TabGrid& layer, std::function<void()> redraw);
// Takes the action's check state into the layer's entry of its index; when the layer has an
// image, runs redraw. Nothing for an action whose index is not an entry.
void LabelFieldClick(TabGrid& layer, const QAction& action, const std::function<void()>& redraw);

}  // namespace tessaro

#pragma once
// Lists whose selection draws a plot draw it again when a key, not only a click, changes the
// selection.

#include <functional>

class QListWidget;

namespace tessaro {

// Runs changed after a key press in list that changed its selection (arrows, Page Up/Down,
// Home, End, Space, Ctrl+A). The Delete key is left to the list's other filters. A selection
// made by code runs nothing.
void OnKeyboardSelection(QListWidget* list, std::function<void()> changed);

}  // namespace tessaro

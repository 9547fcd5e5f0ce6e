#pragma once
// Files dropped on a window: the first local file of a drag, and widgets that would take a drop
// themselves (a text memo inserts the text of a dragged file) handing file drops on instead.

#include <QList>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tessaro {

// The first local file among urls, as path bytes; nullopt when there is none.
std::optional<std::string> FirstLocalFile(const QList<QUrl>& urls);

// From now on widget (and a scroll area's viewport) accepts drags holding local files and hands
// their drop to open, queued so that the drag ends first; other drags stay the widget's.
void PassFileDrops(QWidget* widget, std::function<void(const QList<QUrl>&)> open);

}  // namespace tessaro

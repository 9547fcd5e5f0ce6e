#include "mainwindow/ui/file_drops.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>

namespace tessaro {
namespace {

class FileDropFilter final : public QObject {
 public:
  FileDropFilter(QObject* parent, std::function<void(const QList<QUrl>&)> open)
      : QObject(parent), open_(std::move(open)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
      return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    if (!data || !FirstLocalFile(data->urls())) return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
      QTimer::singleShot(0, this, [open = open_, urls = data->urls()] { open(urls); });
    }
    return true;
  }

 private:
  std::function<void(const QList<QUrl>&)> open_;
};

}  // namespace

std::optional<std::string> FirstLocalFile(const QList<QUrl>& urls) {
  for (const QUrl& url : urls)
    if (url.isLocalFile()) return QFile::encodeName(url.toLocalFile()).toStdString();
  return std::nullopt;
}

void PassFileDrops(QWidget* widget, std::function<void(const QList<QUrl>&)> open) {
  auto* filter = new FileDropFilter(widget, std::move(open));
  widget->installEventFilter(filter);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(filter);
}

}  // namespace tessaro

#include "platform/settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace tessaro::settings {
namespace {

std::string& OverrideFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string StorePath() {
  QString folder;
  if (!OverrideFolder().empty()) {
    folder = QString::fromStdString(OverrideFolder());
  } else {
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kesk";
  }
  return (folder + "/Kesk.ini").toStdString();
}

std::unique_ptr<QSettings> OpenStore() {
  const QString path = QString::fromStdString(StorePath());
  QDir().mkpath(QFileInfo(path).absolutePath());
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void UseFolder(const std::string& folder) { OverrideFolder() = folder; }

}  // namespace tessaro::settings

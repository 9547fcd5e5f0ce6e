#include "foundation/settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThread>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>
#include <vector>

#include "foundation/conversions.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"

namespace tessaro {
namespace {

// A key of the old store existed apart from its values (reading created it, and the
// multi-string writer only writes into an existing key). Groups of the INI store exist only
// through their entries, so every created key holds this marker. Value names are escaped so
// that none can clash with it.
const QString kKeyMarker = QStringLiteral("%key");
const QString kDefaultValueName = QStringLiteral("%default");

// Key names are bytes, shown to the store as UTF-8 where valid (Latin-1 otherwise).
std::vector<QString> KeyPath(const std::string& subkey) {
  std::vector<QString> parts;
  std::string part;
  for (char c : subkey + '/') {
    if (c != '\\' && c != '/') {
      part += c;
    } else if (!part.empty()) {
      parts.push_back(DisplayText(part));
      part.clear();
    }
  }
  return parts;
}

QString ValueKey(const std::string& name) {
  if (name.empty()) return kDefaultValueName;
  QString escaped = DisplayText(name);
  escaped.replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
  return escaped;
}

// Enters the groups of the key path; with create set, marks each level as an existing key.
// Returns false when the key does not exist and create is off.
bool EnterKey(QSettings& store, const std::vector<QString>& path, bool create) {
  if (create) store.setValue(kKeyMarker, QString());
  for (const QString& part : path) {
    store.beginGroup(part);
    if (create) {
      if (!store.contains(kKeyMarker)) store.setValue(kKeyMarker, QString());
    } else if (!store.contains(kKeyMarker) && store.childKeys().isEmpty() && store.childGroups().isEmpty()) {
      return false;
    }
  }
  return true;
}

// Texts that are valid UTF-8 are kept readable in the file; other bytes go in as a byte array
// so that none is lost.
QVariant StoredText(const std::string& value) {
  if (IsValidUtf8(value)) return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
  return QByteArray(value.data(), static_cast<qsizetype>(value.size()));
}

bool ReadText(const QVariant& stored, std::string& text) {
  if (!stored.isValid()) {
    text.clear();
    return true;
  }
  if (stored.typeId() == QMetaType::QByteArray) {
    text = stored.toByteArray().toStdString();
    return true;
  }
  if (stored.typeId() == QMetaType::QString) {
    text = stored.toString().toUtf8().toStdString();
    return true;
  }
  return false;
}

// Says once that the settings could not be saved; again only after a write that succeeded. A
// write from another thread is told on the thread of the application's windows.
std::atomic<bool> unsavedReported{false};

void ReportUnsaved(const std::string& reason) {
  if (unsavedReported.exchange(true)) return;
  const std::string text = "The settings could not be saved to " + settings::StorePath() + ": " + reason;
  const auto show = [text] { Prompts().Message(text, "Tessaro", PromptIcon::Error); };
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() == application->thread()) {
    show();
  } else {
    QMetaObject::invokeMethod(application, show, Qt::QueuedConnection);
  }
}

// Writes the store's changes to its file: false, after saying so, when they did not arrive.
bool Saved(QSettings& store) {
  store.sync();
  switch (store.status()) {
    case QSettings::NoError:
      unsavedReported = false;
      return true;
    case QSettings::FormatError:
      ReportUnsaved("the file is not a settings file");
      return false;
    default:
      ReportUnsaved("the file cannot be written");
      return false;
  }
}

}  // namespace

bool RegWriteString(const std::string& name, const std::string& value, const std::string& subkey) {
  auto store = settings::OpenStore();
  EnterKey(*store, KeyPath(subkey), true);
  store->setValue(ValueKey(name), StoredText(value));
  return Saved(*store);
}

std::string RegReadString(const std::string& name, const std::string& subkey) {
  auto store = settings::OpenStore();
  EnterKey(*store, KeyPath(subkey), true);
  std::string text;
  if (!ReadText(store->value(ValueKey(name)), text)) {
    Prompts().Message("Invalid data type for '" + name + "'", "Tessaro", PromptIcon::Error);
    return {};
  }
  return text;
}

bool RegValueExists(const std::string& name, const std::string& subkey) {
  auto store = settings::OpenStore();
  return EnterKey(*store, KeyPath(subkey), false) && store->contains(ValueKey(name));
}

bool RegWriteMultiString(const std::string& name, const std::string& value, const std::string& subkey) {
  auto store = settings::OpenStore();
  if (!EnterKey(*store, KeyPath(subkey), false)) return false;
  store->setValue(ValueKey(name), StoredText(value.substr(0, value.find('\0'))));
  return Saved(*store);
}

std::string RegReadMultiString(const std::string& name, const std::string& subkey) {
  auto store = settings::OpenStore();
  if (!EnterKey(*store, KeyPath(subkey), false)) return {};
  const QVariant stored = store->value(ValueKey(name));
  std::string text;
  if (!ReadText(stored, text)) {
    // A list (a hand-edited value with commas) reads as its first item, as a multi-string
    // read stops at the first string's end.
    const QStringList items = stored.toStringList();
    text = items.isEmpty() ? std::string() : items.front().toUtf8().toStdString();
  }
  return text.substr(0, text.find('\0'));
}

bool SaveFormPlace(const std::string& hint, const FormPlace& place, const std::string& subkey) {
  bool saved = RegWriteString(hint + ".Width", std::to_string(place.width), subkey);
  saved = RegWriteString(hint + ".Height", std::to_string(place.height), subkey) && saved;
  saved = RegWriteString(hint + ".Top", std::to_string(place.top), subkey) && saved;
  return RegWriteString(hint + ".Left", std::to_string(place.left), subkey) && saved;
}

FormPlace RestoreFormPlace(const std::string& subkey, const std::string& hint, const FormPlace& current,
                           const FormPlace& desktop) {
  FormPlace place;
  place.height = ToInteger(RegReadString(hint + ".Height", subkey), current.height);
  place.width = ToInteger(RegReadString(hint + ".Width", subkey), current.width);
  place.left = ToInteger(RegReadString(hint + ".Left", subkey), current.left);
  place.top = ToInteger(RegReadString(hint + ".Top", subkey), current.top);
  return KeepOnDesktop(place, desktop);
}

FormPlace KeepOnDesktop(FormPlace place, const FormPlace& desktop) {
  if (place.left > desktop.left + desktop.width - place.width) {
    place.left = desktop.left + desktop.width - place.width;
  }
  if (place.left < desktop.left - 10) place.left = desktop.left;
  // The top is compared with the desktop's height, not its bottom edge, as the windows
  // were always placed; a window may thus hang below the desktop's lower edge.
  if (place.top > desktop.height) place.top = desktop.height - place.height;
  if (place.top < -30) place.top = 0;
  return place;
}

}  // namespace tessaro

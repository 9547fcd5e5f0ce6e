#include "platform/shell.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <cstdlib>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

// Names and paths go to the system in its own 8-bit form, so no byte of a name is lost.
QString SystemText(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

bool HasGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool LooksLikeUrl(const std::string& target) {
  const auto colon = target.find(':');
  // "C:" style drive letters are not schemes.
  return colon != std::string::npos && colon > 1 && target.compare(colon, 3, "://") == 0;
}

class DesktopShell final : public ShellInterface {
 public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) override {
    if (program.empty()) return false;
    QStringList list;
    for (const std::string& argument : arguments) list << SystemText(argument);
    return QProcess::startDetached(SystemText(program), list, SystemText(folder));
  }

  bool OpenDocument(const std::string& target) override {
    if (target.empty()) return false;
    const QUrl url =
        LooksLikeUrl(target) ? QUrl(QString::fromStdString(target)) : QUrl::fromLocalFile(SystemText(target));
    // The desktop services need a GUI application; without one the freedesktop opener serves.
    if (HasGuiApplication()) return QDesktopServices::openUrl(url);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
  }

  bool ShowItem(const std::string& path) override {
    if (path.empty()) return false;
    const QString file = SystemText(path);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
      QDBusMessage call = QDBusMessage::createMethodCall(
          QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
          QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
      call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
      const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
      if (reply.type() == QDBusMessage::ReplyMessage) return true;
    }
    const QFileInfo info(file);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return OpenDocument(QFile::encodeName(folder).toStdString());
  }

  void SetClipboardText(const std::string& text) override {
    if (HasGuiApplication()) QGuiApplication::clipboard()->setText(DisplayText(text));
  }
};

DesktopShell desktop;
ShellInterface* installed = &desktop;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string FindProgram(const char* name) {
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  return found.isEmpty() ? std::string() : QFile::encodeName(found).toStdString();
}

}  // namespace

ShellInterface& Shell() { return *installed; }

ShellInterface* SetShell(ShellInterface* shell) {
  ShellInterface* previous = installed;
  installed = shell ? shell : &desktop;
  return previous;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> parts;
  std::string current;
  bool inPart = false;
  bool quoted = false;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    if (quoted) {
      if (c != '"') {
        current.push_back(c);
      } else if (i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
        current.push_back('"');
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = inPart = true;
    } else if (c == ' ' || c == '\t') {
      if (inPart) parts.push_back(std::move(current));
      current.clear();
      inPart = false;
    } else {
      current.push_back(c);
      inPart = true;
    }
  }
  if (inPart) parts.push_back(std::move(current));
  return parts;
}

bool StartCommandLine(std::string_view commandLine, const std::string& folder) {
  std::vector<std::string> parts = SplitCommandLine(commandLine);
  if (parts.empty()) return false;
  const std::string program = parts.front();
  parts.erase(parts.begin());
  return Shell().StartDetached(program, parts, folder);
}

bool StartTerminal(const std::string& folder) {
  const std::string chosen = Environment("TERMINAL");
  if (!chosen.empty()) return StartCommandLine(chosen, folder);
  for (const char* name : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"}) {
    const std::string program = FindProgram(name);
    if (!program.empty()) return Shell().StartDetached(program, {}, folder);
  }
  return false;
}

namespace {

// The editor's command line split into program and arguments; empty without $VISUAL or $EDITOR.
std::vector<std::string> EditorCommand() {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    std::vector<std::string> parts = SplitCommandLine(Environment(variable));
    if (!parts.empty()) return parts;
  }
  return {};
}

}  // namespace

bool StartTextEditor(const std::string& path) {
  std::vector<std::string> parts = EditorCommand();
  if (parts.empty()) return Shell().OpenDocument(path);
  const std::string program = parts.front();
  parts.erase(parts.begin());
  parts.push_back(path);
  return Shell().StartDetached(program, parts, {});
}

std::string TextEditorCommandLine(const std::string& path) {
  const std::vector<std::string> parts = EditorCommand();
  std::string line = parts.empty() ? std::string("xdg-open") : std::string();
  for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
  return line + " \"" + path + "\"";
}

}  // namespace tessaro

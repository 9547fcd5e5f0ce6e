#include "platform/shell.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

// Names and paths go to the system in its own 8-bit form, so no byte of a name is lost.
// The path made absolute, as bytes.
std::string AbsolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  char here[4096];
  if (!::getcwd(here, sizeof here)) return path;
  std::string absolute(here);
  absolute.push_back('/');
  absolute.append(path);
  return absolute;
}

// A file URL that carries the path's exact bytes, percent-encoded: a Latin-1 name is no UTF-8.
QUrl LocalFileUrl(const std::string& path) {
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(AbsolutePath(path)).toPercentEncoding("/"));
}

bool HasGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool LooksLikeUrl(const std::string& target) {
  const auto colon = target.find(':');
  // "C:" style drive letters are not schemes.
  return colon != std::string::npos && colon > 1 && target.compare(colon, 3, "://") == 0;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's path: as given when it names a folder, else the first match on the PATH.
std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* search = std::getenv("PATH");
  std::string_view rest = search ? search : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    std::string candidate(folder.empty() ? std::string_view(".") : folder);  // empty: current folder
    candidate.push_back('/');
    candidate.append(program);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

void ReportChildError(int pipe) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = ::write(pipe, &error, sizeof error);
}

// Starts program detached (its own session, reparented at once) with the exact bytes of its
// path, arguments and folder: Qt's process start takes names as UTF-8 and would change a
// Latin-1 name. True once the program has been executed.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder) {
  const std::string path = ProgramPath(program);
  if (path.empty()) return false;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) {
      if (grandchild < 0) ReportChildError(report[1]);
      ::_exit(0);
    }
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
      ReportChildError(report[1]);
      ::_exit(127);
    }
    ::execv(path.c_str(), argv.data());
    ReportChildError(report[1]);
    ::_exit(127);
  }
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when the program was executed.
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return got == 0;
}

class DesktopShell final : public ShellInterface {
 public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) override {
    if (program.empty()) return false;
    return SpawnDetached(program, arguments, folder);
  }

  bool OpenDocument(const std::string& target) override {
    if (target.empty()) return false;
    const QUrl url =
        LooksLikeUrl(target) ? QUrl(QString::fromStdString(target)) : LocalFileUrl(target);
    // The desktop services need a GUI application; without one the freedesktop opener serves.
    if (HasGuiApplication()) return QDesktopServices::openUrl(url);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
  }

  bool ShowItem(const std::string& path) override {
    if (path.empty()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
      QDBusMessage call = QDBusMessage::createMethodCall(
          QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
          QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
      call << QStringList{LocalFileUrl(path).toString()} << QString();
      const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
      if (reply.type() == QDBusMessage::ReplyMessage) return true;
    }
    struct stat info {};
    const bool isFolder = ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    const std::string absolute = AbsolutePath(path);
    return OpenDocument(isFolder ? absolute : absolute.substr(0, absolute.rfind('/') + 1));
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

bool StartTextEditor(const std::string& given) {
  const std::string path = AbsolutePath(given);
  std::vector<std::string> parts = EditorCommand();
  if (parts.empty()) return Shell().OpenDocument(path);
  const std::string program = parts.front();
  parts.erase(parts.begin());
  parts.push_back(path);
  return Shell().StartDetached(program, parts, {});
}

std::string TextEditorCommandLine(const std::string& given) {
  const std::string path = AbsolutePath(given);
  const std::vector<std::string> parts = EditorCommand();
  std::string line = parts.empty() ? std::string("xdg-open") : std::string();
  for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
  return line + " \"" + path + "\"";
}

}  // namespace tessaro

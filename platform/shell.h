#pragma once
// Our layer over the desktop: starting programs, the desktop's opener, the file manager and
// the clipboard. Programs are always started detached and never through a shell string, so a
// "&" or "|" in a folder or file name is just a character. Tests install RecordingShell.

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

class ShellInterface {
 public:
  virtual ~ShellInterface() = default;
  // Starts program with arguments, detached, in folder ("" keeps ours). True when it started.
  virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder) = 0;
  // Opens a file, folder or web address with the desktop's opener. True when handed over.
  virtual bool OpenDocument(const std::string& target) = 0;
  // Shows path selected in the file manager, else opens its folder. True when either worked.
  virtual bool ShowItem(const std::string& path) = 0;
  // Puts text on the clipboard; does nothing without a GUI application.
  virtual void SetClipboardText(const std::string& text) = 0;
};

// The installed implementation; the desktop one until another is installed.
ShellInterface& Shell();
// Installs an implementation (not owned); nullptr restores the desktop one. Returns the previous.
ShellInterface* SetShell(ShellInterface* shell);

class ScopedShell {
 public:
  explicit ScopedShell(ShellInterface& shell) : previous_(SetShell(&shell)) {}
  ~ScopedShell() { SetShell(previous_); }
  ScopedShell(const ScopedShell&) = delete;
  ScopedShell& operator=(const ScopedShell&) = delete;

 private:
  ShellInterface* previous_;
};

// A command line split into program and arguments: blanks separate, double quotes group (and
// are removed), a doubled quote inside quotes stands for one. Empty for a blank line.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// Starts a command line (split as above) detached in folder; false for an empty line.
bool StartCommandLine(std::string_view commandLine, const std::string& folder = {});
// Starts a terminal emulator whose working folder is folder: $TERMINAL, else the first of the
// usual emulators found on the PATH. False when none could be started.
bool StartTerminal(const std::string& folder);
// Opens path in $VISUAL, else $EDITOR, else with the desktop's opener, always as an absolute
// path (a name starting with "-" or "+" is no option). False when that failed.
bool StartTextEditor(const std::string& path);
// The command line StartTextEditor runs for path, as text for messages.
std::string TextEditorCommandLine(const std::string& path);

}  // namespace tessaro

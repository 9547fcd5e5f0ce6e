#pragma once
// Every message box, question, input box and file or folder dialog of the program goes through
// this interface. The windows install the Qt implementation; tests install ScriptedPrompts.

#include <optional>
#include <string>
#include <vector>

namespace tessaro {

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// What a file dialog shows. Filter uses Qt's form: "CSV files (*.csv);;All files (*)".
struct FileDialogRequest {
  std::string title;
  std::string folder;         // initial folder, "" for the current one
  std::string fileName;       // proposed file name (save) or initial selection (open)
  std::string filter;
  std::string defaultSuffix;  // appended by a save dialog when the user typed none, without "."
};

class PromptInterface {
 public:
  virtual ~PromptInterface() = default;

  // A modal message with an OK button.
  virtual void Message(const std::string& text, const std::string& title, PromptIcon icon) = 0;
  // A message that closes itself after milliseconds (or earlier when the user closes it).
  virtual void TimedMessage(const std::string& text, const std::string& title, int milliseconds) = 0;
  // A question; returns the button pressed (Cancel, or No for YesNo, when the box is closed).
  virtual PromptAnswer Question(const std::string& text, const std::string& title,
                                PromptButtons buttons, PromptIcon icon) = 0;
  // A one-line input box; nullopt when cancelled.
  virtual std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                               const std::string& initial) = 0;
  // File and folder dialogs; nullopt (or an empty list) when cancelled. Paths use "/".
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::vector<std::string> OpenFiles(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) = 0;
};

// The installed implementation. Before any is installed, a silent one answers every request
// with Cancel (No for Yes/No questions) or nothing, so headless code never blocks.
PromptInterface& Prompts();

// Installs an implementation (not owned); nullptr restores the silent one. Returns the previous.
PromptInterface* SetPrompts(PromptInterface* prompts);

// Shorthands for the common calls.
inline void ShowMessage(const std::string& text, const std::string& title = "Tessaro") {
  Prompts().Message(text, title, PromptIcon::Information);
}
inline void ShowError(const std::string& text, const std::string& title = "Error") {
  Prompts().Message(text, title, PromptIcon::Error);
}

}  // namespace tessaro

#pragma once
// The prompt interface on Qt's dialogs, installed by the program's entry point.

#include <QPointer>
#include <QWidget>

#include "platform/prompts.h"

namespace tessaro {

class QtPrompts final : public PromptInterface {
 public:
  // Dialogs are parented to the active window, else to fallbackParent.
  explicit QtPrompts(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}

  void Message(const std::string& text, const std::string& title, PromptIcon icon) override;
  void TimedMessage(const std::string& text, const std::string& title, int milliseconds) override;
  PromptAnswer Question(const std::string& text, const std::string& title, PromptButtons buttons,
                        PromptIcon icon) override;
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) override;

 private:
  QWidget* Parent() const;
  // A file dialog in QFileDialog::AcceptMode acceptMode; nullopt when cancelled.
  std::optional<std::string> RunFileDialog(const FileDialogRequest& request, int acceptMode) const;
  QPointer<QWidget> fallbackParent_;
};

}  // namespace tessaro

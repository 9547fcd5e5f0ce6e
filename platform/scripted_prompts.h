#pragma once
// A prompt implementation that answers from a script and records what was asked.
// Tests install it with ScopedPrompts; nothing modal is ever shown.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompts.h"

namespace tessaro {

class ScriptedPrompts final : public PromptInterface {
 public:
  enum class Kind { Message, TimedMessage, Question, InputText, OpenFile, OpenFiles, SaveFile, ChooseFolder };

  struct Asked {
    Kind kind = Kind::Message;
    std::string title;
    std::string text;  // message or prompt text; the dialog's proposed file name for SaveFile
    int milliseconds = 0;
    PromptButtons buttons = PromptButtons::Ok;
    FileDialogRequest request;
  };

  // Answers for questions, taken in order. With none left, a question answers Cancel
  // (No for Yes/No questions).
  void AnswerQuestion(PromptAnswer answer) { questionAnswers_.push_back(answer); }
  // Answers for input boxes, file and folder dialogs, taken in order; nullopt means cancelled.
  // OpenFiles splits its answer on '\n'. With none left, the dialog is cancelled.
  void AnswerText(std::optional<std::string> answer) { textAnswers_.push_back(std::move(answer)); }

  const std::vector<Asked>& Log() const { return asked_; }
  // The texts of everything asked, in order.
  std::vector<std::string> Texts() const;
  // True when any message or question text contains part.
  bool Saw(const std::string& part) const;
  void Clear();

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
  std::optional<std::string> NextText();
  Asked& Record(Kind kind, const std::string& title, const std::string& text);

  std::deque<PromptAnswer> questionAnswers_;
  std::deque<std::optional<std::string>> textAnswers_;
  std::vector<Asked> asked_;
};

// Installs prompts for the lifetime of the object and restores the previous ones after.
class ScopedPrompts {
 public:
  explicit ScopedPrompts(PromptInterface& prompts) : previous_(SetPrompts(&prompts)) {}
  ~ScopedPrompts() { SetPrompts(previous_); }
  ScopedPrompts(const ScopedPrompts&) = delete;
  ScopedPrompts& operator=(const ScopedPrompts&) = delete;

 private:
  PromptInterface* previous_;
};

}  // namespace tessaro

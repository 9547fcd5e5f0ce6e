#include "platform/scripted_prompts.h"

namespace tessaro {

ScriptedPrompts::Asked& ScriptedPrompts::Record(Kind kind, const std::string& title, const std::string& text) {
  Asked& asked = asked_.emplace_back();
  asked.kind = kind;
  asked.title = title;
  asked.text = text;
  return asked;
}

std::vector<std::string> ScriptedPrompts::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(asked_.size());
  for (const Asked& a : asked_) texts.push_back(a.text);
  return texts;
}

bool ScriptedPrompts::Saw(const std::string& part) const {
  for (const Asked& a : asked_)
    if (a.text.find(part) != std::string::npos) return true;
  return false;
}

void ScriptedPrompts::Clear() {
  asked_.clear();
  questionAnswers_.clear();
  textAnswers_.clear();
}

void ScriptedPrompts::Message(const std::string& text, const std::string& title, PromptIcon) {
  Record(Kind::Message, title, text);
}

void ScriptedPrompts::TimedMessage(const std::string& text, const std::string& title, int milliseconds) {
  Record(Kind::TimedMessage, title, text).milliseconds = milliseconds;
}

PromptAnswer ScriptedPrompts::Question(const std::string& text, const std::string& title,
                                       PromptButtons buttons, PromptIcon) {
  Record(Kind::Question, title, text).buttons = buttons;
  if (questionAnswers_.empty())
    return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
  PromptAnswer answer = questionAnswers_.front();
  questionAnswers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompts::NextText() {
  if (textAnswers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(textAnswers_.front());
  textAnswers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompts::InputText(const std::string& title, const std::string& prompt,
                                                      const std::string& initial) {
  Record(Kind::InputText, title, prompt).request.fileName = initial;
  return NextText();
}

std::optional<std::string> ScriptedPrompts::OpenFile(const FileDialogRequest& request) {
  Record(Kind::OpenFile, request.title, request.fileName).request = request;
  return NextText();
}

std::vector<std::string> ScriptedPrompts::OpenFiles(const FileDialogRequest& request) {
  Record(Kind::OpenFiles, request.title, request.fileName).request = request;
  std::vector<std::string> files;
  std::optional<std::string> answer = NextText();
  if (!answer) return files;
  std::size_t start = 0;
  while (start <= answer->size()) {
    std::size_t end = answer->find('\n', start);
    if (end == std::string::npos) end = answer->size();
    if (end > start) files.push_back(answer->substr(start, end - start));
    start = end + 1;
  }
  return files;
}

std::optional<std::string> ScriptedPrompts::SaveFile(const FileDialogRequest& request) {
  Record(Kind::SaveFile, request.title, request.fileName).request = request;
  return NextText();
}

std::optional<std::string> ScriptedPrompts::ChooseFolder(const std::string& title, const std::string& folder) {
  Record(Kind::ChooseFolder, title, folder);
  return NextText();
}

}  // namespace tessaro

#include "platform/prompts.h"

namespace tessaro {
namespace {

class SilentPrompts final : public PromptInterface {
 public:
  void Message(const std::string&, const std::string&, PromptIcon) override {}
  void TimedMessage(const std::string&, const std::string&, int) override {}
  PromptAnswer Question(const std::string&, const std::string&, PromptButtons buttons,
                        PromptIcon) override {
    return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
  }
  std::optional<std::string> InputText(const std::string&, const std::string&,
                                       const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::vector<std::string> OpenFiles(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

SilentPrompts silent;
PromptInterface* installed = &silent;

}  // namespace

PromptInterface& Prompts() { return *installed; }

PromptInterface* SetPrompts(PromptInterface* prompts) {
  PromptInterface* previous = installed;
  installed = prompts ? prompts : &silent;
  return previous;
}

}  // namespace tessaro

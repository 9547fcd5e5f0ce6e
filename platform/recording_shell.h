#pragma once
// A shell that starts nothing and records every request, for tests.

#include <string>
#include <vector>

#include "platform/shell.h"

namespace tessaro {

class RecordingShell final : public ShellInterface {
 public:
  struct Started {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
  };

  // The result every request reports (true unless a test wants failures).
  void SetSucceeds(bool succeeds) { succeeds_ = succeeds; }

  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) override {
    started.push_back({program, arguments, folder});
    return succeeds_;
  }
  bool OpenDocument(const std::string& target) override {
    opened.push_back(target);
    return succeeds_;
  }
  bool ShowItem(const std::string& path) override {
    shown.push_back(path);
    return succeeds_;
  }
  void SetClipboardText(const std::string& text) override { clipboard = text; }

  std::vector<Started> started;
  std::vector<std::string> opened;
  std::vector<std::string> shown;
  std::string clipboard;

 private:
  bool succeeds_ = true;
};

}  // namespace tessaro

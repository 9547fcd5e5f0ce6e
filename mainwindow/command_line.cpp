#include "mainwindow/command_line.h"

#include "foundation/ascii_text.h"

namespace tessaro {
namespace {
std::vector<std::string>& Arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}
}  // namespace

std::string CommandLineText(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text.push_back(' ');
    text.append(arguments[i]);
  }
  return text;
}

const std::vector<std::string>& ProcessArguments() { return Arguments(); }
void SetProcessArguments(std::vector<std::string> arguments) { Arguments() = std::move(arguments); }

CommandLineRequest ReadCommandLine(const std::string& text, bool fileExists) {
  if (fileExists) return CommandLineRequest::OpenFile;
  const std::string lowered = AsciiLowered(text);
  if (lowered.find("/header") != std::string::npos) return CommandLineRequest::HeaderOnly;
  if (lowered == "/clipboard") return CommandLineRequest::Clipboard;
  if (lowered == "/last") return CommandLineRequest::Last;
  return CommandLineRequest::Nothing;
}

}  // namespace tessaro

#include "app/command_line.h"

#include "foundation/ascii_text.h"

#include <string_view>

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
  // A word, not a part of a path: "/data/header/a.csv" names a file.
  for (std::size_t start = 0; start < lowered.size();) {
    std::size_t end = lowered.find(' ', start);
    if (end == std::string::npos) end = lowered.size();
    if (std::string_view(lowered).substr(start, end - start) == "/header") return CommandLineRequest::HeaderOnly;
    start = end + 1;
  }
  if (lowered == "/clipboard") return CommandLineRequest::Clipboard;
  if (lowered == "/last") return CommandLineRequest::Last;
  if (text.empty()) return CommandLineRequest::Nothing;
  return CommandLineRequest::MissingFile;
}

}  // namespace tessaro

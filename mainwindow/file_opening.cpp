#include "mainwindow/file_opening.h"

#include <cctype>
#include <initializer_list>

#include "foundation/conversions.h"

namespace tessaro {
namespace {

struct FilterEntry {
  const char* caption;
  std::initializer_list<const char*> suffixes;  // lower case, without "*."
};

// Linux names are case-sensitive: each suffix is offered as written and in upper case.
std::string Patterns(std::initializer_list<const char*> suffixes) {
  std::string text;
  for (const char* suffix : suffixes) {
    std::string upper = suffix;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!text.empty()) text += ' ';
    text += std::string("*.") + suffix + " *." + upper;
  }
  return text;
}

std::string OpenDialogFilter() {
  static const FilterEntry kEntries[] = {
      {"Supported Files", {"csv", "tab", "txt", "dat", "wor", "las", "tem"}},
      {"Map Info Table", {"tab"}},
      {"Text File", {"txt"}},
      {"Data File", {"dat"}},
      {"Workspace", {"wor"}},
      {"Log ASCII", {"las"}},
      {"Comma Separated Values", {"csv"}},
      {"TEM Files", {"tem"}},
  };
  std::string filter;
  for (const FilterEntry& entry : kEntries)
    filter += std::string(entry.caption) + " (" + Patterns(entry.suffixes) + ");;";
  return filter + "All Files (*)";
}

}  // namespace

std::optional<std::string> LargeFilePromptText(std::int64_t size) {
  if (size <= kLargeFilePromptSize) return std::nullopt;
  std::string text = "File size is: " + SizeText(size) +
                     "\nDo you want to load Large File?"
                     "\n\n\t'Yes' - Load file"
                     "\n\t'No'  - Load first 10 lines only"
                     "\n\t'Cancel' - Do not load";
  if (size > kLargeFileDirectSize)
    text += "\n\n\t(on 'Yes' loading will be direct! Some functions may not work)";
  return text;
}

LargeFileDecision DecideLargeFile(std::int64_t size, PromptAnswer answer) {
  LargeFileDecision decision;
  if (size <= kLargeFilePromptSize) return decision;
  switch (answer) {
    case PromptAnswer::Yes:
      decision.direct = size > kLargeFileDirectSize;
      decision.headerOnly = decision.direct;
      break;
    case PromptAnswer::No: decision.headerOnly = true; break;
    default: decision.load = false; break;
  }
  return decision;
}

FileDialogRequest OpenDialogRequest(const std::string& folder, const std::string& fileName) {
  FileDialogRequest request;
  request.title = "Open File";
  request.folder = folder;
  request.fileName = fileName;
  request.filter = OpenDialogFilter();
  request.defaultSuffix = "csv";
  return request;
}

}  // namespace tessaro

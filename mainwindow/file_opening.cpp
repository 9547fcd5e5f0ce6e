#include "mainwindow/file_opening.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "data/table/las_reader.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"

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
  return text;
}

LargeFileDecision DecideLargeFile(std::int64_t size, PromptAnswer answer) {
  LargeFileDecision decision;
  if (size <= kLargeFilePromptSize) return decision;
  switch (answer) {
    case PromptAnswer::Yes: decision.headerOnly = false; break;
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

std::optional<std::string> UnreadableInputMessage(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return OpenFailureMessage(path, EISDIR);
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  errno = 0;
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    // A missing file is the caller's to report (a recent file that has gone, a command line).
    if (errno == ENOENT || errno == 0) return std::nullopt;
    return OpenFailureMessage(path, errno);
  }
  std::string folder, name, base, extension;
  SplitPath(path, folder, name, base, extension);
  const std::string ext = AsciiLowered(extension);
  for (const char* own : {".tab", ".mif", ".con", ".ipd", ".hst", ".bi^"})
    if (ext == own) return std::nullopt;
  // Sizes are not trusted: files of /proc report 0 and still hold text.
  char start[4096];
  const std::size_t got = std::fread(start, 1, sizeof start, file.get());
  if (got == 0 && !std::ferror(file.get())) return "The file is empty - nothing loaded:\n" + path;
  const bool utf16 = got >= 2 && ((start[0] == '\xff' && start[1] == '\xfe') || (start[0] == '\xfe' && start[1] == '\xff'));
  const auto* nul = static_cast<const char*>(std::memchr(start, '\0', got));
  if (utf16 || !nul) return std::nullopt;
  // Text that ends in NULs further on (a file padded or cut short) loads up to them, as before;
  // a NUL among the first lines is a binary file's header.
  constexpr int kTextLinesBeforeNul = 3;
  if (std::count(static_cast<const char*>(start), nul, '\n') >= kTextLinesBeforeNul) return std::nullopt;
  std::string text = "The file is not text (it holds binary data) - nothing loaded:\n" + path;
  if (ext == ".grd") text += "\nGrids open in the grid window (tessaro-grid).";
  return text;
}

std::string OpenFailureMessage(const std::string& path, int error) {
  switch (error) {
    case EISDIR: return "This is a folder, not a file - nothing loaded:\n" + path;
    case EACCES:
    case EPERM: return "You have no permission to read this file - nothing loaded:\n" + path;
    default: return "The file cannot be read (" + std::string(std::strerror(error)) + ") - nothing loaded:\n" + path;
  }
}

std::string RefusedFileMessage(const std::string& path, const std::string& problem) {
  return "The file is not a sound LAS log - nothing loaded:\n" + path + "\n\n" + problem;
}

bool IsLasPath(const std::string& path) {
  std::string folder, name, base, extension;
  SplitPath(path, folder, name, base, extension);
  return IsLasExtension(extension);
}

std::string MissingFileMessage(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return OpenFailureMessage(path, EISDIR);
  return "File not found - nothing loaded:\n" + path;
}

}  // namespace tessaro

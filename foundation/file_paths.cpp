#include "foundation/file_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "foundation/ascii_text.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "platform/prompts.h"
#include "platform/shell.h"

namespace tessaro {
namespace {

enum class Kind { Any, File, Folder };

bool ExistsAs(const std::string& path, Kind kind) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
  if (kind == Kind::File) return !S_ISDIR(info.st_mode);
  if (kind == Kind::Folder) return S_ISDIR(info.st_mode);
  return true;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = LowerAscii(a[i]);
    const char y = LowerAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// The entry names of folder ("" for the current one) without "." and "..", sorted by name
// ignoring case so that "the first" match is the same on every file system.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

// Walks path part by part, taking for each part the entry that matches it ignoring case.
std::string MatchIgnoringCase(const std::string& path) {
  std::string built = path.starts_with('/') ? "/" : "";
  std::size_t start = built.size();
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty()) {
      std::string next = built + part;
      if (part != "." && part != ".." && !ExistsAs(next, Kind::Any)) {
        const std::vector<std::string> entries = FolderEntries(built);
        const auto hit = std::find_if(entries.begin(), entries.end(), [&](const std::string& name) {
          return EqualIgnoringCase(name, part);
        });
        if (hit == entries.end()) return {};
        next = built + *hit;
      }
      built = end < path.size() ? next + "/" : next;
    }
    start = end + 1;
  }
  return built;
}

std::string FindExisting(std::string_view path, Kind kind) {
  if (path.empty()) return {};
  std::string text(path);
  if (ExistsAs(text, kind)) return text;
  const std::string forward = ToForwardSlashes(path);
  if (forward != text && ExistsAs(forward, kind)) return forward;
  std::string found = MatchIgnoringCase(forward);
  return ExistsAs(found, kind) ? found : std::string();
}

// "C:" when folder starts with a letter and a colon, else empty.
std::string DriveOf(const std::string& folder) {
  const bool hasDrive =
      folder.size() >= 2 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':';
  return hasDrive ? folder.substr(0, 2) : std::string();
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

// Sets the folder part of file: its own when it exists, else the fallback, else ours.
void ResolveFolder(AFile& file) {
  std::string found = FindExisting(file.Folder, Kind::Folder);
  if (found.empty() && !file.FallbackFolder.empty()) found = FindExisting(file.FallbackFolder, Kind::Folder);
  if (!found.empty()) {
    file.Folder = WithSlash(found);
    file.FolderFound = true;
    return;
  }
  file.Folder = CurrentFolderWithSlash();
  file.FolderFound = ExistsAs(file.Folder, Kind::Folder);
}

}  // namespace

void SplitPath(std::string_view path, std::string& folder, std::string& name, std::string& baseName,
               std::string& ext) {
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
  name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const std::size_t dot = name.rfind('.');
  baseName = dot == std::string::npos ? std::string() : name.substr(0, dot);
  ext = dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ToForwardSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string FindExistingPath(std::string_view path) { return FindExisting(path, Kind::Any); }
std::string FindExistingFile(std::string_view path) { return FindExisting(path, Kind::File); }
std::string FindExistingFolder(std::string_view path) { return FindExisting(path, Kind::Folder); }

bool MayWriteOutput(const std::string& path, const std::string& shownName) {
  if (FindExistingFile(path).empty()) return true;
  return Prompts().Question("Output file Exists!\r\n" + shownName + "\r\nDo you want to overwrite?",
                            "Confirm overwrite file", PromptButtons::OkCancel,
                            PromptIcon::Question) == PromptAnswer::Ok;
}

void ResolvePathInfo(AFile& file) {
  const std::string path = ToForwardSlashes(file.Path);
  const std::string& fallback = file.FallbackFolder;
  SplitPath(path, file.Folder, file.Name, file.BaseName, file.Ext);
  const std::string folder = FindExistingFolder(path);
  file.IsFolder = !folder.empty();
  ResolveFolder(file);
  const std::string self = FindExistingFile(path);
  file.FileFound = !self.empty();
  file.Drive = DriveOf(file.Folder);
  file.FolderNoDrive = file.Folder.substr(file.Drive.size());

  if (file.IsFolder || file.FileFound) file.ResolvedPath = file.IsFolder ? folder : self;
  const auto candidate = [&file](const std::string& text, bool& flag) {
    const std::string found = FindExistingFile(text);
    flag = !found.empty();
    if (flag) file.ResolvedPath = found;
  };
  candidate(path + ".tab", file.TabFound);
  candidate(fallback + path, file.FoundInFallback);
  candidate(fallback + path + ".tab", file.TabFoundInFallback);
  file.AnyFound =
      file.IsFolder || file.FileFound || file.TabFound || file.FoundInFallback || file.TabFoundInFallback;
}

void AFile::SetPath(const std::string& path, const std::string& fallbackFolder) {
  Path = path;
  FallbackFolder = fallbackFolder;
  ResolvedPath.clear();
  ResolvePathInfo(*this);
  DateStamp = FileDateStamp(FindExistingFile(Path), true);
  SizeBytes = 0;
  SizeKnown = false;
}

bool AFile::HasExt(std::string_view ext) const { return EqualIgnoringCase(Ext, ext); }

bool AFile::Exists() const { return !FindExistingFile(Path).empty(); }

std::int64_t AFile::Size() const {
  if (!SizeKnown) {
    const std::string found = FindExistingFile(Path);
    SizeBytes = found.empty() ? 0 : FileSize64(found);
    SizeKnown = true;
  }
  return SizeBytes;
}

std::string SiblingPath(const AFile& file, std::string_view ending) {
  // A dotless name has an empty base name; its siblings still carry the name.
  const std::string& base = file.BaseName.empty() ? file.Name : file.BaseName;
  std::string out = file.Folder + base;
  out.append(ending);
  return out;
}

AFile SiblingFile(const AFile& file, std::string_view ending) { return AFile(SiblingPath(file, ending), ""); }

std::optional<std::vector<std::string>> ListFiles(const std::string& folder, const std::string& mask,
                                                  bool fullPath, int limit) {
  if (folder.empty()) return std::nullopt;
  const std::string prefix = WithSlash(ToForwardSlashes(folder));
  // Only "*" and "?" are wildcards in a mask; a "[" is matched as itself.
  std::string pattern;
  for (const char c : (mask.empty() || mask == "*.*") ? std::string("*") : mask) {
    if (c == '[') {
      pattern += "[[]";
    } else {
      pattern.push_back(c);
    }
  }
  std::string real = FindExistingFolder(prefix);
  std::vector<std::string> names;
  if (real.empty()) return names;
  const std::size_t most = limit == -1 ? SIZE_MAX : static_cast<std::size_t>(std::max(limit, 1));
  for (std::string& name : FolderEntries(real)) {
    if (names.size() >= most) break;
    if (name.starts_with('.')) continue;
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    names.push_back(fullPath ? prefix + name : std::move(name));
  }
  return names;
}

std::string FolderOfExistingFile(const std::string& path) {
  if (FindExistingFile(path).empty()) return {};
  const std::size_t end = path.find_last_of("/:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string FileDateStamp(const std::string& path, bool withSeconds) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return {};
  ::close(fd);
  std::tm local{};
  const std::time_t written = info.st_mtime;
  if (!::localtime_r(&written, &local)) return {};
  char text[32];
  const std::size_t size =
      std::strftime(text, sizeof text, withSeconds ? "%Y%m%d_%H%M%S" : "%Y%m%d_%H%M", &local);
  return std::string(text, size);
}

std::string FileInfoCsvLine(const AFile& file, bool lineEnd) {
  std::string line;
  for (const std::string* field :
       {&file.Path, &file.Drive, &file.Folder, &file.Name, &file.BaseName, &file.Ext, &file.DateStamp}) {
    AppendQuotedField(line, *field);
    line.push_back(',');
  }
  line += std::to_string(file.Size());
  if (lineEnd) line += "\r\n";
  return line;
}

std::string FileListCsvLine(std::string_view path, bool lineEnd) {
  AFile file;
  file.Path = std::string(path);
  SplitPath(ToForwardSlashes(path), file.Folder, file.Name, file.BaseName, file.Ext);
  if (file.Ext.empty()) file.BaseName = file.Name;
  file.Drive = DriveOf(file.Folder);
  const std::string found = FindExistingFile(path);
  file.DateStamp = FileDateStamp(found, true);
  file.SizeBytes = found.empty() ? 0 : FileSize64(found);
  file.SizeKnown = true;
  return FileInfoCsvLine(file, lineEnd);
}

std::string ApplyReplacements(std::string_view text,
                              const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string current(text);
  std::string next;
  const auto same = [](char a, char b) { return LowerAscii(a) == LowerAscii(b); };
  for (const auto& [from, to] : pairs) {
    if (from.empty()) continue;
    next.clear();
    auto at = current.begin();
    for (;;) {
      const auto hit = std::search(at, current.end(), from.begin(), from.end(), same);
      next.append(at, hit);
      if (hit == current.end()) break;
      next += to;
      at = hit + static_cast<std::ptrdiff_t>(from.size());
    }
    current.swap(next);
  }
  return current;
}

bool RunProgram(const std::string& commandLine) {
  if (commandLine.empty()) return false;
  if (StartCommandLine(commandLine)) return true;
  ShowError("Unable to run '" + commandLine + "'");
  return false;
}

// Our programs are never tied to a console, so both ways of starting are the same.
bool RunDetachedProgram(const std::string& commandLine) { return RunProgram(commandLine); }

void OpenWith(const AFile& program, const std::string& arguments) {
  if (program.Path.empty()) return;
  const std::string found = FindExistingFile(program.Path);
  if (!found.empty()) Shell().StartDetached(found, SplitCommandLine(arguments), {});
}

void RunFile(const AFile& file) {
  if (!file.Path.empty()) Shell().OpenDocument(file.ResolvedPath.empty() ? file.Path : file.ResolvedPath);
}

void ShowInExplorer(const AFile& file) {
  if (file.Path.empty()) return;
  Shell().SetClipboardText(file.Name);
  if (file.FolderFound) {
    Shell().ShowItem(file.ResolvedPath.empty() ? file.Folder : file.ResolvedPath);
    return;
  }
  // The nearest folder that exists, walking up the folder text; the root ends the walk.
  std::string folder = file.Folder;
  while (!folder.empty()) {
    if (folder.back() == '/') folder.pop_back();
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return;
    folder.resize(slash + 1);
    const std::string found = FindExistingFolder(folder);
    if (!found.empty()) {
      Shell().ShowItem(found);
      return;
    }
    if (folder == "/") return;
  }
}

void OpenFile(const AFile& file) {
  const std::string found = file.Path.empty() ? std::string() : FindExistingFile(file.Path);
  if (found.empty()) return;
  if (!Shell().OpenDocument(found)) ShowError("Unable to open file: " + file.Path);
}

void OpenInTextEditor(const AFile& file) {
  const std::string found = file.Path.empty() ? std::string() : FindExistingFile(file.Path);
  if (found.empty()) return;
  if (StartTextEditor(found)) return;
  ShowError("Unable to run '" + TextEditorCommandLine(found) + "'");
  ShowError("Unable to open file: " + file.Path);
}

void OpenCommandPrompt(const AFile& file) {
  if (file.Path.empty() || FindExistingFile(file.Path).empty()) return;
  if (!StartTerminal(file.Folder)) ShowError("Unable to start command prompt! " + file.Folder);
}

}  // namespace tessaro

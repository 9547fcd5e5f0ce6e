#include "gridwindow/grid_window_logic.h"

#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/command_line.h"
#include "foundation/ascii_text.h"
#include "foundation/file_paths.h"

namespace tessaro {

TileArrangement ArrangeTiles(int n, bool oneColumn, bool oneRow) {
  n = std::max(n, 0);
  int c = static_cast<int>(std::sqrt(static_cast<float>(n)));
  while (c * c < n) ++c;
  TileArrangement arrangement{c, c};
  if (oneColumn) arrangement = {n, 1};
  if (oneRow) arrangement = {1, n};
  if (n > 0)
    while (arrangement.rows > 1 && n <= (arrangement.rows - 1) * arrangement.columns) --arrangement.rows;
  return arrangement;
}

TilePlace PlaceTile(int index, const TileArrangement& arrangement, int width, int height) {
  if (arrangement.rows <= 0 || arrangement.columns <= 0) return {};
  const int w = width / arrangement.columns;
  const int h = height / arrangement.rows;
  return {w * (index % arrangement.columns), h * (index / arrangement.columns), w, h};
}

int ZoomedSize(int size, float factor) {
  if (factor == 0.0f) return size;
  const float zoomed = std::trunc(static_cast<float>(size) / factor);
  // Sizes beyond an int (held zoom keys) stop at the largest; a negative factor gives 0.
  if (!(zoomed < 2147483520.0f)) return zoomed > 0 ? std::numeric_limits<int>::max() : 0;
  return std::max(static_cast<int>(zoomed), 0);
}

StartDecision DecideStart(const std::vector<std::string>& arguments, const StartOptions& options) {
  const std::string text = CommandLineText(arguments);
  StartDecision decision;
  const auto is = [](const std::function<bool(const std::string&)>& test, const std::string& path) {
    return test && !path.empty() && test(path);
  };
  if (is(options.isFile, text)) {
    decision.path = text;
    // The file forms keep the list in the process's folder; only OpenFile lists the file's.
    decision.request = options.ipAutoLoad     ? StartRequest::AutoLoadFolder
                       : options.showAllGrids ? StartRequest::ShowAllGrids
                                              : StartRequest::OpenFile;
    return decision;
  }
  if (is(options.isFolder, text)) {
    decision.path = text;
    decision.folder = FolderWithSlash(text);
    decision.request = options.ipAutoLoad ? StartRequest::AutoLoadFolder : StartRequest::ShowFolder;
    return decision;
  }
  if (AsciiLowered(text) == "/last") decision.request = StartRequest::Last;
  return decision;
}

std::vector<std::string> MaskPatterns(const std::string& mask) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  while (start <= mask.size()) {
    const std::size_t end = std::min(mask.find(';', start), mask.size());
    if (end > start) patterns.push_back(mask.substr(start, end - start));
    start = end + 1;
  }
  return patterns;
}

bool MatchesMask(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    // Only "*" and "?" are wildcards; a "[" stands for itself.
    std::string glob;
    for (const char c : pattern == "*.*" ? std::string("*") : pattern) glob += c == '[' ? std::string("[[]") : std::string(1, c);
    if (::fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

std::vector<std::string> ListMaskedFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  const std::vector<std::string> patterns = MaskPatterns(mask);
  if (folder.empty() || patterns.empty()) return names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code kindError;
    if (!entry.is_regular_file(kindError)) continue;
    std::string name = entry.path().filename().string();
    if (name.starts_with('.') || !MatchesMask(name, patterns)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = AsciiLowered(a);
    const std::string lb = AsciiLowered(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::string FolderWithSlash(const std::string& folder) {
  std::string path = ToForwardSlashes(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

namespace {
std::string WithoutSlash(const std::string& folder) {
  if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
  return folder;
}
}  // namespace

std::string OneTileCaption(const std::string& version, const std::string& folder, const std::string& name) {
  return "Rastel " + version + " - " + WithoutSlash(folder) + "/" + name;
}

std::string SeveralTilesCaption(const std::string& version, const std::string& folder) {
  return "Rastel " + version + " - " + WithoutSlash(folder);
}

}  // namespace tessaro

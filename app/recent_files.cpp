#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "foundation/comma_text.h"

namespace tessaro {

std::vector<std::string> RecentEntries(const std::string& stored) {
  return SplitFields(stored, SplitRule::CommaText());
}

std::string UpdateRecentList(const std::string& stored, const std::string& currentPath,
                             const FileExistsTest& exists) {
  std::vector<std::string> entries = RecentEntries(stored);
  if (!currentPath.empty()) {
    const auto searched = entries.begin() + std::min<std::ptrdiff_t>(kRecentMenuEntries, entries.size());
    const auto kept = std::remove(entries.begin(), searched, currentPath);
    entries.erase(kept, searched);
    entries.insert(entries.begin(), currentPath);
  }
  if (entries.size() > static_cast<std::size_t>(kMaxRecentFiles)) entries.resize(kMaxRecentFiles);
  std::erase_if(entries, [&](const std::string& path) { return !exists(path); });
  return CommaText(entries);
}

std::string RecentItemCaption(int n, const std::string& path) {
  std::string caption = "&" + std::to_string(n) + " ";
  for (char c : path) {
    if (c == '&') caption.push_back('&');
    caption.push_back(c);
  }
  return caption;
}

bool RecentFileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace tessaro

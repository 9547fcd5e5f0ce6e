#pragma once
// The recent-files list: full paths, newest first, at most nine, kept as comma text in the
// settings value "RecentFiles" under "Tessaro". Paths compare exactly (letter case counts).

#include <functional>
#include <string>
#include <vector>

namespace tessaro {

inline constexpr int kMaxRecentFiles = 9;
// Menu items are made from at most this many entries of the list.
inline constexpr int kRecentMenuEntries = 10;

using FileExistsTest = std::function<bool(const std::string& path)>;

// The stored list brought up to date: currentPath (when not empty) moved or added to the front
// (an equal entry among the first ten is removed), cut to nine entries, then every entry that
// names no existing file dropped. Returned as comma text.
std::string UpdateRecentList(const std::string& stored, const std::string& currentPath,
                             const FileExistsTest& exists);
// The entries of a stored list.
std::vector<std::string> RecentEntries(const std::string& stored);
// The caption of the recent item numbered n (from 1): "&n path", each "&" of the path doubled
// so that it shows as itself.
std::string RecentItemCaption(int n, const std::string& path);
// True when path names an existing regular file, letter case exact.
bool RecentFileExists(const std::string& path);

}  // namespace tessaro

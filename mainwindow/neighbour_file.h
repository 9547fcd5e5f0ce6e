#pragma once
// "Next File in Directory (same ext)" and "Previous File in Directory (same ext)": the file
// beside the current one among the folder's files of the same extension.

#include <optional>
#include <string>
#include <vector>

namespace tessaro {

struct NeighbourFile {
  std::string name;      // the chosen file's name, without its folder
  bool wrapped = false;  // stepped past the end (next) or the start (previous) of the list
};

// The entry after (next) or before current in names, found ignoring letter case, wrapping
// round at either end; nullopt when current is not in names.
std::optional<NeighbourFile> ChooseNeighbour(const std::vector<std::string>& names,
                                             const std::string& current, bool next);

// The files (folders are skipped) of folder whose names end in ext, ignoring case, sorted by
// name ignoring case; empty when the folder cannot be read.
std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext);

}  // namespace tessaro

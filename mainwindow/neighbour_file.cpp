#include "mainwindow/neighbour_file.h"

#include <filesystem>

#include "foundation/ascii_text.h"
#include "foundation/file_paths.h"

namespace tessaro {

std::optional<NeighbourFile> ChooseNeighbour(const std::vector<std::string>& names,
                                             const std::string& current, bool next) {
  const std::size_t count = names.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!EqualIgnoringCase(names[i], current)) continue;
    if (next) return i + 1 < count ? NeighbourFile{names[i + 1], false} : NeighbourFile{names.front(), true};
    return i > 0 ? NeighbourFile{names[i - 1], false} : NeighbourFile{names.back(), true};
  }
  return std::nullopt;
}

std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext) {
  std::vector<std::string> files;
  const auto names = ListFiles(folder, "*" + ext, false, -1);
  if (!names) return files;
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  for (const std::string& name : *names) {
    std::error_code error;
    // A folder called "x.csv" is not a table.
    if (!std::filesystem::is_directory(base + name, error)) files.push_back(name);
  }
  return files;
}

}  // namespace tessaro

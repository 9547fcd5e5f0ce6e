#include "mainwindow/file_kind_presets.h"

#include <initializer_list>

#include "foundation/ascii_text.h"
#include "foundation/file_paths.h"

namespace tessaro {
namespace {

// The leftmost column whose lower-cased header starts with one of starts, tried in order; else
// fallback when the table has that column; else -1.
int ColumnByHeader(const std::vector<std::string>& firstRow, int columnCount,
                   std::initializer_list<const char*> starts, int fallback) {
  for (const char* start : starts) {
    const std::string_view wanted(start);
    for (std::size_t column = 0; column < firstRow.size(); ++column)
      if (AsciiLowered(firstRow[column]).starts_with(wanted)) return static_cast<int>(column);
  }
  return fallback >= 0 && fallback < columnCount ? fallback : -1;
}

FileKindRule RuleFor(const std::string& path, const std::string& name, const std::string& extension) {
  if (extension == ".wor") return FileKindRule::Workspace;
  if (extension == ".bi^") return FileKindRule::BinHeader;
  if (path.find(".fullwave_SHRED.csv") != std::string::npos) return FileKindRule::FullwaveShred;
  if (extension == ".out") return FileKindRule::InversionOut;
  if (extension == ".cdi") return FileKindRule::Cdi;
  if (AsciiLowered(name).find("log") != std::string::npos) return FileKindRule::LoggingFile;
  if (extension == ".des") return FileKindRule::Description;
  if (extension == ".hst") return FileKindRule::Histogram;
  if (extension == ".lst") return FileKindRule::FileList;
  return FileKindRule::None;
}

}  // namespace

FileKindPreset FileKindPresetFor(const std::string& path, const std::vector<std::string>& firstRow,
                                 int columnCount) {
  std::string folder, name, base, extension;
  SplitPath(path, folder, name, base, extension);
  FileKindPreset preset;
  preset.rule = RuleFor(path, name, AsciiLowered(extension));
  if (preset.rule == FileKindRule::InversionOut) {
    preset.x = ColumnByHeader(firstRow, columnCount, {"pltpt"}, 4);
    preset.y = ColumnByHeader(firstRow, columnCount, {"depth"}, 5);
    preset.colourBy = ColumnByHeader(firstRow, columnCount, {"phz"}, 14);
    preset.line = ColumnByHeader(firstRow, columnCount, {"pltpte"}, 11);
  } else if (preset.rule == FileKindRule::Cdi) {
    preset.x = ColumnByHeader(firstRow, columnCount, {"station"}, 1);
    preset.y = ColumnByHeader(firstRow, columnCount, {"rl"}, 4);
    preset.colourBy = ColumnByHeader(firstRow, columnCount, {"con", "res", "logres"}, -1);
  }
  return preset;
}

std::vector<std::string> ListedPaths(std::string_view text) {
  std::vector<std::string> paths;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = TrimControls(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = TrimControls(line.substr(1, line.size() - 2));
    if (!line.empty()) paths.emplace_back(line);
  }
  return paths;
}

}  // namespace tessaro

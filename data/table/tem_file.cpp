#include "data/table/tem_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_map>

#include "foundation/ascii_text.h"
#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "foundation/file_paths.h"
#include "foundation/settings.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr std::string_view kChannelFileKey = "ChannelFile:";
constexpr float kDefaultChannelWidth = 0.1f;

struct RoleKey {
  const char* text;
  bool exact;
};

enum class Role { Station, Line, East, North, Elevation, Component, Current };

struct RoleSearch {
  Role role;
  std::vector<RoleKey> keys;
};

// Keys of each role, tried in order; a file without a line column uses its northing as line.
const std::vector<RoleSearch>& RoleSearches() {
  static const std::vector<RoleSearch> searches = {
      {Role::Station, {{"STATION", false}, {"STN", false}}},
      {Role::Line, {{"LINE", false}, {"NORTH", false}}},
      {Role::East, {{"EAST", false}, {"X", true}}},
      {Role::North, {{"NORTH", false}, {"Y", true}}},
      {Role::Elevation, {{"DEM", true}, {"DTM", true}, {"RL", true}}},
      {Role::Component, {{"C", true}, {"COMP", true}}},
      {Role::Current, {{"CURRENT", true}, {"CURR", true}}},
  };
  return searches;
}

int& ColumnOf(TEMHeader& header, Role role) {
  switch (role) {
    case Role::Station: return header.stationColumn;
    case Role::Line: return header.lineColumn;
    case Role::East: return header.eastColumn;
    case Role::North: return header.northColumn;
    case Role::Elevation: return header.elevationColumn;
    case Role::Component: return header.componentColumn;
    case Role::Current: return header.currentColumn;
  }
  return header.lineColumn;
}

std::string ChannelKey(const char* pattern, int k) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, k);
  return text;
}

bool IsShortOrComment(std::string_view line) { return line.size() < 5 || line.starts_with('/'); }

}  // namespace

void ReadChannelTimes(const FileGrid& channels, std::vector<float>& centreTimes, std::vector<float>& widths) {
  centreTimes.clear();
  widths.clear();
  for (int r = 0; r < channels.rowCount; ++r) {
    const double time = channels.CellFloat(0, r);
    if (time == DUMMY || time < 0.0) continue;
    const double width = channels.CellFloat(1, r);
    centreTimes.push_back(static_cast<float>(time));
    widths.push_back(width == DUMMY || width < 0.0 ? kDefaultChannelWidth : static_cast<float>(width));
  }
}

std::string FindChannelFile(const FileGrid& table) {
  std::string found;
  int column = -1, row = -1;
  std::string path = table.folder + kDefaultChannelFile;
  if (table.FindValue(kChannelFileKey, found, column, row, false)) {
    const std::string name = found.size() > kChannelFileKey.size()
                                 ? ToForwardSlashes(found.substr(kChannelFileKey.size()))
                                 : std::string();
    // An absolute path ("/...", or "C:\..." written on Windows) stands as it is; any other is
    // beside the table. One that does not exist here is looked for by its file name in the
    // table's folder.
    const bool absolute = name.starts_with('/') || (name.size() > 1 && name[1] == ':');
    path = absolute ? name : table.folder + name;
    if (FindExistingFile(path).empty()) {
      const std::string beside = FindExistingFile(table.folder + name.substr(name.rfind('/') + 1));
      if (!beside.empty()) path = beside;
    }
    RegWriteString("ChannelFile", path, "KeskUtils");
  } else {
    const auto names = ListFiles(table.folder.empty() ? "." : table.folder, "*.chn", false, -1);
    if (names && !names->empty()) path = table.folder + names->front();
  }
  // A name given without its exact letter case still finds the file.
  return FindExistingFile(path);
}

void TEMHeader::FindRoleColumns(FileGrid& table, int rowLimit, std::vector<int>& foundRows) {
  for (const RoleSearch& search : RoleSearches()) {
    if (search.role == Role::Component) hasComponent = false;
    if (search.role == Role::Current) hasCurrent = false;
    for (const RoleKey& key : search.keys) {
      std::string found;
      int column = -1, row = -1;
      if (!table.FindValue(key.text, found, column, row, key.exact, -1, rowLimit)) continue;
      ColumnOf(*this, search.role) = column;
      table.headerRow = row;
      table.firstDataRow = row + 1;
      foundRows.push_back(row);
      if (search.role == Role::Component) {
        hasComponent = true;
        components = table.DistinctValues(column, table.firstDataRow);
      }
      if (search.role == Role::Current) hasCurrent = true;
      break;
    }
  }
}

void TEMHeader::FindChannelColumns(const FileGrid& table, int row, std::vector<int>& foundRows) {
  channelColumns.clear();
  // Every channel name is looked up once in an index of the searched cells, built in one pass
  // in the order FindValue searches them (the first match stays): a search of the row for each
  // channel took a time of the channel count squared.
  std::unordered_map<std::string, std::pair<int, int>> cells;
  const int firstRow = row != -1 ? row : 0;
  const int lastRow = row != -1 ? row : table.rowCount - 1;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = 0; c < table.columnCount; ++c) {
      const std::string_view cell = table.CellView(c, r);
      if (cell.size() > 2 && (cell[0] == 'c' || cell[0] == 'C') && (cell[1] == 'h' || cell[1] == 'H'))
        cells.try_emplace(AsciiLowered(cell), c, r);
    }
  }
  for (int k = 1; k <= channelCount; ++k) {
    auto found = cells.find(ChannelKey("ch%d", k));
    if (found == cells.end()) found = cells.find(ChannelKey("ch%02d", k));
    if (found == cells.end()) break;
    channelColumns.push_back(found->second.first);
    foundRows.push_back(found->second.second);
  }
  if (!channelColumns.empty()) {
    firstChannelColumn = channelColumns.front();
    lastChannelColumn = channelColumns.back();
  }
}

bool TEMHeader::Read(FileGrid& table) {
  if (!table.isTem) return false;
  const std::string channelPath = channelFile.empty() ? FindChannelFile(table) : FindExistingFile(channelFile);
  channelFile = channelPath;
  if (channelPath.empty()) {
    ShowMessage("ERR# My Utils TC01 - No Channel file specified in TEM file!");
    return false;
  }
  ReadChannelTimes(FileGrid(channelPath), centreTimes, widths);
  channelCount = static_cast<int>(std::min<std::size_t>(centreTimes.size(), INT_MAX));

  std::vector<int> foundRows;
  int rowLimit = -1;
  for (int attempt = 1;; ++attempt) {
    foundRows.clear();
    FindRoleColumns(table, rowLimit, foundRows);
    // Extremes start from the widest range so a header on any row can be found.
    int lowest = INT_MAX, highest = INT_MIN;
    for (int row : foundRows) {
      lowest = std::min(lowest, row);
      highest = std::max(highest, row);
    }
    if (!foundRows.empty()) rowLimit = highest;
    if (!foundRows.empty() && lowest == highest) break;
    if (attempt == 2) {
      ShowMessage("ERR# 0046 - column indexes cannot be determined!");
      return false;
    }
  }

  FindChannelColumns(table, rowLimit, foundRows);
  if (static_cast<int>(channelColumns.size()) != channelCount) {
    ShowMessage("ERR# My Utils TC02 - Time count is different; times in .TEM dont match times in .chn");
    return false;
  }
  const std::size_t wanted = channelCount + 5 + (hasCurrent ? 1 : 0) + (hasComponent ? 1 : 0);
  if (foundRows.size() != wanted) {
    ShowMessage(
        "ERR# My Utils TF01 - Haven't found enough data columns - need Line, Station, East/x, "
        "North/y, DEM[DTM/RL], [Current], [C], Ch1 to Ch" +
        std::to_string(channelCount));
    return false;
  }
  return true;
}

void ReadTemTable(FileGrid& table) {
  table.rawLines.EraseIf([&](int i) { return IsShortOrComment(table.rawLines.Line(i)); });
  table.headerRow = 0;
  table.firstDataRow = 1;
  table.nullValue = DUMMY;
  table.SplitLines(SplitRule::CommaText());
  std::string channelFile = table.temHeader ? table.temHeader->channelFile : std::string();
  table.temHeader = std::make_unique<TEMHeader>();
  table.temHeader->channelFile = std::move(channelFile);
  table.isTem = table.temHeader->Read(table);

  const int removed = std::max<int>(table.headerRow, 0);
  if (removed > 0) {
    table.rawLines.EraseIf([&](int i) { return i < removed; });
    // Component row ranges were found before the lines above the header went.
    for (DistinctValue& value : table.temHeader->components) {
      value.rows.min -= removed;
      value.rows.max -= removed;
    }
  }
  table.SplitLines(SplitRule::CommaText());
  table.headerRow = 0;
  table.firstDataRow = 1;
}

}  // namespace tessaro

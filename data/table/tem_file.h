#pragma once
// TEM survey files: a few header lines, a header row naming the columns (line, station,
// coordinates, elevation, optional component and current, one column per time channel CH1 or
// CH01 ...) and one row per reading. The channel times come from a channel file (.chn) named
// in a "ChannelFile:" cell (a path that does not exist here is looked for by its file name in
// the table's folder), else the first .chn file of the folder, else SmartTEM_0p5Hz.chn.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/table/file_grid.h"

namespace tessaro {

// Built-in channel file used when the TEM file names none and its folder holds none.
inline constexpr const char* kDefaultChannelFile = "SmartTEM_0p5Hz.chn";

class TEMHeader {
 public:
  // Finds the channel file (the one read before when parsed again), reads its times and finds
  // the column of every role in table.
  // True when every required column was found and the channel counts agree; otherwise false
  // after one of the "ERR# ..." messages. Sets the table's header row and first data row as it
  // finds columns. False at once when the table's TEM flag is clear.
  bool Read(FileGrid& table);

  int lineColumn = -1;
  int stationColumn = -1;
  int eastColumn = -1;
  int northColumn = -1;
  int elevationColumn = -1;
  int componentColumn = -1;
  int currentColumn = -1;
  int firstChannelColumn = -1;
  int lastChannelColumn = -1;
  // Distinct component values with the rows where they occur.
  std::vector<DistinctValue> components;
  int channelCount = -1;
  bool hasComponent = false;
  bool hasCurrent = false;
  std::vector<int> channelColumns;           // channel 1 first
  std::vector<float> centreTimes;            // channel file order
  std::vector<float> widths;
  // The channel file read; a table parsed again reads the same one, as the "ChannelFile:" line
  // went with the lines above the header.
  std::string channelFile;

 private:
  void FindRoleColumns(FileGrid& table, int rowLimit, std::vector<int>& foundRows);
  void FindChannelColumns(const FileGrid& table, int row, std::vector<int>& foundRows);
};

// Channel centre times and widths from a channel table's rows: column 0 the time, column 1 the
// width; rows whose time is no number or negative are skipped, a width that is no number or
// negative becomes 0.1.
void ReadChannelTimes(const FileGrid& channels, std::vector<float>& centreTimes, std::vector<float>& widths);

// The channel file a TEM table uses (see the file comment); "" when none exists. A named file
// is also written as "ChannelFile" under "KeskUtils" in the settings.
std::string FindChannelFile(const FileGrid& table);

// The TEM branch of parsing: drops comment ("/") and short lines, reads the header and keeps
// the header line as raw line 0. The table's TEM flag ends as the header's result.
void ReadTemTable(FileGrid& table);

}  // namespace tessaro

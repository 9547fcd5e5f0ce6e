#pragma once
// Block shredding: a block-structured text file (comment lines, then blocks of "$"-headed setting
// lines followed by data lines, blocks parted by an end line) turned into one comma-separated
// table, each data line prefixed with the current values of the chosen settings.

#include <string>
#include <vector>

namespace tessaro {

class FileGrid;

struct BlockShredSettings {
  std::string starter = "$Rx";   // marks the first block
  std::string beginChar = "$";   // a header row's first cell begins with its first character
  std::string blockEnd = " ";    // a raw line equal to it ends a data block
  std::string stripEnd = " m";   // cut off the end of a setting's value
};

// A setting to record: the text searched in header rows and the column it becomes.
struct BlockMapEntry {
  std::string blockString;
  std::string columnName;
};

struct BlockShredResult {
  std::vector<std::string> lines;     // the table, its header first
  std::vector<std::string> comments;  // "COMM " and each line before the first block
};

// Shreds the table's rows (first cells and raw lines) by the map's settings.
BlockShredResult ShredBlocks(const FileGrid& table, const std::vector<BlockMapEntry>& map,
                             const BlockShredSettings& settings);

inline constexpr const char* kBlockFixedCsvSuffix = "_BLOCK_FIXED.csv";
inline constexpr const char* kBlockFixedDesSuffix = "_BLOCK_FIXED.des";

}  // namespace tessaro

// Block shredding.

#include "tools/block_shredder.h"

#include <algorithm>

#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"

namespace tessaro {

namespace {

// Where needle starts in text ignoring letter case; npos when it does not occur.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle) {
  const auto same = [](char a, char b) { return AsciiLower(a) == AsciiLower(b); };
  const auto at = std::search(text.begin(), text.end(), needle.begin(), needle.end(), same);
  return at == text.end() && !needle.empty() ? std::string_view::npos
                                             : static_cast<std::size_t>(at - text.begin());
}

// The strip text is cut off where it occurs after more characters than it has itself.
std::string Strip(std::string value, const std::string& strip) {
  if (strip.empty()) return value;
  const std::size_t at = value.find(strip);
  if (at != std::string::npos && at + 1 > strip.size()) value.resize(at);
  return value;
}

// The text after the block string in the header line (its first occurrence, ignoring case).
std::string_view AfterBlockString(std::string_view line, std::string_view blockString) {
  const std::size_t at = FindIgnoringCase(line, blockString);
  const std::size_t from = at == std::string_view::npos ? blockString.size() : at + blockString.size();
  return from < line.size() ? line.substr(from) : std::string_view();
}

// First header block: the first word after the block string.
std::string RuleA(std::string_view line, std::string_view blockString, const std::string& strip) {
  std::string_view value = AfterBlockString(line, blockString);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  value = value.substr(0, value.find(' '));
  return Strip(std::string(value), strip);
}

// Later header blocks: the whole rest of the line.
std::string RuleB(std::string_view line, std::string_view blockString, const std::string& strip) {
  return Strip(std::string(AfterBlockString(line, blockString)), strip);
}

struct Setting {
  std::string blockString;
  std::string columnName;
  std::string value;
};

}  // namespace

BlockShredResult ShredBlocks(const FileGrid& table, const std::vector<BlockMapEntry>& map,
                             const BlockShredSettings& settings) {
  BlockShredResult result;
  const int rows = table.rowCount;
  const auto first = [&](int row) { return table.CellView(0, row); };
  const auto raw = [&](int row) { return table.rawLines.Line(row); };
  const bool hasBegin = !settings.beginChar.empty();
  const char begin = hasBegin ? settings.beginChar.front() : '\0';
  const auto isHeader = [&](int row) {
    const std::string_view cell = first(row);
    return hasBegin && !cell.empty() && cell.front() == begin;
  };

  int start = 0;
  for (int r = 0; r < rows; ++r) {
    if (FindIgnoringCase(first(r), settings.starter) != std::string_view::npos) {
      start = r;
      break;
    }
  }
  for (int r = 0; r < start; ++r) result.comments.push_back("COMM " + std::string(raw(r)));

  std::vector<Setting> recorded;
  int r = start;
  for (; r < rows && isHeader(r); ++r) {
    for (const BlockMapEntry& entry : map) {
      if (entry.blockString.empty()) continue;
      // The whole line is searched: split at blanks, "$LINE TX: 12" has "$LINE" alone in its first cell.
      if (FindIgnoringCase(raw(r), entry.blockString) == std::string_view::npos) continue;
      recorded.push_back({entry.blockString, entry.columnName, RuleA(raw(r), entry.blockString, settings.stripEnd)});
    }
  }

  const int dataStart = r;
  std::string line;
  for (int row = dataStart; row < rows; ++row) {
    if (raw(row) == settings.blockEnd) {
      ++row;
      for (; row < rows && isHeader(row); ++row) {
        for (Setting& setting : recorded) {
          if (FindIgnoringCase(raw(row), setting.blockString) != std::string_view::npos)
            setting.value = RuleB(raw(row), setting.blockString, settings.stripEnd);
        }
      }
      ++row;  // the block's title line repeats the table's
      if (row >= rows) break;
    }
    line.clear();
    for (const Setting& setting : recorded)
      line.append(row == dataStart ? setting.columnName : setting.value).push_back(',');
    const std::string_view text = raw(row);
    line.append(text);
    if (static_cast<int>(text.size()) > table.columnCount) result.lines.push_back(line);
  }
  return result;
}

}  // namespace tessaro

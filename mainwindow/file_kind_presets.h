#pragma once
// The presets a file's kind brings after it was opened: which rule the file matches and the
// columns its plot roles take. Window-free; the main window applies the result.

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The rules in the order they are tried; the first match wins.
enum class FileKindRule {
  None,
  Workspace,      // extension ".wor"
  BinHeader,      // extension ".bi^"
  FullwaveShred,  // path holding ".fullwave_SHRED.csv", letter case as written
  InversionOut,   // extension ".out"
  Cdi,            // extension ".cdi"
  LoggingFile,    // file name holding "log", ignoring case
  Description,    // extension ".des"
  Histogram,      // extension ".hst"
  FileList,       // extension ".lst"
};

// The rule and, for the plotting rules (.out and .cdi), the columns of the X, Y, colour-by and
// line combos; -1 leaves that combo without a selection (colour-by: as the field set-up left it).
struct FileKindPreset {
  FileKindRule rule = FileKindRule::None;
  int x = -1;
  int y = -1;
  int colourBy = -1;
  int line = -1;
};

// The preset of the file at path (extensions compared ignoring case) whose table has
// columnCount columns and the texts firstRow in its row 0. A column is found by header as the
// leftmost cell of firstRow that, lower-cased, starts with the text; else the rule's fixed
// column when the table has it, else -1.
FileKindPreset FileKindPresetFor(const std::string& path, const std::vector<std::string>& firstRow,
                                 int columnCount);

// The paths a list file's text names: each line is one path, whatever splits a table's cells,
// trimmed of blanks and control characters at its ends; a pair of double quotes around it is
// dropped; an empty line names nothing.
std::vector<std::string> ListedPaths(std::string_view text);

}  // namespace tessaro

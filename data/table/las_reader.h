#pragma once
// LAS well logs (one line per depth step). The header sections are scanned for the curve
// mnemonics and units and the log's NULL value; the data rows follow the "~A" line.
//
//   ~V ... ~W ...       header sections: only their NULL lines are used
//   ~CURVE... (or ~C)   one curve per line: MNEMONIC.UNIT [API code] : description
//   ~P, ~O ...          further sections: only NULL lines are used
//   ~A                  data, one row per line, values separated by blanks or commas

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The null value of a log that names none.
inline constexpr float kLasDefaultNull = -999.25f;

struct LasLayout {
  enum class Status {
    Log,         // curves and a data section found: readable as a log
    NoSections,  // no "~CURVE" line, or no "~A" line after it
    Wrapped,     // "WRAP. YES": one depth step spans several lines
    Version3,    // "VERS. 3.x": sections this reader does not know
  };
  Status status = Status::NoSections;
  float nullValue = kLasDefaultNull;
  int curveLine = -1;              // index of the "~CURVE" line, -1 when none
  int asciiLine = -1;              // index of the "~A" line, -1 when none
  std::vector<std::string> names;  // one mnemonic per curve line
  std::vector<std::string> units;  // unit k belongs to name k (may be empty)
};

// Returns line index of the text being scanned ("" outside 0..count-1).
using LineAt = std::function<std::string_view(int)>;

// Scans the header of a log of lineCount lines up to its "~A" line. Section lines are found
// by their first non-blank character, in any case; lines starting with "#" are comments.
LasLayout ScanLasLayout(int lineCount, const LineAt& line);

// Mnemonic and unit of one curve line: the mnemonic is the text before the first ".", the unit
// runs from that "." to the first blank or ":" (so an API code never joins it); both trimmed.
// A line without "." has an empty mnemonic and the text before its first ":" as unit.
void SplitCurveLine(std::string_view text, std::string& mnemonic, std::string& unit);

// True for a comment line: its first character above a blank (code 32 or less) is "#".
bool IsLasCommentLine(std::string_view text);

// What is wrong with the data lines after the "~A" line of a log (layout.status Log), in plain
// words: a row with more or fewer values than the curves, or a value that is no number. Blank
// and comment lines are no rows. "" when every row is sound.
std::string LasDataProblem(const LasLayout& layout, int lineCount, const LineAt& line);

// True for the extension (".las", in any case) of a file that a table reads as a LAS log.
bool IsLasExtension(std::string_view extension);

// True when the text's lines hold "~V", "~C" and "~A" section lines in that order (any case,
// after blanks): the text of a LAS log, whatever its file was called.
bool IsLasText(int lineCount, const LineAt& line);

// The message shown when a file named .las is not read as a log, "" for a readable one.
std::string LasProblemMessage(LasLayout::Status status);

class FileGrid;

// The LAS branch of parsing, on the table's raw lines. A readable log becomes: lasHeaderLines
// = every line through "~A"; raw line 0 the curve names and raw line 1 their units (one cell
// per curve, so both rows align with the data); the data lines after "~A" without "#" lines;
// header row 0, first data row 2, the log's null value, the column count = the curve count,
// and the column statistics made.
// Any other file shows LasProblemMessage and is split as plain comma text; its column
// statistics are not made, which is what tells the windows it is no log. A log whose rows are
// not sound (LasDataProblem) is read all the same, with the problem in table.loadProblem.
void ReadLasTable(FileGrid& table);

}  // namespace tessaro

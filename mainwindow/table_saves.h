#pragma once
// The main window's plain saves of the shown table and the tools that stream the current file
// into other files: survey lines found by point separation, and the first records of each line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_cells.h"

namespace tessaro {

class AFile;
class LineStore;

// "Save Fixed Width Format - Field Width": the option's text as a whole number, 11 otherwise.
int FixedFieldWidth(std::string_view option);

// cell right-aligned in width characters: the blanks width exceeds its length by, then the cell
// (a longer cell is written whole).
void AppendRightAligned(std::string& line, std::string_view cell, int width);

// The outcome of a save: written, nothing to write, or failed with the system's message.
struct SaveOutcome {
  enum class Status { Saved, Empty, Failed } status = Status::Empty;
  std::string error;
};

// The width of each column of the grid's rows from firstRow on: its longest cell and a blank
// before it, or leastWidth when that is more, so that no two cells of a line run together.
std::vector<int> FixedColumnWidths(const TextCells& grid, int firstRow, int leastWidth);

// The fixed-width save: the file's raw lines before the header row as they are, then the grid's
// header row and its rows from firstDataRow on (rows between them, a log's units, are no data;
// firstDataRow at or before the header row keeps every row), each cell right-aligned in its
// column's FixedColumnWidths (width the least); CR LF line ends.
SaveOutcome SaveFixedWidthLines(const std::string& target, const LineStore& rawLines, int headerRow,
                                const TextCells& grid, int width, int firstDataRow = 0);

// What a streaming tool did: finished, or stopped because the input could not be read or an
// output could not be written (failedName). written lists the outputs finished.
struct StreamOutcome {
  enum class Status { Complete, CannotRead, CannotWrite } status = Status::Complete;
  std::string failedName;
  std::vector<std::string> written;
};

// Called with the bytes of the input read so far.
using BytesRead = std::function<void(std::int64_t)>;

// The output of line number for a table at path with extension ext: path + "_Line_" + number +
// ext (survey.txt gives survey.txt_Line_10000.txt).
std::string LineFieldsPath(const std::string& path, const std::string& ext, int number);

// The delimiter a line's fields are joined with: a tab when it holds one, else a comma when it
// holds one, else a blank.
char LineDelimiter(std::string_view line);

// "Make Line Fields From Point Separation": a new output, numbered from 10000 in steps of 10,
// starts at the first data line and wherever the step from the previous point (columns xColumn,
// yColumn) exceeds minDistance. The new line field leads every line, joined by the first data
// line's delimiter (LineDelimiter): the lines before the first data row (counted from 1) become
// "Line" + delimiter + line, each record its line number + delimiter + line.
StreamOutcome MakeLineFields(const std::string& path, const std::string& ext, int xColumn, int yColumn,
                             int firstDataRow, double minDistance, const BytesRead& progress = {});

// The output of "Save only 100 records per line", beside the input: folder + base name +
// "_100recPerLine" + extension.
std::string RecordsPerLinePath(const AFile& file);

// Copies path to target keeping the non-blank lines before the first data row (counted from 1)
// and the first keep records of every run of equal line fields (column lineColumn, letter case
// ignored).
StreamOutcome KeepRecordsPerLine(const std::string& path, const std::string& target, int lineColumn,
                                 int firstDataRow, int keep, const BytesRead& progress = {});

inline constexpr const char* kAddSampleNeedsLink =
    "Add Sample needs a link column: choose the column that matches the sample file's first column as the "
    "Link column first.";

}  // namespace tessaro

#pragma once
// File fixes of the Tools menu: each repairs or reshapes the current table's file and writes
// the result beside it. None opens a window; each returns what it wrote and the text to show.

#include <string>
#include <utility>
#include <vector>

namespace tessaro {

class FileGrid;

// What a fix wrote and what the window shows afterwards. error is empty on success; message is
// the success text ("" when the tool shows nothing).
struct FileFixResult {
  std::vector<std::string> written;
  std::string message;
  std::string error;
  bool Ok() const { return error.empty(); }
};

// Appends to each row's raw line "," and, in double quotes, the first non-empty cell of
// columns 15 down to 6; writes the lines to the table's path + "fixed.txt" (CR LF).
FileFixResult LastNonEmptyCell(const FileGrid& table);

struct SplitByLineRequest {
  std::string path;      // the file streamed again, comma fields per line
  int lineColumn = -1;   // the field holding the line value
  int columnCount = 0;   // the table's column count; the line column must be below it
  int firstDataRow = 1;  // counted from 1: the lines before it are header lines
  bool dropLineField = false;
  bool appendFiles = false;  // a line that returns later appends to its first file
  bool max100Records = false;
};

// The data lines one output file of a split took and lost.
struct SplitFileLines {
  std::string name;
  long long written = 0;
  long long notWritten = 0;
};

struct SplitByLineResult {
  std::vector<std::string> written;                       // files written, in order
  std::vector<std::pair<std::string, long long>> failed;  // files not written, lines lost
  std::vector<SplitFileLines> files;                      // every output, in order of first use
  std::string message;                                    // the closing text, naming any failure
  std::string error;                                      // set when nothing was split
  bool Ok() const { return error.empty() && failed.empty(); }
};

// Streams the file into one file per run of equal line values (compared ignoring case): the
// folder + line value + "_" + file name, the line value made safe as a name part. Without
// appendFiles a name already taken by a file gets a counter: value + "_" + n + "_" + name, n
// stepped on past names that are taken too, so no file already there is overwritten.
// Header lines (those before the first data row, empty ones dropped) start every new file.
// A run that cannot be written whole leaves its file as it was before the run (a file the run
// created is removed), and the message counts the lines each failed file took and lost.
SplitByLineResult SplitFileByLineField(const SplitByLineRequest& request);

// The 28 column names a fixed gravity file gets.
extern const char* const kGravityHeader;

// Gives the gravity file at path a header, decimal Lat/Long columns and "d:mm:ss.sssss"
// columns, and saves it as path + "_DecimalLatLong.csv". A path that is no file on disk
// writes nothing. A failed save has shown its own message and leaves written empty.
FileFixResult FixGravityFile(const std::string& path);

struct AddCoordinatesRequest {
  int linkColumn = -1;
  std::string stationPath;  // "" when no station file was chosen
  std::string savePath;     // "" when the save was cancelled
};
// The file name Add Coordinates proposes in the table's folder: its name + "_COORDS.csv".
std::string CoordinatesSaveName(const FileGrid& table);
// Appends East, North and Elev from the station file (when one was chosen) and saves every row
// as comma text (when a save path was given). A failed save has shown its own message.
FileFixResult AddStationCoordinates(FileGrid& table, const AddCoordinatesRequest& request);

inline constexpr const char* kAddCoordinatesNeedsLink =
    "Add Coordinates needs a link column: choose the table's station column as the Link column first.";

}  // namespace tessaro

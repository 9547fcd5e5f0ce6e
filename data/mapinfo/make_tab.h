#pragma once
// MakeTab: one export of a delimited text table to a MapInfo TAB file, streamed line by line so
// tables larger than the main window would load can still be exported. It writes either
// flight-path lines (one polyline per run of rows sharing a line value, with its length in km)
// or points (one symbol per row), optionally coloured by a column. Its messages go to a log
// that the caller shows.
//
// A job is filled, run once and dropped. Run changes some of its own fields on the way (output
// file, flight-path, link and colour flags, link column, extra columns, pen width).

#include <cstdint>
#include <string>
#include <vector>

#include "data/mapinfo/make_tab_writer.h"
#include "data/table/table_rows.h"
#include "foundation/stats.h"

namespace tessaro {

class FileGrid;

class MakeTab {
 public:
  // Fields to their defaults (SetDefaults).
  MakeTab();

  // Every field to its default, with an empty log.
  void SetDefaults();
  // Validate, then the writer the flags choose; false when validation failed or the output
  // could not be created (the log says why).
  bool Run();
  // The three checks, each always run, so every problem is logged at once; true when none failed.
  bool Validate();
  // Input file present; derives an empty output name and the flight-path flag. Error count 0 or 1.
  int ValidateFiles();
  // X and Y columns set; sets the link and colour flags; runs ColourStats unless the colour
  // statistics already hold exactly two values. Error count 0 or 1.
  int ValidateFields();
  // Makes the coordinate string a CoordSys clause: an empty one is looked up by projection name,
  // a projection-list line is turned into its clause. Error count 0 or 1.
  int ValidateProjection();
  // One streaming pass adding the colour column's texts to the colour statistics.
  void ColourStats();
  // The writers; false only when the output table could not be created.
  bool WriteFlightPath();
  bool WritePoints();
  bool WritePointsAllFields();

  // The log's entries joined by line feeds, as the caller shows them.
  std::string LogText() const;

  std::string inputFile;
  std::string outputFile;
  std::vector<std::string> log;
  std::int32_t xColumn = -1;
  std::int32_t yColumn = -1;
  std::int32_t lineColumn = -1;  // -1 writes points, any other column flight-path lines
  std::int32_t linkColumn = -1;
  std::int32_t colourColumn = -1;
  std::int32_t penWidthColumn = -1;  // a pen width per line (flight paths only)
  float penWidthScale = 1.0f;
  std::int32_t headerRow = -1;   // the line (from 0) naming the extra fields; -1 for none
  std::int32_t linesToSkip = 1;  // lines before the first data line
  float penWidth = 1.0f;         // pen width of lines and symbol size of points, truncated when used
  bool invertColours = false;
  std::string projectionName;
  std::string coordinateString;  // a CoordSys clause, or a line of a projection list
  bool linkFlag = false;
  bool colourFlag = false;
  bool allFields = false;
  StatsCalculator colourStatistics{3.0};
  bool flightPath = true;
  std::vector<std::int32_t> extraColumns;
  // The table inputFile was loaded as, when it was: its rows and header are read as the table
  // read them (its split rule, the names a definition gave). Without one, the file is read with
  // every line split as comma text.
  const FileGrid* table = nullptr;

  // The same fields under the names the survey tools' export items use.
  std::string& InputFile() { return inputFile; }
  std::string& OutputFile() { return outputFile; }
  std::vector<std::string>& Log() { return log; }
  std::int32_t& XCol() { return xColumn; }
  std::int32_t& YCol() { return yColumn; }
  std::int32_t& LineCol() { return lineColumn; }
  std::int32_t& LinkCol() { return linkColumn; }
  std::int32_t& ColourCol() { return colourColumn; }
  std::int32_t& PenWidthCol() { return penWidthColumn; }
  float& PenWidthScale() { return penWidthScale; }
  std::int32_t& HeaderRow() { return headerRow; }
  std::int32_t& SkipLines() { return linesToSkip; }
  float& SymbolSize() { return penWidth; }
  bool& InvertColours() { return invertColours; }
  std::string& ProjectionName() { return projectionName; }
  std::string& CoordString() { return coordinateString; }
  bool& HasLink() { return linkFlag; }
  bool& HasColour() { return colourFlag; }
  bool& AllFields() { return allFields; }
  StatsCalculator& ColourStatsValues() { return colourStatistics; }
  bool& FlightPath() { return flightPath; }
  std::vector<std::int32_t>& ExtraColumns() { return extraColumns; }

 private:
  struct Writer;
  std::vector<std::string> ReadHeaderCells() const;
  // The rows from the first data line on.
  TableRows DataRows() const;
  std::string ExtraFieldName(const std::vector<std::string>& header, std::int32_t column) const;
  // Writes the gathered features and logs done, or why the table could not be written.
  bool Finish(const TabFeatureWriter& out, TabFeatureKind kind, const std::string& done);
  void AddLog(std::string text) { log.push_back(std::move(text)); }
  std::string readError;  // why the input could not be read, once it could not
};

// The projection-list line a job starts with as its coordinate string.
extern const char* const kMakeTabDefaultCoordinates;
// The projection name a job starts with.
extern const char* const kMakeTabDefaultProjectionName;

}  // namespace tessaro

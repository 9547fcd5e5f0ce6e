#pragma once
// The window-free part of the main window's smaller MapInfo and geographic tools: the line and
// point export job filled from the user's choices, the zone box's answer, and why the KML
// overlay or the MapInfo header of a table cannot be written.

#include <optional>
#include <string>

namespace tessaro {

class FileGrid;
class MakeTab;
class TabGrid;

// What the window supplies to a line or point export job.
struct LinesPointsChoices {
  bool allColumns = false;  // the "Points ALL Columns" item: points with every column as a field
  std::string inputFile;
  // The table inputFile was loaded as: the job reads its rows as the table read them.
  const FileGrid* table = nullptr;
  std::string outputFile;
  int lineColumn = -1;
  int xColumn = -1;
  int yColumn = -1;
  int linkColumn = -1;
  int colourColumn = -1;
  bool invertColours = false;
  int labelsRow = 1;     // header row, counted from 1 (0: none)
  int firstDataRow = 2;  // counted from 1
  int symbolSize = 4;
  // The colour-by column's minimum and maximum; given so the job does not read the file for them.
  std::optional<std::pair<double, double>> colourRange;
  std::string coordSys;  // the chooser's CoordSys clause
};

// Sets the job's fields from the choices (the job keeps its defaults for the rest).
void FillLinesPointsJob(MakeTab& job, const LinesPointsChoices& choices);

// The zone box's answer as a zone; nullopt for a text that is not an integer, or -1.
std::optional<int> ParseZone(const std::string& text);

// Why the table's KML overlay cannot be written; empty when it can.
std::string KmlProblem(const TabGrid& table);
// Where the KML overlay of the table goes.
std::string KmlPath(const TabGrid& table);

// Where the MapInfo header of a definition-described data file goes, and why it cannot be
// written (empty when it can).
std::string TabHeaderPath(const FileGrid& table);
std::string TabHeaderProblem(const FileGrid& table);

}  // namespace tessaro

#pragma once
// MapInfo tables of the loaded table besides flight paths: a symbol per row ("_POINTS.tab"),
// a symbol per row with every column ("_POINTS_ALL.tab"), a line per row between two points
// ("_MapInfo.tab"), the hole identifiers of a list of file paths ("_HoleIDs.tab") and a copy of
// a MapInfo table re-coloured by a column ("_Coloured.tab").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/field_type.h"
#include "tools/survey_rows.h"

namespace tessaro {

class FileGrid;
class TabGrid;

// Width of the points' link field: the link column's longest text once the table's statistics
// exist (its own statistics worked out when missing), else 254; 254 also for a column of no text.
int LinkFieldWidth(FileGrid& table, int linkColumn);

// One symbol per row at (X, Y) with the X and Y texts and, with a link column, the link text in
// a field named linkName. Missing X or Y, or an unreadable file, give the error and write nothing.
SurveyExportResult SavePointsTab(const SurveyExportRequest& request, FileGrid& table,
                                 const std::string& linkName);

// The field of every column of the table, named by its header cell, typed by its statistics.
// A table loaded header-only lacks most of its rows: its statistics come from a streaming pass
// over request.inputPath then. Empty when that file cannot be read.
std::vector<FieldType> AllColumnFields(FileGrid& table, const SurveyExportRequest& request);

// One symbol per row with East, North and then every column of the table as fields.
SurveyExportResult SavePointsAllColumns(const SurveyExportRequest& request, FileGrid& table);

struct VectorExportRequest {
  std::string outputPath;
  std::string clause;
  int x1Column = -1;
  int y1Column = -1;
  int x2Column = -1;
  int y2Column = -1;
  bool allFields = false;
  // Receives the progress lines the page's memo shows.
  std::function<void(const std::string&)> log;
};

// One line per row from (X1, Y1) to (X2, Y2), a symbol where they are equal, with Length_m and,
// with allFields, every column of the table first. Rows with a missing coordinate are skipped.
SurveyExportResult SaveVectors(const VectorExportRequest& request, FileGrid& table, SurveyRows& rows);

// The identifiers of one line of a file list.
struct HoleIds {
  std::string path;    // the line without its line end and surrounding double quotes
  std::string file;    // the base name up to its first "_", else its first ".", else whole
  std::string folder;  // the name of the last folder
};
HoleIds HoleIdsOf(std::string_view line);

// One feature per line of the file at inputPath (every line, none skipped), with Path,
// Hole_ID_file and Hole_ID_dir, in the writer's default coordinate system.
SurveyExportResult SaveHoleIds(const std::string& inputPath, const std::string& outputPath);

struct RecolourRequest {
  std::string outputPath;
  int colourColumn = -1;
  bool invert = false;
  double minimum = DUMMY;
  double maximum = DUMMY;
};
// Gives the loaded MapInfo table the pseudo-colour table (inverted when asked), the colour column
// and the range, then writes its copy. False for a table that is no loaded vector table, or when
// writing failed. The colour settings stay with the table.
bool SaveRecolouredCopy(TabGrid& table, const RecolourRequest& request);

}  // namespace tessaro

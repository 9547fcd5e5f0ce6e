#pragma once
// Flight paths: one MapInfo polyline per run of consecutive rows sharing a line value, with the
// run's length in km, its direction from first to last vertex and its shortest and longest step,
// optionally coloured by a column as the XY plot colours it.

#include <optional>
#include <string>
#include <vector>

#include "data/mapinfo/polygon.h"
#include "foundation/colours.h"
#include "foundation/field_type.h"
#include "platform/geodesic.h"
#include "tools/survey_rows.h"

namespace tessaro {

class FileGrid;

// The fields of a flight-path table: Line, Link (with a link column), Length_km,
// Direction_deg, MinSpacing, MaxSpacing.
std::vector<FieldType> FlightPathFields(bool withLink);

// The colour table an export colours by: rainbow or pseudo-colour, its range the colour
// column's minimum and maximum in the table's statistics (not valid when they are equal).
COLOURS ExportColours(FileGrid& table, int colourColumn, bool rainbow);

// The colour of a colour cell: its number, or for a text the sum of its last characters' codes.
Colour CellColour(const COLOURS& colours, std::string_view cell, bool invert);

// Appends the four numbers of a finished run to its attributes, each "%.2f": the length in km,
// the direction in degrees, the shortest and longest step (both 0 below two vertices). With a
// geodesic (vertices in longitude and latitude) the length and steps are geodesic, the steps in
// metres; else they are in the coordinates' unit, metres for projected coordinates.
void FinishFlightLine(POLYGON& feature, const std::optional<Geodesic>& geodesic);

// Reads the rows into features, one per run (measured geodesically when request.clause is of
// longitude and latitude): rows whose X or Y is no number or null are skipped
// without ending the run (and, where the rows say so, rows with an empty line cell). Runs compare
// line values ignoring case. False when cancelled through the progress.
bool CollectFlightLines(const SurveyExportRequest& request, const COLOURS& colours, SurveyRows& rows,
                        POLYGONS& features);

// The whole export: missing roles or an unreadable file give the error and write nothing; else
// the table is written to request.outputPath (the writer reports its own failure).
SurveyExportResult SaveFlightPath(const SurveyExportRequest& request, FileGrid& table, SurveyRows& rows);
// The same with the rows of request.inputPath streamed again.
SurveyExportResult SaveFlightPathFromFile(const SurveyExportRequest& request, FileGrid& table);

}  // namespace tessaro

#include "tools/flight_path.h"

#include <algorithm>
#include <cmath>

#include "data/mapinfo/mitab_writer.h"
#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"
#include "platform/geodesic.h"
#include "platform/progress.h"

namespace tessaro {

namespace {

// Colour tables of COLOURS: pseudo-colour and rainbow.
constexpr int kPseudoColourTable = 0;
constexpr int kRainbowTable = 2;

FieldType Field(int type, int width, int precision, std::string_view name) {
  FieldType field;
  field.typeCode = type;
  field.width = width;
  field.precision = precision;
  SetFieldName(field, name);
  return field;
}

// The length of a run and its shortest and longest step between consecutive vertices, a zero
// step counting 0.0001 as the segment statistics count it; steps 0 below two vertices. Lon/lat
// vertices are measured along the geodesic in metres, others in their own unit; a step that
// cannot be measured (a latitude beyond the poles) adds nothing.
struct RunMeasure {
  double length = 0;
  double shortest = 0;
  double longest = 0;
};

RunMeasure Measure(const POLYGON& feature, const std::optional<Geodesic>& geodesic) {
  RunMeasure measure;
  if (feature.Count() < 2) return measure;
  measure.shortest = 1e300;
  measure.longest = -1e300;
  for (std::size_t i = 1; i < feature.points.size(); ++i) {
    const FPoint& a = feature.points[i - 1];
    const FPoint& b = feature.points[i];
    double step = geodesic ? geodesic->Distance(a.x, a.y, b.x, b.y) : std::hypot(b.x - a.x, b.y - a.y);
    if (std::isnan(step)) continue;
    measure.length += step;
    if (step == 0) step = 0.0001;
    measure.shortest = std::min(measure.shortest, step);
    measure.longest = std::max(measure.longest, step);
  }
  if (measure.shortest > measure.longest) measure.shortest = measure.longest = 0;
  return measure;
}

}  // namespace

std::vector<FieldType> FlightPathFields(bool withLink) {
  std::vector<FieldType> fields{Field(kFieldChar, 20, 0, "Line")};
  if (withLink) fields.push_back(Field(kFieldChar, 254, 0, "Link"));
  for (const char* name : {"Length_km", "Direction_deg", "MinSpacing", "MaxSpacing"})
    fields.push_back(Field(kFieldFloat, 0, 2, name));
  return fields;
}

COLOURS ExportColours(FileGrid& table, int colourColumn, bool rainbow) {
  COLOURS colours(rainbow ? kRainbowTable : kPseudoColourTable, false);
  if (colourColumn >= 0) {
    StatsCalculator& stats = table.ColumnStats(colourColumn);
    colours.SetRange(static_cast<float>(stats.GetColourMin()), static_cast<float>(stats.GetColourMax()));
  }
  return colours;
}

Colour CellColour(const COLOURS& colours, std::string_view cell, bool invert) {
  return colours.ColourOf(static_cast<float>(ToFloatOrCode(cell, DUMMY, true)), invert);
}

void FinishFlightLine(POLYGON& feature, const std::optional<Geodesic>& geodesic) {
  const RunMeasure measure = Measure(feature, geodesic);
  feature.attributes.push_back(FloatText(measure.length * 0.001, 0, 2));
  feature.attributes.push_back(FloatText(feature.Direction(), 0, 2));
  feature.attributes.push_back(FloatText(measure.shortest, 0, 2));
  feature.attributes.push_back(FloatText(measure.longest, 0, 2));
}

bool CollectFlightLines(const SurveyExportRequest& request, const COLOURS& colours, SurveyRows& rows,
                        POLYGONS& features) {
  ProgressTask progress("Saving flight paths", rows.Total(), true);
  const bool withLink = request.linkColumn >= 0;
  const bool withColour = request.colourColumn >= 0;
  const std::optional<Geodesic> geodesic = Geodesic::ForCoordSys(request.clause);
  POLYGON* current = nullptr;
  std::string previousLine;
  while (rows.Next()) {
    if (!progress.Update(rows.Done())) return false;
    const std::string_view line = rows.Field(request.lineColumn);
    const double x = rows.Value(request.xColumn);
    const double y = rows.Value(request.yColumn);
    if (IsNullValue(x) || IsNullValue(y)) continue;
    if (rows.SkipsEmptyLine() && line.empty()) continue;
    if (!current || !EqualIgnoringCase(line, previousLine)) {
      if (current) FinishFlightLine(*current, geodesic);
      current = features.emplace_back(std::make_unique<POLYGON>()).get();
      current->attributes.emplace_back(rows.WrittenField(request.lineColumn));
      if (withLink) current->attributes.emplace_back(rows.WrittenField(request.linkColumn));
      if (withColour)
        current->colour =
            static_cast<std::int32_t>(CellColour(colours, rows.Field(request.colourColumn), request.invert));
      previousLine.assign(line);
    }
    current->AddPoint(x, y);
  }
  if (current) FinishFlightLine(*current, geodesic);
  return true;
}

SurveyExportResult SaveFlightPath(const SurveyExportRequest& request, FileGrid& table, SurveyRows& rows) {
  SurveyExportResult result;
  if (request.lineColumn < 0 || request.xColumn < 0 || request.yColumn < 0) {
    result.error = kLineXYRolesError;
    return result;
  }
  MITAB writer;
  writer.coordSys = request.clause;
  writer.fields = FlightPathFields(request.linkColumn >= 0);
  const COLOURS colours = ExportColours(table, request.colourColumn, request.rainbow);
  if (!CollectFlightLines(request, colours, rows, writer.features)) {
    result.cancelled = true;
    return result;
  }
  if (!writer.WriteTab(request.outputPath)) return result;
  result.written = request.outputPath;
  result.features = writer.features.size();
  return result;
}

SurveyExportResult SaveFlightPathFromFile(const SurveyExportRequest& request, FileGrid& table) {
  FileRows rows(table, request.inputPath, request.firstDataRow);
  if (request.lineColumn >= 0 && request.xColumn >= 0 && request.yColumn >= 0) {
    SurveyExportResult result;
    result.error = rows.Open();
    if (!result.error.empty()) return result;
  }
  return SaveFlightPath(request, table, rows);
}

}  // namespace tessaro

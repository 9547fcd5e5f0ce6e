#include "data/mapinfo/make_tab.h"

#include <cmath>
#include <cstdio>

#include "data/mapinfo/projection_chooser.h"
#include "data/table/file_grid.h"
#include "foundation/colours.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/field_type.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"

namespace tessaro {

const char* const kMakeTabDefaultCoordinates =
    "\"MGA Zone 53 (GDA 94)\\p28353\", 8, 33, 7, 135, 0, 0.9996, 500000, 10000000";
const char* const kMakeTabDefaultProjectionName = "MGA Zone 53";

namespace {

constexpr int kCharWidth = 254;
constexpr int kLineWidth = 20;

std::string Format(const char* format, const std::string& a, const std::string& b = {}) {
  const int size = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, a.c_str(), b.c_str());
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

FieldType CharField(std::string_view name, int width) {
  FieldType field;
  field.typeCode = kFieldChar;
  field.width = width;
  SetFieldName(field, name);
  return field;
}

// The X and Y of the current row; false when either is missing, not a number or null.
bool ReadPoint(const TableRows& rows, int xColumn, int yColumn, double& x, double& y) {
  x = ToFloat(rows.Field(xColumn), DUMMY);
  y = ToFloat(rows.Field(yColumn), DUMMY);
  return !IsNullValue(x) && !IsNullValue(y);
}

}  // namespace

MakeTab::MakeTab() { SetDefaults(); }

void MakeTab::SetDefaults() {
  inputFile.clear();
  outputFile.clear();
  log.clear();
  xColumn = yColumn = lineColumn = linkColumn = colourColumn = penWidthColumn = -1;
  penWidthScale = 1.0f;
  headerRow = -1;
  linesToSkip = 1;
  penWidth = 1.0f;
  invertColours = false;
  projectionName = kMakeTabDefaultProjectionName;
  coordinateString = kMakeTabDefaultCoordinates;
  linkFlag = colourFlag = allFields = false;
  colourStatistics = StatsCalculator(3.0);
  flightPath = true;
  extraColumns.clear();
  table = nullptr;
}

std::string MakeTab::LogText() const {
  std::string text;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (i > 0) text += '\n';
    text += log[i];
  }
  return text;
}

bool MakeTab::Run() {
  if (!Validate()) return false;
  if (flightPath) return WriteFlightPath();
  return allFields ? WritePointsAllFields() : WritePoints();
}

bool MakeTab::Validate() {
  int errors = ValidateFiles();
  errors += ValidateFields();
  errors += ValidateProjection();
  return errors == 0;
}

int MakeTab::ValidateFiles() {
  if (inputFile.empty()) {
    AddLog(Format("Invalid input filename: %s", inputFile));
    return 1;
  }
  if (FindExistingFile(inputFile).empty()) {
    AddLog(Format("Invalid input filename - DOES NOT EXISTS: %s", inputFile));
    return 1;
  }
  flightPath = lineColumn != -1;
  if (outputFile.empty()) outputFile = inputFile + (flightPath ? "_FlightPath.tab" : "_Points.tab");
  AddLog(Format("Input filename: %s\nOutput filename: %s", inputFile, outputFile));
  return 0;
}

int MakeTab::ValidateFields() {
  int errors = 0;
  if (xColumn < 0 || yColumn < 0) {
    AddLog("Invalid X or Y field references");
    errors = 1;
  }
  if (linkColumn != -1) linkFlag = true;
  if (colourColumn != -1) {
    colourFlag = true;
    if (colourStatistics.GetCount() != 2) ColourStats();
  }
  return errors;
}

int MakeTab::ValidateProjection() {
  const std::string given = Trim(coordinateString);
  if (given.empty()) {
    ProjectionChooserState chooser;
    chooser.Open();
    coordinateString = chooser.FindProjection(projectionName);
  } else if (given[0] != '-' && !IsCoordSysClause(given)) {
    // A line of a projection list names the system but is not a clause the writer can read.
    coordinateString = ClauseFromProjectionLine(given);
  }
  const std::string trimmed = Trim(coordinateString);
  AddLog(Format("Coordinate String: %s", trimmed));
  if (!trimmed.empty() && trimmed[0] == '-') {
    AddLog("Invalid projection string:");
    AddLog(Format("\tSearched for: %s\n\tFound: %s", projectionName, coordinateString));
    return 1;
  }
  return 0;
}

TableRows MakeTab::DataRows() const {
  if (table) return TableRows(*table, inputFile, linesToSkip);
  return TableRows(PlainFileRecipe(inputFile), linesToSkip);
}

void MakeTab::ColourStats() {
  AddLog("Calculating stats for colour lookup for Index: " + std::to_string(colourColumn));
  TableRows rows = DataRows();
  if (std::string error = rows.Open(); error.empty()) {
    while (rows.Next()) colourStatistics.AddText(rows.Field(colourColumn));
  } else {
    readError = error;
  }
  char text[160];
  std::snprintf(text, sizeof text, "\tStats: Min: %.3f\n\tStats: Max: %.3f", colourStatistics.GetColourMin(),
                colourStatistics.GetColourMax());
  AddLog(text);
}

std::vector<std::string> MakeTab::ReadHeaderCells() const {
  if (headerRow < 0) return {};
  // The loaded table's header row is the one the user sees, also where a definition named the
  // columns and the file has no header line at all.
  if (table) {
    const CellRow& cells = table->RowStrings(headerRow);
    std::vector<std::string> header;
    for (int c = 0; c < cells.Size(); ++c) header.emplace_back(cells.Cell(c));
    return header;
  }
  MyFile file(inputFile);
  if (!file.OpenRead()) return {};
  for (int i = 0; i <= headerRow; ++i)
    if (!file.ReadLine(true)) break;
  return file.Fields().ToStrings();
}

std::string MakeTab::ExtraFieldName(const std::vector<std::string>& header, std::int32_t column) const {
  if (headerRow >= 0 && column >= 0 && column < static_cast<std::int32_t>(header.size()))
    return header[static_cast<std::size_t>(column)];
  return "Field" + std::to_string(column);
}

// The part every writer shares: the colour table, the rows from the first data row on and each
// used row's point and colour handed to the caller's step.
struct MakeTab::Writer {
  explicit Writer(MakeTab& job) : job(job), colours(0, job.invertColours), rows(job.DataRows()) {
    if (job.colourFlag)
      colours.SetRange(static_cast<float>(job.colourStatistics.GetColourMin()),
                       static_cast<float>(job.colourStatistics.GetColourMax()));
  }

  template <class Step>
  void ForEachPoint(Step step) {
    if (std::string error = rows.Open(); !error.empty()) {
      job.readError = error;
      return;
    }
    double x = 0, y = 0;
    while (rows.Next()) {
      if (!ReadPoint(rows, job.xColumn, job.yColumn, x, y)) continue;
      step(rows, x, y);
    }
  }

  Colour ColourOf(const TableRows& fields) const {
    if (!job.colourFlag) return 0;
    const double value = ToFloatOrCode(fields.Field(job.colourColumn), DUMMY, true);
    return colours.ColourOf(static_cast<float>(value), true);
  }

  MakeTab& job;
  COLOURS colours;
  TableRows rows;
};

bool MakeTab::WriteFlightPath() {
  const std::vector<std::string> header = ReadHeaderCells();
  TabFeatureWriter out;
  out.AddField(CharField("Line", kLineWidth));
  if (linkFlag) out.AddField(CharField("Link", kCharWidth));
  for (const std::int32_t column : extraColumns)
    out.AddField(CharField(ExtraFieldName(header, column), kCharWidth));
  FieldType length;
  length.typeCode = kFieldFloat;
  SetFieldName(length, "Length_km");
  out.AddField(length);
  out.MeasureGeodesic(Geodesic::ForCoordSys(coordinateString));

  Writer writer(*this);
  std::string previous;
  bool open = false;
  auto closeFeature = [&] {
    if (open) out.AddAttribute(FloatText(out.CurrentLength() * 0.001, 0, 2));
  };
  writer.ForEachPoint([&](const TableRows& fields, double x, double y) {
    const std::string_view line = fields.Field(lineColumn);
    if (!open || line != previous) {
      closeFeature();
      if (penWidthColumn != -1) {
        const double width = ToFloat(fields.Field(penWidthColumn), 1.0);
        penWidth = static_cast<float>(penWidthScale * width);
      }
      out.BeginFeature(writer.ColourOf(fields), static_cast<int>(penWidth));
      out.AddAttribute(fields.WrittenField(lineColumn));
      if (linkFlag) out.AddAttribute(fields.WrittenField(linkColumn));
      for (const std::int32_t column : extraColumns) out.AddAttribute(fields.WrittenField(column));
      previous.assign(line);
      open = true;
    }
    out.AddVertex(x, y);
  });
  closeFeature();
  return Finish(out, TabFeatureKind::Lines, "\nPath Completed OK");
}

bool MakeTab::WritePoints() {
  if (!linkFlag) {
    linkFlag = true;
    linkColumn = 0;
  }
  TabFeatureWriter out;
  out.AddField(CharField("Link", kCharWidth));
  Writer writer(*this);
  writer.ForEachPoint([&](const TableRows& fields, double x, double y) {
    out.BeginFeature(writer.ColourOf(fields), static_cast<int>(penWidth));
    out.AddAttribute(fields.WrittenField(linkColumn));
    out.AddVertex(x, y);
  });
  return Finish(out, TabFeatureKind::Points, "\nPoints Completed OK");
}

bool MakeTab::WritePointsAllFields() {
  if (!linkFlag) {
    linkFlag = true;
    linkColumn = 0;
  }
  const std::vector<std::string> header = ReadHeaderCells();
  if (allFields && !header.empty())
    for (std::size_t i = 0; i < header.size(); ++i) extraColumns.push_back(static_cast<std::int32_t>(i));
  TabFeatureWriter out;
  out.AddField(CharField("Link", kCharWidth));
  for (const std::int32_t column : extraColumns)
    out.AddField(CharField(ExtraFieldName(header, column), kCharWidth));
  Writer writer(*this);
  long long count = 0;
  writer.ForEachPoint([&](const TableRows& fields, double x, double y) {
    out.BeginFeature(writer.ColourOf(fields), static_cast<int>(penWidth));
    out.AddAttribute(fields.WrittenField(linkColumn));
    for (const std::int32_t column : extraColumns) out.AddAttribute(fields.WrittenField(column));
    out.AddVertex(x, y);
    ++count;
  });
  return Finish(out, TabFeatureKind::Points,
                "\nPoints Completed - All Fields - OK : # Points : " + std::to_string(count));
}

bool MakeTab::Finish(const TabFeatureWriter& out, TabFeatureKind kind, const std::string& done) {
  // An input that could not be read would give an empty table passed off as the result.
  if (!readError.empty()) {
    AddLog(readError + "\nNothing written.");
    return false;
  }
  std::string error;
  if (!out.Write(outputFile, coordinateString, kind, error)) {
    AddLog("Could not write " + outputFile + ": " + error);
    return false;
  }
  AddLog(done);
  return true;
}

}  // namespace tessaro

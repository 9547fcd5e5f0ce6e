#include "tools/flight_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/colours.h"
#include "platform/recording_progress.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/geod_reference.h"
#include "tests/support/test_support.h"
#include "tests/tools/survey_export_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::ReadLayerWithOgrinfo;
using test::ReadWithOgrinfo;
using test::TempDir;
using test::WriteFileBytes;

// The runs of the survey fixture: line value, vertices in row order (rows with a bad X or Y
// left out), direction, written geometry and the value of the colour column on the run's first row.
struct ExpectedRun {
  std::string line;
  std::vector<FPoint> vertices;
  const char* direction;
  const char* geometry;
  double colourValue;
};

const std::vector<ExpectedRun>& ExpectedRuns() {
  static const std::vector<ExpectedRun> runs = {
      {"L1", {{500000.25, 7000000.30}, {500000.25, 7000100.30}}, "0.00", "LINESTRING", 1},
      {"L2", {{500100, 7000000}, {500200, 7000000}}, "90.00", "LINESTRING", 3},
      {"L1", {{500200, 7000000}, {500200, 6999900}}, "180.00", "LINESTRING", 5},
      {"l10",
       {{500300, 7000000}, {500200, 7000000}, {500100, 7000000}, {500100, 7000000}},
       "270.00",
       "LINESTRING",
       7},
      {"S1", {{500500, 7000500}}, "90.00", "POINT", 13},
      {"C1",
       {{500000, 7001000}, {500100, 7001000}, {500100, 7001100}, {500000, 7001000}},
       "90.00",
       "POLYGON",
       14},
  };
  return runs;
}

// Length and steps recomputed from the vertices: a zero step counts 0.0001.
double PathLength(const std::vector<FPoint>& points) {
  double total = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  return total;
}
std::pair<double, double> Steps(const std::vector<FPoint>& points) {
  if (points.size() < 2) return {0, 0};
  double low = 1e300, high = -1e300;
  for (std::size_t i = 1; i < points.size(); ++i) {
    double step = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    if (step == 0) step = 0.0001;
    low = std::min(low, step);
    high = std::max(high, step);
  }
  return {low, high};
}

std::string Two(const std::string& printed) { return FloatText(std::stod(printed), 0, 2); }

SurveyExportRequest FixtureRequest(const std::string& output) {
  SurveyExportRequest request;
  request.inputPath = test::SurveyFixture();
  request.outputPath = output;
  request.clause = test::kMga55Clause;
  request.lineColumn = 0;
  request.xColumn = 1;
  request.yColumn = 2;
  return request;
}

// Every feature of a written flight-path table against the runs of the fixture.
void ExpectFixtureRuns(const std::string& path, bool withLink) {
  const auto features = ReadWithOgrinfo(path);
  const auto& runs = ExpectedRuns();
  ASSERT_EQ(features.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& values = features[i].values;
    const ExpectedRun& run = runs[i];
    EXPECT_EQ(values.at("Line"), run.line);
    EXPECT_EQ(features[i].geometry.substr(0, features[i].geometry.find(' ')), run.geometry);
    EXPECT_EQ(Two(values.at("Length_km")), FloatText(PathLength(run.vertices) * 0.001, 0, 2));
    EXPECT_EQ(Two(values.at("Direction_deg")), run.direction);
    const auto [low, high] = Steps(run.vertices);
    EXPECT_EQ(Two(values.at("MinSpacing")), FloatText(low, 0, 2));
    EXPECT_EQ(Two(values.at("MaxSpacing")), FloatText(high, 0, 2));
    EXPECT_EQ(values.count("Link"), withLink ? 1u : 0u);
    const std::vector<double>& xy = features[i].coordinates;
    ASSERT_EQ(xy.size(), 2 * run.vertices.size());
    for (std::size_t v = 0; v < run.vertices.size(); ++v) {
      EXPECT_NEAR(xy[2 * v], run.vertices[v].x, 0.001);
      EXPECT_NEAR(xy[2 * v + 1], run.vertices[v].y, 0.001);
    }
  }
}

TEST(FlightPath, OneFeaturePerRunWithLengthDirectionAndSpacings) {
  TempDir dir;
  FileGrid table(test::SurveyFixture());
  const SurveyExportResult result = SaveFlightPathFromFile(FixtureRequest(dir.File("out.tab")), table);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.features, 6u);
  ExpectFixtureRuns(dir.File("out.tab"), false);

  const test::OgrinfoLayer layer = ReadLayerWithOgrinfo(dir.File("out.tab"));
  const std::vector<std::pair<std::string, std::string>> fields = {{"Line", "String (20.0)"},
                                                                   {"Length_km", "Real (0.0)"},
                                                                   {"Direction_deg", "Real (0.0)"},
                                                                   {"MinSpacing", "Real (0.0)"},
                                                                   {"MaxSpacing", "Real (0.0)"}};
  EXPECT_EQ(layer.fields, fields);
  EXPECT_NE(layer.srs.find("Transverse Mercator"), std::string::npos) << layer.srs;
  EXPECT_NE(layer.srs.find("\"Longitude of natural origin\",147"), std::string::npos) << layer.srs;
}

// The runs of the lon/lat fixture (a real airborne survey, NAD83): per line, its vertices as
// longitude and latitude, in row order.
std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> LonLatRuns(const std::string& csv) {
  std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> runs;
  std::ifstream in(csv);
  std::string row;
  std::getline(in, row);  // the header
  while (std::getline(in, row)) {
    std::vector<std::string> cells;
    std::stringstream split(row);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    if (runs.empty() || runs.back().first != cells[1]) runs.push_back({cells[1], {}});
    runs.back().second.emplace_back(std::stod(cells[4]), std::stod(cells[5]));
  }
  return runs;
}

// With a coordinate system of longitude and latitude, lengths and spacings are geodesic (metres on
// NAD83's ellipsoid, GRS80), as PROJ's geod measures them; in degrees they would read 0.00.
TEST(FlightPath, LongitudeAndLatitudeAreMeasuredAlongTheGeodesic) {
  TempDir dir;
  const std::string input = test::TestDataPath("survey/WI_Magnetics_head.csv");
  FileGrid table(input);
  SurveyExportRequest request;
  request.inputPath = input;
  request.outputPath = dir.File("lonlat.tab");
  request.clause = "CoordSys Earth Projection 1, 74";
  request.lineColumn = 1;
  request.xColumn = 4;
  request.yColumn = 5;
  const SurveyExportResult result = SaveFlightPathFromFile(request, table);
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto runs = LonLatRuns(input);
  const auto features = ReadWithOgrinfo(request.outputPath);
  ASSERT_EQ(features.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i].first);
    const std::vector<double> steps = test::GeodSteps("GRS80", runs[i].second);
    const auto& values = features[i].values;
    EXPECT_EQ(values.at("Line"), runs[i].first);
    if (steps.empty()) {
      // A one-row run, or no geod here: still never a length in degrees.
      EXPECT_TRUE(runs[i].second.size() < 2 || std::stod(values.at("Length_km")) > 0.1);
      continue;
    }
    double metres = 0;
    for (double step : steps) metres += step;
    EXPECT_GT(metres, 1000.0);
    EXPECT_NEAR(std::stod(values.at("Length_km")), metres * 0.001, 0.0051);
    EXPECT_NEAR(std::stod(values.at("MinSpacing")), *std::min_element(steps.begin(), steps.end()), 0.0051);
    EXPECT_NEAR(std::stod(values.at("MaxSpacing")), *std::max_element(steps.begin(), steps.end()), 0.0051);
  }
  // A projected system keeps the planar measure in its own unit.
  request.clause = test::kMga55Clause;
  request.xColumn = 2;
  request.yColumn = 3;
  request.outputPath = dir.File("projected.tab");
  ASSERT_TRUE(SaveFlightPathFromFile(request, table).Ok());
  const auto projected = ReadWithOgrinfo(request.outputPath);
  ASSERT_FALSE(projected.empty());
  const std::vector<double>& xy = projected[0].coordinates;
  double planar = 0;
  for (std::size_t v = 2; v + 1 < xy.size(); v += 2) planar += std::hypot(xy[v] - xy[v - 2], xy[v + 1] - xy[v - 1]);
  EXPECT_NEAR(std::stod(projected[0].values.at("Length_km")), planar * 0.001, 0.0051);
}

TEST(FlightPath, LinkFieldAndColoursAsTheColourTableGivesThem) {
  for (const bool rainbow : {false, true}) {
    for (const bool invert : {false, true}) {
      SCOPED_TRACE(std::to_string(rainbow) + std::to_string(invert));
      TempDir dir;
      FileGrid table(test::SurveyFixture());
      SurveyExportRequest request = FixtureRequest(dir.File("out.tab"));
      request.linkColumn = 3;
      request.colourColumn = 4;
      request.rainbow = rainbow;
      request.invert = invert;
      ASSERT_TRUE(SaveFlightPathFromFile(request, table).Ok());
      ExpectFixtureRuns(dir.File("out.tab"), true);
      const auto features = ReadWithOgrinfo(dir.File("out.tab"));
      EXPECT_EQ(features[0].values.at("Link"), "a.txt");
      EXPECT_EQ(features[5].values.at("Link"), "long_link_text.txt");
      EXPECT_EQ(ReadLayerWithOgrinfo(dir.File("out.tab")).fields[1].second, "String (254.0)");
      COLOURS colours(rainbow ? 2 : 0, false);
      colours.SetRange(1, 17);
      for (std::size_t i = 0; i < features.size(); ++i) {
        const Colour expected = colours.ColourOf(static_cast<float>(ExpectedRuns()[i].colourValue), invert);
        EXPECT_EQ(test::StyleColour(features[i].style), expected) << features[i].style;
      }
    }
  }
}

TEST(FlightPath, WithoutAColourColumnOrWithAFlatOneEveryFeatureIsBlack) {
  TempDir dir;
  WriteFileBytes(dir.File("flat.csv"), "Line,X,Y,V\nA,1,1,5\nA,2,2,5\nB,3,3,5\nB,4,4,5\n");
  for (const int colourColumn : {-1, 3}) {
    FileGrid table(dir.File("flat.csv"));
    SurveyExportRequest request = FixtureRequest(dir.File("out.tab"));
    request.inputPath = dir.File("flat.csv");
    request.colourColumn = colourColumn;
    ASSERT_TRUE(SaveFlightPathFromFile(request, table).Ok());
    for (const auto& feature : ReadWithOgrinfo(dir.File("out.tab")))
      EXPECT_EQ(test::StyleColour(feature.style), 0u);
  }
}

TEST(FlightPath, FirstDataRowOfOneReadsTheHeaderAsARowAndSkipsIt) {
  TempDir dir;
  FileGrid table(test::SurveyFixture());
  SurveyExportRequest request = FixtureRequest(dir.File("out.tab"));
  request.firstDataRow = 1;
  ASSERT_TRUE(SaveFlightPathFromFile(request, table).Ok());
  ExpectFixtureRuns(dir.File("out.tab"), false);
}

TEST(FlightPath, MissingRolesOrAnUnreadableFileWriteNothing) {
  TempDir dir;
  FileGrid table(test::SurveyFixture());
  const std::string earlier = dir.File("out.tab");
  SurveyExportRequest request = FixtureRequest(earlier);
  ASSERT_TRUE(SaveFlightPathFromFile(request, table).Ok());
  const std::string before =
      ReadFileBytes(earlier) + ReadFileBytes(dir.File("out.dat")) + ReadFileBytes(dir.File("out.map"));

  SurveyExportRequest noLine = request;
  noLine.lineColumn = -1;
  EXPECT_EQ(SaveFlightPathFromFile(noLine, table).error, kLineXYRolesError);
  SurveyExportRequest missing = request;
  missing.inputPath = dir.File("gone.csv");
  const SurveyExportResult result = SaveFlightPathFromFile(missing, table);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("gone.csv"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(earlier) + ReadFileBytes(dir.File("out.dat")) + ReadFileBytes(dir.File("out.map")),
            before);
}

TEST(FlightPath, CancelLeavesTheEarlierTableAsItWas) {
  TempDir dir;
  FileGrid table(test::SurveyFixture());
  SurveyExportRequest request = FixtureRequest(dir.File("out.tab"));
  ASSERT_TRUE(SaveFlightPathFromFile(request, table).Ok());
  const std::string before = ReadFileBytes(dir.File("out.dat"));
  request.lineColumn = 3;  // a different table, were it written
  RecordingProgress progress;
  progress.CancelAtStep(2);
  const ScopedProgress scoped(progress);
  const SurveyExportResult result = SaveFlightPathFromFile(request, table);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.Ok());
  EXPECT_TRUE(progress.Balanced());
  EXPECT_EQ(ReadFileBytes(dir.File("out.dat")), before);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "data/mapinfo/make_tab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/mapinfo/projection_chooser.h"
#include "foundation/colours.h"
#include "foundation/settings.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/geod_reference.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadWithOgrinfo;
using test::RunCommand;
using test::TempDir;
using test::WriteFileBytes;

constexpr const char* kMga55Clause =
    "CoordSys Earth Projection 8, 116, \"m\", 147, 0, 0.9996, 500000, 10000000";

bool LogHas(const MakeTab& job, const std::string& text) {
  return std::find(job.log.begin(), job.log.end(), text) != job.log.end();
}

// The field names ogrinfo reports for a table, in order.
std::vector<std::string> FieldNames(const std::string& path) {
  const std::string out = RunCommand("ogrinfo -so -al -ro '" + path + "' 2>/dev/null");
  std::vector<std::string> names;
  std::size_t at = 0;
  while ((at = out.find('\n', at)) != std::string::npos) {
    ++at;
    const auto colon = out.find(": ", at);
    const auto end = out.find('\n', at);
    if (colon == std::string::npos || colon > end) continue;
    const std::string type = out.substr(colon + 2, end - colon - 2);
    if (type.rfind("String (", 0) == 0 || type.rfind("Real (", 0) == 0 || type.rfind("Integer (", 0) == 0)
      names.push_back(out.substr(at, colon - at));
  }
  return names;
}

// The program's own .tab text (CR LF lines, nothing after the field list) for these field lines;
// the library's text would differ in line ends and carry its own clause.
std::string OwnTabHeader(const std::vector<std::string>& fieldLines) {
  std::string text =
      "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
      "  Type NATIVE Charset \"Neutral\"\r\n  Fields " +
      std::to_string(fieldLines.size()) + "\r\n";
  for (const std::string& line : fieldLines) text += "    " + line + " ;\r\n";
  return text;
}

// Lines A, A, B, B, A with rows between that must be skipped: a non-numeric X, a null X, an
// empty Y. Skipped rows carry another line value, so a row that was not skipped would split B.
constexpr const char* kFlightCsv =
    "Line,X,Y,Link,Note\r\n"
    "A,500000,7000000,a1,first\r\n"
    "A,500300,7000400,a2,second\r\n"
    "B,500300,7000400,b1,third\r\n"
    "Z,abc,7000000,z1,bad\r\n"
    "Z,-99999,7000000,z2,null\r\n"
    "Z,500000,,z3,empty\r\n"
    "B,501000,7000400,b2,fourth\r\n"
    "B,501000,7001100,b3,fifth\r\n"
    "A,501000,7001000,a3,last\r\n";

TEST(MakeTab, FlightPathsSplitAtEveryChangeOfLineAndCarryTheirLengthInKilometres) {
  TempDir dir;
  const std::string input = dir.File("survey.csv");
  WriteFileBytes(input, kFlightCsv);
  MakeTab job;
  job.inputFile = input;
  job.xColumn = 1;
  job.yColumn = 2;
  job.lineColumn = 0;
  job.linkColumn = 3;
  job.extraColumns = {4};
  job.headerRow = 0;
  job.coordinateString = kMga55Clause;
  ASSERT_TRUE(job.Run()) << job.LogText();
  EXPECT_EQ(job.outputFile, input + "_FlightPath.tab");
  EXPECT_TRUE(LogHas(job, "\nPath Completed OK"));

  const auto features = ReadWithOgrinfo(job.outputFile);
  ASSERT_EQ(features.size(), 3u);
  const std::vector<std::vector<double>> vertices = {{500000, 7000000, 500300, 7000400},
                                                     {500300, 7000400, 501000, 7000400, 501000, 7001100},
                                                     {501000, 7001000}};
  const char* lines[] = {"A", "B", "A"};
  const char* links[] = {"a1", "b1", "a3"};
  const char* notes[] = {"first", "third", "last"};
  for (std::size_t f = 0; f < features.size(); ++f) {
    SCOPED_TRACE(f);
    double metres = 0;
    const auto& v = vertices[f];
    for (std::size_t i = 2; i < v.size(); i += 2) metres += std::hypot(v[i] - v[i - 2], v[i + 1] - v[i - 1]);
    EXPECT_EQ(features[f].values.at("Line"), lines[f]);
    EXPECT_EQ(features[f].values.at("Link"), links[f]);
    EXPECT_EQ(features[f].values.at("Note"), notes[f]);
    EXPECT_NEAR(std::stod(features[f].values.at("Length_km")), std::round(metres / 10.0) / 100.0, 1e-9);
    ASSERT_EQ(features[f].coordinates.size(), v.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(features[f].coordinates[i], v[i], 0.01);
  }
  EXPECT_EQ(features[0].geometry.rfind("LINESTRING", 0), 0u);
  // A run of one vertex cannot be a line: it is written as a point of length 0.00.
  EXPECT_EQ(features[2].geometry.rfind("POINT", 0), 0u);
  EXPECT_EQ(features[2].values.at("Length_km"), "0");
  EXPECT_EQ(FieldNames(job.outputFile), (std::vector<std::string>{"Line", "Link", "Note", "Length_km"}));
  EXPECT_EQ(test::ReadFileBytes(job.outputFile),
            OwnTabHeader({"Line Char (20)", "Link Char (254)", "Note Char (254)", "Length_km Float"}));

  const std::string srs = RunCommand("ogrinfo -so -al -ro '" + job.outputFile + "' 2>/dev/null");
  EXPECT_NE(srs.find("GDA94"), std::string::npos) << srs;
  EXPECT_NE(srs.find("147"), std::string::npos);
}

// A flight path in longitude and latitude is measured along the geodesic: metres on the datum's
// ellipsoid, as PROJ's geod gives them, not degrees (which printed every length as 0.00).
TEST(MakeTab, FlightPathsInLongitudeAndLatitudeHaveGeodesicLengths) {
  TempDir dir;
  const std::string input = dir.File("lonlat.csv");
  // Two lines over a real airborne survey's area (NAD83), about 3 km and 4 km long.
  const std::vector<std::pair<double, double>> a = {{-87.4136974406545, 44.8682556168485},
                                                    {-87.4190322324467, 44.8696328351101},
                                                    {-87.4243710114391, 44.8710197640557},
                                                    {-87.4510287405702, 44.8780133563282}};
  const std::vector<std::pair<double, double>> b = {{-87.4494386397937, 44.8813779218463},
                                                    {-87.4013463425548, 44.8687905209963}};
  std::string csv = "Line,Lon,Lat\r\n";
  char row[120];
  for (const auto& [lon, lat] : a) csv += (std::snprintf(row, sizeof row, "100101,%.13f,%.13f\r\n", lon, lat), row);
  for (const auto& [lon, lat] : b) csv += (std::snprintf(row, sizeof row, "100201,%.13f,%.13f\r\n", lon, lat), row);
  WriteFileBytes(input, csv);
  MakeTab job;
  job.inputFile = input;
  job.lineColumn = 0;
  job.xColumn = 1;
  job.yColumn = 2;
  job.headerRow = 0;
  job.coordinateString = "CoordSys Earth Projection 1, 74";
  ASSERT_TRUE(job.Run()) << job.LogText();
  const auto features = ReadWithOgrinfo(job.outputFile);
  ASSERT_EQ(features.size(), 2u);
  for (std::size_t f = 0; f < 2; ++f) {
    SCOPED_TRACE(f);
    const std::vector<double> steps = test::GeodSteps("GRS80", f == 0 ? a : b);
    if (steps.empty()) GTEST_SKIP() << "PROJ's geod cannot be run here";
    double metres = 0;
    for (double step : steps) metres += step;
    EXPECT_GT(metres, 2500.0);
    EXPECT_NEAR(std::stod(features[f].values.at("Length_km")), metres * 0.001, 0.0051);
  }
}

// The pen widths ogrinfo prints for a table's lines, in pixels.
std::vector<int> PenWidths(const std::string& path) {
  const std::string out = RunCommand("ogrinfo -al -ro '" + path + "' 2>/dev/null");
  std::vector<int> widths;
  for (auto at = out.find("PEN(w:"); at != std::string::npos; at = out.find("PEN(w:", at + 1))
    widths.push_back(std::atoi(out.c_str() + at + 6));
  return widths;
}

TEST(MakeTab, APenWidthColumnScalesEachLinesPenAndIsTruncated) {
  TempDir dir;
  const std::string input = dir.File("pens.csv");
  WriteFileBytes(input, "L,X,Y,W\r\nA,0,0,1.9\r\nA,1,1,9\r\nB,2,2,\r\nB,3,3,1\r\nC,4,4,2.6\r\nC,5,5,1\r\n");
  MakeTab job;
  job.inputFile = input;
  job.xColumn = 1;
  job.yColumn = 2;
  job.lineColumn = 0;
  job.penWidthColumn = 3;
  job.penWidthScale = 2.0f;
  job.coordinateString = kMga55Clause;
  ASSERT_TRUE(job.Run()) << job.LogText();
  // 2 x 1.9 = 3.8 gives 3; an empty width reads as 1.0 and gives 2; 2 x 2.6 = 5.2 gives 5.
  EXPECT_EQ(PenWidths(job.outputFile), (std::vector<int>{3, 2, 5}));
}

TEST(MakeTab, PointsCarryTheFirstColumnAndSurviveLinesLongerThanAnyBuffer) {
  TempDir dir;
  const std::string input = dir.File("points.csv");
  const std::string longNote(6000, 'n');
  WriteFileBytes(input, "Id,X,Y,Note\r\np1,500000,7000000,short\r\np2,500010,7000020," + longNote +
                            "\r\np3,500020,7000040,short\r\n");
  MakeTab job;
  job.inputFile = input;
  job.xColumn = 1;
  job.yColumn = 2;
  job.coordinateString = kMga55Clause;
  ASSERT_TRUE(job.Run()) << job.LogText();
  EXPECT_EQ(job.outputFile, input + "_Points.tab");
  EXPECT_TRUE(job.linkFlag);
  EXPECT_EQ(job.linkColumn, 0);
  EXPECT_TRUE(LogHas(job, "\nPoints Completed OK"));
  EXPECT_EQ(test::ReadFileBytes(job.outputFile), OwnTabHeader({"Link Char (254)"}));

  const auto features = ReadWithOgrinfo(job.outputFile);
  ASSERT_EQ(features.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(features[static_cast<std::size_t>(i)].values.at("Link"), "p" + std::to_string(i + 1));
    EXPECT_EQ(features[static_cast<std::size_t>(i)].geometry.rfind("POINT", 0), 0u);
    EXPECT_NEAR(features[static_cast<std::size_t>(i)].coordinates.at(1), 7000000 + 20 * i, 0.01);
  }
}

// A line name longer in bytes than its field is kept whole (the field is widened); a text no
// field can hold fails the run, which says so and writes nothing.
TEST(MakeTab, TextsAreKeptWholeOrTheRunFails) {
  TempDir dir;
  const std::string name = "\xD0\x9B\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x8F_10200_\xD0\x92\xD0\xBE\xD1\x81\xD1\x82\xD0\xBE\xD0\xBA";
  ASSERT_GT(name.size(), 20u);
  const std::string input = dir.File("lines.csv");
  // Column 0 as the line of a flight path, or as the link of points.
  const auto run = [&](MakeTab& job, const std::string& output, bool lines) {
    job.inputFile = input;
    job.outputFile = output;
    job.xColumn = 1;
    job.yColumn = 2;
    (lines ? job.lineColumn : job.linkColumn) = 0;
    job.linkFlag = !lines;
    job.coordinateString = kMga55Clause;
    return job.Run();
  };
  WriteFileBytes(input, "Line,X,Y\r\n" + name + ",500000,7000000\r\n" + name + ",500100,7000100\r\n");
  MakeTab job;
  ASSERT_TRUE(run(job, dir.File("lines.tab"), true)) << job.LogText();
  const auto features = ReadWithOgrinfo(job.outputFile);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].values.at("Line"), name);

  WriteFileBytes(input, "Line,X,Y\r\n" + std::string(300, 'L') + ",500000,7000000\r\n");
  MakeTab tooLong;
  EXPECT_FALSE(run(tooLong, dir.File("long.tab"), false));
  EXPECT_NE(tooLong.LogText().find("Could not write"), std::string::npos) << tooLong.LogText();
  EXPECT_FALSE(std::filesystem::exists(dir.File("long.tab")));
}

// Points from input (X and Y in columns 1 and 2, names in the first row) with every column a field.
void SetAllFieldsJob(MakeTab& job, const std::string& input, const std::string& output) {
  job.inputFile = input;
  job.outputFile = output;
  job.xColumn = 1;
  job.yColumn = 2;
  job.headerRow = 0;
  job.allFields = true;
  job.coordinateString = "CoordSys Earth Projection 1, 104";
}

TEST(MakeTab, AllFieldsNamesExtraColumnsAndKeepsFieldNamesUnique) {
  TempDir dir;
  const std::string input = dir.File("all.csv");
  const std::string longA = std::string(31, 'L') + "A";
  const std::string longB = std::string(31, 'L') + "B";
  WriteFileBytes(input,
                 "Link,X,Y," + longA + "," + longB + ",Value\r\nk1,10,20,a,b,1.5\r\nk2,11,21,c,d,2.5\r\n");
  MakeTab job;
  SetAllFieldsJob(job, input, dir.File("all.tab"));
  job.extraColumns = {9};  // beyond the header: named by its index
  ASSERT_TRUE(job.Run()) << job.LogText();
  EXPECT_TRUE(LogHas(job, "\nPoints Completed - All Fields - OK : # Points : 2"));
  const std::string cut(31, 'L');
  EXPECT_EQ(FieldNames(job.outputFile), (std::vector<std::string>{"Link", "Field9", "Link_2", "X", "Y", cut,
                                                                  cut.substr(0, 29) + "_2", "Value"}));
  const auto features = ReadWithOgrinfo(job.outputFile);
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[1].values.at("Link"), "k2");
  EXPECT_EQ(features[1].values.at("Value"), "2.5");
  const auto field9 = features[1].values.find("Field9");  // no such cell: the value stays empty
  EXPECT_TRUE(field9 == features[1].values.end() || field9->second.empty());
}

// Each row's values and place are its own: an empty cell after a filled one reads back null.
TEST(MakeTab, AnEmptyCellAfterAFilledOneStaysEmpty) {
  TempDir dir;
  const std::string input = dir.File("gaps.csv");
  WriteFileBytes(input, "Link,X,Y,Value\r\nk1,10,20,1.5\r\nk2,11,21,\r\nk3,12,22,3.5\r\n");
  MakeTab job;
  SetAllFieldsJob(job, input, dir.File("gaps.tab"));
  ASSERT_TRUE(job.Run()) << job.LogText();
  const auto features = ReadWithOgrinfo(job.outputFile);
  ASSERT_EQ(features.size(), 3u);
  const char* const values[] = {"1.5", "", "3.5"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(features[i].values.at("Link"), "k" + std::to_string(i + 1));
    const auto value = features[i].values.find("Value");
    EXPECT_EQ(value == features[i].values.end() ? std::string() : value->second, values[i]);
    EXPECT_NEAR(features[i].coordinates.at(0), 10.0 + static_cast<double>(i), 1e-6);
    EXPECT_NEAR(features[i].coordinates.at(1), 20.0 + static_cast<double>(i), 1e-6);
  }
}

TEST(MakeTab, EveryValidationProblemIsLoggedInOneRun) {
  TempDir dir;
  MakeTab job;
  job.inputFile = dir.File("missing.csv");
  job.coordinateString = "-none found";
  job.projectionName = "Nowhere";
  EXPECT_FALSE(job.Run());
  EXPECT_TRUE(LogHas(job, "Invalid input filename - DOES NOT EXISTS: " + job.inputFile));
  EXPECT_TRUE(LogHas(job, "Invalid X or Y field references"));
  EXPECT_TRUE(LogHas(job, "Coordinate String: -none found"));
  EXPECT_TRUE(LogHas(job, "Invalid projection string:"));
  EXPECT_TRUE(LogHas(job, "\tSearched for: Nowhere\n\tFound: -none found"));
  EXPECT_TRUE(job.outputFile.empty());

  MakeTab empty;
  empty.inputFile.clear();
  empty.xColumn = empty.yColumn = 0;
  EXPECT_FALSE(empty.Run());
  EXPECT_TRUE(LogHas(empty, "Invalid input filename: "));
}

TEST(MakeTab, TheDefaultCoordinateStringBecomesAClauseTheWriterAccepts) {
  TempDir dir;
  const std::string input = dir.File("p.csv");
  WriteFileBytes(input, "Id,X,Y\r\np1,500000,7000000\r\n");
  MakeTab job;
  job.inputFile = input;
  job.xColumn = 1;
  job.yColumn = 2;
  ASSERT_TRUE(job.Run()) << job.LogText();
  EXPECT_TRUE(IsCoordSysClause(job.coordinateString)) << job.coordinateString;
  EXPECT_TRUE(
      LogHas(job, "Coordinate String: CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000"));
  const std::string info = RunCommand("ogrinfo -so -al -ro '" + job.outputFile + "' 2>/dev/null");
  EXPECT_NE(info.find("\"Longitude of natural origin\",135"), std::string::npos) << info;
}

TEST(MakeTab, AnEmptyCoordinateStringIsFoundByNameInTheProjectionList) {
  TempDir dir;
  RegWriteString("ProjectionFile", "", kProjectionChooserKey);
  const std::string input = dir.File("p.csv");
  WriteFileBytes(input, "Id,X,Y\r\np1,500000,7000000\r\n");
  MakeTab job;
  job.inputFile = input;
  job.xColumn = 1;
  job.yColumn = 2;
  job.coordinateString.clear();
  job.projectionName = "MGA Zone 55";
  ASSERT_TRUE(job.Run()) << job.LogText();
  EXPECT_EQ(job.coordinateString, "  CoordSys Earth Projection 8,116, \"m\",147,0,0.9996,500000,10000000");
}

// The symbol colour ogrinfo prints, as the program's 0x00BBGGRR.
std::vector<Colour> SymbolColours(const std::string& path) {
  const std::string out = RunCommand("ogrinfo -al -ro '" + path + "' 2>/dev/null");
  std::vector<Colour> colours;
  for (auto at = out.find("c:#"); at != std::string::npos; at = out.find("c:#", at + 1)) {
    const auto rgb = static_cast<Colour>(std::strtoul(out.substr(at + 3, 6).c_str(), nullptr, 16));
    colours.push_back(static_cast<Colour>(MapInfoToColour(static_cast<std::int32_t>(rgb))));
  }
  return colours;
}

TEST(MakeTab, ColoursFollowTheColourColumnAndASuppliedRangeSkipsThePrePass) {
  TempDir dir;
  const std::string input = dir.File("c.csv");
  WriteFileBytes(input, "Id,X,Y,V\r\np1,10,20,0\r\np2,11,21,50\r\np3,12,22,100\r\n");
  for (const bool supplied : {false, true}) {
    SCOPED_TRACE(supplied);
    MakeTab job;
    job.inputFile = input;
    job.outputFile = dir.File(supplied ? "supplied.tab" : "scanned.tab");
    job.xColumn = 1;
    job.yColumn = 2;
    job.colourColumn = 3;
    job.coordinateString = "CoordSys Earth Projection 1, 104";
    if (supplied) {
      job.colourStatistics.AddValue(0, false);
      job.colourStatistics.AddValue(100, false);
    }
    ASSERT_TRUE(job.Run()) << job.LogText();
    EXPECT_EQ(LogHas(job, "Calculating stats for colour lookup for Index: 3"), !supplied);
    if (!supplied) {
      EXPECT_TRUE(LogHas(job, "\tStats: Min: 0.000\n\tStats: Max: 100.000"));
    }
    COLOURS table(0, false);
    table.SetRange(0, 100);
    EXPECT_EQ(
        SymbolColours(job.outputFile),
        (std::vector<Colour>{table.ColourOf(0, true), table.ColourOf(50, true), table.ColourOf(100, true)}));
  }
}

TEST(MakeTab, SurveyToolNamesReachTheSameFields) {
  MakeTab job;
  job.InputFile() = "in.csv";
  job.SkipLines() = 3;
  job.SymbolSize() = 4;
  job.HasLink() = true;
  job.CoordString() = "CoordSys Earth Projection 1, 104";
  EXPECT_EQ(job.inputFile, "in.csv");
  EXPECT_EQ(job.linesToSkip, 3);
  EXPECT_EQ(job.penWidth, 4.0f);
  EXPECT_TRUE(job.linkFlag);
  job.SetDefaults();
  EXPECT_EQ(job.linesToSkip, 1);
  EXPECT_EQ(job.coordinateString, kMakeTabDefaultCoordinates);
  EXPECT_EQ(job.projectionName, "MGA Zone 53");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

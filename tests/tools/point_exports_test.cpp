#include "tools/point_exports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/mapinfo/tab_grid.h"
#include "data/table/file_grid.h"
#include "foundation/colours.h"
#include "foundation/stats.h"
#include "platform/prompts.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/mitab_test_support.h"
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
using Fields = std::vector<std::pair<std::string, std::string>>;

SurveyExportRequest PointsRequest(const std::string& input, const std::string& output, int x = 1, int y = 2) {
  SurveyExportRequest request;
  request.inputPath = input;
  request.outputPath = output;
  request.clause = test::kMga55Clause;
  request.xColumn = x;
  request.yColumn = y;
  return request;
}

// The rows of the survey fixture with a usable X and Y: 17 rows less the bad X and the null Y.
constexpr std::size_t kUsableRows = 15;

TEST(PointsTab, OneSymbolPerUsableRowWithTheCoordinateTexts) {
  TempDir dir;
  FileGrid table(test::SurveyFixture());
  const SurveyExportResult result =
      SavePointsTab(PointsRequest(test::SurveyFixture(), dir.File("p.tab")), table, "");
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto features = ReadWithOgrinfo(dir.File("p.tab"));
  ASSERT_EQ(features.size(), kUsableRows);
  EXPECT_EQ(features[0].values.at("East"), "500000.25");
  EXPECT_EQ(features[0].values.at("North"), "7000000.3");
  for (const auto& feature : features) {
    EXPECT_EQ(feature.geometry.rfind("POINT", 0), 0u);
    EXPECT_NE(feature.style.find("font-sym-35"), std::string::npos) << feature.style;
    EXPECT_NE(feature.style.find("s:6pt"), std::string::npos) << feature.style;
    EXPECT_EQ(test::StyleColour(feature.style), 0u);
  }
  EXPECT_NEAR(features[0].coordinates[0], 500000.25, 0.001);
  EXPECT_NEAR(features[0].coordinates[1], 7000000.30, 0.001);
  const test::OgrinfoLayer layer = ReadLayerWithOgrinfo(dir.File("p.tab"));
  EXPECT_EQ(layer.fields, (Fields{{"East", "Real (0.0)"}, {"North", "Real (0.0)"}}));
  EXPECT_NE(layer.srs.find("\"Longitude of natural origin\",147"), std::string::npos);
}

TEST(PointsTab, LinkWidthIsTheLongestLinkOnceStatisticsExistElse254) {
  struct Case {
    const char* name;
    int statsColumn;  // -2: no statistics; -1: every column
    const char* type;
  };
  for (const Case& c : {Case{"none", -2, "String (254.0)"}, Case{"all", -1, "String (18.0)"},
                        Case{"other column only", 1, "String (18.0)"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    FileGrid table(test::SurveyFixture());
    if (c.statsColumn != -2) table.ComputeColumnStats(c.statsColumn);
    SurveyExportRequest request = PointsRequest(test::SurveyFixture(), dir.File("p.tab"));
    request.linkColumn = 3;
    ASSERT_TRUE(SavePointsTab(request, table, "Link").Ok());
    EXPECT_EQ(ReadLayerWithOgrinfo(dir.File("p.tab")).fields.at(2),
              (std::pair<std::string, std::string>{"Link", c.type}));
    EXPECT_EQ(ReadWithOgrinfo(dir.File("p.tab")).at(11).values.at("Link"), "long_link_text.txt");
  }
}

TEST(PointsTab, MissingRolesAnUnreadableFileOrACancelWriteNothing) {
  TempDir dir;
  FileGrid table(test::SurveyFixture());
  const SurveyExportRequest request = PointsRequest(test::SurveyFixture(), dir.File("p.tab"));
  ASSERT_TRUE(SavePointsTab(request, table, "").Ok());
  const std::string before = ReadFileBytes(dir.File("p.dat")) + ReadFileBytes(dir.File("p.map"));

  SurveyExportRequest noX = request;
  noX.xColumn = -1;
  EXPECT_EQ(SavePointsTab(noX, table, "").error, kXYRolesError);
  EXPECT_EQ(SavePointsAllColumns(noX, table).error, kXYRolesError);
  SurveyExportRequest gone = request;
  gone.inputPath = dir.File("gone.csv");
  EXPECT_FALSE(SavePointsTab(gone, table, "").error.empty());
  EXPECT_FALSE(SavePointsAllColumns(gone, table).error.empty());
  {
    RecordingProgress progress;
    progress.CancelAtStep(3);
    const ScopedProgress scoped(progress);
    SurveyExportRequest other = request;
    other.xColumn = 4;
    EXPECT_TRUE(SavePointsTab(other, table, "").cancelled);
  }
  EXPECT_EQ(ReadFileBytes(dir.File("p.dat")) + ReadFileBytes(dir.File("p.map")), before);
}

TEST(PointsAllColumns, EveryColumnAfterEastAndNorthTheTablesOwnEastRenamed) {
  TempDir dir;
  FileGrid table(test::SurveyEastNorthFixture());
  const SurveyExportResult result =
      SavePointsAllColumns(PointsRequest(test::SurveyEastNorthFixture(), dir.File("all.tab")), table);
  ASSERT_TRUE(result.Ok()) << result.error;
  const test::OgrinfoLayer layer = ReadLayerWithOgrinfo(dir.File("all.tab"));
  std::vector<std::string> names;
  for (const auto& field : layer.fields) names.push_back(field.first);
  EXPECT_EQ(names, (std::vector<std::string>{"East", "North", "Line", "East_2", "North_2", "Link", "Value"}));
  EXPECT_EQ(layer.fields[2].second, "String (3.0)");
  EXPECT_EQ(layer.fields[5].second, "String (18.0)");
  const auto features = ReadWithOgrinfo(dir.File("all.tab"));
  ASSERT_EQ(features.size(), kUsableRows);
  EXPECT_EQ(features[3].values.at("Line"), "L2");
  EXPECT_EQ(features[3].values.at("Value"), "4");
  EXPECT_EQ(features[0].values.at("East_2"), features[0].values.at("East"));
}

TEST(PointsAllColumns, AHeaderOnlyLoadTakesItsTypesFromTheWholeFile) {
  TempDir dir;
  TabGrid table(test::SurveyFixture(), true, true, false, false, false, false);
  ASSERT_TRUE(table.headerOnly);
  ASSERT_LT(table.rowCount, 17);
  ASSERT_TRUE(SavePointsAllColumns(PointsRequest(test::SurveyFixture(), dir.File("all.tab")), table).Ok());
  EXPECT_EQ(ReadLayerWithOgrinfo(dir.File("all.tab")).fields.at(5),
            (std::pair<std::string, std::string>{"Link", "String (18.0)"}));
  const auto features = ReadWithOgrinfo(dir.File("all.tab"));
  ASSERT_EQ(features.size(), kUsableRows);
  EXPECT_EQ(features[11].values.at("Link"), "long_link_text.txt");
}

// The folders a MapInfo write builds its table in, left in folder.
std::vector<std::string> BuildFolders(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".mitab-", 0) == 0) names.push_back(entry.path().string());
  return names;
}

// A Decimal sized from the longest text and the most decimals of two different rows is too
// narrow for one of them ("-10.5" at 14 decimals needs 18 characters, the longest text is 17).
TEST(PointsAllColumns, NumberFieldsHoldEveryValueOfTheColumn) {
  struct Case {
    std::vector<const char*> values;
    const char* type;  // the field's type as ogrinfo shows it
  };
  const std::vector<Case> cases = {
      {{"-0.12345678901234", "-10.5"}, "Real (18.14)"},
      {{"1.5", "-4"}, "Real (4.1)"},
      {{"-0.5", "100"}, "Real (5.1)"},
      // Beyond MapInfo's 20 characters or 16 decimals only a Float holds the values.
      {{"123456789012.5", "0.123456789"}, "Real (0.0)"},
      {{"0.12345678901234567", "1"}, "Real (0.0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.values[0]) + " " + c.values[1]);
    TempDir dir;
    std::string csv = "x,y,v\r\n";
    for (std::size_t i = 0; i < c.values.size(); ++i)
      csv += std::to_string(i + 1) + ".5," + std::to_string(i + 1) + ".5," + c.values[i] + "\r\n";
    const std::string input = dir.Write("t.csv", csv);
    FileGrid table(input);
    const SurveyExportRequest request = PointsRequest(input, dir.File("all.tab"), 0, 1);
    const SurveyExportResult result = SavePointsAllColumns(request, table);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(ReadLayerWithOgrinfo(dir.File("all.tab")).fields.at(4).second, c.type);
    const auto features = ReadWithOgrinfo(dir.File("all.tab"));
    ASSERT_EQ(features.size(), c.values.size());
    // ogrinfo prints 15 significant digits.
    for (std::size_t i = 0; i < c.values.size(); ++i)
      EXPECT_NEAR(std::stod(features[i].values.at("v")), std::stod(c.values[i]), 1e-14 * std::fabs(std::stod(c.values[i])));
  }
}

// A real airborne survey: long decimals and negative values of few decimals in one column
// (Diurnal, RMF) made every attempt fail. Every row and every column reads back.
TEST(PointsAllColumns, ARealSurveyExportsEveryRowAndColumn) {
  TempDir dir;
  const std::string input = test::TestDataPath("survey/WI_Magnetics.csv");
  FileGrid table(input);
  const SurveyExportRequest request = PointsRequest(input, dir.File("wi.tab"), 2, 3);
  const SurveyExportResult result = SavePointsAllColumns(request, table);
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto features = ReadWithOgrinfo(dir.File("wi.tab"));
  ASSERT_EQ(features.size(), static_cast<std::size_t>(table.rowCount - 1));
  const test::OgrinfoLayer layer = ReadLayerWithOgrinfo(dir.File("wi.tab"));
  ASSERT_EQ(layer.fields.size(), static_cast<std::size_t>(table.columnCount) + 2);
  int wrong = 0;
  for (int r = 1; r < table.rowCount && wrong < 5; ++r) {
    for (int c = 0; c < table.columnCount; ++c) {
      const auto& [name, type] = layer.fields[static_cast<std::size_t>(c) + 2];
      const std::string cell = table.Cell(c, r);
      const std::string& read = features[static_cast<std::size_t>(r - 1)].values.at(name);
      const bool same = type.rfind("String", 0) == 0
                            ? read == cell
                            : std::fabs(std::stod(read) - std::stod(cell)) <= 1e-9 * std::max(1.0, std::fabs(std::stod(cell)));
      if (!same && ++wrong) ADD_FAILURE() << "row " << r << " " << name << " (" << type << "): " << cell << " read back as " << read;
    }
  }
}

// Prompts that note the build folders beside the table while a message waits for the user.
class FolderWatchingPrompts final : public PromptInterface {
 public:
  explicit FolderWatchingPrompts(std::string folder) : folder_(std::move(folder)) {}
  void Message(const std::string& text, const std::string&, PromptIcon) override {
    messages.push_back(text);
    for (const std::string& name : BuildFolders(folder_)) seen.push_back(name);
  }
  void TimedMessage(const std::string& text, const std::string& title, int) override {
    Message(text, title, PromptIcon::Information);
  }
  PromptAnswer Question(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
    return PromptAnswer::Cancel;
  }
  std::optional<std::string> InputText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::vector<std::string> OpenFiles(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  std::vector<std::string> messages;
  std::vector<std::string> seen;

 private:
  std::string folder_;
};

// A table the driver refuses part way leaves nothing of its build behind, not even while its
// message waits (a program closed then would leave it for good), and the old table whole.
TEST(PointsAllColumns, AFailedWriteLeavesNoBuildFolder) {
  TempDir dir;
  const std::string input = dir.Write("t.csv", "x,y,v\r\n1.5,1.5,-0.5\r\n2.5,2.5,-10.5\r\n");
  FileGrid table(input);
  const SurveyExportRequest request = PointsRequest(input, dir.File("all.tab"), 0, 1);
  ASSERT_TRUE(SavePointsAllColumns(request, table).Ok());
  const std::string before = ReadFileBytes(dir.File("all.dat"));
  // A value wider than the field the statistics gave: the driver refuses its record.
  table.ComputeColumnStats(-1);
  table.columnStats[2] = StatsCalculator(3);
  table.columnStats[2].AddText("-0.5");
  test::WriteFileBytes(input, "x,y,v\r\n1.5,1.5,-0.5\r\n2.5,2.5,-10000.5\r\n");
  FolderWatchingPrompts prompts(dir.Path());
  const ScopedPrompts scoped(prompts);
  EXPECT_FALSE(SavePointsAllColumns(request, table).Ok());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].find("all.tab"), std::string::npos) << prompts.messages[0];
  EXPECT_EQ(prompts.seen, std::vector<std::string>{});
  EXPECT_EQ(BuildFolders(dir.Path()), std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes(dir.File("all.dat")), before);
}

TEST(Vectors, OneLinePerRowASymbolWhereTheEndsMeetAndRowsWithAGapSkipped) {
  TempDir dir;
  const std::string input = dir.File("v.csv");
  WriteFileBytes(input, "X1,Y1,X2,Y2,Name\r\n0,0,3,4,a\r\n5,5,5,5,b\r\n,1,2,3,c\r\n10,10,10,20,d\r\n");
  for (const bool allFields : {false, true}) {
    SCOPED_TRACE(allFields);
    FileGrid table(input);
    VectorExportRequest request;
    request.outputPath = dir.File("v.tab");
    request.clause = test::kMga55Clause;
    request.x1Column = 0;
    request.y1Column = 1;
    request.x2Column = 2;
    request.y2Column = 3;
    request.allFields = allFields;
    std::vector<std::string> log;
    request.log = [&](const std::string& line) { log.push_back(line); };
    FileRows rows(input, 2);
    ASSERT_TRUE(rows.Open().empty());
    ASSERT_TRUE(SaveVectors(request, table, rows).Ok());
    const auto features = ReadWithOgrinfo(dir.File("v.tab"));
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0].geometry, "LINESTRING (0 0,3 4)");
    EXPECT_EQ(features[1].geometry, "POINT (5 5)");
    EXPECT_EQ(features[0].values.at("Length_m"), "5");
    EXPECT_EQ(features[1].values.at("Length_m"), "0");
    EXPECT_EQ(features[2].values.at("Length_m"), "10");
    EXPECT_EQ(features[2].values.count("Name"), allFields ? 1u : 0u);
    if (allFields) {
      EXPECT_EQ(features[2].values.at("Name"), "d");
    }
    std::vector<std::string> expected = {"Save File: " + request.outputPath,
                                         "Porjection : " + request.clause};
    if (allFields)
      expected.insert(expected.end(), {"Adding all filed data", "Calculating statistics",
                                       "Calculating statistics - completed"});
    expected.insert(expected.end(),
                    {"Storing vector data", "Saving MI table", "Saving MI table - Completed OK", "", ""});
    EXPECT_EQ(log, expected);
  }
}

TEST(HoleIds, IdentifiersFromTheFileAndFolderNames) {
  struct Case {
    const char* line;
    const char* path;
    const char* file;
    const char* folder;
  };
  const Case cases[] = {
      {R"(C:\logs\DH042\DH042_gamma.las)", R"(C:\logs\DH042\DH042_gamma.las)", "DH042", "DH042"},
      {R"(C:\logs\RC17.2013.csv)", R"(C:\logs\RC17.2013.csv)", "RC17", "logs"},
      {R"(C:\logs\PIT5.las)", R"(C:\logs\PIT5.las)", "PIT5", "logs"},
      {R"(C:\logs\PIT5)", R"(C:\logs\PIT5)", "", "logs"},
      {R"("C:\My Logs\Hole 7\H7_a b.las")", R"(C:\My Logs\Hole 7\H7_a b.las)", "H7", "Hole 7"},
      {"_x.las", "_x.las", "", ""},
      {"Path", "Path", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const HoleIds ids = HoleIdsOf(c.line);
    EXPECT_EQ(ids.path, c.path);
    EXPECT_EQ(ids.file, c.file);
    EXPECT_EQ(ids.folder, c.folder);
  }
}

TEST(HoleIds, OneFeaturePerLineEveryLineIncludedWithDummyDiagonals) {
  TempDir dir;
  const std::string list = dir.File("holes.lst");
  WriteFileBytes(list, "Path\r\nC:\\logs\\DH042\\DH042_gamma.las\r\nC:\\My Logs\\Hole 7\\H7_a b.las\n");
  const SurveyExportResult result = SaveHoleIds(list, dir.File("h.tab"));
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto features = ReadWithOgrinfo(dir.File("h.tab"));
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(features[0].values.at("Path"), "Path");
  EXPECT_EQ(features[1].values.at("Hole_ID_file"), "DH042");
  EXPECT_EQ(features[2].values.at("Path"), "C:\\My Logs\\Hole 7\\H7_a b.las");
  EXPECT_EQ(features[2].values.at("Hole_ID_dir"), "Hole 7");
  EXPECT_EQ(features[0].geometry, "LINESTRING (1 1,2 2)");
  EXPECT_EQ(features[2].geometry, "LINESTRING (5 5,6 6)");
  const test::OgrinfoLayer layer = ReadLayerWithOgrinfo(dir.File("h.tab"));
  EXPECT_EQ(layer.fields, (Fields{{"Path", "String (254.0)"},
                                  {"Hole_ID_file", "String (12.0)"},
                                  {"Hole_ID_dir", "String (12.0)"}}));
  EXPECT_NE(layer.srs.find("WGS"), std::string::npos) << layer.srs;
}

TEST(HoleIds, AnUnreadableListWritesNothing) {
  TempDir dir;
  const SurveyExportResult result = SaveHoleIds(dir.File("gone.lst"), dir.File("h.tab"));
  EXPECT_FALSE(result.Ok());
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(ReadFileBytes(dir.File("h.tab")), "");
}

TEST(RecolouredCopy, FeaturesColouredByTheColumnInvertedExactlyWhenAsked) {
  const std::vector<double> small = {-2, 300, 0, 7, 1};
  for (const bool invert : {false, true}) {
    SCOPED_TRACE(invert);
    TempDir dir;
    TabGrid table(test::TestDataPath("mapinfo/features_mga53.tab"), true, false, false, false, false, false);
    ASSERT_TRUE(table.loaded && table.vector);
    RecolourRequest request;
    request.outputPath = dir.File("c.tab");
    request.colourColumn = 2;
    request.invert = invert;
    request.minimum = -2;
    request.maximum = 300;
    ASSERT_TRUE(SaveRecolouredCopy(table, request));
    const auto features = ReadWithOgrinfo(dir.File("c.tab"));
    ASSERT_EQ(features.size(), small.size());
    COLOURS colours(0, false);
    colours.SetRange(-2, 300);
    for (std::size_t i = 0; i < small.size(); ++i)
      EXPECT_EQ(test::StyleColour(features[i].style), colours.ColourOf(static_cast<float>(small[i]), invert))
          << features[i].style;
  }
}

TEST(RecolouredCopy, APlainTextTableIsNoMapInfoTable) {
  TempDir dir;
  TabGrid table(test::SurveyFixture(), true, false, false, false, false, false);
  RecolourRequest request;
  request.outputPath = dir.File("c.tab");
  EXPECT_FALSE(SaveRecolouredCopy(table, request));
  EXPECT_EQ(ReadFileBytes(dir.File("c.tab")), "");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// Rows inside polygons: the candidate index against the plain test, both ways of writing, their
// refusals and companions, and an independent check against ogr2ogr's clipping.

#include "tools/inside_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "data/mapinfo/tab_grid.h"
#include "data/table/file_grid.h"
#include "foundation/field_type.h"
#include "platform/mitab.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "tests/support/layer_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Ring = std::vector<FPoint>;
using Shape = std::vector<Ring>;  // one feature: its rings (the first the outline)

const Shape kSquare = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}};
const Shape kSquareRight = {{{5, 0}, {15, 0}, {15, 10}, {5, 10}, {5, 0}}};
// The ring starts (0, 0), (10, 80) and (90, 30) span a triangle around (40, 40).
const Shape kTwoHoles = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
                         {{10, 80}, {30, 80}, {30, 60}, {10, 60}, {10, 80}},
                         {{90, 30}, {90, 10}, {70, 10}, {70, 30}, {90, 30}}};

std::unique_ptr<POLYGON> MakeFeature(const Shape& shape, const std::string& id) {
  auto feature = std::make_unique<POLYGON>();
  for (const Ring& ring : shape) {
    if (shape.size() > 1) feature->BeginPart();
    for (const FPoint& p : ring) feature->AddPoint(p.x, p.y);
  }
  feature->attributes = {id};
  if (shape.front().size() >= 3) feature->sourceType = mitab::kRegion;
  return feature;
}

// A polygon table written by our own writer.
void WriteOurs(const std::string& path, const std::vector<Shape>& shapes) {
  std::vector<std::unique_ptr<POLYGON>> features;
  for (std::size_t i = 0; i < shapes.size(); ++i) features.push_back(MakeFeature(shapes[i], std::to_string(i + 1)));
  ASSERT_TRUE(test::WriteIdLayer(path, std::move(features)));
}

std::string Wkt(const Shape& shape) {
  std::ostringstream out;
  out.precision(17);
  out << (shape.front().size() < 3 ? "LINESTRING (" : "POLYGON (");
  for (std::size_t r = 0; r < shape.size(); ++r) {
    if (shape.front().size() >= 3) out << (r ? ",(" : "(");
    for (std::size_t i = 0; i < shape[r].size(); ++i) out << (i ? "," : "") << shape[r][i].x << " " << shape[r][i].y;
    if (shape.front().size() >= 3) out << ")";
  }
  out << ")";
  return out.str();
}

// The same table made by ogr2ogr from a CSV of WKT texts.
void WriteByOgr(const std::string& path, const std::vector<Shape>& shapes) {
  std::string csv = "id,WKT\n";
  for (std::size_t i = 0; i < shapes.size(); ++i) csv += std::to_string(i + 1) + ",\"" + Wkt(shapes[i]) + "\"\n";
  const std::string source = path + ".source.csv";
  test::WriteFileBytes(source, csv);
  int code = -1;
  const std::string out = test::RunCommand("ogr2ogr -f \"MapInfo File\" -lco BOUNDS=-1000,-1000,1000,1000 -select id '" +
                                               path + "' '" + source + "' 2>&1",
                                           &code);
  ASSERT_EQ(code, 0) << out;
}

class InsidePolygon : public ::testing::TestWithParam<bool> {
 protected:
  InsidePolygon() : scoped_(prompts_) {}

  std::string Polygons(const std::vector<Shape>& shapes) {
    const std::string path = dir_.File("polygons.tab");
    if (GetParam()) {
      WriteByOgr(path, shapes);
    } else {
      WriteOurs(path, shapes);
    }
    return path;
  }
  InsidePolygonJob Job(const std::string& input, int firstDataRow = 2) {
    InsidePolygonJob job;
    job.inputPath = input;
    job.outputPath = dir_.File("out.csv");
    job.xColumn = 1;
    job.yColumn = 2;
    job.firstDataRow = firstDataRow;
    return job;
  }
  std::string Input(const std::string& text, const std::string& name = "points.csv") {
    test::WriteFileBytes(dir_.File(name), text);
    return dir_.File(name);
  }
  // Both ways over one input; returns {table way, streamed way} outputs.
  std::pair<std::string, std::string> RunBoth(const std::string& polygonPath, const std::string& input,
                                              int firstDataRow = 2) {
    const POLYGONS features = LoadPolygonFeatures(polygonPath);
    const PolygonIndex index(features);
    InsidePolygonJob job = Job(input, firstDataRow);
    const FileGrid table(input);
    EXPECT_TRUE(SaveRowsInsidePolygons(table, index, job).written);
    const std::string fromTable = test::ReadFileBytes(job.outputPath);
    EXPECT_TRUE(SaveLinesInsidePolygons(index, job).written);
    return {fromTable, test::ReadFileBytes(job.outputPath)};
  }

  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
};

TEST_P(InsidePolygon, SquareEdgesFollowTheCrossingRule) {
  const std::string polygons = Polygons({kSquare});
  const std::string input = Input("id,x,y\nleft,0,5\ntop,5,10\nright,10,5\nbottom,5,0\ncentre,5,5\nfar,20,20\nbad,x,5\n");
  const auto [fromTable, fromFile] = RunBoth(polygons, input);
  const std::string expected = "id,x,y\r\nright,10,5\r\nbottom,5,0\r\ncentre,5,5\r\n";
  EXPECT_EQ(fromTable, expected);
  EXPECT_EQ(fromFile, expected);
}

TEST_P(InsidePolygon, OverlapsWriteARowPerPolygonFromTheTableAndOnceStreamed) {
  const std::string polygons = Polygons({kSquare, kSquareRight});
  const std::string input = Input("id,x,y\na,2,5\nboth,7,5\nb,12,5\n");
  const auto [fromTable, fromFile] = RunBoth(polygons, input);
  EXPECT_EQ(fromTable, "id,x,y\r\na,2,5\r\nboth,7,5\r\nboth,7,5\r\nb,12,5\r\n");
  EXPECT_EQ(fromFile, "id,x,y\r\na,2,5\r\nboth,7,5\r\nb,12,5\r\n");
}

TEST_P(InsidePolygon, HolesAreOutAndTheRingStartsTriangleIsIn) {
  const std::string polygons = Polygons({kTwoHoles});
  const std::string input = Input("id,x,y\nhole1,20,70\nhole2,80,20\ntri1,40,40\ntri2,50,30\ncorner,95,95\n");
  const auto [fromTable, fromFile] = RunBoth(polygons, input);
  const std::string expected = "id,x,y\r\ntri1,40,40\r\ntri2,50,30\r\ncorner,95,95\r\n";
  EXPECT_EQ(fromTable, expected);
  EXPECT_EQ(fromFile, expected);
}

TEST_P(InsidePolygon, FirstDataThreeCopiesTwoHeaderLines) {
  const std::string polygons = Polygons({kSquare});
  const std::string input = Input("title line\nid,x,y\nin,5,5\nout,50,5\n");
  const auto [fromTable, fromFile] = RunBoth(polygons, input, 3);
  EXPECT_EQ(fromTable, "title line\r\nid,x,y\r\nin,5,5\r\n");
  EXPECT_EQ(fromFile, fromTable);
}

INSTANTIATE_TEST_SUITE_P(Writers, InsidePolygon, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ogr2ogr" : "ours"; });

class InsidePolygonFiles : public ::testing::Test {
 protected:
  InsidePolygonFiles() : scoped_(prompts_) {}
  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
};

TEST_F(InsidePolygonFiles, StreamedLinesKeepTheirBytes) {
  const std::string polygons = dir_.File("square.tab");
  WriteOurs(polygons, {kSquare});
  const std::string longLine = "long,5,5," + std::string(10000, 'z');
  const std::string quoted = "\"p 1\",   5 ,5,\"quoted, text\"  ";
  test::WriteFileBytes(dir_.File("in.csv"), "id,x,y,note\n" + quoted + "\r\n" + longLine + "\rout,50,50,q\n");
  const POLYGONS features = LoadPolygonFeatures(polygons);
  const PolygonIndex index(features);
  InsidePolygonJob job{dir_.File("in.csv"), dir_.File("out.csv"), 1, 2, 2};
  const InsidePolygonResult result = SaveLinesInsidePolygons(index, job);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.rowsWritten, 2);
  EXPECT_EQ(test::ReadFileBytes(job.outputPath), "id,x,y,note\r\n" + quoted + "\r\n" + longLine + "\r\n");
}

// The lines are split by the table's own rule: with strict commas a text with blanks before the
// coordinates is one cell, and the coordinates are found where the table shows them.
TEST_F(InsidePolygonFiles, StreamedLinesAreSplitByTheTablesRule) {
  const std::string polygons = dir_.File("square.tab");
  WriteOurs(polygons, {kSquare});
  test::WriteFileBytes(dir_.File("in.csv"), "Name,X,Y\nSmith Creek,5,5\nBig Hill Road,50,5\n");
  const POLYGONS features = LoadPolygonFeatures(polygons);
  const PolygonIndex index(features);
  InsidePolygonJob job{dir_.File("in.csv"), dir_.File("out.csv"), 1, 2, 2};
  job.rule = SplitRule::StrictComma();
  EXPECT_EQ(SaveLinesInsidePolygons(index, job).rowsWritten, 1);
  EXPECT_EQ(test::ReadFileBytes(job.outputPath), "Name,X,Y\r\nSmith Creek,5,5\r\n");
}

// More lines than one batch holds: every batch is read, tested and written in order.
TEST_F(InsidePolygonFiles, StreamedBatchesKeepTheirOrder) {
  const std::string polygons = dir_.File("square.tab");
  WriteOurs(polygons, {kSquare});
  std::string input = "id,x,y\n", expected = "id,x,y\r\n";
  for (int i = 0; i < 600000; ++i) {
    const std::string line = std::to_string(i) + (i % 3 ? ",5,5" : ",50,5");
    input += line + "\n";
    if (i % 3) expected += line + "\r\n";
  }
  test::WriteFileBytes(dir_.File("in.csv"), input);
  const POLYGONS features = LoadPolygonFeatures(polygons);
  const PolygonIndex index(features);
  InsidePolygonJob job{dir_.File("in.csv"), dir_.File("out.csv"), 1, 2, 2};
  const InsidePolygonResult result = SaveLinesInsidePolygons(index, job);
  EXPECT_EQ(result.rowsWritten, 400000);
  EXPECT_TRUE(test::ReadFileBytes(job.outputPath) == expected);
  const FileGrid table(job.inputPath);
  EXPECT_EQ(SaveRowsInsidePolygons(table, index, job).rowsWritten, 400000);
  EXPECT_TRUE(test::ReadFileBytes(job.outputPath) == expected);
}

TEST_F(InsidePolygonFiles, DefinitionCompanionsFollowTheOutputOnlyWithADfn) {
  const std::string polygons = dir_.File("square.tab");
  WriteOurs(polygons, {kSquare});
  const std::string dfn =
      "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\n"
      "DEFN 1 ST=RECD,RT=;ID:I10\n"
      "DEFN 2 ST=RECD,RT=;X:F10.2\n"
      "DEFN 3 ST=RECD,RT=;Y:F10.2\n"
      "DEFN 4 ST=RECD,RT=;END DEFN\n";
  test::WriteFileBytes(dir_.File("survey.dat"), "1 5 5\n2 50 50\n3 6 6\n");
  test::WriteFileBytes(dir_.File("survey.dfn"), dfn);
  test::WriteFileBytes(dir_.File("survey.des"), "description");
  test::WriteFileBytes(dir_.File("survey.ddf"), "ddf");
  const POLYGONS features = LoadPolygonFeatures(polygons);
  const PolygonIndex index(features);
  {
    const FileGrid table(dir_.File("survey.dat"));
    ASSERT_TRUE(table.definitionAttached);
    InsidePolygonJob job{table.path, dir_.File("kept.dat"), 1, 2, 2};
    ASSERT_TRUE(SaveRowsInsidePolygons(table, index, job).written);
    EXPECT_EQ(test::ReadFileBytes(job.outputPath), "1 5 5\r\n3 6 6\r\n");
    EXPECT_EQ(test::ReadFileBytes(dir_.File("kept.dfn")), dfn);
    EXPECT_EQ(test::ReadFileBytes(dir_.File("kept.des")), "description");
    EXPECT_EQ(test::ReadFileBytes(dir_.File("kept.ddf")), "ddf");
  }
  // With names from a .nam list and no .dfn, no companion goes along, not even the .des.
  std::filesystem::remove(dir_.File("survey.dfn"));
  test::WriteFileBytes(dir_.File("survey.nam"), "ID\nX\nY\n");
  const FileGrid table(dir_.File("survey.dat"));
  ASSERT_TRUE(table.definitionAttached);
  InsidePolygonJob job{table.path, dir_.File("other.dat"), 1, 2, 2};
  ASSERT_TRUE(SaveRowsInsidePolygons(table, index, job).written);
  EXPECT_EQ(test::ReadFileBytes(job.outputPath), "1 5 5\r\n3 6 6\r\n");
  for (const char* companion : {"other.dfn", "other.des", "other.ddf"})
    EXPECT_FALSE(std::filesystem::exists(dir_.File(companion))) << companion;
}

TEST_F(InsidePolygonFiles, RefusesTheInputAsOutputAndTablesWithoutPolygons) {
  const std::string square = dir_.File("square.tab");
  WriteOurs(square, {kSquare});
  const std::string lines = dir_.File("lines.tab");
  WriteOurs(lines, {{{{0, 0}, {10, 10}}}, {{{5, 5}}}});
  const std::string input = dir_.File("in.csv");
  test::WriteFileBytes(input, "id,x,y\na,5,5\n");
  const POLYGONS features = LoadPolygonFeatures(square);
  const PolygonIndex index(features);
  InsidePolygonJob job{input, dir_.File("./in.csv"), 1, 2, 2};
  EXPECT_NE(InsidePolygonRefusal(job, index, square).find("is the input"), std::string::npos);
  EXPECT_EQ(test::ReadFileBytes(input), "id,x,y\na,5,5\n");

  job.outputPath = dir_.File("out.csv");
  EXPECT_EQ(InsidePolygonRefusal(job, index, square), "");
  const POLYGONS noAreas = LoadPolygonFeatures(lines);
  EXPECT_EQ(noAreas.size(), 2u);
  const PolygonIndex none(noAreas);
  EXPECT_TRUE(none.Empty());
  EXPECT_NE(InsidePolygonRefusal(job, none, lines).find("No polygon"), std::string::npos);
  EXPECT_TRUE(LoadPolygonFeatures(dir_.File("missing.tab")).empty());
}

TEST_F(InsidePolygonFiles, CancelWritesNothingAndAnUnopenableInputIsReported) {
  const std::string square = dir_.File("square.tab");
  WriteOurs(square, {kSquare});
  std::string text = "id,x,y\n";
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + ",5,5\n";
  test::WriteFileBytes(dir_.File("in.csv"), text);
  test::WriteFileBytes(dir_.File("out.csv"), "old");
  const POLYGONS features = LoadPolygonFeatures(square);
  const PolygonIndex index(features);
  RecordingProgress progress;
  progress.CancelAtStep(1);
  const ScopedProgress scoped(progress);
  InsidePolygonJob job{dir_.File("in.csv"), dir_.File("out.csv"), 1, 2, 2};
  const InsidePolygonResult streamed = SaveLinesInsidePolygons(index, job);
  EXPECT_TRUE(streamed.cancelled);
  EXPECT_FALSE(streamed.written);
  EXPECT_EQ(test::ReadFileBytes(job.outputPath), "old");
  const FileGrid table(job.inputPath);
  EXPECT_TRUE(SaveRowsInsidePolygons(table, index, job).cancelled);
  EXPECT_EQ(test::ReadFileBytes(job.outputPath), "old");
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();  // none left

  job.inputPath = dir_.File("missing.csv");
  const InsidePolygonResult missing = SaveLinesInsidePolygons(index, job);
  EXPECT_FALSE(missing.written);
  EXPECT_NE(missing.message.find("missing.csv"), std::string::npos);
}

// Many polygons (the candidate grid) and polygons of many vertices (the edge strips) answer as
// POLYGON::Contains does, in feature order.
TEST(PolygonIndex, AgreesWithThePlainTest) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  POLYGONS features;
  for (int i = 0; i < 200; ++i) {
    auto feature = std::make_unique<POLYGON>();
    const double cx = unit(random) * 1000, cy = unit(random) * 1000, r = 5 + unit(random) * 60;
    const int vertices = i % 3 == 0 ? 150 : 3 + i % 7;
    for (int k = 0; k < vertices; ++k) {
      const double a = 2 * 3.141592653589793 * k / vertices;
      const double radius = r * (0.5 + unit(random));
      feature->AddPoint(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    if (i % 5 == 0) {  // a hole
      feature->partStarts = {0};
      feature->BeginPart();
      for (int k = 0; k < 4; ++k) feature->AddPoint(cx + (k % 3 ? 3 : -3), cy + (k < 2 ? -3 : 3));
    }
    features.push_back(std::move(feature));
  }
  features.push_back(std::make_unique<POLYGON>());  // no vertices: never a candidate
  const PolygonIndex index(features);
  EXPECT_EQ(index.Count(), 200);
  std::vector<int> hits;
  for (int n = 0; n < 20000; ++n) {
    const double x = unit(random) * 1100 - 50, y = unit(random) * 1100 - 50;
    std::vector<int> expected;
    for (std::size_t i = 0; i < features.size(); ++i)
      if (features[i]->Contains(x, y)) expected.push_back(static_cast<int>(i));
    index.Containing(x, y, hits);
    ASSERT_EQ(hits, expected) << x << "," << y;
    ASSERT_EQ(index.FirstContaining(x, y), expected.empty() ? -1 : expected.front());
  }
}

// The streamed selection keeps exactly the points ogr2ogr keeps when it clips the same CSV,
// opened as points, by the same layer of islands and holes.
TEST_F(InsidePolygonFiles, AgreesWithOgrClipping) {
  const std::string layer = dir_.File("islands.tab");
  WriteOurs(layer, {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
                     {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}},
                     {{40, 40}, {60, 40}, {60, 60}, {40, 60}, {40, 40}},
                     {{85, 5}, {95, 5}, {95, 15}, {85, 15}, {85, 5}}},
                    {{{150, 10}, {190, 10}, {170, 60}, {150, 10}}}});
  std::mt19937 random(11);
  std::uniform_int_distribution<int> cell(-200, 2199);
  std::string csv = "id,x,y\n";
  for (int i = 0; i < 10000; ++i) {
    // Quarter and three-quarter points of a tenth grid are never on an edge of the layer.
    const double x = cell(random) / 10.0 + 0.025, y = cell(random) / 20.0 + 0.0125;
    char line[64];
    std::snprintf(line, sizeof line, "%d,%.4f,%.4f\n", i, x, y);
    csv += line;
  }
  test::WriteFileBytes(dir_.File("points.csv"), csv);
  const POLYGONS features = LoadPolygonFeatures(layer);
  const PolygonIndex index(features);
  InsidePolygonJob job{dir_.File("points.csv"), dir_.File("ours.csv"), 1, 2, 2};
  ASSERT_TRUE(SaveLinesInsidePolygons(index, job).written);
  int code = -1;
  const std::string out = test::RunCommand(
      "ogr2ogr -f CSV '" + dir_.File("ogr.csv") + "' '" + dir_.File("points.csv") +
          "' -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y -oo KEEP_GEOM_COLUMNS=YES -clipsrc '" + layer + "' 2>&1",
      &code);
  ASSERT_EQ(code, 0) << out;
  const auto ids = [](const std::string& text) {
    std::set<std::string> found;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      const std::string id = line.substr(0, line.find(','));
      if (!id.empty()) found.insert(id[0] == '"' ? id.substr(1, id.size() - 2) : id);
    }
    return found;
  };
  const std::set<std::string> ours = ids(test::ReadFileBytes(job.outputPath));
  const std::set<std::string> theirs = ids(test::ReadFileBytes(dir_.File("ogr.csv")));
  EXPECT_GT(ours.size(), 1000u);
  EXPECT_EQ(ours, theirs);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// Rectangles from a table's mesh, and the KML overlay of a layer's image.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/mapinfo/tab_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::unique_ptr<TabGrid> LoadMesh(const test::TempDir& dir, const std::string& text) {
  const std::string path = dir.File("model.msh");
  test::WriteFileBytes(path, text);
  return std::make_unique<TabGrid>(path, true, false, false, false, false, false);
}

std::vector<double> Vertices(const POLYGON& polygon) {
  std::vector<double> values;
  for (const FPoint& point : polygon.points) {
    values.push_back(point.x);
    values.push_back(point.y);
  }
  return values;
}

TEST(MeshOutline, TotalAndCore) {
  test::TempDir dir;
  auto grid = LoadMesh(dir, "7 5 1\n0 1000 0\n100 50 25 25 25 50 100\n10 20 30 40 50\n5\n");
  ASSERT_TRUE(grid->MeshOutline());
  ASSERT_EQ(grid->features.size(), 2u);
  EXPECT_EQ(grid->features[0]->attributes, std::vector<std::string>{"Total"});
  EXPECT_EQ(Vertices(*grid->features[0]),
            (std::vector<double>{0, 1000, 0, 1150, 375, 1150, 375, 1000, 0, 1000}));
  // x has a core of three 25 m cells from 150; y has none, so its core is empty at the origin.
  EXPECT_EQ(grid->features[1]->attributes, std::vector<std::string>{"Core 25.00 X, 0.00 Y"});
  EXPECT_EQ(Vertices(*grid->features[1]),
            (std::vector<double>{150, 1000, 150, 1000, 225, 1000, 225, 1000, 150, 1000}));

  TabGrid empty;
  EXPECT_FALSE(empty.MeshOutline());
  EXPECT_FALSE(empty.MeshPlanCells());
}

TEST(MeshCells, PlanAndSections) {
  test::TempDir dir;
  auto grid = LoadMesh(dir, "3 2 2\n1000 5000 300\n3*50\n2*100\n10 20\n");
  grid->features.push_back(std::make_unique<POLYGON>());  // replaced, not kept
  ASSERT_TRUE(grid->MeshPlanCells());
  ASSERT_EQ(grid->features.size(), 6u);
  const std::vector<std::vector<std::string>> order = {{"1", "1"}, {"1", "2"}, {"2", "1"},
                                                       {"2", "2"}, {"3", "1"}, {"3", "2"}};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(grid->features[i]->attributes, order[i]);
    EXPECT_EQ(grid->features[i]->Count(), 5);
    EXPECT_TRUE(grid->features[i]->IsClosed());
  }
  EXPECT_EQ(Vertices(*grid->features[3]),
            (std::vector<double>{1050, 5100, 1100, 5100, 1100, 5200, 1050, 5200, 1050, 5100}));
  EXPECT_EQ(grid->dataExtents[0].min, 1000);
  EXPECT_EQ(grid->dataExtents[0].max, 1150);
  EXPECT_EQ(grid->dataExtents[1].min, 5000);
  EXPECT_EQ(grid->dataExtents[1].max, 5200);

  // Sections go down from the top elevation.
  ASSERT_TRUE(grid->MeshSectionCellsXZ());
  ASSERT_EQ(grid->features.size(), 6u);
  EXPECT_EQ(Vertices(*grid->features[1]),
            (std::vector<double>{1000, 290, 1050, 290, 1050, 270, 1000, 270, 1000, 290}));
  EXPECT_EQ(grid->dataExtents[1].min, 270);
  EXPECT_EQ(grid->dataExtents[1].max, 300);
  ASSERT_TRUE(grid->MeshSectionCellsYZ());
  ASSERT_EQ(grid->features.size(), 4u);
  EXPECT_EQ(grid->features[3]->attributes, (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(grid->dataExtents[0].max, 5200);
}

// Coordinates as the KML's coordinate line gives them, longitude then latitude per corner.
std::vector<double> KmlCoordinates(const std::string& text) {
  const auto open = text.find("<coordinates>\n");
  const auto close = text.find("\n\t\t</coordinates>");
  std::vector<double> values;
  std::string line = text.substr(open + 14, close - open - 14);
  for (char& c : line)
    if (c == ',') c = ' ';
  std::istringstream numbers(line);
  for (double v; numbers >> v;) values.push_back(v);
  return values;
}

TEST(SaveKml, CornersOfTheDataExtentsInZone53) {
  test::TempDir dir;
  const std::string tabPath = dir.File("A&B site.tab");
  test::WriteFileBytes(tabPath, "!table\n");
  TabGrid layer;
  layer.file.SetPath(tabPath, "");
  layer.imageFile.SetPath(dir.File("A&B site.png"), "");
  layer.loaded = true;
  EXPECT_FALSE(layer.SaveKml(53));  // extents never set
  EXPECT_FALSE(std::filesystem::exists(dir.File("A&B site.kml")));

  layer.dataExtents[0].Add(500000);
  layer.dataExtents[0].Add(600000);
  layer.dataExtents[1].Add(7000000);
  layer.dataExtents[1].Add(7100000);
  ASSERT_TRUE(layer.SaveKml(53));
  std::string kml = test::ReadFileBytes(dir.File("A&B site.kml"));
  EXPECT_EQ(kml.rfind("</kml>\r\n"), kml.size() - 8);  // our text files end lines with CR LF
  std::erase(kml, '\r');
  EXPECT_NE(kml.find("\t<name>A&amp;B site</name>\n"), std::string::npos) << kml;
  EXPECT_NE(kml.find("\t\t<href>A&amp;B site.png</href>\n"), std::string::npos);
  EXPECT_NE(kml.find("\t\t\t135.0000000000000,-27.12246"), std::string::npos) << kml;
  const std::vector<double> corners = KmlCoordinates(kml);
  ASSERT_EQ(corners.size(), 8u);
  EXPECT_NEAR(corners[1], -27.1224696424, 1e-9);
  EXPECT_GT(corners[2], 136.0);  // lower right lies east of the central meridian
  EXPECT_NEAR(corners[3], corners[1], 0.01);
  EXPECT_GT(corners[5], corners[3] + 0.8);  // upper right about 100 km further north
  EXPECT_EQ(corners[6], 135.0);

  int exitCode = -1;
  test::RunCommand("xmllint --noout '" + dir.File("A&B site.kml") + "' 2>&1", &exitCode);
  EXPECT_EQ(exitCode, 0);
  // Checked independently with PROJ: the lower-right corner.
  const std::string projected =
      test::RunCommand("echo 600000 7000000 | cs2cs -f %.10f EPSG:28353 EPSG:4283 2>/dev/null", &exitCode);
  if (exitCode == 0) {
    double latitude = 0, longitude = 0;
    std::istringstream(projected) >> latitude >> longitude;
    EXPECT_NEAR(corners[2], longitude, 1e-7);
    EXPECT_NEAR(corners[3], latitude, 1e-7);
  }
}

// A document that cannot be written is reported to the user, naming the file and the reason.
TEST(SaveKml, AFailureIsReportedWithTheFileAndTheReason) {
  test::TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("x.kml")));  // a folder in the way
  TabGrid layer;
  layer.file.SetPath(dir.File("x.tab"), "");
  layer.imageFile.SetPath(dir.File("x.png"), "");
  layer.loaded = true;
  layer.dataExtents[0].Add(500000);
  layer.dataExtents[1].Add(7000000);
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(layer.SaveKml(53));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_EQ(script.Log()[0].text, "Cannot write " + dir.File("x.kml") + ": it is not a regular file");
}

// A vector layer's extents are set, but it has no picture to place: no overlay of nothing.
TEST(SaveKml, NothingForAVectorLayer) {
  test::TempDir dir;
  TabGrid layer;
  layer.file.SetPath(dir.File("x.tab"), "");
  layer.loaded = true;
  layer.vector = true;
  layer.dataExtents[0].Add(500000);
  layer.dataExtents[1].Add(7000000);
  EXPECT_FALSE(layer.SaveKml(53));
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.kml")));
}

TEST(SaveKml, NothingForALayerNotLoaded) {
  test::TempDir dir;
  TabGrid layer;
  layer.file.SetPath(dir.File("x.tab"), "");
  layer.dataExtents[0].Add(1);
  layer.dataExtents[1].Add(1);
  EXPECT_FALSE(layer.SaveKml(53));
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.kml")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// Profiles across grids: sampling along a line, the profile file and its name.

#include "data/grid/grid_profile.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "data/grid/grid_model.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "tests/support/shown_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ShownGrid;

VECTOR Line(double x0, double y0, double x1, double y1) {
  VECTOR line;
  line.Set(x0, y0, x1, y1);
  return line;
}

std::vector<double> Distances(const VECTOR& profile) {
  std::vector<double> distances;
  for (const ProfilePoint& point : profile.points) distances.push_back(point.dist);
  return distances;
}

TEST(SampleProfile, OneSampleEveryEastCellSizeFromTheStartNeverTheEnd) {
  // 20 x 4 cells of 25 east by 50 north from (0, 0).
  auto grid = ShownGrid(20, 4, 25, 50, 12.5, 25, 1, "/data/survey.grd");
  grid->SampleProfile(Line(10, 60, 260, 60));
  ASSERT_TRUE(grid->profile);
  const VECTOR& profile = *grid->profile;
  EXPECT_EQ(Distances(profile), (std::vector<double>{0, 25, 50, 75, 100, 125, 150, 175, 200, 225}));
  EXPECT_EQ(profile.spacing, 25);
  EXPECT_EQ(profile.valueName, "survey.grd");
  EXPECT_DOUBLE_EQ(profile.points[3].east, 85);
  EXPECT_DOUBLE_EQ(profile.points[3].north, 60);
  EXPECT_EQ(profile.points[3].value, grid->SampleAt(85, 60));  // row 1, column 3
  EXPECT_EQ(profile.points[3].value, 23);
  // The sampled copy is the line's: the same ends, its own points.
  EXPECT_EQ(profile.x[1], 260);
  EXPECT_TRUE(profile.valid);

  // Shorter than one cell: the start only.
  grid->SampleProfile(Line(10, 60, 30, 60));
  EXPECT_EQ(Distances(*grid->profile), std::vector<double>{0});
}

TEST(SampleProfile, GapsForNullCellsAndPointsOffTheGrid) {
  auto grid = ShownGrid(10, 1, 10, 10, 5, 5, 1);
  grid->nullValue = 99999.0f;  // a grid whose null value is not the value outside
  grid->cells[2] = 99999.0f;
  grid->cells[3] = kGridNull;
  grid->cells[4] = NAN;
  // From 20 west of the grid to its far side: two samples off the grid, three null cells.
  grid->SampleProfile(Line(-15, 5, 100, 5));
  EXPECT_EQ(Distances(*grid->profile), (std::vector<double>{20, 30, 70, 80, 90, 100, 110}));
}

TEST(SampleProfile, CellSizeDecidesTheSpacingAndALineNeverComputedLeavesNone) {
  auto coarse = ShownGrid(20, 20, 25, 25, 0, 0, 1);
  auto fine = ShownGrid(50, 50, 10, 10, 0, 0, 1);
  const VECTOR line = Line(0, 0, 300, 400);  // 500 long
  coarse->SampleProfile(line);
  fine->SampleProfile(line);
  EXPECT_EQ(coarse->profile->points.size(), 20u);
  EXPECT_EQ(fine->profile->points.size(), 50u);

  // A grid copy shares the profile.
  GridDataDB copy(*coarse);
  EXPECT_EQ(copy.profile, coarse->profile);

  coarse->SampleProfile(VECTOR());
  EXPECT_FALSE(coarse->profile);
  EXPECT_TRUE(copy.profile);  // still held by the copy
  // A copy of a line never computed is not computed either.
  EXPECT_FALSE(VECTOR(VECTOR()).valid);
}

// Writes the grid's cells as a north-up GeoTIFF over its image ranges.
void WriteGeoTiff(const GridDataDB& grid, const std::string& path) {
  GDALAllRegister();
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  ASSERT_NE(driver, nullptr);
  const int ne = grid.header.NE;
  const int nv = grid.header.NV;
  GDALDatasetH dataset = GDALCreate(driver, path.c_str(), ne, nv, 1, GDT_Float32, nullptr);
  ASSERT_NE(dataset, nullptr);
  double transform[6] = {grid.imageRanges.minEast, grid.header.DE, 0, grid.imageRanges.maxNorth, 0, -grid.header.DV};
  GDALSetGeoTransform(dataset, transform);
  GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
  GDALSetRasterNoDataValue(band, kGridNull);
  std::vector<float> row(static_cast<std::size_t>(ne));
  for (int line = 0; line < nv; ++line) {
    for (int c = 0; c < ne; ++c) row[static_cast<std::size_t>(c)] = grid.CellAt(c, nv - 1 - line);
    ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, line, ne, 1, row.data(), ne, 1, GDT_Float32, 0, 0), CE_None);
  }
  GDALClose(dataset);
}

TEST(SampleProfile, AgreesWithGdalAlongADiagonal) {
  test::TempDir folder;
  auto grid = ShownGrid(50, 40, 10, 15, 500005, 7000007.5, 1);
  for (std::size_t i = 0; i < grid->cells.size(); ++i) grid->cells[i] = static_cast<float>(i) * 0.37f - 100;
  for (int r = 19; r <= 21; ++r)  // a gap across the line
    for (int c = 20; c <= 30; ++c) grid->cells[static_cast<std::size_t>(c + r * 50)] = kGridNull;
  const std::string tif = folder.File("cells.tif");
  WriteGeoTiff(*grid, tif);

  const VECTOR line = Line(500003.3, 7000002.7, 500493.9, 7000591.8);
  grid->SampleProfile(line);
  // Every step along the line, asked of GDAL.
  std::string positions;
  std::vector<double> steps;
  for (double d = 0; d < line.length; d += 10) {
    double x = 0, y = 0;
    line.PointAt(x, y, d, line.bearingRadians, 0);
    positions += FloatText(x, 0, 9) + " " + FloatText(y, 0, 9) + "\n";
    steps.push_back(d);
  }
  test::WriteFileBytes(folder.File("points.txt"), positions);
  int code = -1;
  const std::string gdal = test::RunCommand(
      "gdallocationinfo -valonly -geoloc '" + tif + "' < '" + folder.File("points.txt") + "'", &code);
  ASSERT_EQ(code, 0) << gdal;
  std::istringstream lines(gdal);
  std::string text;
  std::size_t next = 0;
  int gaps = 0;
  for (double d : steps) {
    ASSERT_TRUE(std::getline(lines, text)) << d;
    const float theirs = static_cast<float>(ToDouble(text, DUMMY));
    if (theirs == kGridNull) {
      ++gaps;
      continue;
    }
    ASSERT_LT(next, grid->profile->points.size());
    const ProfilePoint& point = grid->profile->points[next++];
    EXPECT_DOUBLE_EQ(point.dist, d);
    EXPECT_EQ(static_cast<float>(point.value), theirs) << point.east << " " << point.north;
  }
  EXPECT_EQ(next, grid->profile->points.size());
  EXPECT_GT(gaps, 0);
  EXPECT_GT(next, 60u);
}

TEST(ProfileFile, NameHeaderFieldsAndLineEnds) {
  EXPECT_EQ(ProfileFileName("L7", "/data/run 1/survey.grd"), "/data/run 1/L7_survey.grd_profile.csv");
  EXPECT_EQ(ProfileFileName("L7", "survey.grd"), "L7_survey.grd_profile.csv");

  test::TempDir folder;
  VECTOR profile;
  profile.valueName = "survey.grd";
  profile.AddProfilePoint(500010.5, 7000020.25, 0, 0.1f);
  profile.AddProfilePoint(500020.5, 7000030.25, 14.142135623731, -2.5f);
  const std::string path = folder.File("L7_survey.grd_profile.csv");
  ASSERT_TRUE(profile.SaveProfile(path));
  EXPECT_EQ(test::ReadFileBytes(path),
            "East,North,Dist,survey.grd\r\n"
            "500010.5,7000020.25,0,0.100000001490116\r\n"
            "500020.5,7000030.25,14.142135623731,-2.5\r\n");

  std::string error;
  EXPECT_FALSE(profile.SaveProfile(folder.File("no such folder/p.csv"), &error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

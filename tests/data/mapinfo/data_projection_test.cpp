#include "data/mapinfo/data_projection.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/mapinfo/tab_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(DataProjection, ErMapperNamesAreTheEpsgSystems) {
  struct Case {
    const char* projection;
    const char* datum;
    int epsg;  // 0: none
  } cases[] = {
      {"EPSG:5070", "EPSG:5070", 5070}, {"NUTM16", "WGS84", 32616},   {"SUTM53", "WGS84", 32753},
      {"MGA53", "GDA94", 28353},        {"MGA55", "GDA2020", 7855},   {"NUTM15", "NAD83", 26915},
      {"GEODETIC", "NAD27", 4267},      {"nutm16", "wgs84", 32616},   {"RAW", "RAW", 0},
      {"", "", 0},                      {"NUTM61", "WGS84", 0},       {"NUTMxx", "WGS84", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.projection) + " " + c.datum);
    const auto own = ProjectionOfErm(c.projection, c.datum);
    ASSERT_EQ(own.has_value(), c.epsg != 0);
    if (!own) continue;
    EXPECT_EQ(own->epsg, c.epsg);
    EXPECT_EQ(own->clause.rfind("CoordSys Earth Projection ", 0), 0u) << own->clause;
  }
  EXPECT_EQ(ProjectionOfErm("EPSG:5070", "EPSG:5070")->name, "NAD83 / Conus Albers");
}

TEST(DataProjection, AnErsHeaderNamesItsProjectionAndAGrdNone) {
  const auto own = ProjectionOfGridFile(test::TestDataPath("grids/mag_albers_30x40.ers"));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->epsg, 5070);
  EXPECT_EQ(ProjectionOfGridFile(test::TestDataPath("grids/jacksboro_utm_f32.ers"))->epsg, 32616);
  EXPECT_FALSE(ProjectionOfGridFile(test::TestDataPath("grids/nonfinite.grd")));
  EXPECT_FALSE(ProjectionOfGridFile(test::TestDataPath("grids/missing.ers")));
}

TEST(DataProjection, AClauseKeepsItsTextAndIsIdentified) {
  const auto own = ProjectionOfClause("CoordSys Earth Projection 8, 104, \"m\", -93, 0, 0.9996, 500000, 0 Bounds (0, 0) (1, 1)");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->epsg, 32615);
  EXPECT_EQ(own->clause, "CoordSys Earth Projection 8, 104, \"m\", -93, 0, 0.9996, 500000, 0");
  EXPECT_FALSE(ProjectionOfClause(""));
  EXPECT_FALSE(ProjectionOfClause("CoordSys NonEarth Units \"m\""));
}

TEST(DataProjection, TheDefinitionsProjectionRecordByCodeOrByName) {
  struct Case {
    std::vector<std::string_view> lines;
    int epsg;
  } cases[] = {
      {{"DEFN 1 ST=RECD,RT=PROJ; RT: A4",
        "DEFN 2 ST=RECD,RT=PROJ; COORDSYS: A40: NAME=GDA94 / MGA zone 54, Projection name",
        "DEFN 3 ST=RECD,RT=PROJ; DATUM: A40: NAME=GDA94, Datum name"},
       28354},
      {{"DEFN 2 ST=RECD,RT=PROJ; COORDSYS: A40: EPSGCODE=26915, NAME=our own zone"}, 26915},
      {{"DEFN 2 ST=RECD,RT=PROJ; COORDSYS: A40: NAME=NAD83 / Conus Albers"}, 5070},
      // No projection record, or one whose system nobody knows.
      {{"DEFN 1 ST=RECD,RT=; EAST: F10.2: NAME=NAD83 / Conus Albers"}, 0},
      {{"DEFN 2 ST=RECD,RT=PROJ; COORDSYS: A40: NAME=Local mine grid"}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? std::string() : std::string(c.lines.back()));
    const auto own = ProjectionOfDfnLines(c.lines);
    ASSERT_EQ(own.has_value(), c.epsg != 0);
    if (own) EXPECT_EQ(own->epsg, c.epsg);
  }
}

TEST(DataProjection, ATablesOwnProjectionComesFromWhatItCarries) {
  TabGrid mapinfo(test::TestDataPath("grids/jacksboro_polygons.tab"), false, false, false, false, false, false);
  const auto fromTable = ProjectionOfTable(mapinfo);
  ASSERT_TRUE(fromTable);
  EXPECT_EQ(fromTable->epsg, 32616);
  // A plain comma-separated table carries none.
  TabGrid text(test::TestDataPath("survey/WI_Magnetics_head.csv"), false, false, false, false, false, false);
  EXPECT_FALSE(ProjectionOfTable(text));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

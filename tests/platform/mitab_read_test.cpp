// Reading MapInfo tables through the adapter: handwritten .mif fixtures and their .tab versions
// made by GDAL's own writer (tests/data/mapinfo/make-tab-fixtures.sh).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/mitab.h"
#include "platform/mitab_internal.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TestDataPath;

using Dataset = MitabDatasetPtr;
using Feature = MitabFeaturePtr;

std::string Fixture(const std::string& name) { return TestDataPath("mapinfo/" + name); }
std::vector<Feature> ReadAll(mitab_handle dataset) { return test::ReadAllFeatures(dataset); }

TEST(MitabColour, SwapsRedAndBlueBothWays) {
  EXPECT_EQ(MapInfoToColour(0xFF0000), 0x0000FF);  // MapInfo red is the program's red
  EXPECT_EQ(MapInfoToColour(0x123456), 0x563412);
  EXPECT_EQ(ColourToMapInfo(MapInfoToColour(0xABCDEF)), 0xABCDEF);
  EXPECT_EQ(MapInfoToColour(0x00FF00), 0x00FF00);
}

struct FieldCase {
  const char* name;
  int type, width, precision;
};

TEST(MitabRead, FieldDefinitionsComeFromTheTableItself) {
  // The .mif declares SmallInt and Logical; GDAL's writer made them Integer and Char (1) in the
  // .tab, and the adapter reports each table as it is declared.
  const std::vector<FieldCase> mif = {{"Name", 1, 20, 0},   {"Count", 2, 0, 0}, {"Small", 3, 0, 0},
                                      {"Amount", 4, 10, 2}, {"Ratio", 5, 0, 0}, {"Day", 6, 0, 0},
                                      {"Flag", 7, 0, 0}};
  auto tab = mif;
  tab[2].type = mitab::kInteger;
  tab[6] = {"Flag", mitab::kChar, 1, 0};
  for (const auto& [file, expected] :
       {std::pair{"features_mga53.mif", mif}, std::pair{"features_mga53.tab", tab}}) {
    SCOPED_TRACE(file);
    Dataset dataset(mitab_c_open(Fixture(file)));
    ASSERT_TRUE(dataset);
    ASSERT_EQ(mitab_c_get_field_count(dataset.get()), 7);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(mitab_c_get_field_name(dataset.get(), i), expected[i].name);
      EXPECT_EQ(mitab_c_get_field_type(dataset.get(), i), expected[i].type) << i;
      EXPECT_EQ(mitab_c_get_field_width(dataset.get(), i), expected[i].width) << i;
      EXPECT_EQ(mitab_c_get_field_precision(dataset.get(), i), expected[i].precision) << i;
    }
    EXPECT_EQ(mitab_c_get_field_name(dataset.get(), 7), "");
    EXPECT_EQ(mitab_c_get_field_type(dataset.get(), -1), 0);
  }
}

TEST(MitabRead, FieldBlockParserReadsBothForms) {
  const auto tab = mitab_detail::ParseFieldBlock(
      "!table\r\nDefinition Table\r\n  Type NATIVE\r\n  Fields 3\r\n    Name Char (20) ;\r\n"
      "    Value Decimal (10, 4) Index 1 ;\r\n    Small SmallInt ;\r\n");
  ASSERT_EQ(tab.size(), 3u);
  EXPECT_EQ(tab[1].type, mitab::kDecimal);
  EXPECT_EQ(tab[1].width, 10);
  EXPECT_EQ(tab[1].precision, 4);
  EXPECT_EQ(tab[2].type, mitab::kSmallInt);
  const auto mif = mitab_detail::ParseFieldBlock("Version 300\nColumns 2\n  a Char(5)\n  b Logical\nData\n");
  ASSERT_EQ(mif.size(), 2u);
  EXPECT_EQ(mif[0].width, 5);
  EXPECT_EQ(mif[1].type, mitab::kLogical);
  // Too few lines or an unknown type give nothing, so OGR's types are used instead.
  EXPECT_TRUE(mitab_detail::ParseFieldBlock("Fields 2\n  a Char (5) ;\n").empty());
  EXPECT_TRUE(mitab_detail::ParseFieldBlock("Fields 1\n  a Blob ;\n").empty());
}

struct StyleCase {
  const char* style;
  int penWidth, penPattern, penColour, symbolNo, symbolColour;
  bool font;
};

TEST(MitabRead, StyleStringsGiveMapInfoPensAndSymbols) {
  const StyleCase cases[] = {
      {"PEN(w:3px,c:#00ff00,id:\"mapinfo-pen-2,ogr-pen-0\",cap:r,j:r)", 3, 2, 0x00FF00, 0, 0, false},
      {"PEN(w:2pt,c:#ff0000,id:\"mapinfo-pen-5,ogr-pen-3\",p:\"3 1px\")", 30, 5, 0x0000FF, 0, 0, false},
      {"PEN(w:0pt,c:#000001,id:\"mapinfo-pen-2\")", 11, 2, 0x010000, 0, 0, false},
      {"PEN(w:12px,c:#000000,id:\"ogr-pen-1\")", 7, 1, 0, 0, 0, false},
      {"BRUSH(fc:#ffffff,id:\"mapinfo-brush-2\");PEN(w:1px,c:#123456,id:\"mapinfo-pen-2\")", 1, 2, 0x563412,
       0, 0, false},
      {"SYMBOL(a:0,c:#ff0000,s:12pt,id:\"mapinfo-sym-35,ogr-sym-9\")", 1, 2, 0, 35, 0x0000FF, false},
      {"SYMBOL(a:0,c:#0000ff,s:14pt,id:\"font-sym-36,ogr-sym-9\",f:\"Map, Symbols\")", 1, 2, 0, 36, 0xFF0000,
       true},
      {"", 1, 2, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const auto style = mitab_detail::ParseStyleString(c.style);
    EXPECT_EQ(style.penWidth, c.penWidth);
    EXPECT_EQ(style.penPattern, c.penPattern);
    EXPECT_EQ(style.penColour, c.penColour);
    EXPECT_EQ(style.symbolNo, c.symbolNo);
    EXPECT_EQ(style.symbolColour, c.symbolColour);
    EXPECT_EQ(style.fontSymbol, c.font);
    if (c.font) {
      EXPECT_EQ(style.font, "Map, Symbols");
    }
  }
}

struct FeatureCase {
  int type;
  std::vector<int> vertexCounts;
  int penWidthMif, penWidthTab, penColour, symbolColour, symbolSize;
  std::vector<const char*> values;
};

TEST(MitabRead, FeaturesKeepTypeStylePartsAndValues) {
  const std::vector<FeatureCase> expected = {
      {mitab::kSymbolPoint,
       {1},
       1,
       1,
       0,
       0x0000FF,
       12,
       {"Alpha, one", "1", "-2", "3.50", "1.25", "2024/01/31", "T"}},
      {mitab::kFontPoint,
       {1},
       1,
       1,
       0,
       0xFF0000,
       14,
       {"Beta", "-20", "300", "-12.75", "0.001", "1999/12/31", "F"}},
      {mitab::kPolyline,
       {2, 3},
       3,
       3,
       0x00FF00,
       0,
       0,
       {"Gamma", "300000", "0", "1234567.89", "-0.005", "2000/02/29", "T"}},
      {mitab::kRegion, {5, 5}, 1, 1, 0, 0, 0, {"Delta", "0", "7", "0.00", "10000000000", "2024/01/01", "F"}},
      // The ring was given open; the reader closes it. The 2-point pen survives only in the .mif:
      // GDAL's writer turned it into 2 pixels.
      {mitab::kRegion, {4}, 30, 2, 0xFF00FF, 0, 0, {"", "42", "1", "0.01", "2", "", "T"}},
  };
  for (const char* file : {"features_mga53.mif", "features_mga53.tab"}) {
    SCOPED_TRACE(file);
    const bool mif = std::string(file).ends_with(".mif");
    Dataset dataset(mitab_c_open(Fixture(file)));
    ASSERT_TRUE(dataset);
    const auto features = ReadAll(dataset.get());
    ASSERT_EQ(features.size(), expected.size());
    for (std::size_t f = 0; f < features.size(); ++f) {
      SCOPED_TRACE(f);
      const auto& feature = features[f];
      const auto& want = expected[f];
      ASSERT_TRUE(feature);
      EXPECT_EQ(mitab_c_get_type(feature.get()), want.type);
      EXPECT_EQ(mitab_c_get_pen_width(feature.get()), mif ? want.penWidthMif : want.penWidthTab);
      EXPECT_EQ(mitab_c_get_pen_color(feature.get()), want.penColour);
      EXPECT_EQ(mitab_c_get_pen_pattern(feature.get()), 2);
      EXPECT_EQ(mitab_c_get_symbol_color(feature.get()), want.symbolColour);
      EXPECT_EQ(mitab_c_get_symbol_size(feature.get()), want.symbolSize);
      ASSERT_EQ(mitab_c_get_parts(feature.get()), static_cast<int>(want.vertexCounts.size()));
      for (std::size_t p = 0; p < want.vertexCounts.size(); ++p)
        EXPECT_EQ(mitab_c_get_vertex_count(feature.get(), static_cast<int>(p)), want.vertexCounts[p]);
      for (std::size_t i = 0; i < want.values.size(); ++i)
        EXPECT_EQ(mitab_c_get_field_as_string(feature.get(), static_cast<int>(i)), want.values[i]) << i;
    }
    EXPECT_EQ(mitab_c_get_font(features[1].get()), "Map Symbols");
    EXPECT_EQ(mitab_c_get_symbol_no(features[1].get()), 36);
    EXPECT_EQ(mitab_c_get_font(features[0].get()), "");
    EXPECT_NEAR(mitab_c_get_vertex_x(features[0].get(), 0, 0), 500000.5, 0.01);
    EXPECT_NEAR(mitab_c_get_vertex_y(features[0].get(), 0, 0), 7000000.25, 0.01);
    // Second section of the polyline, and the hole of the region.
    EXPECT_NEAR(mitab_c_get_vertex_x(features[2].get(), 1, 2), 500400, 0.01);
    EXPECT_NEAR(mitab_c_get_vertex_y(features[3].get(), 1, 2), 7001075, 0.01);
    // Out of range asks give zeros, not crashes.
    EXPECT_EQ(mitab_c_get_vertex_count(features[2].get(), 2), 0);
    EXPECT_EQ(mitab_c_get_vertex_x(features[2].get(), 0, 5), 0.0);
    EXPECT_EQ(mitab_c_get_field_as_string(features[2].get(), 9), "");
  }
}

// Only the .mif: GDAL's TAB writer stored the multipoint and the collection as single features.
// A text object is its anchor point.
TEST(MitabRead, MultipointCollectionAndTextParts) {
  {
    Dataset dataset(mitab_c_open(Fixture("lines_lonlat.mif")));
    ASSERT_TRUE(dataset);
    const auto features = ReadAll(dataset.get());
    ASSERT_EQ(features.size(), 4u);
    EXPECT_EQ(mitab_c_get_type(features[0].get()), mitab::kPolyline);
    EXPECT_EQ(mitab_c_get_pen_color(features[0].get()), 0xFF0000);  // MapInfo blue 255
    EXPECT_EQ(mitab_c_get_field_as_string(features[0].get(), 1), "12.34");
    EXPECT_EQ(mitab_c_get_type(features[1].get()), mitab::kMultiPoint);
    EXPECT_EQ(mitab_c_get_parts(features[1].get()), 3);
    EXPECT_EQ(mitab_c_get_vertex_count(features[1].get(), 2), 1);
    EXPECT_NEAR(mitab_c_get_vertex_y(features[1].get(), 2, 0), -26, 1e-7);
    EXPECT_EQ(mitab_c_get_symbol_color(features[1].get()), 0xFFFF00);  // MapInfo cyan 0x00FFFF
    EXPECT_EQ(mitab_c_get_type(features[2].get()), mitab::kCollection);
    EXPECT_EQ(mitab_c_get_parts(features[2].get()), 3);
    EXPECT_EQ(mitab_c_get_field_as_string(features[2].get(), 1), "-1.00");
    EXPECT_EQ(mitab_c_get_type(features[3].get()), mitab::kText);
    EXPECT_EQ(mitab_c_get_parts(features[3].get()), 1);
    EXPECT_NEAR(mitab_c_get_vertex_x(features[3].get(), 0, 0), 137, 1e-7);
  }
}

TEST(MitabRead, CoordinateSystemClause) {
  const std::pair<const char*, const char*> cases[] = {
      {"features_mga53.mif", "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000"},
      {"features_mga53.tab", "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000"},
      {"lines_lonlat.mif", "CoordSys Earth Projection 1, 104 Bounds (100, -50) (170, 0)"},
      {"lines_lonlat.tab", "CoordSys Earth Projection 1, 104"},
  };
  for (const auto& [file, clause] : cases) {
    Dataset dataset(mitab_c_open(Fixture(file)));
    ASSERT_TRUE(dataset) << file;
    EXPECT_EQ(mitab_c_get_extended_mif_coordsys(dataset.get()), clause) << file;
  }
}

TEST(MitabRead, RasterMissingOrBrokenTablesGiveNull) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("broken.mif"), "this is not a table\r\n");
  test::WriteFileBytes(dir.File("empty.tab"), "");
  for (const std::string& path :
       {Fixture("raster.tab"), dir.File("missing.tab"), dir.File("broken.mif"), dir.File("empty.tab")}) {
    EXPECT_EQ(mitab_c_open(path), nullptr) << path;
  }
  EXPECT_EQ(mitab_c_get_field_count(nullptr), 0);
  EXPECT_EQ(mitab_c_next_feature_id(nullptr, -1), -1);
  EXPECT_EQ(mitab_c_read_feature(nullptr, 1), nullptr);
  EXPECT_EQ(mitab_c_get_extended_mif_coordsys(nullptr), "");
  EXPECT_FALSE(mitab_c_close(nullptr));
}

// Texts keep the table's own bytes, whatever its charset (GDAL hands code-page texts over as UTF-8).
TEST(MitabRead, TextsKeepTheTablesOwnBytes) {
  test::TempDir dir;
  const std::pair<const char*, const char*> cases[] = {{"WindowsLatin1",
                                                        "caf\xE9 \xB0"
                                                        "C"},
                                                       {"Neutral", "caf\xC3\xA9"}};
  for (const auto& [charset, value] : cases) {
    SCOPED_TRACE(charset);
    test::WriteFileBytes(dir.File("text.mif"),
                         std::string("Version 300\r\nCharset \"") + charset +
                             "\"\r\nColumns 1\r\n  Label Char(12)\r\nData\r\nPoint 1 2\r\n");
    test::WriteFileBytes(dir.File("text.mid"), std::string("\"") + value + "\"\r\n");
    Dataset dataset(mitab_c_open(dir.File("text.mif")));
    ASSERT_TRUE(dataset);
    const auto features = ReadAll(dataset.get());
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(mitab_c_get_field_as_string(features[0].get(), 0), value);
  }
}

TEST(MitabRead, FeaturesCanBeReadOutOfOrder) {
  Dataset dataset(mitab_c_open(Fixture("features_mga53.tab")));
  ASSERT_TRUE(dataset);
  Feature third(mitab_c_read_feature(dataset.get(), 3));
  ASSERT_TRUE(third);
  EXPECT_EQ(mitab_c_get_field_as_string(third.get(), 0), "Gamma");
  EXPECT_EQ(mitab_c_read_feature(dataset.get(), 99), nullptr);
  EXPECT_EQ(mitab_c_next_feature_id(dataset.get(), 3), 4);
  EXPECT_EQ(mitab_c_next_feature_id(dataset.get(), 1), 2);  // not where the scan stopped
  EXPECT_EQ(mitab_c_next_feature_id(dataset.get(), 5), -1);
  EXPECT_EQ(mitab_c_next_feature_id(dataset.get(), -1), 1);
  // A feature outlives its table.
  dataset.reset();
  EXPECT_EQ(mitab_c_get_field_as_string(third.get(), 0), "Gamma");
}

// A native .tab is read by id from any id on, deleted features skipped, and a second handle on
// it reads the same features; a .mif is read front to back.
TEST(MitabRead, NativeTableReadsByIdOnAnyHandle) {
  test::TempDir dir;
  for (const char* ext : {".tab", ".dat", ".map", ".id"})
    std::filesystem::copy_file(Fixture(std::string("features_mga53") + ext),
                               dir.File(std::string("edited") + ext));
  const std::string path = dir.File("edited.tab");
  {
    mitab_detail::EnsureGdal();
    const char* const drivers[] = {"MapInfo File", nullptr};
    GDALDatasetH table = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, drivers, nullptr, nullptr);
    ASSERT_NE(table, nullptr);
    for (const int id : {2, 5})
      EXPECT_EQ(OGR_L_DeleteFeature(GDALDatasetGetLayer(table, 0), id), OGRERR_NONE);
    GDALClose(table);
  }
  Dataset mif(mitab_c_open(Fixture("features_mga53.mif")));
  EXPECT_EQ(mitab_c_get_last_id(mif.get()), 0);

  Dataset dataset(mitab_c_open(path));
  ASSERT_TRUE(dataset);
  EXPECT_EQ(mitab_c_get_last_id(dataset.get()), 5);
  const auto features = ReadAll(dataset.get());
  ASSERT_EQ(features.size(), test::ReadWithOgrinfo(path).size());
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(mitab_c_get_field_as_string(features[1].get(), 0), "Gamma");
  EXPECT_EQ(mitab_c_next_feature_id(dataset.get(), 1), 3);
  EXPECT_EQ(mitab_c_next_feature_id(dataset.get(), 4), -1);
  EXPECT_EQ(mitab_c_next_feature_id(dataset.get(), -1), 1);

  Dataset again(mitab_c_open_again(dataset.get()));
  ASSERT_TRUE(again);
  EXPECT_EQ(mitab_c_get_last_id(again.get()), 5);
  EXPECT_EQ(mitab_c_get_extended_mif_coordsys(again.get()), mitab_c_get_extended_mif_coordsys(dataset.get()));
  ASSERT_EQ(mitab_c_get_field_count(again.get()), mitab_c_get_field_count(dataset.get()));
  EXPECT_EQ(mitab_c_get_field_name(again.get(), 0), mitab_c_get_field_name(dataset.get(), 0));
  EXPECT_EQ(mitab_c_next_feature_id(again.get(), 1), 3);
  Feature third(mitab_c_read_feature(again.get(), 3));
  ASSERT_TRUE(third);
  EXPECT_EQ(test::FeatureCoordinates(third.get()), test::FeatureCoordinates(features[1].get()));
  for (int field = 0; field < mitab_c_get_field_count(again.get()); ++field)
    EXPECT_EQ(mitab_c_get_field_as_string(third.get(), field),
              mitab_c_get_field_as_string(features[1].get(), field));
  EXPECT_EQ(mitab_c_open_again(nullptr), nullptr);
}

// Feature count, every vertex and every value equal what ogrinfo prints for the same file.
TEST(MitabRead, AgreesWithOgrinfo) {
  for (const char* file :
       {"features_mga53.mif", "features_mga53.tab", "lines_lonlat.mif", "lines_lonlat.tab"}) {
    SCOPED_TRACE(file);
    const auto oracle = test::ReadWithOgrinfo(Fixture(file));
    Dataset dataset(mitab_c_open(Fixture(file)));
    ASSERT_TRUE(dataset);
    const auto features = ReadAll(dataset.get());
    ASSERT_FALSE(oracle.empty());
    ASSERT_EQ(features.size(), oracle.size());
    for (std::size_t f = 0; f < features.size(); ++f) {
      SCOPED_TRACE(oracle[f].geometry);
      const auto coordinates = test::FeatureCoordinates(features[f].get());
      ASSERT_EQ(coordinates.size(), oracle[f].coordinates.size());
      for (std::size_t i = 0; i < coordinates.size(); ++i)
        EXPECT_NEAR(coordinates[i], oracle[f].coordinates[i], 1e-6 * (1 + std::abs(coordinates[i])));
      for (int i = 0; i < mitab_c_get_field_count(dataset.get()); ++i) {
        const auto found = oracle[f].values.find(mitab_c_get_field_name(dataset.get(), i));
        const std::string printed = found == oracle[f].values.end() ? "" : found->second;
        EXPECT_EQ(mitab_c_get_field_as_string(features[f].get(), i), printed) << i;
      }
    }
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

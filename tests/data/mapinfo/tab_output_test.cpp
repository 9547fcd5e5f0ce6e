#include "data/mapinfo/tab_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/mapinfo/layer_scale.h"
#include "data/mapinfo/make_tab_writer.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"
#include "tests/tools/survey_export_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

FieldType Field(const std::string& name, int type, int width = 0, int precision = 0) {
  FieldType field;
  field.name = name;
  field.typeCode = type;
  field.width = width;
  field.precision = precision;
  return field;
}

TEST(TabHeaderText, ByteForByteInBothDecimalStyles) {
  const std::vector<FieldType> fields = {
      Field("Line", kFieldChar, 20), Field("Length_km", kFieldDecimal, 10, 2),
      Field("Count", kFieldInteger), Field("Small", kFieldSmallint),
      Field("Ratio", kFieldFloat),   Field("Day", kFieldDate),
      Field("Flag", kFieldLogical)};
  const std::string head =
      "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
      "  Type NATIVE Charset \"Neutral\"\r\n  Fields 7\r\n    Line Char (20) ;\r\n";
  const std::string tail =
      "    Count Integer ;\r\n    Small Smallint ;\r\n    Ratio Float ;\r\n    Day Date ;\r\n"
      "    Flag Logical ;\r\n";
  EXPECT_EQ(TabHeaderText(fields, DecimalStyle::Spaced), head + "    Length_km Decimal (10, 2) ;\r\n" + tail);
  EXPECT_EQ(TabHeaderText(fields, DecimalStyle::Compact), head + "    Length_km Decimal (10,2) ;\r\n" + tail);
  EXPECT_EQ(TabHeaderText({}, DecimalStyle::Spaced),
            "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
            "  Type NATIVE Charset \"Neutral\"\r\n  Fields 0\r\n");
}

TEST(WrittenFieldNames, SanitisedCutAndMadeUnique) {
  const std::string long40(40, 'a');
  const std::vector<FieldType> fields = {Field("East-ing", 1), Field("East_ing", 1), Field("EAST ING", 1),
                                         Field(long40, 1),     Field(long40, 1),     Field("Plain", 1)};
  const std::vector<std::string> names = WrittenFieldNames(fields);
  ASSERT_EQ(names.size(), fields.size());
  EXPECT_EQ(names[0], "East_ing");
  EXPECT_EQ(names[1], "East_ing_2");
  EXPECT_EQ(names[2], "EAST_ING_3");
  EXPECT_EQ(names[3], std::string(31, 'a'));
  EXPECT_EQ(names[4], std::string(29, 'a') + "_2");
  EXPECT_EQ(names[5], "Plain");
}

// MapInfo takes letters, digits and "_" only; a name is cleaned of everything else before it is
// made unique, or two names that differ only in refused characters come out alike.
TEST(WrittenFieldNames, CleanedOfEveryRefusedCharacterBeforeTheyAreMadeUnique) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"RHO_I[0]", "RHO_I_0_"},   {"RHO_I(0)", "RHO_I_0__2"}, {"rho_i_0_", "rho_i_0__3"},
      {"Z\xc3\xbcrich", "Z_rich"}, {"Mag nT{1}", "Mag_nT_1_"},  {"K.pct;%", "K_pct__"},
      {"1st_pass", "_st_pass"},
      {"Apparent_resistivity_of_layer_000001_ohm", "Apparent_resistivity_of_layer_0"},
      {"Apparent_resistivity_of_layer_000002_ohm", "Apparent_resistivity_of_layer_2"}};
  std::vector<FieldType> fields;
  for (const auto& [name, written] : cases) fields.push_back(Field(name, kFieldChar, 10));
  const std::vector<std::string> names = WrittenFieldNames(fields);
  TabFeatureWriter writer;
  for (const FieldType& field : fields) writer.AddField(field);
  ASSERT_EQ(names.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(names[i], cases[i].second) << cases[i].first;
    EXPECT_EQ(writer.Fields()[i].name, cases[i].second) << cases[i].first;
  }
  // The driver keeps every name as given and apart: one field each, read back by OGR.
  const test::TempDir dir;
  writer.BeginFeature(0, 1);
  for (std::size_t i = 0; i < cases.size(); ++i) writer.AddAttribute("v" + std::to_string(i));
  writer.AddVertex(500000, 7000000);
  std::string error;
  ASSERT_TRUE(writer.Write(dir.File("names.tab"), test::kMga55Clause, TabFeatureKind::Points, error)) << error;
  const auto features = test::ReadWithOgrinfo(dir.File("names.tab"));
  ASSERT_EQ(features.size(), 1u);
  ASSERT_EQ(features[0].values.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(features[0].values.at(cases[i].second), "v" + std::to_string(i)) << cases[i].first;
}

TEST(WidenedBounds, SinglePointGetsTheMinimumRange) {
  MinMax x;
  MinMax y;
  x.Add(500000);
  y.Add(7000000);
  const TabBounds twice = WidenedBounds(x, y, 2);
  EXPECT_NEAR(twice.east - twice.west, 0.0004, 1e-9);
  EXPECT_NEAR(twice.north - twice.south, 0.0004, 1e-9);
  const TabBounds once = WidenedBounds(x, y, 1);
  EXPECT_NEAR(once.east - once.west, 0.0002, 1e-9);
  x.Add(500100);
  y.Add(7000050);
  const TabBounds wide = WidenedBounds(x, y, 2);
  EXPECT_DOUBLE_EQ(wide.west, 499800);
  EXPECT_DOUBLE_EQ(wide.east, 500300);
  EXPECT_DOUBLE_EQ(wide.south, 6999900);
  EXPECT_DOUBLE_EQ(wide.north, 7000150);
}

TEST(KmlGroundOverlay, EscapesNamesWritesUtf8AndUnpaddedCoordinates) {
  const std::array<GeoPoint, 4> corners = {GeoPoint{135, -27.5}, GeoPoint{136, -27.5}, GeoPoint{136, -26.5},
                                           GeoPoint{135, -26.5}};
  const std::string text = KmlGroundOverlay("A&B <\xE9>", "A&B <\xE9>.png", corners);
  EXPECT_NE(text.find("\t<name>A&amp;B &lt;\xC3\xA9&gt;</name>\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t<href>A&amp;B &lt;\xC3\xA9&gt;.png</href>\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t\t135.0000000000000,-27.5000000000000 136.0000000000000,"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
  // UTF-8 names pass unchanged.
  EXPECT_NE(KmlGroundOverlay("\xC3\xA9", "x", corners).find("<name>\xC3\xA9</name>"), std::string::npos);
  // Shorter numbers are not padded: a tuple holds no blank.
  const std::string small = KmlGroundOverlay("n", "h", {GeoPoint{99.5, 1}, GeoPoint{-9.25, -0.5}, {}, {}});
  EXPECT_NE(small.find("\t\t\t99.5000000000000,1.0000000000000 -9.2500000000000,-0.5000000000000 "),
            std::string::npos);
}

TEST(FindMeshCore, FirstRunOfEqualWidths) {
  struct Case {
    std::vector<double> widths;
    double start, length, cell;
  };
  const std::vector<Case> cases = {
      {{100, 50, 25, 25, 25, 50, 100}, 150, 75, 25},
      {{100, 50, 25, 25, 25}, 150, 75, 25},
      {{10, 10, 20, 20, 20}, 0, 20, 10},
      {{10, 20, 30}, 0, 0, 0},
      {{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const MeshAxisCore core = FindMeshCore(0, c.widths);
    EXPECT_EQ(core.start, c.start) << c.widths.size();
    EXPECT_EQ(core.length, c.length) << c.widths.size();
    EXPECT_EQ(core.cellWidth, c.cell) << c.widths.size();
  }
  EXPECT_EQ(FindMeshCore(1000, {100, 50, 25, 25}).start, 1150);
  EXPECT_EQ(MeshNodes(300, {10, 20}, -1), (std::vector<double>{300, 290, 270}));
}

TEST(LayerScale, FitsTheDataAspectAndMapsPixels) {
  MinMaxMap data;
  MinMaxMap screen;
  data[0].Add(0);
  data[0].Add(1000);
  data[1].Add(0);
  data[1].Add(1000);
  screen[4].Add(0);
  screen[4].Add(400);
  screen[5].Add(0);
  screen[5].Add(200);
  const LayerScale scale = FitLayerScale(data, screen);
  EXPECT_FLOAT_EQ(scale.x, 200);
  EXPECT_FLOAT_EQ(scale.y, 200);
  EXPECT_EQ(LayerPixelX(data, scale, 500), 100);
  EXPECT_EQ(LayerPixelY(data, scale, 500), 100);
  EXPECT_EQ(LayerPixelY(data, scale, 1000), 0);
  EXPECT_EQ(LayerPixelY(data, scale, 0), 200);
  // A tall surface keeps its width and shortens its height.
  screen[4].Reset();
  screen[4].Add(0);
  screen[4].Add(100);
  const LayerScale tall = FitLayerScale(data, screen);
  EXPECT_FLOAT_EQ(tall.x, 100);
  EXPECT_FLOAT_EQ(tall.y, 100);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

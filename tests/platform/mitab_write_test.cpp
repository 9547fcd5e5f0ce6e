// Writing MapInfo tables through the adapter, read back through the adapter and with ogrinfo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/mitab.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {


const char* const kMga53 = "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";

struct Shape {
  int type;
  std::vector<std::vector<std::pair<double, double>>> parts;
  int penWidth, penPattern, penColour;
  int symbolNo, symbolSize, symbolColour;
  std::vector<std::string> values;
};

void WriteShape(mitab_handle table, const Shape& shape) {
  MitabFeaturePtr feature(mitab_c_create_feature(table, shape.type));
  ASSERT_TRUE(feature);
  if (shape.type == mitab::kFontPoint) mitab_c_set_font(feature.get(), "Map Symbols");
  if (shape.symbolNo) mitab_c_set_symbol(feature.get(), shape.symbolNo, shape.symbolSize, shape.symbolColour);
  mitab_c_set_pen(feature.get(), shape.penWidth, shape.penPattern, shape.penColour);
  for (std::size_t i = 0; i < shape.values.size(); ++i)
    mitab_c_set_field(feature.get(), static_cast<int>(i), shape.values[i]);
  for (std::size_t p = 0; p < shape.parts.size(); ++p) {
    std::vector<double> x, y;
    for (const auto& [px, py] : shape.parts[p]) {
      x.push_back(px);
      y.push_back(py);
    }
    mitab_c_set_points(feature.get(), static_cast<int>(p), static_cast<int>(x.size()), x.data(), y.data());
  }
  EXPECT_TRUE(mitab_c_write_feature(table, feature.get())) << mitab_c_get_last_error();
}

void AddFields(mitab_handle table) {
  EXPECT_EQ(mitab_c_add_field(table, "Name", mitab::kChar, 20, 0, 0, 0), 0);
  EXPECT_EQ(mitab_c_add_field(table, "Count", mitab::kInteger, 0, 0, 0, 0), 1);
  EXPECT_EQ(mitab_c_add_field(table, "Small", mitab::kSmallInt, 0, 0, 0, 0), 2);
  EXPECT_EQ(mitab_c_add_field(table, "Amount", mitab::kDecimal, 10, 2, 0, 0), 3);
  EXPECT_EQ(mitab_c_add_field(table, "Ratio", mitab::kFloat, 0, 0, 0, 0), 4);
  EXPECT_EQ(mitab_c_add_field(table, "Day", mitab::kDate, 0, 0, 0, 0), 5);
  EXPECT_EQ(mitab_c_add_field(table, "Flag", mitab::kLogical, 0, 0, 0, 0), 6);
}

// Colours are the program's 0x00BBGGRR.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {mitab::kFontPoint,
       {{{500000.123, 7000000.456}}},
       1,
       2,
       0,
       36,
       14,
       0x0000FF,
       {"Caf\xE9, point", "1", "-2", "3.5", "1.25", "2024/01/31", "T"}},
      {mitab::kSymbolPoint,
       {{{500010, 7000010}}},
       1,
       2,
       0,
       34,
       10,
       0x00FF00,
       {"Symbol", "-20", "300", "-12.75", "0.001", "19991231", "no"}},
      {mitab::kPolyline,
       {{{500000, 7000000}, {500100, 7000050.001}},
        {{500200, 7000000}, {500300, 7000100}, {500400, 7000000}}},
       3,
       2,
       0xFF0000,
       0,
       0,
       0,
       {"Two sections", "300000", "0", "1234567.89", "-0.005", "2000-02-29", "yes"}},
      // A region with a hole, both rings given open.
      {mitab::kRegion,
       {{{500000, 7001000}, {500100, 7001000}, {500100, 7001100}, {500000, 7001100}},
        {{500025, 7001025}, {500075, 7001025}, {500075, 7001075}, {500025, 7001075}}},
       1,
       2,
       0x123456,
       0,
       0,
       0,
       {"Hole", "0", "7", "0", "1e10", "", ""}},
      {mitab::kRegion,
       {{{500500, 7001500}, {500600, 7001500}, {500550, 7001600}, {500500, 7001500}}},
       30,
       5,
       0xFF00FF,
       0,
       0,
       0,
       {"", "42", "1", "0.01", "2", "2024/01/01", "F"}},
  };
  return shapes;
}

std::vector<std::string> DirectoryNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class MitabWrite : public ::testing::Test {
 protected:
  // Writes the shapes as out.tab in the MGA zone 53 clause with bounds around them.
  std::string WriteShapes() {
    const std::string path = dir_.File("out.tab");
    MitabDatasetPtr table(mitab_c_create(path, "tab", kMga53, 7003000, 6999000, 501000, 499000));
    EXPECT_TRUE(table) << mitab_c_get_last_error();
    if (!table) return path;
    AddFields(table.get());
    for (const auto& shape : Shapes()) WriteShape(table.get(), shape);
    EXPECT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();
    return path;
  }
  test::TempDir dir_;
};

TEST_F(MitabWrite, FeaturesFieldsAndStylesReadBackThroughTheAdapter) {
  const std::string path = WriteShapes();
  EXPECT_EQ(DirectoryNames(dir_.Path()),
            (std::vector<std::string>{"out.dat", "out.id", "out.map", "out.tab"}));
  MitabDatasetPtr table(mitab_c_open(path));
  ASSERT_TRUE(table);
  EXPECT_EQ(mitab_c_get_extended_mif_coordsys(table.get()), kMga53);
  const int types[] = {1, 2, 3, 4, 5, 6, 7};
  ASSERT_EQ(mitab_c_get_field_count(table.get()), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(mitab_c_get_field_type(table.get(), i), types[i]) << i;
  EXPECT_EQ(mitab_c_get_field_width(table.get(), 0), 20);
  EXPECT_EQ(mitab_c_get_field_width(table.get(), 3), 10);
  EXPECT_EQ(mitab_c_get_field_precision(table.get(), 3), 2);

  const std::vector<std::vector<std::string>> values = {
      {"Caf\xE9, point", "1", "-2", "3.50", "1.25", "2024/01/31", "T"},
      {"Symbol", "-20", "300", "-12.75", "0.001", "1999/12/31", "F"},
      {"Two sections", "300000", "0", "1234567.89", "-0.005", "2000/02/29", "T"},
      {"Hole", "0", "7", "0.00", "10000000000", "", "F"},
      {"", "42", "1", "0.01", "2", "2024/01/01", "F"}};
  const auto features = test::ReadAllFeatures(table.get());
  ASSERT_EQ(features.size(), Shapes().size());
  for (std::size_t f = 0; f < features.size(); ++f) {
    SCOPED_TRACE(f);
    const auto& shape = Shapes()[f];
    mitab_feature feature = features[f].get();
    EXPECT_EQ(mitab_c_get_type(feature), shape.type);
    ASSERT_EQ(mitab_c_get_parts(feature), static_cast<int>(shape.parts.size()));
    for (std::size_t p = 0; p < shape.parts.size(); ++p) {
      const int part = static_cast<int>(p);
      // Regions come back closed.
      const bool closes = shape.type == mitab::kRegion && shape.parts[p].front() != shape.parts[p].back();
      ASSERT_EQ(mitab_c_get_vertex_count(feature, part),
                static_cast<int>(shape.parts[p].size()) + (closes ? 1 : 0));
      for (std::size_t v = 0; v < shape.parts[p].size(); ++v) {
        EXPECT_NEAR(mitab_c_get_vertex_x(feature, part, static_cast<int>(v)), shape.parts[p][v].first, 0.001);
        EXPECT_NEAR(mitab_c_get_vertex_y(feature, part, static_cast<int>(v)), shape.parts[p][v].second,
                    0.001);
      }
    }
    if (shape.type == mitab::kPolyline || shape.type == mitab::kRegion) {
      // A 3-point pen is stored as whole pixels by the driver.
      EXPECT_EQ(mitab_c_get_pen_width(feature), shape.penWidth > 7 ? 2 : shape.penWidth);
      EXPECT_EQ(mitab_c_get_pen_pattern(feature), shape.penPattern);
      EXPECT_EQ(mitab_c_get_pen_color(feature), shape.penColour);
    } else {
      EXPECT_EQ(mitab_c_get_symbol_no(feature), shape.symbolNo);
      EXPECT_EQ(mitab_c_get_symbol_size(feature), shape.symbolSize);
      EXPECT_EQ(mitab_c_get_symbol_color(feature), shape.symbolColour);
    }
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(mitab_c_get_field_as_string(feature, i), values[f][static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(mitab_c_get_font(features[0].get()), "Map Symbols");
}

// Styles equal to the driver's defaults, and each value in turn away from them, in runs of equal
// styles: every feature reads back with its own type and style.
TEST_F(MitabWrite, DefaultAndChangedStylesReadBackFeatureByFeature) {
  struct Styled {
    int type;
    int width, pattern, penColour;
    int symbol, size, symbolColour;
    std::string font;
  };
  const std::vector<Styled> styles = {
      {mitab::kFontPoint, 1, 2, 0, 35, 12, 0, "Map Symbols"},
      {mitab::kFontPoint, 1, 2, 0, 35, 12, 0, "Map Symbols"},
      {mitab::kFontPoint, 1, 2, 0, 40, 12, 0, "Map Symbols"},
      {mitab::kFontPoint, 1, 2, 0, 35, 6, 0, "Map Symbols"},
      {mitab::kFontPoint, 1, 2, 0, 35, 12, 0x0000FF, "Map Symbols"},
      {mitab::kFontPoint, 1, 2, 0, 35, 12, 0, "Arial"},
      {mitab::kSymbolPoint, 1, 2, 0, 35, 12, 0, ""},
      {mitab::kSymbolPoint, 1, 2, 0, 35, 12, 0, ""},
      {mitab::kSymbolPoint, 1, 2, 0, 40, 12, 0, ""},
      {mitab::kSymbolPoint, 1, 2, 0, 35, 7, 0, ""},
      {mitab::kSymbolPoint, 1, 2, 0, 35, 12, 0x00FF00, ""},
      {mitab::kPolyline, 1, 2, 0, 0, 0, 0, ""},
      {mitab::kPolyline, 1, 2, 0, 0, 0, 0, ""},
      {mitab::kPolyline, 4, 2, 0, 0, 0, 0, ""},
      {mitab::kPolyline, 1, 5, 0, 0, 0, 0, ""},
      {mitab::kPolyline, 1, 2, 0xFF0000, 0, 0, 0, ""},
      {mitab::kRegion, 1, 2, 0, 0, 0, 0, ""},
      {mitab::kRegion, 3, 2, 0x123456, 0, 0, 0, ""},
      {mitab::kRegion, 1, 2, 0, 0, 0, 0, ""},
  };
  const std::string path = dir_.File("styles.tab");
  MitabDatasetPtr table(mitab_c_create(path, "tab", kMga53, 7003000, 6999000, 501000, 499000));
  ASSERT_TRUE(table) << mitab_c_get_last_error();
  for (std::size_t i = 0; i < styles.size(); ++i) {
    const Styled& style = styles[i];
    MitabFeaturePtr feature(mitab_c_create_feature(table.get(), style.type));
    ASSERT_TRUE(feature);
    if (!style.font.empty()) mitab_c_set_font(feature.get(), style.font);
    mitab_c_set_symbol(feature.get(), style.symbol, style.size, style.symbolColour);
    mitab_c_set_pen(feature.get(), style.width, style.pattern, style.penColour);
    const double x[] = {500000.0 + 10.0 * static_cast<double>(i), 500005.0 + 10.0 * static_cast<double>(i),
                        500000.0 + 10.0 * static_cast<double>(i)};
    const double y[] = {7000000, 7000000, 7000005};
    mitab_c_set_points(feature.get(), 0, style.type == mitab::kRegion ? 3 : 2, x, y);
    ASSERT_TRUE(mitab_c_write_feature(table.get(), feature.get())) << mitab_c_get_last_error();
  }
  ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();

  MitabDatasetPtr read(mitab_c_open(path));
  ASSERT_TRUE(read);
  const auto features = test::ReadAllFeatures(read.get());
  ASSERT_EQ(features.size(), styles.size());
  for (std::size_t i = 0; i < styles.size(); ++i) {
    SCOPED_TRACE(i);
    const Styled& style = styles[i];
    mitab_feature feature = features[i].get();
    EXPECT_EQ(mitab_c_get_type(feature), style.type);
    if (style.type == mitab::kPolyline || style.type == mitab::kRegion) {
      EXPECT_EQ(mitab_c_get_pen_width(feature), style.width);
      EXPECT_EQ(mitab_c_get_pen_pattern(feature), style.pattern);
      EXPECT_EQ(mitab_c_get_pen_color(feature), style.penColour);
    } else {
      EXPECT_EQ(mitab_c_get_symbol_no(feature), style.symbol);
      EXPECT_EQ(mitab_c_get_symbol_size(feature), style.size);
      EXPECT_EQ(mitab_c_get_symbol_color(feature), style.symbolColour);
      EXPECT_EQ(mitab_c_get_font(feature), style.font);
    }
  }
}

// A text field named OGR_STYLE is a value like any other, never the style of its feature.
TEST_F(MitabWrite, AFieldNamedOgrStyleDoesNotStyleItsFeature) {
  const std::string path = dir_.File("field.tab");
  MitabDatasetPtr table(mitab_c_create(path, "tab", kMga53, 7003000, 6999000, 501000, 499000));
  ASSERT_TRUE(table) << mitab_c_get_last_error();
  ASSERT_EQ(mitab_c_add_field(table.get(), "ogr_style", mitab::kChar, 60, 0, 0, 0), 0);
  const double xs[] = {500000, 500010};
  const double ys[] = {7000000, 7000010};
  for (const int type : {mitab::kPolyline, mitab::kSymbolPoint}) {
    MitabFeaturePtr feature(mitab_c_create_feature(table.get(), type));
    mitab_c_set_field(feature.get(), 0, "PEN(w:5px,c:#ff0000);SYMBOL(id:\"mapinfo-sym-40\",s:20pt)");
    mitab_c_set_points(feature.get(), 0, 2, xs, ys);
    ASSERT_TRUE(mitab_c_write_feature(table.get(), feature.get())) << mitab_c_get_last_error();
  }
  ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();
  MitabDatasetPtr read(mitab_c_open(path));
  ASSERT_TRUE(read);
  const auto features = test::ReadAllFeatures(read.get());
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(mitab_c_get_pen_width(features[0].get()), 1);
  EXPECT_EQ(mitab_c_get_pen_color(features[0].get()), 0);
  EXPECT_EQ(mitab_c_get_symbol_no(features[1].get()), 35);
  EXPECT_EQ(mitab_c_get_symbol_size(features[1].get()), 12);
  EXPECT_EQ(mitab_c_get_field_as_string(features[0].get(), 0).rfind("PEN(w:5px", 0), 0u);
}

// One feature filled and written again: each written feature has only what was set for it.
TEST_F(MitabWrite, AFeatureWrittenAgainCarriesItsNewValuesOnly) {
  const std::string path = dir_.File("again.tab");
  MitabDatasetPtr table(mitab_c_create(path, "tab", kMga53, 7003000, 6999000, 501000, 499000));
  ASSERT_TRUE(table) << mitab_c_get_last_error();
  ASSERT_EQ(mitab_c_add_field(table.get(), "Name", mitab::kChar, 20, 0, 0, 0), 0);
  ASSERT_EQ(mitab_c_add_field(table.get(), "Flag", mitab::kLogical, 0, 0, 0, 0), 1);
  struct Row {
    std::string name, flag;
    double x, y;
    int symbol;
  };
  const std::vector<Row> rows = {{"first", "T", 500000, 7000000, 35},
                                 {"", "", 500010, 7000010, 40},
                                 {"third", "T", 500020, 7000020, 40}};
  MitabFeaturePtr point(mitab_c_create_feature(table.get(), mitab::kFontPoint));
  MitabFeaturePtr line(mitab_c_create_feature(table.get(), mitab::kPolyline));
  for (const Row& row : rows) {
    mitab_c_set_symbol(point.get(), row.symbol, 12, 0);
    mitab_c_set_field(point.get(), 0, row.name);
    mitab_c_set_field(point.get(), 1, row.flag);
    mitab_c_set_points(point.get(), 0, 1, &row.x, &row.y);
    ASSERT_TRUE(mitab_c_write_feature(table.get(), point.get())) << mitab_c_get_last_error();
    const double xs[] = {row.x, row.x + 5};
    const double ys[] = {row.y, row.y + 5};
    mitab_c_set_points(line.get(), 0, 2, xs, ys);
    ASSERT_TRUE(mitab_c_write_feature(table.get(), line.get())) << mitab_c_get_last_error();
  }
  ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();

  MitabDatasetPtr read(mitab_c_open(path));
  ASSERT_TRUE(read);
  const auto features = test::ReadAllFeatures(read.get());
  ASSERT_EQ(features.size(), 2 * rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    mitab_feature written = features[2 * i].get();
    EXPECT_EQ(mitab_c_get_type(written), mitab::kFontPoint);
    EXPECT_EQ(mitab_c_get_field_as_string(written, 0), rows[i].name);
    EXPECT_EQ(mitab_c_get_field_as_string(written, 1), rows[i].flag.empty() ? "F" : rows[i].flag);
    EXPECT_EQ(mitab_c_get_symbol_no(written), rows[i].symbol);
    EXPECT_NEAR(mitab_c_get_vertex_x(written, 0, 0), rows[i].x, 0.001);
    EXPECT_NEAR(mitab_c_get_vertex_y(written, 0, 0), rows[i].y, 0.001);
    EXPECT_EQ(test::FeatureCoordinates(features[2 * i + 1].get()).at(0), rows[i].x);
  }
}

TEST_F(MitabWrite, OgrinfoSeesTheSameTable) {
  const std::string path = WriteShapes();
  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(printed.size(), Shapes().size());
  EXPECT_EQ(printed[0].geometry.rfind("POINT (500000.123 7000000.456", 0), 0u) << printed[0].geometry;
  EXPECT_EQ(printed[2].geometry.rfind("MULTILINESTRING ((", 0), 0u) << printed[2].geometry;
  // The hole stays an interior ring of the same polygon.
  EXPECT_EQ(printed[3].geometry.rfind("POLYGON ((", 0), 0u) << printed[3].geometry;
  EXPECT_NE(printed[3].geometry.find("),("), std::string::npos) << printed[3].geometry;
  EXPECT_EQ(printed[3].coordinates.size(), 20u);
  EXPECT_EQ(printed[0].values.at("Name"), "Caf\xE9, point");
  EXPECT_EQ(printed[2].values.at("Amount"), "1234567.89");
  EXPECT_EQ(printed[1].values.at("Small"), "300");
  EXPECT_EQ(printed[1].values.at("Day"), "1999/12/31");
  EXPECT_EQ(printed[0].values.at("Flag"), "T");
  EXPECT_EQ(printed[3].values.count("Day"), 0u);  // null
}

TEST_F(MitabWrite, SmallIntAndLogicalHaveTheLayoutTheirTypesDeclare) {
  const std::string path = WriteShapes();
  const std::string tab = test::ReadFileBytes(path);
  EXPECT_NE(tab.find("    Small SmallInt ;"), std::string::npos) << tab;
  EXPECT_NE(tab.find("    Flag Logical ;"), std::string::npos) << tab;
  const std::string dat = test::ReadFileBytes(dir_.File("out.dat"));
  ASSERT_GT(dat.size(), 12u);
  // Deletion flag + Char 20 + Integer 4 + SmallInt 2 + Decimal 10 + Float 8 + Date 4 + Logical 1.
  EXPECT_EQ(static_cast<unsigned char>(dat[10]) | (static_cast<unsigned char>(dat[11]) << 8),
            1 + 20 + 4 + 2 + 10 + 8 + 4 + 1);
  EXPECT_EQ(static_cast<unsigned char>(dat[4]), 5);
}

// The TAB writers replace the .tab with their own header text; it must describe the same .dat.
TEST_F(MitabWrite, TheProgramsOwnHeaderDescribesTheWrittenTable) {
  const std::string path = WriteShapes();
  test::WriteFileBytes(path,
                       "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
                       "  Type NATIVE Charset \"Neutral\"\r\n  Fields 7\r\n    Name Char (20) ;\r\n"
                       "    Count Integer ;\r\n    Small Smallint ;\r\n    Amount Decimal (10, 2) ;\r\n"
                       "    Ratio Float ;\r\n    Day Date ;\r\n    Flag Logical ;\r\n");
  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(printed.size(), Shapes().size());
  EXPECT_EQ(printed[2].values.at("Amount"), "1234567.89");
  EXPECT_EQ(printed[1].values.at("Small"), "300");
  EXPECT_EQ(printed[2].values.at("Flag"), "T");
  EXPECT_EQ(printed[4].values.at("Day"), "2024/01/01");
  MitabDatasetPtr table(mitab_c_open(path));
  ASSERT_TRUE(table);
  EXPECT_EQ(mitab_c_get_field_type(table.get(), 2), mitab::kSmallInt);
  EXPECT_EQ(mitab_c_get_field_type(table.get(), 6), mitab::kLogical);
  // The coordinate system lives in the .map, so the clause survives the new header.
  EXPECT_EQ(mitab_c_get_extended_mif_coordsys(table.get()), kMga53);
}

TEST_F(MitabWrite, SmallIntValuesAreClampedAndLogicalsNormalised) {
  const std::string path = dir_.File("flags.tab");
  {
    MitabDatasetPtr table(mitab_c_create(path, "tab", "", 0, -1, 1, 0));
    ASSERT_TRUE(table);
    mitab_c_add_field(table.get(), "Small", mitab::kSmallInt, 0, 0, 0, 0);
    mitab_c_add_field(table.get(), "Flag", mitab::kLogical, 0, 0, 0, 0);
    const std::pair<const char*, const char*> rows[] = {
        {"40000", "true"}, {"-40000", "n"}, {"-5", "1"}, {"", ""}};
    for (const auto& [small, flag] : rows) {
      const double x = 0.5, y = -0.5;
      MitabFeaturePtr feature(mitab_c_create_feature(table.get(), mitab::kSymbolPoint));
      mitab_c_set_field(feature.get(), 0, small);
      mitab_c_set_field(feature.get(), 1, flag);
      mitab_c_set_points(feature.get(), 0, 1, &x, &y);
      ASSERT_TRUE(mitab_c_write_feature(table.get(), feature.get()));
    }
    ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();
  }
  const std::pair<const char*, const char*> expected[] = {
      {"32767", "T"}, {"-32768", "F"}, {"-5", "T"}, {"0", "F"}};
  MitabDatasetPtr table(mitab_c_open(path));
  ASSERT_TRUE(table);
  const auto features = test::ReadAllFeatures(table.get());
  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(features.size(), 4u);
  ASSERT_EQ(printed.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(mitab_c_get_field_as_string(features[i].get(), 0), expected[i].first) << i;
    EXPECT_EQ(mitab_c_get_field_as_string(features[i].get(), 1), expected[i].second) << i;
    EXPECT_EQ(printed[i].values.at("Small"), expected[i].first) << i;
    EXPECT_EQ(printed[i].values.at("Flag"), expected[i].second) << i;
  }
}

struct ClauseCase {
  const char* clause;
  double north, south, east, west;
  double x, y, tolerance;
  const char* readBack;
};

TEST_F(MitabWrite, ClauseWithOrWithoutCoordSysAndBounds) {
  const ClauseCase cases[] = {
      {"", -24, -26, 137, 134, 135.123456789, -25.987654321, 1e-8, "CoordSys Earth Projection 1, 104"},
      {"Earth Projection 1, 104", -24, -26, 137, 134, 135.5, -25.5, 1e-8, "CoordSys Earth Projection 1, 104"},
      {"  coordsys Earth Projection 1, 104 Bounds (134, -26) (137, -24)", 0, 0, 0, 0, 135.123456789,
       -25.987654321, 1e-8, "CoordSys Earth Projection 1, 104"},
      // Bounds from the data (a point layer's 0.0004 across) keep a millimetre easily.
      {kMga53, 7000000.0004, 6999999.9996, 500000.0004, 499999.9996, 500000.0001, 6999999.9999, 1e-6, kMga53},
      {"CoordSys NonEarth Units \"m\" Bounds (0, 0) (1000, 1000)", 0, 0, 0, 0, 123.4567, 765.4321, 1e-3,
       "CoordSys NonEarth Units \"m\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clause);
    const std::string path = dir_.File("clause.tab");
    MitabDatasetPtr table(mitab_c_create(path, "tab", c.clause, c.north, c.south, c.east, c.west));
    ASSERT_TRUE(table) << mitab_c_get_last_error();
    MitabFeaturePtr feature(mitab_c_create_feature(table.get(), mitab::kFontPoint));
    mitab_c_set_points(feature.get(), 0, 1, &c.x, &c.y);
    ASSERT_TRUE(mitab_c_write_feature(table.get(), feature.get()));
    ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();
    MitabDatasetPtr back(mitab_c_open(path));
    ASSERT_TRUE(back);
    EXPECT_EQ(mitab_c_get_extended_mif_coordsys(back.get()).rfind(c.readBack, 0), 0u)
        << mitab_c_get_extended_mif_coordsys(back.get());
    const auto features = test::ReadAllFeatures(back.get());
    ASSERT_EQ(features.size(), 1u);
    EXPECT_NEAR(mitab_c_get_vertex_x(features[0].get(), 0, 0), c.x, c.tolerance);
    EXPECT_NEAR(mitab_c_get_vertex_y(features[0].get(), 0, 0), c.y, c.tolerance);
  }
}

TEST_F(MitabWrite, NewTableReplacesEveryFileOfTheOldOne) {
  const std::string path = WriteShapes();
  test::WriteFileBytes(dir_.File("out.ind"), "stale index");
  test::WriteFileBytes(dir_.File("out.IND"), "stale index");
  MitabDatasetPtr table(mitab_c_create(path, "tab", kMga53, 0, 0, 0, 0));
  ASSERT_TRUE(table);
  WriteShape(table.get(), Shapes()[2]);
  ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();
  EXPECT_EQ(DirectoryNames(dir_.Path()),
            (std::vector<std::string>{"out.dat", "out.id", "out.map", "out.tab"}));
  MitabDatasetPtr back(mitab_c_open(path));
  ASSERT_TRUE(back);
  EXPECT_LE(mitab_c_get_field_count(back.get()), 1);  // the driver adds one when there is none
  EXPECT_EQ(test::ReadAllFeatures(back.get()).size(), 1u);
}

TEST_F(MitabWrite, PathsAreBytes) {
  const std::string folder = dir_.File("Caf\xE9");  // not UTF-8
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/d\xE9j\xE0.tab";
  MitabDatasetPtr table(mitab_c_create(path, "tab", "", 0, 0, 0, 0));
  ASSERT_TRUE(table) << mitab_c_get_last_error();
  WriteShape(table.get(), Shapes()[2]);
  ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();
  MitabDatasetPtr back(mitab_c_open(path));
  ASSERT_TRUE(back);
  EXPECT_EQ(test::ReadAllFeatures(back.get()).size(), 1u);
  EXPECT_EQ(DirectoryNames(folder).size(), 4u);
}

TEST_F(MitabWrite, FailedCreateLeavesTheOldTableAlone) {
  const std::string path = WriteShapes();
  const std::string before = test::ReadFileBytes(path);
  const std::pair<std::string, std::string> failures[] = {
      {path, "CoordSys Rubbish 1, 2"},
      {dir_.File("missing/out.tab"), ""},
  };
  for (const auto& [target, clause] : failures) {
    EXPECT_EQ(mitab_c_create(target, "tab", clause, 1, 0, 1, 0), nullptr) << target;
    EXPECT_FALSE(mitab_c_get_last_error().empty());
  }
  EXPECT_EQ(mitab_c_create(path, "mif", "", 1, 0, 1, 0), nullptr);
  EXPECT_EQ(test::ReadFileBytes(path), before);
  EXPECT_EQ(DirectoryNames(dir_.Path()).size(), 4u);
}

// A write that stops before mitab_c_close, whether a feature was refused or the writer gave up,
// must leave the old table byte for byte and no build folder behind.
TEST_F(MitabWrite, AnAbandonedWriteLeavesTheOldTableAlone) {
  const std::string path = WriteShapes();
  const std::vector<std::string> names = DirectoryNames(dir_.Path());
  std::vector<std::string> before;
  for (const std::string& name : names) before.push_back(test::ReadFileBytes(dir_.File(name)));
  enum class Stop { RefusedThenDropped, WrittenThenDropped, WrittenThenDiscarded, EmptyThenDropped };
  for (const Stop stop : {Stop::RefusedThenDropped, Stop::WrittenThenDropped, Stop::WrittenThenDiscarded,
                          Stop::EmptyThenDropped}) {
    SCOPED_TRACE(static_cast<int>(stop));
    {
      MitabDatasetPtr table(mitab_c_create(path, "tab", kMga53, 7003000, 6999000, 501000, 499000));
      ASSERT_TRUE(table) << mitab_c_get_last_error();
      EXPECT_EQ(mitab_c_add_field(table.get(), "Only", mitab::kChar, 20, 0, 0, 0), 0);
      if (stop != Stop::EmptyThenDropped) WriteShape(table.get(), Shapes()[2]);
      if (stop == Stop::RefusedThenDropped) {
        MitabFeaturePtr empty(mitab_c_create_feature(table.get(), mitab::kPolyline));
        EXPECT_FALSE(mitab_c_write_feature(table.get(), empty.get()));
      }
      if (stop == Stop::WrittenThenDiscarded) mitab_c_discard(table.release());
    }
    EXPECT_EQ(DirectoryNames(dir_.Path()), names);
    for (std::size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(test::ReadFileBytes(dir_.File(names[i])), before[i]) << names[i];
  }
  MitabDatasetPtr back(mitab_c_open(path));
  ASSERT_TRUE(back);
  EXPECT_EQ(mitab_c_get_field_count(back.get()), 7);
  EXPECT_EQ(test::ReadAllFeatures(back.get()).size(), Shapes().size());
}

// A table that cannot be written whole, here because its files may not grow past a limit as on a
// nearly full disk, is reported as failed and the old table stays as it was, with no build
// folder left behind. The driver's writes reach the disk from our cache, whose failed writes are
// reported at the close, and the table is checked before it replaces the old one.
TEST_F(MitabWrite, ATableCutShortNeverReplacesTheOldOne) {
  const std::string path = WriteShapes();
  const std::vector<std::string> names = DirectoryNames(dir_.Path());
  std::vector<std::string> before;
  for (const std::string& name : names) before.push_back(test::ReadFileBytes(dir_.File(name)));

  // With a wide text field the .dat is the largest file, with a number the .map is.
  const auto write = [](const std::string& target, int fieldType) {
    MitabDatasetPtr table(mitab_c_create(target, "tab", kMga53, 7003000, 6999000, 501000, 499000));
    if (!table || mitab_c_add_field(table.get(), "Value", fieldType, 60, 0, 0, 0) != 0) return 3;
    for (int i = 0; i < 1000; ++i) {
      MitabFeaturePtr feature(mitab_c_create_feature(table.get(), mitab::kSymbolPoint));
      const double x = 499500.0 + i % 60 * 25, y = 6999500.0 + i / 60 * 50;
      mitab_c_set_points(feature.get(), 0, 1, &x, &y);
      mitab_c_set_field(feature.get(), 0, std::to_string(i));
      // Should the driver meet the failure itself, the writer drops the table.
      if (!mitab_c_write_feature(table.get(), feature.get())) return 0;
    }
    if (mitab_c_close(table.release())) return 1;
    return mitab_c_get_last_error().find(target) != std::string::npos ? 0 : 2;
  };
  // The sizes of the files when nothing stops them, smallest first.
  const auto sizes = [&](int fieldType) {
    const std::string free = dir_.File("free.tab");
    EXPECT_EQ(write(free, fieldType), 1);
    std::vector<std::uintmax_t> found;
    for (const char* extension : {".dat", ".map", ".id"})
      found.push_back(std::filesystem::file_size(dir_.File(std::string("free") + extension)));
    for (const char* extension : {".tab", ".dat", ".map", ".id"})
      std::filesystem::remove(dir_.File(std::string("free") + extension));
    std::sort(found.begin(), found.end());
    EXPECT_GT(found[2], found[1] + 4096);
    return found;
  };
  const std::vector<std::uintmax_t> sizesOf[] = {sizes(mitab::kChar), sizes(mitab::kInteger)};
  struct Case {
    int fieldType;
    bool everyFile;  // every file cut short, else only the largest
  };
  const Case cases[] = {{mitab::kChar, false}, {mitab::kInteger, false}, {mitab::kChar, true}};
  for (const Case& c : cases) {
    const auto& sized = sizesOf[c.fieldType == mitab::kChar ? 0 : 1];
    const std::uint64_t limit = c.everyFile ? sized[0] / 2 : (sized[1] + sized[2]) / 2;
    SCOPED_TRACE(std::to_string(c.fieldType) + ", " + std::to_string(limit));
    EXPECT_EQ(test::RunWithFileSizeLimit(limit, [&] { return write(path, c.fieldType); }), 0);
    EXPECT_EQ(DirectoryNames(dir_.Path()), names);
    for (std::size_t i = 0; i < names.size(); ++i)
      EXPECT_TRUE(test::ReadFileBytes(dir_.File(names[i])) == before[i]) << names[i];
  }
  EXPECT_EQ(test::ReadAllFeatures(MitabDatasetPtr(mitab_c_open(path)).get()).size(), Shapes().size());
}

// The driver names its files in lower case; the table still takes the name it was given.
TEST_F(MitabWrite, AnUpperCaseNameIsKept) {
  const std::string path = dir_.File("OUT.TAB");
  MitabDatasetPtr table(mitab_c_create(path, "tab", kMga53, 0, 0, 0, 0));
  ASSERT_TRUE(table);
  WriteShape(table.get(), Shapes()[2]);
  ASSERT_TRUE(mitab_c_close(table.release())) << mitab_c_get_last_error();
  EXPECT_EQ(DirectoryNames(dir_.Path()),
            (std::vector<std::string>{"OUT.TAB", "OUT.dat", "OUT.id", "OUT.map"}));
  EXPECT_EQ(test::ReadWithOgrinfo(path).size(), 1u);
}

TEST_F(MitabWrite, MisusedCallsAreRefusedWithoutHarm) {
  const std::string path = dir_.File("misuse.tab");
  MitabDatasetPtr table(mitab_c_create(path, "tab", "", 0, 0, 0, 0));
  ASSERT_TRUE(table);
  EXPECT_EQ(mitab_c_add_field(table.get(), "Odd", 42, 0, 0, 0, 0), -1);
  EXPECT_EQ(mitab_c_add_field(table.get(), "Name", mitab::kChar, 10, 0, 0, 0), 0);
  EXPECT_EQ(mitab_c_create_feature(table.get(), mitab::kText), nullptr);
  MitabFeaturePtr empty(mitab_c_create_feature(table.get(), mitab::kPolyline));
  ASSERT_TRUE(empty);
  EXPECT_EQ(mitab_c_add_field(table.get(), "Late", mitab::kInteger, 0, 0, 0, 0), -1);
  mitab_c_set_field(empty.get(), 5, "ignored");
  mitab_c_set_points(empty.get(), 0, 0, nullptr, nullptr);
  EXPECT_FALSE(mitab_c_write_feature(table.get(), empty.get()));
  EXPECT_FALSE(mitab_c_write_feature(nullptr, empty.get()));
  EXPECT_EQ(mitab_c_create_feature(nullptr, mitab::kRegion), nullptr);
  mitab_c_set_pen(nullptr, 1, 2, 3);
  MitabDatasetPtr other(mitab_c_create(dir_.File("other.tab"), "tab", "", 0, 0, 0, 0));
  MitabFeaturePtr foreign(mitab_c_create_feature(other.get(), mitab::kFontPoint));
  const double x = 1, y = 2;
  mitab_c_set_points(foreign.get(), 0, 1, &x, &y);
  EXPECT_FALSE(mitab_c_write_feature(table.get(), foreign.get()));
  EXPECT_TRUE(mitab_c_close(table.release()));
  MitabDatasetPtr back(mitab_c_open(path));
  ASSERT_TRUE(back);
  EXPECT_EQ(mitab_c_get_field_count(back.get()), 1);
  EXPECT_EQ(mitab_c_next_feature_id(back.get(), -1), -1);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

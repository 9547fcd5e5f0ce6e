// The TAB writers: features and fields through the adapter, then the program's own header;
// read back through the adapter and with ogrinfo.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/mapinfo/make_tab.h"
#include "data/mapinfo/mitab_writer.h"
#include "data/mapinfo/tab_output.h"
#include "platform/mitab.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {


const char* const kMga53 = "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";

FieldType Field(const std::string& name, int type, int width = 0, int precision = 0) {
  FieldType field;
  SetFieldName(field, name);
  field.typeCode = type;
  field.width = width;
  field.precision = precision;
  return field;
}

std::unique_ptr<POLYGON> Feature(const std::vector<std::pair<double, double>>& points,
                                 std::vector<std::string> attributes, int colour = 0, int penWidth = 1) {
  auto polygon = std::make_unique<POLYGON>();
  for (const auto& [x, y] : points) polygon->AddPoint(x, y);
  polygon->attributes = std::move(attributes);
  polygon->colour = colour;
  polygon->penWidth = penWidth;
  return polygon;
}

class TabWriter : public ::testing::Test {
 protected:
  TabWriter() : scoped_(prompts_) {}
  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
};

// A line, a closed outline, a point and a feature without vertices (skipped).
void FillExample(MITAB& writer) {
  writer.coordSys = kMga53;
  writer.fields = {Field("Line", kFieldChar, 20), Field("Length_km", kFieldDecimal, 10, 2)};
  writer.features.push_back(Feature({{500000, 7000000}, {500100, 7000050}}, {"L1", "0.11"}, 0x0000FF, 2));
  writer.features.push_back(
      Feature({{500200, 7000000}, {500300, 7000000}, {500300, 7000100}, {500200, 7000000}},
              {"R & 2", "1234.5"}, 0x00FF00));
  writer.features.push_back(Feature({{500400, 7000200}}, {"P3", "-3"}, 0xFF0000));
  writer.features.push_back(Feature({}, {"none", "0"}));
}

TEST_F(TabWriter, WriteTabChoosesTypesAndReplacesTheHeader) {
  MITAB writer;
  FillExample(writer);
  const std::string path = dir_.File("lines.tab");
  ASSERT_TRUE(writer.WriteTab(path));
  EXPECT_EQ(test::ReadFileBytes(path),
            "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
            "  Type NATIVE Charset \"Neutral\"\r\n  Fields 2\r\n    Line Char (20) ;\r\n"
            "    Length_km Decimal (10, 2) ;\r\n");

  MitabDatasetPtr table(mitab_c_open(path));
  ASSERT_TRUE(table);
  EXPECT_EQ(mitab_c_get_extended_mif_coordsys(table.get()), kMga53);
  const auto features = test::ReadAllFeatures(table.get());
  ASSERT_EQ(features.size(), 3u);
  const int types[] = {mitab::kPolyline, mitab::kRegion, mitab::kFontPoint};
  const char* names[] = {"L1", "R & 2", "P3"};
  const char* lengths[] = {"0.11", "1234.50", "-3.00"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mitab_c_get_type(features[i].get()), types[i]) << i;
    EXPECT_EQ(mitab_c_get_field_as_string(features[i].get(), 0), names[i]);
    EXPECT_EQ(mitab_c_get_field_as_string(features[i].get(), 1), lengths[i]);
  }
  EXPECT_EQ(mitab_c_get_pen_color(features[0].get()), 0x0000FF);
  EXPECT_EQ(mitab_c_get_pen_width(features[0].get()), 2);
  EXPECT_EQ(mitab_c_get_pen_color(features[1].get()), 0x00FF00);
  EXPECT_EQ(mitab_c_get_symbol_color(features[2].get()), 0xFF0000);
  EXPECT_EQ(test::FeatureCoordinates(features[0].get()),
            (std::vector<double>{500000, 7000000, 500100, 7000050}));

  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0].geometry.rfind("LINESTRING", 0), 0u) << printed[0].geometry;
  EXPECT_EQ(printed[1].geometry.rfind("POLYGON", 0), 0u) << printed[1].geometry;
  EXPECT_EQ(printed[2].geometry.rfind("POINT", 0), 0u) << printed[2].geometry;
  EXPECT_EQ(printed[1].values.at("Line"), "R & 2");
  EXPECT_EQ(printed[1].values.at("Length_km"), "1234.50");
  EXPECT_EQ(printed[2].coordinates, (std::vector<double>{500400, 7000200}));
}

TEST_F(TabWriter, ColourColumnColoursFeaturesHoldingThatAttribute) {
  MITAB writer;
  writer.fields = {Field("A", kFieldChar, 5), Field("B", kFieldChar, 5), Field("Value", kFieldFloat)};
  writer.colours.SetRange(0, 10);
  writer.colours.colourColumn = 2;
  writer.features.push_back(Feature({{0, 0}, {1, 1}}, {"a", "b", "10"}, 0x123456));
  writer.features.push_back(Feature({{0, 1}, {1, 2}}, {"a", "b"}, 0x123456));
  const std::string path = dir_.File("coloured.tab");
  ASSERT_TRUE(writer.WriteTab(path));
  MitabDatasetPtr table(mitab_c_open(path));
  const auto features = test::ReadAllFeatures(table.get());
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(mitab_c_get_pen_color(features[0].get()), static_cast<int>(writer.colours.ColourOf(10)));
  EXPECT_NE(writer.colours.ColourOf(10), 0x123456u);
  EXPECT_EQ(mitab_c_get_pen_color(features[1].get()), 0x123456);
}

// Parts written one by one: a hole stays a ring and sections are not joined.
TEST_F(TabWriter, PartsStayApart) {
  MITAB writer;
  writer.fields = {Field("Name", kFieldChar, 10)};
  auto region = std::make_unique<POLYGON>();
  region->sourceType = mitab::kRegion;
  region->BeginPart();
  for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}) region->AddPoint(x, y);
  region->BeginPart();
  for (auto [x, y] : {std::pair{25, 25}, {75, 25}, {75, 75}, {25, 75}, {25, 25}}) region->AddPoint(x, y);
  region->attributes = {"holed"};
  auto line = std::make_unique<POLYGON>();
  line->sourceType = mitab::kPolyline;
  line->BeginPart();
  line->AddPoint(0, 200);
  line->AddPoint(10, 210);
  line->BeginPart();
  line->AddPoint(50, 200);
  line->AddPoint(60, 200);
  line->AddPoint(50, 200);  // closed, but read as a polyline it stays one
  line->attributes = {"sections"};
  writer.features.push_back(std::move(region));
  writer.features.push_back(std::move(line));
  const std::string path = dir_.File("parts.tab");
  ASSERT_TRUE(writer.WriteTab(path));
  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].geometry, "POLYGON ((0 0,100 0,100 100,0 100,0 0),(25 25,75 25,75 75,25 75,25 25))");
  EXPECT_EQ(printed[1].geometry, "MULTILINESTRING ((0 200,10 210),(50 200,60 200,50 200))");
}

TEST_F(TabWriter, EqualNamesAfterSanitisingGetSuffixes) {
  MITAB writer;
  writer.fields = {Field("Grade-Au", kFieldChar, 8), Field("Grade_Au", kFieldInteger),
                   Field("Grade Au", kFieldFloat)};
  writer.features.push_back(Feature({{1, 2}}, {"x", "7", "0.5"}));
  const std::string path = dir_.File("names.tab");
  ASSERT_TRUE(writer.WriteTab(path));
  std::printf("%s\n", test::RunCommand("ogrinfo -al -ro '" + path + "' | grep -A3 OGRFeature", nullptr).c_str());
  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].values.at("Grade_Au"), "x");
  EXPECT_EQ(printed[0].values.at("Grade_Au_2"), "7");
  EXPECT_EQ(printed[0].values.at("Grade_Au_3"), "0.5");
}

// Every type the writers are given, with the header put over the library's own.
TEST_F(TabWriter, HeaderDescribesTheWrittenData) {
  MITAB writer;
  writer.fields = {Field("Name", kFieldChar, 300), Field("Count", kFieldInteger),
                   Field("Small", kFieldSmallint), Field("Amount", kFieldDecimal, 12, 3),
                   Field("Ratio", kFieldFloat),    Field("Day", kFieldDate),
                   Field("Flag", kFieldLogical)};
  writer.features.push_back(Feature({{1, 2}}, {"first", "-20", "300", "12.125", "0.25", "2024/01/31", "T"}));
  writer.features.push_back(Feature({{3, 4}}, {"second", "7", "-5", "-1", "1e10", "1999/12/31", "F"}));
  const std::string path = dir_.File("types.tab");
  ASSERT_TRUE(writer.WriteTab(path));
  const std::string header = test::ReadFileBytes(path);
  EXPECT_NE(header.find("  Fields 7\r\n    Name Char (254) ;\r\n"), std::string::npos) << header;
  EXPECT_NE(header.find("    Small Smallint ;\r\n"), std::string::npos);
  EXPECT_NE(header.find("    Flag Logical ;\r\n"), std::string::npos);
  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(printed.size(), 2u);
  const std::vector<std::map<std::string, std::string>> expected = {{{"Name", "first"},
                                                                     {"Count", "-20"},
                                                                     {"Small", "300"},
                                                                     {"Amount", "12.125"},
                                                                     {"Ratio", "0.25"},
                                                                     {"Day", "2024/01/31"},
                                                                     {"Flag", "T"}},
                                                                    {{"Name", "second"},
                                                                     {"Count", "7"},
                                                                     {"Small", "-5"},
                                                                     {"Amount", "-1.000"},
                                                                     {"Ratio", "10000000000"},
                                                                     {"Day", "1999/12/31"},
                                                                     {"Flag", "F"}}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printed[i].values, expected[i]) << i;
}

TEST_F(TabWriter, WritePointsTabPutsASymbolAtEachFirstVertex) {
  MITAB writer;
  FillExample(writer);
  const std::string path = dir_.File("points.tab");
  test::WriteFileBytes(path, "an earlier table");
  ASSERT_TRUE(writer.WritePointsTab(path));
  EXPECT_FALSE(std::filesystem::exists(path + "_alt.tab"));
  EXPECT_TRUE(prompts_.Log().empty());
  MitabDatasetPtr table(mitab_c_open(path));
  ASSERT_TRUE(table) << test::ReadFileBytes(path);
  EXPECT_EQ(mitab_c_get_extended_mif_coordsys(table.get()), kMga53);
  const auto features = test::ReadAllFeatures(table.get());
  ASSERT_EQ(features.size(), 3u);
  const std::vector<double> firsts[] = {{500000, 7000000}, {500200, 7000000}, {500400, 7000200}};
  const int colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
  const int sizes[] = {7, 6, 6};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mitab_c_get_type(features[i].get()), mitab::kFontPoint);
    const auto xy = test::FeatureCoordinates(features[i].get());
    ASSERT_EQ(xy.size(), 2u);
    EXPECT_NEAR(xy[0], firsts[i][0], 0.001) << i;
    EXPECT_NEAR(xy[1], firsts[i][1], 0.001) << i;
    EXPECT_EQ(mitab_c_get_symbol_color(features[i].get()), colours[i]);
    EXPECT_EQ(mitab_c_get_symbol_no(features[i].get()), 35);
    EXPECT_EQ(mitab_c_get_symbol_size(features[i].get()), sizes[i]);
  }
  EXPECT_EQ(test::ReadWithOgrinfo(path).size(), 3u);
}

// A point table that cannot be written leaves the table it would have replaced whole.
TEST_F(TabWriter, FailedPointsTableKeepsTheEarlierTable) {
  MITAB writer;
  FillExample(writer);
  const std::string path = dir_.File("points.tab");
  ASSERT_TRUE(writer.WritePointsTab(path));
  const std::string earlier = test::ReadFileBytes(path);
  writer.coordSys = "CoordSys Nonsense";
  EXPECT_FALSE(writer.WritePointsTab(path));
  EXPECT_TRUE(prompts_.Saw("points.tab"));
  EXPECT_EQ(test::ReadFileBytes(path), earlier);
  EXPECT_EQ(test::ReadWithOgrinfo(path).size(), 3u);
}

TEST_F(TabWriter, FailedCreateIsReportedAndWritesNothing) {
  MITAB writer;
  FillExample(writer);
  const std::string path = dir_.File("missing/folder/out.tab");
  EXPECT_FALSE(writer.WriteTab(path));
  EXPECT_FALSE(writer.WritePointsTab(path));
  EXPECT_EQ(prompts_.Log().size(), 2u);
  EXPECT_TRUE(prompts_.Saw("out.tab"));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + "_alt.tab"));
}

// A table written on a nearly full disk (files that cannot grow past a limit) is reported as
// failed by every writer, and the table it would have replaced stays as it was.
TEST_F(TabWriter, NoWriterReplacesATableWithOneCutShort) {
  constexpr int kRows = 1000;
  // What a writer did: wrote the table, reported that it could not, or failed without a word.
  enum { kWritten, kReported, kSilent };
  const std::string csv = dir_.File("survey.csv");
  std::string text = "Line,X,Y\r\n";
  for (int i = 0; i < kRows; ++i)
    text += "L" + std::to_string(i / 100) + "," + std::to_string(500000 + i % 100 * 10) + "," +
            std::to_string(7000000 + i * 5) + "\r\n";
  test::WriteFileBytes(csv, text);
  MITAB layer;
  layer.coordSys = kMga53;
  layer.fields = {Field("Name", kFieldChar, 40), Field("Value", kFieldDecimal, 10, 2)};
  for (int i = 0; i < kRows; ++i)
    layer.features.push_back(Feature({{500000.0 + i, 7000000.0 + i}, {500005.0 + i, 7000003.0 + i}},
                                     {"N" + std::to_string(i), std::to_string(i)}));
  const std::string path = dir_.File("out.tab");
  const auto makeTab = [&](int lineColumn) {
    MakeTab job;
    job.inputFile = csv;
    job.outputFile = path;
    job.lineColumn = lineColumn;
    job.xColumn = 1;
    job.yColumn = 2;
    job.coordinateString = kMga53;
    if (job.Run()) return kWritten;
    return job.LogText().find("Could not write " + path) != std::string::npos ? kReported : kSilent;
  };
  const auto tabGrid = [&](bool written) {
    return written ? kWritten : prompts_.Saw("out.tab") ? kReported : kSilent;
  };
  const std::pair<const char*, std::function<int()>> writers[] = {
      {"WriteTab", [&] { return tabGrid(layer.WriteTab(path)); }},
      {"WritePointsTab", [&] { return tabGrid(layer.WritePointsTab(path)); }},
      {"MakeTab flight path", [&] { return makeTab(0); }},
      {"MakeTab points", [&] { return makeTab(-1); }},
  };
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    prompts_.Clear();
    ASSERT_EQ(write(), kWritten);  // the old table, written whole
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      before.emplace_back(entry.path().string(), test::ReadFileBytes(entry.path().string()));
    EXPECT_EQ(test::RunWithFileSizeLimit(4 << 10, write), kReported);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      ++files;
      const auto was = std::find_if(before.begin(), before.end(),
                                    [&](const auto& file) { return file.first == entry.path().string(); });
      ASSERT_NE(was, before.end()) << entry.path();
      EXPECT_TRUE(test::ReadFileBytes(entry.path().string()) == was->second) << entry.path();
    }
    EXPECT_EQ(files, before.size());
  }
}

TEST_F(TabWriter, OnlyLoadedVectorLayersAreCopied) {
  TabGrid plain;
  EXPECT_FALSE(plain.SaveTabCopy(dir_.File("copy.tab")));
  plain.loaded = true;  // a raster registration: loaded, not vector
  EXPECT_FALSE(plain.SaveTabCopy(dir_.File("copy.tab")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("copy.tab")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// A copy of the handwritten fixture: points, a two-section polyline, a region with a hole and a
// region whose ring was given open.
std::string CopyFixture(const test::TempDir& dir) {
  for (const char* ext : {".tab", ".dat", ".map", ".id"}) {
    test::WriteFileBytes(
        dir.File(std::string("source") + ext),
        test::ReadFileBytes(test::TestDataPath(std::string("mapinfo/features_mga53") + ext)));
  }
  return dir.File("source.tab");
}

TEST_F(TabWriter, SaveTabCopyKeepsPartsTypesValuesAndClause) {
  TabGrid source(CopyFixture(dir_), true, false, false, false, false, false);
  ASSERT_TRUE(source.loaded && source.vector);
  const std::string path = dir_.File("copy.tab");
  ASSERT_TRUE(source.SaveTabCopy(path));

  const auto before = test::ReadWithOgrinfo(source.path);
  const auto after = test::ReadWithOgrinfo(path);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].values, before[i].values) << i;
    ASSERT_EQ(after[i].coordinates.size(), before[i].coordinates.size()) << after[i].geometry;
    for (std::size_t c = 0; c < after[i].coordinates.size(); ++c)
      EXPECT_NEAR(after[i].coordinates[c], before[i].coordinates[c], 0.001) << i;
  }
  EXPECT_EQ(after[2].geometry.rfind("MULTILINESTRING ((", 0), 0u) << after[2].geometry;
  // The hole is an interior ring of the same polygon, not a detour of its outer ring.
  EXPECT_EQ(after[3].geometry.rfind("POLYGON ((500000 7001000,", 0), 0u) << after[3].geometry;
  EXPECT_NE(after[3].geometry.find("),(500025"), std::string::npos) << after[3].geometry;
  EXPECT_EQ(after[4].geometry.rfind("POLYGON ((", 0), 0u) << after[4].geometry;

  MitabDatasetPtr original(mitab_c_open(source.path));
  MitabDatasetPtr copy(mitab_c_open(path));
  ASSERT_TRUE(copy);
  EXPECT_EQ(mitab_c_get_extended_mif_coordsys(copy.get()), mitab_c_get_extended_mif_coordsys(original.get()));
  ASSERT_EQ(mitab_c_get_field_count(copy.get()), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(mitab_c_get_field_type(copy.get(), i), mitab_c_get_field_type(original.get(), i)) << i;
    EXPECT_EQ(mitab_c_get_field_width(copy.get(), i), mitab_c_get_field_width(original.get(), i)) << i;
  }
  const auto was = test::ReadAllFeatures(original.get());
  const auto now = test::ReadAllFeatures(copy.get());
  ASSERT_EQ(now.size(), was.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    EXPECT_EQ(mitab_c_get_parts(now[i].get()), mitab_c_get_parts(was[i].get())) << i;
    const bool point = i < 2;
    EXPECT_EQ(point ? mitab_c_get_symbol_color(now[i].get()) : mitab_c_get_pen_color(now[i].get()),
              point ? mitab_c_get_symbol_color(was[i].get()) : mitab_c_get_pen_color(was[i].get()))
        << i;
  }
  EXPECT_EQ(mitab_c_get_pen_width(now[2].get()), 3);
}

// The DATUM and ELLIPSOID lines of what ogrinfo says of a table's coordinate system.
std::string DatumLines(const std::string& path) {
  std::string lines;
  std::istringstream srs(test::ReadLayerWithOgrinfo(path).srs);
  for (std::string line; std::getline(srs, line);)
    if (line.find("DATUM[") != std::string::npos || line.find("ELLIPSOID[") != std::string::npos)
      lines += line + "\n";
  return lines;
}

// A table on a legacy datum is reported and copied on that datum, whether it was read from a
// .mif or from a .tab: AGD66 and AGD84 once came back as WGS 84, about 200 m off.
TEST_F(TabWriter, SaveTabCopyKeepsTheDatumOfItsSource) {
  const std::pair<int, const char*> datums[] = {{12, "Australian Geodetic Datum 1966"},
                                                {13, "Australian Geodetic Datum 1984"},
                                                {116, "GDA94"},
                                                {1001, "Pulkovo 1942"},
                                                {1002, "NTF"}};
  for (const auto& [datum, name] : datums) {
    for (const char* kind : {".mif", ".tab"}) {
      const std::string stem = "datum_" + std::to_string(datum);
      SCOPED_TRACE(stem + kind);
      for (const char* ext : {".mif", ".mid", ".tab", ".dat", ".map", ".id"})
        test::WriteFileBytes(dir_.File(stem + ext),
                             test::ReadFileBytes(test::TestDataPath("mapinfo/" + stem + ext)));
      const std::string sourcePath = dir_.File(stem + kind);
      TabGrid source(sourcePath, true, false, false, false, false, false);
      ASSERT_TRUE(source.loaded && source.vector);
      const std::string clause = "CoordSys Earth Projection 8, " + std::to_string(datum) + ", \"m\", 135,";
      EXPECT_EQ(source.coordSys.rfind(clause, 0), 0u) << source.coordSys;

      const std::string path = dir_.File(stem + "_copy.tab");
      ASSERT_TRUE(source.SaveTabCopy(path));
      const std::string expected = DatumLines(sourcePath);
      EXPECT_NE(expected.find(name), std::string::npos) << expected;
      EXPECT_EQ(DatumLines(path), expected);
      MitabDatasetPtr copy(mitab_c_open(path));
      ASSERT_TRUE(copy);
      EXPECT_EQ(mitab_c_get_extended_mif_coordsys(copy.get()).rfind(clause, 0), 0u)
          << mitab_c_get_extended_mif_coordsys(copy.get());
      EXPECT_EQ(test::ReadWithOgrinfo(path).size(), 2u);
    }
  }
}

// Texts one per line, for a failure's message.
std::string Listed(const std::vector<std::string>& texts) {
  std::string text;
  for (const std::string& line : texts) text += line + "\n";
  return text;
}

// Writes name.mif and name.mid in dir: a longitude/latitude table with the column lines given
// and the objects and value rows given (each object's lines joined by CR LF).
std::string WriteMif(const test::TempDir& dir, const std::string& name, const std::string& columns,
                     const std::vector<std::string>& objects, const std::vector<std::string>& rows) {
  std::string mif = "Version 300\r\nCharset \"Neutral\"\r\nDelimiter \",\"\r\n"
                    "CoordSys Earth Projection 1, 104\r\n" + columns + "Data\r\n\r\n";
  for (const std::string& object : objects) mif += object + "\r\n";
  std::string mid;
  for (const std::string& row : rows) mid += row + "\r\n";
  test::WriteFileBytes(dir.File(name + ".mif"), mif);
  test::WriteFileBytes(dir.File(name + ".mid"), mid);
  return dir.File(name + ".mif");
}

// A table without attribute columns is copied and written whole: the library stores a column
// of feature numbers in its place, which the header declares, so OGR and the program read back
// every object.
TEST_F(TabWriter, ATableWithoutColumnsIsWrittenWhole) {
  const std::string mif = WriteMif(dir_, "bare", "Columns 0\r\n", {"Point 135 -25", "Point 136 -26"}, {});
  TabGrid source(mif, true, false, false, false, false, false);
  ASSERT_TRUE(source.loaded && source.vector);
  ASSERT_EQ(source.features.size(), 2u);
  MITAB built;
  built.coordSys = kMga53;
  built.features.push_back(Feature({{500000, 7000000}}, {}));
  built.features.push_back(Feature({{500000, 7000000}, {500100, 7000100}}, {}));
  const std::pair<const char*, std::function<bool(const std::string&)>> writers[] = {
      {"SaveTabCopy", [&](const std::string& path) { return source.SaveTabCopy(path); }},
      {"WriteTab", [&](const std::string& path) { return built.WriteTab(path); }},
      {"WritePointsTab", [&](const std::string& path) { return built.WritePointsTab(path); }},
  };
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    const std::string path = dir_.File(std::string(name) + ".tab");
    ASSERT_TRUE(write(path)) << Listed(prompts_.Texts());
    const std::string header = test::ReadFileBytes(path);
    EXPECT_NE(header.find("Fields 1"), std::string::npos) << header;
    EXPECT_NE(header.find("    FID Integer ;"), std::string::npos) << header;
    const auto features = test::ReadWithOgrinfo(path);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_FALSE(features[1].geometry.empty());
    TabGrid back(path, true, false, false, false, false, false);
    ASSERT_TRUE(back.loaded && back.vector);
    EXPECT_EQ(back.features.size(), 2u);
  }
}

// A copy keeps the records that have no map object, with their values, as GDAL's own writer does.
TEST_F(TabWriter, SaveTabCopyKeepsRecordsWithoutAMapObject) {
  const std::string mif = WriteMif(dir_, "gaps", "Columns 1\r\n  Name Char(10)\r\n",
                                   {"Point 135 -25", "NONE", "Point 136 -26", "NONE"},
                                   {"\"first\"", "\"second\"", "\"third\"", "\"fourth\""});
  TabGrid source(mif, true, false, false, false, false, false);
  ASSERT_TRUE(source.loaded && source.vector);
  const std::string path = dir_.File("copy.tab");
  ASSERT_TRUE(source.SaveTabCopy(path)) << Listed(prompts_.Texts());
  const auto features = test::ReadWithOgrinfo(path);
  ASSERT_EQ(features.size(), 4u);
  const char* names[] = {"first", "second", "third", "fourth"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(features[i].values.at("Name"), names[i]) << i;
    EXPECT_EQ(features[i].geometry.rfind("POINT (", 0) == 0, i % 2 == 0) << features[i].geometry;
  }
  TabGrid back(path, true, false, false, false, false, false);
  EXPECT_EQ(back.features.size(), 4u);
}

// Field widths count bytes: a UTF-8 text as long as its field in characters is kept whole, and a
// text no table field can hold is reported, not cut.
TEST_F(TabWriter, SaveTabCopyKeepsEveryCharacterOfAText) {
  const std::string value = "\xD0\x97\xD0\xBD\xD0\xB0\xD1\x87\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5 \xD0\x90";
  const std::string mif = WriteMif(dir_, "cyrillic", "Columns 1\r\n  Name Char(10)\r\n",
                                   {"Point 135 -25"}, {"\"" + value + "\""});
  TabGrid source(mif, true, false, false, false, false, false);
  ASSERT_TRUE(source.loaded && source.vector);
  const std::string path = dir_.File("copy.tab");
  ASSERT_TRUE(source.SaveTabCopy(path)) << Listed(prompts_.Texts());
  const auto features = test::ReadWithOgrinfo(path);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].values.at("Name"), value);
  TabGrid back(path, true, false, false, false, false, false);
  ASSERT_EQ(back.features.size(), 1u);
  EXPECT_EQ(back.features[0]->attributes.at(0), value);

  std::string longText;
  for (int i = 0; i < 130; ++i) longText += "\xD0\x96";  // 130 characters, 260 bytes
  const std::string tooLong = WriteMif(dir_, "long", "Columns 1\r\n  Name Char(254)\r\n", {"Point 135 -25"},
                                       {"\"" + longText + "\""});
  TabGrid wide(tooLong, true, false, false, false, false, false);
  ASSERT_TRUE(wide.loaded && wide.vector);
  ASSERT_EQ(wide.features[0]->attributes.at(0), longText);
  prompts_.Clear();
  EXPECT_FALSE(wide.SaveTabCopy(dir_.File("long_copy.tab")));
  EXPECT_TRUE(prompts_.Saw("long_copy.tab"));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("long_copy.tab")));
}

// The copy's texts are the source's bytes, so it declares the source's character set, and other
// programs read its texts as the source's. A table made from text stays "Neutral".
TEST_F(TabWriter, SaveTabCopyKeepsTheCharacterSetOfItsSource) {
  test::WriteFileBytes(dir_.File("latin1.csv"), "Name,X,Y\r\nCaf\xC3\xA9,500000,7000000\r\n");
  int exitCode = -1;
  test::RunCommand(
      "ogr2ogr -f 'MapInfo File' -lco ENCODING=CP1252 -oo X_POSSIBLE_NAMES=X "
      "-oo Y_POSSIBLE_NAMES=Y '" +
          dir_.File("latin1.tab") + "' '" + dir_.File("latin1.csv") + "' 2>&1",
      &exitCode);
  ASSERT_EQ(exitCode, 0);
  ASSERT_NE(test::ReadFileBytes(dir_.File("latin1.tab")).find("!charset WindowsLatin1"), std::string::npos);
  TabGrid source(dir_.File("latin1.tab"), true, false, false, false, false, false);
  ASSERT_TRUE(source.loaded && source.vector);
  const std::string path = dir_.File("copy.tab");
  ASSERT_TRUE(source.SaveTabCopy(path));
  const std::string header = test::ReadFileBytes(path);
  EXPECT_NE(header.find("!charset WindowsLatin1\r\n"), std::string::npos) << header;
  EXPECT_NE(header.find("Charset \"WindowsLatin1\"\r\n"), std::string::npos) << header;
  const auto features = test::ReadWithOgrinfo(path);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].values.at("Name"), "Caf\xC3\xA9");

  MITAB fromText;
  FillExample(fromText);
  ASSERT_TRUE(fromText.WriteTab(dir_.File("text.tab")));
  EXPECT_NE(test::ReadFileBytes(dir_.File("text.tab")).find("!charset Neutral\r\n"), std::string::npos);
}

TEST_F(TabWriter, SaveTabCopyAppliesTheColourTable) {
  TabGrid source(CopyFixture(dir_), true, false, false, false, false, false);
  source.colours.SetRange(0, 300000);
  source.colours.colourColumn = 1;  // Count
  const std::string path = dir_.File("coloured.tab");
  ASSERT_TRUE(source.SaveTabCopy(path));
  MitabDatasetPtr copy(mitab_c_open(path));
  const auto features = test::ReadAllFeatures(copy.get());
  ASSERT_EQ(features.size(), 5u);
  EXPECT_EQ(mitab_c_get_pen_color(features[2].get()), static_cast<int>(source.colours.ColourOf(300000)));
  EXPECT_EQ(mitab_c_get_pen_color(features[3].get()), static_cast<int>(source.colours.ColourOf(0)));
}

// A MIF table in MGA zone 53 of one Char field and one feature, the given MIF text, whose
// value is "a"; returns the .mif path.
std::string WriteOneFeatureMif(const test::TempDir& dir, const std::string& name, const std::string& feature) {
  test::WriteFileBytes(dir.File(name + ".mif"),
                       "Version 300\r\nCharset \"Neutral\"\r\nDelimiter \",\"\r\n"
                       "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000\r\n"
                       "Columns 1\r\n  Name Char(20)\r\nData\r\n\r\n" +
                           feature);
  test::WriteFileBytes(dir.File(name + ".mid"), "\"a\"\r\n");
  return dir.File(name + ".mif");
}

// A set of points keeps its points and their symbol, never turning into a polyline of
// one-point sections. The table format stores each point of a set as a point of its own.
TEST_F(TabWriter, SaveTabCopyKeepsTheVerticesOfAMultiPointAsPoints) {
  const std::string mif = WriteOneFeatureMif(
      dir_, "set", "MultiPoint 3\r\n500000 7000000\r\n500010 7000010\r\n500020 7000000\r\n    Symbol (34,255,9)\r\n");
  TabGrid source(mif, true, false, false, false, false, false);
  ASSERT_EQ(source.features.size(), 1u);
  const std::string path = dir_.File("set_copy.tab");
  ASSERT_TRUE(source.SaveTabCopy(path));

  const double expected[][2] = {{500000, 7000000}, {500010, 7000010}, {500020, 7000000}};
  const auto printed = test::ReadWithOgrinfo(path);
  ASSERT_EQ(printed.size(), 3u);
  MitabDatasetPtr copy(mitab_c_open(path));
  const auto features = test::ReadAllFeatures(copy.get());
  ASSERT_EQ(features.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(printed[i].geometry.rfind("POINT (", 0), 0u) << printed[i].geometry;
    EXPECT_EQ(printed[i].coordinates, (std::vector<double>{expected[i][0], expected[i][1]})) << i;
    EXPECT_EQ(printed[i].values.at("Name"), "a") << i;
    EXPECT_EQ(mitab_c_get_symbol_color(features[i].get()), 0xFF0000) << i;  // MapInfo's 255 (blue)
    EXPECT_EQ(mitab_c_get_symbol_size(features[i].get()), 9) << i;
  }
}

// A region of two islands, the first with a lake, keeps both islands: the second island is no
// hole of the first.
TEST_F(TabWriter, SaveTabCopyKeepsTheIslandsOfARegionApart) {
  const std::string mif = WriteOneFeatureMif(dir_, "islands",
                                              "Region 3\r\n  4\r\n0 0\r\n100 0\r\n100 100\r\n0 100\r\n"
                                              "  4\r\n200 0\r\n300 0\r\n300 100\r\n200 100\r\n"
                                              "  4\r\n10 10\r\n20 10\r\n20 20\r\n10 20\r\n");
  TabGrid source(mif, true, false, false, false, false, false);
  ASSERT_EQ(source.features.size(), 1u);
  const std::string path = dir_.File("islands_copy.tab");
  ASSERT_TRUE(source.SaveTabCopy(path));

  const auto before = test::ReadWithOgrinfo(mif);
  const auto after = test::ReadWithOgrinfo(path);
  ASSERT_EQ(after.size(), 1u);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(after[0].geometry,
            "MULTIPOLYGON (((0 0,100 0,100 100,0 100,0 0),(10 10,20 10,20 20,10 20,10 10)),"
            "((200 0,300 0,300 100,200 100,200 0)))");
  EXPECT_EQ(after[0].geometry, before[0].geometry);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

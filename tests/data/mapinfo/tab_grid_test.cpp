// Loading MapInfo vector tables into a TabGrid: fields, features with their parts and styles,
// the row table, the coordinate-system clause, and the dispatch of other files.

#include "data/mapinfo/tab_grid.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "data/mapinfo/mitab_writer.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"
#include "platform/mitab.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TestDataPath;

std::string Fixture(const std::string& name) { return TestDataPath("mapinfo/" + name); }

std::unique_ptr<TabGrid> LoadLayer(const std::string& path, bool perVertex = true) {
  return std::make_unique<TabGrid>(path, perVertex, false, false, false, false, false);
}

std::vector<std::string> RowCells(const TabGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < grid.RowStrings(row).Size(); ++c) cells.push_back(grid.Cell(c, row));
  return cells;
}

const std::vector<std::string> kMiColumns = {"MI_ID",   "MI_X",        "MI_Y",         "MI_part",
                                             "MI_vert", "MI_PenWidth", "MI_PenColour", "MI_PenPattern"};

TEST(TabGridLoad, VectorTableGivesFieldsFeaturesAndClause) {
  for (const char* name : {"features_mga53.mif", "features_mga53.tab"}) {
    SCOPED_TRACE(name);
    const bool mif = std::string(name).ends_with(".mif");
    const auto layer = LoadLayer(Fixture(name));
    EXPECT_TRUE(layer->loaded);
    EXPECT_TRUE(layer->vector);
    EXPECT_TRUE(layer->labelFeatures);
    EXPECT_EQ(layer->coordSys, "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000");

    // The .tab was written by GDAL, which stores SmallInt as Integer and Logical as Char(1).
    const std::vector<std::tuple<std::string, int, int, int>> fields = {
        {"Name", kFieldChar, 20, 0},
        {"Count", kFieldInteger, 0, 0},
        {"Small", mif ? kFieldSmallint : kFieldInteger, 0, 0},
        {"Amount", kFieldDecimal, 10, 2},
        {"Ratio", kFieldFloat, 0, 0},
        {"Day", kFieldDate, 0, 0},
        {"Flag", mif ? kFieldLogical : kFieldChar, mif ? 0 : 1, 0}};
    ASSERT_EQ(layer->fields.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const auto& [fieldName, type, width, precision] = fields[i];
      EXPECT_EQ(layer->fields[i].name, fieldName);
      EXPECT_EQ(layer->fields[i].typeCode, type) << fieldName;
      EXPECT_EQ(layer->fields[i].width, width) << fieldName;
      EXPECT_EQ(layer->fields[i].precision, precision) << fieldName;
    }
    ASSERT_EQ(layer->labelFields.size(), 8u);
    EXPECT_TRUE(layer->labelFields[0].checked);
    EXPECT_FALSE(layer->labelFields[1].checked);
    EXPECT_EQ(layer->labelFields[7].caption, "MI_ItemIndex");
    EXPECT_EQ(layer->miXColumn, 8);
    EXPECT_EQ(layer->miYColumn, 9);

    ASSERT_EQ(layer->features.size(), 5u);
    const POLYGON& symbol = *layer->features[0];
    EXPECT_EQ(symbol.sourceType, mitab::kSymbolPoint);
    EXPECT_EQ(symbol.colour, 0x0000FF);  // MapInfo red 0xFF0000 as the program's colour
    EXPECT_EQ(symbol.penWidth, 12);      // a point keeps its symbol size
    EXPECT_EQ(symbol.attributes,
              (std::vector<std::string>{"Alpha, one", "1", "-2", "3.50", "1.25", "2024/01/31", "T"}));
    EXPECT_EQ(symbol.points, (FPOINTS{{500000.5, 7000000.25}}));
    EXPECT_EQ(layer->features[1]->sourceType, mitab::kFontPoint);
    EXPECT_EQ(layer->features[1]->colour, 0xFF0000);

    const POLYGON& line = *layer->features[2];
    EXPECT_EQ(line.sourceType, mitab::kPolyline);
    EXPECT_EQ(line.penWidth, 3);
    EXPECT_EQ(line.colour, 0x00FF00);
    EXPECT_EQ(line.partStarts, (std::vector<int>{0, 2}));
    EXPECT_EQ(line.Count(), 5);
    EXPECT_FALSE(line.IsClosed());

    // A region with a hole: both rings come closed and stay as given.
    const POLYGON& holed = *layer->features[3];
    EXPECT_EQ(holed.sourceType, mitab::kRegion);
    EXPECT_EQ(holed.partStarts, (std::vector<int>{0, 5}));
    EXPECT_EQ(holed.Count(), 10);
    EXPECT_EQ(holed.points[9], (FPoint{500025, 7001025}));

    const POLYGON& triangle = *layer->features[4];
    EXPECT_TRUE(triangle.IsClosed());
    EXPECT_EQ(triangle.Count(), 4);
    EXPECT_EQ(triangle.penWidth, mif ? 30 : 2);
    EXPECT_EQ(triangle.colour, 0xFF00FF);

    EXPECT_EQ(layer->dataExtents[0].min, 500000);
    EXPECT_EQ(layer->dataExtents[0].max, 500600);
    EXPECT_EQ(layer->dataExtents[1].max, 7001600);

    // Rows: the header, then one row per vertex read: 1 + 1 + 5 + 10 + 4 (the reader closes the
    // ring given open).
    EXPECT_EQ(layer->rowCount, 22);
    EXPECT_EQ(layer->rowCount, layer->rawLines.Size());
    EXPECT_EQ(layer->columnCount, 15);
  }
}

TEST(TabGridLoad, RegionRingsCloseOnTheirOwnFirstVertex) {
  test::TempDir dir;
  const std::string mif = dir.File("rings.mif");
  test::WriteFileBytes(
      mif,
      "Version 300\r\nCharset \"Neutral\"\r\nDelimiter \",\"\r\nCoordSys NonEarth Units \"m\"\r\n"
      "Columns 1\r\n  Id Integer\r\nData\r\n\r\n"
      "Region 2\r\n  3\r\n0 0\r\n10 0\r\n10 10\r\n  3\r\n2 2\r\n4 2\r\n4 4\r\n");
  test::WriteFileBytes(dir.File("rings.mid"), "7\r\n");
  const auto layer = LoadLayer(mif);
  ASSERT_EQ(layer->features.size(), 1u);
  const POLYGON& region = *layer->features[0];
  ASSERT_EQ(region.PartCount(), 2);
  for (int part = 0; part < 2; ++part) {
    const auto [first, count] = region.PartRange(part);
    ASSERT_EQ(count, 4) << part;
    EXPECT_EQ(region.points[first], region.points[first + count - 1]) << part;
  }
  EXPECT_EQ(region.points[7], (FPoint{2, 2}));
}

TEST(TabGridLoad, FieldNamesAreSanitisedOnlyInTheFieldDefinitions) {
  test::TempDir dir;
  test::WriteFileBytes(
      dir.File("names.mif"),
      "Version 300\r\nCharset \"Neutral\"\r\nDelimiter \",\"\r\nCoordSys NonEarth Units \"m\"\r\n"
      "Columns 2\r\n  Grade-1 Char(5)\r\n  Two Integer\r\nData\r\n\r\nPoint 1 2\r\n");
  test::WriteFileBytes(dir.File("names.mid"), "\"a\",3\r\n");
  const auto layer = LoadLayer(dir.File("names.mif"));
  ASSERT_EQ(layer->fields.size(), 2u);
  EXPECT_EQ(layer->fields[0].name, "Grade_1");
  EXPECT_EQ(layer->labelFields[0].caption, "Grade-1");
  EXPECT_EQ(layer->Cell(0, 0), "Grade-1");
  EXPECT_EQ(layer->coordSys, "CoordSys NonEarth Units \"m\"");
}

// Every row holds the cells of its raw line, whatever the feature's values need: nothing, an
// empty value, quotes around a blank or a comma, or doubled quotes; per vertex and per part.
TEST(TabGridLoad, RowsAreTheCellsOfTheirRawLines) {
  test::TempDir dir;
  const std::string mif = dir.File("values.mif");
  test::WriteFileBytes(mif,
                       "Version 300\r\nCharset \"Neutral\"\r\nDelimiter \",\"\r\nCoordSys NonEarth Units \"m\"\r\n"
                       "Columns 2\r\n  Name Char(20)\r\n  Count Integer\r\nData\r\n\r\n"
                       "Pline 3\r\n0 0\r\n1.5 -2\r\n3 4\r\n"
                       "Pline 2\r\n10 10\r\n11 12\r\n"
                       "Pline Multiple 2\r\n  2\r\n5 5\r\n6 6\r\n  3\r\n7 7\r\n8 8\r\n9 9\r\n"
                       "Pline 2\r\n20 20\r\n21 21\r\n"
                       "Pline 2\r\n30 30\r\n31 31\r\n");
  test::WriteFileBytes(dir.File("values.mid"),
                       "\"plain\",1\r\n\"\",2\r\n\"two words\",3\r\n\"a,b\",4\r\n\"say \"\"hi\"\"\",5\r\n");
  for (const bool perVertex : {true, false}) {
    SCOPED_TRACE(perVertex);
    const auto layer = LoadLayer(mif, perVertex);
    ASSERT_EQ(layer->rowCount, perVertex ? 15 : 7);
    for (int r = 0; r < layer->rowCount; ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(RowCells(*layer, r), SplitFields(layer->RawLine(r)));
    }
    EXPECT_EQ(layer->Cell(0, 1), "plain");
    // MI_X of the first feature's last vertex per vertex, of its first per part.
    EXPECT_EQ(layer->Cell(3, perVertex ? 3 : 1), perVertex ? "3" : "0");
    EXPECT_EQ(layer->Cell(0, layer->rowCount - 1), "say \"hi\"");
  }
}

// A value holding a line break keeps its row and its raw line whole.
TEST(TabGridLoad, LineBreakInsideAValue) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("in.csv"),
                       "WKT,Name\r\n\"POINT (1 2)\",\"two\r\nlines\"\r\n\"POINT (3 4)\",plain\r\n");
  int exitCode = -1;
  test::RunCommand("ogr2ogr -f 'MapInfo File' '" + dir.File("breaks.tab") + "' '" + dir.File("in.csv") +
                       "' -oo KEEP_GEOM_COLUMNS=NO 2>&1",
                   &exitCode);
  ASSERT_EQ(exitCode, 0);
  const auto layer = LoadLayer(dir.File("breaks.tab"));
  ASSERT_EQ(layer->rowCount, 3);
  ASSERT_EQ(layer->rawLines.Size(), 3);
  EXPECT_EQ(layer->Cell(0, 1), "two\nlines");
  EXPECT_EQ(layer->RawLine(1).substr(0, 14), "\"two\nlines\",1,");
  EXPECT_EQ(layer->Cell(0, 2), "plain");
  EXPECT_EQ(layer->RawLine(2).substr(0, 8), "plain,2,");
}

TEST(TabGridLoad, TwoFieldPolylinePerVertexAndPerPart) {
  const std::vector<std::string> header = {"Line", "Length_km"};
  for (const bool perVertex : {true, false}) {
    SCOPED_TRACE(perVertex);
    const auto layer = LoadLayer(Fixture("lines_lonlat.mif"), perVertex);
    std::vector<std::string> expectedHeader = header;
    expectedHeader.insert(expectedHeader.end(), kMiColumns.begin(), kMiColumns.end());
    EXPECT_EQ(RowCells(*layer, 0), expectedHeader);
    EXPECT_EQ(layer->RawLine(0), "Line,Length_km," + CommaText(kMiColumns));
    EXPECT_EQ(layer->miXColumn, 3);
    EXPECT_EQ(layer->miYColumn, 4);
    EXPECT_EQ(layer->coordSys, "CoordSys Earth Projection 1, 104 Bounds (100, -50) (170, 0)");
    // Pen (2,2,255): MapInfo blue shown as MapInfo writes it.
    EXPECT_EQ(RowCells(*layer, 1),
              (std::vector<std::string>{"L1", "12.34", "1", "135.5", "-25.25", "0", "0", "2", "255", "2"}));
    EXPECT_EQ(layer->RawLine(1), "L1,12.34,1,135.5,-25.25,0,0,2,255,2");
    if (perVertex) {
      EXPECT_EQ(RowCells(*layer, 2), (std::vector<std::string>{"L1", "12.34", "1", "136.125", "-24.5", "0",
                                                               "1", "2", "255", "2"}));
      // The multipoint: one part per point.
      EXPECT_EQ(layer->Cell(5, 4), "1");
      EXPECT_EQ(layer->Cell(6, 4), "0");
    } else {
      EXPECT_EQ(layer->Cell(2, 2), "2");  // the next row is the multipoint's first part
    }
    // Rows per vertex: 2 + 3 + 4 + 1; per part: 1 + 3 + 3 + 1.
    EXPECT_EQ(layer->rowCount, perVertex ? 11 : 9);
    EXPECT_EQ(layer->features.size(), 4u);
    EXPECT_EQ(layer->features[0]->Count(), 2);  // the features keep every vertex either way
    EXPECT_EQ(layer->features[2]->sourceType, mitab::kCollection);
    EXPECT_EQ(layer->features[2]->PartCount(), 3);
  }
}

// An independent reader agrees on the features: count, values and every vertex.
TEST(TabGridLoad, AgreesWithOgrinfo) {
  for (const char* name :
       {"features_mga53.mif", "features_mga53.tab", "lines_lonlat.mif", "lines_lonlat.tab"}) {
    SCOPED_TRACE(name);
    const auto layer = LoadLayer(Fixture(name));
    const auto reference = test::ReadWithOgrinfo(Fixture(name));
    ASSERT_FALSE(reference.empty());
    ASSERT_EQ(layer->features.size(), reference.size());
    for (std::size_t f = 0; f < reference.size(); ++f) {
      SCOPED_TRACE(f);
      const POLYGON& feature = *layer->features[f];
      std::vector<double> coordinates;
      for (const FPoint& p : feature.points) coordinates.insert(coordinates.end(), {p.x, p.y});
      ASSERT_EQ(coordinates.size(), reference[f].coordinates.size());
      for (std::size_t i = 0; i < coordinates.size(); ++i)
        EXPECT_NEAR(coordinates[i], reference[f].coordinates[i], 1e-6);
      for (std::size_t i = 0; i < layer->fields.size(); ++i) {
        const auto it = reference[f].values.find(layer->fields[i].name);
        const std::string expected = it == reference[f].values.end() ? "" : it->second;
        const std::string& value = feature.attributes[i];
        if (IsFloat(expected) && IsFloat(value)) {
          EXPECT_DOUBLE_EQ(ToDouble(value, 0), ToDouble(expected, 0)) << layer->fields[i].name;
        } else {
          EXPECT_EQ(value, expected) << layer->fields[i].name;
        }
      }
    }
  }
}

// A native table is read in runs of ids on several cores; the runs are joined in id order, so
// every thread count gives what one gives: rows, raw lines, features, extents and column
// statistics. Deleted features are skipped wherever they fall, at a run's edges too.
TEST(TabGridLoad, ReadOnManyCoresEqualsOneCore) {
  constexpr int kFeatures = 5000;
  test::TempDir dir;
  const std::string path = dir.File("many.tab");
  {
    ScriptedPrompts prompts;
    ScopedPrompts scoped(prompts);
    MITAB writer;
    writer.coordSys = "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";
    for (const auto& [name, type, width, precision] :
         {std::tuple{"Name", kFieldChar, 30, 0}, {"Value", kFieldDecimal, 12, 2}}) {
      FieldType field;
      SetFieldName(field, name);
      field.typeCode = type;
      field.width = width;
      field.precision = precision;
      writer.fields.push_back(field);
    }
    for (int i = 0; i < kFeatures; ++i) {
      auto feature = std::make_unique<POLYGON>();
      const double x = 500000 + (i % 100) * 10.5;
      const double y = 7000000 + (i / 100) * 20.25;
      switch (i % 4) {
        case 0:  // two sections
          feature->BeginPart();
          for (int v = 0; v < 3; ++v) feature->AddPoint(x + v, y + v * 0.5);
          feature->BeginPart();
          for (int v = 0; v < 2; ++v) feature->AddPoint(x - v, y - 1);
          break;
        case 1:  // a closed outline
          for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 0.0}})
            feature->AddPoint(x + dx, y + dy);
          break;
        case 2: feature->AddPoint(x, y); break;
        default: feature->AddPoint(x, y), feature->AddPoint(x + 7.25, y + 1); break;
      }
      feature->attributes = {i % 7 == 0    ? "say \"hi\", " + std::to_string(i)
                             : i % 11 == 0 ? ""
                                           : "F" + std::to_string(i),
                             std::to_string(i * 0.25)};
      feature->colour = i % 5 == 0 ? 0x0000FF : 0x00FF00;
      writer.features.push_back(std::move(feature));
    }
    ASSERT_TRUE(writer.WriteTab(path));
  }
  // Deleted: the first and last features, a run of them across where runs meet, and others.
  std::vector<int> deleted = {1, 2, 1250, 1251, 1252, 2499, 2500, 2501, 2502, 3750, 4999, kFeatures};
  {
    GDALAllRegister();
    const char* const drivers[] = {"MapInfo File", nullptr};
    GDALDatasetH table = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, drivers, nullptr, nullptr);
    ASSERT_NE(table, nullptr);
    for (const int id : deleted)
      EXPECT_EQ(OGR_L_DeleteFeature(GDALDatasetGetLayer(table, 0), id), OGRERR_NONE);
    GDALClose(table);
  }

  for (const bool perVertex : {true, false}) {
    SCOPED_TRACE(perVertex);
    SetWorkerThreads(1);
    const auto one = LoadLayer(path, perVertex);
    SetWorkerThreads(8);
    const auto eight = LoadLayer(path, perVertex);
    SetWorkerThreads(0);

    // The features are those not deleted, in id order.
    ASSERT_EQ(one->features.size(), kFeatures - deleted.size());
    std::vector<std::string> ids;
    for (int id = 1; id <= kFeatures; ++id)
      if (std::find(deleted.begin(), deleted.end(), id) == deleted.end()) ids.push_back(std::to_string(id));
    std::vector<std::string> idsSeen;
    for (int r = 1; r < one->rowCount; ++r)
      if (one->Cell(2, r) != one->Cell(2, r - 1)) idsSeen.push_back(one->Cell(2, r));
    EXPECT_EQ(idsSeen, ids);

    EXPECT_EQ(eight->coordSys, one->coordSys);
    EXPECT_TRUE(one->coordSys.starts_with("CoordSys Earth Projection 8, 116"));
    ASSERT_EQ(eight->rowCount, one->rowCount);
    EXPECT_EQ(eight->columnCount, one->columnCount);
    ASSERT_EQ(eight->rawLines.Size(), one->rawLines.Size());
    for (int r = 0; r < one->rowCount; ++r) {
      ASSERT_EQ(RowCells(*eight, r), RowCells(*one, r)) << r;
      ASSERT_EQ(eight->RawLine(r), one->RawLine(r)) << r;
    }
    ASSERT_EQ(eight->features.size(), one->features.size());
    for (std::size_t f = 0; f < one->features.size(); ++f) {
      const POLYGON& a = *one->features[f];
      const POLYGON& b = *eight->features[f];
      ASSERT_EQ(b.points, a.points) << f;
      EXPECT_EQ(b.partStarts, a.partStarts) << f;
      EXPECT_EQ(b.attributes, a.attributes) << f;
      EXPECT_EQ(std::tie(b.sourceType, b.penWidth, b.colour, b.penPattern),
                std::tie(a.sourceType, a.penWidth, a.colour, a.penPattern))
          << f;
    }
    for (const int axis : {0, 1}) {
      const MinMax& a = one->dataExtents.at(axis);
      const MinMax& b = eight->dataExtents.at(axis);
      EXPECT_EQ(std::tie(b.min, b.max, b.count), std::tie(a.min, a.max, a.count));
    }
    EXPECT_EQ(eight->dataExtents.size(), one->dataExtents.size());

    ASSERT_TRUE(one->ComputeColumnStats(-1));
    ASSERT_TRUE(eight->ComputeColumnStats(-1));
    const auto statsOne = one->StatsTableRows();
    const auto statsEight = eight->StatsTableRows();
    ASSERT_EQ(statsEight.size(), statsOne.size());
    for (std::size_t r = 0; r < statsOne.size(); ++r)
      for (int c = 0; c < std::max(statsOne[r].Size(), statsEight[r].Size()); ++c)
        EXPECT_EQ(statsEight[r].Cell(c), statsOne[r].Cell(c)) << r << "," << c;
  }
}

TEST(TabGridLoad, DispatchByExtension) {
  test::TempDir dir;
  for (const char* ext : {".tab", ".dat", ".map", ".id"}) {
    std::filesystem::copy_file(Fixture(std::string("lines_lonlat") + ext),
                               dir.File(std::string("LINES") + (std::string(ext) == ".tab" ? ".TAB" : ext)));
  }
  // Capitals in the extension still make a MapInfo table.
  const auto upper = LoadLayer(dir.File("LINES.TAB"));
  EXPECT_TRUE(upper->vector);
  EXPECT_EQ(upper->features.size(), 8u);

  // Loaded as text, the same file is a plain table.
  TabGrid asText(dir.File("LINES.TAB"), true, false, false, true, false, false);
  EXPECT_FALSE(asText.loaded);
  EXPECT_TRUE(asText.features.empty());
  EXPECT_EQ(asText.miXColumn, -1);
  EXPECT_GT(asText.rowCount, 3);

  test::WriteFileBytes(dir.File("plain.txt"), "a,b\r\n1,2\r\n");
  const auto plain = LoadLayer(dir.File("plain.txt"));
  EXPECT_FALSE(plain->loaded);
  EXPECT_EQ(plain->Cell(1, 1), "2");

  // A missing MapInfo table is an empty layer that counts as loaded.
  const auto missing = LoadLayer(dir.File("nothing.tab"));
  EXPECT_TRUE(missing->loaded);
  EXPECT_FALSE(missing->vector);
  EXPECT_EQ(missing->rowCount, 0);
  EXPECT_EQ(missing->columnCount, 0);
}

TEST(TabGridLoad, ReloadReplacesTheLayer) {
  // A log, then a table, then another table: nothing of the one before stays.
  TabGrid layer(test::TestDataPath("las/sample_2.0.las"), true, false, false, false, false, false);
  ASSERT_TRUE(layer.isLas);
  layer.Load(Fixture("features_mga53.tab"), false);
  EXPECT_FALSE(layer.isLas);
  EXPECT_TRUE(layer.lasHeaderLines.empty());
  layer.Load(Fixture("lines_lonlat.mif"), false);
  EXPECT_EQ(layer.features.size(), 4u);
  EXPECT_EQ(layer.fields.size(), 2u);
  EXPECT_EQ(layer.labelFields.size(), 3u);
  EXPECT_EQ(layer.rowCount, 11);
  EXPECT_EQ(layer.coordSys, "CoordSys Earth Projection 1, 104 Bounds (100, -50) (170, 0)");
  layer.ClearFeatures();
  EXPECT_TRUE(layer.features.empty());
  EXPECT_EQ(layer.rowCount, 0);
}

TEST(TabGridLoad, DefaultsAndFolderFromPath) {
  TabGrid empty;
  EXPECT_TRUE(empty.oneRowPerVertex);
  EXPECT_TRUE(empty.showCoordSys);
  EXPECT_TRUE(empty.clearBackground);
  EXPECT_FALSE(empty.autoFixImage);
  EXPECT_EQ(empty.miXColumn, -1);
  EXPECT_TRUE(empty.coordSys.empty());
  EXPECT_EQ(empty.colours.colours.size(), 256u);

  TabGrid unloaded(Fixture("lines_lonlat.tab"), false, false, false, false, true, true);
  EXPECT_FALSE(unloaded.loaded);
  EXPECT_FALSE(unloaded.oneRowPerVertex);
  EXPECT_TRUE(unloaded.autoFixImage);
  unloaded.path = Fixture("lines_lonlat.tab");
  unloaded.SetFolderFromPath();
  EXPECT_EQ(unloaded.folder, TestDataPath("mapinfo/"));
  EXPECT_EQ(unloaded.baseName, "lines_lonlat");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

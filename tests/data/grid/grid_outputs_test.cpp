#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::GrdFixture;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

const char* const kUtm50 =
    "CoordSys Earth Projection 8, 104, \"m\", 117, 0, 0.9996, 500000, 10000000";

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

class GridOutputs : public ::testing::Test {
 protected:
  GridOutputs() : scoped_(prompts_) {}

  // A painted grid read from a .grd of the fixture's layout.
  std::unique_ptr<GridDataDB> Painted(const GrdFixture& fixture, const std::string& name = "a.grd") {
    WriteFileBytes(dir.File(name), fixture.Bytes());
    auto grid = std::make_unique<GridDataDB>(std::make_unique<GridImageHolder>());
    grid->SetFileName(dir.File(name));
    grid->LoadAndRender();
    grid->coordSys = kUtm50;
    return grid;
  }

  static GrdFixture Layout(int ne, int nv, double de, double dv) {
    GrdFixture fixture;
    fixture.NE = ne;
    fixture.NV = nv;
    fixture.DE = de;
    fixture.DV = dv;
    fixture.X0 = 1000;
    fixture.Y0 = 2000;
    return fixture;
  }

  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
  TempDir dir;
};

TEST_F(GridOutputs, OnePixelPerCellGivesTheWorldFileAndHeaderOfTheCellCentres) {
  const auto grid = Painted(Layout(1000, 2, 25, 25));
  ASSERT_EQ(grid->pixelsPerCell, 1);
  const int w = grid->PaintedWidth(), h = grid->PaintedHeight();
  EXPECT_EQ(grid->WorldFileText(w, h),
            Lines({" 25.000000", "0", "0", "-25.000000", " 1000.000000", " 2025.000000"}));
  EXPECT_EQ(grid->BilHeaderText(w, h),
            Lines({"DELTA_X_ORIGIN    0.0 M", "DELTA_Y_ORIGIN    0.0 M", "MAPUNITS          METERS",
                   "ULXMAP            1000 M", "ULYMAP            2025 M", "XDIM              25 M",
                   "YDIM              25 M", "NCOLS             1000", "NROWS             2",
                   "NBANDS             3", "!", "NW_X_PIXEL        1", "NW_Y_PIXEL        1",
                   "NE_X_PIXEL        1000", "NE_Y_PIXEL        1", "SW_X_PIXEL        1",
                   "SW_Y_PIXEL        2", "SE_X_PIXEL        1000", "SE_Y_PIXEL        2", "!",
                   "NBITS             8", "BYTEORDER         I", "SKIPBYTES         0",
                   "RECORDSKIPBYTES   0", "BANDROWBYTES      1000", "TOTALROWBYTES     3000",
                   "LAYOUT            BIL", "!", "BAND_RGB          1 2 3", "!",
                   "PRE_PROCESSING_LEVEL \"2A\"", "!"}));
  // The table's control points are the picture's corners, in line with the world file.
  EXPECT_EQ(grid->RasterTabText("a_L.bmp", false, w, h),
            Lines({"!table", "!version 300", "!charset WindowsLatin1", " ", "Definition Table",
                   "  File \"a_L.bmp\"", "  Type \"RASTER\"",
                   "  (987.500000,2037.500000) (0,0) Label \"Pt 1\",",
                   "  (25987.500000,2037.500000) (1000,0) Label \"Pt 2\",",
                   "  (987.500000,1987.500000) (0,2) Label \"Pt 3\"", kUtm50, "  Units \"m\"",
                   "  RasterStyle 4 1", "  RasterStyle 7 16777215"}));
}

TEST_F(GridOutputs, SmallGridsAreRegisteredAtTheirPixelsNotTheirCells) {
  // 100 x 50 cells are painted at 4 pixels per cell: a 400 x 200 picture.
  const auto grid = Painted(Layout(100, 50, 25, 25));
  ASSERT_EQ(grid->pixelsPerCell, 4);
  const int w = grid->PaintedWidth(), h = grid->PaintedHeight();
  ASSERT_EQ(w, 400);
  EXPECT_EQ(grid->WorldFileText(w, h),
            Lines({" 6.250000", "0", "0", "-6.250000", " 990.625000", " 3234.375000"}));
  const std::string bil = grid->BilHeaderText(w, h);
  for (const char* line : {"NCOLS             400\r\n", "NROWS             200\r\n", "NE_X_PIXEL        400\r\n",
                           "SE_Y_PIXEL        200\r\n", "BANDROWBYTES      400\r\n", "TOTALROWBYTES     1200\r\n",
                           "ULXMAP            990.625 M\r\n", "ULYMAP            3234.375 M\r\n",
                           "XDIM              6.25 M\r\n", "YDIM              6.25 M\r\n"})
    EXPECT_NE(bil.find(line), std::string::npos) << line;
  const std::string tab = grid->RasterTabText("a_L.bmp", false, w, h);
  for (const char* line : {"  (987.500000,3237.500000) (0,0) Label \"Pt 1\",\r\n",
                           "  (3487.500000,3237.500000) (400,0) Label \"Pt 2\",\r\n",
                           "  (987.500000,1987.500000) (0,200) Label \"Pt 3\"\r\n"})
    EXPECT_NE(tab.find(line), std::string::npos) << line;
}

TEST_F(GridOutputs, TallCellsPrintOneMinusSign) {
  const auto grid = Painted(Layout(1000, 3, 10, 20));
  const int w = grid->PaintedWidth(), h = grid->PaintedHeight();
  const std::string world = grid->WorldFileText(w, h);
  EXPECT_NE(world.find("\r\n-20.000000\r\n"), std::string::npos) << world;
  EXPECT_EQ(world.find("--"), std::string::npos);
  const std::string bil = grid->BilHeaderText(w, h);
  EXPECT_NE(bil.find("XDIM              10 M\r\n"), std::string::npos);
  EXPECT_NE(bil.find("YDIM              20 M\r\n"), std::string::npos);
}

TEST_F(GridOutputs, TableAloneCarriesTheMetadataBlock) {
  auto grid = Painted(Layout(1000, 2, 25, 25));
  const std::string display = "\"\\Encom\\Grid\\Display\\";
  struct Case {
    bool setLimits, equalise;
    const char* type;
  };
  for (const Case c : {Case{false, false, "1"}, Case{true, true, "3"}}) {
    grid->setLimits = c.setLimits;
    grid->histogram.equalise = c.equalise;
    grid->calcMin = 1e32f;
    grid->calcMax = 12.3f;
    grid->displayMin = -0.5f;
    grid->displayMax = 7.0f;
    ASSERT_TRUE(grid->SaveRasterTab(dir.File("a.tab")));
    const std::string tab = ReadFileBytes(dir.File("a.tab"));
    EXPECT_NE(tab.find("  File \"a.grd\"\r\n"), std::string::npos);
    EXPECT_NE(tab.find("(25987.500000,2037.500000) (1000,0)"), std::string::npos);
    EXPECT_NE(tab.find("  RasterStyle 6 1\r\nbegin_metadata\r\n\"\\Encom\" = \"\"\r\n\"\\Encom\\Grid\" = \"\"\r\n"),
              std::string::npos);
    EXPECT_NE(tab.find(display + "Type\" = \"" + c.type + "\"\r\n"), std::string::npos);
    const std::string limits = display + "MinCellValue\" = \"1E32\"\r\n" + display + "MaxCellValue\" = \"12.3\"\r\n" +
                               display + "Min Cell Value to Colour\" = \"-0.5\"\r\n" + display +
                               "Max Cell Value to Colour\" = \"7\"\r\n" + display + "SunHighlight\" = \"1\"\r\n";
    EXPECT_EQ(tab.find(limits) != std::string::npos, c.setLimits) << tab;
    EXPECT_EQ(tab.find("MinCellValue") != std::string::npos, c.setLimits);
    EXPECT_TRUE(tab.ends_with("\"\\IsReadOnly\" = \"FALSE\"\r\n\"MapInfo\" = \"\"\r\nend_metadata\r\n\r\n")) << tab;
    EXPECT_EQ(tab.find("RasterStyle 4"), std::string::npos);
  }
}

TEST_F(GridOutputs, HistogramTextBesideTheGrid) {
  auto grid = Painted(Layout(30, 20, 25, 25));
  grid->histogram.table[1] = 7;
  grid->histogram.counts[1] = 12;
  grid->histogram.cumulative[4095] = 600;
  ASSERT_TRUE(grid->SaveHistogramText(""));
  const std::string text = ReadFileBytes(dir.File("a.grd_histogram..xyz"));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4097);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4097);
  EXPECT_TRUE(text.starts_with("Index,Value,Count,Cumilative,Value\r\n0000,"));
  // The value runs over the calculated range (0 .. 599 cells of the fixture).
  const double step = 599.0 / 4096;
  EXPECT_NE(text.find("\r\n0001,0007,000012,"), std::string::npos);
  char last[64];
  std::snprintf(last, sizeof last, "\r\n4095,%04d,%06d,000600,%f\r\n", grid->histogram.table[4095],
                grid->histogram.counts[4095], 4095 * step);
  EXPECT_TRUE(text.ends_with(last)) << text.substr(text.size() - 60);
  // A ".txt" name is taken as given.
  ASSERT_TRUE(grid->SaveHistogramText(dir.File("h.txt")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("h.txt")));
}

TEST_F(GridOutputs, AGridWithoutAPictureWritesNothing) {
  GridDataDB grid(dir.File("none.grd"), false);
  EXPECT_FALSE(grid.SaveGeoreferencedImage(dir.File("none_L.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("none_L.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("none_L.bmpw")));
  EXPECT_TRUE(prompts_.Log().empty());
}

TEST_F(GridOutputs, WriteFailuresNameTheFile) {
  auto grid = Painted(Layout(30, 20, 25, 25));
  std::filesystem::create_directory(dir.File("a.grd_histogram..xyz"));
  EXPECT_FALSE(grid->SaveHistogramText(""));
  EXPECT_TRUE(prompts_.Saw("a.grd_histogram..xyz"));

  // The world file cannot replace a folder: the picture and its registrations are a set, so
  // none of them is written (a new picture would lie beside an old registration).
  std::filesystem::create_directory(dir.File("b.bmpw"));
  EXPECT_FALSE(grid->SaveGeoreferencedImage(dir.File("b.bmp")));
  ASSERT_FALSE(prompts_.Log().empty());
  EXPECT_EQ(prompts_.Log().back().title, "File Error - Filename: " + dir.File("b.bmpw"));
  EXPECT_NE(prompts_.Log().back().text.find("Unable to save image!"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.hdr")));
}

// gdalinfo's geotransform and size of a raster.
struct GdalGeoreference {
  int width = 0, height = 0;
  double originX = 0, originY = 0, pixelX = 0, pixelY = 0;
  bool coordinateSystem = false;
  std::string wkt;
};

GdalGeoreference GdalInfo(const std::string& path) {
  int exitCode = -1;
  const std::string json = test::RunCommand("gdalinfo -json '" + path + "' 2>/dev/null", &exitCode);
  EXPECT_EQ(exitCode, 0) << json;
  const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
  GdalGeoreference g;
  g.width = info["size"].toArray().at(0).toInt();
  g.height = info["size"].toArray().at(1).toInt();
  const QJsonArray t = info["geoTransform"].toArray();
  EXPECT_EQ(t.size(), 6) << json;
  if (t.size() == 6) {
    g.originX = t.at(0).toDouble();
    g.pixelX = t.at(1).toDouble();
    g.originY = t.at(3).toDouble();
    g.pixelY = t.at(5).toDouble();
  }
  g.wkt = info["coordinateSystem"].toObject()["wkt"].toString().toStdString();
  g.coordinateSystem = !g.wkt.empty();
  return g;
}

TEST_F(GridOutputs, GdalPlacesTheSavedPicturesWhereTheGridLies) {
  struct Case {
    int ne, nv;
    double de, dv;
  };
  for (const Case c : {Case{1000, 2, 25, 25}, Case{100, 50, 25, 25}, Case{333, 41, 10, 20}}) {
    SCOPED_TRACE(c.ne);
    const auto grid = Painted(Layout(c.ne, c.nv, c.de, c.dv), "g" + std::to_string(c.ne) + ".grd");
    const std::string bmp = dir.File("g" + std::to_string(c.ne) + "_L.bmp");
    ASSERT_TRUE(grid->SaveGeoreferencedImage(bmp));
    const int w = c.ne * grid->pixelsPerCell, h = c.nv * grid->pixelsPerCell;
    const double a = c.ne * c.de / w, e = c.nv * c.dv / h;
    const double west = 1000 - c.de / 2, north = 2000 - c.dv / 2 + c.nv * c.dv;
    // A 24-bit bitmap of the painted picture.
    const std::string bytes = ReadFileBytes(bmp);
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(test::Get<std::uint16_t>(bytes, 28), 24);
    // Every pixel is the painted one (rows of 666 pixels are padded to 2,000 bytes).
    const QImage read(QString::fromStdString(bmp));
    EXPECT_EQ(read.size(), QSize(w, h));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), *grid->display->PaintImage());

    const GdalGeoreference image = GdalInfo(bmp);
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_NEAR(image.originX, west, 1e-9);
    EXPECT_NEAR(image.originY, north, 1e-9);
    EXPECT_NEAR(image.pixelX, a, 1e-9);
    EXPECT_NEAR(image.pixelY, -e, 1e-9);

    // The raster table beside a blank GeoTIFF of the same size places it the same way.
    const std::string stem = dir.File("blank" + std::to_string(c.ne));
    int exitCode = -1;
    const std::string made = test::RunCommand("gdal_create -of GTiff -outsize " + std::to_string(w) + " " +
                                                  std::to_string(h) + " -bands 1 -ot Byte '" + stem + ".tif' 2>&1",
                                              &exitCode);
    ASSERT_EQ(exitCode, 0) << made;
    std::filesystem::copy_file(dir.File("g" + std::to_string(c.ne) + "_L.tab"), stem + ".tab");
    const GdalGeoreference table = GdalInfo(stem + ".tif");
    EXPECT_NEAR(table.originX, west, 1e-9);
    EXPECT_NEAR(table.originY, north, 1e-9);
    EXPECT_NEAR(table.pixelX, a, 1e-9);
    EXPECT_NEAR(table.pixelY, -e, 1e-9);
    EXPECT_TRUE(table.coordinateSystem);

    // The BIL header beside a raw picture of that size: its pixel size is exact, so the right
    // and bottom edges fall where the grid ends (a size rounded from 6.25 to 6 put them 100 m off).
    const std::string raw = dir.File("raw" + std::to_string(c.ne));
    test::WriteFileBytes(raw + ".bil", std::string(static_cast<std::size_t>(w) * h * 3, '\0'));
    std::filesystem::copy_file(dir.File("g" + std::to_string(c.ne) + "_L.hdr"), raw + ".hdr");
    const GdalGeoreference bil = GdalInfo(raw + ".bil");
    EXPECT_EQ(bil.width, w);
    EXPECT_EQ(bil.height, h);
    EXPECT_NEAR(bil.originX, west, 1e-9);
    EXPECT_NEAR(bil.originY, north, 1e-9);
    EXPECT_NEAR(bil.originX + w * bil.pixelX, west + c.ne * c.de, 1e-6);
    EXPECT_NEAR(bil.originY + h * bil.pixelY, north - c.nv * c.dv, 1e-6);
  }
}

TEST_F(GridOutputs, ALonLatPictureReachesItsFarEdgeAndIsRegisteredInDegrees) {
  // Real magnetics warped to WGS 84 in cells of 1/30 degree (44 x 27 cells).
  test::CopyGridFixtures(dir, {"mag_lonlat.ers", "mag_lonlat"});
  auto grid = std::make_unique<GridDataDB>(std::make_unique<GridImageHolder>());
  grid->SetFileName(dir.File("mag_lonlat.ers"));
  grid->LoadAndRender();
  ASSERT_TRUE(grid->loaded);
  grid->coordSys = "CoordSys Earth Projection 1, 104";
  const std::string bmp = dir.File("mag_lonlat_L.bmp");
  ASSERT_TRUE(grid->SaveGeoreferencedImage(bmp));
  const int w = grid->PaintedWidth(), h = grid->PaintedHeight();

  // GDAL's reading of the grid file gives the corners the picture must cover.
  const GdalGeoreference source = GdalInfo(dir.File("mag_lonlat.ers"));
  const double east = source.originX + source.width * source.pixelX;
  const double south = source.originY + source.height * source.pixelY;
  // The world file, and the raster table beside a blank GeoTIFF of the picture's size.
  int exitCode = -1;
  const std::string made = test::RunCommand("gdal_create -of GTiff -outsize " + std::to_string(w) + " " +
                                                std::to_string(h) + " -bands 1 -ot Byte '" + dir.File("blank.tif") +
                                                "' 2>&1",
                                            &exitCode);
  ASSERT_EQ(exitCode, 0) << made;
  std::filesystem::copy_file(dir.File("mag_lonlat_L.tab"), dir.File("blank.tab"));
  for (const std::string& path : {bmp, dir.File("blank.tif")}) {
    SCOPED_TRACE(path);
    const GdalGeoreference picture = GdalInfo(path);
    EXPECT_EQ(picture.width, w);
    EXPECT_NEAR(picture.originX, source.originX, 1e-9);
    EXPECT_NEAR(picture.originY, source.originY, 1e-9);
    EXPECT_NEAR(picture.originX + w * picture.pixelX, east, 1e-9);
    EXPECT_NEAR(picture.originY + h * picture.pixelY, south, 1e-9);
  }
  EXPECT_EQ(GdalInfo(dir.File("blank.tif")).wkt.rfind("GEOGCRS", 0), 0u);
  const std::string tab = ReadFileBytes(dir.File("mag_lonlat_L.tab"));
  EXPECT_NE(tab.find("\r\n  Units \"degree\"\r\n"), std::string::npos) << tab;
  EXPECT_EQ(tab.find("Units \"m\""), std::string::npos) << tab;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

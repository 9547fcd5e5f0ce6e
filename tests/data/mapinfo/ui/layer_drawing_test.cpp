// Drawing map layers into images: stored features, features read from a table, raster
// registrations.

#include "data/mapinfo/ui/layer_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>

#include "data/mapinfo/mitab_writer.h"
#include "data/mapinfo/tab_grid.h"
#include "platform/mitab.h"
#include "platform/qt_colour.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

QImage Blank(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::gray);
  return image;
}

bool IsWhite(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

// Counts dark pixels (text, antialiased or not) within radius of (x, y).
int Dark(const QImage& image, int x, int y, int radius) {
  int count = 0;
  for (int j = y - radius; j <= y + radius; ++j)
    for (int i = x - radius; i <= x + radius; ++i)
      if (image.valid(i, j) &&
          std::max({qRed(image.pixel(i, j)), qGreen(image.pixel(i, j)), qBlue(image.pixel(i, j))}) < 110)
        ++count;
  return count;
}

// Counts pixels of colour within radius of (x, y).
int Near(const QImage& image, int x, int y, int radius, QRgb colour) {
  int count = 0;
  for (int j = y - radius; j <= y + radius; ++j)
    for (int i = x - radius; i <= x + radius; ++i)
      if (image.valid(i, j) && image.pixel(i, j) == colour) ++count;
  return count;
}

std::unique_ptr<POLYGON> Line(std::initializer_list<std::pair<double, double>> points, int colour) {
  auto polygon = std::make_unique<POLYGON>();
  for (const auto& [x, y] : points) polygon->AddPoint(x, y);
  polygon->colour = colour;
  return polygon;
}

TabGrid& StoredLayer(MITAB& layer) {
  layer.loaded = layer.vector = layer.storedFeatures = true;
  layer.features.push_back(Line({{0, 50}, {100, 50}}, 0x0000FF));  // red in 0x00BBGGRR
  layer.features.push_back(Line({{80, 80}}, 0x00FF00));
  return layer;
}

TEST(DrawLayer, StoredFeaturesThroughTheirOwnExtentsWhenNoneWereSet) {
  MITAB layer;
  StoredLayer(layer);
  layer.clearBackground = true;
  QImage image = Blank(101, 101);
  EXPECT_EQ(DrawLayer(layer, &image, false), QSize(101, 101));
  EXPECT_EQ(layer.image, &image);
  EXPECT_EQ(layer.dataExtents[0].min, 0);
  EXPECT_EQ(layer.dataExtents[1].max, 80);
  const int row = layer.ToPixelY(50);
  EXPECT_EQ(image.pixel(50, row), qRgb(255, 0, 0));
  // A one-vertex feature is a black dot whatever its colour.
  EXPECT_GT(Near(image, layer.ToPixelX(80), layer.ToPixelY(80), 2, qRgb(0, 0, 0)), 4);
  EXPECT_TRUE(IsWhite(image, 10, 10));
}

TEST(DrawLayer, FitExamples) {
  TabGrid layer;
  layer.dataExtents[0].Add(0);
  layer.dataExtents[0].Add(1000);
  layer.dataExtents[1].Add(0);
  layer.dataExtents[1].Add(1000);
  layer.screenExtents[4].Add(0);
  layer.screenExtents[4].Add(400);
  layer.screenExtents[5].Add(0);
  layer.screenExtents[5].Add(200);
  layer.Fit();
  EXPECT_FLOAT_EQ(layer.xScale, 200);
  EXPECT_FLOAT_EQ(layer.yScale, 200);
  EXPECT_EQ(layer.ToPixelX(500), 100);
  EXPECT_EQ(layer.ToPixelY(500), 100);
  EXPECT_EQ(layer.ToPixelY(1000), 0);
}

TEST(DrawLayer, WithoutClearingEarlierDrawingStays) {
  MITAB layer;  // a writer does not clear
  StoredLayer(layer);
  QImage image = Blank(101, 101);
  DrawLayer(layer, &image);
  EXPECT_EQ(image.pixel(10, 10), QColor(Qt::gray).rgb());
  EXPECT_EQ(image.pixel(50, layer.ToPixelY(50)), qRgb(255, 0, 0));
  // Not loaded: nothing; a null image only forgets the image.
  layer.loaded = false;
  QImage other = Blank(10, 10);
  DrawLayer(layer, &other);
  EXPECT_EQ(other.pixel(5, 5), QColor(Qt::gray).rgb());
  layer.loaded = true;
  DrawLayer(layer, nullptr);
  EXPECT_EQ(layer.image, nullptr);
}

class DrawTable : public ::testing::Test {
 protected:
  DrawTable() : scoped_(prompts_) {
    MITAB writer;
    writer.coordSys = "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";
    FieldType name;
    SetFieldName(name, "Name");
    name.typeCode = kFieldChar;
    name.width = 10;
    writer.fields = {name};
    auto line = Line({{0, 0}, {1000, 1000}}, 0x00FF00);
    line->attributes = {"WWWWWWWW"};
    auto region = Line({{0, 1000}, {400, 1000}, {400, 600}, {0, 1000}}, 0xFF0000);
    region->attributes = {"R"};
    auto point = Line({{900, 100}}, 0x0000FF);
    point->attributes = {"P"};
    writer.features.push_back(std::move(line));
    writer.features.push_back(std::move(region));
    writer.features.push_back(std::move(point));
    path_ = dir_.File("drawn.tab");
    EXPECT_TRUE(writer.WriteTab(path_));
  }
  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
  std::string path_;
};

TEST_F(DrawTable, PensDotsRingsAndCaption) {
  TabGrid layer(path_, true, false, false, false, false, false);
  ASSERT_TRUE(layer.loaded && layer.vector);
  layer.labelFeatures = false;
  layer.dataExtents[0].Reset();
  layer.dataExtents[0].Add(0);
  layer.dataExtents[0].Add(1000);
  layer.dataExtents[1].Reset();
  layer.dataExtents[1].Add(0);
  layer.dataExtents[1].Add(1000);
  QImage image = Blank(201, 201);
  DrawLayer(layer, &image);
  EXPECT_GT(Near(image, layer.ToPixelX(500), layer.ToPixelY(500), 1, qRgb(0, 255, 0)), 0);
  EXPECT_EQ(image.pixel(layer.ToPixelX(200), layer.ToPixelY(1000)), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(layer.ToPixelX(400), layer.ToPixelY(800)), qRgb(0, 0, 255));
  EXPECT_GT(Near(image, layer.ToPixelX(900), layer.ToPixelY(100), 1, qRgb(255, 0, 0)), 0);
  EXPECT_TRUE(IsWhite(image, 150, 20));
  EXPECT_FALSE(layer.coordSys.empty());
  // The clause is written at the foot.
  EXPECT_GT(Dark(image, 30, 195, 6), 10);
  layer.showCoordSys = false;
  DrawLayer(layer, &image);
  EXPECT_EQ(Dark(image, 30, 195, 6), 0);
}

TEST_F(DrawTable, CheckedFieldsAreWrittenAlongFeatures) {
  TabGrid layer(path_, true, false, false, false, false, false);
  layer.showCoordSys = false;
  ASSERT_EQ(layer.labelFields.size(), 2u);
  QImage plain = Blank(301, 301);
  layer.labelFields[0].checked = false;
  DrawLayer(layer, &plain);
  QImage labelled = Blank(301, 301);
  layer.labelFields[0].checked = true;
  layer.labelFields[1].checked = true;  // MI_ItemIndex
  DrawLayer(layer, &labelled);
  // The line's labels sit about its middle, the point's beside the point.
  EXPECT_EQ(Dark(plain, 150, 150, 40), 0);
  EXPECT_GT(Dark(labelled, 150, 150, 40), 30);
  EXPECT_EQ(Dark(plain, 265, 280, 15), 0);
  EXPECT_GT(Dark(labelled, 265, 280, 15), 10);
}

TEST(DrawRaster, PictureFittedToTheParentWithControlPoints) {
  test::TempDir dir;
  QImage picture(1000, 500, QImage::Format_RGB32);
  picture.fill(Qt::white);
  ASSERT_TRUE(picture.save(QString::fromStdString(dir.File("image.png"))));
  test::WriteFileBytes(dir.File("raster.tab"),
                       "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
                       "  File \"image.png\"\r\n  Type \"RASTER\"\r\n"
                       "  (500000,7000000) (0,499) Label \"Pt 1\",\r\n"
                       "  (600000,7000000) (999,499) Label \"Pt 2\",\r\n"
                       "  (600000,7050000) (999,0) Label \"Pt 3\"\r\n"
                       "  CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000\r\n");
  TabGrid layer(dir.File("raster.tab"), true, false, false, false, false, false);
  ASSERT_TRUE(layer.loaded);
  ASSERT_FALSE(layer.vector);
  QImage image;
  EXPECT_EQ(DrawLayer(layer, &image, false, QSize(800, 800)), QSize(800, 400));
  EXPECT_EQ(image.size(), QSize(1000, 500));
  EXPECT_EQ(image.pixel(999, 0), qRgb(255, 0, 255));
  EXPECT_EQ(image.pixel(0, 499), qRgb(255, 0, 255));
  EXPECT_TRUE(IsWhite(image, 500, 250));
  EXPECT_EQ(layer.dataExtents[0].min, 500000);
  EXPECT_EQ(layer.dataExtents[0].max, 600000);
  EXPECT_EQ(layer.dataExtents[1].max, 7050000);
  EXPECT_EQ(DrawLayer(layer, &image, false, QSize(300, 900)), QSize(300, 150));
  // The georeference drawing read places the overlay.
  ASSERT_TRUE(layer.SaveKml(53));
  const std::string kml = test::ReadFileBytes(dir.File("raster.kml"));
  EXPECT_NE(kml.find("<href>image.png</href>"), std::string::npos);
  EXPECT_NE(kml.find("\t\t\t135.0000000000000,-27.12246964"), std::string::npos) << kml;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

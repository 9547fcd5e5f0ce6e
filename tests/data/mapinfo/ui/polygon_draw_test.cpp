// Drawing one outline into an image.

#include "data/mapinfo/ui/polygon_draw.h"

#include <gtest/gtest.h>

#include <QImage>

#include "data/mapinfo/polygon.h"
#include "platform/qt_colour.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

QImage White() {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(PolygonDraw, OutlineIsFittedAndClosedInItsColour) {
  // World y grows upwards, so (0, 100) is the image's top-left pixel.
  POLYGON corner;
  for (const FPoint& p : {FPoint{0, 100}, FPoint{100, 100}, FPoint{0, 0}}) corner.AddPoint(p.x, p.y);
  corner.colour = 0x0000FF;  // red
  QImage image = White();
  DrawPolygon(corner, &image);
  const QRgb red = ToQRgb(0x0000FF);
  EXPECT_EQ(image.pixel(50, 0), red);   // the top side
  EXPECT_EQ(image.pixel(0, 50), red);   // the closing side back to the first vertex
  EXPECT_EQ(image.pixel(50, 50), red);  // the diagonal
  EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255));

  // Vertex marks are filled black.
  corner.showVertices = true;
  QImage marked = White();
  DrawPolygon(corner, &marked);
  const auto blackPixels = [](const QImage& drawn) {
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) count += drawn.pixel(x, y) == qRgb(0, 0, 0);
    return count;
  };
  EXPECT_EQ(blackPixels(image), 0);
  EXPECT_GT(blackPixels(marked), 0);
}

TEST(PolygonDraw, NothingWithoutVerticesOrImage) {
  POLYGON empty;
  QImage image = White();
  DrawPolygon(empty, &image);
  EXPECT_EQ(image, White());
  DrawPolygon(empty, nullptr);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

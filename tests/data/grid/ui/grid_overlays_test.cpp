// Layers, the digitised polygon and the profile line drawn over a grid's image, in the grid's
// frame: p pixels per cell both ways, whatever the cells' shape.

#include <gtest/gtest.h>

#include <QImage>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/mapinfo/polygon.h"
#include "data/mapinfo/tab_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/support/shown_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::DrawnPixels;
using test::ImageOf;
using test::ShownGrid;

// 20 x 10 cells of 10 east by 20 north from (1000, 2000): a world square of 200 shown on an
// image of 80 x 40 pixels.
std::unique_ptr<GridDataDB> TallCellGrid() { return ShownGrid(20, 10, 10, 20, 1005, 2010); }

// The centres of column 5, row 2 and of column 15, row 7: a square of 100 x 100.
constexpr double kWest = 1055, kSouth = 2050, kEast = 1155, kNorth = 2150;

// Pixel columns of column 5 and 15, pixel rows of rows 7 and 2 (row 0 is at the bottom).
void ExpectOnCornerCells(const QRect& drawn) {
  ASSERT_FALSE(drawn.isNull());
  EXPECT_GE(drawn.left(), 20);
  EXPECT_LE(drawn.left(), 23);
  EXPECT_GE(drawn.right(), 60);
  EXPECT_LE(drawn.right(), 63);
  EXPECT_GE(drawn.top(), 8);
  EXPECT_LE(drawn.top(), 11);
  EXPECT_GE(drawn.bottom(), 28);
  EXPECT_LE(drawn.bottom(), 31);
}

TEST(GridOverlays, SquareLayerLandsOnItsCornerCellsOverCellsTwiceAsTallAsWide) {
  test::TempDir folder;
  const std::string tab = folder.File("square.tab");
  test::WriteOgrTable(tab, {"POLYGON((1055 2050,1155 2050,1155 2150,1055 2150,1055 2050))"});
  auto grid = TallCellGrid();
  grid->LoadOverlay(tab);
  ASSERT_NE(grid->OverlayLayer.layer, nullptr);
  ExpectOnCornerCells(DrawnPixels(ImageOf(*grid)));
  // The clean image keeps the rendered picture.
  auto& holder = static_cast<GridImageHolder&>(*grid->display);
  EXPECT_TRUE(DrawnPixels(holder.clean).isNull());
  grid->RestoreCleanImage();
  EXPECT_TRUE(DrawnPixels(ImageOf(*grid)).isNull());
}

TEST(GridOverlays, ProfileLineEndsOnItsCells) {
  auto grid = TallCellGrid();
  VECTOR line;
  line.Set(kWest, kSouth, kEast, kNorth);
  grid->SampleProfile(line);
  grid->DrawProfile();
  ExpectOnCornerCells(DrawnPixels(ImageOf(*grid)));
  QImage& image = ImageOf(*grid);
  EXPECT_EQ(image.pixel(22, 30), qRgb(0, 0, 0));  // the start, in column 5 row 2
  // A new profile redraws from the clean image: the old line is gone.
  line.Set(kWest, kNorth, kWest + 10, kNorth);
  grid->SampleProfile(line);
  grid->DrawProfile();
  EXPECT_EQ(image.pixel(22, 30), qRgb(255, 255, 255));
}

TEST(GridOverlays, DigitisedPolygonIsAMagentaClosedOutlineOnItsCells) {
  auto grid = TallCellGrid();
  POLYGON polygon;
  polygon.AddPoint(kWest, kSouth);
  polygon.AddPoint(kEast, kSouth);
  polygon.AddPoint(kEast, kNorth);
  polygon.colour = 0x00FF00FF;
  polygon.showVertices = true;
  grid->DrawPolygonOverlay(&polygon);
  const QImage& image = ImageOf(*grid);
  const QRect drawn = DrawnPixels(image);
  // The vertex marks reach 2 pixels beyond the vertices.
  EXPECT_EQ(drawn, QRect(QPoint(22 - 2, 10 - 2), QPoint(62 + 2, 30 + 2)));
  // The closing edge from the last vertex back to the first runs along the diagonal.
  EXPECT_EQ(image.pixel(42, 20), qRgb(255, 0, 255));
  grid->DrawPolygonOverlay(nullptr);  // nothing to draw
}

TEST(GridOverlays, OnlyExistingVectorLayersAreLoadedAndDrawn) {
  test::TempDir folder;
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  auto grid = TallCellGrid();
  // A raster registration of an existing image loads but draws nothing, without a message.
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.File("photo.png"))));
  test::WriteFileBytes(folder.File("photo.tab"),
                       "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
                       "  File \"photo.png\"\r\n  Type \"RASTER\"\r\n"
                       "  (1000,2000) (0,8) Label \"Pt 1\",\r\n  (1200,2000) (8,8) Label \"Pt 2\",\r\n"
                       "  (1200,2200) (8,0) Label \"Pt 3\"\r\n");
  grid->LoadOverlay(folder.File("photo.tab"));
  ASSERT_NE(grid->OverlayLayer.layer, nullptr);
  EXPECT_FALSE(grid->OverlayLayer.layer->vector);
  EXPECT_EQ(ImageOf(*grid).size(), QSize(80, 40));
  EXPECT_TRUE(DrawnPixels(ImageOf(*grid)).isNull());
  // A plain text table neither.
  grid->LoadIpdOverlay(folder.Write("notes.txt", "a,b\r\n1,2\r\n"));
  EXPECT_TRUE(DrawnPixels(ImageOf(*grid)).isNull());
  EXPECT_TRUE(prompts.Log().empty());
  // A missing file leaves the slot as it was.
  TabGrid* before = grid->OverlayLayer.layer.get();
  grid->LoadOverlay(folder.File("missing.tab"));
  EXPECT_EQ(grid->OverlayLayer.layer.get(), before);
  grid->DrawOverlay(nullptr);
  // The tenement slot of a window grid starts with an empty layer that draws nothing.
  ASSERT_NE(grid->TenementLayer.layer, nullptr);
  grid->DrawOverlay(grid->TenementLayer.layer.get());
  EXPECT_TRUE(DrawnPixels(ImageOf(*grid)).isNull());
}

// An .ipd line file: four lines of heading, then one point per row.
std::string Ipd(double x, double y) {
  return "IPD\r\nline 1\r\nX,Y\r\n-,-\r\n" + std::to_string(x) + "," + std::to_string(y) + "\r\n";
}

TEST(GridOverlays, AnUnchangedLayerFileIsReusedAndAChangedOneReadAgain) {
  test::TempDir folder;
  const std::string ipd = folder.Write("survey.ipd", Ipd(1055, 2050));
  auto grid = TallCellGrid();
  grid->LoadIpdOverlay(ipd);
  TabGrid* first = grid->IpdLayer.layer.get();
  ASSERT_NE(first, nullptr);
  const QImage once = ImageOf(*grid).copy();
  EXPECT_FALSE(DrawnPixels(once).isNull());
  EXPECT_TRUE(DrawnPixels(once).contains(21, 29));  // the point, in column 5 row 2
  grid->RestoreCleanImage();
  grid->LoadIpdOverlay(ipd);
  EXPECT_EQ(grid->IpdLayer.layer.get(), first);
  EXPECT_EQ(ImageOf(*grid), once);  // the same picture

  // Rewritten (another size): read again and drawn where the new point lies.
  test::WriteFileBytes(ipd, Ipd(1155.5, 2150));
  grid->RestoreCleanImage();
  grid->LoadIpdOverlay(ipd);
  EXPECT_NE(grid->IpdLayer.layer.get(), first);
  EXPECT_TRUE(DrawnPixels(ImageOf(*grid)).contains(61, 9));
  EXPECT_FALSE(DrawnPixels(ImageOf(*grid)).contains(21, 29));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

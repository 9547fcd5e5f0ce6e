// What the tile passes draw over a grid: the full steps after a render and the light steps
// while digitising or showing a profile.

#include "gridwindow/ui/grid_overlay_steps.h"

#include <gtest/gtest.h>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/mapinfo/polygon.h"
#include "data/mapinfo/tab_grid.h"
#include "tests/support/shown_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ImageOf;

// Something drawn within 2 pixels of (x, y).
bool DrawnNear(const QImage& image, int x, int y) {
  for (int j = y - 2; j <= y + 2; ++j)
    for (int i = x - 2; i <= x + 2; ++i)
      if (image.valid(i, j) && image.pixel(i, j) != qRgb(255, 255, 255)) return true;
  return false;
}

// A grid of 20 x 10 cells of 10 x 20 over 1000..1200 x 2000..2200 (80 x 40 pixels) in a folder
// with a tenement table (a line down pixel column 2), an overlay table (column 78), the grid's
// .con file (along pixel row 2), two .ipd files (the first a point at pixel 40, 38, the second
// one at 40, 20) and a digitised triangle.
class OverlaySteps : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_ = test::ShownGrid(20, 10, 10, 20, 1005, 2010, 4, folder_.File("survey.grd"));
    choices_.tenementFile = folder_.File("tenements.tab");
    test::WriteOgrTable(choices_.tenementFile, {"LINESTRING(1005 2010,1005 2190)"});
    choices_.overlayFile = folder_.File("overlay.tab");
    test::WriteOgrTable(choices_.overlayFile, {"LINESTRING(1195 2010,1195 2190)"});
    test::WriteFileBytes(folder_.File("survey.con"), test::ConBytes({{{1050, 2190}, {1150, 2190}}}));
    test::WriteFileBytes(folder_.File("b.ipd"), "IPD\r\n1\r\nX,Y\r\n-\r\n1100,2100\r\n");
    test::WriteFileBytes(folder_.File("a.ipd"), "IPD\r\n1\r\nX,Y\r\n-\r\n1100,2010\r\n");
    triangle_.AddPoint(1090, 2120);
    triangle_.AddPoint(1110, 2120);
    triangle_.AddPoint(1100, 2140);
    triangle_.colour = 0x00FF00FF;
    triangle_.showVertices = true;
  }

  const QImage& Image() { return ImageOf(*grid_); }
  bool Tenement() { return DrawnNear(Image(), 2, 20); }
  bool Overlay() { return DrawnNear(Image(), 78, 20); }
  bool Con() { return DrawnNear(Image(), 40, 2); }
  bool FirstIpd() { return DrawnNear(Image(), 40, 38); }
  bool SecondIpd() { return DrawnNear(Image(), 40, 20); }
  bool Polygon() { return Image().pixel(40, 16) == qRgb(255, 0, 255); }  // the triangle's base

  test::TempDir folder_;
  std::unique_ptr<GridDataDB> grid_;
  OverlayChoices choices_;
  POLYGON triangle_;
};

TEST_F(OverlaySteps, FullPassDrawsEveryChosenLayer) {
  choices_.conIfExists = true;
  RunFullOverlaySteps(*grid_, choices_);
  EXPECT_TRUE(Tenement());
  EXPECT_TRUE(Overlay());
  EXPECT_TRUE(Con());
  EXPECT_TRUE(FirstIpd());
  EXPECT_FALSE(SecondIpd());
  EXPECT_FALSE(Polygon());  // none digitised
  // The .con file is the one left in the overlay slot.
  ASSERT_NE(grid_->OverlayLayer.layer, nullptr);
  EXPECT_EQ(grid_->OverlayLayer.path, folder_.File("survey.con"));
}

TEST_F(OverlaySteps, ChoicesLeaveTheirLayersOut) {
  choices_.showTenement = false;
  choices_.overlayFile.clear();
  choices_.ipdIfExists = false;
  choices_.digitised = &triangle_;
  RunFullOverlaySteps(*grid_, choices_);
  EXPECT_FALSE(Tenement());
  EXPECT_FALSE(Overlay());
  EXPECT_FALSE(Con());  // unchecked at start
  EXPECT_FALSE(FirstIpd());
  EXPECT_TRUE(Polygon());
}

TEST_F(OverlaySteps, WhileDigitisingTenementAndOverlayWaitForTheNextFullPass) {
  choices_.conIfExists = true;
  RunFullOverlaySteps(*grid_, choices_);
  choices_.digitised = &triangle_;  // the first vertex
  RunLightOverlaySteps(*grid_, choices_, false, true);
  EXPECT_FALSE(Tenement());
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(Con());
  EXPECT_TRUE(FirstIpd());
  EXPECT_TRUE(Polygon());
  RunFullOverlaySteps(*grid_, choices_);
  EXPECT_TRUE(Tenement());
  EXPECT_TRUE(Overlay());
  EXPECT_TRUE(Polygon());
}

TEST_F(OverlaySteps, LightPassWithoutDigitisingOnlyDrawsTheShownProfile) {
  RunFullOverlaySteps(*grid_, choices_);
  const QImage full = Image().copy();
  RunLightOverlaySteps(*grid_, choices_, false, false);
  EXPECT_EQ(Image(), full);
  VECTOR line;
  line.Set(1105, 2030, 1105, 2170);  // pixel column 42
  grid_->SampleProfile(line);
  RunLightOverlaySteps(*grid_, choices_, false, false);
  EXPECT_FALSE(DrawnNear(Image(), 42, 20));
  RunLightOverlaySteps(*grid_, choices_, true, false);
  EXPECT_TRUE(DrawnNear(Image(), 42, 20));
  EXPECT_TRUE(Tenement());  // the overlays are drawn again under the profile line
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

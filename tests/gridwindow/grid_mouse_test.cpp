// The mouse on grid tiles without the window: mode, zoom box, pan, read-out, probe and wheel.

#include "gridwindow/grid_mouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/grid/grid_texts.h"
#include "tests/support/shown_grid.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(GridMouseMode, DigitisingWinsOverProfileWhichWinsOverNormal) {
  EXPECT_EQ(DecideMouseMode(true, true), GridMouseMode::Digitising);
  EXPECT_EQ(DecideMouseMode(true, false), GridMouseMode::Digitising);
  EXPECT_EQ(DecideMouseMode(false, true), GridMouseMode::Profile);
  EXPECT_EQ(DecideMouseMode(false, false), GridMouseMode::Normal);
}

TEST(BoxZoom, BoxFillsThePanelWithItsCornerAtThePanelsCorner) {
  // 100 wide and 50 high in a 400 x 300 panel: the width decides.
  BoxZoom zoom = LeftRelease(40, 20, 140, 70, 400, 300, 800);
  ASSERT_EQ(zoom.kind, BoxZoom::Kind::Zoom);
  EXPECT_EQ(zoom.factor, 0.25f);
  EXPECT_EQ(ZoomedSide(200, zoom.factor), 800);
  EXPECT_EQ(ZoomedSide(150, zoom.factor), 600);
  EXPECT_EQ(zoom.left, -160);
  EXPECT_EQ(zoom.top, -80);
  // The box's corner, scaled, lands at the panel's corner.
  EXPECT_EQ(zoom.left + 40 / zoom.factor, 0);

  // A tall box: its height against the panel's height; truncation toward zero.
  zoom = LeftRelease(3, 7, 53, 157, 400, 200, 800);
  ASSERT_EQ(zoom.kind, BoxZoom::Kind::Zoom);
  EXPECT_EQ(zoom.factor, 0.75f);
  EXPECT_EQ(zoom.left, -4);   // -3 / 0.75
  EXPECT_EQ(zoom.top, -9);    // -9.33
  EXPECT_EQ(ZoomedSide(100, zoom.factor), 133);
}

TEST(BoxZoom, OtherDragsClicksAndEmptyPanels) {
  struct Case {
    int sx, sy, ex, ey, panelW, panelH;
    BoxZoom::Kind kind;
  };
  const Case cases[] = {
      {140, 70, 40, 20, 400, 300, BoxZoom::Kind::Extents},  // up and left
      {140, 20, 40, 70, 400, 300, BoxZoom::Kind::Extents},  // down and left
      {40, 70, 140, 20, 400, 300, BoxZoom::Kind::Extents},  // up and right
      {40, 20, 140, 20, 400, 300, BoxZoom::Kind::Extents},  // flat
      {40, 20, 40, 20, 400, 300, BoxZoom::Kind::Nothing},   // click
      {40, 20, 140, 70, 0, 300, BoxZoom::Kind::Nothing},    // width decides, no width
      {40, 20, 60, 70, 400, 0, BoxZoom::Kind::Nothing},     // height decides, no height
      {40, 20, 140, 70, -5, -5, BoxZoom::Kind::Nothing},
  };
  for (const Case& c : cases) {
    const BoxZoom zoom = LeftRelease(c.sx, c.sy, c.ex, c.ey, c.panelW, c.panelH, 800);
    EXPECT_EQ(zoom.kind, c.kind) << c.sx << "," << c.sy << " -> " << c.ex << "," << c.ey << " in " << c.panelW;
  }
}

TEST(BoxZoom, ATinyBoxNeverMakesAnImagePastTheWidgetLimit) {
  // A 1-pixel box over a panel of 4000 on an image of 100,000 pixels would make it 4e8 wide.
  const BoxZoom zoom = LeftRelease(10, 10, 11, 11, 4000, 3000, 100000);
  ASSERT_EQ(zoom.kind, BoxZoom::Kind::Zoom);
  EXPECT_GT(zoom.factor, 1.0f / 4000);
  const int side = ZoomedSide(100000, zoom.factor);
  EXPECT_LE(side, kMaxTileSide);
  EXPECT_GT(side, kMaxTileSide - 10);
  EXPECT_EQ(zoom.left, static_cast<int>(-10 / static_cast<double>(zoom.factor)));
  // Zooming a large image out never gives an empty one.
  EXPECT_EQ(ZoomedSide(3, 100.0f), 1);
}

TEST(PanState, TheOffsetIsMeasuredFromThePressWhichStays) {
  PanState pan;
  EXPECT_FALSE(pan.Offset(5, 5));
  pan.Press(10, 10);
  EXPECT_EQ(pan.Offset(15, 12), std::pair(5, 2));
  EXPECT_EQ(pan.Offset(15, 12), std::pair(5, 2));
  EXPECT_EQ(pan.Offset(7, 10), std::pair(-3, 0));
  pan.Release();
  EXPECT_FALSE(pan.Offset(15, 12));
}

// 5 x 3 cells of 10 x 20 over 1000..1050 x 2000..2060, 4 pixels per cell: a 20 x 12 image.
std::unique_ptr<GridDataDB> SmallGrid(const std::string& name) {
  auto grid = test::ShownGrid(5, 3, 10, 20, 1005, 2010, 4, name);
  grid->imageWidth = 20;
  grid->imageHeight = 12;
  return grid;
}

TEST(ReadOut, PanelsOfAPixel) {
  auto grid = SmallGrid("/data/small.grd");
  // Pixel (6, 1): column 1, the top row (row 2): cell 11, read at the pixel's centre.
  EXPECT_EQ(ReadOutPanels(*grid, 6, 1), (std::vector<PanelText>{{2, "Val: 11"},
                                                                  {4, ""},
                                                                  {5, ""},
                                                                  {6, ""},
                                                                  {7, ""},
                                                                  {10, ""},
                                                                  {0, "East:   1016.25"},
                                                                  {1, "North:   2052.50"},
                                                                  {11, "/data/small.grd"}}));
  grid->nullValue = -99999;
  grid->cells[11] = -99999;
  EXPECT_EQ(ReadOutPanels(*grid, 6, 1)[0].text, "Val: NULL");
  // Outside the image (a drag past its edge): no value and no place.
  const auto outside = ReadOutPanels(*grid, 25, 1);
  EXPECT_EQ(outside[0].text, "Val: NULL");
  EXPECT_EQ(outside[6].text, "East: off grid");
  EXPECT_EQ(outside[7].text, "North: off grid");
}

TEST(ReadOut, TheCoordinateShownLiesInTheCellWhoseValueIsShown) {
  // Images narrower and wider than the grid, to the last pixel of each side.
  for (const auto& [width, height] : {std::pair{5, 3}, {7, 5}, {13, 4}, {3, 2}}) {
    auto grid = SmallGrid("/data/small.grd");
    grid->imageWidth = width;
    grid->imageHeight = height;
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) {
        const auto panels = ReadOutPanels(*grid, x, y);
        double east = 0, north = 0;
        ASSERT_EQ(std::sscanf(panels[6].text.c_str(), "East: %lf", &east), 1);
        ASSERT_EQ(std::sscanf(panels[7].text.c_str(), "North: %lf", &north), 1);
        EXPECT_EQ(panels[0].text, "Val: " + GridFigureText(grid->SampleAt(east, north))) << width << "x" << height << " pixel " << x << "," << y;
      }
  }
}

TEST(ReadOut, PositionsAreImagePixelsWhateverTheZoom) {
  auto grid = SmallGrid("/data/small.grd");
  // Four times larger, as a zoom box leaves it: pixel (24, 4) is the cell pixel (6, 1) was.
  grid->imageWidth = 80;
  grid->imageHeight = 48;
  EXPECT_EQ(ReadOutPanels(*grid, 24, 4)[0].text, "Val: 11");
  EXPECT_EQ(ReadOutPanels(*grid, 79, 47)[0].text, "Val: 4");
}

TEST(ProfileMouse, PressStartsReleaseEndsAndComputesTheLine) {
  auto grid = SmallGrid("/data/small.grd");
  VECTOR line;
  // The ends are the pixels' centres, the points the read-out shows there (pixels of 2.5 x 5).
  ProfilePress(line, grid.get(), 0, 11);
  EXPECT_EQ(line.x[0], 1001.25);
  EXPECT_EQ(line.y[0], 2002.5);
  EXPECT_TRUE(ProfileRelease(line, grid.get(), 19, 0));
  EXPECT_TRUE(line.valid);
  EXPECT_EQ(line.x[1], 1048.75);
  EXPECT_EQ(line.y[1], 2057.5);
  EXPECT_DOUBLE_EQ(line.length, std::hypot(47.5, 55));

  // A release past the image's edge stops before the line is computed.
  VECTOR outside;
  ProfilePress(outside, grid.get(), 0, 11);
  EXPECT_FALSE(ProfileRelease(outside, grid.get(), 20, 0));
  EXPECT_FALSE(ProfileRelease(outside, grid.get(), 5, -1));
  EXPECT_FALSE(outside.valid);
  // A tile without grid leaves the line as it was; the profiles update all the same.
  EXPECT_TRUE(ProfileRelease(line, nullptr, 3, 3));
  EXPECT_EQ(line.x[1], 1048.75);
}

TEST(Probe, OneLinePerGridAtTheSamePixel) {
  auto a = SmallGrid("/data/a.grd");
  auto b = SmallGrid("/data/b.grd");
  auto c = test::ShownGrid(10, 6, 5, 10, 1002.5, 2005, 2, "/data/c.grd");  // finer cells, same image
  c->imageWidth = 20;
  c->imageHeight = 12;
  b->nullValue = 11;  // b's cell under the pixel is its null
  EXPECT_EQ(ProbeText({a.get(), b.get(), c.get()}, 6, 1),
            "/data/a.grd\t  1016.25\t  2052.50\t11\n"
            "/data/b.grd\t  1016.25\t  2052.50\tNULL\n"
            "/data/c.grd\t  1016.25\t  2052.50\t53");
}

TEST(Wheel, StepsFilesZoomsOrSizesTheMemoFont) {
  struct Case {
    int delta;
    bool ctrl, memo;
    int font;
    WheelAction action;
    int newFont;
  };
  const Case cases[] = {
      {120, false, false, 8, WheelAction::PriorFile, 0},
      {-120, false, true, 8, WheelAction::NextFile, 0},
      {120, true, false, 8, WheelAction::ZoomIn, 0},
      {-120, true, false, 8, WheelAction::ZoomOut, 0},
      {120, true, true, 8, WheelAction::MemoFont, 9},
      {-120, true, true, 9, WheelAction::MemoFont, 8},
      {-120, true, true, 8, WheelAction::MemoFont, 8},    // stops at 8
      {120, true, true, 34, WheelAction::MemoFont, 35},
      {120, true, true, 35, WheelAction::MemoFont, 35},   // stops at 35
      {0, true, true, 20, WheelAction::None, 0},
  };
  for (const Case& c : cases) {
    const WheelResult result = WheelTurn(c.delta, c.ctrl, c.memo, c.font);
    EXPECT_EQ(result.action, c.action) << c.delta << " ctrl " << c.ctrl << " memo " << c.memo;
    EXPECT_EQ(result.fontSize, c.newFont) << c.delta << " font " << c.font;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

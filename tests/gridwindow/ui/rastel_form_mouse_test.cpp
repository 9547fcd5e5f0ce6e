// The grid window's mouse, wheel, digitising menu and details memo, driven on the real window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>

#include "data/grid/grid_texts.h"
#include "data/grid/ui/grid_image.h"
#include "data/mapinfo/projection_chooser.h"
#include "foundation/settings.h"
#include "gridwindow/grid_mouse.h"
#include "gridwindow/grid_window_logic.h"
#include "gridwindow/ui/details_memo.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr const char* kUtm53 = "CoordSys Earth Projection 8, 104, \"m\", 135, 0, 0.9996, 500000, 10000000";

// A 3 x 2 grid whose cells start at first; null cells where null is set.
std::string WriteGrid(const test::TempDir& dir, const std::string& name, float first, bool null = false) {
  test::GrdFixture fixture;
  for (int i = 0; i < 6; ++i) fixture.cells.push_back(null && i < 5 ? kGridNull : first + static_cast<float>(i));
  return dir.Write(name, fixture.Bytes());
}

std::string Fixed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

class RastelMouseTest : public test::GridWindowTest {
 protected:
  RastelMouseTest() : GridWindowTest(test::kDesktopScreen) {}
  // The grids' names sort as they are given, so item i is the i-th grid shown.
  QLabel* View(int item) { return form->ImageOfPanel(form->PanelOfItem(item)); }
  GridDataDB* Grid(int item) { return form->GridOfImage(View(item)); }
  using GridWindowTest::On;
  QPoint On(int item, QPoint pixel) { return On(View(item), pixel); }
};

TEST_F(RastelMouseTest, BoxZoomFillsThePanelWithTheBoxAndOtherDragsFitTheExtents) {
  ShowGrids({WriteGrid(dir, "a.grd", 0)});
  GridTile* tile = form->PanelOfItem(0);
  QLabel* view = View(0);
  const QSize fitted = view->size();
  ASSERT_GT(fitted.width(), 100);
  ASSERT_EQ(view->pos(), QPoint(0, 0));

  // A click changes nothing.
  harness->Click(On(0, {30, 20}));
  EXPECT_EQ(view->size(), fitted);
  EXPECT_EQ(view->pos(), QPoint(0, 0));

  // A box a quarter of the panel wide (and wider than high) fills the panel: four times larger,
  // the box's corner at the panel's corner.
  const int boxWidth = tile->width() / 4;
  const QPoint corner(20, 10);
  harness->Drag(On(0, corner), On(0, corner + QPoint(boxWidth, boxWidth / 2)));
  const float factor = static_cast<float>(boxWidth) / static_cast<float>(tile->width());
  EXPECT_EQ(view->width(), ZoomedSize(fitted.width(), factor));
  EXPECT_EQ(view->height(), ZoomedSize(fitted.height(), factor));
  EXPECT_NEAR(view->width() / static_cast<double>(fitted.width()), 4.0, 0.05);
  EXPECT_EQ(view->pos(), QPoint(static_cast<int>(-corner.x() / static_cast<double>(factor)),
                                static_cast<int>(-corner.y() / static_cast<double>(factor))));
  EXPECT_EQ(Grid(0)->imageWidth, view->width());
  EXPECT_EQ(Grid(0)->imageHeight, view->height());

  // Up and left (inside the part of the image the tile shows): the extents again.
  const QPoint shownCorner = -view->pos();
  harness->Drag(On(0, shownCorner + QPoint(120, 60)), On(0, shownCorner + QPoint(20, 10)));
  EXPECT_EQ(view->size(), fitted);
  EXPECT_EQ(view->pos(), QPoint(0, 0));

  // A one-pixel box on a huge image stops at the widget limit.
  form->ZoomImages(0.0001f, false, 0, 0);
  harness->Drag(On(0, {0, 0}), On(0, {1, 1}), Qt::LeftButton, Qt::NoModifier, 1);
  EXPECT_LE(view->width(), QWIDGETSIZE_MAX);
  EXPECT_LE(view->height(), QWIDGETSIZE_MAX);
  EXPECT_EQ(Grid(0)->imageWidth, view->width());
}

TEST_F(RastelMouseTest, ProbeListsEveryTileAtTheSamePixel) {
  ShowGrids({WriteGrid(dir, "a.grd", 0), WriteGrid(dir, "b.grd", 10), WriteGrid(dir, "c.grd", 0, true)});
  const QPoint at(2, 2);
  harness->Click(On(0, at), Qt::MiddleButton);
  const std::string text = LastMessage();
  std::string expected;
  for (int item = 0; item < 3; ++item) {
    GridDataDB& grid = *Grid(item);
    // The point at the pixel's centre and the value of the cell that holds it.
    const GridDataDB::PixelReading reading = grid.ReadPixel(at.x(), at.y());
    expected += (item ? "\n" : "") + grid.fileName + "\t" + Fixed("%9.2f", reading.east) + "\t" +
                Fixed("%9.2f", reading.north) + "\t" +
                (item == 2 ? std::string("NULL") : GridFigureText(reading.value));
    GridImages* images = ImagesOf(grid);
    ASSERT_NE(images->ProbeMarker(), nullptr);
    EXPECT_TRUE(images->ProbeMarker()->isVisible()) << item;
    // The marker is centred on the same image pixel of every tile.
    EXPECT_EQ(images->ProbeMarker()->geometry().center() - View(item)->pos(),
              ImagesOf(*Grid(0))->ProbeMarker()->geometry().center() - View(0)->pos());
  }
  EXPECT_EQ(text, expected);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_NE(text.find(dir.File("b.grd") + "\t"), std::string::npos);
}

TEST_F(RastelMouseTest, MovesReadOutTheCellMoveTheLinkedMarkersAndRightDragsPanEveryTile) {
  ShowGrids({WriteGrid(dir, "a.grd", 0), WriteGrid(dir, "b.grd", 10)});
  for (int panel : {4, 5, 6, 7, 10}) form->StatusPanels[static_cast<std::size_t>(panel)]->setText("old");
  GridDataDB& grid = *Grid(0);
  const int bottom = View(0)->height() - 1;
  harness->MoveMouse(On(0, {0, bottom}));
  // The bottom-left pixel: its centre, half a pixel in from the image's corner, and the cell there.
  const double pixelEast = (grid.imageRanges.maxEast - grid.imageRanges.minEast) / View(0)->width();
  const double pixelNorth = (grid.imageRanges.maxNorth - grid.imageRanges.minNorth) / View(0)->height();
  EXPECT_EQ(Panel(0), Fixed("East: %9.2f", grid.imageRanges.minEast + pixelEast / 2));
  EXPECT_EQ(Panel(1), Fixed("North: %9.2f", grid.imageRanges.minNorth + pixelNorth / 2));
  EXPECT_EQ(Panel(2), "Val: " + GridFigureText(grid.CellAt(0, 0)));
  EXPECT_EQ(Panel(11), dir.File("a.grd"));
  for (int panel : {4, 5, 6, 7, 10}) EXPECT_TRUE(Panel(panel).empty()) << panel;
  EXPECT_TRUE(harness->ShowsText(QString::fromStdString(Panel(0))));
  EXPECT_FALSE(ImagesOf(*Grid(0))->CursorMarker()->isVisible());
  EXPECT_TRUE(ImagesOf(*Grid(1))->CursorMarker()->isVisible());

  // Right drag: both tiles move by the same offset; after the release moves pan no more.
  const QPoint press = On(1, {10, 10});
  harness->Press(press, Qt::RightButton);
  harness->MoveMouse(press + QPoint(5, 3));
  EXPECT_EQ(View(0)->pos(), QPoint(5, 3));
  EXPECT_EQ(View(1)->pos(), QPoint(5, 3));
  harness->Release(press + QPoint(5, 3), Qt::RightButton);
  harness->MoveMouse(press + QPoint(25, 25));
  EXPECT_EQ(View(0)->pos(), QPoint(5, 3));
}

TEST_F(RastelMouseTest, DigitisingFollowsTheMenuStatesAndUndoEmptiesThePolygon) {
  ShowGrids({WriteGrid(dir, "a.grd", 0)});
  const auto menu = [this] {
    return std::vector<bool>{form->DigitizeStart1->isEnabled(), form->DigitizeEnd1->isEnabled(),
                             form->Digitiser.Menu().save, form->DigitizeClear1->isEnabled(),
                             form->DigitizeUndo1->isEnabled()};
  };
  EXPECT_EQ(menu(), (std::vector<bool>{true, false, false, false, true}));
  EXPECT_FALSE(form->DigitizeSave1->isVisible());
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Start"}));
  EXPECT_EQ(menu(), (std::vector<bool>{false, true, false, true, true}));
  EXPECT_TRUE(form->DigitisingActive());

  // A press does not pan; a release adds a vertex at the pixel's map point.
  const QPoint press = On(0, {5, 5});
  harness->Press(press, Qt::RightButton);
  harness->MoveMouse(press + QPoint(20, 20));
  EXPECT_EQ(View(0)->pos(), QPoint(0, 0));
  harness->Release(press, Qt::RightButton);
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  ASSERT_EQ(form->DigitisedPolygon->points.size(), 1u);
  EXPECT_FLOAT_EQ(form->DigitisedPolygon->points[0].x, static_cast<float>(Grid(0)->PixelToEasting(5)));

  // Undo on one vertex frees the polygon; the next click starts a new one.
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Undo Last Point"}));
  EXPECT_EQ(form->DigitisedPolygon, nullptr);
  harness->Click(On(0, {7, 8}));
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(form->DigitisedPolygon->points.size(), 1u);

  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Clear"}));
  EXPECT_EQ(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(menu(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(form->DigitisingActive());
}

TEST_F(RastelMouseTest, SavingATriangleMakesItTheOverlayAndFailuresKeepIt) {
  ShowGrids({WriteGrid(dir, "a.grd", 0)});
  ScriptedProjectionChooser chooser;
  const ScopedProjectionChooser scoped(chooser);
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Start"}));
  for (QPoint at : {QPoint(2, 2), QPoint(40, 2), QPoint(20, 30)}) harness->Click(On(0, at));
  ASSERT_EQ(form->DigitisedPolygon->points.size(), 3u);

  // The chooser cancelled: the triangle and the "Save..." state stay.
  const std::string path = dir.File("Poly_Clip.tab");
  prompts.AnswerText(path);
  chooser.Answer(std::nullopt);
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "End save and load as overlay..."}));
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(form->DigitisedPolygon->points.size(), 3u);
  EXPECT_TRUE(form->Digitiser.Menu().save);
  EXPECT_TRUE(form->DigitizeEnd1->isEnabled());
  EXPECT_FALSE(form->DigitizeUndo1->isEnabled());

  // A folder that does not exist: the writer says why, the triangle stays.
  prompts.AnswerText(dir.File("missing/Poly_Clip.tab"));
  chooser.Answer(std::string(kUtm53));
  const std::size_t asked = prompts.Log().size();
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "End save and load as overlay..."}));
  EXPECT_FALSE(LastMessage().empty());
  EXPECT_GT(prompts.Log().size(), asked + 1);
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(form->DigitisedPolygon->points.size(), 3u);
  EXPECT_TRUE(form->OverlayFileName.empty());

  prompts.AnswerText(path);
  chooser.Answer(std::string(" ") + kUtm53 + " ");
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "End save and load as overlay..."}));
  EXPECT_EQ(form->DigitisedPolygon, nullptr);
  EXPECT_FALSE(form->DigitisingActive());
  EXPECT_TRUE(form->DigitizeStart1->isEnabled());
  EXPECT_EQ(form->OverlayFileName, path);
  EXPECT_EQ(RegReadString("Overlay.FileName", kRastelSection), path);
  EXPECT_EQ(form->StatusPanels[3]->text().toStdString(), "Saved MapInfo Table OK");
  EXPECT_FALSE(form->ProgressBar->isVisible());

  const std::string info = test::RunCommand("ogrinfo -al -ro '" + path + "' 2>/dev/null");
  EXPECT_NE(info.find("Feature Count: 1"), std::string::npos) << info;
  EXPECT_NE(info.find("Line: String (20.0)"), std::string::npos) << info;
  EXPECT_NE(info.find("Length: Real"), std::string::npos) << info;
  EXPECT_NE(info.find("METHOD[\"Transverse Mercator\""), std::string::npos) << info;
  const std::size_t polygon = info.find("POLYGON ((");
  ASSERT_NE(polygon, std::string::npos) << info;
  const std::string ring = info.substr(polygon + 10, info.find("))", polygon) - polygon - 10);
  EXPECT_EQ(std::count(ring.begin(), ring.end(), ','), 3) << ring;  // four vertices
  EXPECT_EQ(ring.substr(0, ring.find(',')), ring.substr(ring.rfind(',') + 1)) << ring;
}

TEST_F(RastelMouseTest, WheelStepsFilesZoomsAndSizesTheMemoFontWithinBounds) {
  ShowGrids({WriteGrid(dir, "a.grd", 0), WriteGrid(dir, "b.grd", 0), WriteGrid(dir, "c.grd", 0)});
  const int current = form->CurrentItem();
  // The wheel over the tile of the current item steps the current item (the one left goes).
  harness->Wheel(On(current, {5, 5}), 120);
  EXPECT_EQ(form->CurrentItem(), (current + 2) % 3);
  harness->Wheel(On(form->CurrentItem(), {5, 5}), -120);
  EXPECT_EQ(form->CurrentItem(), current);

  QLabel* view = View(current);
  ASSERT_TRUE(form->PanelOfItem(current)->isVisible());
  const QSize before = view->size();
  harness->Wheel(On(current, {5, 5}), 120, Qt::ControlModifier);
  EXPECT_EQ(view->width(), static_cast<int>(before.width() / 0.8f));
  harness->Wheel(On(current, {5, 5}), -120, Qt::ControlModifier);
  EXPECT_LT(view->width(), static_cast<int>(before.width() / 0.8f));

  auto* memo = static_cast<DetailsMemo*>(form->DetailsMemo);
  ASSERT_TRUE(harness->ChooseMenu({"View Details"}));
  const QSize zoomed = view->size();
  const int start = memo->FontSize();
  const auto onMemo = harness->PointOf(*memo->viewport());
  ASSERT_TRUE(onMemo);
  harness->Wheel(*onMemo, 120, Qt::ControlModifier);
  EXPECT_EQ(memo->FontSize(), start + 1);
  EXPECT_EQ(view->size(), zoomed);
  for (int i = 0; i < 30; ++i) harness->Wheel(*onMemo, 120, Qt::ControlModifier);
  EXPECT_EQ(memo->FontSize(), 35);
  for (int i = 0; i < 30; ++i) harness->Wheel(*onMemo, -120, Qt::ControlModifier);
  EXPECT_EQ(memo->FontSize(), 8);
  EXPECT_EQ(view->size(), zoomed);
  EXPECT_EQ(form->CurrentItem(), current);
}

TEST_F(RastelMouseTest, DetailsMemoListsTheSelectionAndTheInsidePolygonBlocks) {
  ShowGrids({WriteGrid(dir, "a.grd", 0), WriteGrid(dir, "b.grd", 10)});
  QPlainTextEdit* memo = form->DetailsMemo;
  const auto count = [memo](const char* part) {
    const std::string text = memo->toPlainText().toStdString();
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  ASSERT_TRUE(harness->ChooseMenu({"View Details"}));
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->geometry(), form->centralWidget()->geometry());
  EXPECT_EQ(form->ViewDetails1->text(), "Hide Details");
  EXPECT_TRUE(memo->toPlainText().startsWith("GRID DETAILS - DOUBLE CLICK TO HIDE\n"));
  EXPECT_EQ(count("Grid File Name:"), 2);
  EXPECT_EQ(count("INSIDE POLYGTON STATISTICS"), 0);

  // Shown: the command hides it without filling it again.
  memo->setPlainText("kept");
  ASSERT_TRUE(harness->ChooseMenu({"Hide Details"}));
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(memo->toPlainText(), "kept");
  EXPECT_EQ(form->ViewDetails1->text(), "&View Details");

  // A saved digitised polygon is the overlay: each grid's block gets its inside block.
  ScriptedProjectionChooser chooser;
  const ScopedProjectionChooser scoped(chooser);
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Start"}));
  const int w = View(0)->width(), h = View(0)->height();
  for (QPoint at : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1)}) harness->Click(On(0, at));
  const std::string overlay = dir.File("Poly_Clip.tab");
  prompts.AnswerText(overlay);
  chooser.Answer(std::string(kUtm53));
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "End save and load as overlay..."}));
  ASSERT_EQ(form->OverlayFileName, overlay);
  ASSERT_TRUE(harness->ChooseMenu({"View Details"}));
  EXPECT_EQ(count("INSIDE POLYGTON STATISTICS"), 2);
  EXPECT_EQ(count(overlay.c_str()), 2);
  EXPECT_LT(memo->toPlainText().indexOf("INSIDE POLYGTON"), memo->toPlainText().indexOf("b.grd"));

  // A double click hides it and restores the caption.
  const auto onMemo = harness->PointOf(*memo->viewport());
  ASSERT_TRUE(onMemo);
  harness->DoubleClick(*onMemo);
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(form->ViewDetails1->text(), "&View Details");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST_F(RastelMouseTest, ALineDrawnInProfileModeSamplesEveryShownGridIntoTheProfileWindow) {
  ShowGrids({WriteGrid(dir, "a.grd", 0), WriteGrid(dir, "b.grd", 0)});
  ASSERT_TRUE(harness->ChooseMenu({"Grid Profile", "Draw Profile"}));
  ASSERT_NE(form->ProfileWindow, nullptr);
  QLabel* view = View(0);
  // Press and release inside the image: the line's ends, then the profiles of both tiles.
  harness->Drag(On(0, {2, view->height() / 2}), On(0, {view->width() - 3, view->height() / 2}));
  ASSERT_NE(form->ProfileLine, nullptr);
  EXPECT_EQ(form->ProfileWindow->Charts().size(), 2u);
  EXPECT_NE(Grid(0)->profile, nullptr);
  EXPECT_NE(Grid(1)->profile, nullptr);
  // The view did not zoom: profile mode takes the drag.
  EXPECT_EQ(view->pos(), QPoint(0, 0));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// The grid window's mouse, wheel, digitising menu and details memo, driven on the real window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>

#include "data/projection_chooser.h"
#include "data/ui/grid_image.h"
#include "foundation/settings.h"
#include "gridwindow/ui/details_memo.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {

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

void SendMove(QWidget* view, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
  QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
}

void SendWheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}

class RastelMouseTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
    form = test::ShowGridWindow();
  }
  void TearDown() override {
    form->Closing = true;  // no question at the end of a test that leaves digitising on
    form.reset();
    SetPrompts(nullptr);
  }
  // Opens the grids and shows them all, one tile each.
  void ShowGrids(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) form->OpenGridFile(path);
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(paths.size()); ++i) all.push_back(i);
    form->SelectItems(all);
    form->FileListBox1Click();
  }
  QLabel* View(int item) { return form->ImageOfPanel(form->PanelOfItem(item)); }
  GridDataDB* Grid(int item) { return form->GridOfImage(View(item)); }
  // A left or right release on a tile image (a click where no drag is wanted).
  void Click(QWidget* view, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(view, button, {}, at);
    QTest::mouseRelease(view, button, {}, at);
  }
  std::string LastMessage() const {
    for (auto it = prompts.Log().rbegin(); it != prompts.Log().rend(); ++it)
      if (it->kind == ScriptedPrompts::Kind::Message) return it->text;
    return {};
  }

  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
  test::TempDir dir;
};

TEST_F(RastelMouseTest, BoxZoomFillsThePanelWithTheBoxAndOtherDragsFitTheExtents) {
  ShowGrids({WriteGrid(dir, "a.grd", 0)});
  GridTile* tile = form->PanelOfItem(0);
  QLabel* view = View(0);
  tile->resize(400, 300);
  form->ZoomExtents1Click();
  const QSize fitted = view->size();
  ASSERT_GT(fitted.width(), 100);

  // A click changes nothing.
  Click(view, {30, 20});
  EXPECT_EQ(view->size(), fitted);
  EXPECT_EQ(view->pos(), QPoint(0, 0));

  // 100 wide, 50 high in a 400-pixel-wide panel: factor 0.25, the box's corner at the panel's.
  QTest::mousePress(view, Qt::LeftButton, {}, {20, 10});
  QTest::mouseRelease(view, Qt::LeftButton, {}, {120, 60});
  EXPECT_EQ(view->size(), fitted * 4);
  EXPECT_EQ(view->pos(), QPoint(-80, -40));
  EXPECT_EQ(Grid(0)->imageWidth, view->width());
  EXPECT_EQ(Grid(0)->imageHeight, view->height());

  // Up and left: the extents again.
  QTest::mousePress(view, Qt::LeftButton, {}, {120, 60});
  QTest::mouseRelease(view, Qt::LeftButton, {}, {20, 10});
  EXPECT_EQ(view->size(), fitted);
  EXPECT_EQ(view->pos(), QPoint(0, 0));

  // A one-pixel box on a huge image stops at the widget limit.
  form->ZoomImages(0.0001f, false, 0, 0);
  QTest::mousePress(view, Qt::LeftButton, {}, {0, 0});
  QTest::mouseRelease(view, Qt::LeftButton, {}, {1, 1});
  EXPECT_LE(view->width(), QWIDGETSIZE_MAX);
  EXPECT_LE(view->height(), QWIDGETSIZE_MAX);
  EXPECT_EQ(Grid(0)->imageWidth, view->width());
  form->ZoomExtents1Click();

  // A panel without extent: nothing.
  tile->resize(0, 0);
  QTest::mousePress(view, Qt::LeftButton, {}, {20, 10});
  QTest::mouseRelease(view, Qt::LeftButton, {}, {120, 60});
  EXPECT_EQ(view->size(), fitted);
}

TEST_F(RastelMouseTest, ProbeListsEveryTileAtTheSamePixel) {
  ShowGrids({WriteGrid(dir, "a.grd", 0), WriteGrid(dir, "b.grd", 10), WriteGrid(dir, "c.grd", 0, true)});
  const QPoint at(2, 2);
  QTest::mousePress(View(0), Qt::MiddleButton, {}, at);
  const std::string text = LastMessage();
  std::string expected;
  for (int item = 0; item < 3; ++item) {
    GridDataDB& grid = *Grid(item);
    const float value = grid.ValueAtPixel(at.x(), at.y());
    expected += (item ? "\n" : "") + grid.fileName + "\t" + Fixed("%9.2f", grid.PixelToEasting(at.x())) + "\t" +
                Fixed("%9.2f", grid.PixelToNorthing(at.y())) + "\t" +
                (item == 2 ? std::string("NULL") : Fixed("%9.3f", value));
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
  SendMove(View(0), {0, bottom});
  EXPECT_EQ(form->StatusPanels[0]->text().toStdString(), Fixed("East: %9.2f", grid.imageRanges.minEast));
  EXPECT_EQ(form->StatusPanels[1]->text().toStdString(), Fixed("North: %9.2f", grid.imageRanges.minNorth));
  EXPECT_EQ(form->StatusPanels[2]->text().toStdString(), Fixed("Val: %9.3f", grid.ValueAtPixel(0, bottom)));
  EXPECT_EQ(form->StatusPanels[11]->text().toStdString(), dir.File("a.grd"));
  for (int panel : {4, 5, 6, 7, 10}) EXPECT_TRUE(form->StatusPanels[static_cast<std::size_t>(panel)]->text().isEmpty());
  EXPECT_FALSE(ImagesOf(*Grid(0))->CursorMarker()->isVisible());
  EXPECT_TRUE(ImagesOf(*Grid(1))->CursorMarker()->isVisible());

  // Right drag: both tiles move by the same offset; after the release moves pan no more.
  QTest::mousePress(View(1), Qt::RightButton, {}, {10, 10});
  SendMove(View(1), {15, 13}, Qt::RightButton);
  EXPECT_EQ(View(0)->pos(), QPoint(5, 3));
  EXPECT_EQ(View(1)->pos(), QPoint(5, 3));
  QTest::mouseRelease(View(1), Qt::RightButton, {}, {10, 10});
  SendMove(View(1), {30, 30});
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
  form->DigitizeStart1->trigger();
  EXPECT_EQ(menu(), (std::vector<bool>{false, true, false, true, true}));
  EXPECT_TRUE(form->DigitisingActive());

  // A press does not pan; a release adds a vertex at the pixel's map point.
  QTest::mousePress(View(0), Qt::RightButton, {}, {5, 5});
  SendMove(View(0), {25, 25}, Qt::RightButton);
  EXPECT_EQ(View(0)->pos(), QPoint(0, 0));
  QTest::mouseRelease(View(0), Qt::RightButton, {}, {5, 5});
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  ASSERT_EQ(form->DigitisedPolygon->points.size(), 1u);
  EXPECT_FLOAT_EQ(form->DigitisedPolygon->points[0].x, static_cast<float>(Grid(0)->PixelToEasting(5)));

  // Undo on one vertex frees the polygon; the next click starts a new one.
  form->DigitizeUndo1->trigger();
  EXPECT_EQ(form->DigitisedPolygon, nullptr);
  Click(View(0), {7, 8});
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(form->DigitisedPolygon->points.size(), 1u);

  form->DigitizeClear1->trigger();
  EXPECT_EQ(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(menu(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(form->DigitisingActive());
}

TEST_F(RastelMouseTest, SavingATriangleMakesItTheOverlayAndFailuresKeepIt) {
  ShowGrids({WriteGrid(dir, "a.grd", 0)});
  ScriptedProjectionChooser chooser;
  const ScopedProjectionChooser scoped(chooser);
  form->DigitizeStart1->trigger();
  for (QPoint at : {QPoint(2, 2), QPoint(40, 2), QPoint(20, 30)}) Click(View(0), at);
  ASSERT_EQ(form->DigitisedPolygon->points.size(), 3u);

  // The chooser cancelled: the triangle and the "Save..." state stay.
  const std::string path = dir.File("Poly_Clip.tab");
  prompts.AnswerText(path);
  chooser.Answer(std::nullopt);
  form->DigitizeEnd1->trigger();
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(form->DigitisedPolygon->points.size(), 3u);
  EXPECT_TRUE(form->Digitiser.Menu().save);
  EXPECT_TRUE(form->DigitizeEnd1->isEnabled());
  EXPECT_FALSE(form->DigitizeUndo1->isEnabled());

  // A folder that does not exist: the writer says why, the triangle stays.
  prompts.AnswerText(dir.File("missing/Poly_Clip.tab"));
  chooser.Answer(std::string(kUtm53));
  const std::size_t asked = prompts.Log().size();
  form->MenuSaveDigitizeClick();  // the hidden "Save..."
  EXPECT_FALSE(LastMessage().empty());
  EXPECT_GT(prompts.Log().size(), asked + 1);
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  EXPECT_EQ(form->DigitisedPolygon->points.size(), 3u);
  EXPECT_TRUE(form->OverlayFileName.empty());

  prompts.AnswerText(path);
  chooser.Answer(std::string(" ") + kUtm53 + " ");
  form->MenuSaveDigitizeClick();  // the hidden "Save..."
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
  SendWheel(form.get(), 120, Qt::NoModifier);
  EXPECT_EQ(form->CurrentItem(), (current + 2) % 3);
  SendWheel(form.get(), -120, Qt::NoModifier);
  EXPECT_EQ(form->CurrentItem(), current);

  QLabel* view = View(current);
  ASSERT_TRUE(form->PanelOfItem(current)->isVisible());
  const QSize before = view->size();
  form->FormMouseWheel(Qt::ControlModifier, 120);
  EXPECT_EQ(view->width(), static_cast<int>(before.width() / 0.8f));
  form->FormMouseWheel(Qt::ControlModifier, -120);
  EXPECT_LT(view->width(), static_cast<int>(before.width() / 0.8f));

  auto* memo = static_cast<DetailsMemo*>(form->DetailsMemo);
  form->ViewDetails1Click();
  const QSize zoomed = view->size();
  const int start = memo->FontSize();
  SendWheel(memo->viewport(), 120, Qt::ControlModifier);
  EXPECT_EQ(memo->FontSize(), start + 1);
  EXPECT_EQ(view->size(), zoomed);
  for (int i = 0; i < 40; ++i) form->FormMouseWheel(Qt::ControlModifier, 120);
  EXPECT_EQ(memo->FontSize(), 35);
  for (int i = 0; i < 40; ++i) form->FormMouseWheel(Qt::ControlModifier, -120);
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
  form->ViewDetails1->trigger();
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->geometry(), form->centralWidget()->geometry());
  EXPECT_EQ(form->ViewDetails1->text(), "Hide Details");
  EXPECT_TRUE(memo->toPlainText().startsWith("GRID DETAILS - DOUBLE CLICK TO HIDE\n"));
  EXPECT_EQ(count("Grid File Name:"), 2);
  EXPECT_EQ(count("INSIDE POLYGTON STATISTICS"), 0);

  // Shown: the command hides it without filling it again.
  memo->setPlainText("kept");
  form->ViewDetails1->trigger();
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(memo->toPlainText(), "kept");
  EXPECT_EQ(form->ViewDetails1->text(), "&View Details");

  // A saved digitised polygon is the overlay: each grid's block gets its inside block.
  ScriptedProjectionChooser chooser;
  const ScopedProjectionChooser scoped(chooser);
  form->DigitizeStart1->trigger();
  const int w = View(0)->width(), h = View(0)->height();
  for (QPoint at : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1)}) Click(View(0), at);
  const std::string overlay = dir.File("Poly_Clip.tab");
  prompts.AnswerText(overlay);
  chooser.Answer(std::string(kUtm53));
  form->DigitizeEnd1->trigger();
  ASSERT_EQ(form->OverlayFileName, overlay);
  form->ViewDetails1->trigger();
  EXPECT_EQ(count("INSIDE POLYGTON STATISTICS"), 2);
  EXPECT_EQ(count(overlay.c_str()), 2);
  EXPECT_LT(memo->toPlainText().indexOf("INSIDE POLYGTON"), memo->toPlainText().indexOf("b.grd"));

  // A double click hides it and restores the caption.
  QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, {10, 10});
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(form->ViewDetails1->text(), "&View Details");
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

TEST_F(RastelMouseTest, ALineDrawnInProfileModeSamplesEveryShownGridIntoTheProfileWindow) {
  ShowGrids({WriteGrid(dir, "a.grd", 0), WriteGrid(dir, "b.grd", 0)});
  form->DrawProfile1->trigger();
  ASSERT_NE(form->ProfileWindow, nullptr);
  QLabel* view = View(0);
  // Press and release inside the image: the line's ends, then the profiles of both tiles.
  QTest::mousePress(view, Qt::LeftButton, {}, {2, view->height() / 2});
  QTest::mouseRelease(view, Qt::LeftButton, {}, {view->width() - 3, view->height() / 2});
  ASSERT_NE(form->ProfileLine, nullptr);
  EXPECT_EQ(form->ProfileWindow->Charts().size(), 2u);
  EXPECT_NE(Grid(0)->profile, nullptr);
  EXPECT_NE(Grid(1)->profile, nullptr);
  // The view did not zoom: profile mode takes the drag.
  EXPECT_EQ(view->pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace tessaro

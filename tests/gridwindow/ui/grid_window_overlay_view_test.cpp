// The overlay and the profile window as the user sees them in the shown grid window: one-pixel
// polygon edges stay visible on a picture shown smaller than it is, the overlay stays on the
// tiles while the profile window shows, and the profile window opens beside the tiles.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <filesystem>

#include "data/grid/ui/grid_image.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/mapinfo_tables.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The grid: 190 x 140 cells of 10 m from (0, 0), each holding its column (a rainbow across).
constexpr int kNE = 190;
constexpr int kNV = 140;
constexpr double kCell = 10.0;
// The overlay's square, in metres: a black one-pixel outline.
constexpr double kLeft = 400, kRight = 1400, kBottom = 300, kTop = 1000;

bool Dark(QRgb pixel) { return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

class GridWindowOverlayView : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
  }
  void TearDown() override {
    harness.reset();
    form.reset();
    SetPrompts(nullptr);
  }

  std::string WriteGrid() {
    test::GrdFixture fixture;
    fixture.NE = kNE;
    fixture.NV = kNV;
    fixture.DE = fixture.DV = kCell;
    fixture.X0 = fixture.Y0 = 0;
    for (int row = 0; row < kNV; ++row)
      for (int column = 0; column < kNE; ++column) fixture.cells.push_back(static_cast<float>(column));
    return dir.Write("survey.grd", fixture.Bytes());
  }
  // The window showing the grid with the square as its overlay, loaded through the menu.
  void ShowWithOverlay(QSize size = test::kLaptopScreen) {
    const std::string grid = WriteGrid();
    const std::string square = test::MapInfoTableFromWkt(
        dir, "square", "\"POLYGON ((400 300,1400 300,1400 1000,400 1000,400 300))\",A\n", "-100,-100,3000,3000");
    form = test::ShowGridWindow();
    harness = std::make_unique<test::WindowHarness>(*form, size);
    form->OpenGridFile(grid);
    test::WindowHarness::Settle();
    prompts.AnswerText(square);
    ASSERT_TRUE(harness->ChooseMenu({"Overlay", "Load"}));
    test::WindowHarness::Settle();
  }
  QLabel* View() {
    GridTile* tile = form->PanelOfItem(0);
    if (!tile || !tile->isVisible()) return nullptr;
    QLabel* view = tile->Image();
    return view && harness->PointOf(*view) ? view : nullptr;
  }
  // The view pixel of a map point (the picture spans the cells' outer edges).
  static QPoint PixelOf(const QLabel& view, double east, double north) {
    const double west = -kCell / 2;
    const double top = (kNV - 0.5) * kCell;
    return {static_cast<int>((east - west) / (kNE * kCell) * view.width()),
            static_cast<int>((top - north) / (kNV * kCell) * view.height())};
  }
  // The share of the square's four sides, one view pixel every step along them, that show a dark
  // pixel within 1 pixel across the side. Corners are left out.
  double SidesShown(QLabel& view) {
    const QImage shown = harness->Grab(harness->RectOf(view));
    const QPoint lowLeft = PixelOf(view, kLeft, kBottom);
    const QPoint highRight = PixelOf(view, kRight, kTop);
    int looked = 0, dark = 0;
    const auto darkNear = [&shown](int x, int y, bool across) {
      for (int d = -1; d <= 1; ++d) {
        const int px = across ? x + d : x;
        const int py = across ? y : y + d;
        if (shown.rect().contains(px, py) && Dark(shown.pixel(px, py))) return true;
      }
      return false;
    };
    for (int x = lowLeft.x() + 3; x <= highRight.x() - 3; ++x) {
      looked += 2;
      dark += darkNear(x, lowLeft.y(), false) ? 1 : 0;
      dark += darkNear(x, highRight.y(), false) ? 1 : 0;
    }
    for (int y = highRight.y() + 3; y <= lowLeft.y() - 3; ++y) {
      looked += 2;
      dark += darkNear(lowLeft.x(), y, true) ? 1 : 0;
      dark += darkNear(highRight.x(), y, true) ? 1 : 0;
    }
    return looked ? static_cast<double>(dark) / looked : 0.0;
  }

  test::TempDir dir;
  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
  std::unique_ptr<test::WindowHarness> harness;
};

TEST_F(GridWindowOverlayView, OnePixelEdgesStayVisibleWhenThePictureIsShownSmaller) {
  ShowWithOverlay();
  QLabel* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_GT(SidesShown(*view), 0.95);
  // Zoomed out until the picture (4 pixels a cell) shows at less than half its size.
  const QImage* image = &form->PanelOfItem(0)->Images()->ShownImage();
  for (int i = 0; i < 8 && view->width() * 2 >= image->width(); ++i)
    ASSERT_TRUE(harness->ChooseMenu({"Zoom", "Zoom Out"}));
  ASSERT_LT(view->width() * 2, image->width());
  test::WindowHarness::Settle();
  EXPECT_GT(SidesShown(*view), 0.95);
}

TEST_F(GridWindowOverlayView, TheOverlayStaysWhileTheProfileWindowShows) {
  ShowWithOverlay();
  QLabel* view = View();
  ASSERT_NE(view, nullptr);
  ASSERT_GT(SidesShown(*view), 0.95);
  ASSERT_TRUE(harness->ChooseMenu({"Grid Profile", "Draw Profile"}));
  ASSERT_TRUE(form->ProfileWindow && form->ProfileWindow->isVisible());
  // A profile across the middle of the grid, then the grid picked again in the list.
  harness->Drag(view->mapTo(form.get(), PixelOf(*view, 100, 700)), view->mapTo(form.get(), PixelOf(*view, 1800, 700)));
  test::WindowHarness::Settle(100);
  EXPECT_EQ(form->ProfileWindow->Charts().size(), 1u);
  EXPECT_GT(SidesShown(*view), 0.95) << "the overlay went with the profile line";
  ASSERT_TRUE(harness->ClickText("survey.grd"));
  test::WindowHarness::Settle();
  EXPECT_GT(SidesShown(*view), 0.95) << "the overlay went with the reselect";
  // The profile line is drawn too: dark pixels along the middle row, away from the square.
  const QImage shown = harness->Grab(harness->RectOf(*view));
  const QPoint start = PixelOf(*view, 150, 700);
  int dark = 0;
  for (int x = start.x(); x < PixelOf(*view, 350, 700).x(); ++x)
    for (int d = -1; d <= 1; ++d) dark += Dark(shown.pixel(x, start.y() + d)) ? 1 : 0;
  EXPECT_GT(dark, 5);
}

TEST_F(GridWindowOverlayView, TheProfileWindowOpensBesideTheTilesThenWhereItWasLeft) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  // A grid window over the left part of the screen, as a user leaves room for the profiles.
  const std::string grid = WriteGrid();
  form = test::ShowGridWindow();
  harness = std::make_unique<test::WindowHarness>(*form, QSize(area.width() * 3 / 4, area.height() * 3 / 4));
  form->move(area.topLeft());
  form->OpenGridFile(grid);
  test::WindowHarness::Settle();
  // The window is narrower than its menu bar here: the item is chosen as its shortcut would.
  form->DrawProfile1->trigger();
  TMultiProfileForm* profiles = form->ProfileWindow;
  ASSERT_TRUE(profiles && profiles->isVisible());
  const QRect tiles(form->Panel1->mapToGlobal(QPoint(0, 0)), form->Panel1->size());
  const QRect place = profiles->geometry();
  EXPECT_FALSE(place.intersects(tiles)) << "the profile window covers the tiles at " << place.x() << ","
                                        << place.y() << " " << place.width() << "x" << place.height();
  EXPECT_TRUE(area.contains(place)) << "the profile window is not on the screen";
  EXPECT_GE(place.width(), 200);
  EXPECT_GE(place.height(), 150);

  // Moved by the user and closed: the next window opens it where it was.
  const QRect moved(area.left() + 20, area.top() + 30, 320, 240);
  profiles->setGeometry(moved);
  profiles->close();
  form->DrawProfile1->trigger();  // unchecked
  harness.reset();
  form.reset();
  form = test::ShowGridWindow();
  harness = std::make_unique<test::WindowHarness>(*form, QSize(area.width() * 3 / 4, area.height() * 3 / 4));
  form->DrawProfile1->trigger();
  ASSERT_TRUE(form->ProfileWindow && form->ProfileWindow->isVisible());
  EXPECT_EQ(form->ProfileWindow->geometry(), moved);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// The shown tiles' widgets under the mouse: linked cursor markers, probe markers, pan; and the
// details memo.

#include "gridwindow/ui/grid_tile_mouse.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "data/grid_model.h"
#include "data/ui/grid_image.h"
#include "gridwindow/ui/details_memo.h"

namespace tessaro {
namespace {

class TileMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      panels_[i] = new QWidget(&window_);
      grids_.push_back(MakeWindowGrid(panels_[i]));
      GridImages* images = ImagesOf(*grids_.back());
      images->View()->setGeometry(10 * i, 20 + i, 80, 40);
      images->View()->show();
      shown_.push_back(grids_.back().get());
    }
  }

  QLabel* Cursor(int i) const { return ImagesOf(*grids_[i])->CursorMarker(); }
  QLabel* Probe(int i) const { return ImagesOf(*grids_[i])->ProbeMarker(); }
  QLabel* View(int i) const { return ImagesOf(*grids_[i])->View(); }

  QWidget window_;
  QWidget* panels_[3] = {};
  std::vector<std::unique_ptr<GridDataDB>> grids_;
  std::vector<GridDataDB*> shown_;
};

TEST_F(TileMouse, CursorMarkersFollowOnTheOtherTilesOnly) {
  MoveLinkedCursorMarkers(shown_, shown_[1], 30, 12);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Cursor(i)->isHidden(), i == 1) << i;
    // Centred (21 pixels wide) on the pixel of each tile's own image.
    EXPECT_EQ(Cursor(i)->pos(), View(i)->pos() + QPoint(30 - 10, 12 - 10)) << i;
  }
  // The mouse moves to another tile: its marker hides, the others show.
  MoveLinkedCursorMarkers(shown_, shown_[2], 5, 5);
  EXPECT_FALSE(Cursor(0)->isHidden());
  EXPECT_FALSE(Cursor(1)->isHidden());
  EXPECT_TRUE(Cursor(2)->isHidden());
}

TEST_F(TileMouse, ProbeMarkersShowOnEveryTileAtTheSamePixel) {
  ShowProbeMarkers(shown_, 40, 8);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Probe(i)->isHidden());
    EXPECT_EQ(Probe(i)->pos(), View(i)->pos() + QPoint(40 - 10, 8 - 10)) << i;
  }
}

TEST_F(TileMouse, APanMovesEveryTileByTheSameOffset) {
  PanTileViews(shown_, 7, -3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(View(i)->pos(), QPoint(10 * i + 7, 20 + i - 3)) << i;
}

TEST(DetailsMemoWidget, FixedPitchFontSizesAndDoubleClick) {
  DetailsMemo memo;
  EXPECT_EQ(memo.objectName(), "DetailsMemo");
  EXPECT_TRUE(memo.isReadOnly());
  EXPECT_TRUE(memo.isHidden());
  EXPECT_EQ(memo.font().pixelSize(), 11);
  EXPECT_EQ(memo.FontSize(), 8);
  memo.SetFontSize(9);
  EXPECT_EQ(memo.FontSize(), 9);

  memo.SetLines({"GRID DETAILS - DOUBLE CLICK TO HIDE", "caf\xe9"});
  EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("GRID DETAILS - DOUBLE CLICK TO HIDE\ncaf\u00e9"));

  memo.resize(200, 100);
  memo.show();
  QSignalSpy spy(&memo, &DetailsMemo::doubleClicked);
  QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_STREQ(DetailsCaption(true), "Hide Details");
  EXPECT_STREQ(DetailsCaption(false), "&View Details");
}

}  // namespace
}  // namespace tessaro

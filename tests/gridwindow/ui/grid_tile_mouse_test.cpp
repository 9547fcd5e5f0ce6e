// The shown tiles' widgets under the mouse: linked cursor markers, probe markers, pan; and the
// details memo.

#include "gridwindow/ui/grid_tile_mouse.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "data/grid/grid_model.h"
#include "data/grid/ui/grid_image.h"
#include "gridwindow/ui/details_memo.h"
#include "gridwindow/ui/grid_tile.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class TileMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      tiles_[i] = new GridTile(&window_);
      tiles_[i]->Image()->setGeometry(10 * i, 20 + i, 80, 40);
      shown_.push_back(tiles_[i]->Grid());
    }
  }

  QLabel* Cursor(int i) const { return tiles_[i]->Images()->CursorMarker(); }
  QLabel* Probe(int i) const { return tiles_[i]->Images()->ProbeMarker(); }
  QLabel* View(int i) const { return tiles_[i]->Image(); }

  QWidget window_;
  GridTile* tiles_[3] = {};
  std::vector<GridDataDB*> shown_;
};

TEST_F(TileMouse, ATileShowsItsGridsViewWithItButAWorkingCopyShowsNothing) {
  window_.show();
  for (GridTile* tile : tiles_) EXPECT_FALSE(tile->Image()->isVisible());
  tiles_[0]->show();
  EXPECT_TRUE(tiles_[0]->Image()->isVisible());
  EXPECT_FALSE(tiles_[1]->Image()->isVisible());
  // A copy of the grid (a clip or a difference works on one) gets a view of its own that stays
  // hidden, so it never covers the tile's picture.
  GridDataDB copy(*tiles_[0]->Grid());
  ASSERT_NE(ImagesOf(copy), nullptr);
  EXPECT_NE(ImagesOf(copy)->View(), tiles_[0]->Image());
  EXPECT_FALSE(ImagesOf(copy)->View()->isVisible());
}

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

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

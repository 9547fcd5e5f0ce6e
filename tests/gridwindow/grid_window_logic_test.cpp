// The grid window's window-free decisions: tile arrangement and places, zoom steps, the
// stand-alone command line, the recent-grid list and file masks.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>

#include "app/recent_files.h"
#include "gridwindow/grid_window_logic.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(TileArrangement, SquaresDropEmptyRowsAndOneColumnOrRowWin) {
  struct Case {
    int n;
    bool oneColumn, oneRow;
    int rows, columns;
  };
  const Case cases[] = {
      {1, false, false, 1, 1},  {2, false, false, 1, 2},  {3, false, false, 2, 2}, {5, false, false, 2, 3},
      {10, false, false, 3, 4}, {17, false, false, 4, 5}, {5, true, false, 5, 1},  {5, false, true, 1, 5},
      {5, true, true, 1, 5},    {0, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    const TileArrangement a = ArrangeTiles(c.n, c.oneColumn, c.oneRow);
    EXPECT_EQ(a.rows, c.rows) << c.n << " " << c.oneColumn << c.oneRow;
    EXPECT_EQ(a.columns, c.columns) << c.n << " " << c.oneColumn << c.oneRow;
  }
}

TEST(TileArrangement, TilesShareThePanelInWholePixels) {
  const TileArrangement a{1, 3};
  for (int k = 0; k < 3; ++k) {
    const TilePlace place = PlaceTile(k, a, 1000, 600);
    EXPECT_EQ(place.left, 333 * k);
    EXPECT_EQ(place.width, 333);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.height, 600);
  }
  const TilePlace second = PlaceTile(4, {2, 3}, 1000, 601);
  EXPECT_EQ(second.top, 300);
  EXPECT_EQ(second.left, 333);
}

TEST(TileZoom, StepsTruncateAndAZeroFactorKeepsTheSize) {
  int w = 100, h = 80;
  w = ZoomedSize(w, 0.8f);
  h = ZoomedSize(h, 0.8f);
  EXPECT_EQ(w, 125);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(ZoomedSize(w, 0.8f), 156);
  EXPECT_EQ(ZoomedSize(h, 0.8f), 125);
  EXPECT_EQ(ZoomedSize(125, 1.25f), 100);
  EXPECT_EQ(ZoomedSize(77, 0.0f), 77);
  EXPECT_EQ(ZoomedSize(2000000000, 0.8f), std::numeric_limits<int>::max());
}

TEST(StandAloneStart, FileFolderLastAndSplitPaths) {
  const std::set<std::string> files = {"/s/a inv.grd", "/s/b.grd"};
  const std::set<std::string> folders = {"/s", "/empty"};
  const auto options = [&](bool ip, bool all) {
    StartOptions o;
    o.ipAutoLoad = ip;
    o.showAllGrids = all;
    o.isFile = [&](const std::string& p) { return files.count(p) > 0; };
    o.isFolder = [&](const std::string& p) { return folders.count(p) > 0; };
    return o;
  };
  struct Case {
    std::vector<std::string> arguments;
    bool ip, all;
    StartRequest request;
    std::string folder;
  };
  const Case cases[] = {
      {{"/s/b.grd"}, true, true, StartRequest::AutoLoadFolder, ""},
      {{"/s/b.grd"}, false, true, StartRequest::ShowAllGrids, ""},
      {{"/s/b.grd"}, false, false, StartRequest::OpenFile, ""},
      {{"/s/a", "inv.grd"}, false, false, StartRequest::OpenFile, ""},
      {{"/s"}, false, false, StartRequest::ShowFolder, "/s/"},
      {{"/s"}, true, false, StartRequest::AutoLoadFolder, "/s/"},
      {{"/LAST"}, false, false, StartRequest::Last, ""},
      {{"/s/missing.grd"}, true, true, StartRequest::Nothing, ""},
      {{}, true, true, StartRequest::Nothing, ""},
  };
  for (const Case& c : cases) {
    const StartDecision d = DecideStart(c.arguments, options(c.ip, c.all));
    EXPECT_EQ(d.request, c.request) << (c.arguments.empty() ? "" : c.arguments.front());
    EXPECT_EQ(d.folder, c.folder) << (c.arguments.empty() ? "" : c.arguments.front());
  }
  EXPECT_EQ(DecideStart({"/s/a", "inv.grd"}, options(false, false)).path, "/s/a inv.grd");
}

TEST(GridRecentList, OpenedGridFirstMissingDroppedCaseKept) {
  std::vector<std::string> stored;
  for (int i = 1; i <= 12; ++i) stored.push_back("/g/grid" + std::to_string(i) + ".grd");
  std::set<std::string> existing(stored.begin(), stored.end());
  existing.erase("/g/grid3.grd");
  existing.erase("/g/grid5.grd");
  existing.insert("/g/new.grd");
  existing.insert("/g/Grid1.grd");
  const auto exists = [&](const std::string& p) { return existing.count(p) > 0; };
  std::string text;
  for (const auto& s : stored) text += (text.empty() ? "" : ",") + s;
  const std::vector<std::string> after = RecentEntries(UpdateRecentList(text, "/g/new.grd", exists));
  const std::vector<std::string> expected = {"/g/new.grd",   "/g/grid1.grd", "/g/grid2.grd",
                                             "/g/grid4.grd", "/g/grid6.grd", "/g/grid7.grd", "/g/grid8.grd"};
  EXPECT_EQ(after, expected);
  // A path differing only in case is another file: both stay.
  const std::vector<std::string> cased = RecentEntries(UpdateRecentList(text, "/g/Grid1.grd", exists));
  ASSERT_GE(cased.size(), 2u);
  EXPECT_EQ(cased[0], "/g/Grid1.grd");
  EXPECT_EQ(cased[1], "/g/grid1.grd");
}

TEST(GridMasks, EmptyPatternsDroppedCaseIgnoredSorted) {
  EXPECT_EQ(MaskPatterns("*inv.grd;"), std::vector<std::string>{"*inv.grd"});
  EXPECT_EQ(MaskPatterns(";*.grd;;*.ers"), (std::vector<std::string>{"*.grd", "*.ers"}));
  test::TempDir dir;
  for (const char* name : {"b_inv.GRD", "a_inv.grd", "c.grd", "d_inv.grd.bak", "E_INV.grd"}) dir.Write(name, "x");
  std::filesystem::create_directory(dir.File("f_inv.grd"));
  EXPECT_EQ(ListMaskedFiles(dir.Path(), "*inv.grd;"),
            (std::vector<std::string>{"a_inv.grd", "b_inv.GRD", "E_INV.grd"}));
  EXPECT_TRUE(ListMaskedFiles(dir.Path(), ";").empty());
  EXPECT_EQ(ListMaskedFiles(dir.Path(), "*.grd").size(), 4u);
}

TEST(GridCaption, OneTileNamesItsFileSeveralTheirFolder) {
  EXPECT_EQ(OneTileCaption("1.0", "/data/survey/", "a.grd"), "Rastel 1.0 - /data/survey/a.grd");
  EXPECT_EQ(SeveralTilesCaption("1.0", "/data/survey/"), "Rastel 1.0 - /data/survey");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

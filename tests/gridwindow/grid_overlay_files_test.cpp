// The grid window's overlay and profile choices that need no window.

#include "gridwindow/grid_overlay_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/settings.h"
#include "platform/scripted_prompts.h"
#include "tests/support/shown_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ShownGrid;

TEST(GridOverlayFiles, TenementZonesHaveTheirOwnSettingsValues) {
  const std::pair<TenementZone, const char*> cases[] = {{TenementZone::Zone52, "Tenement.FileName.Zone52"},
                                                        {TenementZone::Zone53, "Tenement.FileName.Zone53"},
                                                        {TenementZone::Zone54, "Tenement.FileName.Zone54"},
                                                        {TenementZone::AnyWhere, "Tenement.FileName.Z_X"}};
  for (const auto& [zone, key] : cases) EXPECT_EQ(TenementSettingsKey(zone), key);

  // A file chosen for one zone is kept for that zone only, and read back at the next start.
  RegWriteString("Tenement.FileName.Zone53", "/maps/z53.tab", "Rastel");
  StoreTenementFileName(TenementZone::Zone54, "/maps/z54.tab");
  EXPECT_EQ(RegReadString("Tenement.FileName.Zone54", "Rastel"), "/maps/z54.tab");
  EXPECT_EQ(ReadTenementFileNames(), (std::array<std::string, 4>{"", "/maps/z53.tab", "/maps/z54.tab", ""}));
}

TEST(GridOverlayFiles, TheOverlayTableIsKeptUntilItsPathOrItsFileChanges) {
  test::TempDir folder;
  const std::string first = folder.Write("first.txt", "a,b\r\n1,2\r\n");
  const std::string second = folder.Write("second.txt", "a,b\r\n3,4\r\n");
  OverlaySlot cache;
  EXPECT_EQ(CachedOverlayTable(cache, folder.File("missing.tab")), nullptr);
  TabGrid* table = CachedOverlayTable(cache, first);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->path, first);
  EXPECT_EQ(CachedOverlayTable(cache, first), table);
  EXPECT_EQ(CachedOverlayTable(cache, folder.File("missing.tab")), table);  // kept
  TabGrid* other = CachedOverlayTable(cache, second);
  EXPECT_NE(other, table);
  EXPECT_EQ(other->path, second);

  // A table saved again under the same name (as a clip polygon is) is read again: once with
  // more rows (another size), once with the same size but a later time stamp.
  test::WriteFileBytes(second, "a,b\r\n3,4\r\n5,6\r\n");
  TabGrid* grown = CachedOverlayTable(cache, second);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->rowCount, 3);  // the header row and two rows
  EXPECT_EQ(grown->Cell(0, 2), "5");
  test::WriteFileBytes(second, "a,b\r\n7,8\r\n9,0\r\n");
  std::filesystem::last_write_time(second, std::filesystem::last_write_time(second) + std::chrono::seconds(5));
  TabGrid* resaved = CachedOverlayTable(cache, second);
  ASSERT_NE(resaved, nullptr);
  EXPECT_EQ(resaved->rowCount, 3);
  EXPECT_EQ(resaved->Cell(0, 1), "7");
  EXPECT_EQ(resaved->Cell(1, 2), "0");
  EXPECT_EQ(CachedOverlayTable(cache, second), resaved);  // unchanged since: kept
}

TEST(GridOverlayFiles, LineFilesAreFoundInTheGridsFolder) {
  test::TempDir folder;
  const std::string grid = folder.File("survey.grd");
  test::WriteFileBytes(grid, "");
  EXPECT_EQ(ConOverlayPath(grid), "");
  EXPECT_EQ(FirstIpdPath(grid), "");
  test::WriteFileBytes(folder.File("SURVEY.CON"), "x");
  test::WriteFileBytes(folder.File("other.con"), "x");
  EXPECT_EQ(ConOverlayPath(grid), folder.File("SURVEY.CON"));
  // The first by name, whatever the order the files were made in; a folder does not count.
  std::filesystem::create_directory(folder.File("a.ipd"));
  test::WriteFileBytes(folder.File("line9.ipd"), "x");
  test::WriteFileBytes(folder.File("Line10.IPD"), "x");
  test::WriteFileBytes(folder.File("line2.ipd"), "x");
  EXPECT_EQ(FirstIpdPath(grid), folder.File("Line10.IPD"));

  // Not the current folder's files.
  const auto previous = std::filesystem::current_path();
  test::TempDir elsewhere;
  test::WriteFileBytes(elsewhere.File("survey.con"), "x");
  test::WriteFileBytes(elsewhere.File("0.ipd"), "x");
  std::filesystem::current_path(elsewhere.Path());
  EXPECT_EQ(ConOverlayPath(grid), folder.File("SURVEY.CON"));
  EXPECT_EQ(FirstIpdPath(grid), folder.File("Line10.IPD"));
  // A bare grid name is looked up in the current folder.
  EXPECT_EQ(ConOverlayPath("survey.grd"), "survey.con");
  EXPECT_EQ(FirstIpdPath("survey.grd"), "0.ipd");
  std::filesystem::current_path(previous);
}

VECTOR Line(double x0, double y0, double x1, double y1) {
  VECTOR line;
  line.Set(x0, y0, x1, y1);
  return line;
}

TEST(GridOverlayFiles, ProfilesOfEveryGridInOrder) {
  auto coarse = ShownGrid(20, 20, 25, 25, 0, 0, 1, "coarse.grd");
  auto fine = ShownGrid(50, 50, 10, 10, 0, 0, 1, "fine.grd");
  const std::vector<GridDataDB*> grids = {coarse.get(), nullptr, fine.get()};
  EXPECT_TRUE(SampleProfiles(grids, nullptr).empty());
  EXPECT_FALSE(coarse->profile);

  const VECTOR line = Line(0, 0, 300, 400);
  const auto profiles = SampleProfiles(grids, &line);
  ASSERT_EQ(profiles.size(), 2u);
  EXPECT_EQ(profiles[0]->valueName, "coarse.grd");
  EXPECT_EQ(profiles[0]->points.size(), 20u);
  EXPECT_EQ(profiles[1]->points.size(), 50u);

  // A line never completed removes every profile.
  const VECTOR never;
  EXPECT_TRUE(SampleProfiles(grids, &never).empty());
  EXPECT_FALSE(coarse->profile);
  EXPECT_FALSE(fine->profile);
}

TEST(GridOverlayFiles, SavingReportsAFileItCouldNotWriteAndGoesOn) {
  test::TempDir folder;
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  auto a = ShownGrid(20, 20, 25, 25, 0, 0, 1, folder.File("missing folder/a.grd"));
  auto b = ShownGrid(20, 20, 25, 25, 0, 0, 1, folder.File("b.grd"));
  auto none = ShownGrid(20, 20, 25, 25, 0, 0, 1, folder.File("c.grd"));
  const VECTOR line = Line(0, 0, 100, 0);
  a->SampleProfile(line);
  b->SampleProfile(line);
  EXPECT_EQ(SaveProfiles({a.get(), none.get(), b.get()}, "L7"), 1);
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_TRUE(prompts.Saw("L7_a.grd_profile.csv"));
  EXPECT_EQ(test::ReadFileBytes(folder.File("b.grd")), "");
  EXPECT_EQ(test::ReadFileBytes(folder.File("L7_b.grd_profile.csv")).substr(0, 23), "East,North,Dist,b.grd\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.File("L7_c.grd_profile.csv")));

  // Asked for the label first; a cancelled question writes nothing.
  prompts.Clear();
  prompts.AnswerText(std::nullopt);
  prompts.AnswerText("L8");
  EXPECT_EQ(AskAndSaveProfiles({b.get()}), -1);
  EXPECT_EQ(AskAndSaveProfiles({b.get()}), 1);
  ASSERT_EQ(prompts.Log().size(), 2u);
  EXPECT_EQ(prompts.Log()[0].title, "Enter Line Number for Profile\u2026");
  EXPECT_EQ(prompts.Log()[0].text, "Line Label?");
  EXPECT_TRUE(std::filesystem::exists(folder.File("L8_b.grd_profile.csv")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// Inputs that once made a reader crash, hang or take all memory (tests/data/regressions), read
// again under the sanitizers: each gives a bounded result or a clean refusal.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/file_grid.h"
#include "data/table/mesh.h"
#include "data/table/tem_file.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::string Regression(const std::string& name) { return test::TestDataPath("regressions/" + name); }

class Regressions : public ::testing::Test {
 protected:
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
};

// 17 kB of receiver header: 15 settings of 1,000 bytes repeated on every summary row, a channel
// count of 100,000 and 2,000 empty electrode lines. Its summary once took gigabytes.
TEST_F(Regressions, BinHeaderSummaryStaysNearTheSizeOfItsFile) {
  const FileGrid table(Regression("long_settings.bi^"));
  const std::string summary = table.DecodeBinHeaders(false);
  EXPECT_LE(summary.size(), std::size_t{2} << 20);
  const std::string quoted = "\"" + table.path + "\"";
  EXPECT_EQ(summary.rfind(quoted + ",10200ETx,10200E,Dipole-Dipole,Tx,10200,100,200,100000,", 0), 0u);
  const std::size_t cut = summary.rfind('\n', summary.size() - 2);
  ASSERT_NE(cut, std::string::npos);
  const std::string marker = quoted + ",SUMMARY_CUT_AFTER_";
  EXPECT_EQ(summary.substr(cut + 1, marker.size()), marker);
  EXPECT_EQ(summary.back(), '\n');
}

// 40 bytes declaring 100,000 x 10,000 x 1 cells: the plan layer would be a billion polygons.
TEST_F(Regressions, MeshPlanOfABillionCellsIsRefusedBeforeItIsBuilt) {
  TabGrid layer(Regression("billion_plan_cells.msh"), true, false, false, true, false, false);
  ASSERT_TRUE(layer.ParseMesh());
  EXPECT_EQ(MeshPlaneCells(layer.meshDefinition, 0, 1), 1000000000);
  EXPECT_FALSE(layer.MeshPlanCells());
  EXPECT_TRUE(layer.features.empty());
  const std::string why = MeshLayerRefusal(layer.meshDefinition, 0, 1);
  EXPECT_NE(why.find("1000000000 cells in its XY plane"), std::string::npos) << why;
  // The sections hold 100,000 and 10,000 cells: within bounds.
  EXPECT_EQ(MeshLayerRefusal(layer.meshDefinition, 0, 2), "");
  EXPECT_EQ(MeshLayerRefusal(layer.meshDefinition, 1, 2), "");
  EXPECT_TRUE(layer.MeshOutline());
}

// 100 x 100 cells a millionth wide: a profile stepping by the cell width along one unit-high
// column of the grid took 10^8 samples.
TEST_F(Regressions, ProfileAcrossATinyCellWidthKeepsToTheSampleCap) {
  GridDataDB grid(Regression("tiny_cell_width.grd"), true);
  ASSERT_TRUE(grid.loaded);
  VECTOR line;
  line.Set(0, 0, 0, 99);
  grid.SampleProfile(line);
  ASSERT_TRUE(grid.profile);
  const ProfilePoints& points = grid.profile->points;
  EXPECT_EQ(points.size(), static_cast<std::size_t>(kMaxProfileSamples));
  EXPECT_EQ(points.front().dist, 0);
  EXPECT_NEAR(points.back().dist, 99, 1e-3);
  EXPECT_EQ(points.back().value, grid.SampleAt(0, points.back().north));
  EXPECT_TRUE(prompts_.Log().empty());
}

// 20,000 channels: each channel's column was searched for along the whole header row, seconds
// of work where reading and splitting the file takes a fraction of one.
TEST_F(Regressions, ManyTemChannelsLoadInTimeLinearInTheFile) {
  using Clock = std::chrono::steady_clock;
  // The fastest of three loads: on a busy machine a single one may be slowed by others' work,
  // while a load of the channel count squared stays slow every time.
  const auto fastestLoad = [](const std::string& path) {
    double fastest = 0;
    for (int run = 0; run < 3; ++run) {
      const auto start = Clock::now();
      const FileGrid loaded(path);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      fastest = run == 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
  };
  // The same bytes as a plain table: the time any reader needs to read and split them.
  test::TempDir dir;
  const std::string plain = dir.Write("many_channels.csv", test::ReadFileBytes(Regression("many_channels.tem")));
  const FileGrid asTable(plain);
  ASSERT_EQ(asTable.columnCount, 20005);
  const double tableSeconds = fastestLoad(plain);

  const FileGrid table(Regression("many_channels.tem"));
  ASSERT_TRUE(table.isTem) << (prompts_.Texts().empty() ? "" : prompts_.Texts().front());
  const TEMHeader& header = *table.temHeader;
  EXPECT_EQ(header.channelCount, 20000);
  ASSERT_EQ(header.channelColumns.size(), 20000u);
  EXPECT_EQ(header.firstChannelColumn, 5);
  EXPECT_EQ(header.lastChannelColumn, 20004);
  EXPECT_EQ(header.channelColumns[12344], 12349);
  const double temSeconds = fastestLoad(Regression("many_channels.tem"));
  EXPECT_LT(temSeconds, 4 * tableSeconds + 1.0) << "table " << tableSeconds << " s, TEM " << temSeconds << " s";
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "tools/block_shredder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::vector<BlockMapEntry> DefaultMap() {
  std::vector<BlockMapEntry> map;
  for (const char* entry : TemHeaderKeys) {
    if (entry[0] == '\0') break;
    const std::vector<std::string> cells = SplitFields(entry);
    map.push_back({cells.at(0), cells.at(1)});
  }
  return map;
}

TEST(BlockShredder, TwoBlocksGiveOneTableAndTheComments) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("blocks.txt"),
                       "# survey A\r\n"
                       "Operator X\r\n"
                       "$Rx: 1\r\n"
                       "$MEM: 12 m\r\n"
                       "$LINE TX: 100\r\n"
                       "$Tx1: 5\r\n"
                       "Time,Ch1,Ch2\r\n"
                       "0.1,5,6\r\n"
                       "0.2,7,8\r\n"
                       " \r\n"
                       "$MEM: 13 m\r\n"
                       "$Tx1:5 m\r\n"
                       "Time,Ch1,Ch2\r\n"
                       "0.3,9,10\r\n"
                       " \r\n");
  FileGrid table;
  table.strictComma = true;
  table.Load(dir.File("blocks.txt"));
  const BlockShredResult result = ShredBlocks(table, DefaultMap(), BlockShredSettings{});
  // The first block's values are first words; later blocks keep the rest of the line, cut
  // before " m" only where enough precedes it; Tx1 fills both Tx1 and Tx2; TxLine, not
  // repeated, keeps its value; the repeated title line is dropped.
  EXPECT_EQ(result.lines, (std::vector<std::string>{"Read,TxLine,Tx1,Tx2,Time,Ch1,Ch2", "12,100,5,5,0.1,5,6",
                                                    "12,100,5,5,0.2,7,8", " 13,100,5 m,5 m,0.3,9,10"}));
  EXPECT_EQ(result.comments, (std::vector<std::string>{"COMM # survey A", "COMM Operator X"}));

  // Without the starter text the file is shredded from its first row, without comments.
  BlockShredSettings other;
  other.starter = "nowhere";
  const BlockShredResult plain = ShredBlocks(table, DefaultMap(), other);
  EXPECT_TRUE(plain.comments.empty());
  ASSERT_FALSE(plain.lines.empty());
  EXPECT_EQ(plain.lines.front(), "# survey A");
}


// The settings are found in every load mode: split at blanks, "$LINE TX: 100" has only "$LINE"
// in its first cell, yet its TxLine column must not go missing.
TEST(BlockShredder, EveryLoadModeFindsSettingsWhoseNamesHoldBlanks) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("blocks.txt"),
                       "$Rx: 1\r\n"
                       "$MEM: 12 m\r\n"
                       "$LINE TX: 100\r\n"
                       "$LINE RX: 200\r\n"
                       "$Tx1: 5\r\n"
                       "Time,Ch1,Ch2\r\n"
                       "0.1,5,6\r\n"
                       " \r\n"
                       "$MEM: 13 m\r\n"
                       "$LINE TX: 101\r\n"
                       "$LINE RX: 201\r\n"
                       "Time,Ch1,Ch2\r\n"
                       "0.3,9,10\r\n");
  const std::vector<std::string> expected = {"Read,TxLine,RxLine,Tx1,Tx2,Time,Ch1,Ch2", "12,100,200,5,5,0.1,5,6",
                                             " 13, 101, 201,5,5,0.3,9,10"};
  struct Mode {
    const char* name;
    bool tab;
    bool strict;
  };
  for (const Mode mode : {Mode{"white space and comma", false, false}, Mode{"tab", true, false},
                          Mode{"strict comma", false, true}}) {
    FileGrid table;
    table.tabDelimited = mode.tab;
    table.strictComma = mode.strict;
    table.Load(dir.File("blocks.txt"));
    EXPECT_EQ(ShredBlocks(table, DefaultMap(), BlockShredSettings{}).lines, expected) << mode.name;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

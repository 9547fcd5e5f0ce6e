#include "data/table/tem_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/settings.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// "CH%d" or "CH%02d" names for channels 1 to count.
std::string ChannelNames(int count, bool padded) {
  std::string text;
  for (int k = 1; k <= count; ++k) {
    text += (padded && k < 10 ? ",CH0" : ",CH") + std::to_string(k);
  }
  return text;
}

std::string DataRow(int line, int station, int channels) {
  std::string text = std::to_string(line) + "," + std::to_string(station) + ",500100,7000200,310";
  for (int k = 1; k <= channels; ++k) text += "," + std::to_string(k * 0.5);
  return text + "\r\n";
}

std::string ChannelFile(int rows) {
  std::string text = "Time,Width\r\n";
  for (int k = 1; k <= rows; ++k)
    text += std::to_string(k * 0.001) + "," + std::to_string(k * 0.0001) + "\r\n";
  return text;
}

class TemFile : public ::testing::Test {
 protected:
  FileGrid Load(const std::string& text) {
    test::WriteFileBytes(dir_.File("survey.tem"), text);
    return FileGrid(dir_.File("survey.tem"));
  }
  std::string Body(const std::string& header = "LINE,STATION,EAST,NORTH,DEM" + ChannelNames(20, false)) {
    return header + "\r\n" + DataRow(10, 100, 20) + DataRow(10, 110, 20);
  }
  test::TempDir dir_;
  ScriptedPrompts script_;
  ScopedPrompts installed_{script_};
};

TEST_F(TemFile, NamedChannelFileAndAllRoles) {
  test::WriteFileBytes(dir_.File("survey.chn"), ChannelFile(20));
  const FileGrid table = Load("ChannelFile:survey.chn\r\n/ a comment line\r\nab\r\n" + Body());
  EXPECT_TRUE(table.isTem);
  EXPECT_TRUE(script_.Log().empty());
  const TEMHeader& header = *table.temHeader;
  EXPECT_EQ(header.lineColumn, 0);
  EXPECT_EQ(header.stationColumn, 1);
  EXPECT_EQ(header.eastColumn, 2);
  EXPECT_EQ(header.northColumn, 3);
  EXPECT_EQ(header.elevationColumn, 4);
  EXPECT_FALSE(header.hasComponent);
  EXPECT_FALSE(header.hasCurrent);
  EXPECT_EQ(header.channelCount, 20);
  ASSERT_EQ(header.channelColumns.size(), 20u);
  EXPECT_EQ(header.firstChannelColumn, 5);
  EXPECT_EQ(header.lastChannelColumn, 24);
  EXPECT_FLOAT_EQ(header.centreTimes[0], 0.001f);
  EXPECT_FLOAT_EQ(header.widths[19], 0.002f);
  // The header line is raw line 0 once the lines above it are gone.
  EXPECT_EQ(table.RawLine(0).substr(0, 12), "LINE,STATION");
  EXPECT_EQ(table.headerRow, 0);
  EXPECT_EQ(table.firstDataRow, 1);
  EXPECT_EQ(table.rowCount, 3);
  EXPECT_EQ(table.nullValue, -99999.0f);
  EXPECT_EQ(RegReadString("ChannelFile", "KeskUtils"), dir_.File("survey.chn"));
}

// Parsing again (as replacing a text does) no longer sees the "ChannelFile:" line, which went with
// the lines above the header; the file it named must still be the one used.
TEST_F(TemFile, ParsingAgainKeepsTheNamedChannelFile) {
  test::WriteFileBytes(dir_.File("a.chn"), ChannelFile(19));
  test::WriteFileBytes(dir_.File("survey.chn"), ChannelFile(20));
  FileGrid table = Load("ChannelFile:survey.chn\r\n" + Body());
  ASSERT_TRUE(table.isTem);
  ASSERT_TRUE(table.ReplaceText(",110,", ",111,"));
  EXPECT_TRUE(script_.Log().empty());
  EXPECT_TRUE(table.isTem);
  EXPECT_EQ(table.temHeader->channelCount, 20);
  EXPECT_EQ(table.Cell(1, 2), "111");
}

TEST_F(TemFile, ChannelFileFoundInTheFolder) {
  // Listed ignoring case, "A.CHN" comes before "b.chn"; only A has 20 channels.
  test::WriteFileBytes(dir_.File("b.chn"), ChannelFile(19));
  test::WriteFileBytes(dir_.File("A.CHN"), ChannelFile(20));
  EXPECT_TRUE(Load(Body()).isTem);
  EXPECT_TRUE(script_.Log().empty());
}

TEST_F(TemFile, DefaultChannelFile) {
  test::WriteFileBytes(dir_.File(kDefaultChannelFile), ChannelFile(20));
  EXPECT_TRUE(Load(Body()).isTem);
}

TEST_F(TemFile, ChannelFileRows) {
  test::WriteFileBytes(dir_.File("x.chn"), "centre width\r\n0.0005,-1\r\n-2,3\r\n0.001,abc\r\n0.002 0.5\r\n");
  const FileGrid channels(dir_.File("x.chn"));
  std::vector<float> centres, widths;
  ReadChannelTimes(channels, centres, widths);
  EXPECT_EQ(centres, (std::vector<float>{0.0005f, 0.001f, 0.002f}));
  EXPECT_EQ(widths, (std::vector<float>{0.1f, 0.1f, 0.5f}));
}

TEST_F(TemFile, NorthingStandsInForAMissingLineColumn) {
  test::WriteFileBytes(dir_.File("survey.chn"), ChannelFile(3));
  const FileGrid table = Load(Body("STATION,EAST,NORTHING,DEM,X1" + ChannelNames(3, true)));
  ASSERT_TRUE(table.isTem);
  EXPECT_EQ(table.temHeader->lineColumn, 2);
  EXPECT_EQ(table.temHeader->northColumn, 2);
  EXPECT_EQ(table.temHeader->firstChannelColumn, 5);
}

TEST_F(TemFile, ComponentAndCurrentColumns) {
  test::WriteFileBytes(dir_.File("survey.chn"), ChannelFile(2));
  const FileGrid table = Load(
      "Survey of the year\r\nLINE,STATION,EAST,NORTH,DEM,C,CURRENT,CH1,CH2\r\n"
      "1,100,5,6,7,Z,2.5,1,2\r\n1,100,5,6,7,X,2.5,1,2\r\n1,110,5,6,7,Z,2.5,1,2\r\n");
  ASSERT_TRUE(table.isTem);
  const TEMHeader& header = *table.temHeader;
  EXPECT_TRUE(header.hasComponent);
  EXPECT_TRUE(header.hasCurrent);
  EXPECT_EQ(header.componentColumn, 5);
  EXPECT_EQ(header.currentColumn, 6);
  ASSERT_EQ(header.components.size(), 2u);
  // Row ranges count the rows of the table as it ends up, header line at row 0.
  EXPECT_EQ(header.components[0].text, "X");
  EXPECT_EQ(header.components[0].rows.min, 2);
  EXPECT_EQ(header.components[1].text, "Z");
  EXPECT_EQ(header.components[1].rows.min, 1);
  EXPECT_EQ(header.components[1].rows.max, 3);
  EXPECT_EQ(table.Cell(5, static_cast<int>(header.components[1].rows.max)), "Z");
}

// Header rows past 32,767 are rows like any other.
TEST_F(TemFile, HeaderFarDownTheFile) {
  test::WriteFileBytes(dir_.File("survey.chn"), ChannelFile(20));
  for (const int preamble : {150, 33000}) {
    std::string text;
    for (int i = 0; i < preamble; ++i) text += "preamble " + std::to_string(i) + "\r\n";
    script_.Clear();
    const FileGrid table = Load(text + Body());
    EXPECT_TRUE(table.isTem) << (script_.Log().empty() ? "" : script_.Log().front().text);
    EXPECT_EQ(table.rowCount, 3) << preamble;
    EXPECT_EQ(table.Cell(1, 1), "100") << preamble;
  }
}

// A channel file named by a path of another machine is found by its name beside the table.
TEST_F(TemFile, ChannelFileNamedByAWindowsPath) {
  for (const char* line : {"ChannelFile:C:\\surveys\\2019\\Survey.CHN", "ChannelFile:/gone/survey.chn",
                           "ChannelFile:old\\survey.chn"}) {
    test::TempDir folder;
    test::WriteFileBytes(folder.File("a.chn"), ChannelFile(19));
    test::WriteFileBytes(folder.File("survey.chn"), ChannelFile(20));
    test::WriteFileBytes(folder.File("survey.tem"), std::string(line) + "\r\n" + Body());
    script_.Clear();
    const FileGrid table(folder.File("survey.tem"));
    EXPECT_TRUE(table.isTem) << line;
    EXPECT_TRUE(script_.Log().empty()) << line;
    ASSERT_TRUE(table.temHeader) << line;
    EXPECT_EQ(table.temHeader->channelFile, folder.File("survey.chn")) << line;
  }
}

TEST_F(TemFile, Failures) {
  struct Case {
    const char* name;
    int channelRows;  // 0: no channel file at all
    std::string header;
    const char* message;
  };
  const Case cases[] = {
      {"no channel file", 0, "LINE,STATION,EAST,NORTH,DEM" + ChannelNames(20, false),
       "ERR# My Utils TC01 - No Channel file specified in TEM file!"},
      {"channels missing", 20, "LINE,STATION,EAST,NORTH,DEM" + ChannelNames(19, true),
       "ERR# My Utils TC02 - Time count is different; times in .TEM dont match times in .chn"},
      {"no elevation", 2, "LINE,STATION,EAST,NORTH,HEIGHT,CH1,CH2",
       "ERR# My Utils TF01 - Haven't found enough data columns - need Line, Station, East/x, North/y, "
       "DEM[DTM/RL], [Current], [C], Ch1 to Ch2"},
      {"no header", 2, "A1,B2,C3,D4,E5,F6", "ERR# 0046 - column indexes cannot be determined!"},
  };
  for (const Case& c : cases) {
    test::TempDir folder;
    if (c.channelRows > 0) test::WriteFileBytes(folder.File("survey.chn"), ChannelFile(c.channelRows));
    test::WriteFileBytes(folder.File("survey.tem"), Body(c.header));
    script_.Clear();
    const FileGrid table(folder.File("survey.tem"));
    EXPECT_FALSE(table.isTem) << c.name;
    ASSERT_EQ(script_.Log().size(), 1u) << c.name;
    EXPECT_EQ(script_.Log().front().text, c.message) << c.name;
    EXPECT_EQ(table.rowCount, 3) << c.name;  // the rows stay for the plain table
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/stats.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

StatsCalculator FromTexts(const std::vector<std::string>& texts) {
  StatsCalculator stats(3);
  for (const std::string& text : texts) stats.AddText(text);
  return stats;
}

struct FormatCase {
  std::vector<std::string> texts;
  const char* fortran;
  const char* printf;
  const char* nullPattern;
  const char* mean;
  const char* median;
  const char* type;
};

TEST(ColumnFormats, FromTheColumnsTextShape) {
  const FormatCase cases[] = {
      {{}, "", "%1.0f", "", "", "", "FLOAT"},  // no values: no figures
      {{"1.25", "10.5"}, "F5.2", "%5.2f", "-9.99", " 5.88", " 5.88", "FLOAT"},
      {{"12", "7"}, "I3", "%3d", "-99", "9.500", "  9", "INTEGER"},
      {{"123456.78", "-1.5"}, "F10.2", "%10.2f", "-999999.99", "  61727.64", "  61727.64", "FLOAT"},
      {{"1234", "-12"}, "I5", "%5d", "-9999", "611.000", "  611", "INTEGER"},
      {{"12", "2.5"}, "F4.1", "%4.1f", "-9.9", " 7.2", " 7.2", "FLOAT"},  // floats outrank ints
      {{"Hole A", "12"}, "A8", " %-7s", "", "12.000", "12.000", "STRING"},  // text is no value
      {{"", "3"}, "I2", "%2d", "-9", "3.000", " 3", "INTEGER"},  // an empty cell has no say in the type
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fortran << " " << c.printf);
    StatsCalculator stats = FromTexts(c.texts);
    EXPECT_EQ(stats.GetFortranFormat(), c.fortran);
    EXPECT_EQ(stats.GetPrintfFormat(), c.printf);
    EXPECT_EQ(stats.GetNullPattern(), c.nullPattern);
    EXPECT_EQ(stats.StatText(kStatMean), c.mean);
    EXPECT_EQ(stats.StatText(kStatMedian), c.median);
    EXPECT_EQ(stats.StatText(kStatType), c.type);
  }
}

TEST(ColumnFormats, DefnLines) {
  StatsCalculator easting = FromTexts({"123456.78", "1.5"});
  EXPECT_EQ(easting.DefnLine(3, "Easting", ""), "DEFN 3 ST=RECD,RT=;Easting:F10.2:-999999.99,NAME=Easting");
  StatsCalculator hole = FromTexts({"DH0001", "x"});
  EXPECT_EQ(hole.DefnLine(1, "Hole ID", ""), "DEFN 1 ST=RECD,RT=;Hole ID:A8,NAME=Hole ID");
  StatsCalculator depth = FromTexts({"12", "7"});
  EXPECT_EQ(depth.DefnLine(2, "Depth(m)", "UNIT=m"),
            "DEFN 2 ST=RECD,RT=;Depth_m_:I3:-99,UNIT=m,NAME=Depth_m_");
}

TEST(StatText, IntegerSumsPast32Bits) {
  StatsCalculator fiducials = FromTexts({"2000000000", "2000000001", "2000000002"});
  EXPECT_EQ(fiducials.GetPrintfFormat(), "%11d");
  EXPECT_EQ(fiducials.StatText(kStatSum), " 6000000003");
  EXPECT_EQ(fiducials.StatText(kStatMedian), " 2000000001");
  EXPECT_EQ(fiducials.StatText(kStatMax), " 2000000002");
  EXPECT_EQ(fiducials.StatText(kStatRange), "          2");
  StatsCalculator negative = FromTexts({"-2000000000", "-2000000000"});
  EXPECT_EQ(negative.StatText(kStatSum), " -4000000000");
}

TEST(StatText, CountsAndEmptyExtremes) {
  StatsCalculator stats = FromTexts({"a", ""});
  EXPECT_EQ(stats.StatText(kStatMin), "");
  StatsCalculator empty(3);
  EXPECT_EQ(empty.StatText(kStatMin), "");
  EXPECT_EQ(empty.StatText(kStatMax), "");
  EXPECT_EQ(empty.StatText(kStatRange), "");
  EXPECT_EQ(empty.StatText(kStatSum), "");
  EXPECT_EQ(stats.StatText(kStatCount), "0");
  EXPECT_EQ(stats.StatText(kStatNulls), "2");
  EXPECT_EQ(stats.StatText(kStatTotal), "2");
  EXPECT_EQ(stats.StatText(kStatWidth), "1");
  EXPECT_EQ(stats.StatText(kStatStrings), "1");
  EXPECT_EQ(stats.StatText(18), "unknown!");
  EXPECT_EQ(stats.StatText(1000000), "unknown!");
}

TEST(StatsReport, ElevenOrEighteenLines) {
  StatsCalculator stats = FromTexts({"12", "7"});
  const std::vector<std::string> brief = stats.StatsReport(false);
  ASSERT_EQ(brief.size(), 11u);
  EXPECT_EQ(brief.front(), "sum      :           19");
  EXPECT_EQ(brief.back(), "nulls    :            0");
  const std::vector<std::string> all = stats.StatsReport(true);
  ASSERT_EQ(all.size(), 18u);
  EXPECT_EQ(all.back(), "type     :      INTEGER");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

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
  EXPECT_EQ(stats.StatText(kStatNulls), "1");  // the blank; "a" is a text
  EXPECT_EQ(stats.StatText(kStatTotal), "2");
  EXPECT_EQ(stats.StatText(kStatWidth), "1");
  EXPECT_EQ(stats.StatText(kStatStrings), "1");
  EXPECT_EQ(stats.StatText(18), "unknown!");
  EXPECT_EQ(stats.StatText(1000000), "unknown!");
}

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

struct FigureCase {
  const char* label;
  std::vector<std::string> texts;
  unsigned index;
  const char* shown;  // trimmed of the blanks that align it
};

// A figure never spells more digits than its value holds: the decimals of the column's widest
// text (an exponent cell, a long-decimal cell) would otherwise show a value's binary rounding.
TEST(StatText, FiguresAtThePrecisionTheirValuesHold) {
  const std::vector<std::string> exponents = {"-9.99999e+03", "-5.076842e+04", "3.002574e-18"};
  const std::vector<std::string> decimals = {"-9999.99", "-15.8048103049649", "0.0123456789012345"};
  const FigureCase cases[] = {
      {"exponent min", exponents, kStatMin, "-50768.42"},
      {"exponent max in the column's decimals", exponents, kStatMax, "0.000000000000000003002574"},
      {"exponent median", exponents, kStatMedian, "-9999.99"},
      {"exponent mean at 15 digits", exponents, kStatMean, "-20256.1366666667"},
      {"exponent range", exponents, kStatRange, "50768.42"},
      {"long decimals min", decimals, kStatMin, "-9999.99"},
      {"long decimals max", decimals, kStatMax, "0.0123456789012345"},
      {"long decimals sum", decimals, kStatSum, "-10015.7824646261"},
      {"16 decimals ask more digits than -1.5 holds", {"0.1234567890123456", "-1.5"}, kStatMin, "-1.5"},
      {"a value of 16 digits reads back as itself", {"0.1234567890123456", "-1.5"}, kStatMax, "0.1234567890123456"},
      {"plain decimals keep the column's format", {"1.25", "10.50"}, kStatMax, "10.50"},
      {"negative mean: cv of its size", {"-2.0", "-4.0", "-6.0"}, kStatCv, "50.0"},
      {"negative mean", {"-2.0", "-4.0", "-6.0"}, kStatMean, "-4.0"},
      {"mean 0: cv blank", {"-1.5", "0.0", "1.5"}, kStatCv, ""},
      {"integer column, negative mean", {"-10", "-30"}, kStatCv, "70.711"},
      {"integer column, mean 0", {"-10", "10"}, kStatCv, ""},
      {"a mean 0 at the column's decimals: cv blank", {"-3.62421", "3.62421", "-0.00001"}, kStatCv, ""},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.label);
    StatsCalculator stats = FromTexts(c.texts);
    EXPECT_EQ(Trimmed(stats.StatText(c.index)), c.shown);
  }
}

// A column's declared null is left out as the table's is: neither counts, sums nor widens.
TEST(StatText, TheDeclaredNullIsNoValue) {
  StatsCalculator tmi(-1);
  tmi.nullValue = -99999.99;
  tmi.declaredNull = -99999.999;
  for (const char* text : {"57000.125", "-99999.999", "57010.375", "-99999.99", "57020.500"}) tmi.AddText(text);
  EXPECT_EQ(Trimmed(tmi.StatText(kStatMin)), "57000.125");
  EXPECT_EQ(Trimmed(tmi.StatText(kStatMean)), "57010.333");
  EXPECT_EQ(tmi.StatText(kStatCount), "3");
  EXPECT_EQ(tmi.StatText(kStatNulls), "2");
  EXPECT_EQ(tmi.StatText(kStatTotal), "5");
  EXPECT_FALSE(tmi.AddValue(-99999.999, true));
  EXPECT_TRUE(tmi.AddValue(-99999.999, false));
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

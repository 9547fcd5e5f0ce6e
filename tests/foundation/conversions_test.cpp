#include "foundation/conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "foundation/constants.h"

namespace tessaro {
namespace {

constexpr double kNo = DUMMY;

struct NumberCase {
  std::string text;
  double asFloat;   // ToFloat with default DUMMY
  double asDouble;  // ToDouble with default DUMMY
};

TEST(Conversions, NumberRule) {
  const NumberCase cases[] = {
      {"  12.5  ", 12.5, 12.5},
      {"12.5", 12.5, 12.5},
      {"-3", -3, -3},
      {"+4.25", 4.25, 4.25},
      {"12.5x", kNo, kNo},
      {"1,5", kNo, kNo},
      {"\t12", kNo, kNo},
      {"12\t", kNo, kNo},
      {"+", kNo, kNo},
      {"-", kNo, kNo},
      {"", kNo, kNo},
      {"   ", kNo, kNo},
      {".", 0, 0},
      {"-.", 0, 0},
      {"5.", 5, 5},
      {".5", 0.5, 0.5},
      {"-.5e1", -5, -5},
      {"1e", 1, 1},
      {"1e+", 1, 1},
      {"1E3", 1000, 1000},
      {"2.5e-3", 0.0025, 0.0025},
      {"1e39", kNo, 1e39},
      {"-1e39", kNo, -1e39},
      {"3.4e38", 3.4e38, 3.4e38},
      {"1e308", kNo, 1e308},
      {"1e309", kNo, kNo},
      {"1e5000", kNo, kNo},
      {"1e499", kNo, kNo},
      {"1e-400", 0, 0},
      {"1e0000000000002", 100, 100},
      {"++1", kNo, kNo},
      {"1 2", kNo, kNo},
      {"1e2e3", kNo, kNo},
      {"1.2.3", kNo, kNo},
      {"0x10", kNo, kNo},
      {"$10", kNo, kNo},
      {"inf", kNo, kNo},
      {"nan", kNo, kNo},
      {"e5", kNo, kNo},
      {"1e 5", kNo, kNo},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_DOUBLE_EQ(ToFloat(c.text, DUMMY), c.asFloat);
    EXPECT_DOUBLE_EQ(ToDouble(c.text, DUMMY), c.asDouble);
  }
}

TEST(Conversions, NumberRuleKeepsDoublePrecisionAndDefaults) {
  // The double read is returned, not its single-precision rounding.
  EXPECT_EQ(ToFloat("0.1", DUMMY), 0.1);
  EXPECT_EQ(ToFloat("7012345.67", DUMMY), 7012345.67);
  EXPECT_EQ(ToDouble("123456789.123456789", 0), 123456789.123456789);
  EXPECT_EQ(ToFloat0("abc"), 0.0);
  EXPECT_EQ(ToFloat0(" 2.5"), 2.5);
  EXPECT_EQ(ToFloat("x", 7.5), 7.5);
  EXPECT_EQ(ToDouble("x", -1.0), -1.0);
  // A text need not end in a terminator: only the viewed characters count.
  const std::string longer = "12345";
  EXPECT_EQ(ToFloat(std::string_view(longer).substr(0, 2), DUMMY), 12.0);
}

TEST(Conversions, NumbersIgnoreTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(ToFloat("2.5", DUMMY), 2.5);
  EXPECT_EQ(ToFloat("2,5", DUMMY), DUMMY);
  EXPECT_EQ(FloatText(2.5, 0, 2), "2.50");
  EXPECT_EQ(NormaliseNumberText("12.50", false), "12.5");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Conversions, IntegerRule) {
  const std::int32_t kDefault = -99999;
  const struct {
    std::string text;
    std::int32_t value;
  } cases[] = {
      {"42", 42},
      {" -7", -7},
      {"+7", 7},
      {"$ff", 255},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X10", 16},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$100000000", kDefault},
      {"$", kDefault},
      {"0x", kDefault},
      {"0", 0},
      {"007", 7},
      {"42 ", kDefault},
      {"4.0", kDefault},
      {"1e3", kDefault},
      {"", kDefault},
      {" ", kDefault},
      {"-", kDefault},
      {"\t5", kDefault},
      {"2147483647", INT32_MAX},
      {"2147483648", kDefault},
      {"-2147483648", INT32_MIN},
      {"-2147483649", kDefault},
      {"99999999999999999999", kDefault},
      {"$fg", kDefault},
      {"--1", kDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(ToInteger(c.text, kDefault), c.value);
  }
}

TEST(Conversions, IsIntegerAndIsFloat) {
  const struct {
    std::string text;
    bool integer;
    bool number;
  } cases[] = {
      {"42", true, true},
      {" -7", true, true},
      {"$ff", true, false},
      {"42 ", false, true},
      {"4.0", false, true},
      {"-99999", false, false},
      {"-99999.0", false, false},
      {"-9.9999e4", false, false},
      {"-99999.001", false, false},
      {"-99998.99", false, true},
      {"2147483648", false, true},
      {"-2147483648", true, true},
      {"1e39", false, false},
      {"abc", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(IsInteger(c.text), c.integer);
    EXPECT_EQ(IsFloat(c.text), c.number);
  }
}

TEST(Conversions, FloatText) {
  const struct {
    double value;
    int width;
    int decimals;
    std::string text;
  } cases[] = {
      {2.5, 8, 3, "   2.500"},
      {2.5, 0, 3, "2.500"},
      {2.5, -8, 1, "2.5     "},
      {2.5, 2, 3, "2.500"},
      {-2.5, 7, 1, "   -2.5"},
      {2.5, 0, 0, "2"},
      {3.5, 0, 0, "4"},
      {2.5, 6, -2, "     2"},
      {0.1, 0, 17, "0.10000000000000001"},
      {1e20, 0, 1, "100000000000000000000.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatText(c.value, c.width, c.decimals), c.text);
  }
}

}  // namespace
}  // namespace tessaro

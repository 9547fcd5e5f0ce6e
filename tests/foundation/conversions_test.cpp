#include "foundation/conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/constants.h"
#include "tessaro_version.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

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

TEST(Conversions, NumberValuesAreCorrectlyRounded) {
  // Short and long mantissas, small and large exponents: each text's value must be the double
  // nearest to it, as an independent full parse gives.
  std::mt19937_64 random(7);
  char text[80];
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 25);
    int length = 0;
    for (int d = 0; d < digits; ++d) text[length++] = static_cast<char>('0' + random() % 10);
    if (random() % 2) {
      const int point = static_cast<int>(random() % static_cast<unsigned>(length + 1));
      std::copy_backward(text + point, text + length, text + length + 1);
      text[point] = '.';
      ++length;
    }
    if (random() % 2) {
      length += std::snprintf(text + length, 16, "e%d", static_cast<int>(random() % 80) - 40);
    }
    const std::string_view view(text, static_cast<size_t>(length));
    double expected = 0;
    const auto parsed = std::from_chars(view.data(), view.data() + view.size(), expected);
    ASSERT_EQ(parsed.ptr, view.data() + view.size()) << view;
    ASSERT_EQ(ToDouble(view, DUMMY), expected) << view;
  }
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
      {"42", true, true},         {" -7", true, true},         {"$ff", true, false},
      {"42 ", false, true},       {"4.0", false, true},        {"-99999", false, false},
      {"-99999.0", false, false}, {"-9.9999e4", false, false}, {"-99999.001", false, false},
      {"-99998.99", false, true}, {"2147483648", false, true}, {"-2147483648", true, true},
      {"1e39", false, false},     {"abc", false, false},       {"", false, false},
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
      {-1e32, 0, 2, "-100000000000000005366162204393472.00"},
      {1e70, 0, 0, "10000000000000000725314363815292351261583744096465219555182101554790400"},  // > 64 chars
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = FloatText(c.value, c.width, c.decimals);
    EXPECT_EQ(text, c.text);
    // A short text holds no more memory than a short string does (a million labels kept).
    if (text.size() < 16) EXPECT_LT(text.capacity(), 16u);
  }
}

TEST(Conversions, ToFloatOrCode) {
  EXPECT_EQ(ToFloatOrCode("12", DUMMY, true), 12.0);
  EXPECT_EQ(ToFloatOrCode("abc", DUMMY, true), 294.0);
  EXPECT_EQ(ToFloatOrCode("abcdefg", DUMMY, true), 505.0);  // c+d+e+f+g
  EXPECT_EQ(ToFloatOrCode("", DUMMY, true), 0.0);
  EXPECT_EQ(ToFloatOrCode("a\xE9", DUMMY, true), 97.0 - 23.0);  // bytes above 127 count negative
  EXPECT_EQ(ToFloatOrCode("1e39", DUMMY, true), 49.0 + 101.0 + 51.0 + 57.0);
  EXPECT_EQ(ToFloatOrCode("abc", DUMMY, false), DUMMY);
  EXPECT_EQ(ToFloatOrCode("-1.5", DUMMY, false), -1.5);
}

TEST(Conversions, CanonicalNumberText) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {12.5, "12.5"},
      {-12.5, "-12.5"},
      {1000, "1000"},
      {0.1, "0.1"},
      {0.00012, "0.00012"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {-1.5e-7, "-1.5E-7"},
      {1e20, "1E20"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},  // rounds to 15 digits first
      {7012345.67, "7012345.67"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0 * 1e-300, "6.66666666666667E-301"},
      {1.7976931348623157e308, "1.79769313486232E308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CanonicalNumberText(c.value), c.text);
  }
}

TEST(Conversions, NormaliseNumberText) {
  const struct {
    std::string text;
    std::string loose;     // squeeze clear
    std::string squeezed;  // squeeze set
  } cases[] = {
      {"12.50", "12.5", "12.5"},
      {"1e3", "1000", "1000"},
      {"1E20", "1E20", "1E20"},
      {"1e20", "1e20", "1e20"},  // equal to the canonical text but for case: kept as written
      {"0.1", "0.1", "0.1"},
      {"7012345.67", "7012345.67", "7012345.67"},
      {"12", "12", "12"},
      {" 12", "12", "12"},
      {"\t12.50 ", " 12.50 ", "12.5"},  // a tab is no blank to the number rule
      {"12 m", "12  ", "12"},
      {"1,234.5", "1 234.5", "1234.5"},
      {"abc", "   ", ""},
      {"12.", "12", "12"},
      {"-", "-", "-"},
      {"", "", ""},
      // Hexadecimal-looking texts are no numbers to the cells: they keep their digits.
      {"$1F", " 1 ", "1"},
      {"$100", " 100", "100"},
      {"x5", " 5", "5"},
      {"X1A", " 1 ", "1"},
      {"0x10", "0 10", "010"},
      {"-99999", "-99999", "-99999"},
      {"F10.3", " 10.3", "10.3"},
      {"1e39", "1 39", "139"},
      {"ab.", "  ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(NormaliseNumberText(c.text, false), c.loose);
    EXPECT_EQ(NormaliseNumberText(c.text, true), c.squeezed);
  }
}

TEST(Conversions, SplitMajorMinor) {
  const struct {
    std::string text;
    int major;
    int minor;
  } cases[] = {
      {"F10.3", 10, 3}, {"I5", 5, 0},    {"A20", 20, 0}, {"E12.4", 12, 4}, {"", -1, 0},
      {"2.5", 2, 5},    {"10.3", 10, 3}, {"F.3", -1, 3}, {"x", -1, 0},     {"12.", 12, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    int major = 99;
    int minor = 99;
    SplitMajorMinor(c.text, major, minor);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
  }
}

TEST(Conversions, SplitToList) {
  using List = std::vector<std::string>;
  EXPECT_EQ(SplitToList("a.b", "."), (List{"a", "b"}));
  EXPECT_EQ(SplitToList("ab", "."), (List{"ab"}));
  EXPECT_EQ(SplitToList("a:b:", ":"), (List{"a", "b", ""}));
  EXPECT_EQ(SplitToList(":a", ":"), (List{"", "a"}));
  EXPECT_EQ(SplitToList("", ":"), (List{""}));
  EXPECT_EQ(SplitToList("a:b", ""), (List{"a:b"}));
}

TEST(Conversions, FileSizes) {
  test::TempDir folder;
  const struct {
    std::int64_t bytes;
    std::string text;
  } cases[] = {
      {0, "0.00 bytes"}, {1023, "1023.00 bytes"},         {1024, "1.00 KB"},
      {1536, "1.50 KB"}, {1024 * 1024 - 1, "1024.00 KB"}, {1024 * 1024, "1.00 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = folder.File("f" + std::to_string(c.bytes));
    test::WriteFileBytes(path, std::string(static_cast<size_t>(c.bytes), 'x'));
    EXPECT_EQ(FileSize64(path), c.bytes);
    EXPECT_EQ(FileSizeText(path), c.text);
  }
  // A sparse file reaches the larger units without writing them.
  const std::string big = folder.File("big");
  test::WriteFileBytes(big, "");
  std::error_code error;
  std::filesystem::resize_file(big, std::uintmax_t{5} << 40, error);
  if (!error) {
    EXPECT_EQ(FileSizeText(big), "5.00 TB");
  }
  EXPECT_EQ(FileSize64(folder.File("missing")), 0);
  EXPECT_EQ(FileSizeText(folder.File("missing")), "0.00 bytes");
  EXPECT_EQ(FileSize64(folder.Path()), 0);
}

TEST(Conversions, VersionString) {
  const std::string major = std::to_string(TESSARO_VERSION_MAJOR);
  const std::string two = major + "." + std::to_string(TESSARO_VERSION_MINOR);
  const std::string three = two + "." + std::to_string(TESSARO_VERSION_PATCH);
  const std::string four = three + "." + std::to_string(TESSARO_VERSION_TWEAK);
  EXPECT_EQ(VersionString("v", 1), "v" + major);
  EXPECT_EQ(VersionString("v", 2), "v" + two);
  EXPECT_EQ(VersionString("v", 3), "v" + three);
  EXPECT_EQ(VersionString("v", 4), "v" + four);
  EXPECT_EQ(VersionString("", 0), four);
  EXPECT_EQ(VersionString("x", 7), "x" + four);
  EXPECT_EQ(VersionString("", 4), TESSARO_VERSION);
}

TEST(Conversions, CurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  test::TempDir folder;
  std::filesystem::current_path(folder.Path());
  const std::string expected = std::filesystem::current_path().generic_string();
  EXPECT_EQ(CurrentFolder(), expected);
  EXPECT_EQ(CurrentFolderWithSlash(), expected + "/");
  std::filesystem::current_path("/");
  EXPECT_EQ(CurrentFolder(), "/");
  EXPECT_EQ(CurrentFolderWithSlash(), "/");
  std::filesystem::current_path(before);
}

TEST(Conversions, RoundHalfAway) {
  const struct {
    double value;
    std::int64_t rounded;
  } cases[] = {
      {0.5, 1},
      {1.5, 2},
      {2.5, 3},
      {-0.5, -1},
      {-2.5, -3},
      {2.49, 2},
      {-2.49, -2},
      {0.0, 0},
      {1e30, INT64_MAX},
      {-1e30, INT64_MIN},
      {4503599627370497.0, 4503599627370497},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundHalfAway(c.value), c.rounded);
  }
  EXPECT_EQ(RoundHalfAway(std::nan("")), 0);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

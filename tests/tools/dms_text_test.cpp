#include "tools/dms_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/conversions.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(DmsText, DmsToDegreesReadsSignsSeparatorsAndMissingParts) {
  const struct {
    const char* text;
    double degrees;
  } cases[] = {
      {"33 30 00 S", -33.5},
      {"-033:30:00", -33.5},
      {"33 30", 33.5},
      {"151 12 30.5000", 151.0 + 12.0 / 60 + 30.5 / 3600},
      {"33 30 00 s", 33.5},
      {"115 45 W", -115.75},
      {"-33 05 07.1234", -(33 + (7.1234 / 60 + 5) / 60)},
      {"", 0.0},
      {"no digits", 0.0},
      {"10.5.25", 10.5 + 0.25 / 60},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(DmsToDegrees(c.text), c.degrees) << c.text;
}

TEST(DmsText, DegreesToDmsCarriesAndPads) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {33.99999999, 5, "34:00:00.00000"},
      {-0.5, 5, "-0:30:00.00000"},
      {-33.0853121, 5, "-33:05:07.12360"},
      {151.5, 0, "151:30:00"},
      {10.0 + 59.0 / 60 + 59.99996 / 3600, 4, "11:00:00.0000"},
      {0.0, 5, "0:00:00.00000"},
  };
  for (const auto& c : cases) EXPECT_EQ(DegreesToDms(c.value, c.decimals), c.text) << c.value;
}

// Degrees, minutes and seconds in units of 1e-4 seconds, signed as one total.
long long TotalTenThousandths(long long degrees, long long minutes, double seconds, bool negative) {
  const long long total = (degrees * 60 + minutes) * 600000 + RoundHalfAway(seconds * 1e4);
  return negative ? -total : total;
}

long long OursInTenThousandths(double value) {
  const std::string text = DegreesToDms(value, 4);
  long long degrees = 0, minutes = 0;
  double seconds = 0;
  const bool negative = text[0] == '-';
  std::sscanf(text.c_str() + (negative ? 1 : 0), "%lld:%lld:%lf", &degrees, &minutes, &seconds);
  return TotalTenThousandths(degrees, minutes, seconds, negative);
}

// PROJ's "151d12'30.4999\"E" form, where zero minutes or seconds may be left out.
long long ProjInTenThousandths(const std::string& text) {
  static const std::regex form(R"re((\d+)d(?:(\d+)')?(?:([0-9.]+)")?([NSEW]))re");
  std::smatch m;
  EXPECT_TRUE(std::regex_match(text, m, form)) << text;
  if (m.empty()) return 0;
  return TotalTenThousandths(std::stoll(m[1]), m[2].matched ? std::stoll(m[2]) : 0,
                             m[3].matched ? std::stod(m[3]) : 0.0, m[4] == "W" || m[4] == "S");
}

// True when the seconds of value lie so near a rounding half that a last-bit difference in
// PROJ's own degree arithmetic may round the other way.
bool NearRoundingHalf(double value) {
  const double tenThousandths = std::fabs(value) * 3600 * 1e4;
  return std::fabs(tenThousandths - std::floor(tenThousandths) - 0.5) < 1e-4;
}

constexpr const char* kLongLat = "+proj=longlat +datum=WGS84 +to +proj=longlat +datum=WGS84";

TEST(DmsText, DegreesToDmsMatchesProj) {
  std::mt19937 random(37);
  std::uniform_real_distribution<double> longitude(-180.0, 180.0);
  std::vector<double> values;
  for (int i = 0; i < 1000; ++i) values.push_back(longitude(random));
  // Values whose seconds round up to 60 and carry into the minutes and the degrees.
  for (double carry : {33.99999999, -12.999999999, 45.0 + 59.0 / 60 + 59.99996 / 3600, 7.0 + 29.99999 / 60})
    values.push_back(carry);

  test::TempDir dir;
  std::string input;
  char line[96];
  for (double v : values) {
    std::snprintf(line, sizeof line, "%.17g %.17g\n", v, v / 2);
    input += line;
  }
  test::WriteFileBytes(dir.File("in.txt"), input);
  int exitCode = -1;
  const std::string output =
      test::RunCommand(std::string("cs2cs -w4 ") + kLongLat + " < '" + dir.File("in.txt") + "'", &exitCode);
  ASSERT_EQ(exitCode, 0) << "cs2cs is needed for this check";

  std::istringstream lines(output);
  std::size_t checked = 0;
  for (double v : values) {
    std::string lon, lat, height;
    ASSERT_TRUE(lines >> lon >> lat >> height);
    const double pair[2] = {v, v / 2};
    const std::string proj[2] = {lon, lat};
    for (int k = 0; k < 2; ++k) {
      if (NearRoundingHalf(pair[k])) continue;
      EXPECT_EQ(OursInTenThousandths(pair[k]), ProjInTenThousandths(proj[k]))
          << DegreesToDms(pair[k], 4) << " against " << proj[k];
      ++checked;
    }
  }
  EXPECT_GT(checked, 1990u);
}

TEST(DmsText, DmsToDegreesMatchesProj) {
  std::mt19937 random(3717);
  std::uniform_int_distribution<int> degrees(0, 179), minutes(0, 59), tenThousandths(0, 599999);
  std::vector<std::string> ours;
  std::string input;
  char text[96];
  for (int i = 0; i < 1000; ++i) {
    const int d = degrees(random), m = minutes(random), s = tenThousandths(random);
    const char hemisphere = "ENWS"[i % 4];
    std::snprintf(text, sizeof text, "%03d %02d %02d.%04d %c", d, m, s / 10000, s % 10000, hemisphere);
    ours.push_back(text);
    // PROJ reads the latitude only within 90 degrees: the same text stands as longitude.
    std::snprintf(text, sizeof text, "%dd%d'%d.%04d\"%c 0\n", d, m, s / 10000, s % 10000,
                  hemisphere == 'S'   ? 'W'
                  : hemisphere == 'N' ? 'E'
                                      : hemisphere);
    input += text;
  }
  test::TempDir dir;
  test::WriteFileBytes(dir.File("in.txt"), input);
  int exitCode = -1;
  const std::string output = test::RunCommand(
      std::string("cs2cs -f %.10f ") + kLongLat + " < '" + dir.File("in.txt") + "'", &exitCode);
  ASSERT_EQ(exitCode, 0) << "cs2cs is needed for this check";
  std::istringstream lines(output);
  for (const std::string& text : ours) {
    double lon = 0, lat = 0, height = 0;
    ASSERT_TRUE(lines >> lon >> lat >> height);
    EXPECT_NEAR(DmsToDegrees(text), lon, 1e-9) << text;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "platform/number_pattern.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(FormatNumberPattern, WritesByThePicture) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {1234567.891, "#,##0.###", "1,234,567.891"},
      {1234.5, "#,##0.###", "1,234.5"},
      {0.0, "#,##0.###", "0"},
      {-1234.5, "#,##0.00", "-1,234.50"},
      {999.9996, "#,##0.###", "1,000"},
      {0.5, "#.##", ".5"},
      {0.5, "0.00", "0.50"},
      {7, "000", "007"},
      {-0.0001, "0.00", "0.00"},  // written as zero: no sign
      {12345.678, "0.00E+00", "1.23E+04"},
      {0.00012345, "0.00E+00", "1.23E-04"},
      {-12345.678, "0.0E-0", "-1.2E4"},
      {9.999, "0.00E+00", "1.00E+01"},
      {0.0, "0.0E+00", "0.0E+00"},
      {25.0, "0.0 m", "25.0 m"},
      {1.5, "", "1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumberPattern(c.value, c.pattern), c.expected) << c.pattern << " " << c.value;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// Model-file lines of "Con to Log Res".

#include "mainwindow/log_resistivity.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(LogResistivity, LinesOfConductivities) {
  EXPECT_EQ(LogResistivityText({"Cond", "0.01", "0", "-1", "abc", "-99999", "1000", ""}),
            " 1.00000E+05\r\n 2.00000E+00\r\n 1.00000E+05\r\n 1.00000E+05\r\n 1.00000E+05\r\n"
            " 1.00000E+05\r\n -3.00000E+00\r\n 1.00000E+05\r\n");
}

// An independent check: Python's "%11.5E" of log10(1 / c) on the same inputs.
TEST(LogResistivity, MatchesPython) {
  const std::vector<std::string_view> cells = {"0.01", "0.5", "3.7e-3", "250", "1", "7.77777"};
  std::string arguments;
  for (std::string_view cell : cells) arguments += " " + std::string(cell);
  int code = 0;
  const std::string python = test::RunPythonScript("log_resistivity.py", arguments, &code);
  ASSERT_EQ(code, 0) << python;
  EXPECT_EQ(LogResistivityText(cells), python);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

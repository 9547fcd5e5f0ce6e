#pragma once
// Shared pieces of the MapInfo export tests: the survey fixtures, a projected clause and the
// colour an OGR style string gives a feature's pen or symbol.

#include <cstdlib>
#include <string>

#include "foundation/colour_helpers.h"
#include "tests/support/test_support.h"

namespace tessaro::test {

// Runs L1, L2, L1, l10/L10 (with a bad X, a null Y and a repeated point), a one-row run S1 and a
// closed run C1; columns Line, X, Y, Link, Value.
inline std::string SurveyFixture() { return TestDataPath("survey/survey_lines.csv"); }
// The same rows with the coordinate columns named East and North.
inline std::string SurveyEastNorthFixture() { return TestDataPath("survey/survey_lines_east_north.csv"); }

inline constexpr const char* kMga55Clause =
    "CoordSys Earth Projection 8, 116, \"m\", 147, 0, 0.9996, 500000, 10000000";

// The colour (0x00BBGGRR) of the pen, else of the symbol, in a style string; 0xFFFFFFFF when none.
inline Colour StyleColour(const std::string& style) {
  std::size_t tool = style.find("PEN(");
  if (tool == std::string::npos) tool = style.find("SYMBOL(");
  if (tool == std::string::npos) return 0xFFFFFFFFu;
  std::size_t at = tool;
  while ((at = style.find("c:#", at)) != std::string::npos) {
    if (style[at - 1] == '(' || style[at - 1] == ',') break;
    at += 3;
  }
  if (at == std::string::npos) return 0xFFFFFFFFu;
  const unsigned long rgb = std::strtoul(style.substr(at + 3, 6).c_str(), nullptr, 16);
  return RGBColour(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb));
}

}  // namespace tessaro::test

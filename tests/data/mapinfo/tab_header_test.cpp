#include "data/mapinfo/tab_header.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(TabHeader, FieldTypeByFormat) {
  const std::pair<const char*, const char*> cases[] = {
      {"A8", "    String (8)"},
      {"a", "    String (20)"},
      {"F12.3", "    Decimal (12, 3)"},
      {"F10", "    Decimal (10, 4)"},
      {"F", "    Decimal (10, 4)"},
      {"f8.", "    Decimal (8, 4)"},
      {"I10", "    Integer"},
      {"i", "    Integer"},
      {"X5", "X5"},
      {"", ""},
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(TabFieldType(format), expected) << format;
}

TEST(TabHeader, LinesForADataFile) {
  const auto lines = TabHeaderLines("survey", {"LINE", "EAST"}, {"I10", "F10.2"});
  const std::vector<std::string> expected = {"!table",
                                             "!version 300",
                                             "!charset WindowsLatin1",
                                             " ",
                                             "Definition Table",
                                             "  File \"survey.dat\"",
                                             "  Type ASCII Delimiter 32 Charset \"WindowsLatin1\"",
                                             "  Fields 2",
                                             "    LINE      Integer;",
                                             "    EAST      Decimal (10, 2);"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(TabHeaderLines("s", {"A", "B", "C"}, {"I4", "I4"}).empty());
  EXPECT_TRUE(TabHeaderLines("s", {}, {}).empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "mainwindow/column_roles.h"

#include <gtest/gtest.h>

#include "tests/data/table/table_from_text.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(HeaderRoles, FoundByHeaderNamesPairByPair) {
  struct Case {
    const char* text;
    int headerRow;
    int x, y, line, link, command;
    bool plot;
  };
  const Case cases[] = {
      // Pair 1: starting the header cell, lower-cased.
      {"Easting,Northing,Value\n1,2,3\n", 0, 0, 1, -1, -1, -1, true},
      // Pair 2: contained in the header cell.
      {"Id,MGA_East,MGA_North\n1,2,3\n", 0, 1, 2, -1, -1, -1, true},
      // Pair 3 finds y but no x: the search ends without a plot.
      {"Station,Index,Y\n1,2,3\n", 0, -1, 2, -1, -1, -1, false},
      // Pair 4 finds "x" in Max but no "y": no plot, although pair 5 would match.
      {"Max,Lat,Lon\n1,2,3\n", 0, 0, -1, -1, -1, -1, false},
      {"Line_ID,Link,Cmd\n1,2,3\n", 0, -1, -1, 0, 1, 2, false},
      // The leftmost match wins.
      {"Value,East2,East1,North\n1,2,3,4\n", 0, 1, 3, -1, -1, -1, true},
      // Header row 2: pairs 1 to 3 look there; "x" and "y" are found in row 0 by pair 4.
      {"px,py\nA,B\nC,D\n1,2\n", 2, 0, 1, -1, -1, -1, true},
      // Pair 5 on row 0: "lon" and "lat" contained.
      {"Site,Longitude,Latitude\n1,2,3\n", 0, 1, 2, -1, -1, -1, true},
      // Pairs 1 and 2 search the header row only: east and north in row 0 are not seen there.
      {"Easting,Northing\nA,B\n1,2\n", 1, -1, -1, -1, -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FileGrid table = test::TableOf(c.text);
    const HeaderRoles roles = FindHeaderRoles(table, c.headerRow);
    if (c.plot) {
      EXPECT_EQ(roles.x, c.x);
      EXPECT_EQ(roles.y, c.y);
    }
    EXPECT_EQ(roles.Plot(), c.plot);
    EXPECT_EQ(roles.line, c.line);
    EXPECT_EQ(roles.link, c.link);
    EXPECT_EQ(roles.command, c.command);
  }
}

TEST(HeaderRoles, GeneratedNamesHaveOneDigitMoreThanTheColumnCount) {
  EXPECT_EQ(GeneratedColumnNames(5),
            (std::vector<std::string>{"Column: 01", "Column: 02", "Column: 03", "Column: 04", "Column: 05"}));
  const std::vector<std::string> ten = GeneratedColumnNames(10);
  EXPECT_EQ(ten.front(), "Column: 001");
  EXPECT_EQ(ten.back(), "Column: 010");
  const std::vector<std::string> wide = GeneratedColumnNames(120);
  ASSERT_EQ(wide.size(), 120u);
  EXPECT_EQ(wide.front(), "Column: 0001");
  EXPECT_EQ(wide.back(), "Column: 0120");
  EXPECT_TRUE(GeneratedColumnNames(0).empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

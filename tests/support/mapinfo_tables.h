#pragma once
// MapInfo tables for the tests, made by ogr2ogr (an independent writer) from well-known text.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace tessaro::test {

// name.tab in dir made from CSV rows of "WKT","name" (a geometry in well-known text and one
// attribute field) with the given coordinate bounds. A failure of ogr2ogr fails the test.
inline std::string MapInfoTableFromWkt(const TempDir& dir, const std::string& name, const std::string& rows,
                                       const std::string& bounds = "-100,-100,100,100") {
  const std::string csv = dir.Write(name + ".csv", "WKT,name\n" + rows);
  const std::string tab = dir.File(name + ".tab");
  int code = -1;
  const std::string out = RunCommand("ogr2ogr -f 'MapInfo File' -lco BOUNDS=" + bounds + " '" + tab + "' '" + csv +
                                         "' -oo KEEP_GEOM_COLUMNS=NO 2>&1",
                                     &code);
  EXPECT_EQ(code, 0) << out;
  return tab;
}

}  // namespace tessaro::test

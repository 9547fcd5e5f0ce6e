#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table/las_reader.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

LasLayout Scan(const std::vector<std::string>& lines) {
  return ScanLasLayout(static_cast<int>(lines.size()), [&](int i) {
    return i >= 0 && i < static_cast<int>(lines.size()) ? std::string_view(lines[i]) : std::string_view();
  });
}

std::vector<std::string> Example(const std::string& nullLine) {
  return {"~VERSION INFORMATION", " VERS. 2.0 : CWLS", " WRAP. NO : one line", "~WELL", nullLine,
          "~CURVE INFORMATION",   "DEPT.M : Depth",    "GR.GAPI : Gamma",      "~A",    "100.0 55.5",
          "100.5 -999.25"};
}

TEST(LasLayout, NamesUnitsAndNull) {
  const std::pair<const char*, float> nullLines[] = {
      {"NULL. -999.25 : Null", -999.25f},
      {"NULL. -9999 : Null", -9999.0f},
      {" NULL    .               -99999  :NULL VALUE", -99999.0f},
      {"NULL. none : Null", kLasDefaultNull},  // not a number: the default stays
      {"STRT.M 100 : start", kLasDefaultNull},
  };
  for (const auto& [line, expected] : nullLines) {
    const LasLayout layout = Scan(Example(line));
    EXPECT_EQ(layout.status, LasLayout::Status::Log) << line;
    EXPECT_EQ(layout.nullValue, expected) << line;
    EXPECT_EQ(layout.names, (std::vector<std::string>{"DEPT", "GR"}));
    EXPECT_EQ(layout.units, (std::vector<std::string>{"M", "GAPI"}));
    EXPECT_EQ(layout.curveLine, 5);
    EXPECT_EQ(layout.asciiLine, 8);
  }
}

TEST(LasLayout, CurveLines) {
  struct Case {
    const char* line;
    const char* mnemonic;
    const char* unit;
  };
  const Case cases[] = {
      {"DEPT.M : Depth", "DEPT", "M"},
      {"DEPT. : Depth", "DEPT", ""},
      {" DT     .US/M           60 520 32 00             :  2  SONIC", "DT", "US/M"},
      {"RHOB .K/M3        7 350 02 00:    2       BULK DENSITY", "RHOB", "K/M3"},
      {"GR.GAPI:Gamma", "GR", "GAPI"},
      {"NODOT : text", "", "NODOT"},
  };
  for (const Case& c : cases) {
    std::string mnemonic, unit;
    SplitCurveLine(c.line, mnemonic, unit);
    EXPECT_EQ(mnemonic, c.mnemonic) << c.line;
    EXPECT_EQ(unit, c.unit) << c.line;
  }
}

TEST(LasLayout, CurveSectionHeaders) {
  for (const char* header : {"~CURVE INFORMATION", "~Curve Information Section", "~c", "~C  "}) {
    const LasLayout layout = Scan({"~V", header, "DEPT.M : d", "~ASCII", "1"});
    EXPECT_EQ(layout.status, LasLayout::Status::Log) << header;
    EXPECT_EQ(layout.names, std::vector<std::string>{"DEPT"}) << header;
  }
}

TEST(LasLayout, CommentsAndBlankCurveLinesAddNoCurve) {
  const LasLayout layout = Scan({"~Curve Information", "#MNEM.UNIT API : DESC", "DEPT. : Depth", "", "  ",
                                 "#GR.GAPI : Gamma", "RES.OHMM : Res", "~ascii"});
  EXPECT_EQ(layout.status, LasLayout::Status::Log);
  EXPECT_EQ(layout.names, (std::vector<std::string>{"DEPT", "RES"}));
  EXPECT_EQ(layout.units, (std::vector<std::string>{"", "OHMM"}));
}

TEST(LasLayout, UnreadableLogs) {
  const std::pair<std::vector<std::string>, LasLayout::Status> cases[] = {
      {{"~V", " WRAP.   YES: Multiple lines", "~CURVE", "DEPT.M :", "~A", "1"}, LasLayout::Status::Wrapped},
      {{"~V", "VERS. 3.0 : LAS 3", "~CURVE", "DEPT.M :", "~A", "1"}, LasLayout::Status::Version3},
      {{"~V", "~Core", "DEPT.M :", "~A", "1"}, LasLayout::Status::NoSections},
      {{"~V", "~CURVE", "DEPT.M :", "~PARAMETER"}, LasLayout::Status::NoSections},
      {{"1,2,3"}, LasLayout::Status::NoSections},
  };
  for (const auto& [lines, status] : cases) {
    EXPECT_EQ(Scan(lines).status, status) << lines[1];
    EXPECT_FALSE(LasProblemMessage(status).empty());
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

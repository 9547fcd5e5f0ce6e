#include "data/table/las_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::vector<std::string> RowTexts(const FileGrid& table, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < table.RowStrings(row).Size(); ++c) cells.push_back(table.Cell(c, row));
  return cells;
}

std::string ExampleLog(const std::string& nullLine, const std::string& curves) {
  return "~VERSION INFORMATION\r\n VERS. 2.0 : CWLS\r\n WRAP. NO : one line\r\n~WELL INFORMATION\r\n" +
         nullLine + "\r\n~CURVE INFORMATION\r\n" + curves +
         "~ASCII\r\n100.0 55.5\r\n# a comment row\r\n100.5,-999.25\r\n";
}

class LasReader : public ::testing::Test {
 protected:
  FileGrid Load(const std::string& text) {
    test::WriteFileBytes(dir_.File("log.las"), text);
    return FileGrid(dir_.File("log.las"));
  }
  test::TempDir dir_;
  ScriptedPrompts script_;
  ScopedPrompts installed_{script_};
};

TEST_F(LasReader, NamesUnitsDataAndHeaderLines) {
  const FileGrid table =
      Load(ExampleLog("NULL. -999.25 : Null", "DEPT.M : Depth\r\n#X.M : not a curve\r\nGR.GAPI : Gamma\r\n"));
  EXPECT_TRUE(table.isLas);
  ASSERT_EQ(table.rowCount, 4);
  EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"DEPT", "GR"}));
  EXPECT_EQ(RowTexts(table, 1), (std::vector<std::string>{"M", "GAPI"}));
  EXPECT_EQ(RowTexts(table, 2), (std::vector<std::string>{"100.0", "55.5"}));
  EXPECT_EQ(RowTexts(table, 3), (std::vector<std::string>{"100.5", "-999.25"}));
  EXPECT_EQ(table.columnCount, 2);
  EXPECT_EQ(table.headerRow, 0);
  EXPECT_EQ(table.firstDataRow, 2);
  EXPECT_EQ(table.nullValue, -999.25f);
  ASSERT_EQ(table.lasHeaderLines.size(), 10u);
  EXPECT_EQ(table.lasHeaderLines.front(), "~VERSION INFORMATION");
  EXPECT_EQ(table.lasHeaderLines.back(), "~ASCII");
  EXPECT_EQ(table.RawLine(0), "DEPT,GR");
  EXPECT_TRUE(script_.Log().empty());
  // Statistics come with the log, its null value already marking the null cell.
  ASSERT_TRUE(table.HasColumnStats(1));
  EXPECT_EQ(table.columnStats[1].GetCount(), 1);
  EXPECT_EQ(table.columnStats[1].GetNulls(), 1);
}

// Parsing again (as replacing a text does) works on the log's rebuilt lines: it must keep the
// names, units and null value rather than call the log unreadable.
TEST_F(LasReader, ParsingALoadedLogAgainKeepsItsLayout) {
  FileGrid table = Load(ExampleLog("NULL. -9999 : Null", "DEPT.M : Depth\r\nGR.GAPI : Gamma\r\n"));
  ASSERT_TRUE(table.ReplaceText("55.5", "56.5"));
  EXPECT_TRUE(script_.Log().empty());
  ASSERT_EQ(table.rowCount, 4);
  EXPECT_EQ(RowTexts(table, 1), (std::vector<std::string>{"M", "GAPI"}));
  EXPECT_EQ(RowTexts(table, 2), (std::vector<std::string>{"100.0", "56.5"}));
  EXPECT_EQ(table.columnCount, 2);
  EXPECT_EQ(table.headerRow, 0);
  EXPECT_EQ(table.firstDataRow, 2);
  EXPECT_EQ(table.nullValue, -9999.0f);
  EXPECT_EQ(table.lasHeaderLines.size(), 9u);
}

TEST_F(LasReader, NullValueVariants) {
  const std::pair<const char*, float> cases[] = {
      {"NULL. -9999 : Null", -9999.0f},
      {"NULL.  : Null", kLasDefaultNull},
      {"NULL. abc : Null", kLasDefaultNull},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(Load(ExampleLog(line, "DEPT.M : Depth\r\n")).nullValue, expected) << line;
  }
}

TEST_F(LasReader, UnitsStayUnderTheirNames) {
  // An empty first unit, an API code after a unit, a mnemonic holding a blank.
  const FileGrid table = Load(ExampleLog(
      "NULL. -999.25 :", "DEPT. : Depth\r\nDT .US/M 60 520 32 00 : Sonic\r\nRHO B.K/M3 : density\r\n"));
  EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"DEPT", "DT", "RHO B"}));
  EXPECT_EQ(RowTexts(table, 1), (std::vector<std::string>{"", "US/M", "K/M3"}));
  EXPECT_EQ(table.columnCount, 3);
}

TEST_F(LasReader, UnreadableLogsBecomePlainTablesWithAMessage) {
  const std::string wrapped =
      "~VERSION\r\n WRAP. YES : Multiple lines\r\n~CURVE\r\nDEPT.M :\r\nGR.GAPI :\r\n~A\r\n100.0\r\n55.5\r\n";
  const std::string version3 = "~VERSION\r\n VERS. 3.0 : LAS 3\r\n~CURVE\r\nDEPT.M :\r\n~A\r\n100.0\r\n";
  const std::string noCurves = "~VERSION\r\n VERS. 2.0 :\r\n~A\r\n100.0\r\n";
  for (const std::string& text : {wrapped, version3, noCurves}) {
    script_.Clear();
    const FileGrid table = Load(text);
    EXPECT_EQ(script_.Log().size(), 1u) << text;
    EXPECT_TRUE(table.lasHeaderLines.empty());
    EXPECT_EQ(table.RawLine(0), "~VERSION");  // every line kept, as text
    EXPECT_FALSE(table.statsMade);
    EXPECT_EQ(table.Cell(0, 0), "~VERSION");
  }
}

// Real logs: every file loads; names and units align with the data; the null comes from the
// file's own header.
TEST_F(LasReader, SampleLogs) {
  const std::pair<const char*, float> logs[] = {
      {"6038187_v1.2_short.las", -99999.0f}, {"blank_line.las", -999.25f},
      {"sample_2.0.las", -999.25f},          {"sample_2.0_tab_dlm.las", -999.25f},
      {"sample_curve_api.las", -999.25f},    {"sample_minimal.las", -999.25f},
  };
  for (const auto& [name, nullValue] : logs) {
    const FileGrid table(test::TestDataPath(std::string("las/") + name));
    EXPECT_EQ(table.nullValue, nullValue) << name;
    EXPECT_EQ(table.firstDataRow, 2) << name;
    ASSERT_GE(table.rowCount, 2) << name;
    const int curves = table.RowStrings(0).Size();
    EXPECT_EQ(curves, table.columnCount) << name;
    EXPECT_EQ(table.RowStrings(1).Size(), curves) << name;
    for (int r = 2; r < table.rowCount; ++r)
      ASSERT_EQ(table.RowStrings(r).Size(), curves) << name << " " << r;
  }
  EXPECT_TRUE(script_.Log().empty());
  const FileGrid api(test::TestDataPath("las/sample_2.0.las"));
  EXPECT_EQ(RowTexts(api, 1),
            (std::vector<std::string>{"M", "US/M", "K/M3", "V/V", "OHMM", "OHMM", "OHMM", "OHMM"}));
  EXPECT_EQ(api.rowCount, 5);

  const FileGrid wrapped(test::TestDataPath("las/sample_wrapped.las"));
  EXPECT_TRUE(script_.Saw("WRAP. YES"));
  EXPECT_TRUE(wrapped.lasHeaderLines.empty());
}


// Rows after "~A" that do not fit the curves are named, in plain words; the table is read all the
// same, with the problem kept for the window that refuses it.
TEST_F(LasReader, RowsThatDoNotFitTheCurvesAreNamed) {
  const std::string head = "~VERSION\r\n VERS. 2.0 :\r\n WRAP. NO :\r\n~CURVE\r\nDEPT.M :\r\nGR.GAPI :\r\nRES.OHMM :\r\n~A\r\n";
  const struct {
    const char* name;
    std::string data;
    std::string problem;
  } cases[] = {
      {"sound", "1 2 3\r\n\r\n# note\r\n2,3,4\r\n 3  -999.25  1e3\r\n", ""},
      {"too many", "1 2 3\r\n2 3 4 5\r\n", "Row 2 of the ~A section (line 10) holds 4 values, but the ~C section names 3 curves."},
      {"too few", "1 2\r\n2 3 4\r\n", "Row 1 of the ~A section (line 9) holds 2 values, but the ~C section names 3 curves."},
      {"an empty cell", "1,2,3\r\n2,,4\r\n",
       "Row 2 of the ~A section (line 10) holds \"\" for the curve GR, which is not a number."},
      {"text", "1 2 3\r\n2 high 4\r\n3 4\r\n",
       "Row 2 of the ~A section (line 10) holds \"high\" for the curve GR, which is not a number.\n"
       "1 more rows of the ~A section are not sound either."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileGrid table = Load(head + c.data);
    EXPECT_EQ(table.loadProblem, c.problem);
    EXPECT_EQ(table.columnCount, 3);
  }
  EXPECT_TRUE(script_.Log().empty());
}

TEST(LasText, IsKnownByItsSections) {
  const auto isLas = [](std::vector<std::string> lines) {
    return IsLasText(static_cast<int>(lines.size()), [&](int i) { return std::string_view(lines[static_cast<std::size_t>(i)]); });
  };
  EXPECT_TRUE(isLas({"~Version", " VERS. 2.0 :", "~Curve", "DEPT.M :", "  ~ascii", "1"}));
  EXPECT_FALSE(isLas({"~Curve", "DEPT.M :", "~A", "1"}));  // no ~V
  EXPECT_FALSE(isLas({"~V", "~A", "~C"}));                 // out of order
  EXPECT_FALSE(isLas({"E,N", "1,2"}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "mainwindow/las_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "data/table/file_grid.h"
#include "data/table/las_reader.h"
#include "foundation/conversions.h"
#include "tests/support/las_logs.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class LasWriterTest : public testing::Test {
 protected:
  // The table of a file written to the test's folder.
  FileGrid Load(const std::string& name, const std::string& text) {
    FileGrid table;
    table.Load(folder_.Write(name, text));
    return table;
  }
  FileGrid LoadSample(const std::string& name) {
    FileGrid table;
    table.Load(test::TestDataPath("las/" + name));
    return table;
  }
  std::string Save(const FileGrid& table, const std::string& name = "saved.las") {
    const std::string path = folder_.File(name);
    EXPECT_EQ(SaveLasFile(table, path), "");
    return path;
  }
  test::TempDir folder_;
};

TEST_F(LasWriterTest, ASurveyLogSavesAsItsHeaderCurvesAndRows) {
  const FileGrid table = Load("survey.las", test::SurveyLasText());
  ASSERT_EQ(table.rowCount, 12);
  // The file's own lines through its curve lines, descriptions kept.
  const std::string text = test::SurveyLasText();
  const std::string curves = " RES.OHMM : Resistivity\r\n";
  const std::string header = text.substr(0, text.find(curves) + curves.size());
  EXPECT_EQ(test::ReadFileBytes(Save(table)),
            header +
            "#------------------------------------------------------------\r\n"
            "~A DEPT    GR    RES    \r\n"
            "  100.0  50  10\r\n"
            "  100.5  60  20\r\n"
            "  101.0  -999.25  30\r\n"
            "  101.5  80  40\r\n"
            "  -999.25  90  50\r\n"
            "  102.5  100  60\r\n"
            "  103.0  110  70\r\n"
            "  103.5  120  80\r\n"
            "  104.0  130  90\r\n"
            "  104.5  140  0\r\n");
}

TEST_F(LasWriterTest, OurReaderReadsTheSavedLogBack) {
  for (const std::string& name : {"sample_2.0.las", "sample_minimal.las"}) {
    SCOPED_TRACE(name);
    const FileGrid source = LoadSample(name);
    ASSERT_TRUE(source.statsMade);
    FileGrid saved;
    saved.Load(Save(source));
    ASSERT_TRUE(saved.statsMade);
    EXPECT_EQ(saved.nullValue, source.nullValue);
    EXPECT_EQ(saved.columnCount, source.columnCount);
    ASSERT_EQ(saved.rowCount, source.rowCount);
    for (int row = 0; row < source.rowCount; ++row)
      for (int column = 0; column < source.columnCount; ++column)
        EXPECT_EQ(saved.CellView(column, row), source.CellView(column, row)) << row << "," << column;
  }
}

TEST_F(LasWriterTest, HeaderKeptUpToTheCurveSectionElseAShortOne) {
  // A bare "~C" heads the curve section: the well section before it stays, the curves go.
  std::vector<std::string> header = LasSaveHeader(LoadSample("sample_minimal.las"));
  ASSERT_EQ(header.size(), 17u);
  EXPECT_EQ(header.front(), "~V");
  EXPECT_EQ(header[15], "UWI .       UNIQUE WELL ID:   100091604920W300");
  EXPECT_EQ(header.back(), "~C");

  // A table that is no log: version, well and curve sections of its own, the depths from column
  // 0 and the table's null value; names made mnemonics, units empty.
  FileGrid table = Load("mag.csv", "Depth,Mag.nT,\"Gamma ray\"\r\n10,51.5,3\r\n12,,4\r\n14,53.25,5\r\n");
  EXPECT_EQ(LasSaveLeadLines(table), (std::vector<std::string>{
                                         "~Version Information",
                                         " VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0",
                                         " WRAP.   NO : ONE LINE PER DEPTH STEP",
                                         "~Well Information",
                                         " STRT.   10 : START DEPTH",
                                         " STOP.   14 : STOP DEPTH",
                                         " STEP.   2 : STEP",
                                         " NULL.   -99999.99 : NULL VALUE",
                                         "~Curve Information",
                                         "Depth.                   :Depth",
                                         "Mag_nT.                  :Mag.nT",
                                         "Gamma_ray.               :Gamma ray",
                                         "#------------------------------------------------------------",
                                         "~A Depth    Mag_nT    Gamma_ray    ",
                                     }));
  // The empty cell is written as the null value, so 4 stays under Gamma ray.
  const std::string saved = test::ReadFileBytes(Save(table));
  EXPECT_NE(saved.find("\r\n  12  -99999.99  4\r\n"), std::string::npos);

  // Steps that differ (or a depth that is no number) give STEP 0.
  for (const std::string& depths : {"1,2,4", "1,x,3"}) {
    std::string text = "D\r\n";
    for (char c : depths) text += c == ',' ? std::string("\r\n") : std::string(1, c);
    table = Load("steps.csv", text + "\r\n");
    EXPECT_EQ(LasSaveHeader(table)[6], " STEP.   0 : STEP") << depths;
  }
}

TEST_F(LasWriterTest, NamesBecomeOneMnemonicAndNullValuesReadBack) {
  EXPECT_EQ(LasMnemonic("Mag.nT"), "Mag_nT");
  EXPECT_EQ(LasMnemonic("a b:c\td"), "a_b_c_d");
  EXPECT_EQ(LasMnemonic("GR"), "GR");
  for (const float null : {-999.25f, -99999.99f, -99999.0f, -9999.0f, 1e30f})
    EXPECT_EQ(static_cast<float>(ToDouble(LasNullText(null), 0)), null) << LasNullText(null);
  EXPECT_EQ(LasNullText(-999.25f), "-999.25");
}

TEST_F(LasWriterTest, AFailedWriteGivesItsReasonAndLeavesNoFile) {
  const FileGrid table = Load("survey.las", test::SurveyLasText());
  std::filesystem::create_directory(folder_.File("taken"));
  const std::string error = SaveLasFile(table, folder_.File("taken"));
  EXPECT_NE(error, "");
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder_.File("taken")));
}

// The saved files read by an independent parse written to the LAS 2.0 standard (a Python script):
// the mnemonics, units, null value and every value are the source table's.
TEST_F(LasWriterTest, AStandardParseReadsTheSavesOfLogsAndOfATable) {
  struct Case {
    std::string name;
    FileGrid table;
  };
  std::vector<Case> cases;
  cases.push_back({"survey", Load("survey.las", test::SurveyLasText())});
  cases.push_back({"sample_2.0", LoadSample("sample_2.0.las")});
  cases.push_back({"sample_minimal", LoadSample("sample_minimal.las")});
  cases.push_back({"csv", Load("mag.csv", "Depth,Mag.nT,\"Gamma ray\"\r\n10,51.5,3\r\n12,,4\r\n14,53.25,5e-3\r\n")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileGrid& table = c.table;
    const bool log = table.isLas;
    int exitCode = -1;
    const std::string output = test::RunPythonScript("check_las.py", "'" + Save(table, c.name + ".las") + "'", &exitCode);
    ASSERT_EQ(exitCode, 0) << output;

    std::string expected = "NULL " + std::string(output.substr(5, output.find('\n') - 5)) + "\n";
    EXPECT_EQ(static_cast<float>(std::strtod(expected.c_str() + 5, nullptr)), table.nullValue);
    for (int column = 0; column < table.columnCount; ++column)
      expected += "CURVE " + LasMnemonic(table.CellView(column, 0)) + " " +
                  (log ? std::string(table.CellView(column, 1)) : std::string()) + "\n";
    std::istringstream lines(output.substr(expected.size()));
    ASSERT_EQ(output.substr(0, expected.size()), expected);
    std::string line;
    int row = table.firstDataRow;
    while (std::getline(lines, line)) {
      std::istringstream values(line);
      std::string value;
      for (int column = 0; column < table.columnCount; ++column) {
        ASSERT_TRUE(std::getline(values, value, ','));
        const std::string_view cell = table.CellView(column, row);
        const double want = cell.empty() ? static_cast<double>(table.nullValue) : ToDouble(cell, 0);
        const double got = std::strtod(value.c_str(), nullptr);
        if (cell.empty())
          EXPECT_EQ(static_cast<float>(got), table.nullValue) << row << "," << column;
        else
          EXPECT_EQ(got, want) << row << "," << column;
      }
      ++row;
    }
    EXPECT_EQ(row, table.rowCount);
  }
}

// Every data line holds one value per curve for a reader that splits at blanks (and at commas, as
// ours does): a text cell keeps its words together with "_" for its blanks, commas and quotes; a
// null cell of the table (-99999, or empty) is the declared NULL. Names that clean to one
// mnemonic ("Mag.nT", "Mag_nT", "mag nt") are told apart.
TEST_F(LasWriterTest, TextCellsStayOneValueAndMnemonicsAreUnique) {
  FileGrid table;
  table.strictComma = true;
  table.Load(folder_.Write("holes.csv",
                           "Depth,Mag.nT,Mag_nT,mag nt,Hole\r\n"
                           "10,1.5,2,-99999,\"Hole 12, north\"\r\n"
                           "12,,3,4,\"say \"\"hi\"\"\"\r\n"));
  ASSERT_EQ(table.columnCount, 5);
  const std::string saved = test::ReadFileBytes(Save(table));
  std::istringstream lines(saved);
  std::string line;
  std::vector<std::string> mnemonics;
  std::string null;
  while (std::getline(lines, line) && line.rfind("~A", 0) != 0) {
    if (line.rfind(" NULL.", 0) == 0) null = line.substr(9, line.find(' ', 9) - 9);
  }
  std::istringstream names(line.substr(2));
  for (std::string name; names >> name;) mnemonics.push_back(name);
  EXPECT_EQ(mnemonics, (std::vector<std::string>{"Depth", "Mag_nT", "Mag_nT_2", "mag_nt_3", "Hole"}));
  const std::vector<std::vector<std::string>> rows = {{"10", "1.5", "2", null, "Hole_12__north"},
                                                      {"12", null, "3", "4", "say__hi_"}};
  for (const auto& row : rows) {
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream values(line);
    std::vector<std::string> read;
    for (std::string value; values >> value;) read.push_back(value);
    EXPECT_EQ(read, row) << line;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "tools/file_fixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// The names of the files in folder.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

SplitByLineRequest SplitOf(const std::string& path, int lineColumn = 0, int firstDataRow = 2) {
  SplitByLineRequest request;
  request.path = path;
  request.lineColumn = lineColumn;
  request.columnCount = 3;
  request.firstDataRow = firstDataRow;
  return request;
}

TEST(SplitByLine, SortedFileGivesOneFilePerLineWithTheHeader) {
  TempDir dir;
  WriteFileBytes(dir.File("d.csv"), "Line,X,Y\nL1,1,2\nL1,3,4\nL2,5,6\r\nL2,7,8");
  const SplitByLineResult result = SplitFileByLineField(SplitOf(dir.File("d.csv")));
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(result.message, "Split of file is complete");
  EXPECT_EQ(result.written, (std::vector<std::string>{dir.File("L1_d.csv"), dir.File("L2_d.csv")}));
  EXPECT_EQ(ReadFileBytes(dir.File("L1_d.csv")), "Line,X,Y\r\nL1,1,2\r\nL1,3,4\r\n");
  EXPECT_EQ(ReadFileBytes(dir.File("L2_d.csv")), "Line,X,Y\r\nL2,5,6\r\nL2,7,8\r\n");
}

TEST(SplitByLine, ReturningLineGetsACounterOrIsAppendedWithoutASecondHeader) {
  TempDir dir;
  // Case differences stay in one run: "l10" then "L10" is one line.
  WriteFileBytes(dir.File("d.csv"), "Line,X,Y\nL1,1,2\nl10,3,4\nL10,5,6\nL1,7,8\nL2,9,9\nL1,0,0\n");
  SplitFileByLineField(SplitOf(dir.File("d.csv")));
  EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"d.csv", "L1_d.csv", "l10_d.csv", "L1_1_d.csv",
                                                        "L2_d.csv", "L1_2_d.csv"}));
  EXPECT_EQ(ReadFileBytes(dir.File("l10_d.csv")), "Line,X,Y\r\nl10,3,4\r\nL10,5,6\r\n");
  EXPECT_EQ(ReadFileBytes(dir.File("L1_1_d.csv")), "Line,X,Y\r\nL1,7,8\r\n");

  TempDir appended;
  WriteFileBytes(appended.File("d.csv"), "Line,X,Y\nL1,1,2\nL2,3,4\nL1,5,6\n");
  SplitByLineRequest request = SplitOf(appended.File("d.csv"));
  request.appendFiles = true;
  const SplitByLineResult result = SplitFileByLineField(request);
  EXPECT_EQ(result.written, (std::vector<std::string>{appended.File("L1_d.csv"), appended.File("L2_d.csv")}));
  EXPECT_EQ(ReadFileBytes(appended.File("L1_d.csv")), "Line,X,Y\r\nL1,1,2\r\nL1,5,6\r\n");
  EXPECT_EQ(FilesIn(appended.Path()), (std::set<std::string>{"d.csv", "L1_d.csv", "L2_d.csv"}));
}

TEST(SplitByLine, ASecondSplitKeepsEveryFileOfTheFirst) {
  TempDir dir;
  WriteFileBytes(dir.File("d.csv"), "Line,X,Y\nL1,1,2\nL2,3,4\nL1,5,6\n");
  SplitFileByLineField(SplitOf(dir.File("d.csv")));
  const std::set<std::string> first = FilesIn(dir.Path());
  std::vector<std::string> before;
  for (const std::string& name : first) before.push_back(ReadFileBytes(dir.File(name)));
  const SplitByLineResult second = SplitFileByLineField(SplitOf(dir.File("d.csv")));
  EXPECT_TRUE(second.Ok());
  std::size_t i = 0;
  for (const std::string& name : first) EXPECT_EQ(ReadFileBytes(dir.File(name)), before[i++]) << name;
  // One counter serves every value, as in a single split.
  EXPECT_EQ(second.written, (std::vector<std::string>{dir.File("L1_2_d.csv"), dir.File("L2_3_d.csv"),
                                                      dir.File("L1_4_d.csv")}));
  EXPECT_EQ(ReadFileBytes(dir.File("L1_4_d.csv")), "Line,X,Y\r\nL1,5,6\r\n");
}

TEST(SplitByLine, DroppingTheLineFieldKeepsQuotedFieldsWhole) {
  TempDir dir;
  WriteFileBytes(dir.File("d.csv"), "X,Line,Y\n1,A,\"p, q\"\n2,A,3\n");
  SplitByLineRequest request = SplitOf(dir.File("d.csv"), 1);
  request.dropLineField = true;
  SplitFileByLineField(request);
  EXPECT_EQ(ReadFileBytes(dir.File("A_d.csv")), "X,Y\r\n1,\"p, q\"\r\n2,3\r\n");
}

TEST(SplitByLine, HeaderLinesBeforeTheFirstDataRowStartEveryFile) {
  TempDir dir;
  WriteFileBytes(dir.File("d.csv"), "Survey X\n\nLine,X,Y\nA,1,1\nB,2,2\n");
  SplitFileByLineField(SplitOf(dir.File("d.csv"), 0, 4));
  EXPECT_EQ(ReadFileBytes(dir.File("A_d.csv")), "Survey X\r\nLine,X,Y\r\nA,1,1\r\n");
  EXPECT_EQ(ReadFileBytes(dir.File("B_d.csv")), "Survey X\r\nLine,X,Y\r\nB,2,2\r\n");
}

TEST(SplitByLine, RecordsOptionKeepsOneHundredLinesARun) {
  TempDir dir;
  std::string text = "Line,X,Y\n";
  for (int i = 0; i < 250; ++i) text += "A," + std::to_string(i) + ",0\n";
  text += "B,1,1\n";
  WriteFileBytes(dir.File("d.csv"), text);
  SplitByLineRequest request = SplitOf(dir.File("d.csv"));
  request.max100Records = true;
  SplitFileByLineField(request);
  const std::string a = ReadFileBytes(dir.File("A_d.csv"));
  EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 101);  // the header and 100 records
  EXPECT_NE(a.find("A,99,0\r\n"), std::string::npos);
  EXPECT_EQ(a.find("A,100,0"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir.File("B_d.csv")), "Line,X,Y\r\nB,1,1\r\n");
}

TEST(SplitByLine, LineValuesCannotNameAnotherFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("in"));
  WriteFileBytes(dir.File("in/d.csv"), "Line,X,Y\nA/B,1,1\n..,2,2\n../x,3,3\nc:*?,4,4\n");
  const SplitByLineResult result = SplitFileByLineField(SplitOf(dir.File("in/d.csv")));
  EXPECT_TRUE(result.Ok());
  ASSERT_EQ(result.written.size(), 4u);
  for (const std::string& name : result.written)
    EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::path(dir.File("in"))) << name;
  EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"in"}));
  EXPECT_EQ(FilesIn(dir.File("in")).size(), 5u);
  EXPECT_EQ(ReadFileBytes(dir.File("in/A_B_d.csv")), "Line,X,Y\r\nA/B,1,1\r\n");
}

TEST(SplitByLine, LongLinesArriveWhole) {
  TempDir dir;
  const std::string longCell(10000, 'z');
  WriteFileBytes(dir.File("d.csv"), "Line,X,Y\rA," + longCell + ",1\rA,2,2\r");
  SplitFileByLineField(SplitOf(dir.File("d.csv")));
  EXPECT_EQ(ReadFileBytes(dir.File("A_d.csv")), "Line,X,Y\r\nA," + longCell + ",1\r\nA,2,2\r\n");
}

TEST(SplitByLine, UnwritableOutputIsNamedWithItsLostLines) {
  for (bool append : {false, true}) {
    TempDir dir;
    WriteFileBytes(dir.File("d.csv"), "Line,X,Y\nA,1,1\nB,2,2\nB,3,3\nC,4,4\n");
    // A folder standing at the name defeats the write even for root.
    std::filesystem::create_directory(dir.File("B_d.csv"));
    SplitByLineRequest request = SplitOf(dir.File("d.csv"));
    request.appendFiles = append;
    const SplitByLineResult result = SplitFileByLineField(request);
    EXPECT_FALSE(result.Ok());
    ASSERT_EQ(result.failed.size(), 1u);
    EXPECT_EQ(result.failed[0].first, dir.File("B_d.csv"));
    EXPECT_EQ(result.failed[0].second, 2);
    EXPECT_EQ(result.message, "Split of file is not complete!\r\nThese files could not be written:\r\n" +
                                  dir.File("B_d.csv") + " (2 lines not written)");
    EXPECT_EQ(result.written, (std::vector<std::string>{dir.File("A_d.csv"), dir.File("C_d.csv")}));
  }
}

TEST(SplitByLine, AppendingOnAFullDiskAddsWholeRunsOnlyAndSaysWhat) {
  TempDir dir;
  const std::string old = "Line,X,Y\r\nA,old,0\r\n";
  WriteFileBytes(dir.File("A_d.csv"), old);
  // Runs A (150 lines), B (1), A (150) and C (300), each data line 38 bytes and CR LF.
  std::string text = "Line,X,Y\n";
  const auto run = [&](const char* value, int lines) {
    for (int i = 0; i < lines; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "%s,%03d,%s\n", value, i, std::string(32, 'p').c_str());
      text += line;
    }
  };
  run("A", 150);
  run("B", 1);
  run("A", 150);
  run("C", 300);
  WriteFileBytes(dir.File("d.csv"), text);
  SplitByLineRequest request = SplitOf(dir.File("d.csv"));
  request.appendFiles = true;
  SplitByLineResult result;
  {
    // The first A run fits (6,000 bytes on the old 21), the second and C's do not.
    const test::FileSizeLimit fullDisk(8192);
    result = SplitFileByLineField(request);
  }
  const std::string a = ReadFileBytes(dir.File("A_d.csv"));
  EXPECT_EQ(a.size(), old.size() + 150 * 40) << "no cut-off record stays behind";
  ASSERT_GE(a.size(), old.size() + 40);
  EXPECT_EQ(a.substr(0, old.size()), old);
  EXPECT_EQ(a.substr(a.size() - 40), "A,149," + std::string(32, 'p') + "\r\n");
  EXPECT_EQ(ReadFileBytes(dir.File("B_d.csv")), "Line,X,Y\r\nB,000," + std::string(32, 'p') + "\r\n");
  // C's file was made by the split and took nothing: it is not left behind.
  EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"d.csv", "A_d.csv", "B_d.csv"}));
  EXPECT_EQ(result.failed, (std::vector<std::pair<std::string, long long>>{{dir.File("A_d.csv"), 150},
                                                                          {dir.File("C_d.csv"), 300}}));
  EXPECT_EQ(result.message, "Split of file is not complete!\r\nThese files could not be written:\r\n" +
                                dir.File("A_d.csv") + " (150 lines not written, 150 lines written)\r\n" +
                                dir.File("C_d.csv") + " (300 lines not written)");
}

TEST(SplitByLine, RefusesABadLineFieldOrAMissingFile) {
  TempDir dir;
  WriteFileBytes(dir.File("d.csv"), "Line,X,Y\nA,1,1\n");
  EXPECT_EQ(SplitFileByLineField(SplitOf(dir.File("d.csv"), -1)).error, "Choose a correct line field!");
  EXPECT_EQ(SplitFileByLineField(SplitOf(dir.File("d.csv"), 3)).error, "Choose a correct line field!");
  EXPECT_EQ(SplitFileByLineField(SplitOf(dir.File("none.csv"))).error, "Unable to read input file!");
  EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"d.csv"}));
}

TEST(LastNonEmptyCell, AppendsTheLastFilledCellOfColumnsFifteenToSix) {
  TempDir dir;
  // Columns 0..16; the first row has 15 and 6 filled, the second 10 and 6, the third none.
  WriteFileBytes(dir.File("t.csv"),
                 "0,1,2,3,4,5,six,7,8,9,10,11,12,13,14,fifteen,16\n"
                 "0,1,2,3,4,5,six,,,,ten,,,,,,16\n"
                 "0,1,2,3,4,5,,,,,,,,,,,16\n");
  const FileGrid table(dir.File("t.csv"));
  const FileFixResult result = LastNonEmptyCell(table);
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.message, "Completed Fix, Save To File: " + dir.File("t.csvfixed.txt"));
  EXPECT_EQ(ReadFileBytes(dir.File("t.csvfixed.txt")),
            "0,1,2,3,4,5,six,7,8,9,10,11,12,13,14,fifteen,16,\"fifteen\"\r\n"
            "0,1,2,3,4,5,six,,,,ten,,,,,,16,\"ten\"\r\n"
            "0,1,2,3,4,5,,,,,,,,,,,16\r\n");

  WriteFileBytes(dir.File("narrow.csv"), "a,b,c\n1,2,3\n");
  const FileGrid narrow(dir.File("narrow.csv"));
  ASSERT_TRUE(LastNonEmptyCell(narrow).Ok());
  EXPECT_EQ(ReadFileBytes(dir.File("narrow.csvfixed.txt")), "a,b,c\r\n1,2,3\r\n");
}

TEST(GravityFix, AddsTheHeaderAndDecimalAndDmsColumns) {
  TempDir dir;
  const std::string row =
      "1,100,1000,2013-05-01,121,10:22:33,\"-33 05 07.1234\",\"151 12 30.5000\",45.1,"
      "321000.5,6340000.25,40.2,G-123,3001.25,0.01,0.2,0.003,3001.3,1.5,979650.1,-10.2,5.1,2.67,-1.1";
  WriteFileBytes(dir.File("grav.csv"), row + "\n");
  const FileFixResult result = FixGravityFile(dir.File("grav.csv"));
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.written, (std::vector<std::string>{dir.File("grav.csv_DecimalLatLong.csv")}));
  EXPECT_EQ(ReadFileBytes(dir.File("grav.csv_DecimalLatLong.csv")),
            "Pt,Line,Stn,Date,Day,Time,Lat,Long,WGS84_Ht,East,North,AHD_Ht,Meter_Ser_No,Meter_Rdg,"
            "Meter_Error,ETC,\"  Drift\",Corr_Meter,dg,Obs_g,Anom,Freeair,Bouguer_dens,Bouguer_Anom,"
            "DecLat,DecLong,StrLatDMS,StrLongDMS\r\n"
            "1,100,1000,2013-05-01,121,10:22:33,-33:05:07.1234,151:12:30.5000,45.1,"
            "321000.5,6340000.25,40.2,G-123,3001.25,0.01,0.2,0.003,3001.3,1.5,979650.1,-10.2,5.1,2.67,-1.1,"
            "-33.0853121,151.2084722,-33:05:07.12340,151:12:30.50000\r\n");
}

// Any other layout is refused with the reason, and nothing is written.
TEST(GravityFix, AFileOfAnotherLayoutIsRefusedUnwritten) {
  std::string record = "1,100,1000,2013-05-01,121,10:22:33,\"-33 05 07.1234\",\"151 12 30.5000\"";
  for (int c = 8; c < 24; ++c) record += ",0";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"a header row of its own", "Pt,Line,Stn,Date,Day,Time,Lat,Long" + std::string(16, ',') + "\n" + record + "\n",
       "Row 1 "},
      {"too few columns", "1,2,3,4,5,6,\"-33 05 07.1\",\"151 12 30.5\"\n", "has 8 columns, not 24"},
      {"decimal degrees", record.substr(0, record.find("\"-33")) + "-33.0853,151.2084" +
                              record.substr(record.find("30.5000\"") + 8) + "\n",
       "not degrees, minutes and seconds"},
      {"a later row of another shape", record + "\n" + record + ",extra\n", "Row 2 has 25 columns"},
      {"no records", "\n", "no records"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(dir.File("g.csv"), c.text);
    const FileFixResult result = FixGravityFile(dir.File("g.csv"));
    EXPECT_FALSE(result.Ok()) << c.what;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
    EXPECT_NE(result.error.find("Nothing was written"), std::string::npos) << c.what;
    EXPECT_TRUE(result.written.empty()) << c.what;
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u) << c.what;
  }
}

TEST(GravityFix, ATableWithoutItsFileWritesNothing) {
  TempDir dir;
  const FileFixResult result = FixGravityFile(dir.File("clipboard"));
  EXPECT_FALSE(result.Ok());
  EXPECT_TRUE(result.written.empty());
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

TEST(AddCoordinates, JoinsAndInterpolatesStationsThenSaves) {
  TempDir dir;
  WriteFileBytes(dir.File("t.csv"), "Stn,Value\n100,1\n150,2\n200,3\n");
  WriteFileBytes(dir.File("s.stn"), "100,500000,7000000,10\n200,500100,7000200,20\n");
  FileGrid table(dir.File("t.csv"));
  EXPECT_EQ(CoordinatesSaveName(table), "t.csv_COORDS.csv");
  AddCoordinatesRequest request;
  request.linkColumn = 0;
  request.stationPath = dir.File("s.stn");
  request.savePath = dir.File(CoordinatesSaveName(table));
  const FileFixResult result = AddStationCoordinates(table, request);
  EXPECT_EQ(result.written, (std::vector<std::string>{dir.File("t.csv_COORDS.csv")}));
  EXPECT_EQ(ReadFileBytes(dir.File("t.csv_COORDS.csv")),
            "Stn,Value,East,North,Elev\r\n100,1,500000,7000000,10\r\n150,2,500050.0,7000100.0,15.00\r\n"
            "200,3,500100,7000200,20\r\n");

  // Without a station file the table is saved as it is.
  FileGrid plain(dir.File("t.csv"));
  request.stationPath.clear();
  request.savePath = dir.File("plain.csv");
  AddStationCoordinates(plain, request);
  EXPECT_EQ(ReadFileBytes(dir.File("plain.csv")), "Stn,Value\r\n100,1\r\n150,2\r\n200,3\r\n");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

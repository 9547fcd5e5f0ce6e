#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class FileGridColumns : public ::testing::Test {
 protected:
  FileGrid Table(const std::string& name, const std::string& text) {
    test::WriteFileBytes(dir_.File(name), text);
    return FileGrid(dir_.File(name));
  }
  std::string Row(const FileGrid& table, int row) { return RowCommaText(table.RowStrings(row)); }
  test::TempDir dir_;
  ScriptedPrompts script_;
  ScopedPrompts installed_{script_};
};

TEST_F(FileGridColumns, AddCoordinatesMatchesAndInterpolatesByStation) {
  test::WriteFileBytes(
      dir_.File("stations.csv"),
      "Station,East,North,Elev\r\n100,1000,5000,10\r\n200,1100,5000,20\r\n300,1100,5200,20\r\n");
  FileGrid table =
      Table("data.csv", "Id,Stn\r\na,150\r\nb,200\r\nc,250\r\nd,350\r\ne,Station\r\nf,100\r\ng\r\n");
  table.AddCoordinates(1, dir_.File("stations.csv"));
  EXPECT_EQ(Row(table, 0), "Id,Stn,East,North,Elev");
  EXPECT_EQ(Row(table, 1), "a,150,1050.0,5000.0,15.00");
  EXPECT_EQ(Row(table, 2), "b,200,1100,5000,20");  // copied as it stands
  EXPECT_EQ(Row(table, 3), "c,250,1100.0,5100.0,20.00");
  EXPECT_EQ(Row(table, 4), "d,350");      // beyond the last station
  EXPECT_EQ(Row(table, 5), "e,Station");  // no number: never matches the heading row
  EXPECT_EQ(Row(table, 6), "f,100,1000,5000,10");
  EXPECT_EQ(Row(table, 7), "g");  // too short to take cells
  EXPECT_EQ(table.columnCount, 5);
  EXPECT_EQ(table.RawLine(1), "a,150,1050.0,5000.0,15.00");
}

TEST_F(FileGridColumns, AddCoordinatesWithUnsortedStations) {
  test::WriteFileBytes(dir_.File("stations.csv"), "300,0,0,0\r\n100,1000,5000,10\r\n200,1100,6000,30\r\n");
  FileGrid table = Table("data.csv", "Stn\r\n150\r\n250\r\n");
  table.AddCoordinates(0, dir_.File("stations.csv"));
  EXPECT_EQ(Row(table, 1), "150,1050.0,5500.0,20.00");
  EXPECT_EQ(Row(table, 2), "250");  // 300 -> 100 decreases: that pair does not interpolate
}

TEST_F(FileGridColumns, AddedColumnsNeedAValidColumnAndFile) {
  test::WriteFileBytes(dir_.File("stations.csv"), "100,1,2,3\r\n");
  FileGrid table = Table("data.csv", "Stn\r\n100\r\n");
  table.AddCoordinates(-1, dir_.File("stations.csv"));
  table.AddCoordinates(0, dir_.File("missing.csv"));
  table.AddSample(5, dir_.File("stations.csv"));
  table.AddLatLong(55, 0, 7);
  table.headerRow = -1;
  table.AddLatLong(55, 0, 0);
  EXPECT_EQ(Row(table, 0), "Stn");
  EXPECT_EQ(Row(table, 1), "100");
}

TEST_F(FileGridColumns, AddSampleJoinsByTheFirstColumn) {
  test::WriteFileBytes(dir_.File("sample.csv"),
                       "SampleID,Au,Cu\r\n7,0.5,12\r\n8,0.9,15\r\n7,9.9,99\r\nx,1,1\r\n");
  FileGrid table = Table("data.csv", "Hole,sampleid\r\nA,8\r\nB,7\r\nC,9\r\nD,none\r\n");
  table.AddSample(1, dir_.File("sample.csv"));
  EXPECT_EQ(Row(table, 0), "Hole,sampleid,SampleID,Au,Cu");
  EXPECT_EQ(Row(table, 1), "A,8,8,0.9,15");
  EXPECT_EQ(Row(table, 2), "B,7,7,0.5,12");  // the first matching sample row
  EXPECT_EQ(Row(table, 3), "C,9");
  EXPECT_EQ(Row(table, 4), "D,none");
  EXPECT_EQ(table.columnCount, 5);

  FileGrid other = Table("other.csv", "Hole,Depth\r\nA,8\r\n");
  other.AddSample(1, dir_.File("sample.csv"));  // no "Depth" heading in the sample file
  EXPECT_EQ(Row(other, 0), "Hole,Depth");
  EXPECT_EQ(Row(other, 1), "A,8");
}

TEST_F(FileGridColumns, AddLatLongWritesTwelveDecimalsAndSkipsRowsWithoutCoordinates) {
  FileGrid table = Table("data.csv", "E,N\r\n500000,7000000\r\nnone,7000000\r\n500000,10000000\r\n");
  table.AddLatLong(53, 0, 1);
  EXPECT_EQ(Row(table, 0), "E,N,Long,Lat");
  EXPECT_EQ(table.Cell(2, 1), "135.000000000000");
  EXPECT_NEAR(table.CellDouble(3, 1), -27.12247, 5e-6);
  EXPECT_EQ(Row(table, 2), "none,7000000,,");
  EXPECT_EQ(table.Cell(3, 3), "0.000000000000");
}

// A coordinate holding the table's own null value is missing too, not a place far off the map.
TEST_F(FileGridColumns, AddLatLongLeavesRowsWithTheTablesNullValueEmpty) {
  FileGrid table = Table("data.csv", "E,N\r\n-99999.99,7000000\r\n500000,-99999.99\r\n500000,7000000\r\n");
  table.AddLatLong(53, 0, 1);
  EXPECT_EQ(Row(table, 1), "-99999.99,7000000,,");
  EXPECT_EQ(Row(table, 2), "500000,-99999.99,,");
  EXPECT_EQ(table.Cell(2, 3), "135.000000000000");
}

// The survey carries its own MGA zone 55 coordinates and latitude and longitude on every row.
TEST_F(FileGridColumns, AddLatLongAgreesWithASurveysOwnPositions) {
  std::istringstream lines(
      test::ReadFileBytes(test::TestDataPath("aseg-gdf/Example_AeroMag_MuppetTown_2009.dat")));
  std::string text = "JOB LINE FLIGHT DATE FID EAST NORTH LAT LON\r\n", line;
  for (int i = 0; i < 1000 && std::getline(lines, line); ++i) text += line + "\n";
  FileGrid table = Table("survey.txt", text);
  ASSERT_EQ(table.rowCount, 1001);
  const int longColumn = table.columnCount;
  table.AddLatLong(55, 5, 6);
  for (int r = 1; r < table.rowCount; ++r) {
    EXPECT_NEAR(table.CellDouble(longColumn, r), table.CellDouble(8, r), 2e-5) << r;
    EXPECT_NEAR(table.CellDouble(longColumn + 1, r), table.CellDouble(7, r), 2e-5) << r;
  }
}

TEST_F(FileGridColumns, MeshFromAFileAndItsCellLines) {
  FileGrid table = Table("model.msh", "3 2 2\r\n1000 5000 300\r\n3*50\r\n2*100\r\n10 20\r\n");
  ASSERT_TRUE(table.ParseMesh());
  EXPECT_EQ(table.meshDefinition.yWidths, (std::vector<double>{100, 100}));
  ASSERT_TRUE(table.ExportCellLines(dir_.File("cells.csv")));
  const std::string written = test::ReadFileBytes(dir_.File("cells.csv"));
  EXPECT_EQ(written.substr(0, 46), "X,Y,Z,Line,Plane\r\n1000.00,5000.00,300.00,1,1\r\n");
  std::size_t lineCount = 0;
  for (std::size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2))
    ++lineCount;
  EXPECT_EQ(lineCount, 51u);
  EXPECT_NE(written.find("1000.00,5000.00,270.00,10,3\r\n"), std::string::npos);

  FileGrid shortMesh = Table("short.msh", "3 2 2\r\n1000 5000 300\r\n3*50 100\r\n");
  EXPECT_FALSE(shortMesh.ParseMesh());
  table.Load(dir_.File("short.msh"));  // the mesh read before goes with the old file
  EXPECT_FALSE(table.ParseMesh());
  EXPECT_FALSE(shortMesh.ExportCellLines(dir_.File("none.csv")));
  EXPECT_TRUE(test::ReadFileBytes(dir_.File("none.csv")).empty());
}

TEST_F(FileGridColumns, TabHeaderBesideADataFile) {
  test::WriteFileBytes(dir_.File("survey.dfn"),
                       "DEFN 1 ST=RECD,RT=;LINE:I10:NAME=line\r\nDEFN 2 ST=RECD,RT=;EAST:F10.2:NAME=e\r\n");
  FileGrid table = Table("survey.dat", "10 500000.5\r\n");
  ASSERT_EQ(table.names.size(), 2u);
  table.WriteTabHeader();
  EXPECT_EQ(test::ReadFileBytes(dir_.File("survey.dat_.tab")),
            "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
            "  File \"survey.dat\"\r\n  Type ASCII Delimiter 32 Charset \"WindowsLatin1\"\r\n  Fields 2\r\n"
            "    LINE      Integer;\r\n    EAST      Decimal (10, 2);\r\n");

  FileGrid plain = Table("plain.dat", "1 2\r\n");
  plain.WriteTabHeader();
  EXPECT_TRUE(test::ReadFileBytes(dir_.File("plain.dat_.tab")).empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

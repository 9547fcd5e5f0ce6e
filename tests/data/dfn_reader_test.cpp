#include <gtest/gtest.h>

#include <string>

#include "data/file_grid.h"
#include "data/tab_header.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {

TEST(DfnReader, ArrayFieldsGetNumberedNamesWithTheirWidths) {
  FileGrid table;
  table.isDefinition = true;
  table.rawLines.Assign("DEFN 3 ST=RECD,RT=;EM_X:5F10.2:NULL=-99\r\nDEFN 4 ST=RECD,RT=;EM_Z:20F12.4:\r\n");
  table.Parse();
  ASSERT_EQ(table.names.size(), 25u);
  ASSERT_EQ(table.fieldTypes.size(), 25u);
  EXPECT_EQ(table.names[5], "EM_Z_01");
  EXPECT_EQ(table.names[24], "EM_Z_20");
  EXPECT_EQ(table.fieldTypes[0].width, 10);
  EXPECT_EQ(table.fieldTypes[0].precision, 2);
  EXPECT_EQ(table.fieldTypes[24].name, "EM_Z_20");
  EXPECT_EQ(table.fieldTypes[24].width, 12);
  EXPECT_EQ(table.fieldTypes[24].precision, 4);
  EXPECT_EQ(TabFieldType(table.fieldTypes[24].format), "    Decimal (12, 4)");
}

// A published definition: its "RT=;" lines give the names and MapInfo types of the data file.
TEST(DfnReader, SurveyDefinitionDescribesItsDataFileToMapInfo) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("waves.dfn"),
                       test::ReadFileBytes(test::SharedDataPath("aseg-gdf/GA1286_Waveforms.dfn")));
  test::WriteFileBytes(dir.File("waves.dat"), "1.0 0.5 7 0.1 2.0\r\n");
  FileGrid table(dir.File("waves.dat"));
  ASSERT_EQ(table.names.size(), 5u);
  table.WriteTabHeader();
  const std::string header = test::ReadFileBytes(dir.File("waves.dat_.tab"));
  EXPECT_NE(header.find("  File \"waves.dat\"\r\n"), std::string::npos);
  EXPECT_NE(header.find("  Fields 5\r\n    FLTNUM      Decimal (10, 1);\r\n"), std::string::npos);
  EXPECT_NE(header.find("    Flight      Integer;\r\n"), std::string::npos);
  EXPECT_NE(header.find("    Tx_Current      Decimal (13, 5);\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tessaro

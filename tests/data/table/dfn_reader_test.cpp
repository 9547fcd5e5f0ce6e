#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/mapinfo/tab_header.h"
#include "data/table/file_grid.h"
#include "platform/prompts.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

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
                       test::ReadFileBytes(test::TestDataPath("aseg-gdf/GA1286_Waveforms.dfn")));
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

// Blank-separated tokens of a line, counted without the reader's code.
int PlainTokenCount(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  int count = 0;
  while (words >> word) ++count;
  return count;
}

// Every published survey: its definition names exactly the values of each of its records.
TEST(DfnReader, EverySurveysNamesMatchTheValuesOfEachRecord) {
  int sets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::TestDataPath("aseg-gdf"))) {
    if (entry.path().extension() != ".dat") continue;
    ++sets;
    const std::string path = entry.path().string();
    FileGrid table(path);
    ASSERT_TRUE(table.definitionAttached) << path;
    const std::string bytes = test::ReadFileBytes(path);
    std::istringstream lines(bytes);
    std::string line;
    int records = 0;
    int checked = 0;
    while (std::getline(lines, line)) {
      if (PlainTokenCount(line) == 0) continue;
      ++records;
      // The samples were shortened: a last record without its line end may have been cut.
      if (lines.eof() && !bytes.ends_with('\n')) continue;
      ++checked;
      ASSERT_EQ(static_cast<int>(table.names.size()), PlainTokenCount(line)) << path << " record " << records;
    }
    EXPECT_GT(checked, 50) << path;
    EXPECT_EQ(table.rowCount, records + 1) << path;
    EXPECT_EQ(table.fieldTypes.size(), table.names.size()) << path;
  }
  EXPECT_EQ(sets, 4);
}

// The forms in which definitions declare their fields, each with the records it describes.
TEST(DfnReader, DefinitionLineFormsGiveTheNamesOfTheRecordsColumns) {
  struct Case {
    const char* what;
    std::string definition;
    std::string record;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"data record type",
       "DEFN 1 ST=RECD,RT=DATA;LINE:I10\r\nDEFN 2 ST=RECD,RT=DATA;EAST:F10.2\r\n",
       "10 5.5",
       {"LINE", "EAST"}},
      {"mixed record types and comments",
       "DEFN ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\nDEFN 1 ST=RECD,RT=DATA;TIME:F8.1\r\n"
       "DEFN 2 ST=RECD,RT=;EAST:F10.2\r\nDEFN 3 ST=RECD,RT=;NORTH:F10.2\r\nDEFN 4 ST=RECD,RT=;END DEFN\r\n",
       "1.5 500000 7000000",
       {"TIME", "EAST", "NORTH"}},
      {"several fields on a line, record type not carried",
       "DEFN 0 ST=RECD,RT=;RT:A4;FLTLINE:F10.1:NAME=Line number\r\nDEFN 1 ST=RECD,RT=;FID:I6;END DEFN\r\n",
       "1001 7",
       {"FLTLINE", "FID"}},
      {"record type carried by the records",
       "DEFN 0 ST=RECD,RT=DATA;RT:A4;FLTLINE:F10.1\r\n",
       "DATA 1001",
       {"RT", "FLTLINE"}},
      {"blanks around the colons",
       "DEFN 1 ST=RECD,RT=; conductivity : 3E15.6 : NULL=-99\r\nDEFN 2 ST=RECD,RT=; depth :F8.2\r\n",
       "1 2 3 4",
       {"conductivity_1", "conductivity_2", "conductivity_3", "depth"}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("survey.dfn"), c.definition);
    test::WriteFileBytes(dir.File("survey.dat"), c.record + "\r\n" + c.record + "\r\n");
    FileGrid table(dir.File("survey.dat"));
    EXPECT_EQ(table.names, c.names) << c.what;
    EXPECT_EQ(table.rowCount, 3) << c.what;
    EXPECT_EQ(table.Cell(static_cast<int>(c.names.size()) - 1, 0), c.names.back()) << c.what;
  }
  // The formats lose their blanks too: the trimmed "F8.2" gives the width.
  test::TempDir dir;
  test::WriteFileBytes(dir.File("survey.dfn"), cases.back().definition);
  test::WriteFileBytes(dir.File("survey.dat"), "1 2 3 4\r\n");
  FileGrid table(dir.File("survey.dat"));
  ASSERT_EQ(table.fieldTypes.size(), 4u);
  EXPECT_EQ(table.fieldTypes[0].width, 15);
  EXPECT_EQ(table.fieldTypes[3].width, 8);
  EXPECT_EQ(table.fieldTypes[3].precision, 2);
}

// Element counts are added up before a name is made: more than the data can hold is refused.
// A .dfn that names no field must not turn the first record into column names unannounced.
TEST(DfnReader, AnEmptyOrUnreadableDefinitionIsToldAndTheFirstRecordStaysData) {
  struct Case {
    const char* name;
    std::string definition;
    bool denied;  // the file may not be read (the super-user reads it all the same)
  };
  for (const Case& c : {Case{"empty", "", false}, Case{"comments only", "DEFN ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n", false},
                        Case{"binary", std::string("\x1f\x8b\x08\0\xff\xfe\0\0RT", 11), false},
                        Case{"not readable", "DEFN 1 ST=RECD,RT=;A:I4\r\n", true}}) {
    SCOPED_TRACE(c.name);
    if (c.denied && ::geteuid() == 0) {
      // Nothing is denied to the super-user, who reads the definition; the other cases stand.
      continue;
    }
    test::TempDir dir;
    test::WriteFileBytes(dir.File("survey.dfn"), c.definition);
    if (c.denied) std::filesystem::permissions(dir.File("survey.dfn"), std::filesystem::perms::none);
    test::WriteFileBytes(dir.File("survey.dat"), "  10 500.5 -3\r\n  11 501.5 -4 7\r\n");
    ScriptedPrompts script;
    ScopedPrompts installed(script);
    FileGrid table(dir.File("survey.dat"));
    EXPECT_TRUE(script.Saw("is empty, unreadable or declares no field")) << testing::PrintToString(script.Texts());
    ASSERT_EQ(table.columnCount, 4);
    EXPECT_EQ(table.Cell(0, table.headerRow), "Field1");
    EXPECT_EQ(table.Cell(3, table.headerRow), "Field4");
    ASSERT_EQ(table.rowCount, 3);
    EXPECT_EQ(table.Cell(0, table.firstDataRow), "10");
    EXPECT_EQ(table.Cell(3, table.firstDataRow + 1), "7");
    // Parsing again (another split rule) neither names the columns twice nor asks again.
    const std::size_t asked = script.Log().size();
    table.Parse();
    EXPECT_EQ(table.rowCount, 3);
    EXPECT_EQ(script.Log().size(), asked);
  }
}

TEST(DfnReader, HostileElementCountsAreRefusedBeforeTheNamesAreMade) {
  std::string definition;
  for (int i = 0; i < 20; ++i)
    definition += "DEFN " + std::to_string(i) + " ST=RECD,RT=;A" + std::to_string(i) + ":100000F5.1\r\n";
  definition += "DEFN 20 ST=RECD,RT=;HUGE:99999999999999999999F5.1\r\n";
  test::TempDir dir;
  test::WriteFileBytes(dir.File("survey.dfn"), definition);
  test::WriteFileBytes(dir.File("survey.dat"), "1 2 3\r\n");
  {
    ScriptedPrompts script;
    ScopedPrompts installed(script);
    FileGrid table(dir.File("survey.dat"));
    EXPECT_TRUE(table.names.empty());
    EXPECT_EQ(table.rowCount, 1);
    ASSERT_EQ(script.Log().size(), 1u);
    EXPECT_TRUE(script.Saw("more than"));
  }
  {
    ScriptedPrompts script;
    ScopedPrompts installed(script);
    FileGrid alone(dir.File("survey.dfn"));
    EXPECT_TRUE(alone.names.empty());
    EXPECT_EQ(script.Log().size(), 1u);
  }
}


// A few kB declaring one field of many elements with a very long name and format: every element
// repeated both, so the load grew with their product (seconds for this input). Opened on its own
// and beside a data file.
TEST(DfnReader, ManyElementsOfALongNameAndFormatLoadInOnePass) {
  const std::string name(3000, 'N');
  const std::string definition = "DEFN 1 ST=RECD,RT=;" + name + ":5000F12." + std::string(3000, '4') + "\r\n";
  test::TempDir dir;
  test::WriteFileBytes(dir.File("long.dfn"), definition);
  test::WriteFileBytes(dir.File("long.dat"), "1.5 2.5\r\n");
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  for (const char* file : {"long.dfn", "long.dat"}) {
    const FileGrid table(dir.File(file));
    ASSERT_EQ(table.names.size(), 5000u) << file;
    ASSERT_EQ(table.fieldTypes.size(), 5000u) << file;
    // Names are kept to 255 bytes before the element number.
    EXPECT_EQ(table.names[0], std::string(255, 'N') + "_001") << file;
    EXPECT_EQ(table.names[4999], std::string(255, 'N') + "_5000") << file;
    EXPECT_EQ(table.fieldTypes[4999].width, 12) << file;
    EXPECT_LE(table.fieldTypes[4999].format.size(), 64u) << file;
  }
  EXPECT_TRUE(script.Log().empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "tools/gdf_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/file_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

TEST(ImportTemplate, EntriesFollowTheFormatKindAndSkipShortLines) {
  const std::vector<std::string> definition = {
      "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76",
      "DEFN 1 ST=RECD,RT=;FID:I10:NULL=-999999999,NAME=Fiducial",
      "DEFN 2 ST=RECD,RT=; X : F10.3 : NULL=-99, UNIT=m : NAME=Easting",
      "DEFN 3 ST=RECD,RT=;Y:F12.2:UNIT=m:extra:NAME=Northing",
      "DEFN 4 ST=RECD,RT=;LINE:A20:NAME=Line",
      "DEFN 5 ST=RECD,RT=;DATE:I8",
      "DEFN 6 ST=RECD,RT=;C6:F8.1:NULL=-999.9",
      "DEFN 7 ST=RECD,RT=;C7:F8.1:NULL=-999.9",
      "DEFN 8 ST=RECD,RT=;C8:F8.1:NULL=-999.9",
      "DEFN 9 ST=RECD,RT=;C9:F8.1:NULL=-999.9",
      "DEFN 10 ST=RECD,RT=;C10:F8.1:NULL=-999.9",
      "DEFN 11 ST=RECD,RT=;C11:F8.1:NULL=-999.9",
      "DEFN 12 ST=RECD,RT=;C12:I6:NULL=-99999:NAME=Chan twelve",
      "DEFN 13 ST=RECD,RT=;END DEFN",
  };
  std::string expected =
      "[IMPORT ARCHIVE]\r\n"
      "FILEHEADER\t1\r\n"
      "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
      "SKIPSTRING \"/\"\"\r\n"
      "DATA\t0,10,NORMAL,,,-999999999,\nCHAN\tFID,LONG,NORMAL,10,0,LABEL=\"FID\"\r\n"
      "DATA\t1,10,NORMAL,,,-99,\nCHAN\tX,DOUBLE,NORMAL,10,3,LABEL=\"Easting\"\r\n"
      "DATA\t2,12,NORMAL,,,,,\nCHAN\tY,DOUBLE,NORMAL,12,2,LABEL=\"Northing\"\r\n"
      "DATA\t3,,NORMAL,,,,,\nCHAN\tLINE,LONG,NORMAL,,0,LABEL=\"LINE\"\r\n";
  for (int field = 6; field <= 11; ++field) {
    const std::string name = "C" + std::to_string(field);
    expected += "DATA\t" + std::to_string(field - 1) + ",8,NORMAL,,,-999.9,\nCHAN\t" + name +
                ",DOUBLE,NORMAL,8,1,LABEL=\"" + name + "\"\r\n";
  }
  expected += "DATA\t11,6,NORMAL,,,-99999,\nCHAN\tC12,LONG,NORMAL,6,0,LABEL=\"Chan twelve\"\r\n";
  EXPECT_EQ(ImportTemplateBytes(Views(definition)), expected);
}

TEST(DfnTools, FieldTableNamPathAndNamFile) {
  TempDir dir;
  WriteFileBytes(dir.File("line42.dfn"),
                 "DEFN 1 ST=RECD,RT=;FID:I10:NULL=-99,NAME=FID\r\n"
                 "DEFN 2 ST=RECD,RT=;East-m:F12.3,NAME=East\r\n"
                 "DEFN 3 ST=RECD,RT=;Tag:A8,NAME=Tag\r\n");
  FileGrid definition(dir.File("line42.dfn"));
  const std::vector<std::vector<std::string>> table = DfnFieldTable(definition);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"No", "Field", "Format", "Width", "Prec", "Start", "End", "Range"}));
  EXPECT_EQ(table[1], (std::vector<std::string>{"1", "FID", "I10", "10", "0", "1", "10", "1-10"}));
  EXPECT_EQ(table[2], (std::vector<std::string>{"2", "East_m", "F12.3", "12", "3", "11", "22", "11-22"}));
  // A text format read up to its "," keeps its width.
  EXPECT_EQ(table[3], (std::vector<std::string>{"3", "Tag", "A8", "8", "0", "23", "30", "23-30"}));

  EXPECT_EQ(NamPath(definition), dir.File("line42.nam"));
  EXPECT_EQ(SaveNamFile(definition), "");
  EXPECT_EQ(ReadFileBytes(dir.File("line42.nam")), "FID\r\nEast-m\r\nTag\r\n");

  // A table without names keeps an existing list.
  WriteFileBytes(dir.File("line42.csv"), "a b c\n");
  WriteFileBytes(dir.File("other.nam"), "kept\r\n");
  WriteFileBytes(dir.File("other.csv"), "1,2\n");
  FileGrid plain(dir.File("other.csv"));
  EXPECT_NE(SaveNamFile(plain), "");
  EXPECT_EQ(ReadFileBytes(dir.File("other.nam")), "kept\r\n");
}

TEST(DfnTools, TryDfnLoadGivesAHeaderlessFileItsNames) {
  TempDir dir;
  WriteFileBytes(dir.File("survey.txt"), "1 10.5 ab\n2 11.25 cd\n");
  WriteFileBytes(dir.File("SURVEY.DFN"),
                 "DEFN 1 ST=RECD,RT=;FID:I4,NAME=FID\r\nDEFN 2 ST=RECD,RT=;X:F6.2,NAME=X\r\n"
                 "DEFN 3 ST=RECD,RT=;Tag:A4,NAME=Tag\r\n");
  FileGrid table(dir.File("survey.txt"));
  ASSERT_TRUE(TryDfnLoad(table));
  EXPECT_EQ(table.RawLine(0), "FID,X,Tag");
  EXPECT_EQ(table.Cell(1, 0), "X");
  EXPECT_EQ(table.Cell(2, 2), "cd");
  EXPECT_EQ(table.rowCount, 3);

  WriteFileBytes(dir.File("alone.txt"), "1 2\n");
  FileGrid alone(dir.File("alone.txt"));
  EXPECT_FALSE(TryDfnLoad(alone));
  EXPECT_EQ(alone.rowCount, 1);
  EXPECT_EQ(alone.RawLine(0), "1 2");
}

class GdfExport : public ::testing::Test {
 protected:
  // Texts, reals (1000 beside 0.25 among them), integers and exponent values; names with
  // blanks, "-", "." and a backslash. A text column stands before each column whose widest
  // value fills its whole width, so a blank-splitting reader still parts the fields.
  const std::string csv_ =
      "Line No,East.m,Tag,depth-m,count,ratio\\x,tiny\n"
      "L1,10.5,a,0.25,5,12,3.002574e-04\n"
      "L22,1.25,bb,1000,-17,3,1.5e-03\n";

  // Read split at commas only, so the blank stays inside its name.
  FileGrid Source() {
    WriteFileBytes(dir_.File("source.csv"), csv_);
    FileGrid table;
    table.strictComma = true;
    table.Load(dir_.File("source.csv"));
    return table;
  }

  TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
};

TEST_F(GdfExport, DefinitionAndFixedWidthBytesAndTheRoundTrip) {
  FileGrid table = Source();
  const GdfExportResult result = ExportGdf(table, dir_.File("out.DAT"));
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.definitionPath, dir_.File("out.dfn"));
  const std::vector<std::string> defn = {
      "DEFN 1 ST=RECD,RT=;Line No:A5,NAME=Line No",
      "DEFN 2 ST=RECD,RT=;East_m:F5.2:-9.99,NAME=East_m",
      "DEFN 3 ST=RECD,RT=;Tag:A4,NAME=Tag",
      "DEFN 4 ST=RECD,RT=;depth_m:F7.2:-999.99,NAME=depth_m",
      "DEFN 5 ST=RECD,RT=;count:I4:-999,NAME=count",
      "DEFN 6 ST=RECD,RT=;ratio\\x:I3:-99,NAME=ratio\\x",
      "DEFN 7 ST=RECD,RT=;tiny:F13.10:-9.9999999999,NAME=tiny",
  };
  EXPECT_EQ(result.defnLines, defn);
  std::string defnBytes;
  for (const std::string& line : defn) defnBytes += line + "\r\n";
  EXPECT_EQ(ReadFileBytes(dir_.File("out.dfn")), defnBytes);
  const std::string data =
      " L1  10.50 a     0.25   5 12 0.0003002574\r\n"
      " L22  1.25 bb 1000.00 -17  3 0.0015000000\r\n";
  EXPECT_EQ(ReadFileBytes(dir_.File("out.DAT")), data);
  EXPECT_TRUE(prompts_.Log().empty());

  // Independent check of the widths and values against the source.
  int status = -1;
  const std::string check = test::RunPythonScript(
      "check_gdf_export.py",
      "'" + dir_.File("out.dfn") + "' '" + dir_.File("out.DAT") + "' '" + dir_.File("source.csv") + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(check, "OK\n");

  // Read back through the sibling definition, the same values and formats export again.
  FileGrid reread(dir_.File("out.DAT"));
  ASSERT_EQ(reread.fieldTypes.size(), 7u);
  EXPECT_EQ(reread.fieldTypes[0].format, "A5");
  EXPECT_EQ(reread.fieldTypes[3].format, "F7.2");
  EXPECT_EQ(reread.Cell(3, 2), "1000.00");
  const GdfExportResult again = ExportGdf(reread, dir_.File("again.dat"));
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.defnLines, defn);
  EXPECT_EQ(ReadFileBytes(dir_.File("again.dat")), data);
}

TEST_F(GdfExport, AnOutputThatCannotBeWrittenStopsWithAMessage) {
  FileGrid table = Source();
  // A folder that does not exist: the definition fails first, no data file is tried.
  GdfExportResult result = ExportGdf(table, dir_.File("missing/out.dat"));
  EXPECT_FALSE(result.Ok());
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_NE(prompts_.Log()[0].text.find("Cannot write"), std::string::npos) << prompts_.Log()[0].text;
  // A folder standing at the data file's name: the definition is written, the data is not.
  std::filesystem::create_directory(dir_.File("taken.dat"));
  result = ExportGdf(table, dir_.File("taken.dat"));
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(prompts_.Log().size(), 2u);
  // A folder at the definition's name.
  std::filesystem::create_directory(dir_.File("held.dfn"));
  result = ExportGdf(table, dir_.File("held.dat"));
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(prompts_.Log().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("held.dat")));
}

}  // namespace
}  // namespace tessaro

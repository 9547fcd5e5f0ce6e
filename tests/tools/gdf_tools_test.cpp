#include "tools/gdf_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

TEST(ImportTemplate, EveryDeclaredFieldIsAChannelWithItsFormatNullLabelAndUnit) {
  const std::vector<std::string> definition = {
      "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76",
      "DEFN 1 ST=RECD,RT=;FID:I10:NULL=-999999999,NAME=Fiducial",
      "DEFN 2 ST=RECD,RT=; X : F10.3 : NULL=-99, UNIT=m : NAME=Easting",
      "DEFN 3 ST=RECD,RT=;Y:F12.2:UNIT=m:extra:NAME=Northing",
      "DEFN 4 ST=RECD,RT=;LINE:A20:NAME=Line",
      // A field with only its name and format is a channel too.
      "DEFN 5 ST=RECD,RT=;DATE:I8",
      "DEFN 6 ST=RECD,RT=;C6:F8.1:NULL=-999.9",
      "DEFN 7 ST=RECD,RT=;C7:F8.1:NULL=-999.9",
      "DEFN 8 ST=RECD,RT=;C8:F8.1:NULL=-999.9",
      "DEFN 9 ST=RECD,RT=;C9:F8.1:NULL=-999.9",
      "DEFN 10 ST=RECD,RT=;C10:F8.1:NULL=-999.9",
      "DEFN 11 ST=RECD,RT=;C11:F8.1:NULL=-999.9",
      "DEFN 12 ST=RECD,RT=;C12:I6:NULL=-99999:NAME=Chan twelve",
      // A record type other than the empty one, and an element count: one channel per element.
      "DEFN 13 ST=RECORD,RT=DATA;SPEC:3f5.0:UNIT=CPS,NULL=-9.0,NAME=spec",
      "DEFN 14 ST=RECD,RT=;END DEFN",
  };
  std::string expected =
      "[IMPORT ARCHIVE]\r\n"
      "FILEHEADER\t1\r\n"
      "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
      "SKIPSTRING \"/\"\"\r\n"
      "DATA\t0,10,NORMAL,,,-999999999,\nCHAN\tFID,LONG,NORMAL,10,0,LABEL=\"Fiducial\"\r\n"
      "DATA\t1,10,NORMAL,,,-99,\nCHAN\tX,DOUBLE,NORMAL,10,3,LABEL=\"Easting\",UNIT=\"m\"\r\n"
      "DATA\t2,12,NORMAL,,,,,\nCHAN\tY,DOUBLE,NORMAL,12,2,LABEL=\"Northing\",UNIT=\"m\"\r\n"
      "DATA\t3,,NORMAL,,,,,\nCHAN\tLINE,LONG,NORMAL,,0,LABEL=\"Line\"\r\n"
      "DATA\t4,8,NORMAL,,,,,\nCHAN\tDATE,LONG,NORMAL,8,0,LABEL=\"DATE\"\r\n";
  for (int field = 6; field <= 11; ++field) {
    const std::string name = "C" + std::to_string(field);
    expected += "DATA\t" + std::to_string(field - 1) + ",8,NORMAL,,,-999.9,\nCHAN\t" + name +
                ",DOUBLE,NORMAL,8,1,LABEL=\"" + name + "\"\r\n";
  }
  expected += "DATA\t11,6,NORMAL,,,-99999,\nCHAN\tC12,LONG,NORMAL,6,0,LABEL=\"Chan twelve\"\r\n";
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    expected += "DATA\t" + std::to_string(11 + k) + ",5,NORMAL,,,-9.0,\nCHAN\tSPEC_" + n +
                ",DOUBLE,NORMAL,5,0,LABEL=\"spec_" + n + "\",UNIT=\"CPS\"\r\n";
  }
  EXPECT_EQ(ImportTemplateBytes(Views(definition)), expected);
}

// The public samples: one channel for each column a table load gives, named as the columns.
TEST(ImportTemplate, SamplesGiveAChannelPerLoadedColumn) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  for (const char* stem : {"Example_Gravity_Springfield_1989", "Example_AeroMag_MuppetTown_2009",
                           "Example_Rad256_SeasameSt_2008", "GA1286_Waveforms"}) {
    const std::string base = test::TestDataPath(std::string("aseg-gdf/") + stem);
    const FileGrid data(base + ".dat");
    const std::string text = ReadFileBytes(base + ".dfn");
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
      std::size_t end = text.find('\n', from);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(from, end - from));
      from = end + 1;
    }
    const std::string bytes = ImportTemplateBytes(Views(lines));
    std::vector<std::string> channels;
    for (std::size_t at = bytes.find("CHAN\t"); at != std::string::npos; at = bytes.find("CHAN\t", at + 1)) {
      const std::size_t begin = at + 5;
      channels.push_back(bytes.substr(begin, bytes.find(',', begin) - begin));
    }
    ASSERT_EQ(static_cast<int>(channels.size()), data.columnCount) << stem;
    for (int c = 0; c < data.columnCount; ++c) EXPECT_EQ(channels[static_cast<std::size_t>(c)], data.Cell(c, 0)) << stem;
  }
  const std::string gravity = ImportTemplateBytes(Views(
      {"DEFN 1 ST=RECD,RT=;STATION:A10:NAME=Line number", "DEFN 2 ST=RECD,RT=;LAT_GDA94:F10.6:NAME=Easting"}));
  EXPECT_NE(gravity.find("CHAN\tSTATION,LONG,NORMAL,,0,LABEL=\"Line number\"\r\n"), std::string::npos);
  EXPECT_NE(gravity.find("DATA\t1,10,NORMAL,,,,,\nCHAN\tLAT_GDA94,DOUBLE,NORMAL,10,6,LABEL=\"Easting\"\r\n"),
            std::string::npos);
  EXPECT_TRUE(prompts.Log().empty());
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

// A value written as text reads back as the source text, or, for numbers, as the same number
// to the decimals the source text had ("12." and "12.0" alike).
bool ReadsBackEqual(const std::string& source, const std::string& written) {
  const auto trim = [](const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  };
  const std::string a = trim(source);
  const std::string b = trim(written);
  if (a == b) return true;
  char* end = nullptr;
  const double sourceValue = std::strtod(a.c_str(), &end);
  if (a.empty() || *end != '\0') return false;
  const double writtenValue = std::strtod(b.c_str(), &end);
  if (b.empty() || *end != '\0') return false;
  const std::size_t dot = a.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(a.size() - dot - 1);
  char left[64];
  char right[64];
  std::snprintf(left, sizeof left, "%.*f", decimals, sourceValue);
  std::snprintf(right, sizeof right, "%.*f", decimals, writtenValue);
  return std::string(left) == right;
}

// An independent reading of an ASEG-GDF pair: the Aw, Iw and Fw.d widths of the DEFN lines cut
// every CR LF line of the data; a line whose length is not the widths' sum is an error.
struct FixedWidthReading {
  std::vector<std::string> nulls;  // per field, the null value after its format ("" for none)
  std::vector<std::vector<std::string>> rows;
  std::string error;
};

FixedWidthReading ReadByDefinition(const std::string& definition, const std::string& data) {
  FixedWidthReading reading;
  std::vector<std::size_t> widths;
  std::size_t from = 0;
  while (from < definition.size()) {
    std::size_t end = definition.find("\r\n", from);
    if (end == std::string::npos) end = definition.size();
    const std::string line = definition.substr(from, end - from);
    from = end + 2;
    const std::size_t declaration = line.find("RT=;");
    if (line.rfind("DEFN", 0) != 0 || declaration == std::string::npos) continue;
    if (line.compare(declaration + 4, std::string::npos, "END DEFN") == 0) break;
    const std::size_t colon = line.find(':', declaration);
    if (colon == std::string::npos || colon + 2 > line.size()) {
      reading.error = "no format in " + line;
      return reading;
    }
    // An array's element count stands before its format letter ("15F12.6").
    char* afterCount = nullptr;
    const unsigned long count = std::strtoul(line.c_str() + colon + 1, &afterCount, 10);
    const std::size_t letterAt = static_cast<std::size_t>(afterCount - line.c_str());
    const char letter = letterAt < line.size() ? line[letterAt] : '\0';
    if (letter != 'A' && letter != 'I' && letter != 'F') {
      reading.error = "format letter " + line;
      return reading;
    }
    const std::size_t width = std::strtoul(line.c_str() + letterAt + 1, nullptr, 10);
    for (unsigned long k = 0; k < std::max(count, 1ul); ++k) widths.push_back(width);
    // NAME:Fw.d:NULL,NAME=...
    // NAME:Fw.d:ATTRIBUTES with NULL=value among them
    const std::size_t formatEnd = line.find_first_of(":,", colon + 1);
    std::string null;
    if (formatEnd != std::string::npos && line[formatEnd] == ':')
      null = line.substr(formatEnd + 1, line.find(',', formatEnd) - formatEnd - 1);
    if (null.find('=') != std::string::npos) null.clear();  // an attribute, not a null standing alone
    if (const std::size_t key = line.find("NULL=", colon); key != std::string::npos)
      null = line.substr(key + 5, line.find_first_of(",;", key) - key - 5);
    for (unsigned long k = 0; k < std::max(count, 1ul); ++k) reading.nulls.push_back(null);
  }
  std::size_t total = 0;
  for (const std::size_t width : widths) total += width;
  from = 0;
  while (from < data.size()) {
    const std::size_t end = data.find("\r\n", from);
    if (end == std::string::npos) {
      reading.error = "a line does not end in CR LF";
      return reading;
    }
    const std::string line = data.substr(from, end - from);
    from = end + 2;
    if (line.size() != total) {
      reading.error = "line " + std::to_string(reading.rows.size()) + " is " + std::to_string(line.size()) +
                      " long, not " + std::to_string(total);
      return reading;
    }
    std::vector<std::string>& cells = reading.rows.emplace_back();
    std::size_t at = 0;
    for (const std::size_t width : widths) {
      cells.push_back(line.substr(at, width));
      at += width;
    }
  }
  return reading;
}

class GdfExport : public ::testing::Test {
 protected:
  // Texts, reals (1000 beside 0.25 among them), integers and exponent values; names with
  // blanks, "-", "." and a backslash.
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
      "DEFN 1 ST=RECD,RT=;Line_No:A5:NAME=Line_No",
      "DEFN 2 ST=RECD,RT=;East_m:F6.2:NULL=-9.99,NAME=East_m",
      "DEFN 3 ST=RECD,RT=;Tag:A4:NAME=Tag",
      "DEFN 4 ST=RECD,RT=;depth_m:F8.2:NULL=-999.99,NAME=depth_m",
      "DEFN 5 ST=RECD,RT=;count:I4:NULL=-99,NAME=count",
      "DEFN 6 ST=RECD,RT=;ratio\\x:I3:NULL=-9,NAME=ratio\\x",
      "DEFN 7 ST=RECD,RT=;tiny:F14.10:NULL=-9.9999999999,NAME=tiny",
      "DEFN 8 ST=RECD,RT=;END DEFN",
  };
  EXPECT_EQ(result.defnLines, defn);
  std::string defnBytes;
  for (const std::string& line : defn) defnBytes += line + "\r\n";
  EXPECT_EQ(ReadFileBytes(dir_.File("out.dfn")), defnBytes);
  const std::string data =
      " L1   10.50 a      0.25   5 12  0.0003002574\r\n"
      " L22   1.25 bb  1000.00 -17  3  0.0015000000\r\n";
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
  EXPECT_EQ(reread.fieldTypes[3].format, "F8.2");
  EXPECT_EQ(reread.Cell(3, 2), "1000.00");
  // Exported again with that definition, every field keeps a separating blank and the values;
  // from then on the export is stable.
  const GdfExportResult again = ExportGdf(reread, dir_.File("again.dat"));
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.defnLines[1], "DEFN 2 ST=RECD,RT=;East_m:F6.2:NULL=-9.99,NAME=East_m");
  const std::string againData =
      " L1   10.50 a      0.25   5 12  0.0003002574\r\n"
      " L22   1.25 bb  1000.00 -17  3  0.0015000000\r\n";
  EXPECT_EQ(ReadFileBytes(dir_.File("again.dat")), againData);
  FileGrid third(dir_.File("again.dat"));
  for (int r = 1; r < 3; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_TRUE(ReadsBackEqual(reread.Cell(c, r), third.Cell(c, r))) << r << "," << c;
  const GdfExportResult stable = ExportGdf(third, dir_.File("third.dat"));
  ASSERT_TRUE(stable.Ok());
  EXPECT_EQ(stable.defnLines, again.defnLines);
  EXPECT_EQ(ReadFileBytes(dir_.File("third.dat")), againData);
}

TEST_F(GdfExport, AnOutputThatCannotBeWrittenStopsWithAMessage) {
  FileGrid table = Source();
  // A folder that does not exist: the definition fails first, no data file is tried.
  GdfExportResult result = ExportGdf(table, dir_.File("missing/out.dat"));
  EXPECT_FALSE(result.Ok());
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_NE(prompts_.Log()[0].text.find("Cannot write"), std::string::npos) << prompts_.Log()[0].text;
  // A folder standing at the data file's name: neither file is written.
  std::filesystem::create_directory(dir_.File("taken.dat"));
  result = ExportGdf(table, dir_.File("taken.dat"));
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(prompts_.Log().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("taken.dfn")));
  // A folder at the definition's name.
  std::filesystem::create_directory(dir_.File("held.dfn"));
  result = ExportGdf(table, dir_.File("held.dat"));
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(prompts_.Log().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("held.dat")));
}

// A data file that cannot be written keeps the old definition beside the old data: a new one
// would describe fields the data does not have.
TEST_F(GdfExport, AFailedDataFileLeavesTheOldPairWhole) {
  FileGrid table = Source();
  struct Case {
    const char* what;
    void (*block)(const std::string& data);
  };
  const Case cases[] = {
      {"a folder in its place", [](const std::string& data) { std::filesystem::create_directory(data); }},
      {"a link to a full device", [](const std::string& data) { std::filesystem::create_symlink("/dev/full", data); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(dir.File("old.dfn"), "DEFN 1 ST=RECD,RT=;OLD:I4\r\n");
    c.block(dir.File("old.dat"));
    prompts_.Clear();
    const GdfExportResult result = ExportGdf(table, dir.File("old.dat"));
    EXPECT_FALSE(result.Ok()) << c.what;
    EXPECT_TRUE(prompts_.Saw("Cannot write")) << c.what;
    EXPECT_EQ(ReadFileBytes(dir.File("old.dfn")), "DEFN 1 ST=RECD,RT=;OLD:I4\r\n") << c.what;
    // No temporary is left behind either.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 2) << c.what;
  }
}


// Every public sample: the export's values read back equal by the program's reader (through
// the written definition) and by cutting the data at the widths the definition declares.
// The field declarations of a definition's text: per field name, its attributes after the format.
std::vector<std::pair<std::string, std::string>> DeclaredAttributes(const std::string& definition) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::istringstream lines(definition);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t rt = line.find("RT=");
    if (rt == std::string::npos || line.compare(rt, 7, "RT=COMM") == 0) continue;
    std::istringstream declarations(line.substr(line.find(';', rt) + 1));
    std::string declaration;
    while (std::getline(declarations, declaration, ';')) {
      if (declaration.find("END DEFN") != std::string::npos) return fields;
      const std::size_t colon = declaration.find(':');
      const std::size_t attributes = declaration.find_first_of(":,", colon + 1);
      std::string text = attributes == std::string::npos ? "" : declaration.substr(attributes + 1);
      while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
      fields.emplace_back(declaration.substr(0, colon), text);
    }
  }
  return fields;
}

// Integer columns as wide as 32 bits go: the null of a 12-character field, -9999999999, is more
// than an int holds, and its empty cells were written as 0. Each empty cell is the declared null,
// in the first export and again in the export of the written pair read back through its definition.
TEST_F(GdfExport, EmptyCellsOfTheWidestIntegerFieldsAreTheirNulls) {
  WriteFileBytes(dir_.File("wide.csv"), "low,high,small\n-2147483648,2147483647,5\n,,\n7,-8,-6\n");
  FileGrid table;
  table.strictComma = true;
  table.Load(dir_.File("wide.csv"));
  const auto trimmed = [](const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  const std::vector<std::vector<std::string>> values = {{"-2147483648", "2147483647", "5"}, {"7", "-8", "-6"}};
  for (const std::string stem : {"first", "second"}) {
    SCOPED_TRACE(stem);
    const GdfExportResult result = ExportGdf(table, dir_.File(stem + ".dat"));
    ASSERT_TRUE(result.Ok()) << result.error;
    const FixedWidthReading reading =
        ReadByDefinition(ReadFileBytes(dir_.File(stem + ".dfn")), ReadFileBytes(dir_.File(stem + ".dat")));
    ASSERT_TRUE(reading.error.empty()) << reading.error;
    ASSERT_EQ(reading.rows.size(), 3u);
    ASSERT_EQ(reading.nulls.size(), 3u);
    // The widest field's null lies beyond 32 bits.
    EXPECT_LT(std::strtod(reading.nulls[0].c_str(), nullptr), -2147483648.0) << reading.nulls[0];
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_FALSE(reading.nulls[c].empty()) << c;
      EXPECT_EQ(trimmed(reading.rows[1][c]), reading.nulls[c]) << "the empty cell of column " << c;
      EXPECT_EQ(trimmed(reading.rows[0][c]), values[0][c]) << c;
      EXPECT_EQ(trimmed(reading.rows[2][c]), values[1][c]) << c;
    }
    table = FileGrid(dir_.File(stem + ".dat"));
  }
  EXPECT_TRUE(prompts_.Log().empty());
}

// Every attribute the input definition gave a field (units, descriptions, nulls, names) is in
// the written definition's line of each of its columns, and the lines that declare no column
// (the comment record's, the projection's after END DEFN) go on.
TEST(GdfExportSamples, TheDefinitionsAttributesAndProjectionLinesAreKept) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  const std::string projection =
      "DEFN 1 ST=RECD,RT=PROJ;RT:A4\r\n"
      "DEFN 2 ST=RECD,RT=PROJ;COORDSYS:A40:NAME=projection name,Proj=GDA94 / MGA zone 55\r\n"
      "DEFN 3 ST=RECD,RT=PROJ;DATUM:A40:NAME=datum name,EPSG=4283\r\n"
      "DEFN 4 ST=RECD,RT=PROJ;END DEFN\r\n";
  for (const char* stem : {"Example_AeroMag_MuppetTown_2009", "Example_Rad256_SeasameSt_2008",
                           "Example_Gravity_Springfield_1989", "GA1286_Waveforms"}) {
    SCOPED_TRACE(stem);
    TempDir dir;
    std::filesystem::copy_file(test::TestDataPath(std::string("aseg-gdf/") + stem + ".dat"), dir.File("in.dat"));
    std::string definition = ReadFileBytes(test::TestDataPath(std::string("aseg-gdf/") + stem + ".dfn"));
    if (definition.size() >= 2 && definition.substr(definition.size() - 2) != "\r\n") definition += "\r\n";
    definition += projection;
    WriteFileBytes(dir.File("in.dfn"), definition);
    FileGrid source(dir.File("in.dat"));
    ASSERT_TRUE(source.definitionAttached);
    ASSERT_TRUE(ExportGdf(source, dir.File("out.dat")).Ok());
    const std::string written = ReadFileBytes(dir.File("out.dfn"));
    const auto declared = DeclaredAttributes(definition);
    const auto kept = DeclaredAttributes(written);
    // A field of n elements stays one field of n elements, with the field's attributes.
    ASSERT_EQ(kept.size(), declared.size());
    for (std::size_t field = 0; field < kept.size(); ++field) {
      EXPECT_EQ(kept[field].first, declared[field].first);
      std::istringstream pieces(declared[field].second);
      std::string piece;
      while (std::getline(pieces, piece, ','))
        EXPECT_NE(kept[field].second.find(piece), std::string::npos)
            << kept[field].first << " lost \"" << piece << "\": " << kept[field].second;
    }
    // The comment record's definition leads both.
    if (definition.find("RT=COMM") != std::string::npos) {
      std::string first = definition.substr(0, definition.find_first_of("\r\n"));
      while (!first.empty() && first.back() == ' ') first.pop_back();
      EXPECT_EQ(written.substr(0, written.find("\r\n")), first);
    }
    const std::size_t end = written.find("RT=;END DEFN\r\n");
    ASSERT_NE(end, std::string::npos) << written;
    EXPECT_EQ(written.substr(end + 14), projection);
    // Read again, the projection's fields are no columns of the data.
    const FileGrid back(dir.File("out.dat"));
    EXPECT_EQ(back.columnCount, source.columnCount);
    EXPECT_EQ(back.rowCount, source.rowCount);
  }
  EXPECT_TRUE(prompts.Log().empty());
}

TEST(GdfExportSamples, EveryValueReadsBackEqualThroughBothReaders) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  int samples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::TestDataPath("aseg-gdf"))) {
    if (entry.path().extension() != ".dat") continue;
    ++samples;
    const std::string stem = entry.path().stem().string();
    TempDir dir;
    std::filesystem::copy_file(entry.path(), dir.File(stem + ".dat"));
    std::filesystem::copy_file(entry.path().parent_path() / (stem + ".dfn"), dir.File(stem + ".dfn"));
    FileGrid source(dir.File(stem + ".dat"));
    ASSERT_TRUE(source.definitionAttached) << stem;
    const GdfExportResult result = ExportGdf(source, dir.File("out.dat"));
    ASSERT_TRUE(result.Ok()) << stem << ": " << result.error;

    const FileGrid back(dir.File("out.dat"));
    ASSERT_EQ(back.rowCount, source.rowCount) << stem;
    ASSERT_EQ(back.columnCount, source.columnCount) << stem;
    const FixedWidthReading cut = ReadByDefinition(ReadFileBytes(dir.File("out.dfn")), ReadFileBytes(dir.File("out.dat")));
    ASSERT_EQ(cut.error, "") << stem;
    ASSERT_EQ(static_cast<int>(cut.rows.size()), source.rowCount - 1) << stem;
    int wrong = 0;
    for (int r = 1; r < source.rowCount && wrong < 5; ++r) {
      const std::vector<std::string>& cells = cut.rows[static_cast<std::size_t>(r - 1)];
      ASSERT_EQ(static_cast<int>(cells.size()), source.columnCount) << stem;
      // Two samples end in a cut record: its missing values are written as the fields' nulls (a
      // missing text as blanks, which a blank-splitting reader cannot see, so that record is
      // compared at the declared widths only).
      bool whole = true;
      for (int c = 0; c < source.columnCount; ++c) whole = whole && !source.Cell(c, r).empty();
      for (int c = 0; c < source.columnCount; ++c) {
        const std::string value = source.Cell(c, r).empty() ? cut.nulls[static_cast<std::size_t>(c)] : source.Cell(c, r);
        if ((whole && !ReadsBackEqual(value, back.Cell(c, r))) || !ReadsBackEqual(value, cells[static_cast<std::size_t>(c)])) {
          ++wrong;
          ADD_FAILURE() << stem << " row " << r << " column " << c << ": " << value << " read back as "
                        << back.Cell(c, r) << " and as '" << cells[static_cast<std::size_t>(c)] << "'";
        }
      }
    }
  }
  EXPECT_EQ(samples, 4);
  EXPECT_TRUE(prompts.Log().empty());
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A log's units row is no record: it goes to the definition as each curve's UNIT=, and the
// log's own null (-999.25), like an empty cell, is written as the null every field declares.
TEST_F(GdfExport, ALogsUnitsAreUnitsAndItsNullsAreDeclaredNulls) {
  WriteFileBytes(dir_.File("well.las"),
                 "~Version\r\n VERS. 2.0 :\r\n WRAP. NO :\r\n~Well\r\n NULL. -999.25 : Null\r\n"
                 "~Curve\r\n DEPT.M : Depth\r\n GR.GAPI : Gamma\r\n ILD.OHMM : Resistivity\r\n"
                 "~A\r\n 100.0 -999.25 12.5\r\n 100.5 45.5 -999.25\r\n 101.0 47.25 13.0\r\n");
  FileGrid log(dir_.File("well.las"));
  ASSERT_TRUE(log.isLas);
  const GdfExportResult result = ExportGdf(log, dir_.File("well.dat"));
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_EQ(result.defnLines.size(), 4u);
  EXPECT_NE(result.defnLines[0].find("RT=;DEPT:F"), std::string::npos) << result.defnLines[0];
  EXPECT_NE(result.defnLines[0].find("UNIT=M,"), std::string::npos) << result.defnLines[0];
  EXPECT_NE(result.defnLines[1].find("UNIT=GAPI,"), std::string::npos) << result.defnLines[1];
  EXPECT_EQ(result.defnLines[3], "DEFN 4 ST=RECD,RT=;END DEFN");
  const FixedWidthReading reading =
      ReadByDefinition(ReadFileBytes(dir_.File("well.dfn")), ReadFileBytes(dir_.File("well.dat")));
  ASSERT_EQ(reading.error, "");
  const std::vector<std::vector<double>> expected = {{100.0, -1, 12.5}, {100.5, 45.5, -1}, {101.0, 47.25, 13.0}};
  ASSERT_EQ(reading.rows.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c) {
      ASSERT_FALSE(reading.nulls[c].empty()) << c;
      const std::string field = Trimmed(reading.rows[r][c]);
      if (expected[r][c] < 0)
        EXPECT_EQ(field, reading.nulls[c]) << r << "," << c;
      else
        EXPECT_EQ(std::strtod(field.c_str(), nullptr), expected[r][c]) << r << "," << c;
    }
  // Read back through the written definition, the same log: three records, the nulls as nulls.
  FileGrid back(dir_.File("well.dat"));
  ASSERT_EQ(back.rowCount, 4);
  EXPECT_EQ(back.Cell(0, 1), "100.0");
}

// A table without a definition: every number field declares with NULL= the null its empty and
// null cells (-99999) are written as; every field, the widest value included, starts with a
// blank (a "3" before "-1000.00" ran together as "3-1000.00"); names are cleaned of every
// character a definition line refuses and then made unique ("RHO_I(0)" beside "RHO_I_0_").
TEST_F(GdfExport, NullsAreDeclaredFieldsKeepABlankAndNamesAreUnique) {
  WriteFileBytes(dir_.File("messy.csv"),
                 "n,RHO_I(0),RHO_I_0_,Mag nT,\"a,b\",Note\n"
                 "3,-1000,1,-99999,0.5,x y\n"
                 "-3,1.25,,2.5,-99999,z\n"
                 "12,,-7,,1,\n");
  FileGrid table;
  table.strictComma = true;
  table.Load(dir_.File("messy.csv"));
  ASSERT_EQ(table.columnCount, 6);
  const GdfExportResult result = ExportGdf(table, dir_.File("messy.dat"));
  ASSERT_TRUE(result.Ok()) << result.error;
  std::vector<std::string> names;
  for (const std::string& line : result.defnLines) {
    const std::size_t at = line.find("RT=;") + 4;
    names.push_back(line.substr(at, line.find(':', at) - at));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"n", "RHO_I_0_", "RHO_I_0__2", "Mag_nT", "a_b", "Note", "END DEFN"}));
  for (std::size_t c = 0; c < 5; ++c)
    EXPECT_NE(result.defnLines[c].find(":NULL=-9"), std::string::npos) << result.defnLines[c];
  const FixedWidthReading reading =
      ReadByDefinition(ReadFileBytes(dir_.File("messy.dfn")), ReadFileBytes(dir_.File("messy.dat")));
  ASSERT_EQ(reading.error, "");
  ASSERT_EQ(reading.rows.size(), 3u);
  const std::vector<std::vector<std::string>> expected = {
      {"3", "-1000", "1", "", "0.5", "x y"}, {"-3", "1.25", "", "2.5", "", "z"}, {"12", "", "-7", "", "1", ""}};
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t c = 0; c < 6; ++c) {
      const std::string& field = reading.rows[r][c];
      EXPECT_EQ(field.front(), ' ') << "row " << r << " field " << c << " '" << field << "'";
      const std::string& cell = expected[r][c];
      if (c == 5)
        EXPECT_EQ(Trimmed(field), cell);
      else if (cell.empty())
        EXPECT_EQ(Trimmed(field), reading.nulls[c]) << r << "," << c;
      else
        EXPECT_EQ(std::strtod(field.c_str(), nullptr), std::strtod(cell.c_str(), nullptr)) << r << "," << c;
    }
}

// An array of the table's definition is written back as one array field of one format, and the
// written definition ends with END DEFN although the one read had none.
TEST_F(GdfExport, AnArrayIsWrittenBackAsAnArray) {
  WriteFileBytes(dir_.File("wave.dfn"),
                 "DEFN 1 ST=RECD,RT=;LINE:I5:NAME=Line\r\n"
                 "DEFN 2 ST=RECD,RT=;WAVE:3f8.3:UNIT=V,NULL=-99.999,NAME=Waveform\r\n"
                 "DEFN 3 ST=RECD,RT=;TIME:F7.2\r\n");
  WriteFileBytes(dir_.File("wave.dat"),
                 "   10   1.500 -12.250 -99.999   0.25\r\n"
                 "   20 100.125   0.000   3.000  12.50\r\n");
  FileGrid table(dir_.File("wave.dat"));
  ASSERT_EQ(table.columnCount, 5);
  const GdfExportResult result = ExportGdf(table, dir_.File("out.dat"));
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_EQ(result.defnLines.size(), 4u);
  EXPECT_EQ(result.defnLines[1], "DEFN 2 ST=RECD,RT=;WAVE:3F8.3:UNIT=V,NULL=-99.999,NAME=Waveform");
  EXPECT_EQ(result.defnLines[3], "DEFN 4 ST=RECD,RT=;END DEFN");
  FileGrid back(dir_.File("out.dat"));
  ASSERT_EQ(back.columnCount, 5);
  ASSERT_EQ(back.rowCount, 3);
  EXPECT_EQ(back.Cell(1, 0), "WAVE_1");
  EXPECT_EQ(back.Cell(3, 0), "WAVE_3");
  for (int r = 1; r < 3; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(back.CellDouble(c, r), table.CellDouble(c, r)) << r << "," << c;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

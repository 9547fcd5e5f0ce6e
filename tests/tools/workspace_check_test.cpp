#include "tools/workspace_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/conversions.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// A MapInfo table as empty files: base + .tab, .dat, .map, .id (or their capitals).
void MakeTable(const std::string& base, bool capitals = false) {
  std::filesystem::create_directories(std::filesystem::path(base).parent_path());
  const std::vector<std::string> small = {".tab", ".dat", ".map", ".id"};
  const std::vector<std::string> large = {".TAB", ".DAT", ".MAP", ".ID"};
  for (const std::string& ext : capitals ? large : small) WriteFileBytes(base + ext, "");
}

// The survey tree: a workspace folder W = root/ws/ and tables around it.
struct SurveyTree {
  TempDir dir;
  std::string root = dir.Path();
  std::string ws = root + "/ws/";
  std::string workspace = ws + "survey.wor";
  std::string text;

  SurveyTree() {
    MakeTable(root + "/data/parcels");
    MakeTable(root + "/data/rivers");
    MakeTable(ws + "Roads");
    MakeTable(ws + "sub/geo");
    MakeTable(root + "/my data/soil map");
    MakeTable(root + "/data/wells");
    MakeTable(root + "/moved/Lines/flight");
    MakeTable(root + "/UPPER/CONTOURS", true);
    text =
        "!Workspace\r\n!Version 650\r\n!Charset WindowsLatin1\r\n"
        "Open Table \"" +
        root +
        "/data/parcels.tab\" As parcels Interactive\r\n"
        "Open Table \"" +
        root +
        "/data/rivers\" As rivers Interactive\r\n"
        "Open Table \"Roads\" As Roads Interactive\r\n"
        "Open Table \"sub\\geo.tab\" As geo Interactive\r\n"
        "Open Table \"" +
        root +
        "/data\" As folder Interactive\r\n"
        "Open Table \"" +
        root +
        "/nothing/here.tab\" As missing Interactive\r\n"
        "Open Table \"" +
        root +
        "/my data/soil map.tab\" As soil Interactive\r\n"
        "OPEN TABLE \"" +
        root +
        "/data/wells.tab\" As wells Interactive\r\n"
        "Open Table \"C:\\Survey\\Lines\\flight.tab\" As flight Interactive\r\n"
        "Open Table \"" +
        root +
        "/upper/contours.tab\" As contours Interactive\r\n"
        "Browse * From table\r\n"
        "Map From Roads, rivers\r\n"
        "Set Map Window FrontWindow() Center (1, 2) Zoom 3 Units \"km\"\r\n";
    WriteFileBytes(workspace, text);
  }
};

ReplacementList SurveyList(const SurveyTree& tree) {
  return {2, {{"C:\\Survey\\", tree.root + "/moved/"}, {"nowhere", "else"}}};
}

WorkspaceCheck RunCheck(const FileGrid& table, ReplacementList list, const std::string& destination = "") {
  WorkspaceCheckRequest request;
  request.workspace = &table;
  request.replacements = std::move(list);
  request.destinationName = destination;
  return CheckWorkspace(request);
}

// What "Test Relative Paths" writes for the survey tree when saved as saved.
WorkspaceOutputs SaveSurveyOutputs(const SurveyTree& tree, const std::string& saved) {
  const FileGrid table(tree.workspace);
  const WorkspaceCheck check = RunCheck(table, SurveyList(tree), saved);
  const FixedWorkspace fixed = FixWorkspace(tree.workspace, check.entries, check.rule);
  EXPECT_EQ(fixed.error, "");
  return SaveWorkspaceOutputs(saved, fixed, check.batchLines);
}

std::vector<std::string> Cells(const CellRow& row) {
  std::vector<std::string> cells;
  for (int c = 0; c < row.Size(); ++c) cells.emplace_back(row.Cell(c));
  return cells;
}

TEST(WorkspaceCheck, FindsEveryTableWrittenAndRemapped) {
  SurveyTree tree;
  const FileGrid table(tree.workspace);
  const WorkspaceCheck check = RunCheck(table, SurveyList(tree));
  const std::string& r = tree.root;
  const std::string& w = tree.ws;
  // Columns 0-7 and 8-15 of each row. A re-mapped path has no fallback folder, so the empty
  // fallback followed by the path is the path itself: found, it is also "relative".
  const std::vector<std::vector<std::string>> expected = {
      {r + "/data/parcels.tab", "FileExists", "", "", "", "", "OK", r + "/data/parcels.tab",
       r + "/data/parcels.tab", "FileExists", "", "relative", "", "", "OK", r + "/data/parcels.tab"},
      {r + "/data/rivers", "", ".Tab", "", "", "", "OK", r + "/data/rivers.tab", r + "/data/rivers", "",
       ".Tab", "", "relative .tab", "", "OK", r + "/data/rivers.tab"},
      {"Roads", "", "", "", "relative .tab", "", "OK", w + "Roads.tab", "Roads", "", "", "", "", "", "", ""},
      {"sub\\geo.tab", "", "", "relative", "", "", "OK", w + "sub/geo.tab", "sub\\geo.tab", "", "", "", "",
       "", "", ""},
      {r + "/data", "", "", "", "", "Directory", "OK", r + "/data", r + "/data", "", "", "", "", "Directory",
       "OK", r + "/data"},
      {r + "/nothing/here.tab", "", "", "", "", "", "", "", r + "/nothing/here.tab", "", "", "", "", "", "",
       ""},
      {r + "/my data/soil map.tab", "FileExists", "", "", "", "", "OK", r + "/my data/soil map.tab",
       r + "/my data/soil map.tab", "FileExists", "", "relative", "", "", "OK", r + "/my data/soil map.tab"},
      {r + "/data/wells.tab", "FileExists", "", "", "", "", "OK", r + "/data/wells.tab",
       r + "/data/wells.tab", "FileExists", "", "relative", "", "", "OK", r + "/data/wells.tab"},
      {"C:\\Survey\\Lines\\flight.tab", "", "", "", "", "", "", "", r + "/moved/Lines\\flight.tab",
       "FileExists", "", "relative", "", "", "OK", r + "/moved/Lines/flight.tab"},
      {r + "/upper/contours.tab", "FileExists", "", "", "", "", "OK", r + "/UPPER/CONTOURS.TAB",
       r + "/upper/contours.tab", "FileExists", "", "relative", "", "", "OK", r + "/UPPER/CONTOURS.TAB"},
  };
  const std::vector<CellRow> rows = WorkspaceGridRows(check);
  ASSERT_EQ(rows.size(), expected.size() + 1);
  EXPECT_EQ(Cells(rows[0]), SplitFields(kWorkspaceGridHeader));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Cells(rows[i + 1]), expected[i]) << "entry " << i;

  // Entries remember their lines; "TABLE" in capitals counts, "From table" does not.
  ASSERT_EQ(check.entries.size(), 10u);
  EXPECT_EQ(check.entries[7].row, 10);
  EXPECT_EQ(check.entries[7].rawLine, table.RawLine(10));
  EXPECT_EQ(check.found, 8);
  EXPECT_EQ(check.remapped, 7);
  EXPECT_EQ(check.workspaceFolder, w);
  EXPECT_EQ(check.workspacePath, tree.workspace);
}

TEST(WorkspaceCheck, RemapsThroughTheListInRowOrder) {
  struct Case {
    const char* name;
    ReplacementList list;
    std::string path;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"rows apply in order, each to the result", {2, {{"a", "b"}, {"B", "c"}}}, "xAa", "xcc"},
      {"every occurrence, any case", {2, {{"\\DATA\\", "/d/"}}}, "C:\\data\\x\\Data\\y", "C:/d/x/d/y"},
      {"an empty find text changes nothing", {2, {{"", "zzz"}, {"q", "Q"}}}, "aq", "aQ"},
      {"a three-column list re-maps to nothing", {3, {{"a", "b"}}}, "a", ""},
      {"a one-column list re-maps to nothing", {1, {}}, "a", ""},
      {"no rows keep the path", {2, {}}, "C:\\x.tab", "C:\\x.tab"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemapPath(c.path, c.list), c.expected) << c.name;
}

TEST(WorkspaceCheck, ThreeColumnListLeavesEveryRemappedColumnEmpty) {
  SurveyTree tree;
  const FileGrid table(tree.workspace);
  const WorkspaceCheck check = RunCheck(table, {3, {{"a", "b"}}});
  const std::vector<CellRow> rows = WorkspaceGridRows(check);
  ASSERT_EQ(rows.size(), 11u);
  for (std::size_t r = 1; r < rows.size(); ++r)
    for (int c = 8; c < kWorkspaceGridColumns; ++c) EXPECT_EQ(rows[r].Cell(c), "") << r << " " << c;
  EXPECT_EQ(check.remapped, 0);
  EXPECT_EQ(WorkspaceStatusText(check, true, "old"), std::string(kNotAllRemapped) + kMissingLinks);
}

TEST(WorkspaceCheck, StatusTextsFollowTheCounts) {
  struct Case {
    int entries, found, remapped;
    bool plainCheck;
    std::optional<std::string> expected;
  };
  const std::string notAll = kNotAllRemapped;
  const std::vector<Case> cases = {
      {0, 0, 0, true, std::nullopt},
      {3, 3, 3, true, kGoodToGo},
      {3, 3, 1, true, kGoodToGo},  // the re-map message is overwritten
      {3, 2, 1, true, notAll + kMissingLinks},
      {3, 2, 3, true, std::string("old") + kMissingLinks},
      {3, 2, 1, false, std::string("old") + kMissingLinks},
      {3, 3, 0, false, kGoodToGo},
  };
  for (const Case& c : cases) {
    WorkspaceCheck check;
    check.entries.resize(static_cast<std::size_t>(c.entries));
    check.found = c.found;
    check.remapped = c.remapped;
    EXPECT_EQ(WorkspaceStatusText(check, c.plainCheck, "old"), c.expected)
        << c.entries << " " << c.found << " " << c.remapped << " " << c.plainCheck;
  }
}

TEST(WorkspaceCheck, WorkspaceWithoutTablesGivesOneEmptyRowAndTheBatchHeader) {
  TempDir dir;
  WriteFileBytes(dir.File("none.wor"), "!Workspace\r\nBrowse * From table\r\n");
  const FileGrid none(dir.File("none.wor"));
  const WorkspaceCheck empty = RunCheck(none, {2, {}}, dir.File("out.wor"));
  const std::vector<CellRow> rows = WorkspaceGridRows(empty);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Cells(rows[1]), std::vector<std::string>(16));
  EXPECT_EQ(empty.batchLines,
            (std::vector<std::string>{"REM - COPY SOURCE WORKSPACE FILES TO A NEW FOLDER STRUCTURE",
                                      "SET DESTDIR=" + dir.Path() + "/", "REM SET DESTDIR=C:TEMP"}));
  EXPECT_EQ(WorkspaceStatusText(empty, true, "as before"), std::nullopt);
}

TEST(WorkspaceCheck, PlainCheckBatchTargetsTheCurrentFolder) {
  SurveyTree tree;
  const FileGrid table(tree.workspace);
  const WorkspaceCheck check = RunCheck(table, SurveyList(tree));
  EXPECT_EQ(check.destinationFolder, CurrentFolderWithSlash());
  EXPECT_EQ(check.batchLines[1], "SET DESTDIR=" + CurrentFolderWithSlash());
}

TEST(WorkspaceCheck, SavedBatchAndFixedWorkspaceBytes) {
  SurveyTree tree;
  const std::string saved = FixedWorkspaceName(tree.workspace);
  const WorkspaceOutputs outputs = SaveSurveyOutputs(tree, saved);
  EXPECT_TRUE(outputs.errors.empty());
  EXPECT_EQ(outputs.written, (std::vector<std::string>{saved, saved + "_copy.bat"}));

  const std::string& r = tree.root;
  const std::string& w = tree.ws;
  const auto entry = [](const std::string& folder, const std::string& comment, const std::string& copy) {
    std::string lines = "IF NOT EXIST \"%DESTDIR%" + folder + "\" MKDIR \"%DESTDIR%" + folder + "\"\r\n";
    if (!comment.empty()) lines += comment + "\r\nCOPY \"" + copy + ".*\" \"%DESTDIR%" + folder + ".\"\r\n";
    return lines + "REM - \r\n";
  };
  const std::string a = "REM A- has no extension and is a direct listing to a tab file";
  const std::string b = "REM B- has no extension and is a relaitive folder to a tab file";
  const std::string c = "REM C- has  extension and is a tab file relaitive to base folder ";
  const std::string e = "REM E- has tab extension and is direct listing to a tab file";
  const std::string batch =
      "REM - COPY SOURCE WORKSPACE FILES TO A NEW FOLDER STRUCTURE\r\nSET DESTDIR=" + w +
      "\r\nREM SET DESTDIR=C:TEMP\r\n" + entry(r + "/data/", e, r + "/data/parcels") +
      entry(r + "/data/", a, r + "/data/rivers") + entry("", c, w + "Roads") +
      entry("sub/", b, w + "sub/geo") + entry(r + "/", "", "") + entry(r + "/nothing/", "", "") +
      entry(r + "/my data/", e, r + "/my data/soil map") + entry(r + "/data/", e, r + "/data/wells") +
      entry(r + "/moved/Lines/", "", "") + entry(r + "/upper/", e, r + "/UPPER/CONTOURS");
  EXPECT_EQ(ReadFileBytes(saved + "_copy.bat"), batch);

  // Only the re-mapped path changed; every line ends in CR LF.
  std::string expected = tree.text;
  const std::string from = "\"C:\\Survey\\Lines\\flight.tab\"";
  expected.replace(expected.find(from), from.size(), "\"" + r + "/moved/Lines\\flight.tab\"");
  EXPECT_EQ(ReadFileBytes(saved), expected);
}

TEST(WorkspaceCheck, IndependentChecksRunTheBatchAndReadTheFixedWorkspace) {
  SurveyTree tree;
  const std::string saved = FixedWorkspaceName(tree.workspace);
  ASSERT_TRUE(SaveSurveyOutputs(tree, saved).errors.empty());

  TempDir target;
  int status = -1;
  const std::string copyLog =
      test::RunPythonScript("run_copy_batch.py", "'" + saved + "_copy.bat' '" + target.Path() + "'", &status);
  EXPECT_EQ(status, 0) << copyLog;
  EXPECT_NE(copyLog.find("copied 28 files"), std::string::npos) << copyLog;
  const std::string& t = target.Path();
  const std::string& r = tree.root;
  for (const std::string& arrived :
       {t + r + "/data/parcels.map", t + r + "/data/rivers.id", t + "/Roads.dat", t + "/sub/geo.tab",
        t + r + "/my data/soil map.tab", t + r + "/data/wells.dat", t + r + "/upper/CONTOURS.ID"})
    EXPECT_TRUE(std::filesystem::is_regular_file(arrived)) << arrived;

  const std::string fixArguments =
      "'" + tree.workspace + "' '" + saved + "' --allow-missing '" + r + "/nothing/here.tab'";
  const std::string fixLog = test::RunPythonScript("check_fixed_workspace.py", fixArguments, &status);
  EXPECT_EQ(status, 0) << fixLog;
  EXPECT_NE(fixLog.find("10 tables checked"), std::string::npos) << fixLog;

  // The checker itself fails a fixed workspace whose alias changed.
  std::string changed = ReadFileBytes(saved);
  changed.replace(changed.find("As parcels"), 10, "As Parcels");
  WriteFileBytes(saved, changed);
  test::RunPythonScript("check_fixed_workspace.py", fixArguments, &status);
  EXPECT_EQ(status, 1);
}

TEST(WorkspaceFix, ReplacesOnlyEachEntrysOwnPath) {
  TempDir dir;
  const std::string text =
      "!Workspace\r\n"
      "Open Table \"Roads\" As Roads Interactive\r\n"
      "Open Table \"D:\\gis\\Rivers\" As Rivers\r\n"
      "Open Table \"d:\\GIS\\Rivers_old.tab\" As RiversOld\r\n"
      "Open Table Lakes As Lakes\r\n"
      "Open Table \"keep.tab\" As keep\r\n"
      "Map From Roads, Rivers, Lakes\r\n";
  WriteFileBytes(dir.File("fix.wor"), text);
  const FileGrid table(dir.File("fix.wor"));
  const ReplacementList list = {2,
                                {{"D:\\gis\\", "E:\\maps\\"}, {"Roads", "Streets"}, {"Lakes", "my lakes"}}};
  const WorkspaceCheck check = RunCheck(table, list);
  FixedWorkspace fixed = FixWorkspace(dir.File("fix.wor"), check.entries, check.rule);
  EXPECT_EQ(fixed.lines,
            (std::vector<std::string>{"!Workspace", "Open Table \"Streets\" As Roads Interactive",
                                      "Open Table \"E:\\maps\\Rivers\" As Rivers",
                                      "Open Table \"E:\\maps\\Rivers_old.tab\" As RiversOld",
                                      "Open Table \"my lakes\" As Lakes", "Open Table \"keep.tab\" As keep",
                                      "Map From Roads, Rivers, Lakes"}));

  // An empty re-mapped path keeps the written one.
  const WorkspaceCheck none = RunCheck(table, {3, {}});
  fixed = FixWorkspace(dir.File("fix.wor"), none.entries, none.rule);
  EXPECT_EQ(fixed.lines.size(), 7u);
  for (const std::string& line : fixed.lines) EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line;

  // A line that changed since the check is left alone; so is a file that cannot be read.
  WriteFileBytes(dir.File("fix.wor"), "!Workspace\r\nOpen Table \"Roads\" As Other\r\n");
  fixed = FixWorkspace(dir.File("fix.wor"), check.entries, check.rule);
  EXPECT_EQ(fixed.lines[1], "Open Table \"Roads\" As Other");
  fixed = FixWorkspace(dir.File("gone.wor"), check.entries, check.rule);
  EXPECT_FALSE(fixed.error.empty());
  EXPECT_TRUE(fixed.lines.empty());
}

TEST(WorkspaceFix, PathEqualToTheAliasIsFoundInItsOwnField) {
  TempDir dir;
  // The alias comes first in the text only as part of another word; the bare path is field 2.
  WriteFileBytes(dir.File("w.wor"), "Open  Table   Roads   As  Roads\r\nOpen Table able,Roads\r\n");
  const FileGrid table(dir.File("w.wor"));
  const WorkspaceCheck check = RunCheck(table, {2, {{"roads", "new roads"}, {"able", "y"}}});
  const FixedWorkspace fixed = FixWorkspace(dir.File("w.wor"), check.entries, check.rule);
  EXPECT_EQ(fixed.lines,
            (std::vector<std::string>{"Open  Table   \"new roads\"   As  Roads", "Open Table y,Roads"}));
}

TEST(WorkspaceCheck, ProposedNames) {
  EXPECT_EQ(FixedWorkspaceName("/d/survey.wor"), "/d/survey.wor_FIXED_.wor");
  EXPECT_EQ(CopyBatchName("/d/new.wor"), "/d/new.wor_copy.bat");
  EXPECT_TRUE(IsWorkspacePath("/d/A.WOR"));
  EXPECT_FALSE(IsWorkspacePath("/d/a.wor.csv"));
  EXPECT_FALSE(IsWorkspacePath("or"));
}

TEST(WorkspaceCheck, SaveFailuresAreEachReported) {
  TempDir dir;
  WorkspaceOutputs outputs = SaveWorkspaceOutputs(dir.File("no/such/folder.wor"), {{"a"}, ""}, {"b"});
  EXPECT_EQ(outputs.errors, (std::vector<std::string>{"Unable To Save Workspace!",
                                                      "Unable To Save copy Workspace batch file!"}));
  EXPECT_TRUE(outputs.written.empty());
  // An unread workspace writes no copy; the batch is still written.
  outputs = SaveWorkspaceOutputs(dir.File("new.wor"), {{}, "Unable to read workspace"}, {"b"});
  EXPECT_EQ(outputs.errors, std::vector<std::string>{"Unable To Save Workspace!"});
  EXPECT_EQ(outputs.written, std::vector<std::string>{dir.File("new.wor_copy.bat")});
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.wor")));
}

TEST(WorkspaceCheck, NearestExistingFolderWalksUp) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("a/B"));
  WriteFileBytes(dir.File("a/B/t.tab"), "");
  const std::string base = dir.Path() + "/";
  EXPECT_EQ(NearestExistingFolder(dir.File("a/b/t.tab"), ""), dir.File("a/B"));
  EXPECT_EQ(NearestExistingFolder(dir.File("a/b/gone/deeper/x.tab"), ""), dir.File("a/B"));
  EXPECT_EQ(NearestExistingFolder("a\\b", base), dir.File("a/B"));
  EXPECT_EQ(NearestExistingFolder(dir.File("a"), ""), dir.File("a"));
  EXPECT_EQ(NearestExistingFolder("Q:\\nothing", ""), "");
  EXPECT_EQ(NearestExistingFolder("", base), "");
}

TEST(WorkspaceCheck, ListFilesReadOrReport) {
  TempDir dir;
  WriteFileBytes(dir.File("list.csv"), "\"From String\",\"To String\"\r\n\\a\\,\"/b c/\"\r\nx,y,z\r\n");
  FileGrid table;
  std::string error;
  ASSERT_TRUE(ReadListFile(dir.File("list.csv"), table, error));
  EXPECT_EQ(table.rowCount, 3);
  EXPECT_EQ(table.columnCount, 3);
  EXPECT_EQ(table.Cell(1, 1), "/b c/");
  EXPECT_FALSE(ReadListFile(dir.File("missing.csv"), table, error));
  EXPECT_NE(error.find("missing.csv"), std::string::npos);
  EXPECT_FALSE(ReadListFile(dir.Path(), table, error));
  EXPECT_EQ(table.rowCount, 3);
}

}  // namespace
}  // namespace tessaro

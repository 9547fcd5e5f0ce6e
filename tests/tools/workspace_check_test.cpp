#include "tools/workspace_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/conversions.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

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
  return SaveWorkspaceOutputs(saved, fixed, check.scriptLines);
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

// The script's opening lines for a destination folder as the shell reads it.
std::vector<std::string> ScriptHeader(const std::string& destination) {
  return {"#!/bin/sh", "# Copies the tables of a MapInfo workspace into a new folder structure.",
          "# Set DESTDIR to the folder the structure goes into.", "DESTDIR='" + destination + "'", "status=0"};
}

TEST(WorkspaceCheck, WorkspaceWithoutTablesGivesOneEmptyRowAndTheScriptHeader) {
  TempDir dir;
  WriteFileBytes(dir.File("none.wor"), "!Workspace\r\nBrowse * From table\r\n");
  const FileGrid none(dir.File("none.wor"));
  const WorkspaceCheck empty = RunCheck(none, {2, {}}, dir.File("out.wor"));
  const std::vector<CellRow> rows = WorkspaceGridRows(empty);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Cells(rows[1]), std::vector<std::string>(16));
  std::vector<std::string> script = ScriptHeader(dir.Path());
  script.push_back("exit \"$status\"");
  EXPECT_EQ(empty.scriptLines, script);
  EXPECT_EQ(WorkspaceStatusText(empty, true, "as before"), std::nullopt);
}

TEST(WorkspaceCheck, PlainCheckScriptTargetsTheCurrentFolder) {
  SurveyTree tree;
  const FileGrid table(tree.workspace);
  const WorkspaceCheck check = RunCheck(table, SurveyList(tree));
  EXPECT_EQ(check.destinationFolder, CurrentFolderWithSlash());
  std::string current = CurrentFolderWithSlash();
  if (current.size() > 1) current.pop_back();
  EXPECT_EQ(check.scriptLines[3], "DESTDIR='" + current + "'");
}

TEST(WorkspaceCheck, SavedScriptAndFixedWorkspaceBytes) {
  SurveyTree tree;
  const std::string saved = FixedWorkspaceName(tree.workspace);
  const WorkspaceOutputs outputs = SaveSurveyOutputs(tree, saved);
  EXPECT_TRUE(outputs.errors.empty());
  EXPECT_EQ(outputs.written, (std::vector<std::string>{saved, saved + "_copy.sh"}));

  const std::string& r = tree.root;
  std::string w = tree.ws;
  w.pop_back();
  // Every folder below the destination is joined by one "/": no "//" as a batch gave.
  const auto entry = [](const std::string& folder, const std::string& comment, const std::string& copy) {
    const std::string target = "\"$DESTDIR\"'/" + folder + "'";
    std::string lines = "mkdir -p -- " + target + " || status=1\n";
    if (!comment.empty()) lines += comment + "\ncp -- '" + copy + "'.* " + target + " || status=1\n";
    return lines + "# -\n";
  };
  const std::string a = "# A- has no extension and is a direct listing to a tab file";
  const std::string b = "# B- has no extension and is a relaitive folder to a tab file";
  const std::string c = "# C- has  extension and is a tab file relaitive to base folder ";
  const std::string e = "# E- has tab extension and is direct listing to a tab file";
  const std::string f = r.substr(1);  // the root's folders below the destination
  std::string script;
  for (const std::string& line : ScriptHeader(w)) script += line + "\n";
  script += entry(f + "/data/", e, r + "/data/parcels") + entry(f + "/data/", a, r + "/data/rivers") +
            entry("", c, w + "/Roads") + entry("sub/", b, w + "/sub/geo") + entry(f + "/", "", "") +
            entry(f + "/nothing/", "", "") + entry(f + "/my data/", e, r + "/my data/soil map") +
            entry(f + "/data/", e, r + "/data/wells") + entry(f + "/moved/Lines/", "", "") +
            entry(f + "/upper/", e, r + "/UPPER/CONTOURS") + "exit \"$status\"\n";
  EXPECT_EQ(ReadFileBytes(saved + "_copy.sh"), script);
  EXPECT_EQ(script.find("//"), std::string::npos);
  const auto mode = std::filesystem::status(saved + "_copy.sh").permissions();
  EXPECT_NE(mode & std::filesystem::perms::owner_exec, std::filesystem::perms::none);

  // Only the re-mapped path changed; every line ends in CR LF.
  std::string expected = tree.text;
  const std::string from = "\"C:\\Survey\\Lines\\flight.tab\"";
  expected.replace(expected.find(from), from.size(), "\"" + r + "/moved/Lines\\flight.tab\"");
  EXPECT_EQ(ReadFileBytes(saved), expected);
}

// Every file of a folder tree, as paths below it.
std::vector<std::string> TreeFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path().string().substr(folder.size()));
  std::sort(files.begin(), files.end());
  return files;
}

// The script run by /bin/sh copies every found table, into a destination whose name holds blanks
// and quotes, from sources whose names hold blanks, a quote, "$" and backquotes, which the shell
// must take as they are.
TEST(WorkspaceCheck, IndependentChecksRunTheScriptAndReadTheFixedWorkspace) {
  SurveyTree tree;
  const std::string& r = tree.root;
  const std::string odd = r + "/it's $HOME `true` ; x";
  MakeTable(odd + "/a b");
  std::string text = tree.text;
  text.insert(text.find("Browse"), "Open Table \"" + odd + "/a b.tab\" As odd Interactive\r\n");
  WriteFileBytes(tree.workspace, text);
  TempDir target;
  const std::string destination = target.File("new 'place' \"$USER\"");
  std::filesystem::create_directories(destination);
  const std::string saved = destination + "/fixed.wor";
  const FileGrid table(tree.workspace);
  const WorkspaceCheck check = RunCheck(table, SurveyList(tree), saved);
  const FixedWorkspace fixed = FixWorkspace(tree.workspace, check.entries, check.rule);
  ASSERT_TRUE(SaveWorkspaceOutputs(saved, fixed, check.scriptLines).errors.empty());

  // Run from a plain name, so that only the script's own quoting is put to the test.
  const std::string run = target.File("run.sh");
  std::filesystem::copy_file(saved + "_copy.sh", run);
  int status = -1;
  const std::string log = test::RunCommand("cd / && /bin/sh '" + run + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << log;
  const std::string t = destination + r;
  std::vector<std::string> expected;
  for (const std::string& base : {t + "/data/parcels", t + "/data/rivers", destination + "/Roads",
                                  destination + "/sub/geo", t + "/my data/soil map", t + "/data/wells",
                                  destination + odd + "/a b"})
    for (const char* ext : {".dat", ".id", ".map", ".tab"}) expected.push_back(base.substr(destination.size()) + ext);
  for (const char* ext : {".DAT", ".ID", ".MAP", ".TAB"})
    expected.push_back(r + "/upper/CONTOURS" + ext);
  expected.push_back("/fixed.wor");
  expected.push_back("/fixed.wor_copy.sh");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(TreeFiles(destination), expected) << log;

  // A missing source fails the run, which still copies the rest.
  std::filesystem::remove_all(r + "/data");
  std::filesystem::remove_all(destination + r);
  test::RunCommand("/bin/sh '" + run + "' 2>&1", &status);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(destination + r + "/my data/soil map.tab"));
}

TEST(WorkspaceCheck, TheFixedWorkspaceReadsBackWithItsTables) {
  SurveyTree tree;
  const std::string saved = FixedWorkspaceName(tree.workspace);
  ASSERT_TRUE(SaveSurveyOutputs(tree, saved).errors.empty());
  int status = -1;
  const std::string& r = tree.root;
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
  EXPECT_EQ(CopyScriptName("/d/new.wor"), "/d/new.wor_copy.sh");
  EXPECT_TRUE(IsWorkspacePath("/d/A.WOR"));
  EXPECT_FALSE(IsWorkspacePath("/d/a.wor.csv"));
  EXPECT_FALSE(IsWorkspacePath("or"));
}

// The fixed workspace and its script are one set: a failure of either writes neither, keeps
// the old pair as it was and says why.
TEST(WorkspaceCheck, SaveFailuresKeepTheOldPairAndGiveTheReason) {
  TempDir dir;
  WorkspaceOutputs outputs = SaveWorkspaceOutputs(dir.File("no/such/folder.wor"), {{"a"}, ""}, {"b"});
  ASSERT_EQ(outputs.errors.size(), 1u);
  EXPECT_EQ(outputs.errors[0].rfind("Unable To Save Workspace!\r\n", 0), 0u);
  EXPECT_NE(outputs.errors[0].find(dir.File("no/such/folder.wor")), std::string::npos) << outputs.errors[0];
  EXPECT_TRUE(outputs.written.empty());

  // An unread workspace writes neither file.
  WriteFileBytes(dir.File("new.wor"), "old workspace");
  WriteFileBytes(dir.File("new.wor_copy.sh"), "old script");
  outputs = SaveWorkspaceOutputs(dir.File("new.wor"), {{}, "Unable to read workspace: x"}, {"b"});
  EXPECT_EQ(outputs.errors, std::vector<std::string>{"Unable To Save Workspace!\r\nUnable to read workspace: x"});
  EXPECT_TRUE(outputs.written.empty());
  EXPECT_EQ(ReadFileBytes(dir.File("new.wor")), "old workspace");
  EXPECT_EQ(ReadFileBytes(dir.File("new.wor_copy.sh")), "old script");

  // A workspace that cannot be written (its name leads to a full disk) leaves the old script.
  std::filesystem::remove(dir.File("new.wor"));
  std::filesystem::create_symlink("/dev/full", dir.File("new.wor"));
  outputs = SaveWorkspaceOutputs(dir.File("new.wor"), {{"fixed"}, ""}, {"new script"});
  ASSERT_EQ(outputs.errors.size(), 1u);
  EXPECT_EQ(outputs.errors[0].rfind("Unable To Save Workspace!\r\n", 0), 0u);
  EXPECT_GT(outputs.errors[0].size(), std::string("Unable To Save Workspace!\r\n").size());
  EXPECT_EQ(ReadFileBytes(dir.File("new.wor_copy.sh")), "old script");

  // The script cannot be written (a folder stands at its name): the workspace stays unwritten.
  std::filesystem::remove(dir.File("new.wor"));
  std::filesystem::remove(dir.File("new.wor_copy.sh"));
  std::filesystem::create_directory(dir.File("new.wor_copy.sh"));
  outputs = SaveWorkspaceOutputs(dir.File("new.wor"), {{"fixed"}, ""}, {"new script"});
  ASSERT_EQ(outputs.errors.size(), 1u);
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

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "foundation/file_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "foundation/output_name.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TempDir;
using test::WriteFileBytes;

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (hadOld_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

TEST(SplitPath, SplitsAtLastSlashAndLastDot) {
  struct Case {
    std::string path, folder, name, base, ext;
  };
  const std::vector<Case> cases{
      {"/data/line 5.tab", "/data/", "line 5.tab", "line 5", ".tab"},
      {"x.tar.gz", "", "x.tar.gz", "x.tar", ".gz"},
      {"/data/archive", "/data/", "archive", "", ""},
      {"/data/", "/data/", "", "", ""},
      {"rel/.hidden", "rel/", ".hidden", "", ".hidden"},
      {"a\\b.txt", "", "a\\b.txt", "a\\b", ".txt"},  // a backslash is an ordinary character
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string folder = "x", name = "x", base = "x", ext = "x";
    SplitPath(c.path, folder, name, base, ext);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(base, c.base) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
}

TEST(ResolvePathInfo, CandidatesInOrderLastExistingWins) {
  TempDir dir;
  const std::string folder = dir.Path() + "/";
  WriteFileBytes(dir.File("line"), "x");
  WriteFileBytes(dir.File("line.tab"), "x");
  WriteFileBytes(dir.File("pic.jpg"), "x");

  const AFile both(dir.File("line"), "");
  EXPECT_TRUE(both.FileFound);
  EXPECT_TRUE(both.TabFound);
  EXPECT_TRUE(both.FolderFound);
  EXPECT_TRUE(both.AnyFound);
  EXPECT_EQ(both.ResolvedPath, dir.File("line.tab"));
  EXPECT_EQ(both.Folder, folder);
  EXPECT_EQ(both.Drive, "");
  EXPECT_EQ(both.FolderNoDrive, folder);

  const AFile beside("pic.jpg", folder);
  EXPECT_FALSE(beside.FileFound);
  EXPECT_TRUE(beside.FoundInFallback);
  EXPECT_EQ(beside.ResolvedPath, folder + "pic.jpg");
  EXPECT_EQ(beside.Folder, folder);  // its own (empty) folder does not exist

  const AFile viaTab("line", folder);
  EXPECT_TRUE(viaTab.TabFoundInFallback);
  EXPECT_EQ(viaTab.ResolvedPath, folder + "line.tab");

  const AFile isFolder(dir.Path(), "");
  EXPECT_TRUE(isFolder.IsFolder);
  EXPECT_FALSE(isFolder.FileFound);
  EXPECT_EQ(isFolder.ResolvedPath, dir.Path());

  const AFile missing(dir.File("gone/none.tab"), "");
  EXPECT_FALSE(missing.AnyFound);
  EXPECT_EQ(missing.ResolvedPath, "");
  EXPECT_EQ(missing.Folder, CurrentFolderWithSlash());
  EXPECT_TRUE(missing.FolderFound);
  EXPECT_EQ(missing.Name, "none.tab");

  const AFile fallbackFolder(dir.File("gone/none.tab"), folder);
  EXPECT_EQ(fallbackFolder.Folder, folder);
}

TEST(ResolvePathInfo, KeepsResolvedPathWhenNothingExistsAndTakesDriveFromFolder) {
  TempDir dir;
  WriteFileBytes(dir.File("a.txt"), "x");
  AFile file(dir.File("a.txt"), "");
  file.Path = dir.File("b.txt");
  ResolvePathInfo(file);
  EXPECT_FALSE(file.AnyFound);
  EXPECT_EQ(file.ResolvedPath, dir.File("a.txt"));

  // A Windows-style drive folder: only "C:" followed by the folder counts as a drive.
  const std::string previous = CurrentFolder();
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  ::mkdir("C:", 0777);
  WriteFileBytes("C:/line.tab", "x");
  const AFile drive("C:\\line.tab", "");
  ASSERT_EQ(::chdir(previous.c_str()), 0);
  EXPECT_TRUE(drive.FileFound);
  EXPECT_EQ(drive.Drive, "C:");
  EXPECT_EQ(drive.Folder, "C:/");
  EXPECT_EQ(drive.FolderNoDrive, "/");
}

TEST(AFile, HasExtIgnoresCaseAndSizeIsReadOnce) {
  TempDir dir;
  WriteFileBytes(dir.File("line.tab"), "abc");
  AFile file(dir.File("line.tab"), "");
  EXPECT_TRUE(file.HasExt(".TAB"));
  EXPECT_FALSE(file.HasExt("tab"));
  EXPECT_TRUE(file.Exists());
  EXPECT_EQ(file.Size(), 3);
  WriteFileBytes(dir.File("line.tab"), "abcdef");
  EXPECT_EQ(file.Size(), 3);
  file.SetPath(dir.File("line.tab"), "");
  EXPECT_EQ(file.Size(), 6);
  EXPECT_EQ(AFile(dir.File("none"), "").Size(), 0);
  EXPECT_FALSE(AFile(dir.Path(), "").Exists());
}

TEST(FindExistingPath, IgnoresLetterCaseAndBackslashes) {
  TempDir dir;
  ::mkdir(dir.File("Sub").c_str(), 0777);
  ::mkdir(dir.File("Sub/Deeper").c_str(), 0777);
  WriteFileBytes(dir.File("Sub/Deeper/X.Txt"), "x");
  WriteFileBytes(dir.File("LINE.TAB"), "x");
  const std::string real = dir.File("Sub/Deeper/X.Txt");
  EXPECT_EQ(FindExistingFile(real), real);
  EXPECT_EQ(FindExistingFile(dir.File("sub/deeper/x.txt")), real);
  EXPECT_EQ(FindExistingFile(dir.Path() + "\\SUB\\deeper\\x.TXT"), real);
  EXPECT_EQ(FindExistingFile(dir.File("sub/deeper")), "");
  EXPECT_EQ(FindExistingFolder(dir.File("sub/deeper")), dir.File("Sub/Deeper"));
  EXPECT_EQ(FindExistingPath(dir.File("sub/none.txt")), "");
  EXPECT_EQ(FindExistingPath(""), "");

  const AFile line(dir.File("line"), "");
  EXPECT_TRUE(line.TabFound);
  EXPECT_EQ(line.ResolvedPath, dir.File("LINE.TAB"));
  EXPECT_TRUE(AFile(dir.File("line.tab"), "").FileFound);
}

TEST(SiblingPath, ReplacesExtensionOrKeepsDotlessName) {
  TempDir dir;
  WriteFileBytes(dir.File("survey.TAB"), "x");
  const AFile data(dir.File("survey.dat"), "");
  EXPECT_EQ(SiblingPath(data, ".tab"), dir.File("survey.tab"));
  EXPECT_EQ(SiblingPath(data, "_bounds.bnd"), dir.File("survey_bounds.bnd"));
  const AFile sibling = SiblingFile(data, ".tab");
  EXPECT_TRUE(sibling.FileFound);
  EXPECT_EQ(sibling.ResolvedPath, dir.File("survey.TAB"));
  EXPECT_EQ(SiblingPath(AFile(dir.File("archive"), ""), ".tab"), dir.File("archive.tab"));
}

TEST(ListFiles, SortedIgnoringCaseWithoutHiddenUpToLimit) {
  TempDir dir;
  for (const char* name : {"d.txt", "B.txt", "a.TXT", "e.csv", "c.txt", ".hidden.txt"})
    WriteFileBytes(dir.File(name), "x");
  ::mkdir(dir.File("folder.txt").c_str(), 0777);

  EXPECT_EQ(*ListFiles(dir.Path(), "*.txt", false, -1),
            (std::vector<std::string>{"a.TXT", "B.txt", "c.txt", "d.txt", "folder.txt"}));
  EXPECT_EQ(*ListFiles(dir.Path(), "*.txt", false, 2), (std::vector<std::string>{"a.TXT", "B.txt"}));
  EXPECT_EQ(ListFiles(dir.Path() + "/", "*.*", true, -1)->size(), 6u);
  EXPECT_EQ(ListFiles(dir.Path(), "e.*", true, -1)->front(), dir.File("e.csv"));
  EXPECT_FALSE(ListFiles("", "*", false, -1).has_value());
  EXPECT_TRUE(ListFiles(dir.File("none"), "*", false, -1)->empty());
}

TEST(ListFiles, OnlyStarAndQuestionMarkAreWildcards) {
  TempDir dir;
  for (const char* name : {"a[1].txt", "a1.txt"}) WriteFileBytes(dir.File(name), "x");
  EXPECT_EQ(*ListFiles(dir.Path(), "a[1].txt", false, -1), (std::vector<std::string>{"a[1].txt"}));
  EXPECT_EQ(*ListFiles(dir.Path(), "a?1*", false, -1), (std::vector<std::string>{"a[1].txt"}));
}

TEST(FolderOfExistingFile, GivesFolderOnlyForExistingFile) {
  TempDir dir;
  WriteFileBytes(dir.File("a.txt"), "x");
  EXPECT_EQ(FolderOfExistingFile(dir.File("a.txt")), dir.Path() + "/");
  EXPECT_EQ(FolderOfExistingFile(dir.File("b.txt")), "");
  EXPECT_EQ(FolderOfExistingFile(dir.Path()), "");
}

TEST(FileDateStamp, FormatsLocalModificationTime) {
  TempDir dir;
  const std::string path = dir.File("a.txt");
  WriteFileBytes(path, "x");
  std::tm when{};
  when.tm_year = 2021 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 14;
  when.tm_min = 25;
  when.tm_sec = 31;
  when.tm_isdst = -1;
  const utimbuf times{std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
  EXPECT_EQ(FileDateStamp(path, true), "20210305_142531");
  EXPECT_EQ(FileDateStamp(path, false), "20210305_1425");
  EXPECT_EQ(AFile(path, "").DateStamp, "20210305_142531");
  EXPECT_EQ(FileDateStamp(dir.File("none"), true), "");
  EXPECT_EQ(FileDateStamp(dir.Path(), true), "");
}

TEST(FileInfoCsvLine, PlainLineUnquotedAwkwardFieldsQuotedAndReadBack) {
  TempDir dir;
  WriteFileBytes(dir.File("line.tab"), "12345");
  const AFile plain(dir.File("line.tab"), "");
  EXPECT_EQ(FileInfoCsvLine(plain, false),
            dir.File("line.tab") + ",," + dir.Path() + "/,line.tab,line,.tab," + plain.DateStamp + ",5");
  EXPECT_EQ(FileInfoCsvLine(plain, true), FileInfoCsvLine(plain, false) + "\r\n");

  ::mkdir(dir.File("my data").c_str(), 0777);
  const std::string awkward = dir.File("my data/a,\"b\".tab");
  WriteFileBytes(awkward, "x");
  const AFile file(awkward, "");
  const std::vector<std::string> fields = SplitFields(FileInfoCsvLine(file, true));
  EXPECT_EQ(fields, (std::vector<std::string>{awkward, "", dir.File("my data/"), "a,\"b\".tab", "a,\"b\"",
                                              ".tab", file.DateStamp, "1"}));
}

TEST(FileListCsvLine, PartsFromTheTextStampAndSizeFromTheFile) {
  TempDir dir;
  WriteFileBytes(dir.File("Line.TAB"), "12345");
  const std::string stamp = FileDateStamp(dir.File("Line.TAB"), true);
  struct Case {
    std::string path;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {dir.File("Line.TAB"), {dir.File("Line.TAB"), "", dir.Path() + "/", "Line.TAB", "Line", ".TAB", stamp, "5"}},
      // Found ignoring case; the parts stay as written.
      {dir.File("line.tab"), {dir.File("line.tab"), "", dir.Path() + "/", "line.tab", "line", ".tab", stamp, "5"}},
      // Missing: no folder is put in its place, no date, size 0.
      {"C:\\Data\\gone.dat", {"C:\\Data\\gone.dat", "C:", "C:/Data/", "gone.dat", "gone", ".dat", "", "0"}},
      {"README", {"README", "", "", "README", "README", "", "", "0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitFields(FileListCsvLine(c.path, true)), c.fields) << c.path;
}

TEST(ApplyReplacements, IgnoresCaseDoesNotRescanAndAppliesRowsInOrder) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ApplyReplacements("X:\\Data\\x.TAB", Pairs{{"x:\\data\\", "/mnt/data/"}}), "/mnt/data/x.TAB");
  EXPECT_EQ(ApplyReplacements("aAa", Pairs{{"a", "aa"}}), "aaaaaa");
  EXPECT_EQ(ApplyReplacements("a-b", Pairs{{"a", "b"}, {"b", "c"}}), "c-c");
  EXPECT_EQ(ApplyReplacements("abc", Pairs{{"", "z"}, {"B", ""}}), "ac");
}

TEST(RunProgram, SplitsArgumentsWithoutShellAndReportsFailure) {
  RecordingShell shell;
  ScopedShell useShell(shell);
  ScriptedPrompts prompts;
  ScopedPrompts usePrompts(prompts);

  EXPECT_TRUE(RunProgram("viewer \"a&b folder/x.tab\" -q"));
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].program, "viewer");
  EXPECT_EQ(shell.started[0].arguments, (std::vector<std::string>{"a&b folder/x.tab", "-q"}));
  EXPECT_FALSE(RunProgram(""));
  EXPECT_TRUE(prompts.Log().empty());

  shell.SetSucceeds(false);
  EXPECT_FALSE(RunDetachedProgram("missing-program x"));
  EXPECT_TRUE(prompts.Saw("Unable to run 'missing-program x'"));
}

TEST(ShellOperations, ActOnExistingFilesOnlyAndReportFailures) {
  TempDir dir;
  ::mkdir(dir.File("a&b").c_str(), 0777);
  const std::string path = dir.File("a&b/notes.txt");
  WriteFileBytes(path, "x");
  const AFile file(path, "");
  const AFile missing(dir.File("a&b/none.txt"), "");
  RecordingShell shell;
  ScopedShell useShell(shell);
  ScriptedPrompts prompts;
  ScopedPrompts usePrompts(prompts);
  ScopedEnv terminal("TERMINAL", "my-term --hold");
  ScopedEnv visual("VISUAL", nullptr);
  ScopedEnv editor("EDITOR", "my-edit -w");

  OpenCommandPrompt(file);
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].program, "my-term");
  EXPECT_EQ(shell.started[0].arguments, std::vector<std::string>{"--hold"});
  EXPECT_EQ(shell.started[0].folder, dir.File("a&b/"));

  OpenInTextEditor(file);
  ASSERT_EQ(shell.started.size(), 2u);
  EXPECT_EQ(shell.started[1].program, "my-edit");
  EXPECT_EQ(shell.started[1].arguments, (std::vector<std::string>{"-w", path}));

  OpenFile(file);
  ShowInExplorer(file);
  EXPECT_EQ(shell.opened, std::vector<std::string>{path});
  EXPECT_EQ(shell.shown, std::vector<std::string>{path});
  EXPECT_EQ(shell.clipboard, "notes.txt");

  for (auto operation : {&OpenCommandPrompt, &OpenInTextEditor, &OpenFile}) operation(missing);
  EXPECT_EQ(shell.started.size(), 2u);
  EXPECT_EQ(shell.opened.size(), 1u);
  EXPECT_TRUE(prompts.Log().empty());

  shell.SetSucceeds(false);
  OpenCommandPrompt(file);
  OpenInTextEditor(file);
  OpenFile(file);
  EXPECT_TRUE(prompts.Saw("Unable to start command prompt! " + dir.File("a&b/")));
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Unable to start command prompt! " + dir.File("a&b/"),
                                      "Unable to run 'my-edit -w \"" + path + "\"'",
                                      "Unable to open file: " + path, "Unable to open file: " + path}));
}

TEST(ShellOperations, ShowInExplorerWalksUpToAnExistingFolderAndStops) {
  RecordingShell shell;
  ScopedShell useShell(shell);
  AFile gone;
  gone.Path = "/no/such/folder/at/all/x.tab";
  gone.Name = "x.tab";
  gone.Folder = "/no/such/folder/at/all/";
  ShowInExplorer(gone);
  EXPECT_EQ(shell.shown, std::vector<std::string>{"/"});
  AFile relative;
  relative.Path = "nowhere/x.tab";
  relative.Name = "x.tab";
  relative.Folder = "nowhere/";
  ShowInExplorer(relative);
  EXPECT_EQ(shell.shown.size(), 1u);
  shell.clipboard = "kept";
  ShowInExplorer(AFile());
  EXPECT_EQ(shell.clipboard, "kept");
  EXPECT_EQ(shell.shown.size(), 1u);
}

TEST(ProposeOutput, TheInputsNameAndSuffixInItsFolder) {
  struct Case {
    std::string input;
    std::string folder;
    std::string fileName;
  } cases[] = {
      {"/data/survey.csv", "/data/", "survey_saved.csv"},
      {"/data/x.tar.gz", "/data/", "x.tar_saved.csv"},
      {"/data/archive", "/data/", "archive_saved.csv"},
      {"survey.csv", "", "survey_saved.csv"},
      // A table typed or pasted has no file: the request stays as the caller made it.
      {"", "/kept/", "kept.csv"},
  };
  for (const Case& c : cases) {
    FileDialogRequest request{"Save", "/kept/", "kept.csv", "CSV (*.csv)", "csv"};
    const FileDialogRequest proposed = ProposeOutput(request, c.input, "_saved.csv");
    EXPECT_EQ(proposed.folder, c.folder) << c.input;
    EXPECT_EQ(proposed.fileName, c.fileName) << c.input;
    EXPECT_EQ(proposed.filter, "CSV (*.csv)");
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

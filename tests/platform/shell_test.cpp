#include "platform/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/recording_shell.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

TEST(SplitCommandLine, BlanksSeparateQuotesGroup) {
  struct Case {
    std::string line;
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases{
      {"prog a b", {"prog", "a", "b"}},
      {"  prog   a\t b  ", {"prog", "a", "b"}},
      {"\"/opt/my tools/prog\" \"a&b | c\"", {"/opt/my tools/prog", "a&b | c"}},
      {"prog \"\" x", {"prog", "", "x"}},
      {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
      {"prog ab\"c d\"e", {"prog", "abc de"}},
      {"prog \"open", {"prog", "open"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.parts) << c.line;
}

// The started script writes its folder and arguments to a file; wait for it to appear.
std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    const std::string text = ReadFileBytes(path);
    if (text.ends_with("end\n")) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ReadFileBytes(path);
}

class ScriptShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.File("a&b");
    ASSERT_EQ(::mkdir(folder_.c_str(), 0777), 0);
    script_ = dir_.File("report.sh");
    WriteFileBytes(
        script_,
        "#!/bin/sh\nout=\"" + dir_.File("out.txt") +
            "\"\n{ pwd; echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; echo end; } > \"$out\".tmp\n"
            "mv \"$out\".tmp \"$out\"\n");
    ASSERT_EQ(::chmod(script_.c_str(), 0755), 0);
  }
  std::string Output() { return WaitForFile(dir_.File("out.txt")); }

  TempDir dir_;
  std::string folder_;
  std::string script_;
};

TEST_F(ScriptShellTest, TerminalStartsInFolderWithAmpersandUntouched) {
  const std::string previous = std::getenv("TERMINAL") ? std::getenv("TERMINAL") : "";
  ::setenv("TERMINAL", script_.c_str(), 1);
  const bool started = StartTerminal(folder_);
  if (previous.empty())
    ::unsetenv("TERMINAL");
  else
    ::setenv("TERMINAL", previous.c_str(), 1);
  ASSERT_TRUE(started);
  // The script reports the folder as the system resolves it (a temporary folder may be a link).
  EXPECT_EQ(Output(), std::filesystem::canonical(folder_).string() + "\n0\nend\n");
}

TEST_F(ScriptShellTest, CommandLineArgumentsArriveWhole) {
  ASSERT_TRUE(StartCommandLine("\"" + script_ + "\" \"" + folder_ + "\" \"x | y\" z;w"));
  const std::string text = Output();
  EXPECT_NE(text.find("\n3\n[" + folder_ + "]\n[x | y]\n[z;w]\nend\n"), std::string::npos) << text;
}

TEST_F(ScriptShellTest, NamesThatAreNotUtf8KeepTheirBytes) {
  const std::string latin1 = dir_.File("caf\xE9");
  ASSERT_EQ(::mkdir(latin1.c_str(), 0777), 0);
  ASSERT_TRUE(Shell().StartDetached(script_, {latin1}, latin1));
  EXPECT_EQ(Output(), std::filesystem::canonical(latin1).string() + "\n1\n[" + latin1 + "]\nend\n");
}

// A file whose name looks like an option reaches the editor as a path.
TEST(TextEditor, RelativeNamesArriveAsAbsolutePaths) {
  RecordingShell shell;
  ScopedShell installed(shell);
  const std::string previous = std::getenv("VISUAL") ? std::getenv("VISUAL") : "";
  ::setenv("VISUAL", "vi", 1);
  const std::string folder = std::filesystem::current_path().string();
  EXPECT_TRUE(StartTextEditor("-c q"));
  EXPECT_TRUE(StartTextEditor("+cmd"));
  EXPECT_TRUE(StartTextEditor("/tmp/a.txt"));
  ::unsetenv("VISUAL");
  const std::string editor = std::getenv("EDITOR") ? std::getenv("EDITOR") : "";
  ::unsetenv("EDITOR");
  EXPECT_TRUE(StartTextEditor("-n.txt"));
  if (!previous.empty()) ::setenv("VISUAL", previous.c_str(), 1);
  if (!editor.empty()) ::setenv("EDITOR", editor.c_str(), 1);
  ASSERT_EQ(shell.started.size(), 3u);
  EXPECT_EQ(shell.started[0].arguments, (std::vector<std::string>{folder + "/-c q"}));
  EXPECT_EQ(shell.started[1].arguments, (std::vector<std::string>{folder + "/+cmd"}));
  EXPECT_EQ(shell.started[2].arguments, (std::vector<std::string>{"/tmp/a.txt"}));
  EXPECT_EQ(shell.opened, (std::vector<std::string>{folder + "/-n.txt"}));
}

TEST(DesktopShell, MissingProgramFailsToStart) {
  EXPECT_FALSE(Shell().StartDetached("/no/such/program-xyz", {}, {}));
  EXPECT_FALSE(StartCommandLine("   "));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

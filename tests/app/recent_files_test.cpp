#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/comma_text.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Files that exist in these tests: every name but those listed as gone.
struct FakeFiles {
  std::set<std::string> gone;
  bool operator()(const std::string& path) const { return !gone.contains(path); }
};

std::vector<std::string> Paths(int count) {
  std::vector<std::string> paths;
  for (int i = 1; i <= count; ++i) paths.push_back("/d/f" + std::to_string(i) + ".csv");
  return paths;
}

TEST(RecentFiles, TheOpenedFileMovesToTheFront) {
  const std::string stored = CommaText({"/d/a.csv", "/d/b.csv", "/d/c.csv", "/d/e.csv"});
  EXPECT_EQ(UpdateRecentList(stored, "/d/c.csv", FakeFiles{}), "/d/c.csv,/d/a.csv,/d/b.csv,/d/e.csv");
  // Letter case counts: another case is another file.
  EXPECT_EQ(UpdateRecentList(stored, "/d/A.csv", FakeFiles{}),
            "/d/A.csv,/d/a.csv,/d/b.csv,/d/c.csv,/d/e.csv");
}

TEST(RecentFiles, TenFilesLeaveTheNineNewest) {
  std::string stored;
  for (const std::string& path : Paths(10)) stored = UpdateRecentList(stored, path, FakeFiles{});
  const std::vector<std::string> entries = RecentEntries(stored);
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries.front(), "/d/f10.csv");
  EXPECT_EQ(entries.back(), "/d/f2.csv");
}

TEST(RecentFiles, MissingFilesAreDroppedAndNothingElseChangesWithoutATable) {
  const std::string stored = CommaText({"/d/a.csv", "/d/gone.csv", "/d/c.csv"});
  EXPECT_EQ(UpdateRecentList(stored, "", FakeFiles{{"/d/gone.csv"}}), "/d/a.csv,/d/c.csv");
  const std::string eleven = CommaText(Paths(11));
  EXPECT_EQ(RecentEntries(UpdateRecentList(eleven, "", FakeFiles{})), std::vector<std::string>(Paths(9)));
  EXPECT_EQ(UpdateRecentList("", "", FakeFiles{}), "");
}

TEST(RecentFiles, PathsWithBlanksCommasAndQuotesRoundTrip) {
  const std::vector<std::string> paths = {"/d/My Data/a b.csv", "/d/x,y.csv", "/d/say \"hi\".csv",
                                          "/d/plain.csv"};
  std::string stored;
  for (auto it = paths.rbegin(); it != paths.rend(); ++it)
    stored = UpdateRecentList(stored, *it, FakeFiles{});
  EXPECT_EQ(RecentEntries(stored), paths);

  // An independent reader of comma-separated text gets the same paths back.
  test::TempDir folder;
  test::WriteFileBytes(folder.File("stored.txt"), stored);
  int exitCode = -1;
  const std::string read = test::RunCommand(
      "python3 -c \"import csv,sys; sys.stdout.write('\\n'.join(next(csv.reader(open(sys.argv[1], "
      "newline='')))))\" '" +
          folder.File("stored.txt") + "'",
      &exitCode);
  ASSERT_EQ(exitCode, 0);
  EXPECT_EQ(read, "/d/My Data/a b.csv\n/d/x,y.csv\n/d/say \"hi\".csv\n/d/plain.csv");
}

TEST(RecentFiles, ItemCaptionsShowAmpersandsAsThemselves) {
  EXPECT_EQ(RecentItemCaption(1, "/d/a.csv"), "&1 /d/a.csv");
  EXPECT_EQ(RecentItemCaption(9, "/d/R&D && more.csv"), "&9 /d/R&&D &&&& more.csv");
}

TEST(RecentFiles, OnlyExistingRegularFilesWithTheExactCountAsThere) {
  test::TempDir folder;
  test::WriteFileBytes(folder.File("Data.csv"), "a\n");
  EXPECT_TRUE(RecentFileExists(folder.File("Data.csv")));
  EXPECT_FALSE(RecentFileExists(folder.File("data.csv")));
  EXPECT_FALSE(RecentFileExists(folder.Path()));
  EXPECT_FALSE(RecentFileExists(""));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

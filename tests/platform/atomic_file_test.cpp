#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsFifo(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Only the file of the final name is left in the folder: no temporary file stays behind.
int EntriesIn(const std::string& folder) {
  return std::stoi(test::RunCommand("ls -A '" + folder + "' | wc -l"));
}

TEST(AtomicFile, ANameThatIsNotUtf8IsWrittenUnderItsOwnBytes) {
  test::TempDir dir;
  const std::string folder = dir.File("d\xE9p\xF4t");  // Latin-1 folder and file names
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string path = folder + "/caf\xE9.csv";
  AtomicFile out(path);
  ASSERT_TRUE(out.Ok()) << out.Error();
  EXPECT_TRUE(out.Write("a,b\r\n"));
  ASSERT_TRUE(out.Commit()) << out.Error();
  EXPECT_EQ(test::ReadFileBytes(path), "a,b\r\n");
  EXPECT_EQ(EntriesIn(folder), 1);
}

TEST(AtomicFile, ALinkKeepsItsPlaceAndItsFileIsReplaced) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("real.csv"), "old");
  ASSERT_EQ(::symlink("real.csv", dir.File("link.csv").c_str()), 0);
  AtomicFile out(dir.File("link.csv"));
  ASSERT_TRUE(out.Ok()) << out.Error();
  out.Write("new");
  ASSERT_TRUE(out.Commit()) << out.Error();
  EXPECT_TRUE(IsLink(dir.File("link.csv")));
  EXPECT_EQ(test::ReadFileBytes(dir.File("real.csv")), "new");
  EXPECT_EQ(EntriesIn(dir.Path()), 2);
}

TEST(AtomicFile, WhatIsNoRegularFileIsRefused) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("pipe", dir.File("to-pipe").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.File("to-device").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", dir.File("dangling").c_str()), 0);
  for (const char* name : {"pipe", "to-pipe", "to-device", "dangling"}) {
    std::string error;
    EXPECT_EQ(ReplacementTarget(dir.File(name), error), "") << name;
    EXPECT_NE(error.find(dir.File(name)), std::string::npos) << error;
  }
  // Writing through the link to the pipe fails and leaves both as they were.
  AtomicFile out(dir.File("to-pipe"));
  EXPECT_FALSE(out.Ok());
  EXPECT_FALSE(out.Write("x"));
  EXPECT_FALSE(out.Commit());
  EXPECT_NE(out.Error().find("not a regular file"), std::string::npos) << out.Error();
  EXPECT_TRUE(IsLink(dir.File("to-pipe")));
  EXPECT_TRUE(IsFifo(dir.File("pipe")));
  EXPECT_EQ(EntriesIn(dir.Path()), 4);
}

// A failed write (the folder is gone or may not be written) names the file and the reason, and the
// old file is untouched.
TEST(AtomicFile, AFailureNamesTheFileAndTheReason) {
  test::TempDir dir;
  AtomicFile missing(dir.File("no/such/folder.csv"));
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error(),
            "Cannot write " + dir.File("no/such/folder.csv") + ": No such file or directory");
  test::WriteFileBytes(dir.File("old.csv"), "old");
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  AtomicFile locked(dir.File("old.csv"));
  const bool root = ::geteuid() == 0;  // root writes into any folder
  const bool committed = locked.Commit();
  ::chmod(dir.Path().c_str(), 0755);
  if (root) return;
  EXPECT_FALSE(committed);
  EXPECT_NE(locked.Error().find("Cannot write " + dir.File("old.csv") + ": "), std::string::npos);
  EXPECT_EQ(test::ReadFileBytes(dir.File("old.csv")), "old");
}

// A set is replaced whole or not at all. The last file cannot go in (its staged file vanished):
// the files already moved in are taken out again, the old ones are back, the file the set
// would have dropped stays, and nothing else is left in the folder.
TEST(AtomicFileSet, AFailureAtAnyStepLeavesTheOldSetWhole) {
  test::TempDir dir;
  const char* names[] = {"set.tab", "set.dat", "set.map"};
  for (const char* name : names) test::WriteFileBytes(dir.File(name), std::string("old ") + name);
  test::WriteFileBytes(dir.File("set.ind"), "old index");
  for (std::size_t failing = 0; failing < 3; ++failing) {
    SCOPED_TRACE(failing);
    std::vector<StagedFile> staged;
    std::string error;
    for (const char* name : names) {
      StagedFile file;
      ASSERT_TRUE(StageNew(dir.File(name), file, error)) << error;
      test::WriteFileBytes(file.temporary, std::string("new ") + name);
      staged.push_back(file);
    }
    ::unlink(staged[failing].temporary.c_str());
    EXPECT_FALSE(ReplaceFileSet(staged, {dir.File("set.ind")}, error));
    EXPECT_NE(error.find(names[failing]), std::string::npos) << error;
    for (const char* name : names) EXPECT_EQ(test::ReadFileBytes(dir.File(name)), std::string("old ") + name);
    EXPECT_EQ(test::ReadFileBytes(dir.File("set.ind")), "old index");
    EXPECT_EQ(EntriesIn(dir.Path()), 4);
  }
  // All staged: every file is new and the dropped one is gone.
  AtomicFileSet set;
  for (const char* name : names) set.Add(dir.File(name)).Write(std::string("new ") + name);
  ASSERT_TRUE(set.Commit({dir.File("set.ind")})) << set.Error();
  for (const char* name : names) EXPECT_EQ(test::ReadFileBytes(dir.File(name)), std::string("new ") + name);
  EXPECT_EQ(EntriesIn(dir.Path()), 3);
}

// A member that cannot be written (a link to a device) stops the set before any file is replaced.
TEST(AtomicFileSet, AMemberThatCannotBeWrittenReplacesNothing) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("a.bmp"), "old picture");
  ASSERT_EQ(::symlink("/dev/full", dir.File("a.tab").c_str()), 0);
  AtomicFileSet set;
  EXPECT_TRUE(set.Add(dir.File("a.bmp")).Write("new picture"));
  EXPECT_FALSE(set.Add(dir.File("a.tab")).Write("registration"));
  EXPECT_FALSE(set.Commit());
  EXPECT_NE(set.Error().find("a.tab"), std::string::npos) << set.Error();
  EXPECT_EQ(test::ReadFileBytes(dir.File("a.bmp")), "old picture");
  EXPECT_TRUE(IsLink(dir.File("a.tab")));
  EXPECT_EQ(EntriesIn(dir.Path()), 2);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "foundation/my_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;
using Fields = std::vector<std::string>;

// Every line of the file: its text and its comma fields.
struct ReadBack {
  std::vector<std::string> lines;
  std::vector<Fields> fields;
};

ReadBack ReadAll(const std::string& path) {
  ReadBack out;
  MyFile file(path);
  EXPECT_TRUE(file.OpenRead());
  while (file.ReadLine(true)) {
    out.lines.push_back(file.GetLine());
    out.fields.push_back(file.Fields().ToStrings());
  }
  return out;
}

TEST(MyFile, SplitsEachLineAsCommaText) {
  TempDir dir;
  const std::string path = dir.File("t.csv");
  WriteFileBytes(path, "a, b ,c\nNew York,5\n\"New York, NY\",5\na,b,\n\n\"abc\n,a\na,b,");
  const ReadBack read = ReadAll(path);
  const std::vector<Fields> expected{
      {"a", "b", "c"}, {"New", "York", "5"}, {"New York, NY", "5"}, {"a", "b"}, {}, {"abc"},
      {"", "a"},       {"a", "b", ""}};
  EXPECT_EQ(read.fields, expected);
}

TEST(MyFile, LineEndsOfEveryKindGiveTheSameLines) {
  TempDir dir;
  const std::vector<std::string> expected{"x,1", "", "y,2", "last"};
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    for (const bool finalEnd : {true, false}) {
      std::string text;
      for (std::size_t i = 0; i < expected.size(); ++i)
        text += expected[i] + (i + 1 < expected.size() || finalEnd ? end : "");
      WriteFileBytes(dir.File("t.txt"), text);
      EXPECT_EQ(ReadAll(dir.File("t.txt")).lines, expected)
          << "final end " << finalEnd << " size " << end.size();
    }
  }
}

TEST(MyFile, LongLinesArriveWholeAlsoWhenCrLfStraddlesTheBuffer) {
  TempDir dir;
  const std::string wide(5000, 'w');
  // 1 MiB is the first read size: put the CR as the last byte of that read.
  const std::string straddle(1 << 20, 's');
  const std::string huge = std::string(3 << 20, 'h') + ",end";
  WriteFileBytes(dir.File("t.txt"), wide + "\n" + straddle.substr(0, straddle.size() - wide.size() - 2) +
                                        "\r\nnext\r\n" + huge + "\r\n");
  MyFile file(dir.File("t.txt"));
  ASSERT_TRUE(file.OpenRead());
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.GetLine(), wide);
  EXPECT_EQ(file.LineNumber(), 1);
  ASSERT_TRUE(file.ReadLine(false));
  EXPECT_EQ(file.GetLine().size(), straddle.size() - wide.size() - 2);
  ASSERT_TRUE(file.ReadLine(false));
  EXPECT_EQ(file.GetLine(), "next");
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.GetLine(), huge);
  EXPECT_EQ(file.Fields().Size(), 2);
  EXPECT_FALSE(file.ReadLine(true));
  EXPECT_EQ(file.LineNumber(), 5);
}

TEST(MyFile, AfterTheLastLineFieldsStayAndLineIsEmpty) {
  TempDir dir;
  WriteFileBytes(dir.File("t.txt"), "a,b\n");
  MyFile file(dir.File("t.txt"));
  ASSERT_TRUE(file.OpenRead());
  EXPECT_EQ(file.GetLine(), "");
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.GetLineWithNewline(), "a,b\n");
  EXPECT_FALSE(file.ReadLine(true));
  EXPECT_FALSE(file.ReadLine(true));
  EXPECT_EQ(file.LineNumber(), 3);
  EXPECT_EQ(file.GetLine(), "");
  EXPECT_EQ(file.GetField(1), "b");
  EXPECT_EQ(file.GetField(-1), "a\r\nb\r\n");
  EXPECT_EQ(file.GetField(2), "");
  EXPECT_EQ(file.GetField(-2), "");
}

TEST(MyFile, GetLineWithoutField) {
  TempDir dir;
  WriteFileBytes(dir.File("t.txt"), "a,b,c\n,b,c\n");
  MyFile file(dir.File("t.txt"));
  EXPECT_EQ(file.GetLineWithoutField(0), "");
  ASSERT_TRUE(file.OpenRead());
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.GetLineWithoutField(1), "a,c");
  EXPECT_EQ(file.GetLineWithoutField(7), "a,b,c");
  EXPECT_EQ(file.GetLineWithoutField(-1), "a,b,c");
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.GetLineWithoutField(2), "b");
  EXPECT_EQ(file.GetLineWithoutField(0), "b,c");
}

TEST(MyFile, FieldValuesAndStepDistance) {
  TempDir dir;
  WriteFileBytes(dir.File("t.txt"), "10,20\n13,24,x\n0,5\n3,4\n6,8\n");
  MyFile file(dir.File("t.txt"));
  ASSERT_TRUE(file.OpenRead());
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.StepDistance(0, 1), 0.0);
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_DOUBLE_EQ(file.StepDistance(0, 1), 5.0);
  EXPECT_DOUBLE_EQ(file.GetPrevFieldValue(1, -1), 20.0);
  EXPECT_DOUBLE_EQ(file.GetFieldValue(2, -1), -1.0);
  EXPECT_DOUBLE_EQ(file.GetFieldValue(3, -2), -2.0);
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.StepDistance(0, 1), 0.0);  // a 0 coordinate now
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_EQ(file.StepDistance(0, 1), 0.0);  // a 0 coordinate before
  ASSERT_TRUE(file.ReadLine(true));
  EXPECT_DOUBLE_EQ(file.StepDistance(0, 1), 5.0);
  EXPECT_EQ(file.StepDistance(0, 9), 0.0);  // a missing column reads as 0
}

TEST(MyFile, ClosedOrMissingFileReadsNothing) {
  TempDir dir;
  MyFile file(dir.File("none.txt"));
  EXPECT_FALSE(file.IsOpen());
  // The failure is the caller's to report, with the reason kept: nothing is printed.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(file.OpenRead());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(file.Error(), std::strerror(ENOENT));
  EXPECT_FALSE(file.ReadLine(true));
  EXPECT_EQ(file.GetField(0), "");
  EXPECT_EQ(file.GetFieldValue(0, 7.0), 7.0);
  EXPECT_FALSE(file.Write("x"));
  EXPECT_FALSE(file.WriteLine("x"));
  EXPECT_FALSE(file.Close());
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(file.Name(), dir.File("none.txt"));
}

TEST(MyFile, AFolderOpensNeitherForReadingNorForWriting) {
  TempDir dir;
  testing::internal::CaptureStdout();
  for (int mode = 0; mode < 3; ++mode) {
    MyFile file(dir.Path());
    const bool opened = mode == 0 ? file.OpenRead() : file.OpenWrite(mode == 2);
    EXPECT_FALSE(opened) << mode;
    EXPECT_FALSE(file.IsOpen()) << mode;
    EXPECT_EQ(file.Error(), std::strerror(EISDIR)) << mode;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // A later open that succeeds clears the reason.
  MyFile written(dir.File("w.txt"));
  EXPECT_FALSE(written.OpenRead());
  EXPECT_FALSE(written.Error().empty());
  EXPECT_TRUE(written.OpenWrite(false));
  EXPECT_EQ(written.Error(), "");
  const std::string parent = dir.Path().substr(0, dir.Path().rfind('/'));
  const std::string name = dir.Path().substr(parent.size() + 1);
  EXPECT_TRUE(ListFiles(parent, name + ".tmp-*", false, -1)->empty());  // no temporary beside it
}

TEST(MyFile, WritesCrLfLinesWithoutDoublingLineEnds) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  MyFile file(path);
  ASSERT_NE(file.Description(), nullptr);
  EXPECT_EQ(file.Description()->Name, "out.txt");
  ASSERT_TRUE(file.OpenWrite(false));
  EXPECT_TRUE(file.WriteLine("a"));
  EXPECT_TRUE(file.WriteLine(""));
  EXPECT_TRUE(file.WriteLine("b\r\n"));
  EXPECT_TRUE(file.WriteLine("c\n"));
  EXPECT_TRUE(file.Write("d\ne\r"));
  EXPECT_TRUE(file.Write("\nf"));
  EXPECT_FALSE(file.Write(""));
  EXPECT_TRUE(file.Close());
  const std::string written = "a\r\n\r\nb\r\nc\r\nd\r\ne\r\nf";
  EXPECT_EQ(ReadFileBytes(path), written);
  EXPECT_EQ(file.Description(), nullptr);

  ASSERT_TRUE(file.OpenWrite(true));
  EXPECT_TRUE(file.WriteLogLine("started"));
  EXPECT_TRUE(file.Close());
  const std::string text = ReadFileBytes(path);
  EXPECT_TRUE(std::regex_match(text.substr(written.size()),
                               std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,   started\r\n)")))
      << text;
}

TEST(MyFile, ReplacingWriteLeavesTheOldFileUntilClose) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  WriteFileBytes(path, "old\r\n");
  {
    MyFile file(path);
    ASSERT_TRUE(file.OpenWrite(false));
    EXPECT_TRUE(file.WriteLine("new"));
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
  }  // the destructor closes
  EXPECT_EQ(ReadFileBytes(path), "new\r\n");
  EXPECT_EQ(ListFiles(dir.Path(), "*", false, -1)->size(), 1u);

  MyFile nowhere(dir.File("none/out.txt"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(nowhere.OpenWrite(false));
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    MyFile locked(path);
    EXPECT_FALSE(locked.OpenWrite(false));
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
  }
  testing::internal::GetCapturedStdout();
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

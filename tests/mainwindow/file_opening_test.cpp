#include "mainwindow/file_opening.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <string>

#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(LargeFile, ThePromptAndItsAnswersAtTheThresholds) {
  struct Case {
    std::int64_t size;
    PromptAnswer answer;
    bool prompt;
    bool load;
    std::optional<bool> headerOnly;
  };
  // "Yes" loads the whole file at every size: a table of its first lines under statistics and
  // plots that look whole describes ten rows as the file.
  const Case cases[] = {
      {50'000'000, PromptAnswer::Cancel, false, true, std::nullopt},
      {50'000'001, PromptAnswer::Yes, true, true, false},
      {50'000'001, PromptAnswer::No, true, true, true},
      {50'000'001, PromptAnswer::Cancel, true, false, std::nullopt},
      {120'000'001, PromptAnswer::Yes, true, true, false},
      {120'000'001, PromptAnswer::No, true, true, true},
      // Closing the box answers like Cancel; sizes beyond 32 bits compare as they are.
      {120'000'001, PromptAnswer::Ok, true, false, std::nullopt},
      {5'000'000'000, PromptAnswer::Yes, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " answer " + std::to_string(static_cast<int>(c.answer)));
    EXPECT_EQ(LargeFilePromptText(c.size).has_value(), c.prompt);
    const LargeFileDecision decision = DecideLargeFile(c.size, c.answer);
    EXPECT_EQ(decision.load, c.load);
    EXPECT_EQ(decision.headerOnly, c.headerOnly);
  }
}

TEST(LargeFile, ThePromptTextInFull) {
  EXPECT_EQ(*LargeFilePromptText(60'000'000),
            "File size is: 57.22 MB\nDo you want to load Large File?\n\n\t'Yes' - Load file"
            "\n\t'No'  - Load first 10 lines only\n\t'Cancel' - Do not load");
  EXPECT_EQ(*LargeFilePromptText(130'000'000),
            "File size is: 123.98 MB\nDo you want to load Large File?\n\n\t'Yes' - Load file"
            "\n\t'No'  - Load first 10 lines only\n\t'Cancel' - Do not load");
}

TEST(OpenDialog, FilterListsEveryPatternInsideItsParenthesesInBothCases) {
  const FileDialogRequest request = OpenDialogRequest("/d/", "/d/a.csv");
  EXPECT_EQ(request.title, "Open File");
  EXPECT_EQ(request.defaultSuffix, "csv");
  EXPECT_EQ(request.folder, "/d/");
  EXPECT_EQ(request.fileName, "/d/a.csv");
  EXPECT_EQ(request.filter,
            "Supported Files (*.csv *.CSV *.tab *.TAB *.txt *.TXT *.dat *.DAT *.wor *.WOR *.las *.LAS *.tem "
            "*.TEM);;Map Info Table (*.tab *.TAB);;Text File (*.txt *.TXT);;Data File (*.dat *.DAT);;"
            "Workspace (*.wor *.WOR);;Log ASCII (*.las *.LAS);;Comma Separated Values (*.csv *.CSV);;"
            "TEM Files (*.tem *.TEM);;All Files (*)");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(FileOpening, EmptyAndBinaryFilesAreToldApartFromText) {
  test::TempDir folder;
  std::string padded;
  for (int i = 0; i < 20; ++i) padded += "line " + std::to_string(i) + "\n";
  padded += std::string(200, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // the start of the message; "" when the file opens
  };
  const Case cases[] = {
      {"a.csv", "E,N\n1,2\n", ""},
      {"empty.csv", "", "The file is empty - nothing loaded:"},
      {"program", std::string("\x7f" "ELF\x02\x01\x01\0\0", 9), "The file is not text"},
      {"image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "The file is not text"},
      {"dem.grd", std::string("DSBB\x0a\0\x0a\0", 8), "The file is not text"},
      {"padded.csv", padded, ""},
      {"wide.txt", std::string("\xff\xfe" "a\0,\0b\0", 8), ""},
      {"hist.hst", std::string(16, '\0'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write(c.name, c.bytes);
    const std::optional<std::string> message = UnreadableInputMessage(path);
    if (*c.message == '\0') {
      EXPECT_FALSE(message) << *message;
      continue;
    }
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->starts_with(c.message)) << *message;
    EXPECT_TRUE(message->ends_with(path) || message->find(path + "\n") != std::string::npos);
    EXPECT_EQ(message->find("grid window") != std::string::npos, std::string(c.name) == "dem.grd");
  }
  EXPECT_EQ(MissingFileMessage("/d/gone.csv"), "File not found - nothing loaded:\n/d/gone.csv");
  EXPECT_FALSE(UnreadableInputMessage(folder.File("gone.csv")));  // the caller's to report
}

// A folder, and a file the system will not open, are called what they are.
TEST(FileOpening, FoldersAndFilesThatCannotBeOpenedAreSaidInPlainWords) {
  test::TempDir folder;
  const std::string inside = folder.File("survey.las");
  std::filesystem::create_directory(inside);
  const std::string isFolder = "This is a folder, not a file - nothing loaded:\n" + inside;
  EXPECT_EQ(UnreadableInputMessage(inside), isFolder);
  EXPECT_EQ(MissingFileMessage(inside), isFolder);
  EXPECT_EQ(OpenFailureMessage("/d/log.las", EACCES), "You have no permission to read this file - nothing loaded:\n/d/log.las");
  EXPECT_EQ(OpenFailureMessage("/d/log.las", EPERM), OpenFailureMessage("/d/log.las", EACCES));
  EXPECT_EQ(OpenFailureMessage("/d/log.las", EIO).rfind("The file cannot be read (", 0), 0u);
  EXPECT_TRUE(IsLasPath("/d/LOG.LAS"));
  EXPECT_FALSE(IsLasPath("/d/las.csv"));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

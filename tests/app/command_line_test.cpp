#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(CommandLine, JoinsSeveralArgumentsWithOneBlank) {
  EXPECT_EQ(CommandLineText({}), "");
  EXPECT_EQ(CommandLineText({"/d/My Data/a.csv"}), "/d/My Data/a.csv");
  EXPECT_EQ(CommandLineText({"/d/My", "Data/a.csv"}), "/d/My Data/a.csv");
  EXPECT_EQ(CommandLineText({"a", "", "b"}), "a  b");
}

TEST(CommandLine, TheFirstRuleThatAppliesWins) {
  struct Case {
    const char* text;
    bool exists;
    CommandLineRequest request;
  };
  const Case cases[] = {
      {"/d/a.csv", true, CommandLineRequest::OpenFile},
      {"/d/header/a.csv", true, CommandLineRequest::OpenFile},
      {"/HEADER", false, CommandLineRequest::HeaderOnly},
      {"x.csv /header", false, CommandLineRequest::HeaderOnly},
      {"/Clipboard", false, CommandLineRequest::Clipboard},
      {"/LAST", false, CommandLineRequest::Last},
      {"/header x.csv", false, CommandLineRequest::HeaderOnly},
      // Texts that are no option name a file that is not there.
      {"/d/header/a.csv", false, CommandLineRequest::MissingFile},
      {"/d/x.csv/header2", false, CommandLineRequest::MissingFile},
      {" /last", false, CommandLineRequest::MissingFile},
      {"/last ", false, CommandLineRequest::MissingFile},
      {"/clipboard/last", false, CommandLineRequest::MissingFile},
      {"gone.csv", false, CommandLineRequest::MissingFile},
      {"", false, CommandLineRequest::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCommandLine(c.text, c.exists), c.request);
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

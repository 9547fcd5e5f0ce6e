#include "mainwindow/neighbour_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(NeighbourFile, StepsAndWrapsRoundIgnoringCase) {
  const std::vector<std::string> names = {"a.csv", "b.CSV", "c.csv"};
  struct Case {
    std::string current;
    bool next;
    std::string name;
    bool wrapped;
  };
  for (const Case& c : std::vector<Case>{{"a.csv", true, "b.CSV", false},
                                         {"c.csv", true, "a.csv", true},
                                         {"a.csv", false, "c.csv", true},
                                         {"B.csv", false, "a.csv", false},
                                         {"b.csv", true, "c.csv", false}}) {
    const auto choice = ChooseNeighbour(names, c.current, c.next);
    ASSERT_TRUE(choice) << c.current;
    EXPECT_EQ(choice->name, c.name) << c.current << (c.next ? " next" : " previous");
    EXPECT_EQ(choice->wrapped, c.wrapped) << c.current;
  }
  EXPECT_FALSE(ChooseNeighbour(names, "d.csv", true));
  EXPECT_FALSE(ChooseNeighbour({}, "a.csv", false));
  // A lone file is its own neighbour, after a wrap.
  const auto lone = ChooseNeighbour({"a.csv"}, "a.csv", true);
  ASSERT_TRUE(lone);
  EXPECT_EQ(lone->name, "a.csv");
  EXPECT_TRUE(lone->wrapped);
}

TEST(NeighbourFile, ListsFilesOfTheExtensionSortedAndSkipsFolders) {
  test::TempDir folder;
  for (const char* name : {"c.csv", "a.csv", "b.CSV", "notes.txt"})
    test::WriteFileBytes(folder.File(name), "x\n");
  std::filesystem::create_directory(folder.File("d.csv"));
  EXPECT_EQ(FilesWithExtension(folder.Path(), ".csv"), (std::vector<std::string>{"a.csv", "b.CSV", "c.csv"}));
  EXPECT_TRUE(FilesWithExtension(folder.File("missing"), ".csv").empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

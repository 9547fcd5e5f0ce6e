#include "data/table/line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::vector<std::string> Lines(const LineStore& store) {
  std::vector<std::string> lines;
  for (int i = 0; i < store.Size(); ++i) lines.emplace_back(store.Line(i));
  return lines;
}

TEST(LineStore, EditsKeepEveryOtherLineAndIgnoreIndexesOutside) {
  LineStore store;
  store.Assign("a\r\nb\nc");
  store.Insert(0, "head");
  store.Insert(4, "tail");
  store.Insert(9, "never");
  store.Set(2, "B");
  store.Set(-1, "never");
  store.Erase(3);
  store.Erase(7);
  EXPECT_EQ(Lines(store), (std::vector<std::string>{"head", "a", "B", "tail"}));
  store.EraseIf([](int i) { return i % 2 == 1; });
  EXPECT_EQ(Lines(store), (std::vector<std::string>{"head", "B"}));
  EXPECT_EQ(store.Joined("\r\n"), "head\r\nB\r\n");
  EXPECT_EQ(store.Line(2), "");
}

TEST(LineStore, ALineMayBeSetFromAnotherLineOfTheSameStore) {
  LineStore store;
  store.Assign("x\n");
  store.Append("edited");
  for (int i = 0; i < 100; ++i) store.Append(store.Line(1));  // the source lives in the edits
  EXPECT_EQ(store.Size(), 102);
  EXPECT_EQ(store.Line(101), "edited");
}

TEST(LineStore, ManyRewritesOfEveryLineStayCorrectAndCompact) {
  LineStore store;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + ",x\n";
  store.Assign(text);
  // As a tool appending derived columns does: every line rewritten, several times over.
  for (int pass = 0; pass < 20; ++pass)
    for (int i = 0; i < store.Size(); ++i)
      store.Set(i, std::string(store.Line(i)) + "," + std::to_string(pass));
  for (int i = 0; i < store.Size(); i += 111) {
    std::string expected = std::to_string(i) + ",x";
    for (int pass = 0; pass < 20; ++pass) expected += "," + std::to_string(pass);
    EXPECT_EQ(store.Line(i), expected);
  }
  // Dead copies were folded away: what is held stays within a small multiple of the live text.
  EXPECT_LT(store.Capacity(), 4 * store.Joined("").size() + (3u << 20));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

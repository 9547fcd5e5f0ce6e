#include "foundation/comma_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Fields = std::vector<std::string>;

struct SplitCase {
  std::string text;
  SplitRule rule;
  Fields expected;
};

// Shown beside the test's name: letters and digits of the text, any other byte as "_" and its
// hexadecimal code, so that every case has its own readable name.
void PrintTo(const SplitCase& c, std::ostream* os) {
  static const char digits[] = "0123456789ABCDEF";
  std::string shown;
  for (const char ch : c.text) {
    const auto code = static_cast<unsigned char>(ch);
    if (std::isalnum(code)) {
      shown.push_back(ch);
    } else {
      shown += {'_', digits[code >> 4], digits[code & 15]};
    }
  }
  *os << "sep_" << static_cast<int>(c.rule.separator) << (c.rule.strict ? "_strict_" : "_") << shown;
}

class SplitFieldsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, GivesExpectedFields) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitFields(c.text, c.rule), c.expected) << "text: [" << c.text << "]";
}

const SplitRule kComma = SplitRule::CommaText();
const SplitRule kStrict = SplitRule::StrictComma();
const SplitRule kTab = SplitRule::Tab();

INSTANTIATE_TEST_SUITE_P(
    CommaText, SplitFieldsTest,
    ::testing::Values(
        // Lines as a line reader hands them over, with their line feed.
        SplitCase{"a, b ,c\n", kComma, {"a", "b", "c"}}, SplitCase{"a,,b\n", kComma, {"a", "", "b"}},
        SplitCase{"New York,5\n", kComma, {"New", "York", "5"}},
        SplitCase{"\"New York, NY\",5\n", kComma, {"New York, NY", "5"}},
        SplitCase{"a,b,\n", kComma, {"a", "b"}}, SplitCase{"a,b,", kComma, {"a", "b", ""}},
        SplitCase{",a\n", kComma, {"", "a"}}, SplitCase{"\"ab\"cd,e\n", kComma, {"ab", "cd", "e"}},
        SplitCase{"\n", kComma, {}}, SplitCase{"", kComma, {}}, SplitCase{"  \t ", kComma, {}},
        // An unclosed quote keeps the whole rest of the line but not its line end.
        SplitCase{"\"abc\n", kComma, {"abc"}}, SplitCase{"\"abc", kComma, {"abc"}},
        SplitCase{"\"abc\r\n", kComma, {"abc"}}, SplitCase{"x,\"a, b", kComma, {"x", "a, b"}},
        SplitCase{"\"", kComma, {""}}, SplitCase{"\"\n", kComma, {""}},
        SplitCase{"1, 2 ,,\"a, b\" ,x", kComma, {"1", "2", "", "a, b", "x"}},
        SplitCase{"\"x\"\"y\"", kComma, {"x\"y"}}, SplitCase{"\"\"", kComma, {""}},
        SplitCase{"\"\",b", kComma, {"", "b"}}, SplitCase{"a\"b,c", kComma, {"a\"b", "c"}},
        SplitCase{"a\x01\x1f"
                  "b",
                  kComma,
                  {"a", "b"}},
        SplitCase{"a b", kComma, {"a", "b"}}));

INSTANTIATE_TEST_SUITE_P(
    Strict, SplitFieldsTest,
    ::testing::Values(SplitCase{"a b,c", kStrict, {"a b", "c"}}, SplitCase{"a, b", kStrict, {"a", " b"}},
                      SplitCase{"", kStrict, {}}, SplitCase{",", kStrict, {"", ""}},
                      SplitCase{"a,", kStrict, {"a", ""}}, SplitCase{" a", kStrict, {" a"}},
                      SplitCase{"\"a,b\",c", kStrict, {"a,b", "c"}},
                      SplitCase{"\"ab\"cd,e", kStrict, {"ab", "cd", "e"}}, SplitCase{"\"ab", kStrict, {"ab"}},
                      SplitCase{"a,b\tc", kTab, {"a,b", "c"}}, SplitCase{"a\t\tb", kTab, {"a", "", "b"}},
                      SplitCase{"a b;c ;", SplitRule::Custom(";x"), {"a b", "c ", ""}},
                      SplitCase{"a b,c", SplitRule::Custom(""), {"a", "b", "c"}}));

TEST(FieldList, ReusedListGivesFreshFieldsAndOutOfRangeIsEmpty) {
  FieldList fields;
  SplitFields("long,field,list,with,many,fields", SplitRule::CommaText(), fields);
  EXPECT_EQ(fields.Size(), 6);
  SplitFields("x,y", SplitRule::CommaText(), fields);
  ASSERT_EQ(fields.Size(), 2);
  EXPECT_EQ(fields[0], "x");
  EXPECT_EQ(fields[1], "y");
  EXPECT_EQ(fields.Field(2), "");
  EXPECT_EQ(fields.Field(-1), "");
  const CellRow row = fields.ToCellRow();
  ASSERT_EQ(row.Size(), 2);
  EXPECT_EQ(row.Cell(1), "y");
}

TEST(CommaText, QuotesOnlyWhereNeededAndRoundTrips) {
  const Fields plain{"a", "b.c", "-1"};
  EXPECT_EQ(CommaText(plain), "a,b.c,-1");
  const Fields awkward{"New York, NY", "say \"hi\"", "tab\there", "x"};
  const std::string text = CommaText(awkward);
  EXPECT_EQ(text, "\"New York, NY\",\"say \"\"hi\"\"\",\"tab\there\",x");
  EXPECT_EQ(SplitFields(text), awkward);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

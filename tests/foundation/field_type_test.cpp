#include "foundation/field_type.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/stats.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(SanitiseName, ReplacesInvalidCharacters) {
  EXPECT_EQ(SanitiseName("Depth (m)"), "Depth__m_");
  EXPECT_EQ(SanitiseName("Au-ppm"), "Au_ppm");
  EXPECT_EQ(SanitiseName("Easting"), "Easting");
  EXPECT_EQ(SanitiseName("a/b:c*d?e<f>g|h.i!j@k#l$m%n^o&p+q"), "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q");
  EXPECT_EQ(SanitiseName("back\\slash_x"), "back\\slash_x");
}

TEST(SetFieldName, CutsAfterSanitising) {
  FieldType field;
  SetFieldName(field, "Gold grade (ppm) - assay one - repeat two");
  EXPECT_EQ(field.name, "Gold_grade__ppm____assay_one___");
  EXPECT_EQ(field.name.size(), 31u);
  SetFieldName(field, "");
  EXPECT_EQ(field.name, "");
  field.name = "Ni %";
  EXPECT_EQ(field.SanitisedName(), "Ni__");
}

TEST(SanitiseFileName, OnlyTheLastPathComponent) {
  const struct {
    const char* text;
    int start;
    const char* expected;
  } cases[] = {
      {"C:/data/a?b.csv", 3, "C:/data/a_b.csv"},
      {"C:/data/a?b.csv", 1, "C:/data/a_b.csv"},
      {"/home/survey/line 7:*<>|.csv", 1, "/home/survey/line 7_____.csv"},
      {"a:b", 1, "a_b"},
      {"C:a:b", 3, "C:a_b"},
      {"C:\\data\\a?b.csv", 3, "C:\\data\\a_b.csv"},
      {"name.csv", 1, "name.csv"},
      {"", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SanitiseFileName(c.text, c.start), c.expected) << c.text << " from " << c.start;
  }
}

TEST(FieldType, SetFormatTakesWidthAndPrecision) {
  FieldType field;
  field.typeCode = kFieldFloat;
  field.SetFormat("F12.3");
  EXPECT_EQ(field.format, "F12.3");
  EXPECT_EQ(field.width, 12);
  EXPECT_EQ(field.precision, 3);
  EXPECT_EQ(field.typeCode, kFieldFloat);
  field.SetFormat("I5");
  EXPECT_EQ(field.width, 5);
  EXPECT_EQ(field.precision, 0);
  field.SetFormat("A8");
  EXPECT_EQ(field.width, 8);
}

TEST(FieldTypeFromStats, TypeFromTheColumnsTexts) {
  StatsCalculator integers(3);
  integers.name = "Hole-No";
  for (const char* text : {"12", "7", "1234"}) integers.AddText(text);
  FieldType field = FieldTypeFromStats(integers);
  EXPECT_EQ(field.typeCode, kFieldInteger);
  EXPECT_EQ(field.width, 4);
  EXPECT_EQ(field.name, "Hole_No");
  EXPECT_TRUE(field.format.empty());

  StatsCalculator decimals(3);
  for (const char* text : {"12.125", "7"}) decimals.AddText(text);
  field = FieldTypeFromStats(decimals);
  EXPECT_EQ(field.typeCode, kFieldDecimal);
  EXPECT_EQ(field.width, 6);
  EXPECT_EQ(field.precision, 3);

  StatsCalculator mixed(3);
  for (const char* text : {"12", "n/a", "7.5"}) mixed.AddText(text);
  field = FieldTypeFromStats(mixed);
  EXPECT_EQ(field.typeCode, kFieldChar);
  EXPECT_EQ(field.width, 3);

  field = FieldTypeFromStats(StatsCalculator(3));
  EXPECT_EQ(field.typeCode, kFieldChar);
  EXPECT_EQ(field.width, 1);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "foundation/colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/constants.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

struct Checkpoint {
  int index;
  Colour colour;
};

void ExpectEntries(const COLOURS& table, std::initializer_list<Checkpoint> points, const char* what) {
  ASSERT_EQ(table.colours.size(), 256u) << what;
  for (const Checkpoint& p : points) {
    EXPECT_EQ(table.ColourAt(p.index), p.colour) << what << " entry " << p.index;
  }
}

TEST(COLOURS, BuiltInTablesAtTheirSegmentBoundaries) {
  ExpectEntries(COLOURS(kLuPseudo, false),
                {{0, RGBColour(0, 0, 255)},
                 {85, RGBColour(0, 255, 255)},
                 {86, RGBColour(3, 255, 253)},
                 {169, RGBColour(252, 255, 4)},
                 {170, RGBColour(255, 255, 0)},
                 {171, RGBColour(255, 253, 0)},
                 {172, RGBColour(255, 250, 0)},
                 {255, RGBColour(255, 1, 0)}},
                "luPSEUDO");
  ExpectEntries(COLOURS(kLuRainbow, false),
                {{0, RGBColour(0, 0, 255)},     {1, RGBColour(0, 3, 255)},     {63, RGBColour(0, 251, 255)},
                 {64, RGBColour(0, 255, 251)},  {126, RGBColour(0, 255, 3)},   {127, RGBColour(0, 255, 0)},
                 {128, RGBColour(3, 255, 0)},   {133, RGBColour(23, 255, 0)},  {134, RGBColour(26, 255, 0)},
                 {146, RGBColour(74, 255, 0)},  {147, RGBColour(77, 255, 0)},  {158, RGBColour(121, 255, 0)},
                 {159, RGBColour(126, 255, 0)}, {160, RGBColour(129, 255, 0)}, {172, RGBColour(177, 255, 0)},
                 {173, RGBColour(180, 255, 0)}, {185, RGBColour(228, 255, 0)}, {186, RGBColour(231, 255, 0)},
                 {192, RGBColour(255, 255, 0)}, {193, RGBColour(255, 251, 0)}, {202, RGBColour(255, 215, 0)},
                 {203, RGBColour(255, 210, 0)}, {223, RGBColour(255, 130, 0)}, {224, RGBColour(255, 124, 0)},
                 {244, RGBColour(255, 44, 0)},  {245, RGBColour(255, 39, 0)},  {254, RGBColour(255, 3, 0)},
                 {255, RGBColour(255, 0, 0)}},
                "luRAINBOW");
  ExpectEntries(COLOURS(kLuGrey, false),
                {{0, RGBColour(0, 0, 0)},
                 {128, RGBColour(128, 128, 128)},
                 {254, RGBColour(254, 254, 254)},
                 {255, RGBColour(255, 255, 254)}},
                "grey");
  ExpectEntries(COLOURS(kLuGrey, true),
                {{0, RGBColour(255, 255, 254)}, {1, RGBColour(254, 254, 254)}, {255, RGBColour(0, 0, 0)}},
                "inverse grey");
}

TEST(COLOURS, InvertedTablesAreTheReverseWhicheverWayTheyAreAsked) {
  const COLOURS pseudo(kLuPseudo, false), rainbow(kLuRainbow, false);
  const COLOURS tables[][3] = {
      {COLOURS(kLuPseudo, true), COLOURS(kLuPseudoInv, false), COLOURS(kLuPseudoInv, true)},
      {COLOURS(kLuRainbow, true), COLOURS(kLuRainbowInv, false), COLOURS(kLuRainbowInv, true)},
  };
  for (int i = 0; i < 256; ++i) {
    for (const COLOURS& t : tables[0]) ASSERT_EQ(t.ColourAt(i), pseudo.ColourAt(255 - i)) << i;
    for (const COLOURS& t : tables[1]) ASSERT_EQ(t.ColourAt(i), rainbow.ColourAt(255 - i)) << i;
  }
  EXPECT_EQ(COLOURS(7, false).colours, pseudo.colours);  // unknown numbers give luPSEUDO

  COLOURS table(kLuRainbow, false);
  table.name = "kept";
  table.colourColumn = 3;
  table.SetRange(0, 10);
  table.BuildPseudoInverse();
  EXPECT_EQ(table.colours, tables[0][1].colours);
  EXPECT_EQ(table.name, "kept");
  EXPECT_EQ(table.colourColumn, 3);
  EXPECT_TRUE(table.valid);
  table.MakeTable(kLuGrey, false);
  table.MakeTable(kLuGrey, false);
  EXPECT_EQ(table.colours.size(), 256u);
  EXPECT_FALSE(table.valid);
  EXPECT_EQ(table.colourColumn, -1);
  EXPECT_EQ(table.GetMin(), 1e32f);
}

TEST(COLOURS, ColourOfAndIndexOfOverARange) {
  COLOURS table(kLuRainbow, false);
  EXPECT_EQ(table.ColourOf(50), 0u);  // no range yet
  ASSERT_TRUE(table.SetRange(0, 100));
  const struct {
    float value;
    bool invert;
    int entry;
  } cases[] = {{0, false, 0},     {100, false, 255}, {50, false, 127}, {-5, false, 0},
               {150, false, 255}, {0, true, 255},    {100, true, 0},   {50, true, 128}};
  for (const auto& c : cases) {
    EXPECT_EQ(table.ColourOf(c.value, c.invert), table.colours[static_cast<std::size_t>(c.entry)])
        << c.value << (c.invert ? " inverted" : "");
  }
  EXPECT_EQ(table.ColourOf(50), RGBColour(0, 255, 0));
  EXPECT_EQ(table.ColourOf(std::nanf("")), table.colours[0]);
  EXPECT_EQ(table.IndexOf(150), 382);
  EXPECT_EQ(table.IndexOf(-5), -12);
  EXPECT_EQ(table.IndexOf(3e38f), std::numeric_limits<int>::max());
  EXPECT_EQ(table.ColourAt(-1), 0u);
  EXPECT_EQ(table.ColourAt(300), table.colours[255]);

  EXPECT_FALSE(table.SetRange(5, 5));
  EXPECT_FALSE(table.valid);
  for (float v : {0.0f, 5.0f, 100.0f}) EXPECT_EQ(table.ColourOf(v), 0u);
  EXPECT_EQ(table.IndexOf(50), 0);
}

TEST(COLOURS, LoadTableReadsColourFilesAndBuiltInNames) {
  test::TempDir dir;
  const std::string path = dir.File("three.lut");
  test::WriteFileBytes(path,
                       "Index Red Green Blue\r\n0 0 0 65535\r\n# comment\n1 0 65535 0\r2,65535,0,0\r\n");
  const Colour blue = RGBColour(0, 0, 255), green = RGBColour(0, 255, 0), red = RGBColour(255, 0, 0);

  COLOURS table(kLuGrey, false);
  table.SetRange(0, 2.55f);
  table.name = "mine";
  table.LoadTable(path, false);
  EXPECT_EQ(table.colours, (std::vector<Colour>{blue, green, red}));
  EXPECT_TRUE(table.valid);  // a file load keeps range and name
  EXPECT_EQ(table.name, "mine");
  EXPECT_EQ(table.ColourOf(0.015f), green);  // index 1
  EXPECT_EQ(table.ColourOf(0.03f), red);     // index 3: past the end takes the last
  EXPECT_EQ(table.ColourOf(2.55f), red);     // index 255
  table.LoadTable(path, true);
  EXPECT_EQ(table.colours, (std::vector<Colour>{red, green, blue}));

  // A file without a usable row leaves an empty table that colours black.
  test::WriteFileBytes(dir.File("empty.lut"), "no colours here\r\n");
  table.LoadTable(dir.File("empty.lut"), false);
  EXPECT_TRUE(table.colours.empty());
  EXPECT_EQ(table.ColourAt(0), 0u);
  EXPECT_EQ(table.ColourOf(1.0f), 0u);

  table.LoadTable("luGREY", true);
  EXPECT_EQ(table.colours, COLOURS(kLuGrey, true).colours);
  table.LoadTable("luRAINBOW_inv", true);
  EXPECT_EQ(table.colours, COLOURS(kLuRainbowInv, false).colours);
  table.LoadTable("lugrey", false);  // names compare exactly: nothing changes
  EXPECT_EQ(table.colours, COLOURS(kLuRainbowInv, false).colours);
  table.LoadTable(dir.File("missing.lut"), false);
  EXPECT_EQ(table.colours, COLOURS(kLuRainbowInv, false).colours);
}

TEST(COLOURS, ColourFilesAreReadInTheUnitsTheirLargestChannelTells) {
  test::TempDir dir;
  // The same three colours, orange (255, 128, 0), a dark grey (64, 64, 64) and white, written in
  // each of the three forms a colour file may have.
  struct Case {
    const char* what;
    const char* rows;
  } cases[] = {
      {"16-bit", "0 65535 32768 0\r\n1 16384 16384 16384\r\n2 65535 65535 65535\r\n"},
      {"0 to 255", "0,255,128,0\r\n1,64,64,64\r\n2,255,255,255\r\n"},
      {"0 to 1", "index red green blue\r\n0 1.0 0.50196 0\r\n1 0.25098 0.25098 0.25098\r\n2 1 1 1\r\n"},
  };
  const std::vector<Colour> expected{RGBColour(255, 128, 0), RGBColour(64, 64, 64), RGBColour(255, 255, 255)};
  for (const Case& c : cases) {
    const std::string path = dir.Write(std::string(c.what) + ".lut", c.rows);
    COLOURS table(kLuRainbow, false);
    table.LoadTable(path, false);
    EXPECT_EQ(table.colours, expected) << c.what;
  }
}

TEST(COLOURS, ColourBarScaleStepsAFourThousandAndNinetySixthOfTheRange) {
  COLOURS table(kLuRainbow, false);
  table.SetRange(0, 4096);
  const ColourBarScale scale = MakeColourBarScale(table);
  ASSERT_EQ(scale.values.size(), 4095u);
  ASSERT_EQ(scale.colours.size(), 4095u);
  EXPECT_EQ(scale.values[0], 0.0);
  EXPECT_EQ(scale.values[1], 1.0);
  EXPECT_EQ(scale.values[4094], 4094.0);
  EXPECT_EQ(scale.colours[0], table.colours.front());
  EXPECT_EQ(scale.colours[4094], table.ColourOf(4094));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

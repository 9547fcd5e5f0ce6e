#include "data/table/mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "platform/scripted_prompts.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

struct Table {
  std::vector<CellRow> rows;
  int columns = 0;
};

Table MakeTable(const std::vector<std::string>& lines) {
  Table table;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = SplitFields(line);
    table.columns = std::max(table.columns, static_cast<int>(cells.size()));
    table.rows.emplace_back(std::span<const std::string>(cells));
  }
  return table;
}

const std::vector<std::string> kExample = {"3 2 2", "1000 5000 300", "3*50", "2*100", "10 20"};

TEST(Mesh, ReadsWidthsWrittenInAnyLayout) {
  const std::vector<std::vector<std::string>> layouts = {
      kExample,
      {"3 2 2", "1000 5000 300", "50,50,50", "100 100 10 20"},
      {"3,2,2", "1000,5000,300", "50", "2*50 2*100", "10", "20", "99 99"},  // extra widths ignored
  };
  for (const auto& lines : layouts) {
    const Table table = MakeTable(lines);
    mesh m;
    ASSERT_TRUE(ReadMesh(m, table.rows, table.columns)) << lines[2];
    EXPECT_TRUE(m.parsed);
    EXPECT_EQ(m.xWidths, (std::vector<double>{50, 50, 50}));
    EXPECT_EQ(m.yWidths, (std::vector<double>{100, 100}));
    EXPECT_EQ(m.zWidths, (std::vector<double>{10, 20}));
    EXPECT_EQ(m.originX, 1000.0f);
    EXPECT_EQ(m.originZ, 300.0f);
  }
}

TEST(Mesh, RejectsUnusableTables) {
  const std::vector<std::vector<std::string>> bad = {
      {"3 2 2", "1000 5000 300", "3*50 100 10"},                     // too few widths
      {"3 2 2", "1000 5000 300", "0*50 3*abc 3*50", "2*100", "10"},  // no-width cells
      {"East North", "1 2", "3 4"},                                  // no counts at all
      {"0 2 2", "0 0 0", "2*100 10 20"},                             // a zero count
      {},
  };
  for (const auto& lines : bad) {
    const Table table = MakeTable(lines);
    mesh m;
    EXPECT_FALSE(ReadMesh(m, table.rows, table.columns)) << (lines.empty() ? "" : lines[0]);
    EXPECT_FALSE(m.parsed);
    EXPECT_TRUE(MeshCellLines(m).empty());
  }
}

// A few bytes must not ask for gigabytes of widths.
TEST(Mesh, HostileCountsAreRefusedWithAMessage) {
  const std::vector<std::vector<std::string>> hostile = {
      {"100000000 100000000 100000000", "0 0 0", "100000000*1 100000000*1 100000000*1"},
      {"2147483647 1 1", "0 0 0", "2147483647*1 1 1"},
      {"2000 2000 2000", "0 0 0", "2000*1 2000*1 2000*1"},  // 8e9 cells
  };
  for (const auto& lines : hostile) {
    ScriptedPrompts script;
    ScopedPrompts installed(script);
    const Table table = MakeTable(lines);
    mesh m;
    EXPECT_FALSE(ReadMesh(m, table.rows, table.columns)) << lines[0];
    EXPECT_TRUE(m.xWidths.empty()) << lines[0];
    EXPECT_EQ(script.Log().size(), 1u) << lines[0];
  }
}

TEST(Mesh, RereadAfterFailureDoesNotPileUpWidths) {
  const Table shortTable = MakeTable({"3 2 2", "1000 5000 300", "3*50 2*100"});
  mesh m;
  EXPECT_FALSE(ReadMesh(m, shortTable.rows, shortTable.columns));
  EXPECT_FALSE(ReadMesh(m, shortTable.rows, shortTable.columns));
  EXPECT_EQ(m.xWidths.size(), 3u);
  EXPECT_EQ(m.yWidths.size(), 2u);
  const Table full = MakeTable(kExample);
  EXPECT_TRUE(ReadMesh(m, full.rows, full.columns));
  EXPECT_EQ(m.zWidths, (std::vector<double>{10, 20}));
}

TEST(Mesh, Corners) {
  const Table table = MakeTable(kExample);
  mesh m;
  ASSERT_TRUE(ReadMesh(m, table.rows, table.columns));
  double x = 0, y = 0, z = 0;
  m.CellCorner(1, 2, 1, x, y, z);
  EXPECT_EQ(x, 1050.0);
  EXPECT_EQ(y, 5200.0);
  EXPECT_EQ(z, 290.0);
  m.PlanCorner(99, 0, x, y);  // beyond the widths: all of them
  EXPECT_EQ(x, 1150.0);
  EXPECT_EQ(y, 5000.0);
}

TEST(Mesh, CellLines) {
  const Table table = MakeTable(kExample);
  mesh m;
  ASSERT_TRUE(ReadMesh(m, table.rows, table.columns));
  const std::vector<std::string> lines = MeshCellLines(m);
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[0], "X,Y,Z,Line,Plane");
  EXPECT_EQ(lines[1], "1000.00,5000.00,300.00,1,1");
  EXPECT_EQ(lines[2], "1000.00,5200.00,300.00,1,1");
  EXPECT_EQ(lines[3], "1000.00,5200.00,270.00,1,1");
  EXPECT_EQ(lines[5], "1000.00,5000.00,300.00,1,1");  // closed
  EXPECT_EQ(lines[6], "1050.00,5000.00,300.00,2,1");
  EXPECT_EQ(lines[21], "1000.00,5000.00,300.00,5,2");
  EXPECT_EQ(lines[22], "1150.00,5000.00,300.00,5,2");
  EXPECT_EQ(lines[36], "1000.00,5000.00,300.00,8,3");
  EXPECT_EQ(lines[41], "1000.00,5000.00,290.00,9,3");
  EXPECT_EQ(lines[50], "1000.00,5000.00,270.00,10,3");
}

// Origins and corners of a mesh on projected coordinates keep their decimetres: an easting near
// 500,000 or a northing near 7,000,000 has no room for them in single precision.
TEST(Mesh, ProjectedOriginsKeepTheirDecimals) {
  struct Case {
    const char* origin;
    const char* widths;
    const char* firstLine;  // the first corner of the first rectangle
    const char* farCorner;  // ExportCellLines' second corner of the last plane across x
  };
  const Case cases[] = {
      {"512345.6 6987654.3 412.7", "2*12.5 1*0.1 1*3.3", "512345.60,6987654.30,412.70,1,1",
       "512370.60,6987654.40,412.70,3,1"},
      {"-2234567.8 -3987654.1 -1250.3", "2*0.7 1*0.9 1*1.1", "-2234567.80,-3987654.10,-1250.30,1,1",
       "-2234566.40,-3987653.20,-1250.30,3,1"},
      {"498765.05 7012345.05 0", "2*2.5 1*1.25 1*1", "498765.05,7012345.05,0.00,1,1",
       "498770.05,7012346.30,0.00,3,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    const Table table = MakeTable({"2 1 1", c.origin, c.widths});
    mesh m;
    ASSERT_TRUE(ReadMesh(m, table.rows, table.columns));
    const std::vector<std::string> lines = MeshCellLines(m);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[1], c.firstLine);
    EXPECT_EQ(lines[12], c.farCorner);
    double x = 0, y = 0;
    m.PlanCorner(0, 0, x, y);
    EXPECT_EQ(x, ToDouble(SplitFields(c.origin)[0], 0));
    EXPECT_EQ(y, ToDouble(SplitFields(c.origin)[1], 0));
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// Derived columns on generated logs: the eU3O8 grade, velocity from slowness and the
// reflection coefficient against R = (Z2 - Z1) / (Z2 + Z1) with Z = velocity x density.

#include "tools/derived_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "foundation/conversions.h"
#include "foundation/stats.h"
#include "tests/data/table/table_from_text.h"
#include "tests/support/las_logs.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr double kNull = -999.25;

FileGrid LoadLog(const std::vector<test::LogRow>& rows) {
  test::TempDir folder;
  const std::string path = folder.File("log.las");
  test::WriteFileBytes(path, test::LasLogText(rows));
  return FileGrid(path);
}

// 200 rows at 0.1 m from 100 m; gamma null on every 17th row.
std::vector<test::LogRow> GammaLog() {
  std::vector<test::LogRow> rows;
  for (int i = 0; i < 200; ++i) rows.push_back({100 + 0.1 * i, 250, 2.5, i % 17 == 5 ? kNull : 100.0 * i});
  return rows;
}

std::string Column(const FileGrid& table, int column, int row) { return table.Cell(column, row); }

TEST(DerivedColumns, GradeColumnOnALog) {
  FileGrid table = LoadLog(GammaLog());
  ASSERT_EQ(table.columnCount, 4);
  ASSERT_EQ(table.rowCount, 202);
  GammaPage page;
  AppendDerivedColumn(table, kGradeColumnName, GradeColumnTexts(table, 3, page.Factors()));
  EXPECT_EQ(table.columnCount, 5);
  EXPECT_FALSE(table.statsMade);
  EXPECT_EQ(Column(table, 4, 0), "eU3O8.%");
  EXPECT_EQ(Column(table, 4, 1), "-999.250");  // the units row
  for (int i = 0; i < 200; ++i) {
    const std::string expected = i % 17 == 5 ? "-999.250" : GradeText(page.Grade(100.0f * i));
    ASSERT_EQ(Column(table, 4, i + 2), expected) << i;
  }
  EXPECT_EQ(Column(table, 4, 5), " 0.020");  // 300 CPS
  // The raw line follows, so a tool reading the line again finds the new cell.
  EXPECT_EQ(table.RawLine(5), "100.3000 250.0000 2.5000 300.000,\" 0.020\"");
  EXPECT_EQ(test::TableOf(table.RawLine(5)).Cell(4, 0), " 0.020");
  EXPECT_EQ(Column(table, 4, 7), "-999.250");
}

TEST(DerivedColumns, Velocity) {
  FileGrid table = test::TableOf("Depth,DT\n1,250\n2,0\n3,-99999.99\n4,-99999\n5,x\n6,125\n7,-999.25\n");
  const std::vector<std::string> metres = VelocityTexts(table, 1, false);
  EXPECT_EQ(metres, (std::vector<std::string>{"4000.00", "-99999.9921875", "-99999.9921875", "-99999.9921875",
                                              "-99999.9921875", "8000.00", "-1000.75"}));
  EXPECT_EQ(VelocityTexts(table, 1, true).front(), "1219.20");
  table.nullValue = -999.25f;
  EXPECT_EQ(VelocityTexts(table, 1, false)[6], "-999.25");
  AppendDerivedColumn(table, kVelocityColumnName, metres);
  EXPECT_EQ(table.Cell(2, 0), "Vel.ms");
  EXPECT_EQ(table.Cell(2, 6), "8000.00");
  EXPECT_EQ(table.Cell(2, 7), "-1000.75");
}

// Logs with one change of velocity and density at the middle depth.
std::vector<test::LogRow> StepLog(int count, double velocityBelow, double densityBelow) {
  std::vector<test::LogRow> rows;
  for (int i = 0; i < count; ++i) {
    const bool below = i >= count / 2;
    rows.push_back(
        {10 + 0.1 * i, 1e6 / (below ? 2000 * velocityBelow : 2000), below ? 2 * densityBelow : 2.0, 0});
  }
  return rows;
}

// Velocity in column 4 as the velocity tool appends it, density in column 2.
std::vector<std::string> Reflectance(FileGrid& table, double halfWidth) {
  AppendDerivedColumn(table, kVelocityColumnName, VelocityTexts(table, 1, false));
  return ReflectanceTexts(table, 4, 2, halfWidth);
}

TEST(DerivedColumns, HalfWindowFromTheDepthSteps) {
  FileGrid table = LoadLog(StepLog(400, 1, 1));
  const int n = HalfWindowSamples(table, 5.0);
  EXPECT_GE(n, 49);
  EXPECT_LE(n, 51);
  EXPECT_EQ(HalfWindowSamples(table, 1e9), 399);  // never reached: every step
  // A depth that is no number is skipped instead of ending the walk with a huge step.
  FileGrid gaps = test::TableOf("D,V\nm,u\n0,1\n1,1\nx,1\n3,1\n4,1\n5,1\n");
  gaps.firstDataRow = 2;
  EXPECT_EQ(HalfWindowSamples(gaps, 3.0), 3);
  EXPECT_EQ(ReflectanceColumnName(HalfWidthValue("5.0")), "Refl_5.0.na");
  EXPECT_EQ(ReflectanceColumnName(HalfWidthValue("wide")), "Refl_2.5.na");
}

TEST(DerivedColumns, ReflectanceOfAnImpedanceStep) {
  const struct {
    double velocity, density;
    const char* atStep;
  } cases[] = {{1, 1, "0.00000"}, {2, 1, "0.33333"}, {2, 2, "0.60000"}};
  for (const auto& c : cases) {
    FileGrid table = LoadLog(StepLog(400, c.velocity, c.density));
    const std::vector<std::string> r = Reflectance(table, 5.0);
    ASSERT_EQ(r.size(), 401u);  // the units row and 400 rows
    const int n = HalfWindowSamples(table, 5.0);
    // Row i of the log is text i + 1; the first row below the step is log row 200.
    EXPECT_EQ(r[201], c.atStep);
    const double z1 = 2000 * 2.0, z2 = 2000 * c.velocity * 2 * c.density;
    EXPECT_EQ(r[201], FloatText((z2 - z1) / (z2 + z1), 7, 5));
    // Away from the step both windows see one impedance.
    EXPECT_EQ(r[201 - n - 1], "0.00000");
    EXPECT_EQ(r[201 + n + 1], "0.00000");
    // Null near both ends and in the units row.
    EXPECT_EQ(r[0], "-999.25");
    EXPECT_EQ(r[n - 1], "-999.25");
    EXPECT_EQ(r[n], "0.00000");
    EXPECT_EQ(r[400 - n + 1], "-999.25");
    EXPECT_EQ(r[400 - n], "0.00000");
  }
}

// Windows of uneven values: every coefficient is the one GetMean's means give.
TEST(DerivedColumns, ReflectanceUsesTheWindowMeans) {
  std::vector<test::LogRow> rows;
  for (int i = 0; i < 120; ++i)
    rows.push_back({0.1 * i, 1e6 / (1000 + 37.3 * (i % 13)), 1.7 + 0.013 * (i % 7), 0});
  FileGrid table = LoadLog(rows);
  const std::vector<std::string> r = Reflectance(table, 1.0);
  const int n = HalfWindowSamples(table, 1.0);
  for (int row = 1 + n; row <= 121 - n; ++row) {
    StatsCalculator v1(-1.0), d1(-1.0), v2(-1.0), d2(-1.0);
    // The block starts at the units row, which adds nothing: the upper window holds n - 1 rows.
    for (int k = row - n + 1; k < row; ++k) {
      v1.AddValue(table.CellFloat(4, k), false);
      d1.AddValue(table.CellFloat(2, k), false);
    }
    for (int k = row; k < row + n; ++k) {
      v2.AddValue(table.CellFloat(4, k), false);
      d2.AddValue(table.CellFloat(2, k), false);
    }
    const float z1 = static_cast<float>(v1.GetMean() * d1.GetMean());
    const float z2 = static_cast<float>(v2.GetMean() * d2.GetMean());
    const float s = z1 + z2;
    ASSERT_EQ(r[row - 1], FloatText(static_cast<float>((z2 - z1) / s), 7, 5)) << row;
  }
}

TEST(DerivedColumns, ReflectanceStaysInsideTheValidBlock) {
  std::vector<test::LogRow> rows = StepLog(400, 2, 1);
  rows[100].density = kNull;   // above the middle: the block starts here
  rows[330].slowness = kNull;  // below: the block ends here
  FileGrid table = LoadLog(rows);
  const std::vector<std::string> r = Reflectance(table, 5.0);
  const int n = HalfWindowSamples(table, 5.0);
  const int top = 102, bottom = 332;  // table rows of the invalid log rows
  for (int row = 2; row < 402; ++row) {
    const bool inside = row >= top + n && row <= bottom - n;
    ASSERT_EQ(r[row - 1] == "-999.25", !inside) << row;
  }
  EXPECT_EQ(r[201], "0.33333");
  // Fewer than two data rows: no window, every row null.
  FileGrid tiny = LoadLog({{1, 250, 2, 0}});
  EXPECT_EQ(Reflectance(tiny, 5.0), (std::vector<std::string>{"-999.25", "-999.25"}));
}

// A log recorded upwards (depth decreasing down the table) gives every depth the coefficient the
// same log gives it in depth order.
TEST(DerivedColumns, ReflectanceOfALogThatRunsUpwards) {
  FileGrid down = LoadLog(StepLog(400, 2, 1));
  std::vector<test::LogRow> reversed = StepLog(400, 2, 1);
  std::reverse(reversed.begin(), reversed.end());
  FileGrid up = LoadLog(reversed);
  EXPECT_EQ(HalfWindowSamples(up, 5.0), HalfWindowSamples(down, 5.0));
  const std::vector<std::string> rDown = Reflectance(down, 5.0);
  const std::vector<std::string> rUp = Reflectance(up, 5.0);
  ASSERT_EQ(rUp.size(), rDown.size());
  std::map<std::string, std::string> byDepth;
  for (std::size_t i = 0; i < rDown.size(); ++i) byDepth[down.Cell(0, static_cast<int>(i) + 1)] = rDown[i];
  int compared = 0;
  EXPECT_EQ(rUp[0], "-999.25");  // the units row
  for (std::size_t i = 1; i < rUp.size(); ++i) {
    const std::string depth = up.Cell(0, static_cast<int>(i) + 1);
    ASSERT_EQ(rUp[i], byDepth[depth]) << depth;
    if (rUp[i] != "-999.25") ++compared;
  }
  EXPECT_GT(compared, 250);
  // The first depth below the step sees the faster rock below it.
  for (std::size_t i = 1; i < rUp.size(); ++i) {
    if (up.Cell(0, static_cast<int>(i) + 1) == "30.0000") {
      EXPECT_EQ(rUp[i], "0.33333");
    }
  }
}

TEST(DerivedColumns, SpreadColumn) {
  const std::vector<std::string> column{"top", "GR", "1", "2.50", "x", "4", "5"};
  EXPECT_EQ(SpreadColumn(column, 2, 1),
            (std::vector<std::string>{"", "T(x)GR", "1", "", "2.5", "", "-1E32"}));
  EXPECT_EQ(SpreadColumn(column, 0, -1),
            (std::vector<std::string>{"-1E32", "", "-1E32", "", "1", "", "2.5"}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

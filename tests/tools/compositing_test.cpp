#include "tools/compositing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/comma_text.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// A table from comma lines; the first fixedRows lines are header rows, the data starts after.
struct Table {
  std::vector<CellRow> rows;
  int columns = 0;

  explicit Table(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      rows.emplace_back(SplitFields(line));
      columns = std::max(columns, rows.back().Size());
    }
  }
  CompositingRequest Request(int hole, int depth, int value, bool caseSensitive = true, bool fromTo = false,
                             int fixedRows = 1, int firstDataRow = 1) const {
    CompositingRequest request;
    request.columnCount = columns;
    request.rowCount = static_cast<int>(rows.size());
    request.fixedRows = fixedRows;
    request.firstDataRow = firstDataRow;
    request.holeColumn = hole;
    request.depthColumn = depth;
    request.compositingColumn = value;
    request.caseSensitive = caseSensitive;
    request.fromTo = fromTo;
    return request;
  }
  CompositingResult Run(const CompositingRequest& request) const {
    return Composite(request,
                     [this](int row) -> const CellRow& { return rows[static_cast<std::size_t>(row)]; });
  }
};

// Each output row as comma text (an empty cell gives nothing between its commas).
std::vector<std::string> Lines(const CompositingResult& result) {
  std::vector<std::string> lines;
  for (const CellRow& row : result.rows) {
    EXPECT_EQ(row.Size(), result.columnCount);
    std::vector<std::string> cells;
    for (int c = 0; c < row.Size(); ++c) cells.emplace_back(row.Cell(c));
    lines.push_back(CommaText(cells));
  }
  return lines;
}

const std::vector<std::string> kHoles = {"Hole,From,To,Rock,Note",
                                         "H1,0,1,A,x",
                                         "H1,1,2,A,y",
                                         "H1,2,3,B,z",
                                         "H1,3,4,B,",
                                         "H1,4,5,A,w",
                                         "H2,0,1,A,v",
                                         "H2,1,2,a,u"};

TEST(Compositing, RunsOfConsecutiveValues) {
  struct Case {
    const char* name;
    int hole;
    bool caseSensitive, fromTo;
    std::vector<std::string> expected;
  };
  const std::string header = "Hole,From,To,Rock,Note,Depth_from,Depth_to";
  const std::vector<Case> cases = {
      {"repeats that are not consecutive are separate runs; a hole change splits",
       0,
       true,
       false,
       {header, "H1,0,1,A,x,0,1", "H1,2,3,B,z,2,3", "H1,4,5,A,w,4,4", "H2,0,1,A,v,0,0", "H2,1,2,a,u,1,1"}},
      {"without a hole column the value runs on across holes",
       -1,
       true,
       false,
       {header, "H1,0,1,A,x,0,1", "H1,2,3,B,z,2,3", "H1,4,5,A,w,4,0", "H2,1,2,a,u,1,1"}},
      {"ignoring case joins a and A",
       0,
       false,
       false,
       {header, "H1,0,1,A,x,0,1", "H1,2,3,B,z,2,3", "H1,4,5,A,w,4,4", "H2,0,1,A,v,0,1"}},
      {"from-to takes the end depth of the last row",
       0,
       false,
       true,
       {header, "H1,0,1,A,x,0,2", "H1,2,3,B,z,2,4", "H1,4,5,A,w,4,5", "H2,0,1,A,v,0,2"}},
      {"a hole column beyond the table never splits",
       9,
       true,
       false,
       {header, "H1,0,1,A,x,0,1", "H1,2,3,B,z,2,3", "H1,4,5,A,w,4,0", "H2,1,2,a,u,1,1"}},
  };
  const Table table(kHoles);
  for (const Case& c : cases) {
    const CompositingResult result = table.Run(table.Request(c.hole, 1, 3, c.caseSensitive, c.fromTo));
    EXPECT_EQ(result.error, "") << c.name;
    EXPECT_EQ(result.columnCount, 7) << c.name;
    EXPECT_EQ(result.fixedRows, 1) << c.name;
    EXPECT_EQ(Lines(result), c.expected) << c.name;
  }
}

TEST(Compositing, CaseFoldingCoversAccentedLetters) {
  EXPECT_TRUE(SameTextIgnoringCase("Sand", "SAND"));
  EXPECT_FALSE(SameTextIgnoringCase("Sand", "Sandy"));
  EXPECT_TRUE(SameTextIgnoringCase("gr\xC3\xA8s", "GR\xC3\x88S"));  // UTF-8 è and È
  EXPECT_TRUE(SameTextIgnoringCase("gr\xE8s", "GR\xC8S"));          // Latin-1 è and È
  EXPECT_FALSE(SameTextIgnoringCase("gr\xC3\xA8s", "gres"));

  const Table table({"Depth,End,Rock", "1,2,Sand", "2,3,SAND", "3,4,sand", "4,5,Clay"});
  EXPECT_EQ(Lines(table.Run(table.Request(-1, 0, 2, false))),
            (std::vector<std::string>{"Depth,End,Rock,Depth_from,Depth_to", "1,2,Sand,1,3", "4,5,Clay,4,4"}));
  EXPECT_EQ(Lines(table.Run(table.Request(-1, 0, 2, true))).size(), 5u);
}

TEST(Compositing, OneDataRowAndNoDataRow) {
  const Table one({"Depth,End,Rock", "7.5,8,Sand"});
  EXPECT_EQ(Lines(one.Run(one.Request(-1, 0, 2))),
            (std::vector<std::string>{"Depth,End,Rock,Depth_from,Depth_to", "7.5,8,Sand,7.5,7.5"}));
  EXPECT_EQ(Lines(one.Run(one.Request(-1, 0, 2, true, true))).back(), "7.5,8,Sand,7.5,8");

  const Table none({"Depth,End,Rock", "m,m,code"});
  const CompositingResult result = none.Run(none.Request(-1, 0, 2, true, false, 2, 2));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(Lines(result),
            (std::vector<std::string>{"Depth,End,Rock,Depth_from,Depth_to", "m,m,code,Depth_from,Depth_to"}));
}

TEST(Compositing, HeaderRowsAreTheFixedRows) {
  // Two fixed rows; the data starts at row 3, so row 2 is neither header nor data.
  const Table table({"Depth,End,Rock", "m,m,code", "skipped,x,y", "1,2,A", "2,3,A"});
  EXPECT_EQ(Lines(table.Run(table.Request(-1, 0, 2, true, false, 2, 3))),
            (std::vector<std::string>{"Depth,End,Rock,Depth_from,Depth_to", "m,m,code,Depth_from,Depth_to",
                                      "1,2,A,1,2"}));
}

TEST(Compositing, UnfitColumnsAreRefused) {
  const Table table(kHoles);
  for (const auto& [depth, value] :
       std::vector<std::pair<int, int>>{{4, 3}, {-1, 3}, {1, -1}, {1, 5}, {5, 3}}) {
    const CompositingResult result = table.Run(table.Request(0, depth, value));
    EXPECT_EQ(result.error, "Select appropriate fields!") << depth << " " << value;
    EXPECT_TRUE(result.rows.empty());
  }
}

TEST(Compositing, ShortRowsReadEmptyCells) {
  const Table table({"Depth,End,Rock,Extra", "1,2,A", "2,3,A,e", "3,4"});
  EXPECT_EQ(
      Lines(table.Run(table.Request(-1, 0, 2))),
      (std::vector<std::string>{"Depth,End,Rock,Extra,Depth_from,Depth_to", "1,2,A,,1,2", "3,4,,,3,3"}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

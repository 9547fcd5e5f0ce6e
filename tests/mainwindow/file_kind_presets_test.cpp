#include "mainwindow/file_kind_presets.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(FileKindPresets, FirstMatchingRuleWins) {
  struct Case {
    const char* path;
    FileKindRule rule;
  };
  const Case cases[] = {
      {"/d/survey.WOR", FileKindRule::Workspace},
      {"/d/rx01.BI^", FileKindRule::BinHeader},
      {"/d/a.fullwave_SHRED.csv", FileKindRule::FullwaveShred},
      // Letter case counts for the shredded full-wave name.
      {"/d/x.fullwave_shred.csv", FileKindRule::None},
      {"/d/inv.Out", FileKindRule::InversionOut},
      {"/d/line.cdi", FileKindRule::Cdi},
      // Every name holding "log" takes the logging rule before ".des", ".hst" and ".lst".
      {"/d/results_RunSQL.log", FileKindRule::LoggingFile},
      {"/d/Catalog.des", FileKindRule::LoggingFile},
      {"/logs/plain.csv", FileKindRule::None},
      {"/d/a.des", FileKindRule::Description},
      {"/d/a.hst", FileKindRule::Histogram},
      {"/d/survey.LST", FileKindRule::FileList},
      // A .wor holding "log" in its name is still a workspace.
      {"/d/logger.wor", FileKindRule::Workspace},
      {"/d/plain.csv", FileKindRule::None},
  };
  for (const Case& c : cases) EXPECT_EQ(FileKindPresetFor(c.path, {}, 20).rule, c.rule) << c.path;
}

TEST(FileKindPresets, PlotColumnsByHeaderElseFixed) {
  struct Case {
    const char* path;
    std::vector<std::string> firstRow;
    int columns;
    int x, y, colourBy, line;
  };
  const Case cases[] = {
      // Found lower-cased by their start, the leftmost first; "PltPt" is no "pltpte".
      {"/d/inv.out", {"id", "PltPt", "DEPTH_m", "depth", "Phz1", "PLTPTE"}, 6, 1, 2, 4, 5},
      // No headers: the fixed columns 4, 5, 14 and 11.
      {"/d/inv.out", {"1", "2"}, 15, 4, 5, 14, 11},
      // A fixed column the table lacks leaves its combo without a selection.
      {"/d/inv.out", {}, 6, 4, 5, -1, -1},
      {"/d/l.cdi", {"Station", "x", "y", "z", "RL", "Conductivity"}, 6, 0, 4, 5, -1},
      // "con" before "res" before "logres".
      {"/d/l.cdi", {"LogRes", "Resist", "a", "b", "c"}, 5, 1, 4, 1, -1},
      {"/d/l.cdi", {"LogRes", "a", "b", "c", "d"}, 5, 1, 4, 0, -1},
      // None of the three: the colour-by selection stays as it was.
      {"/d/l.cdi", {"a", "b", "c", "d", "e"}, 5, 1, 4, -1, -1},
      // Other rules choose no columns.
      {"/d/a.csv", {"depth", "x"}, 2, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const FileKindPreset preset = FileKindPresetFor(c.path, c.firstRow, c.columns);
    EXPECT_EQ(preset.x, c.x) << c.path << " " << c.columns;
    EXPECT_EQ(preset.y, c.y) << c.path << " " << c.columns;
    EXPECT_EQ(preset.colourBy, c.colourBy) << c.path << " " << c.columns;
    EXPECT_EQ(preset.line, c.line) << c.path << " " << c.columns;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

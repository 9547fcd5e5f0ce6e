// The colour tables that ship beside the programs, as the user picks them in the shown grid
// window: each is listed, colours the tile as its file says (0-1, 0-255 and 16-bit files alike),
// and "Grey Scale" still turns the tile grey while a table is chosen.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <filesystem>

#include "foundation/colours.h"
#include "foundation/constants.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/grid_on_screen.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::kRoadNE;
using test::kRoadNV;

// The tables as they ship: the source folder the build copies beside the programs.
const std::string kShippedTables = std::string(TESSARO_TEST_DATA_DIR) + "/../../gridwindow/lut";

class GridWindowColourTables : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
    TRastelForm::SetLutFolder(kShippedTables);
  }
  void TearDown() override {
    harness.reset();
    form.reset();
    TRastelForm::SetLutFolder("");
    SetPrompts(nullptr);
  }

  test::TempDir dir;
  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
  std::unique_ptr<test::WindowHarness> harness;
};

TEST_F(GridWindowColourTables, EveryShippedTableIsListedAndColoursTheTileAsItsFileSays) {
  const std::string grid = test::WriteRoadGrid(dir, "mag.grd");
  form = test::ShowGridWindow();
  harness = std::make_unique<test::WindowHarness>(*form, test::kLaptopScreen);
  form->OpenGridFile(grid);
  test::WindowHarness::Settle();
  QStringList listed;
  for (int i = 0; i < form->ComboBoxLUT->count(); ++i) listed << form->ComboBoxLUT->itemText(i);
  EXPECT_EQ(listed, QStringList({"grey", "inferno", "magma", "plasma", "pseudo", "rainbow", "viridis"}));

  QLabel* view = form->PanelOfItem(0)->Image();
  ASSERT_TRUE(view && harness->PointOf(*view));
  const auto lowest = [&] { return test::CellCentre(harness->Grab(harness->RectOf(*view)), 0, kRoadNV - 1); };
  const auto highest = [&] { return test::CellCentre(harness->Grab(harness->RectOf(*view)), kRoadNE - 1, 0); };
  const auto choose = [&](const QString& table) {
    const auto at = harness->PointOf(*form->ComboBoxLUT);
    ASSERT_TRUE(at);
    harness->Click(*at);
    ASSERT_TRUE(harness->ChooseListItem(table)) << table.toStdString();
    test::WindowHarness::Settle();
  };

  // The published ends of the perceptual tables (0-1 files), and the built-in tables' (0-255).
  struct Case {
    const char* table;
    QRgb lowest, highest;
  } cases[] = {
      {"viridis", qRgb(68, 1, 84), qRgb(253, 231, 37)},
      {"magma", qRgb(0, 0, 4), qRgb(252, 253, 191)},
      {"inferno", qRgb(0, 0, 4), qRgb(252, 255, 164)},
      {"plasma", qRgb(13, 8, 135), qRgb(240, 249, 33)},
      {"rainbow", qRgb(0, 0, 255), qRgb(255, 0, 0)},
      {"grey", qRgb(0, 0, 0), qRgb(255, 255, 254)},
  };
  for (const Case& c : cases) {
    choose(c.table);
    EXPECT_EQ(lowest(), c.lowest | 0xff000000u) << c.table;
    EXPECT_EQ(highest(), c.highest | 0xff000000u) << c.table;
  }

  // "Grey Scale" turns the chosen table grey; unchecked, the table comes back.
  choose("viridis");
  ASSERT_TRUE(harness->ClickText("Grey Scale"));
  test::WindowHarness::Settle();
  EXPECT_EQ(lowest(), qRgb(0, 0, 0) | 0xff000000u);
  EXPECT_EQ(highest(), qRgb(255, 255, 254) | 0xff000000u);
  ASSERT_TRUE(harness->ClickText("Grey Scale"));
  test::WindowHarness::Settle();
  EXPECT_EQ(lowest(), qRgb(68, 1, 84) | 0xff000000u);
}

TEST_F(GridWindowColourTables, TheShippedBuiltInTablesAreTheProgramsOwn) {
  const struct {
    const char* file;
    int table;
  } cases[] = {{"pseudo.lut", kLuPseudo}, {"rainbow.lut", kLuRainbow}, {"grey.lut", kLuGrey}};
  for (const auto& c : cases) {
    COLOURS read(kLuPseudoInv, false);
    read.LoadTable(kShippedTables + "/" + c.file, false);
    EXPECT_EQ(read.colours, COLOURS(c.table, false).colours) << c.file;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

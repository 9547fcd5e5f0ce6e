// The grid window's tool commands driven through its menu items on the real window, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "foundation/settings.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "gridwindow/ui/sun_disc.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// A grid of ne x 2 cells starting at first, one apart.
std::string WriteGrid(const test::TempDir& dir, const std::string& name, float first, int ne = 3) {
  test::GrdFixture fixture;
  fixture.NE = ne;
  for (int i = 0; i < ne * 2; ++i) fixture.cells.push_back(first + static_cast<float>(i));
  return dir.Write(name, fixture.Bytes());
}

class RastelToolsTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
    form = test::ShowGridWindow();
    form->CheckBoxAutoLoadIP->setChecked(false);
  }
  void TearDown() override {
    form.reset();
    SetPrompts(nullptr);
  }
  // Opens the folder's first grid, then shows the items.
  void ShowItems(const test::TempDir& dir, const std::vector<int>& items) {
    form->OpenGridFile(dir.File("a.grd"));
    form->SelectItems(items);
    form->FileListBox1Click();
  }
  GridDataDB* GridOfItem(int item) const {
    GridTile* tile = form->PanelOfItem(item);
    return tile ? tile->Grid() : nullptr;
  }
  std::vector<std::string> SelectedNames() const {
    std::vector<std::string> names;
    for (const int item : form->SelectedItems()) names.push_back(form->FileList->Text(item));
    return names;
  }

  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
};

TEST_F(RastelToolsTest, DifferenceSavesAMinusBAndShowsAAsStoredBAndTheResult) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 10);
  WriteGrid(dir, "b.grd", 0);
  ShowItems(dir, {0, 1});
  ASSERT_TRUE(form->Difference1->isEnabled());
  EXPECT_FALSE(form->SaveGrid1->isEnabled());
  const int readBefore = form->GridsRead();
  prompts.AnswerText(dir.File("diff.grd"));
  form->Difference1->trigger();

  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"a.grd", "b.grd", "diff.grd"}));
  ASSERT_NE(GridOfItem(0), nullptr);
  EXPECT_EQ(GridOfItem(0)->CellAt(1, 1), 14.0f);  // A read again from its file
  ASSERT_NE(GridOfItem(2), nullptr);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) EXPECT_EQ(GridOfItem(2)->CellAt(column, row), 10.0f);
  EXPECT_EQ(form->GridsRead(), readBefore + 2);
  for (const int item : {0, 1, 2}) EXPECT_TRUE(form->PanelOfItem(item)->isVisible());
}

TEST_F(RastelToolsTest, DifferenceOfGridsOfOtherSizesChangesNothing) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 10);
  WriteGrid(dir, "b.grd", 0, 4);
  ShowItems(dir, {0, 1});
  GridTile* tileA = form->PanelOfItem(0);
  form->Difference1->trigger();
  EXPECT_TRUE(prompts.Saw("Grids are NOT equal dimension!"));
  EXPECT_EQ(form->PanelOfItem(0), tileA);
  EXPECT_EQ(GridOfItem(0)->CellAt(0, 0), 10.0f);
  EXPECT_EQ(form->FileList->Count(), 2);
}

TEST_F(RastelToolsTest, SavesWriteTheSelectedGridAsGridAndAsXyz) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 10);
  ShowItems(dir, {0});
  ASSERT_TRUE(form->SaveGrid1->isEnabled());
  prompts.AnswerText(dir.File("copy.grd"));
  form->SaveGrid1->trigger();
  EXPECT_TRUE(std::filesystem::exists(dir.File("copy.grd")));
  EXPECT_GE(form->FileList->Find("copy.grd"), 0);
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"a.grd"}));

  form->SaveGridsAsXYZ1->trigger();
  const std::string xyz = test::ReadFileBytes(dir.File("a.grd.xyz"));
  EXPECT_EQ(xyz.rfind("East,North,a", 0), 0u) << xyz;
}

TEST_F(RastelToolsTest, TrimWritesTheOutputsAndReportsOnlyForAUsableMargin) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 10);
  WriteGrid(dir, "b.grd", 0);
  ShowItems(dir, {0, 1});
  form->StatusPanels[4]->setText("Cell X:");
  for (const char* margin : {"0", "abc", ""}) {
    form->EditTrimMargin->setText(margin);
    form->TrimLeftRightCells1->trigger();
    EXPECT_EQ(form->StatusPanels[4]->text(), "Cell X:") << margin;
  }
  form->EditTrimMargin->setText("1");
  form->TrimLeftRightCells1->trigger();
  EXPECT_EQ(form->StatusPanels[4]->text(), "Output Completed");
  for (const char* name : {"a_LRTrim_1.grd", "b_LRTrim_1.grd"})
    EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
  const GridDataDB trimmed(dir.File("a_LRTrim_1.grd"), true);
  EXPECT_EQ(trimmed.CellAt(0, 0), trimmed.nullValue);
  EXPECT_EQ(trimmed.CellAt(1, 0), 11.0f);
  EXPECT_EQ(trimmed.CellAt(2, 1), trimmed.nullValue);
  EXPECT_TRUE(form->PanelOfItem(0)->isVisible());
}

TEST_F(RastelToolsTest, ShiftSavesAMovedCopyAndClosesTheWindowUnderIpAutoLoad) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 10);
  ShowItems(dir, {0});
  form->ShiftGridOrigin1->trigger();
  const std::string output = dir.File("a.grd_ORI_MOVED.grd");
  ASSERT_TRUE(std::filesystem::exists(output));
  EXPECT_EQ(test::Get<double>(test::ReadFileBytes(output), 44), 7000025.0);
  EXPECT_EQ(form->StatusPanels[4]->text(), "Output Completed");
  EXPECT_TRUE(form->isVisible());

  // Again with "IP Auto Load": the existing output is asked about, then the window closes.
  form->CheckBoxAutoLoadIP->setChecked(true);
  prompts.AnswerQuestion(PromptAnswer::Ok);
  form->ShiftGridOrigin1->trigger();
  EXPECT_TRUE(prompts.Saw("Output file Exists!"));
  EXPECT_EQ(test::Get<double>(test::ReadFileBytes(output), 44), 7000025.0);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(RastelToolsTest, SeparateWritesOneGridPerClassAndListsThem) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 10);
  test::GrdFixture classes;
  classes.cells = {1, 1, 2, 2, 1, 2};
  dir.Write("cls.grd", classes.Bytes());
  ShowItems(dir, {0});
  prompts.AnswerText(dir.File("cls.grd"));
  form->SeparateGridByGridValues1->trigger();
  EXPECT_GE(form->FileList->Find("a_00001.grd"), 0);
  EXPECT_GE(form->FileList->Find("a_00002.grd"), 0);
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"a.grd"}));
}

TEST_F(RastelToolsTest, TernaryAddsATileWithoutAGridAndAnItemThatShowsIt) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  WriteGrid(dir, "b.grd", 10);
  WriteGrid(dir, "c.grd", 20);
  ShowItems(dir, {0, 1, 2});
  ASSERT_TRUE(form->Ternary1->isEnabled());
  form->Ternary1->trigger();
  ASSERT_EQ(form->FileList->Count(), 4);
  EXPECT_EQ(form->FileList->Text(3), "[TERNARY]");
  GridTile* tile = form->PanelOfItem(3);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Grid(), nullptr);
  QLabel* image = form->ImageOfPanel(tile);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(form->GridOfImage(image), nullptr);
  EXPECT_EQ(image->toolTip(), "RGB TERNARY IMAGE");
  EXPECT_TRUE(image->hasScaledContents());
  const QImage picture = image->pixmap().toImage();
  EXPECT_EQ(picture.pixelColor(0, picture.height() - 1), QColor(0, 0, 0));  // row 0 at the bottom
  EXPECT_EQ(picture.pixelColor(picture.width() - 1, 0), QColor(255, 255, 255));

  // Selected with a grid tile: both shown, the picture as large as its tile allows in the
  // grid's proportions (3 x 2 cells of 10 x 20), as the grid's own image; a refresh keeps it.
  form->SelectItems({0, 3});
  form->FileListBox1Click();
  EXPECT_TRUE(tile->isVisible());
  EXPECT_TRUE(image->width() == tile->width() || image->height() == tile->height());
  EXPECT_NEAR(image->width() * 40.0 / 30.0, image->height(), 1.0);
  EXPECT_EQ(image->size(), form->ImageOfPanel(form->PanelOfItem(0))->size());
  form->RefreshSelection();
  EXPECT_EQ(form->PanelOfItem(3), tile);
  EXPECT_TRUE(tile->isVisible());
}

TEST_F(RastelToolsTest, TheTernaryPictureIsDrawnInTheGridsProportions) {
  // Three channels of 363 x 770 cells of 1 km, as a real survey's grids: a tall picture in a wide
  // tile.
  test::TempDir dir;
  for (const int channel : {0, 1, 2}) {
    test::GrdFixture fixture;
    fixture.NE = 363;
    fixture.NV = 770;
    fixture.DE = fixture.DV = 1000;
    for (int row = 0; row < fixture.NV; ++row)
      for (int column = 0; column < fixture.NE; ++column)
        fixture.cells.push_back(static_cast<float>(channel == 0 ? column : channel == 1 ? row : (row + column) % 97));
    dir.Write(std::string(1, static_cast<char>('a' + channel)) + ".grd", fixture.Bytes());
  }
  ShowItems(dir, {0, 1, 2});
  form->Ternary1->trigger();
  ASSERT_EQ(form->FileList->Count(), 4);
  form->SelectItems({3});
  form->FileListBox1Click();
  GridTile* tile = form->PanelOfItem(3);
  ASSERT_TRUE(tile && tile->isVisible());
  ASSERT_GT(tile->width(), tile->height());

  // What the tile shows: the picture's pixels against the tile's own background.
  const QImage shot = tile->grab().toImage();
  const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
  QRect drawn;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixel(x, y) != background) drawn |= QRect(x, y, 1, 1);
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_EQ(drawn.topLeft(), QPoint(0, 0));
  EXPECT_EQ(drawn.height(), tile->height());
  EXPECT_NEAR(drawn.width(), tile->height() * 363.0 / 770.0, 2.0);
}

TEST_F(RastelToolsTest, TernaryOfGridsOfOtherSizesAddsNoTile) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  WriteGrid(dir, "b.grd", 10, 4);
  WriteGrid(dir, "c.grd", 20);
  ShowItems(dir, {0, 1, 2});
  form->Ternary1->trigger();
  EXPECT_TRUE(prompts.Saw("Grids are NOT equal dimension!"));
  EXPECT_EQ(form->FileList->Count(), 3);
}

TEST_F(RastelToolsTest, TheSunDiscMakesTheSunAngleGridsOfTheSelectedTiles) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 10);
  ShowItems(dir, {0});
  EXPECT_FALSE(form->PanelSun->isVisible());
  EXPECT_FALSE(form->CheckBoxSunAngle->isVisible());
  EXPECT_FALSE(form->SunAngleMenu1->isVisible());
  form->SetSunFromDisc(SunDisc::kSide / 2, SunDisc::kSide / 2);
  EXPECT_EQ(form->PanelSun->findChild<QLabel*>("LabelAz")->text(), "Az: 090");
  EXPECT_EQ(form->PanelSun->findChild<QLabel*>("LabelInc")->text(), "Inc: 089");
  const std::string companion = dir.File("a.SunAngle");
  ASSERT_TRUE(std::filesystem::exists(companion));
  const std::string bytes = test::ReadFileBytes(companion);
  EXPECT_EQ(test::Get<float>(bytes, 52), 90.0f);
  EXPECT_EQ(test::Get<float>(bytes, 56), 89.0f);

  // A drag shows the mouse position and computes for the latest position.
  QMouseEvent move(QEvent::MouseMove, QPointF(75, 10), QPointF(75, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form->SunAngleDisc, &move);
  EXPECT_EQ(form->StatusPanels[0]->text(), "X: 75");
  EXPECT_EQ(form->StatusPanels[1]->text(), "Y: 10");
  EXPECT_EQ(form->PanelSun->findChild<QLabel*>("LabelAz")->text(), "Az: 000");
  EXPECT_EQ(test::Get<float>(test::ReadFileBytes(companion), 52), 0.0f);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

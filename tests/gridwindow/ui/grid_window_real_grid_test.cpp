// The stand-alone grid program on grids as real files hold them: a real elevation grid read out
// under the mouse (checked against gdallocationinfo), grids with infinite and not-a-number cells,
// grids without values, of one value or of one cell, and the difference of an .ers and a .grd.
// Everything goes through the shown window on a laptop screen.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/command_line.h"
#include "data/grid/grid_model.h"
#include "data/grid/grid_texts.h"
#include "foundation/settings.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

namespace fs = std::filesystem;

// The text after prefix in the first of texts that starts with it; nullopt when none does.
std::optional<QString> TextAfter(const QStringList& texts, const QString& prefix) {
  for (const QString& text : texts)
    if (text.startsWith(prefix)) return text.mid(prefix.size()).trimmed();
  return std::nullopt;
}

class GridWindowRealGrid : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    RegWriteString("AutoLoad.IP", "False", kRastelSection);
    RegWriteString("StartUp.ShowAllGrids", "False", kRastelSection);
    SetPrompts(&prompts);
  }
  void TearDown() override {
    harness.reset();
    form.reset();
    SetProcessArguments({});
    SetPrompts(nullptr);
  }
  // Copies the fixture files named into the test's folder; returns the path of the first.
  std::string Copy(std::initializer_list<const char*> names) { return test::CopyGridFixtures(dir, names); }
  // The program started with path on its command line, shown on a laptop screen.
  void StartWith(const std::string& path) {
    opened = fs::path(path).filename().string();
    SetProcessArguments({path});
    form = std::make_unique<TRastelForm>(nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    harness = std::make_unique<test::WindowHarness>(*form, test::kLaptopScreen);
  }
  // The image of the opened grid's tile as the user sees it; null when it is not shown.
  QLabel* TileImage() {
    GridTile* tile = form->PanelOfItem(form->FileList->Find(opened));
    if (!tile || !tile->isVisible()) return nullptr;
    QLabel* view = tile->Image();
    return view && harness->PointOf(*view) ? view : nullptr;
  }
  // The window point over the centre of cell (column, row from the south) of a grid of
  // columns x rows shown in view.
  QPoint CellPoint(QLabel* view, int column, int row, int columns, int rows) {
    const QPoint pixel(static_cast<int>((column + 0.5) * view->width() / columns),
                       static_cast<int>((rows - 1 - row + 0.5) * view->height() / rows));
    return view->mapTo(form.get(), pixel);
  }
  void ClickItem(const std::string& name, Qt::KeyboardModifiers modifiers) {
    const int item = form->FileList->Find(name);
    ASSERT_GE(item, 0) << name;
    const QRect rect = form->FileListBox1->visualRect(form->FileList->index(item));
    harness->Click(form->FileListBox1->viewport()->mapTo(form.get(), rect.center()), Qt::LeftButton, modifiers);
    test::WindowHarness::Settle();
  }

  test::TempDir dir;
  std::string opened;  // the file name the program was started with
  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
  std::unique_ptr<test::WindowHarness> harness;
};

TEST_F(GridWindowRealGrid, TheReadOutShowsOneCellsPlaceAndValueAsGdalLocationInfoDoes) {
  const std::string path = Copy({"jacksboro_utm_f32.ers", "jacksboro_utm_f32"});
  StartWith(path);
  QLabel* view = TileImage();
  ASSERT_NE(view, nullptr) << "no tile shows the grid";
  const int width = view->width();
  const int height = view->height();
  // Points across the image, its last column and row of pixels among them (where a coordinate
  // stretched over the pixels runs a cell ahead of the value's cell). The read-outs are taken
  // first, then gdallocationinfo answers all of them in one run, a line per point.
  struct ReadOut {
    int x, y;
    QString east, north, value;
  };
  std::vector<ReadOut> readOuts;
  std::string points;
  for (const int x : {0, width / 3, width / 2 + 1, width - 2, width - 1})
    for (const int y : {0, height / 4, height / 2 - 1, height - 2, height - 1}) {
      harness->MoveMouse(view->mapTo(form.get(), QPoint(x, y)));
      const QStringList texts = harness->VisibleTexts();
      const auto east = TextAfter(texts, "East:");
      const auto north = TextAfter(texts, "North:");
      const auto value = TextAfter(texts, "Val:");
      ASSERT_TRUE(east && north && value) << texts.join(" | ").toStdString();
      readOuts.push_back({x, y, *east, *north, *value});
      points += east->toStdString() + " " + north->toStdString() + "\n";
    }
  ASSERT_EQ(readOuts.size(), 25u);
  const QStringList answers = QString::fromStdString(test::RunCommand("printf '" + points +
                                                                      "' | gdallocationinfo -valonly -geoloc '" +
                                                                      path + "' 2>&1"))
                                  .split('\n');
  ASSERT_GE(answers.size(), 25) << answers.join(" | ").toStdString();
  for (std::size_t i = 0; i < readOuts.size(); ++i) {
    const ReadOut& shown = readOuts[i];
    const QString expected = answers[static_cast<int>(i)].trimmed();
    SCOPED_TRACE(QString("pixel %1,%2 East %3 North %4").arg(shown.x).arg(shown.y).arg(shown.east, shown.north).toStdString());
    if (expected == "-99999") {
      EXPECT_EQ(shown.value, "NULL");
    } else {
      bool ok = false;
      const double gdal = expected.toDouble(&ok);
      ASSERT_TRUE(ok) << expected.toStdString();
      EXPECT_EQ(shown.value.toStdString(), GridFigureText(static_cast<float>(gdal)));
    }
  }
}

TEST_F(GridWindowRealGrid, InfiniteAndNotANumberCellsOpenAsNullCellsInBothFormats) {
  for (const bool ers : {false, true}) {
    SCOPED_TRACE(ers ? ".ers" : ".grd");
    const std::string path = ers ? Copy({"nonfinite.ers", "nonfinite"}) : Copy({"nonfinite.grd"});
    StartWith(path);
    QLabel* view = TileImage();
    ASSERT_NE(view, nullptr) << "no tile shows the grid";
    const QImage shown = harness->Grab(harness->RectOf(*view));
    const auto colourAt = [&](int column, int row) {
      return shown.pixel(view->mapFrom(form.get(), CellPoint(view, column, row, 5, 4))) | 0xFF000000u;
    };
    // +Inf, -Inf, NaN and the null cell are white; the cells holding values are coloured.
    for (const auto& [column, row] : {std::pair{1, 1}, {3, 2}, {0, 3}, {4, 0}})
      EXPECT_EQ(colourAt(column, row), 0xFFFFFFFFu) << column << "," << row;
    EXPECT_NE(colourAt(2, 2), 0xFFFFFFFFu);
    EXPECT_NE(colourAt(0, 0), colourAt(4, 3));  // the least and the largest value differ
    // The mouse on the +Inf cell reads no value (coming from a cell that holds one).
    harness->MoveMouse(CellPoint(view, 2, 2, 5, 4));
    EXPECT_TRUE(harness->ShowsText("Val: 13")) << harness->VisibleTexts().join(" | ").toStdString();
    harness->MoveMouse(CellPoint(view, 1, 1, 5, 4));
    EXPECT_TRUE(harness->ShowsText("Val: NULL")) << harness->VisibleTexts().join(" | ").toStdString();
    EXPECT_TRUE(harness->FitsIn(test::kLaptopScreen));
    harness.reset();
    form.reset();
  }
}

TEST_F(GridWindowRealGrid, TheStatusLineShowsTheGridsRangeOrNothing) {
  // Before the histogram is ever viewed: the range of the real grid's values, not the empty
  // chart's 0 to 5.
  StartWith(Copy({"jacksboro_utm_f32.ers", "jacksboro_utm_f32"}));
  ASSERT_NE(TileImage(), nullptr);
  const QString min = form->StatusPanels[8]->text();
  const QString max = form->StatusPanels[9]->text();
  ASSERT_TRUE(min.startsWith("Min: ") && max.startsWith("Max: ")) << min.toStdString() << max.toStdString();
  const double low = min.mid(5).toDouble();
  const double high = max.mid(5).toDouble();
  EXPECT_GE(low, 239.0) << min.toStdString();
  EXPECT_LE(high, 1074.0) << max.toStdString();
  EXPECT_LT(low, high);
  harness.reset();
  form.reset();

  // A grid without a value: no figures, and the window still fits the screen.
  test::GrdFixture empty;
  empty.cells.assign(6, -1e32f);
  StartWith(dir.Write("empty.grd", empty.Bytes()));
  EXPECT_EQ(form->StatusPanels[8]->text(), "Min: ");
  EXPECT_EQ(form->StatusPanels[9]->text(), "Max: ");
  EXPECT_TRUE(harness->FitsIn(test::kLaptopScreen)) << form->width();
}

TEST_F(GridWindowRealGrid, GridsOfOneValueAndOfOneCellAreDrawnInOneColourNotBlack) {
  test::GrdFixture constant;
  constant.NE = 4;
  constant.NV = 3;
  constant.cells.assign(12, 7.5f);
  test::GrdFixture single;
  single.NE = single.NV = 1;
  single.cells = {3.25f};
  for (const auto& [name, fixture] : {std::pair{"constant.grd", constant}, {"single.grd", single}}) {
    SCOPED_TRACE(name);
    StartWith(dir.Write(name, fixture.Bytes()));
    QLabel* view = TileImage();
    ASSERT_NE(view, nullptr) << "no tile shows the grid";
    const QImage shown = harness->Grab(harness->RectOf(*view).adjusted(1, 1, -1, -1));
    EXPECT_EQ(test::WindowHarness::DistinctColours(shown), 1);
    const QRgb colour = shown.pixel(shown.width() / 2, shown.height() / 2) | 0xFF000000u;
    EXPECT_NE(colour, 0xFF000000u) << "drawn black";
    EXPECT_NE(colour, 0xFFFFFFFFu) << "drawn as null";
    harness.reset();
    form.reset();
  }
}

TEST_F(GridWindowRealGrid, DifferenceTakesAnErsAndAGrdOfOneGeometryAndAsksAboutOriginsApart) {
  const std::string ers = Copy({"nonfinite.ers", "nonfinite"});
  Copy({"nonfinite.grd"});
  test::GrdFixture moved;  // the same cells 5 km east
  moved.NE = 5;
  moved.NV = 4;
  moved.DE = moved.DV = 10;
  moved.X0 = 505005;
  moved.Y0 = 7000005;
  dir.Write("moved.grd", moved.Bytes());
  StartWith(ers);
  ASSERT_NE(TileImage(), nullptr);

  // .ers minus .grd: accepted, every cell holding a value in both is 0.
  ClickItem("nonfinite.grd", Qt::ControlModifier);
  ASSERT_EQ(form->SelectedItems().size(), 2u);
  const std::string difference = dir.File("difference.grd");
  prompts.AnswerText(difference);
  ASSERT_TRUE(harness->ChooseMenu({"Difference"}));
  EXPECT_FALSE(prompts.Saw("Grids are NOT equal dimension!"));
  GridDataDB written(difference, true);
  ASSERT_TRUE(written.loaded);
  EXPECT_EQ(std::count(written.cells.begin(), written.cells.end(), 0.0f), 16);

  // The .ers and a grid 5 km east: the user is told how far, and No leaves everything as it was.
  ClickItem("nonfinite.ers", Qt::NoModifier);
  ClickItem("moved.grd", Qt::ControlModifier);
  ASSERT_EQ(form->SelectedItems().size(), 2u);
  prompts.Clear();
  prompts.AnswerQuestion(PromptAnswer::No);
  const int files = static_cast<int>(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
  ASSERT_TRUE(harness->ChooseMenu({"Difference"}));
  ASSERT_EQ(prompts.Log().size(), 1u);
  // The selection runs in list order: moved.grd is A.
  EXPECT_NE(prompts.Texts()[0].find("nonfinite.ers: -5000.00 east, 0.00 north of moved.grd"), std::string::npos)
      << prompts.Texts()[0];
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), files);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

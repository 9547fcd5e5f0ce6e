// The stand-alone grid program as a user meets it: a grid named on the command line is shown in
// its tile, and the mouse reads it out, zooms it, draws a profile across it and digitises a
// polygon that is saved as a MapInfo table. Everything goes through the shown window.

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <cstdio>
#include <sstream>

#include "app/command_line.h"
#include "data/grid/grid_texts.h"
#include "data/mapinfo/projection_chooser.h"
#include "foundation/settings.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/grid_on_screen.h"
#include "tests/support/mapinfo_tables.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::kRoadCell;
using test::kRoadNE;
using test::kRoadNV;
using test::kRoadX0;
using test::kRoadY0;

constexpr const char* kUtm53 = "CoordSys Earth Projection 8, 104, \"m\", 135, 0, 0.9996, 500000, 10000000";

// The map point of the centre of cell (column, rowFromTop).
double CentreEast(int column) { return kRoadX0 + column * kRoadCell; }
double CentreNorth(int rowFromTop) { return kRoadY0 + (kRoadNV - 1 - rowFromTop) * kRoadCell; }

// The number after prefix in the first of texts that starts with it; nullopt when none does.
std::optional<double> NumberAfter(const QStringList& texts, const QString& prefix) {
  for (const QString& text : texts)
    if (text.startsWith(prefix)) {
      bool ok = false;
      const double value = text.mid(prefix.size()).trimmed().toDouble(&ok);
      if (ok) return value;
    }
  return std::nullopt;
}

// The vertices of the first polygon ogrinfo prints.
std::vector<std::pair<double, double>> PolygonVertices(const std::string& info) {
  std::vector<std::pair<double, double>> vertices;
  const std::size_t start = info.find("POLYGON ((");
  if (start == std::string::npos) return vertices;
  const std::size_t end = info.find("))", start);
  std::string ring = info.substr(start + 10, end - start - 10);
  for (char& c : ring)
    if (c == ',') c = '\n';
  std::istringstream lines(ring);
  double x = 0, y = 0;
  while (lines >> x >> y) vertices.emplace_back(x, y);
  return vertices;
}

class GridWindowRoad : public testing::TestWithParam<QSize> {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    // The user opens one grid at a time: the start-up options that list a whole folder are off.
    RegWriteString("AutoLoad.IP", "False", kRastelSection);
    RegWriteString("StartUp.ShowAllGrids", "False", kRastelSection);
    SetPrompts(&prompts);
  }
  void TearDown() override {
    TRastelForm::SetMainProgram("");
    SetProcessArguments({});
    SetPrompts(nullptr);
  }

  // The stand-alone program's window started with path on its command line, shown at the
  // screen size of the test.
  void StartWith(const std::string& path) {
    SetProcessArguments({path});
    form = std::make_unique<TRastelForm>(nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    harness = std::make_unique<test::WindowHarness>(*form, GetParam());
    // The grid is read once the window is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->StartPending(); }, 10000));
  }
  // The road grid written as "mag.grd" and the program started on it; returns its path.
  std::string StartWithRoadGrid() {
    const std::string path = test::WriteRoadGrid(dir, "mag.grd");
    StartWith(path);
    return path;
  }
  // The image of the first tile, which must be what the user sees at its centre.
  QLabel* TileImage() {
    GridTile* tile = form->PanelOfItem(0);
    if (!tile || !tile->isVisible()) return nullptr;
    QLabel* view = tile->Image();
    return view && harness->PointOf(*view) ? view : nullptr;
  }
  // The window point over the centre of cell (column, rowFromTop) of the tile's image.
  QPoint CellPoint(QLabel* view, int column, int rowFromTop) {
    const QPoint pixel(static_cast<int>((column + 0.5) * view->width() / kRoadNE),
                       static_cast<int>((rowFromTop + 0.5) * view->height() / kRoadNV));
    return view->mapTo(form.get(), pixel);
  }

  test::TempDir dir;
  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
  std::unique_ptr<test::WindowHarness> harness;
};

TEST_P(GridWindowRoad, AGridOnTheCommandLineShowsItsRenderedColoursInItsTile) {
  const std::string path = StartWithRoadGrid();
  QLabel* view = TileImage();
  ASSERT_NE(view, nullptr) << "no tile shows the grid";
  GridTile* tile = form->PanelOfItem(0);
  EXPECT_GT(view->width(), tile->width() / 2);
  EXPECT_GT(view->height(), tile->height() / 2);

  const QImage shown = harness->Grab(harness->RectOf(*view));
  ASSERT_EQ(shown.size(), view->size()) << "the image is cut off";
  const QImage reference = test::ReferenceRender(path, tile->Grid()->colourTableName);
  EXPECT_EQ(test::CellsDiffering(shown, reference), "");
  // Not one background colour: the cells show their own colours.
  EXPECT_GE(test::WindowHarness::DistinctColours(shown), kRoadNE * kRoadNV / 2);
}

TEST_P(GridWindowRoad, TheMouseReadsOutZoomsDrawsAProfileAndDigitisesAPolygonThatIsSaved) {
  const std::string path = StartWithRoadGrid();
  QLabel* view = TileImage();
  ASSERT_NE(view, nullptr) << "no tile shows the grid";
  GridTile* tile = form->PanelOfItem(0);
  const QImage reference = test::ReferenceRender(path, tile->Grid()->colourTableName);

  // Read-out: the cell under the mouse, its value and a point inside it.
  harness->MoveMouse(CellPoint(view, 3, 2));
  const QStringList texts = harness->VisibleTexts();
  const QString value = QString::fromStdString("Val: " + GridFigureText(test::RoadValue(3, kRoadNV - 1 - 2)));
  EXPECT_TRUE(texts.contains(value)) << texts.join(" | ").toStdString();
  const auto east = NumberAfter(texts, "East:");
  const auto north = NumberAfter(texts, "North:");
  ASSERT_TRUE(east && north) << texts.join(" | ").toStdString();
  EXPECT_NEAR(*east, CentreEast(3), kRoadCell / 2);
  EXPECT_NEAR(*north, CentreNorth(2), kRoadCell / 2);

  // Box zoom: a box a third of the tile wide from the centre of cell (2, 1) makes the image
  // three times larger with that cell at the tile's top-left corner.
  const QSize fitted = view->size();
  const QPoint corner = CellPoint(view, 2, 1);
  harness->Drag(corner, corner + QPoint(tile->width() / 3, tile->width() / 6));
  EXPECT_NEAR(view->width() / static_cast<double>(fitted.width()), 3.0, 0.05);
  const QImage zoomed = harness->Grab(harness->RectOf(*tile));
  EXPECT_EQ(zoomed.pixel(4, 4) | 0xff000000u, test::CellCentre(reference, 2, 1));
  ASSERT_TRUE(harness->ChooseMenu({"Zoom", "Zoom Extents"}));
  EXPECT_EQ(view->size(), fitted);
  EXPECT_EQ(view->pos(), QPoint(0, 0));

  // A profile across row 4: the profile window plots it as a blue line.
  ASSERT_TRUE(harness->ChooseMenu({"Grid Profile", "Draw Profile"}));
  ASSERT_NE(form->ProfileWindow, nullptr);
  EXPECT_TRUE(form->ProfileWindow->isVisible());
  harness->Drag(CellPoint(view, 1, 4), CellPoint(view, 10, 4));
  test::WindowHarness::Settle(100);
  ASSERT_EQ(form->ProfileWindow->Charts().size(), 1u);
  const QImage profile = form->ProfileWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int blue = 0;
  for (int y = 0; y < profile.height(); ++y)
    for (int x = 0; x < profile.width(); ++x) {
      const QColor colour(profile.pixel(x, y));
      if (colour.blue() > 200 && colour.red() < 80 && colour.green() < 80) ++blue;
    }
  EXPECT_GT(blue, profile.width() / 4) << "no line in the profile window";
  ASSERT_TRUE(harness->ChooseMenu({"Grid Profile", "Draw Profile"}));
  EXPECT_FALSE(form->DrawProfile1->isChecked());

  // Digitise a quadrilateral by clicking four cell centres, then save it.
  ScriptedProjectionChooser chooser;
  const ScopedProjectionChooser scoped(chooser);
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Start"}));
  const std::vector<std::pair<int, int>> cells{{1, 1}, {8, 1}, {8, 6}, {1, 6}};
  for (const auto& [column, row] : cells) harness->Click(CellPoint(view, column, row));
  const std::string table = dir.File("Poly_Clip.tab");
  prompts.AnswerText(table);
  chooser.Answer(std::string(kUtm53));
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "End save and load as overlay..."}));
  EXPECT_TRUE(harness->ShowsText("Saved MapInfo Table OK"));

  const std::string info = test::RunCommand("ogrinfo -al -ro '" + table + "' 2>&1");
  EXPECT_NE(info.find("Feature Count: 1"), std::string::npos) << info;
  const auto vertices = PolygonVertices(info);
  ASSERT_EQ(vertices.size(), cells.size() + 1) << info;  // closed back to the first vertex
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const auto& [column, row] = cells[i % cells.size()];
    EXPECT_NEAR(vertices[i].first, CentreEast(column), kRoadCell / 4) << i;
    EXPECT_NEAR(vertices[i].second, CentreNorth(row), kRoadCell / 4) << i;
  }
}

TEST_P(GridWindowRoad, LoadInTessaroStartsTheMainProgramOnTheOverlayTable) {
  const std::string tab = test::MapInfoTableFromWkt(
      dir, "blocks and roads",
      "\"POLYGON ((500010 7000010,500050 7000010,500050 7000050,500010 7000010))\",A\n",
      "499000,6999000,501000,7001000");
  const std::string program = dir.Write("main program", "#!/bin/sh\n");
  TRastelForm::SetMainProgram(program);
  RecordingShell shell;
  const ScopedShell scopedShell(shell);
  StartWithRoadGrid();
  ASSERT_NE(TileImage(), nullptr);
  EXPECT_FALSE(harness->ChooseMenu({"Overlay", "Load in Tessaro"}));  // no overlay yet

  prompts.AnswerText(tab);
  ASSERT_TRUE(harness->ChooseMenu({"Overlay", "Load"}));
  prompts.Clear();
  ASSERT_TRUE(harness->ChooseMenu({"Overlay", "Load in Tessaro"}));
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].program, program);
  // The table's path is one argument, blanks and all.
  EXPECT_EQ(shell.started[0].arguments, std::vector<std::string>{tab});
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();

  // A program that does not start: the user is told which command failed.
  shell.SetSucceeds(false);
  ASSERT_TRUE(harness->ChooseMenu({"Overlay", "Load in Tessaro"}));
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_NE(prompts.Texts()[0].find("Unable to run '" + program + " " + tab + "'"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Screens, GridWindowRoad, testing::Values(test::kLaptopScreen, test::kDesktopScreen),
                         test::ScreenName);

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

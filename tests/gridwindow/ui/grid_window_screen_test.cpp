// The grid window as a user meets it on a laptop and a desktop screen: it fits, its status texts
// show whole, its charts leave the menus reachable, and what its tools write is the grid its
// tiles show. Driven through the window system with the acceptance harness.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/grid/grid_model.h"
#include "foundation/settings.h"
#include "gridwindow/polygon_menu.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/mapinfo_tables.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::WindowHarness;

constexpr float kNull = -1e32f;
// A name as a field crew writes them: long enough to be wider than the right-hand panel.
const std::string kLongName = "survey_block_07_line_1203_ground_magnetics_reprocessed_final_inversion_result.grd";

// A grid of 10 x 10 cells of 10 m at a real-world origin, every cell holding a value.
std::string WriteGrid(const test::TempDir& dir, const std::string& name, float first = 1) {
  test::GrdFixture fixture;
  fixture.NE = fixture.NV = 10;
  fixture.DE = fixture.DV = 10;
  fixture.X0 = 530641.6;
  fixture.Y0 = 7000403.25;
  for (int i = 0; i < 100; ++i) fixture.cells.push_back(first + static_cast<float>(i));
  return dir.Write(name, fixture.Bytes());
}

// A square over the cells of columns and rows 2..5 of WriteGrid's grids.
std::string SquareTable(const test::TempDir& dir, const std::string& name) {
  return test::MapInfoTableFromWkt(
      dir, name,
      "\"POLYGON ((530656 7000418,530696 7000418,530696 7000458,530656 7000458,530656 7000418))\",one\n",
      "530000,7000000,531000,7001000");
}

// The values of a saved grid that are not null.
int ValuesIn(const std::string& path) {
  GridDataDB grid(path, true);
  EXPECT_TRUE(grid.loaded) << path;
  return static_cast<int>(std::count_if(grid.cells.begin(), grid.cells.end(), [](float v) { return v != kNull; }));
}

std::vector<std::string> LinesOf(const std::string& path) {
  std::istringstream text(test::ReadFileBytes(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

class GridWindowScreen : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
  }
  void TearDown() override {
    form.reset();
    SetPrompts(nullptr);
  }

  // A grid window (not maximised, kept when closed) that has opened grid.
  TRastelForm& Open(const std::string& grid) {
    form = std::make_unique<TRastelForm>(nullptr, true);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    // A first start checks "IP Auto Load", which closes the window after a clip.
    form->CheckBoxAutoLoadIP->setChecked(false);
    form->OpenGridFile(grid);
    return *form;
  }
  GridDataDB* GridOfItem(int item) const {
    GridTile* tile = form->PanelOfItem(item);
    return tile ? tile->Grid() : nullptr;
  }
  // Clicks a file-list item as a user does (with Ctrl it is added to the selection).
  void ClickItem(WindowHarness& harness, const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const int item = form->FileList->Find(name);
    ASSERT_GE(item, 0) << name;
    const QRect rect = form->FileListBox1->visualRect(form->FileList->index(item));
    const QPoint at = form->FileListBox1->viewport()->mapTo(form.get(), rect.center());
    harness.Click(at, Qt::LeftButton, modifiers);
    WindowHarness::Settle();
  }

  ScriptedPrompts prompts;
  test::TempDir dir;
  std::unique_ptr<TRastelForm> form;
};

// Every status text that is shown is shown whole: its width in the panel's font fits the panel.
void ExpectStatusTextsWhole(const TRastelForm& form, const std::string& where) {
  for (std::size_t i = 0; i < form.StatusPanels.size(); ++i) {
    const QLabel* panel = form.StatusPanels[i];
    if (i == 11 || i == 12 || !panel->isVisible()) continue;  // names may be elided, read-outs never
    const int needed = panel->fontMetrics().horizontalAdvance(panel->text());
    EXPECT_LE(needed, panel->contentsRect().width())
        << where << ": panel " << i << " cuts \"" << panel->text().toStdString() << "\"";
  }
}

TEST_F(GridWindowScreen, FitsBothScreensAfterOverlaysAndListReadsAndShowsItsStatusTextsWhole) {
  for (const QSize screen : {test::kLaptopScreen, test::kDesktopScreen}) {
    SCOPED_TRACE(screen.width());
    test::TempDir folder;
    WriteGrid(folder, "short.grd");
    const std::string grid = WriteGrid(folder, kLongName);
    const std::string overlay = SquareTable(folder, "clip_polygon_for_block_07_drawn_by_the_field_crew_in_march");
    Open(grid);
    WindowHarness harness(*form, screen);
    EXPECT_TRUE(harness.FitsIn(screen)) << form->minimumSizeHint().width();

    // An overlay loaded through the menu, then the list read again by a right click on it.
    prompts.AnswerText(overlay);
    ASSERT_TRUE(harness.ChooseMenu({"Overlay", "Load"}));
    WindowHarness::Settle();
    EXPECT_TRUE(harness.FitsIn(screen)) << form->width() << " " << form->minimumSizeHint().width();
    const auto list = harness.PointOf(*form->FileListBox1->viewport());
    ASSERT_TRUE(list);
    harness.Click(*list, Qt::RightButton);
    WindowHarness::Settle();
    EXPECT_TRUE(harness.FitsIn(screen)) << form->width() << " " << form->minimumSizeHint().width();
    // The tiles keep most of the width; the list still shows the long name's start.
    EXPECT_GT(form->Panel1->width(), form->width() / 2);

    // Read-outs set by the menus: the clip's status and the histogram range.
    ASSERT_TRUE(harness.ChooseMenu({"Overlay", "Clip"}));
    WindowHarness::Settle();
    EXPECT_EQ(form->StatusPanels[4]->text(), kClipCompleted);
    ASSERT_TRUE(harness.ChooseMenu({"View Histogram"}));
    WindowHarness::Settle();
    EXPECT_TRUE(form->StatusPanels[8]->text().startsWith("Min: "));
    EXPECT_TRUE(harness.ShowsText(kClipCompleted));
    // The mouse over the tile: position and value read-outs of a real-world grid.
    const int item = form->FileList->Find(kLongName);
    ASSERT_GE(item, 0);
    QLabel* image = form->ImageOfPanel(form->PanelOfItem(item));
    ASSERT_NE(image, nullptr);
    const auto onImage = harness.PointOf(*image);
    ASSERT_TRUE(onImage);
    harness.MoveMouse(*onImage);
    WindowHarness::Settle();
    EXPECT_TRUE(form->StatusPanels[0]->text().startsWith("East: 5306")) << form->StatusPanels[0]->text().toStdString();
    EXPECT_TRUE(form->StatusPanels[1]->text().startsWith("North: 70004")) << form->StatusPanels[1]->text().toStdString();
    EXPECT_TRUE(form->StatusPanels[2]->text().startsWith("Val: ")) << form->StatusPanels[2]->text().toStdString();
    EXPECT_TRUE(harness.FitsIn(screen));
    ExpectStatusTextsWhole(*form, "after the clip");
    // The whole status bar lies inside the window.
    const QRect bar = harness.RectOf(*form->StatusBar1);
    EXPECT_LE(bar.right(), form->width());
    for (const QLabel* panel : form->StatusPanels)
      EXPECT_LE(harness.RectOf(*panel).right(), bar.right()) << panel->objectName().toStdString();
    form.reset();
  }
}

// The side panel's texts that a shown widget of it cuts: a label, check box, button or edit
// whose text, in its font with the style's frame and margins, is wider than the widget.
QStringList CutSidePanelTexts(const TRastelForm& form, const WindowHarness& harness) {
  QStringList cut;
  for (QWidget* widget : form.PanelRight->findChildren<QWidget*>()) {
    if (harness.RectOf(*widget).isEmpty()) continue;
    const QStyle* style = widget->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    QString text;
    int needed = 0;
    int room = widget->width();
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap() && label->pixmap().isNull()) {
      text = label->text();
      needed = label->fontMetrics().horizontalAdvance(text);
      room = label->contentsRect().width() - 2 * label->margin();
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap()) {
      text = label->text();
      needed = label->heightForWidth(label->width());  // wrapped: its lines need this height
      room = label->height();
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      text = check->text();
      needed = check->sizeHint().width();
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      text = button->text();
      needed = button->fontMetrics().horizontalAdvance(text) +
               2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget) / 2 + frame);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !qobject_cast<QComboBox*>(edit->parent())) {
      text = edit->text();
      // Qt's line edit keeps two pixels of its own beside the text inside the frame.
      needed = edit->fontMetrics().horizontalAdvance(text) + 2 * (frame + 2);
    }
    if (!text.isEmpty() && needed > room)
      cut << QString("%1 \"%2\" needs %3, has %4").arg(widget->objectName(), text).arg(needed).arg(room);
  }
  return cut;
}

TEST_F(GridWindowScreen, TheSidePanelShowsEveryTextWholeOnBothPages) {
  for (const QSize screen : {test::kLaptopScreen, test::kDesktopScreen}) {
    SCOPED_TRACE(screen.width());
    Open(WriteGrid(dir, "a.grd"));
    WindowHarness harness(*form, screen);
    ASSERT_TRUE(harness.PointOf(*form->EditHistogramName));
    EXPECT_EQ(form->EditHistogramName->text(), "Histogram file: Select ->");
    EXPECT_EQ(CutSidePanelTexts(*form, harness).join("; ").toStdString(), "");
    ASSERT_TRUE(harness.ClickTab("Options"));
    WindowHarness::Settle();
    ASSERT_TRUE(harness.PointOf(*form->EditTrimMargin));
    EXPECT_EQ(CutSidePanelTexts(*form, harness).join("; ").toStdString(), "");
    form.reset();
  }
}

TEST_F(GridWindowScreen, TheWindowOpensWithinTheScreen) {
  // A size saved on a larger screen than this one.
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  RegWriteString("Rastel_MainForm.Width", std::to_string(area.width() + 400), kRastelSection);
  RegWriteString("Rastel_MainForm.Height", std::to_string(area.height() + 300), kRastelSection);
  // A user who keeps the window's position (a first start maximises it instead).
  RegWriteString("SaveReloadPosition", "True", kRastelSection);
  TRastelForm window(nullptr, true);
  ASSERT_TRUE(window.CheckBoxSaveReloadPosition->isChecked());
  const QSize least = window.minimumSizeHint();
  EXPECT_LE(window.width(), std::max(area.width(), least.width()));
  EXPECT_LE(window.height(), std::max(area.height(), least.height()));
  if (least.width() <= area.width() && least.height() <= area.height()) EXPECT_TRUE(area.contains(window.geometry()));

  // A first start maximises the window; the size it returns to (and keeps where no window
  // manager maximises it) fits the screen as well.
  test::ForgetGridWindowSettings();
  TRastelForm first(nullptr, true);
  ASSERT_TRUE(first.windowState() & Qt::WindowMaximized);
  EXPECT_LE(first.width(), std::max(area.width(), least.width()));
  EXPECT_LE(first.height(), std::max(area.height(), least.height()));
}

TEST_F(GridWindowScreen, TheChartsOpenBelowTheMenuBarAndTheirItemsStayReachable) {
  Open(WriteGrid(dir, "a.grd"));
  WindowHarness harness(*form, test::kLaptopScreen);
  const int menuBottom = harness.RectOf(*form->menuBar()).bottom();

  ASSERT_TRUE(harness.ChooseMenu({"View Histogram"}));
  WindowHarness::Settle();
  ASSERT_TRUE(form->Chart1->isVisible());
  EXPECT_GT(harness.RectOf(*form->Chart1).top(), menuBottom);
  ASSERT_TRUE(harness.PointOfText("Hide Histogram"));
  ASSERT_TRUE(harness.ChooseMenu({"View Colour Bar"}));
  WindowHarness::Settle();
  ASSERT_TRUE(form->Chart2->isVisible());
  EXPECT_GT(harness.RectOf(*form->Chart2).top(), menuBottom);
  EXPECT_TRUE(harness.PointOfText("File"));
  // Shown together, neither chart hides the other: the histogram's count axis stays in view.
  EXPECT_FALSE(harness.RectOf(*form->Chart1).intersects(harness.RectOf(*form->Chart2)));
  QWidget* corner = harness.WidgetAt(harness.RectOf(*form->Chart1).topLeft() + QPoint(2, 2));
  EXPECT_TRUE(corner == form->Chart1 || form->Chart1->isAncestorOf(corner));

  // Both close through the items they would have covered.
  ASSERT_TRUE(harness.ChooseMenu({"Hide Colour Bar"}));
  ASSERT_TRUE(harness.ChooseMenu({"Hide Histogram"}));
  WindowHarness::Settle();
  EXPECT_FALSE(form->Chart1->isVisible());
  EXPECT_FALSE(form->Chart2->isVisible());
}

TEST_F(GridWindowScreen, AChosenHistogramFileColoursEveryLaterPaintUntilTheBoxIsCleared) {
  const std::string grid = WriteGrid(dir, "a.grd");
  // A histogram whose table holds one level throughout: no built histogram looks like it.
  const std::string chosen = dir.Write("chosen.hst", test::HstBytes(1, 100, GridHistogram::kHstFileSize, 777));
  Open(grid);
  WindowHarness harness(*form, test::kLaptopScreen);
  GridDataDB* shown = GridOfItem(0);
  ASSERT_NE(shown, nullptr);
  const auto usesChosen = [&] {
    return shown->histogram.fileName == chosen &&
           std::all_of(shown->histogram.table.begin(), shown->histogram.table.end(), [](int v) { return v == 777; });
  };

  prompts.AnswerText(chosen);
  ASSERT_TRUE(harness.ClickText("..."));
  WindowHarness::Settle();
  EXPECT_TRUE(usesChosen());
  // Later paints: a colour option repaints every tile.
  for (const bool inverted : {true, false}) {
    ASSERT_TRUE(harness.ClickText("Invert Colour"));
    WindowHarness::Settle();
    ASSERT_EQ(form->CheckBoxInverseColour->isChecked(), inverted);
    EXPECT_TRUE(usesChosen()) << inverted;
  }

  // Cleared box: the grid's own histogram again from the next paint on.
  const auto box = harness.PointOf(*form->EditHistogramName);
  ASSERT_TRUE(box);
  harness.Click(*box);
  harness.Key(Qt::Key_A, Qt::ControlModifier);
  harness.Key(Qt::Key_Backspace);
  ASSERT_TRUE(form->EditHistogramName->text().isEmpty());
  ASSERT_TRUE(harness.ClickText("Invert Colour"));
  WindowHarness::Settle();
  ASSERT_TRUE(form->CheckBoxInverseColour->isChecked());
  EXPECT_FALSE(usesChosen());
  EXPECT_NE(shown->histogram.fileName, chosen);
}

TEST_F(GridWindowScreen, TheHistogramChartDrawsEachBarAtTheValuesItCounts) {
  // Values 0..99 and a spike: five cells at 1000, one at 1600. The equalisation range is
  // clipped to the bulk of the values; a linear paint counts over the whole display range.
  test::GrdFixture fixture;
  fixture.NE = 40;
  fixture.NV = 30;
  for (int i = 0; i < 40 * 30; ++i) fixture.cells.push_back(static_cast<float>(i % 100));
  for (int i = 0; i < 5; ++i) fixture.cells[static_cast<std::size_t>(100 * i + 7)] = 1000;
  fixture.cells.back() = 1600;
  Open(dir.Write("spiked.grd", fixture.Bytes()));
  WindowHarness harness(*form, test::kDesktopScreen);
  // The first view of the histogram checks "Set Limits"; the user unchecks it.
  ASSERT_TRUE(harness.ChooseMenu({"View Histogram"}));
  WindowHarness::Settle();
  ASSERT_TRUE(form->CheckBoxUseSetLimits->isChecked());
  ASSERT_TRUE(harness.ClickText("Set Limits"));
  WindowHarness::Settle();
  ASSERT_FALSE(form->CheckBoxUseSetLimits->isChecked());
  ASSERT_LT(GridOfItem(0)->histogram.max, 1000.0f);  // the spike lies outside the histogram range

  const BarSeries& bars = *form->Series1;
  const auto countBetween = [&](double low, double high) {
    double count = 0;
    for (int i = 0; i < bars.Count(); ++i)
      if (bars.X(i) >= low && bars.X(i) < high) count += bars.Y(i);
    return count;
  };
  const double width = 1600.0 / 4096;
  EXPECT_EQ(countBetween(1000 - width, 1000 + width), 5);
  EXPECT_EQ(countBetween(50, 50 + width), 12);  // value 50: one cell in each run of 100
  const ChartAxis& bottom = form->Chart1->Axis(AxisId::Bottom);
  EXPECT_NEAR(bottom.Minimum(), 0, 1e-3);
  EXPECT_NEAR(bottom.Maximum(), 1600, 1e-3);
}

TEST_F(GridWindowScreen, ATileHiddenWhileTheOverlayChangedShowsTheNewOverlayWhenSelectedAgain) {
  WriteGrid(dir, "a.grd");
  WriteGrid(dir, "b.grd");
  const std::string first = SquareTable(dir, "first");
  const std::string second = SquareTable(dir, "second");
  Open(dir.File("a.grd"));
  WindowHarness harness(*form, test::kLaptopScreen);
  prompts.AnswerText(first);
  ASSERT_TRUE(harness.ChooseMenu({"Overlay", "Load"}));
  ClickItem(harness, "b.grd");  // b shown with the first overlay, a hidden
  ASSERT_NE(GridOfItem(1), nullptr);
  EXPECT_EQ(GridOfItem(1)->OverlayLayer.path, first);

  prompts.AnswerText(second);
  ASSERT_TRUE(harness.ChooseMenu({"Overlay", "Load"}));  // a is hidden meanwhile
  EXPECT_EQ(GridOfItem(1)->OverlayLayer.path, second);
  ClickItem(harness, "a.grd");
  ASSERT_TRUE(form->PanelOfItem(0)->isVisible());
  EXPECT_EQ(GridOfItem(0)->OverlayLayer.path, second);
  const int read = form->GridsRead();
  ClickItem(harness, "b.grd");
  EXPECT_EQ(form->GridsRead(), read);  // shown again from memory, not read again
}

TEST_F(GridWindowScreen, AfterAClipEveryToolWorksOnTheGridTheTileShows) {
  const std::string a = WriteGrid(dir, "a.grd", 1);
  const std::string b = WriteGrid(dir, "b.grd", 1000);
  const std::string overlay = SquareTable(dir, "Poly_Clip");
  Open(a);
  WindowHarness harness(*form, test::kDesktopScreen);
  prompts.AnswerText(overlay);
  ASSERT_TRUE(harness.ChooseMenu({"Overlay", "Load"}));
  form->UseAutoClipNames1->setChecked(false);  // the temporary folder's name may hold a digit
  ASSERT_TRUE(harness.ChooseMenu({"Overlay", "Clip Inside"}));
  WindowHarness::Settle();
  // The output holds the clip: the 16 cells inside the square are null.
  EXPECT_EQ(ValuesIn(dir.File("a_INSIDE_CLIP.grd")), 84);

  // Save Grids as XYZ: every cell of the grid shown.
  ASSERT_TRUE(harness.ChooseMenu({"File", "Save Grids as XYZ"}));
  const std::vector<std::string> xyz = LinesOf(a + ".xyz");
  ASSERT_EQ(xyz.size(), 101u);
  EXPECT_EQ(xyz.front(), "East,North,a\r");

  // Save Grid...: the grid shown, read back.
  const std::string saved = dir.File("copy.grd");
  prompts.AnswerText(saved);
  ASSERT_TRUE(harness.ChooseMenu({"File", "Save Grid..."}));
  EXPECT_EQ(ValuesIn(saved), 100);

  // Station files along the polygon: the values of the grid shown inside it.
  for (const char* answer : {"EW", "10", "10", "7000428"}) prompts.AnswerText(answer);
  ASSERT_TRUE(harness.ChooseMenu({"Overlay", "Make Station Files..."}));
  const std::vector<std::string> stations = LinesOf(dir.File("7000428N.stn"));
  ASSERT_FALSE(stations.empty());
  for (const std::string& line : stations) {
    std::istringstream fields(line);
    double station = 0, east = 0, north = 0, value = 0;
    fields >> station >> east >> north >> value;
    EXPECT_GT(value, 0) << line;
  }

  // Difference of the two grids: every cell holds 999.
  ClickItem(harness, "b.grd", Qt::ControlModifier);
  ASSERT_EQ(form->SelectedItems().size(), 2u);
  const std::string difference = dir.File("difference.grd");
  prompts.AnswerText(difference);
  ASSERT_TRUE(harness.ChooseMenu({"Difference"}));
  GridDataDB written(difference, true);
  ASSERT_TRUE(written.loaded);
  EXPECT_EQ(std::count(written.cells.begin(), written.cells.end(), -999.0f), 100);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

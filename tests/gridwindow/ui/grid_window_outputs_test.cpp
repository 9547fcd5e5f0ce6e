// Where the grid window's outputs land and under which names, as the user meets them in the shown
// window: clipped grids appear in the file list at once, "Clip" and "Clip Inside" write two
// files, and a digitised polygon is proposed in the folder of the grids it was drawn on.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>

#include "data/mapinfo/projection_chooser.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/mapinfo_tables.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

namespace fs = std::filesystem;

constexpr const char* kUtm53 = "CoordSys Earth Projection 8, 104, \"m\", 135, 0, 0.9996, 500000, 10000000";

class GridWindowOutputs : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
  }
  void TearDown() override {
    harness.reset();
    form.reset();
    SetPrompts(nullptr);
  }

  // A 10 x 10 grid of 1 m cells at (0..9, 0..9) in the folder (made when missing).
  std::string Grid(const std::string& folder, const std::string& name) {
    fs::create_directories(dir.File(folder));
    test::GrdFixture fixture;
    fixture.NE = fixture.NV = 10;
    fixture.DE = fixture.DV = 1;
    fixture.X0 = fixture.Y0 = 0;
    return dir.Write(folder + "/" + name, fixture.Bytes());
  }
  void Show() {
    form = test::ShowGridWindow();
    harness = std::make_unique<test::WindowHarness>(*form, test::kDesktopScreen);
  }
  // The file list pointed at folder as a user does: the folder and mask typed into the filter.
  // (The Filter group's second double click makes the mask box one to type in.)
  void TypeListFolder(const std::string& folder) {
    ASSERT_TRUE(harness->DoubleClickText("Filter"));
    ASSERT_TRUE(harness->DoubleClickText("Filter"));
    ASSERT_TRUE(form->ComboBoxFilter->isEditable());
    const auto at = harness->PointOf(*form->ComboBoxFilter);
    ASSERT_TRUE(at);
    harness->Click(*at);
    harness->Key(Qt::Key_A, Qt::ControlModifier);
    harness->Type(QString::fromStdString(folder + "/*.grd"));
    harness->Key(Qt::Key_Return);
    test::WindowHarness::Settle();
  }
  bool ListShows(const std::string& name) {
    const auto at = harness->PointOfText(QString::fromStdString(name));
    return at && harness->WidgetAt(*at) && form->FileListBox1->isAncestorOf(harness->WidgetAt(*at));
  }

  test::TempDir dir;
  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
  std::unique_ptr<test::WindowHarness> harness;
};

TEST_F(GridWindowOutputs, ClipAndClipInsideWriteTwoNamedFilesThatTheListShowsAtOnce) {
  // The grid's own folder holds no digit; a parent folder does.
  const std::string grid = Grid("data4/lines", "survey.grd");
  const std::string square = test::MapInfoTableFromWkt(dir, "square", "\"POLYGON ((2 2,6 2,6 6,2 6,2 2))\",A\n");
  Show();
  form->OpenGridFile(grid);
  test::WindowHarness::Settle();
  prompts.AnswerText(square);
  ASSERT_TRUE(harness->ChooseMenu({"Overlay", "Load"}));
  ASSERT_TRUE(form->UseAutoClipNames1->isChecked());
  prompts.Clear();

  ASSERT_TRUE(harness->ChooseMenu({"Overlay", "Clip"}));
  ASSERT_TRUE(harness->ChooseMenu({"Overlay", "Clip Inside"}));
  test::WindowHarness::Settle();
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();  // no overwrite question
  const std::string clipped = dir.File("data4/lines/survey_CLIP.grd");
  const std::string inside = dir.File("data4/lines/survey_INSIDE_CLIP.grd");
  ASSERT_TRUE(fs::exists(clipped));
  ASSERT_TRUE(fs::exists(inside));
  EXPECT_FALSE(fs::exists(dir.File("data4/lines/survey4C.grd")));
  // Each holds its own cells: the clip keeps those inside, the inside clip all the others.
  const auto kept = [](const std::string& path) {
    GridDataDB read(path, true);
    return std::count_if(read.cells.begin(), read.cells.end(), [](float v) { return v > -1e30f; });
  };
  EXPECT_GT(kept(clipped), 0);
  EXPECT_GT(kept(inside), 0);
  EXPECT_EQ(kept(clipped) + kept(inside), 100);
  // Both appear in the list without reading it again.
  EXPECT_TRUE(ListShows("survey_CLIP.grd"));
  EXPECT_TRUE(ListShows("survey_INSIDE_CLIP.grd"));
}

TEST_F(GridWindowOutputs, ADigitisedPolygonIsProposedInTheFolderOfTheGridsAndKeepsItsLength) {
  const std::string grid = Grid("lines", "survey.grd");
  Show();
  TypeListFolder(dir.File("lines"));
  ASSERT_TRUE(harness->ClickText("survey.grd"));
  test::WindowHarness::Settle();
  GridTile* tile = form->PanelOfItem(0);
  ASSERT_TRUE(tile && tile->isVisible());
  QLabel* view = tile->Image();
  ASSERT_TRUE(view && harness->PointOf(*view));

  ScriptedProjectionChooser chooser;
  const ScopedProjectionChooser scoped(chooser);
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Start"}));
  // Three clicks: the corners of a right triangle, at a quarter and three quarters of the image.
  const int w = view->width(), h = view->height();
  for (const QPoint& pixel : {QPoint(w / 4, h * 3 / 4), QPoint(w * 3 / 4, h * 3 / 4), QPoint(w / 4, h / 4)})
    harness->Click(view->mapTo(form.get(), pixel));
  const std::string table = dir.File("lines/Poly_Clip.tab");
  prompts.AnswerText(table);
  chooser.Answer(std::string(kUtm53));
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "End save and load as overlay..."}));
  ASSERT_FALSE(prompts.Log().empty());
  const FileDialogRequest& request = prompts.Log().front().request;
  EXPECT_EQ(request.folder, dir.File("lines") + "/");
  EXPECT_EQ(request.fileName, "Poly_Clip.tab");

  // The table read back by ogrinfo: its Length is the closed triangle's perimeter, about
  // 5 + 5 + 5 x sqrt(2) m over the 10 m grid.
  const std::string info = test::RunCommand("ogrinfo -al -ro '" + table + "' 2>&1");
  const std::size_t at = info.find("Length (Real) = ");
  ASSERT_NE(at, std::string::npos) << info;
  const double length = std::stod(info.substr(at + 16));
  EXPECT_NEAR(length, 10 + 5 * std::sqrt(2.0), 1.0) << info;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

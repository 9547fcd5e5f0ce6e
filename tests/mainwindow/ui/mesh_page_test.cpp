// The "3D" page's mesh tools and "Sample grid values..." in the real window.

#include <gdal.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/mapinfo/projection_chooser.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/conversions.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"
#include "tests/tools/survey_export_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class MeshPageTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, text);
    return path;
  }
  std::string Status() const { return form_.StatusBar->currentMessage().toStdString(); }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  ScriptedProjectionChooser chooser_;
  ScopedProjectionChooser scopedChooser_{chooser_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(MeshPageTest, SamplingAddsOneGridColumnAndReportsInTheStatusBar) {
  form_.MenuSamplegridvalues->trigger();
  EXPECT_EQ(Status(), "No Loaded file - Nothing done");
  EXPECT_TRUE(form_.MenuSamplegridvalues->isEnabled());

  // A 2 x 2 grid of 10 m cells from (1000, 2000), made by GDAL and saved as .grd by us.
  Write("g.asc",
        "ncols 2\nnrows 2\nxllcorner 1000\nyllcorner 2000\ncellsize 10\nNODATA_value -9999\n1 2\n3 4.25\n");
  int exitCode = -1;
  test::RunCommand(
      "gdal_translate -q -of ERS '" + folder_.File("g.asc") + "' '" + folder_.File("g.ers") + "'", &exitCode);
  ASSERT_EQ(exitCode, 0);
  ASSERT_TRUE(GridDataDB(folder_.File("g.ers"), true).SaveGrd(folder_.File("survey_topo.grd"), false, true));

  form_.OpenDataFile(Write("points.csv", "Note\nX,Y\n1005,2015\n1015,2005\n1025,2005\n"), true);
  form_.CSpinEditLabels->setValue(2);
  form_.CSpinEditFirstData->setValue(3);
  form_.ComboBoxX->setCurrentIndex(-1);
  form_.MenuSamplegridvalues->trigger();
  EXPECT_EQ(Status(), "Incorrect X and Y Index set!");
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  form_.MenuSamplegridvalues->trigger();  // cancelled
  EXPECT_EQ(Status(), "No grid selected - Nothing done!");
  EXPECT_EQ(prompts_.Log().back().request.filter, "Geosoft Grid file (*.grd)");

  const int columns = form_.StringGrid->ColCount();
  form_.LabeledEditGridSampleNoDecPlaces->setText("1");
  prompts_.AnswerText(folder_.File("survey_topo.grd"));
  form_.MenuSamplegridvalues->trigger();
  EXPECT_EQ(Status(), "Completed grid sample - save file to keep changes");
  ASSERT_EQ(form_.StringGrid->ColCount(), columns + 1);
  EXPECT_EQ(form_.StringGrid->Cell(columns, 0), "survey_topo");
  EXPECT_EQ(form_.StringGrid->Cell(columns, 1), "");  // above the first data row
  EXPECT_EQ(form_.StringGrid->Cell(columns, 2), "1.0");
  EXPECT_EQ(form_.StringGrid->Cell(columns, 3), "4.2");
  EXPECT_EQ(form_.StringGrid->Cell(columns, 4), "-99999.99");  // east of the grid: the table's null
}

TEST_F(MeshPageTest, SampledNullsOfARealGridAreTheTablesNullInTheSavedTable) {
  // Real magnetics (NAD83 / Conus Albers, 1 km cells) whose null cells hold -999999, and the same
  // grid as .grd, whose null cells hold -1e32.
  std::filesystem::copy_file(test::TestDataPath("grids/mag_aligned_crop.ers"), folder_.File("mag.ers"));
  std::filesystem::copy_file(test::TestDataPath("grids/mag_aligned_crop"), folder_.File("mag"));
  ASSERT_TRUE(GridDataDB(folder_.File("mag.ers"), true).SaveGrd(folder_.File("mag_grd.grd"), false, true));
  // A value, a null cell, a point west of the grid, a row without X.
  form_.OpenDataFile(Write("points.csv", "X,Y\n491455,1582785\n471455,1582785\n460000,1582785\n,1582785\n"), true);
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  for (const char* grid : {"mag.ers", "mag_grd.grd"}) {
    prompts_.AnswerText(folder_.File(grid));
    form_.MenuSamplegridvalues->trigger();
    EXPECT_EQ(Status(), "Completed grid sample - save file to keep changes");
  }
  prompts_.AnswerText(folder_.File("sampled.csv"));
  form_.SavetoFile3->trigger();
  int exitCode = -1;
  const std::string cells = test::RunPythonScript("csv_cells.py", "'" + folder_.File("sampled.csv") + "'", &exitCode);
  ASSERT_EQ(exitCode, 0) << cells;
  const std::string u = "\x1f";  // csv_cells.py joins a row's cells with it
  const std::string header = "X" + u + "Y" + u + "mag" + u + "mag_grd\n";
  const std::string nulls = u + "-99999.99" + u + "-99999.99\n";
  EXPECT_EQ(cells, header + "491455" + u + "1582785" + u + "-80.72" + u + "-80.72\n" + "471455" + u + "1582785" +
                       nulls + "460000" + u + "1582785" + nulls + u + "1582785" + nulls);
  // GDAL reads the value of the first point's cell.
  const std::string gdal =
      test::RunCommand("gdallocationinfo -geoloc -valonly '" + folder_.File("mag.ers") + "' 491455 1582785", &exitCode);
  ASSERT_EQ(exitCode, 0);
  EXPECT_EQ(FloatText(ToDouble(gdal.substr(0, gdal.find('\n')), DUMMY), 0, 2), "-80.72") << gdal;
}

TEST_F(MeshPageTest, BoundsFileExportsAndDrawingsOfAMesh) {
  const std::string mesh =
      Write("model.msh", "7 5 2\n0 1000 0\n100 50 25 25 25 50 100\n10 20 30 40 50\n2*50\n");
  form_.OpenDataFile(mesh, true);
  form_.LabeledEditMesh->setText("");

  // Bounds: cancel does nothing, then 7 x 5 x 2 lines.
  form_.Button21Click();
  EXPECT_TRUE(prompts_.Saw("Nothing Done!"));
  form_.LabeledEditMesh->setText(QString::fromStdString(mesh));
  prompts_.AnswerText(folder_.File("model_bounds.bnd"));
  form_.Button21->click();
  EXPECT_EQ(prompts_.Log().back().text, "Mesh to 3D Lines Completed OK!");
  const std::string bounds = test::ReadFileBytes(folder_.File("model_bounds.bnd"));
  EXPECT_EQ(std::count(bounds.begin(), bounds.end(), '\n'), 70);
  form_.LabeledEditTopLayer->setText("");
  prompts_.AnswerText(folder_.File("empty.bnd"));
  form_.Button21->click();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("empty.bnd")));
  EXPECT_NE(prompts_.Log().back().text.find("Nothing written"), std::string::npos);

  // The outline beside the table, in the chosen system; with an empty mesh edit the table's path.
  form_.LabeledEditMesh->setText("");
  chooser_.Answer(test::kMga55Clause);
  form_.Button22->click();
  EXPECT_EQ(form_.LabeledEditMesh->text().toStdString(), mesh);
  const auto outline = test::ReadWithOgrinfo(folder_.File("model_mesh_outline.tab"));
  ASSERT_EQ(outline.size(), 2u);
  EXPECT_EQ(outline[0].values.at("Region"), "Total");
  EXPECT_EQ(outline[1].values.at("Region"), "Core 25.00 X, 0.00 Y");
  EXPECT_EQ(outline[0].coordinates.size(), 10u);  // a closed ring of five vertices
  EXPECT_NE(test::ReadLayerWithOgrinfo(folder_.File("model_mesh_outline.tab")).srs.find(",147"),
            std::string::npos);
  chooser_.Answer(test::kMga55Clause);
  form_.Button26->click();
  const auto cells = test::ReadWithOgrinfo(folder_.File("model_mesh_XY_cells.tab"));
  ASSERT_EQ(cells.size(), 35u);
  EXPECT_EQ(cells[0].values.at("X"), "1");
  EXPECT_EQ(cells.back().values.at("Y"), "5");

  // 3D lines of the cell boundaries.
  prompts_.AnswerText(folder_.File("model_mesh_vectors.csv"));
  form_.Button23->click();
  EXPECT_EQ(test::ReadFileBytes(folder_.File("model_mesh_vectors.csv")).rfind("X,Y,Z,Line,Plane\r\n", 0), 0u);

  // The plan with the core outlined in red, and the two sections.
  form_.resize(1000, 700);
  form_.show();
  form_.ShowPage(form_.TabSheet3D);
  form_.Button27->click();
  for (QLabel* image : form_.MeshImages) ASSERT_NE(image, nullptr);
  const QImage plan = form_.MeshImages[0]->pixmap().toImage();
  bool red = false;
  for (int y = 0; y < plan.height() && !red; ++y)
    for (int x = 0; x < plan.width() && !red; ++x) red = plan.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_TRUE(red);
}

TEST_F(MeshPageTest, FloorModelWritesBesideTheTableUnderASafeName) {
  form_.OpenDataFile(Write("model.den", "-0.3\n0.7\n\n"), true);
  form_.LabeledEditModelFloor->setText("a/b");  // no number: 0, and a name that stays in the folder
  form_.ButtonFloorModel->click();
  EXPECT_TRUE(prompts_.Saw("Completed"));
  EXPECT_EQ(test::ReadFileBytes(folder_.File("model_a_b.den")), "-1\r\n0.7\r\n-1\r\n");
  std::filesystem::remove(folder_.File("model.den"));
  prompts_.Clear();
  form_.LabeledEditModelFloor->setText("0.25");
  form_.ButtonFloorModel->click();
  EXPECT_TRUE(prompts_.Saw("Unable to read input file!"));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("model_0.25.den")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST_F(MeshPageTest, TheColourBarIsSavedWithARegistrationGdalReads) {
  form_.LoadusingStrictCommaDelimited1->setChecked(true);  // "Cu ppm" stays one column
  form_.OpenDataFile(Write("soil.csv", "X,Y,Cu ppm\n1,1,5\n2,2,7\n3,1,9\n"), true);
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  form_.ComboBoxColourBy->setCurrentIndex(2);
  form_.ButtonGoClick();
  form_.ButtonSaveColourBar->click();
  const std::string bitmap = folder_.File("soil_CBar_Cu_ppm.bmp");
  const QImage image(QString::fromStdString(bitmap));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), form_.ChartColourBar->size());
  EXPECT_EQ(test::ReadFileBytes(folder_.File("soil_CBar_Cu_ppm.tab")).rfind(
                "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
                "  File \"soil_CBar_Cu_ppm.bmp\"\r\n",
                0),
            0u);
  // GDAL's reader of MapInfo registrations places the bitmap one metre per pixel, top edge at 1.
  double transform[6] = {};
  ASSERT_TRUE(GDALReadTabFile(bitmap.c_str(), transform, nullptr, nullptr, nullptr));
  EXPECT_EQ(std::vector<double>(transform, transform + 6), (std::vector<double>{0, 1, 0, 1, 0, -1}));

  // A bitmap that cannot be written leaves no registration.
  std::filesystem::remove(bitmap);
  std::filesystem::remove(folder_.File("soil_CBar_Cu_ppm.tab"));
  std::filesystem::create_directory(bitmap);
  form_.ButtonSaveColourBar->click();
  EXPECT_TRUE(prompts_.Saw("Unable to save the colour bar: " + bitmap));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("soil_CBar_Cu_ppm.tab")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include <QTabBar>
#include <QToolButton>

#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Turns to the "3D" page as a user does: its tab lies past the window's edge, so the tab bar's
// scroll arrow is clicked until the tab shows, then the tab.
bool TurnTo3D(test::WindowHarness& harness, const TCSVMainForm& form) {
  const QTabBar* bar = form.PageControl1->tabBar();
  QToolButton* right = nullptr;
  for (QToolButton* button : bar->findChildren<QToolButton*>())
    if (button->arrowType() == Qt::RightArrow) right = button;
  // The tab counts as shown once its text lies on the bar itself, clear of the scroll arrows.
  const auto shown = [&] {
    const auto at = harness.PointOfText("3D");
    return at && harness.WidgetAt(*at) == bar;
  };
  for (int clicks = 0; clicks < 40 && !shown(); ++clicks) {
    const auto arrow = right ? harness.PointOf(*right) : std::nullopt;
    if (!arrow) return false;
    harness.Click(*arrow);
    test::WindowHarness::Settle();
  }
  return harness.ClickText("3D");
}

// 40 bytes declaring a billion plan cells: the page draws the sections and the outline and says
// why the plan's cells are left out, instead of building a polygon for each.
TEST_F(MeshPageTest, DisplayingAMeshOfABillionPlanCellsRefusesThePlanWithAMessage) {
  test::WindowHarness harness(form_, test::kLaptopScreen);
  ASSERT_TRUE(TurnTo3D(harness, form_));
  test::WindowHarness::Settle();
  const auto edit = harness.PointOf(*form_.LabeledEditMesh->Edit());
  ASSERT_TRUE(edit);
  harness.Click(*edit);
  harness.Type(QString::fromStdString(test::TestDataPath("regressions/billion_plan_cells.msh")));
  ASSERT_TRUE(harness.ClickText("Display Mesh -->"));
  test::WindowHarness::Settle();
  ASSERT_TRUE(prompts_.Saw("1000000000 cells in its XY plane")) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(prompts_.Log().size(), 1u);
  for (QLabel* image : form_.MeshImages) ASSERT_NE(image, nullptr);
  // The XZ section of 100,000 cells is drawn; the plan shows the red core outline only.
  EXPECT_GT(test::WindowHarness::DistinctColours(form_.MeshImages[1]->pixmap().toImage()), 1);

  // The plan-cell export beside the current table refuses too, and writes nothing.
  prompts_.Clear();
  form_.OpenDataFile(Write("survey.csv", "X,Y\n1,2\n"), true);
  if (!harness.PointOfText("Export XY Rectangles")) {
    ASSERT_TRUE(TurnTo3D(harness, form_));
  }
  chooser_.Answer(test::kMga55Clause);
  ASSERT_TRUE(harness.ClickText("Export XY Rectangles"));
  test::WindowHarness::Settle();
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_NE(prompts_.Log()[0].text.find("1000000000 cells in its XY plane"), std::string::npos)
      << prompts_.Log()[0].text;
  EXPECT_FALSE(std::filesystem::exists(folder_.File("survey_mesh_XY_cells.tab")));
}

// The first drawing fills each section's page, also the pages not shown yet: the drawing of the
// XZ section spreads across its page when its tab is first turned to.
TEST_F(MeshPageTest, TheFirstDrawingFillsTheSectionPagesNotShownYet) {
  const std::string mesh =
      Write("model.msh", "7 5 2\n0 1000 0\n100 50 25 25 25 50 100\n10 20 30 40 50\n2*50\n");
  test::WindowHarness harness(form_, test::kLaptopScreen);
  ASSERT_TRUE(TurnTo3D(harness, form_));
  test::WindowHarness::Settle();
  const auto edit = harness.PointOf(*form_.LabeledEditMesh->Edit());
  ASSERT_TRUE(edit);
  harness.Click(*edit);
  harness.Type(QString::fromStdString(mesh));
  ASSERT_TRUE(harness.ClickText("Display Mesh -->"));
  test::WindowHarness::Settle();
  ASSERT_TRUE(harness.ClickText("XZ"));
  test::WindowHarness::Settle();
  const QRect page = harness.RectOf(*form_.TabSheetMeshXZ);
  ASSERT_GT(page.width(), 300);
  const QImage shown = harness.Grab(page);
  // The box around every pixel that is not the page's white or its grey background.
  QRect drawn;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb pixel = shown.pixel(x, y);
      if (qGray(pixel) < 100) drawn |= QRect(x, y, 1, 1);
    }
  EXPECT_GT(drawn.width(), page.width() / 2) << drawn.width() << " of " << page.width();
  // The section keeps its shape: a flat mesh is drawn wide and low, but not cut at 30 pixels.
  EXPECT_GT(drawn.height(), 100) << drawn.height() << " of " << page.height();
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

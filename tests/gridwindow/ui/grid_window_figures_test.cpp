// The figures the grid window shows (details, statistics inside polygons, the read-out, the probe
// and the profile axis), read as the user sees them: grids of tiny, small, large and negative
// values, one with an outlier and one without a value, a real magnetic grid in Conus Albers and
// the same survey in longitude and latitude.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/mapinfo/projection_chooser.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/geod_reference.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr const char* kAlbers = "CoordSys Earth Projection 9, 74, \"m\", -96, 23, 29.5, 45.5, 0, 0";

// The figure a report line "label    : figure" shows; nullopt when no line has that label.
std::optional<std::string> Figure(const std::string& text, const std::string& label) {
  std::istringstream lines(text);
  std::string line;
  std::string padded = label;
  if (padded.size() < 9) padded.resize(9, ' ');
  padded += ":";
  while (std::getline(lines, line)) {
    if (line.rfind(padded, 0) != 0) continue;
    const std::string rest = line.substr(padded.size());
    const auto first = rest.find_first_not_of(' ');
    return first == std::string::npos ? "" : rest.substr(first);
  }
  return std::nullopt;
}

class GridWindowFigures : public test::GridWindowTest {
 protected:
  GridWindowFigures() : GridWindowTest(test::kLaptopScreen) {}
  // The image of the tile-th shown tile, in list order.
  QLabel* View(int tile) {
    const std::vector<int> selected = form->SelectedItems();
    if (tile >= static_cast<int>(selected.size())) return nullptr;
    GridTile* panel = form->PanelOfItem(selected[static_cast<std::size_t>(tile)]);
    return panel ? form->ImageOfPanel(panel) : nullptr;
  }
  GridDataDB* Grid(int tile) { return form->GridOfImage(View(tile)); }
  using GridWindowTest::On;
  QPoint On(int tile, QPoint pixel) { return On(View(tile), pixel); }
  // The pixel over the centre of cell (column, row from the south) of the tile's grid.
  QPoint CellPixel(int tile, int column, int row) {
    const GridDataDB& grid = *Grid(tile);
    return {static_cast<int>((column + 0.5) * View(tile)->width() / grid.header.NE),
            static_cast<int>((grid.header.NV - 1 - row + 0.5) * View(tile)->height() / grid.header.NV)};
  }
  // The details memo's text as "View Details" fills it; the memo is hidden again afterwards.
  std::string Details() {
    EXPECT_TRUE(harness->ChooseMenu({"View Details"}));
    EXPECT_TRUE(form->DetailsMemo->isVisible());
    const std::string text = form->DetailsMemo->toPlainText().toStdString();
    EXPECT_TRUE(harness->ChooseMenu({"Hide Details"}));
    return text;
  }
  // A polygon around the whole first tile, saved and taken as the overlay.
  void DigitiseAroundTile(const std::string& clause) {
    ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Start"}));
    const int w = View(0)->width(), h = View(0)->height();
    for (QPoint at : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1)}) harness->Click(On(0, at));
    prompts.AnswerText(dir.File("Poly_Clip.tab"));
    chooser.Answer(clause);
    ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "End save and load as overlay..."}));
    ASSERT_EQ(form->OverlayFileName, dir.File("Poly_Clip.tab"));
  }
  // Draws a profile across the first tile from pixel a to pixel b; returns its chart.
  Chart* DrawProfile(QPoint a, QPoint b) {
    if (!form->DrawProfile1->isChecked()) EXPECT_TRUE(harness->ChooseMenu({"Grid Profile", "Draw Profile"}));
    harness->Drag(On(0, a), On(0, b));
    const auto charts = form->ProfileWindow ? form->ProfileWindow->Charts() : std::vector<Chart*>();
    return charts.empty() ? nullptr : charts.front();
  }

  ScriptedProjectionChooser chooser;
  ScopedProjectionChooser scopedChooser{chooser};
};

TEST_F(GridWindowFigures, DetailsReadOutAndProbeShowEachValueAtItsOwnPrecision) {
  struct Case {
    const char* name;
    std::vector<float> cells;  // 3 x 2, cell (0, 0) first
    const char* value;         // cell (0, 0) in the read-out and the probe
    const char* min;
    const char* max;
    const char* mean;
    const char* trimmedCv;
  };
  const Case cases[] = {
      {"tiny", {1e-9f, 2e-9f, 3e-9f, 4e-9f, 5e-9f, 6e-9f}, "1e-09", "1e-09", "6e-09", "3.5e-09", nullptr},
      {"resistivity", {0.277f, 3.673f, 1.0f, 2.0f, 1.5f, 0.5f}, "0.277", "0.277", "3.673", "1.491667", nullptr},
      {"thousands", {12345.678f, 12345.5f, 12346.0f, 12344.0f, 12345.0f, 12347.0f}, "12345.68", "12344", "12347",
       nullptr, nullptr},
      {"millions", {6987654.3f, 6987650.0f, 6987660.0f, 6987655.0f, 6987651.0f, 6987649.0f}, "6987654", "6987649",
       "6987660", nullptr, nullptr},
      {"negative", {-5, -3, -1, -2, -4, -6}, "-5", "-6", "-1", "-3.5", "53.45225"},
  };
  // The folder is listed once, when the first grid opens: every grid is written before.
  for (const Case& c : cases) {
    test::GrdFixture fixture;
    fixture.cells = c.cells;
    dir.Write(std::string(c.name) + ".grd", fixture.Bytes());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowGrids({dir.File(std::string(c.name) + ".grd")});
    ASSERT_NE(View(0), nullptr);

    harness->MoveMouse(On(0, CellPixel(0, 0, 0)));
    EXPECT_EQ(Panel(2), std::string("Val: ") + c.value);
    harness->Click(On(0, CellPixel(0, 0, 0)), Qt::MiddleButton);
    const std::string probe = LastMessage();
    EXPECT_EQ(probe.substr(probe.rfind('\t') + 1), c.value) << probe;

    const std::string details = Details();
    EXPECT_EQ(Figure(details, "min"), c.min) << details;
    EXPECT_EQ(Figure(details, "max"), c.max) << details;
    if (c.mean) {
      EXPECT_EQ(Figure(details, "mean"), c.mean) << details;
    }
    if (c.trimmedCv) {
      EXPECT_EQ(Figure(details, "trim cv %"), c.trimmedCv) << details;
    }
    // Spread cells have a spread, however small their values.
    const auto sd = Figure(details, "trim sd");
    ASSERT_TRUE(sd);
    EXPECT_NE(std::stod(*sd), 0.0) << details;
  }
}

TEST_F(GridWindowFigures, TheTrimmedMeanIsLabelledAndThePlainMeanShownBesideIt) {
  // 19 cells of 50 and one of 98: the plain mean is 52.4; three standard deviations leave 98 out.
  test::GrdFixture fixture;
  fixture.NE = 5;
  fixture.NV = 4;
  fixture.cells.assign(20, 50.0f);
  fixture.cells[7] = 98.0f;
  ShowGrids({dir.Write("outlier.grd", fixture.Bytes())});
  const std::string details = Details();
  EXPECT_EQ(Figure(details, "mean"), "52.4") << details;
  EXPECT_EQ(Figure(details, "trim mean"), "50") << details;
  EXPECT_EQ(Figure(details, "trim sd"), "0") << details;
  EXPECT_EQ(Figure(details, "outliers"), "1") << details;
  EXPECT_EQ(Figure(details, "sum"), "1048") << details;
}

TEST_F(GridWindowFigures, AGridWithoutValuesSaysSoAndShowsNoFigures) {
  test::GrdFixture fixture;
  fixture.cells.assign(6, kGridNull);
  ShowGrids({dir.Write("empty.grd", fixture.Bytes())});
  const std::string details = Details();
  EXPECT_NE(details.find("no values"), std::string::npos) << details;
  for (const char* label : {"mean", "trim mean", "median", "min", "max", "sum"})
    EXPECT_FALSE(Figure(details, label)) << label << "\n" << details;
  EXPECT_EQ(Figure(details, "count"), "0");
  EXPECT_EQ(Figure(details, "nulls"), "6");
  EXPECT_NE(details.find("  CalcMinVal      none (no values)\n"), std::string::npos) << details;
  EXPECT_NE(details.find("  Hist Min Val    none (no values)\n"), std::string::npos) << details;
  EXPECT_EQ(details.find("1e+32"), std::string::npos) << details;
  EXPECT_EQ(details.find("1E32"), std::string::npos) << details;

  // The histogram and the colour bar have no range to span: they say so and show no axis.
  ASSERT_TRUE(harness->ChooseMenu({"View Histogram"}));
  EXPECT_TRUE(form->Chart1->isVisible());
  EXPECT_EQ(form->Chart1->Title(), "empty: no values");
  EXPECT_EQ(form->Chart1->Series(0)->Count(), 0);
  EXPECT_FALSE(form->Chart1->Axis(AxisId::Bottom).Visible());
  ASSERT_TRUE(harness->ChooseMenu({"View Colour Bar"}));
  EXPECT_EQ(form->Chart2->Title(), "empty: no values");
  EXPECT_FALSE(form->Chart2->Axis(AxisId::Right).Visible());
  EXPECT_EQ(Panel(8), "Min: ");
  EXPECT_EQ(Panel(9), "Max: ");
}

TEST_F(GridWindowFigures, TheProbeOutsideASmallerTileSaysOffGrid) {
  test::GrdFixture wide;  // 6 x 1 cells of 10 x 20: three times wider than high
  wide.NE = 6;
  wide.NV = 1;
  test::GrdFixture tall;  // 1 x 6: twelve times higher than wide
  tall.NE = 1;
  tall.NV = 6;
  // Tiles in list order: the wide grid first.
  ShowGrids({dir.Write("a_wide.grd", wide.Bytes()), dir.Write("b_tall.grd", tall.Bytes())});
  ASSERT_LT(View(0)->height(), View(1)->height() - 10);
  // Below the wide tile's image, inside the tall one's.
  const QPoint pixel(2, View(0)->height() + 5);
  harness->Click(On(1, pixel), Qt::MiddleButton);
  const std::string probe = LastMessage();
  EXPECT_NE(probe.find(dir.File("a_wide.grd") + "\toff grid\toff grid\tNULL"), std::string::npos) << probe;
  EXPECT_EQ(probe.find("-1000000"), std::string::npos) << probe;
}

TEST_F(GridWindowFigures, ProfileEndsAndDigitisedPointsTakeTheCellTheReadOutNames) {
  test::GrdFixture fixture;  // near the origin, so the vertices' floats hold the pixels' centres
  fixture.NE = 7;
  fixture.NV = 5;
  fixture.X0 = 1005;
  fixture.Y0 = 2010;
  ShowGrids({dir.Write("cells.grd", fixture.Bytes())});
  GridDataDB& grid = *Grid(0);
  const int w = View(0)->width(), h = View(0)->height();
  // The read-out of a pixel: the cell it names.
  const auto readOut = [&](QPoint pixel) {
    harness->MoveMouse(On(0, pixel));
    return std::pair{std::stod(Panel(0).substr(6)), std::stod(Panel(1).substr(7))};
  };
  const auto cellOf = [&](double east, double north) {
    return std::pair{grid.EastingToColumn(east), grid.NorthingToRow(north)};
  };
  // Every edge pixel and the pixels next to cell boundaries, where two mappings part.
  std::vector<QPoint> pixels = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
  for (int column = 1; column < 7; ++column) {
    const int boundary = column * w / 7;
    pixels.push_back({boundary - 1, h / 2});
    pixels.push_back({boundary, h / 2});
  }
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Start"}));
  std::vector<std::pair<int, int>> shownCells;
  for (const QPoint pixel : pixels) {
    const auto [east, north] = readOut(pixel);
    shownCells.push_back(cellOf(east, north));
    harness->Click(On(0, pixel));
  }
  ASSERT_NE(form->DigitisedPolygon, nullptr);
  ASSERT_EQ(form->DigitisedPolygon->points.size(), pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto& point = form->DigitisedPolygon->points[i];
    EXPECT_EQ(cellOf(point.x, point.y), shownCells[i]) << "pixel " << pixels[i].x() << "," << pixels[i].y();
  }
  ASSERT_TRUE(harness->ChooseMenu({"Digitize Polygon", "Clear"}));

  // A profile from the last pixel column to the first: its first sample is the cell the read-out
  // named at the press.
  const QPoint start(w - 1, h / 2);
  const auto [east, north] = readOut(start);
  ASSERT_NE(DrawProfile(start, {0, h / 2}), nullptr);
  ASSERT_NE(grid.profile, nullptr);
  ASSERT_FALSE(grid.profile->points.empty());
  EXPECT_EQ(cellOf(form->ProfileLine->x[0], form->ProfileLine->y[0]), cellOf(east, north));
  const auto [column, row] = cellOf(east, north);
  EXPECT_EQ(grid.profile->points.front().value, grid.CellAt(column, row));
}

// The details, the statistics inside a polygon around the whole grid, the probe and the profile
// of the real magnetic grid, against what GDAL reads of the same file.
TEST_F(GridWindowFigures, ARealProjectedGridsFiguresAgreeWithGdal) {
  const std::string path = test::CopyGridFixtures(dir, {"mag_albers_40x30.ers", "mag_albers_40x30"});
  ShowGrids({path});
  const std::string details = Details();
  const std::string gdal = test::RunCommand("gdalinfo -stats '" + path + "' 2>&1");
  std::filesystem::remove(path + ".aux.xml");
  const auto gdalFigure = [&gdal](const char* key) {
    const auto at = gdal.find(std::string(key) + "=");
    return at == std::string::npos ? NAN : std::stod(gdal.substr(at + std::strlen(key) + 1));
  };
  for (const auto& [label, key] : {std::pair{"min", "STATISTICS_MINIMUM"}, {"max", "STATISTICS_MAXIMUM"},
                                   {"mean", "STATISTICS_MEAN"}}) {
    const auto shown = Figure(details, label);
    ASSERT_TRUE(shown) << label << "\n" << details;
    const double expected = gdalFigure(key);
    EXPECT_NEAR(std::stod(*shown), expected, std::fabs(expected) * 1e-6) << label;
  }
  // The cells counted from the data file itself: little-endian floats, -999999 for no value.
  const std::string bytes = test::ReadFileBytes(path.substr(0, path.size() - 4));
  ASSERT_EQ(bytes.size(), 40u * 30u * 4u);
  int values = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 4) values += test::Get<float>(bytes, at) != -999999.0f;
  EXPECT_EQ(Figure(details, "count"), std::to_string(values));
  EXPECT_EQ(Figure(details, "nulls"), std::to_string(1200 - values));
  EXPECT_NE(details.find("\tMin East: 491455.00\t"), std::string::npos) << details;

  // Inside a polygon around the whole grid: the same figures, written the same way.
  DigitiseAroundTile(kAlbers);
  const std::string withInside = Details();
  const auto inside = withInside.find("INSIDE POLYGTON STATISTICS");
  ASSERT_NE(inside, std::string::npos) << withInside;
  for (const char* label : {"min", "max", "mean", "median", "count"})
    EXPECT_EQ(Figure(withInside.substr(inside), label), Figure(details, label)) << label;
  for (const char* label : {"width", "precision", "floats", "type"})
    EXPECT_FALSE(Figure(withInside.substr(inside), label)) << label;

  // The read-out and the probe: metres to 2 decimals, the value as GDAL reads it.
  const QPoint pixel = CellPixel(0, 20, 15);
  harness->MoveMouse(On(0, pixel));
  EXPECT_TRUE(QString::fromStdString(Panel(0)).contains(QRegularExpression("^East: +\\d+\\.\\d\\d$"))) << Panel(0);
  const std::string answer = test::RunCommand("gdallocationinfo -valonly '" + path + "' 20 14 2>&1");
  const std::string value = Panel(2).substr(5);
  if (answer.rfind("-999999", 0) == 0)
    EXPECT_EQ(value, "NULL");
  else
    EXPECT_NEAR(std::stod(value), std::stod(answer), std::fabs(std::stod(answer)) * 1e-6) << answer;

  // A profile 39 cells long: distances in km, 1 apart.
  const int w = View(0)->width(), h = View(0)->height();
  Chart* chart = DrawProfile({0, h / 2}, {w - 1, h / 2});
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Axis(AxisId::Bottom).Title(), "Distance (km)");
  const auto& points = Grid(0)->profile->points;
  ASSERT_GE(points.size(), 2u);
  auto* series = dynamic_cast<LineSeries*>(chart->Series(0));
  ASSERT_NE(series, nullptr);
  EXPECT_DOUBLE_EQ(series->X(series->Count() - 1), points.back().dist / 1000);
  EXPECT_NEAR(series->X(1) - series->X(0), 1.0, 1e-9);
}

TEST_F(GridWindowFigures, ALonLatGridShowsDegreesToItsCellAndGeodesicProfileLengths) {
  const std::string path = test::CopyGridFixtures(dir, {"mag_lonlat_40x30.ers", "mag_lonlat_40x30"});
  ShowGrids({path});
  GridDataDB& grid = *Grid(0);

  // The read-out and the probe: a cell of 0.0093 degrees wants 6 decimals.
  const QPoint pixel = CellPixel(0, 12, 9);
  harness->MoveMouse(On(0, pixel));
  const QRegularExpression sixDecimals("^-?\\d+\\.\\d{6}$");
  EXPECT_TRUE(QString::fromStdString(Panel(0).substr(6)).trimmed().contains(sixDecimals)) << Panel(0);
  EXPECT_TRUE(QString::fromStdString(Panel(1).substr(7)).trimmed().contains(sixDecimals)) << Panel(1);
  const GridDataDB::PixelReading reading = grid.ReadPixel(pixel.x(), pixel.y());
  EXPECT_NEAR(std::stod(Panel(0).substr(6)), reading.east, 5e-7);
  harness->Click(On(0, pixel), Qt::MiddleButton);
  const std::string probe = LastMessage();
  EXPECT_NE(probe.find(Panel(0).substr(6)), std::string::npos) << probe;
  const std::string details = Details();
  EXPECT_TRUE(QString::fromStdString(details).contains(QRegularExpression("Min East: +-90\\.\\d{6}\\t"))) << details;

  // A profile across the grid: its distances are geodesic metres, as PROJ's geod measures them,
  // shown in km on the axis.
  const int w = View(0)->width(), h = View(0)->height();
  Chart* chart = DrawProfile({0, h - 1}, {w - 1, 0});
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Axis(AxisId::Bottom).Title(), "Distance (km)");
  const auto& points = grid.profile->points;
  ASSERT_GE(points.size(), 10u);
  const VECTOR& line = *form->ProfileLine;
  const std::vector<double> geod =
      test::GeodSteps("WGS84", {{line.x[0], line.y[0]}, {points.back().east, points.back().north}});
  ASSERT_EQ(geod.size(), 1u) << "geod could not be run";
  EXPECT_NEAR(points.back().dist, geod[0], 0.01);
  EXPECT_GT(points.back().dist, 1000);  // metres: in degrees the whole line is under 0.5
  auto* series = dynamic_cast<LineSeries*>(chart->Series(0));
  ASSERT_NE(series, nullptr);
  EXPECT_NEAR(series->X(series->Count() - 1), geod[0] / 1000, 1e-5);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

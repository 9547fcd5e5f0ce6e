// The line and point export jobs, Add Lat/Long, the KML overlay, the MapInfo header and the rows
// inside polygons, driven through the real window with scripted dialogs.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QSlider>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "data/mapinfo/make_tab.h"
#include "data/mapinfo/projection_chooser.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/grid_helpers.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/layer_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::WriteFileBytes;

const char* const kMga53 = "CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000";

// Geographic longitude and latitude (GDA94) of MGA points by PROJ's cs2cs.
std::vector<std::pair<double, double>> ByProj(int zone,
                                              const std::vector<std::pair<double, double>>& points) {
  std::string input;
  for (const auto& [e, n] : points) input += std::to_string(e) + " " + std::to_string(n) + "\n";
  // A folder of its own: test programs run side by side, and a shared name would be raced for.
  const test::TempDir folder;
  const std::string file = folder.File("cs2cs_input.txt");
  WriteFileBytes(file, input);
  int code = -1;
  const std::string out = test::RunCommand(
      "cs2cs -f %.12f EPSG:283" + std::to_string(zone) + " EPSG:4283 < '" + file + "'", &code);
  EXPECT_EQ(code, 0) << out;
  std::vector<std::pair<double, double>> result;
  std::istringstream in(out);
  double lat = 0, lon = 0, z = 0;
  while (in >> lat >> lon >> z) result.emplace_back(lon, lat);
  return result;
}

class SurveyExportsFormTest : public testing::Test {
 protected:
  std::string Open(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    WriteFileBytes(path, text);
    form_.OpenDataFile(path, true);
    return path;
  }
  void Roles(int x, int y) {
    form_.ComboBoxX->setCurrentIndex(x);
    form_.ComboBoxY->setCurrentIndex(y);
  }
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::string GridCell(int column, int row) const { return form_.StringGrid->Cell(column, row); }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  ScriptedProjectionChooser chooser_;
  ScopedProjectionChooser scopedChooser_{chooser_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(SurveyExportsFormTest, ItemsAreEnabledAndDoNothingWithoutATable) {
  for (QAction* item : {form_.SaveMapInfoLinesPoints1, form_.SaveMapInfoLinesPoints2, form_.AddLatLong1,
                        form_.MIImageSaveKML1, form_.MenuSaveMapInfoTabHeader, form_.MenuSaveInsidePolygon,
                        form_.SaveInsidepolygonfromASCII1}) {
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    item->trigger();
  }
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

const char* const kSurvey =
    "Line,East,North,Value\n"
    "L1,500000,7000000,1\nL1,500100,7000000,2\nL2,500000,7000100,3\nL2,500100,7000100,9\n";

TEST_F(SurveyExportsFormTest, ExportJobsTakeTheRolesOptionsAndColourRange) {
  Open("survey.csv", kSurvey);
  form_.ComboBoxLine->setCurrentIndex(0);
  Roles(1, 2);
  form_.ComboBoxColourBy->setCurrentIndex(3);
  form_.ComboBoxLinkCol->setCurrentIndex(-1);
  form_.CheckBoxInvertColour->setChecked(true);
  form_.CSpinEditLabels->setValue(1);
  form_.CSpinEditFirstData->setValue(2);
  form_.TrackBarX->setValue(7);

  for (const bool all : {false, true}) {
    SCOPED_TRACE(all);
    MakeTab job;
    LinesPointsChoices choices = form_.LinesPointsChoicesFromForm(all);
    choices.outputFile = "out.tab";
    choices.coordSys = kMga53;
    FillLinesPointsJob(job, choices);
    EXPECT_EQ(job.InputFile(), folder_.File("survey.csv"));
    EXPECT_EQ(job.OutputFile(), "out.tab");
    EXPECT_EQ(job.LineCol(), all ? -1 : 0);
    EXPECT_EQ(job.XCol(), 1);
    EXPECT_EQ(job.YCol(), 2);
    EXPECT_EQ(job.LinkCol(), -1);
    EXPECT_EQ(job.ColourCol(), 3);
    EXPECT_TRUE(job.InvertColours());
    EXPECT_EQ(job.HeaderRow(), 0);
    EXPECT_EQ(job.SkipLines(), 1);
    EXPECT_EQ(job.SymbolSize(), 7.0f);
    EXPECT_EQ(job.AllFields(), all);
    EXPECT_EQ(job.ColourStatsValues().GetCount(), 2);
    EXPECT_EQ(job.ColourStatsValues().GetMin(), 1);
    EXPECT_EQ(job.ColourStatsValues().GetMax(), 9);
    EXPECT_EQ(job.CoordString(), kMga53);
  }

  // Both items propose "_FlightPath.tab"; the run's log is shown and holds no colour pre-pass.
  for (QAction* item : {form_.SaveMapInfoLinesPoints1, form_.SaveMapInfoLinesPoints2}) {
    const std::string target =
        folder_.File(item == form_.SaveMapInfoLinesPoints1 ? "lines.tab" : "points.tab");
    prompts_.Clear();
    prompts_.AnswerText(target);
    chooser_.Answer(kMga53);
    item->trigger();
    ASSERT_GE(prompts_.Log().size(), 2u);
    EXPECT_EQ(prompts_.Log()[0].kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_EQ(prompts_.Log()[0].text, "survey_FlightPath.tab");
    EXPECT_EQ(prompts_.Log()[0].request.folder, folder_.Path() + "/");
    EXPECT_TRUE(prompts_.Saw("Input filename: " + folder_.File("survey.csv")));
    EXPECT_FALSE(prompts_.Saw("Calculating stats"));
    const TabGrid written(target, true, false, false, false, false, false);
    ASSERT_TRUE(written.loaded) << prompts_.Texts().back();
    // Lines: one feature per run; points: one per row.
    EXPECT_EQ(written.features.size(), item == form_.SaveMapInfoLinesPoints1 ? 2u : 4u);
  }

  // Without a line column the first item writes points, still under the proposed name.
  form_.ComboBoxLine->setCurrentIndex(-1);
  prompts_.Clear();
  prompts_.AnswerText(folder_.File("survey_FlightPath.tab"));
  chooser_.Answer(kMga53);
  form_.SaveMapInfoLinesPoints1->trigger();
  const TabGrid points(folder_.File("survey_FlightPath.tab"), true, false, false, false, false, false);
  ASSERT_TRUE(points.loaded);
  EXPECT_EQ(points.features.size(), 4u);
  for (const auto& feature : points.features) EXPECT_EQ(feature->Count(), 1);

  // A cancelled dialog or chooser does nothing.
  prompts_.Clear();
  prompts_.AnswerText(std::nullopt);
  form_.SaveMapInfoLinesPoints1->trigger();
  prompts_.AnswerText(folder_.File("never.tab"));
  form_.SaveMapInfoLinesPoints1->trigger();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("never.tab")));
  EXPECT_EQ(prompts_.Log().size(), 2u);
}

TEST_F(SurveyExportsFormTest, AddLatLongAgreesWithProjAndCancelChangesNothing) {
  const std::vector<std::pair<double, double>> points = {
      {500000, 7000000}, {612345.678, 6543210.123}, {398765.4321, 7712345.6789}};
  std::string text = "id,East,North\n";
  for (std::size_t i = 0; i < points.size(); ++i)
    text += std::to_string(i) + "," + std::to_string(points[i].first) + "," +
            std::to_string(points[i].second) + "\n";
  Open("mga.csv", text);
  Roles(1, 2);
  const std::set<std::string> before = Listing();

  for (const std::optional<std::string>& answer :
       {std::optional<std::string>{}, std::optional<std::string>("5x3")}) {
    prompts_.AnswerText(answer);
    form_.AddLatLong1->trigger();
    EXPECT_EQ(form_.CurrentTable->columnCount, 3);
    EXPECT_EQ(form_.StringGrid->ColCount(), 3);
  }
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].kind, ScriptedPrompts::Kind::InputText);
  EXPECT_EQ(prompts_.Log()[0].title, "Zone");
  EXPECT_EQ(prompts_.Log()[0].text, "Enter MGA Zone:");

  std::vector<double> zone53;
  for (const int zone : {53, 54}) {
    SCOPED_TRACE(zone);
    Open("mga.csv", text);
    Roles(1, 2);
    prompts_.AnswerText(std::to_string(zone));
    form_.AddLatLong1->trigger();
    ASSERT_EQ(form_.CurrentTable->columnCount, 5);
    EXPECT_EQ(form_.CurrentTable->Cell(3, 0), "Long");
    EXPECT_EQ(GridCell(4, 0), "Lat");
    const auto expected = ByProj(zone, points);
    ASSERT_EQ(expected.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      EXPECT_NEAR(std::stod(GridCell(3, row)), expected[i].first, 1e-8);
      EXPECT_NEAR(std::stod(GridCell(4, row)), expected[i].second, 1e-8);
      if (zone == 53) zone53.push_back(std::stod(GridCell(3, row)));
      if (zone == 54) EXPECT_GT(std::abs(std::stod(GridCell(3, row)) - zone53[i]), 5.9);
    }
  }
  EXPECT_EQ(Listing(), before);  // only memory changes
}

TEST_F(SurveyExportsFormTest, AddLatLongWithoutATableWorksOnTheGrid) {
  form_.StringGrid->SetColCount(2);
  form_.StringGrid->SetRowCount(2);
  form_.StringGrid->SetCell(0, 0, "E");
  form_.StringGrid->SetCell(1, 0, "N");
  form_.StringGrid->SetCell(0, 1, "500000");
  form_.StringGrid->SetCell(1, 1, "7000000");
  form_.ComboBoxX->setCurrentIndex(-1);
  ASSERT_FALSE(form_.CurrentTable);
  // Cancel leaves no table behind.
  form_.ComboBoxX->addItem("E");  // the lists of a window without a table are empty
  form_.ComboBoxY->addItem("E");
  form_.ComboBoxY->addItem("N");
  Roles(0, 1);
  prompts_.AnswerText(std::nullopt);
  form_.AddLatLong1->trigger();
  EXPECT_FALSE(form_.CurrentTable);
  prompts_.AnswerText("53");
  form_.AddLatLong1->trigger();
  ASSERT_TRUE(form_.CurrentTable);
  EXPECT_EQ(GridCell(2, 0), "Long");
  EXPECT_NEAR(std::stod(GridCell(2, 1)), 135.0, 1e-9);
}

// A raster registration over (500000, 7000000) - (600000, 7100000) and its image.
std::string Registration(const std::string& image, double west, double south, double east, double north) {
  const auto point = [](double x, double y, int px, int py, int n) {
    return "  (" + std::to_string(x) + "," + std::to_string(y) + ") (" + std::to_string(px) + "," +
           std::to_string(py) + ") Label \"Pt " + std::to_string(n) + "\"";
  };
  return "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n  File \"" + image +
         "\"\r\n  Type \"RASTER\"\r\n" + point(west, north, 0, 0, 1) + ",\r\n" + point(east, north, 9, 0, 2) +
         ",\r\n" + point(east, south, 9, 9, 3) + ",\r\n" + point(west, south, 0, 9, 4) + "\r\n  " + kMga53 +
         "\r\n  Units \"m\"\r\n";
}

TEST_F(SurveyExportsFormTest, KmlOverlayOfARasterRegistration) {
  struct Case {
    int zone;
    double west, south, east, north;
  };
  for (const Case& c :
       {Case{53, 500000, 7000000, 600000, 7100000}, Case{54, 450000, 9450000, 550000, 9550000}}) {
    SCOPED_TRACE(c.zone);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString(folder_.File("a&b.png"))));
    const std::string tab = folder_.File("photo.tab");
    WriteFileBytes(tab, Registration("a&b.png", c.west, c.south, c.east, c.north));
    form_.OpenDataFile(tab, true);
    ASSERT_TRUE(form_.CurrentTable && form_.CurrentTable->loaded);
    prompts_.AnswerText(std::to_string(c.zone));
    form_.MIImageSaveKML1->trigger();
    const std::string kmlPath = folder_.File("photo.kml");
    const std::string kml = ReadFileBytes(kmlPath);
    ASSERT_FALSE(kml.empty()) << (prompts_.Texts().empty() ? "" : prompts_.Texts().back());
    int code = -1;
    const std::string lint = test::RunCommand("xmllint --noout '" + kmlPath + "' 2>&1", &code);
    EXPECT_EQ(code, 0) << lint;

    QXmlStreamReader xml(QByteArray::fromStdString(kml));
    std::string href, coordinates;
    std::vector<std::string> path;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        path.push_back(xml.qualifiedName().toString().toStdString());
        const std::string where =
            path.size() >= 3 ? path[path.size() - 3] + "/" + path[path.size() - 2] + "/" + path.back() : "";
        if (where == "GroundOverlay/Icon/href")
          href = xml.readElementText().toStdString(), path.pop_back();
        else if (where == "GroundOverlay/gx:LatLonQuad/coordinates")
          coordinates = xml.readElementText().toStdString(), path.pop_back();
      } else if (xml.isEndElement()) {
        path.pop_back();
      }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(href, "a&b.png");
    std::istringstream tuples(coordinates);
    std::vector<std::string> found;
    for (std::string tuple; tuples >> tuple;) found.push_back(tuple);
    ASSERT_EQ(found.size(), 4u) << coordinates;
    const auto expected =
        ByProj(c.zone, {{c.west, c.south}, {c.east, c.south}, {c.east, c.north}, {c.west, c.north}});
    ASSERT_EQ(expected.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t comma = found[i].find(',');
      ASSERT_NE(comma, std::string::npos) << found[i];
      EXPECT_NEAR(std::stod(found[i].substr(0, comma)), expected[i].first, 1e-8) << found[i];
      EXPECT_NEAR(std::stod(found[i].substr(comma + 1)), expected[i].second, 1e-8) << found[i];
    }
    std::filesystem::remove(kmlPath);
  }

  // A plain text table: a message says why nothing was written; Cancel writes nothing either.
  Open("plain.csv", "a,b\n1,2\n");
  prompts_.Clear();
  prompts_.AnswerText("53");
  form_.MIImageSaveKML1->trigger();
  EXPECT_TRUE(prompts_.Saw("No KML written"));
  prompts_.AnswerText(std::nullopt);
  form_.MIImageSaveKML1->trigger();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("plain.kml")));

  // A vector table has extents but no picture: it is refused, not written as an empty overlay.
  auto line = std::make_unique<POLYGON>();
  line->AddPoint(500000, 7000000);
  line->AddPoint(600000, 7100000);
  std::vector<std::unique_ptr<POLYGON>> features;
  features.push_back(std::move(line));
  ASSERT_TRUE(test::WriteIdLayer(folder_.File("lines.tab"), std::move(features)));
  form_.OpenDataFile(folder_.File("lines.tab"), true);
  ASSERT_TRUE(form_.CurrentTable && form_.CurrentTable->loaded && form_.CurrentTable->vector);
  prompts_.Clear();
  prompts_.AnswerText("53");
  form_.MIImageSaveKML1->trigger();
  EXPECT_TRUE(prompts_.Saw("No KML written: lines.tab is not a raster registration."));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("lines.kml")));
}

TEST_F(SurveyExportsFormTest, TabHeaderOfADfnDescribedDataFile) {
  Open("plain.csv", "a,b\n1,2\n");
  form_.MenuSaveMapInfoTabHeader->trigger();
  EXPECT_TRUE(prompts_.Saw("has no DFN field definitions"));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("plain.csv_.tab")));

  WriteFileBytes(folder_.File("survey.dfn"),
                 "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\nDEFN 1 ST=RECD,RT=;ID:I10\n"
                 "DEFN 2 ST=RECD,RT=;X:F10.2\nDEFN 3 ST=RECD,RT=;END DEFN\n");
  Open("survey.dat", "1 5.00\n2 6.00\n");
  prompts_.Clear();
  form_.MenuSaveMapInfoTabHeader->trigger();
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_NE(ReadFileBytes(folder_.File("survey.dat_.tab")).find("Fields 2"), std::string::npos);
}

const char* const kSquareTab = "square.tab";

class InsidePolygonFormTest : public SurveyExportsFormTest {
 protected:
  InsidePolygonFormTest() {
    auto square = std::make_unique<POLYGON>();
    for (const FPoint& p : {FPoint{0, 0}, FPoint{10, 0}, FPoint{10, 10}, FPoint{0, 10}, FPoint{0, 0}})
      square->AddPoint(p.x, p.y);
    std::vector<std::unique_ptr<POLYGON>> features;
    features.push_back(std::move(square));
    EXPECT_TRUE(test::WriteIdLayer(folder_.File(kSquareTab), std::move(features)));
  }
  void Answer(const std::string& output) {
    prompts_.AnswerText(folder_.File(kSquareTab));
    prompts_.AnswerText(output);
  }
};

TEST_F(InsidePolygonFormTest, TheTableWayWritesTheTablesOwnLinesAfterAGridSort) {
  Open("pts.csv", "id,x,y\nc,5,5\na,50,5\nb,6,6\n");
  Roles(1, 2);
  form_.CSpinEditFirstData->setValue(2);
  ASSERT_TRUE(SortGridByColumn(form_.StringGrid, 0, false, false));  // a, b, c in the grid
  Answer(folder_.File("kept.csv"));
  form_.MenuSaveInsidePolygon->trigger();
  EXPECT_TRUE(prompts_.Saw("Completed OK"));
  EXPECT_EQ(ReadFileBytes(folder_.File("kept.csv")), "id,x,y\r\nc,5,5\r\nb,6,6\r\n");
  ASSERT_GE(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].title, "Open Tab file");
  EXPECT_EQ(prompts_.Log()[1].title, "Save To...");

  // The output may not be the input, in either way; the input stays as it was.
  for (QAction* item : {form_.MenuSaveInsidePolygon, form_.SaveInsidepolygonfromASCII1}) {
    prompts_.Clear();
    Answer(folder_.File("pts.csv"));
    item->trigger();
    EXPECT_TRUE(prompts_.Saw("is the input file"));
    EXPECT_FALSE(prompts_.Saw("Completed OK"));
    EXPECT_EQ(ReadFileBytes(folder_.File("pts.csv")), "id,x,y\nc,5,5\na,50,5\nb,6,6\n");
  }
}

// A .dat named by its .dfn has no header line: the streamed way writes data lines only, the
// first one too when it lies outside, and the definition goes along.
TEST_F(InsidePolygonFormTest, TheStreamedWayOfADatNamedByItsDfnWritesNoHeaderLine) {
  const std::string dfn =
      "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n"
      "DEFN 1 ST=RECD,RT=;ID:I10\r\n"
      "DEFN 2 ST=RECD,RT=;X:F10.2\r\n"
      "DEFN 3 ST=RECD,RT=;Y:F10.2\r\n"
      "DEFN 4 ST=RECD,RT=;END DEFN\r\n";
  WriteFileBytes(folder_.File("survey.dfn"), dfn);
  Open("survey.dat", "         1     50.00     50.00\r\n         2      5.00      5.00\r\n"
                     "         3      6.00      6.00\r\n");
  ASSERT_TRUE(form_.CurrentTable && form_.CurrentTable->definitionAttached);
  Roles(1, 2);
  for (QAction* item : {form_.MenuSaveInsidePolygon, form_.SaveInsidepolygonfromASCII1}) {
    SCOPED_TRACE(item->text().toStdString());
    prompts_.Clear();
    std::filesystem::remove(folder_.File("kept.dat"));
    std::filesystem::remove(folder_.File("kept.dfn"));
    Answer(folder_.File("kept.dat"));
    item->trigger();
    EXPECT_TRUE(prompts_.Saw("Completed OK"));
    EXPECT_EQ(ReadFileBytes(folder_.File("kept.dat")),
              "         2      5.00      5.00\r\n         3      6.00      6.00\r\n");
    EXPECT_EQ(ReadFileBytes(folder_.File("kept.dfn")), dfn);
  }
}

TEST_F(InsidePolygonFormTest, RefusesAGridWithRowsTheTableLacksAndPolygonTablesWithoutAreas) {
  Open("pts.csv", "id,x,y\nc,5,5\na,50,5\n");
  Roles(1, 2);
  form_.MenuLoadfiledirecttogridClick();
  form_.StringGrid->SetRowCount(form_.CurrentTable->rowCount + 5);
  form_.MenuSaveInsidePolygon->trigger();
  EXPECT_TRUE(prompts_.Saw("Save inside polygon from ASCII"));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("kept.csv")));

  // The streamed way reads the file whatever the grid holds.
  prompts_.Clear();
  Answer(folder_.File("kept.csv"));
  form_.SaveInsidepolygonfromASCII1->trigger();
  EXPECT_TRUE(prompts_.Saw("Completed OK"));
  EXPECT_EQ(ReadFileBytes(folder_.File("kept.csv")), "id,x,y\r\nc,5,5\r\n");

  // Points only: a message, nothing written, no "Completed OK".
  auto point = std::make_unique<POLYGON>();
  point->AddPoint(5, 5);
  std::vector<std::unique_ptr<POLYGON>> features;
  features.push_back(std::move(point));
  ASSERT_TRUE(test::WriteIdLayer(folder_.File("points.tab"), std::move(features)));
  prompts_.Clear();
  prompts_.AnswerText(folder_.File("points.tab"));
  prompts_.AnswerText(folder_.File("none.csv"));
  form_.SaveInsidepolygonfromASCII1->trigger();
  EXPECT_TRUE(prompts_.Saw("No polygon"));
  EXPECT_FALSE(prompts_.Saw("Completed OK"));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("none.csv")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

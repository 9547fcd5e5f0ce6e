// Digitising a polygon: the menu states, vertices, undo and clear, and saving it as a table.

#include "gridwindow/polygon_digitiser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/mapinfo/projection_chooser.h"
#include "foundation/settings.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Kind = DigitiseSaveResult::Kind;

constexpr DigitiseMenuState kOpened{.start = true, .end = false, .save = false, .clear = false, .undo = true};
constexpr DigitiseMenuState kStarted{.start = false, .end = true, .save = false, .clear = true, .undo = true};
constexpr DigitiseMenuState kSaveOpen{.start = false, .end = true, .save = true, .clear = false, .undo = false};
constexpr DigitiseMenuState kEnded{.start = true, .end = false, .save = false, .clear = false, .undo = false};

constexpr const char* kUtm53 = "CoordSys Earth Projection 8, 104, \"m\", 135, 0, 0.9996, 500000, 10000000";

class Digitising : public ::testing::Test {
 protected:
  void SetUp() override { RegWriteString(kOverlaySettingsName, "old.tab", "Rastel"); }

  // Starts digitising and adds a triangle.
  void Triangle() {
    digitiser_.Start();
    EXPECT_TRUE(digitiser_.Release(true, 1000, 2000));
    EXPECT_TRUE(digitiser_.Release(true, 1100, 2000));
    EXPECT_TRUE(digitiser_.Release(true, 1050, 2080));
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  ScriptedProjectionChooser chooser_;
  ScopedProjectionChooser scopedChooser_{chooser_};
  PolygonDigitiser digitiser_;
};

TEST_F(Digitising, MenuStatesFromStartToEndAndClear) {
  EXPECT_EQ(digitiser_.Menu(), kOpened);
  EXPECT_FALSE(digitiser_.Digitising());
  EXPECT_EQ(digitiser_.Polygon(), nullptr);

  digitiser_.Start();
  EXPECT_EQ(digitiser_.Menu(), kStarted);
  EXPECT_TRUE(digitiser_.Digitising());
  ASSERT_NE(digitiser_.Polygon(), nullptr);
  EXPECT_EQ(digitiser_.Polygon()->Count(), 0);
  EXPECT_EQ(digitiser_.Polygon()->colour, 0x00FF00FF);
  EXPECT_TRUE(digitiser_.Polygon()->showVertices);
  EXPECT_EQ(digitiser_.Polygon()->style.kind, 5);
  EXPECT_EQ(digitiser_.Polygon()->penWidth, 1);
  EXPECT_EQ(digitiser_.Polygon()->penPattern, 2);

  // A release off any grid makes no vertex.
  EXPECT_FALSE(digitiser_.Release(false, 0, 0));
  EXPECT_TRUE(digitiser_.Release(true, 1000, 2000));
  EXPECT_EQ(digitiser_.Polygon()->points, (FPOINTS{{1000, 2000}}));

  // End with the save dialog cancelled: the third row, digitising goes on.
  prompts_.AnswerText(std::nullopt);
  EXPECT_EQ(digitiser_.End("/data/grids/survey.grd").kind, Kind::Cancelled);
  EXPECT_EQ(digitiser_.Menu(), kSaveOpen);
  EXPECT_TRUE(digitiser_.Digitising());
  EXPECT_EQ(digitiser_.Polygon()->Count(), 1);
  EXPECT_EQ(chooser_.Asked(), 0);

  digitiser_.Clear();
  EXPECT_EQ(digitiser_.Menu(), kEnded);
  EXPECT_EQ(digitiser_.Polygon(), nullptr);
  EXPECT_EQ(RegReadString(kOverlaySettingsName, "Rastel"), "old.tab");

  // Start replaces a polygon by a new empty one.
  Triangle();
  digitiser_.Start();
  EXPECT_EQ(digitiser_.Polygon()->Count(), 0);
}

TEST_F(Digitising, UndoRemovesVerticesThenThePolygon) {
  EXPECT_FALSE(digitiser_.UndoLastPoint());  // nothing to undo
  Triangle();
  EXPECT_TRUE(digitiser_.UndoLastPoint());
  EXPECT_EQ(digitiser_.Polygon()->points, (FPOINTS{{1000, 2000}, {1100, 2000}}));
  EXPECT_TRUE(digitiser_.UndoLastPoint());
  EXPECT_TRUE(digitiser_.UndoLastPoint());  // the last vertex: the polygon goes
  EXPECT_EQ(digitiser_.Polygon(), nullptr);
  EXPECT_FALSE(digitiser_.UndoLastPoint());
  EXPECT_TRUE(digitiser_.Digitising());
  // The next release starts a new polygon with the digitising look.
  EXPECT_TRUE(digitiser_.Release(true, 5, 6));
  ASSERT_NE(digitiser_.Polygon(), nullptr);
  EXPECT_EQ(digitiser_.Polygon()->points, (FPOINTS{{5, 6}}));
  EXPECT_EQ(digitiser_.Polygon()->colour, 0x00FF00FF);
}

TEST_F(Digitising, SavingATriangleWritesOneClosedRegionThatBecomesTheOverlay) {
  Triangle();
  const std::string path = folder_.File("Poly_Clip.tab");
  prompts_.AnswerText(path);
  chooser_.Answer(std::string("  ") + kUtm53 + "  ");
  const DigitiseSaveResult result = digitiser_.End(folder_.File("survey.grd"));
  ASSERT_EQ(result.kind, Kind::Saved);
  EXPECT_EQ(result.path, path);

  ASSERT_EQ(prompts_.Log().size(), 1u);
  const FileDialogRequest& request = prompts_.Log()[0].request;
  EXPECT_EQ(request.folder, folder_.Path() + "/");
  EXPECT_EQ(request.fileName, "Poly_Clip.tab");
  EXPECT_EQ(request.defaultSuffix, "tab");
  EXPECT_EQ(digitiser_.Menu(), kEnded);
  EXPECT_EQ(digitiser_.Polygon(), nullptr);
  EXPECT_EQ(RegReadString(kOverlaySettingsName, "Rastel"), path);

  const std::string info = test::RunCommand("ogrinfo -al -ro '" + path + "' 2>/dev/null");
  EXPECT_NE(info.find("Feature Count: 1"), std::string::npos) << info;
  EXPECT_NE(info.find("Line: String (20.0)"), std::string::npos) << info;
  EXPECT_NE(info.find("Length: Real"), std::string::npos) << info;
  EXPECT_NE(info.find("POLYGON ((1000 2000,1100 2000,1050 2080,1000 2000))"), std::string::npos) << info;
  EXPECT_NE(info.find("METHOD[\"Transverse Mercator\""), std::string::npos) << info;
  EXPECT_NE(info.find("PARAMETER[\"Longitude of natural origin\",135,"), std::string::npos) << info;
  // The outline's length, closing side included: 100 + 2 x hypot(50, 80).
  EXPECT_NE(info.find("Length (Real) = 288.68"), std::string::npos) << info;
}

TEST_F(Digitising, ACancelledChooserKeepsTheTriangleAndTheSaveState) {
  Triangle();
  prompts_.AnswerText(folder_.File("Poly_Clip.tab"));
  chooser_.Answer(std::nullopt);
  chooser_.Answer(std::string(kUtm53));
  EXPECT_EQ(digitiser_.End(folder_.File("survey.grd")).kind, Kind::Cancelled);
  EXPECT_EQ(chooser_.Asked(), 1);
  EXPECT_EQ(digitiser_.Menu(), kSaveOpen);
  ASSERT_NE(digitiser_.Polygon(), nullptr);
  EXPECT_EQ(digitiser_.Polygon()->Count(), 3);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("Poly_Clip.tab")));
  EXPECT_EQ(RegReadString(kOverlaySettingsName, "Rastel"), "old.tab");

  // "Save..." again, confirmed this time.
  prompts_.AnswerText(folder_.File("again.tab"));
  EXPECT_EQ(digitiser_.Save(folder_.File("survey.grd")).kind, Kind::Saved);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("again.tab")));
}

TEST_F(Digitising, AFailedWriteShowsWhyAndKeepsTheOpenTriangle) {
  Triangle();
  prompts_.AnswerText(folder_.File("missing/Poly_Clip.tab"));
  chooser_.Answer(std::string(kUtm53));
  EXPECT_EQ(digitiser_.End(folder_.File("survey.grd")).kind, Kind::WriteFailed);
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[1].kind, ScriptedPrompts::Kind::Message);
  EXPECT_EQ(digitiser_.Menu(), kSaveOpen);
  ASSERT_NE(digitiser_.Polygon(), nullptr);
  // The writer closed its own copy: the kept outline is still open for more vertices.
  EXPECT_EQ(digitiser_.Polygon()->Count(), 3);
  EXPECT_EQ(RegReadString(kOverlaySettingsName, "Rastel"), "old.tab");
}

TEST_F(Digitising, SaveWithoutAPolygonAsksNothing) {
  EXPECT_EQ(digitiser_.Save("/data/survey.grd").kind, Kind::NoPolygon);
  EXPECT_TRUE(prompts_.Log().empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

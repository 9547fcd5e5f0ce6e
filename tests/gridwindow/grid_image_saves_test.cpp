#include "gridwindow/grid_image_saves.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "data/mapinfo/projection_chooser.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;

const char* const kClause = "CoordSys Earth Projection 8, 104, \"m\", 117, 0, 0.9996, 500000, 10000000";

class GridImageSaves : public ::testing::Test {
 protected:
  GridImageSaves() : prompted_(prompts_), chosen_(chooser_) {}

  GridDataDB& Painted(const std::string& name) {
    test::GrdFixture fixture;
    fixture.NE = 40;
    fixture.NV = 30;
    test::WriteFileBytes(dir.File(name), fixture.Bytes());
    grids_.push_back(std::make_unique<GridDataDB>(std::make_unique<GridImageHolder>()));
    grids_.back()->SetFileName(dir.File(name));
    grids_.back()->LoadAndRender();
    return *grids_.back();
  }
  std::vector<GridDataDB*> Grids() {
    std::vector<GridDataDB*> grids;
    for (auto& grid : grids_) grids.push_back(grid.get());
    return grids;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.File(name)); }

  TempDir dir;
  ScriptedPrompts prompts_;
  ScopedPrompts prompted_;
  ScriptedProjectionChooser chooser_;
  ScopedProjectionChooser chosen_;
  std::vector<std::unique_ptr<GridDataDB>> grids_;
};

TEST(SavedImageNames, SuffixByColouring) {
  EXPECT_EQ(SavedImageSuffix(false, false), "_L.bmp");
  EXPECT_EQ(SavedImageSuffix(false, true), "_H.bmp");
  EXPECT_EQ(SavedImageSuffix(true, false), "_L_grey.bmp");
  EXPECT_EQ(SavedImageSuffix(true, true), "_H_grey.bmp");
}

TEST_F(GridImageSaves, PicturesWithTheirThreeFilesUnderOneBaseName) {
  GridDataDB& grey = Painted("a.grd");
  grey.greyScale = true;
  grey.histogram.equalise = true;
  Painted("b.grd");
  EXPECT_EQ(SavedImagePath(grey), dir.File("a_H_grey.bmp"));

  // Cancelling the chooser writes nothing.
  chooser_.Answer(std::nullopt);
  chooser_.Answer(std::string(kClause));
  EXPECT_EQ(SaveGridImages(Grids()), 0);
  EXPECT_EQ(chooser_.Asked(), 1);
  EXPECT_FALSE(Exists("a_H_grey.bmp"));
  EXPECT_EQ(SaveGridImages(Grids()), 2);
  for (const char* name : {"a_H_grey.bmp", "a_H_grey.bmpw", "a_H_grey.hdr", "a_H_grey.tab", "b_L.bmp", "b_L.bmpw",
                           "b_L.hdr", "b_L.tab"})
    EXPECT_TRUE(Exists(name)) << name;
  const std::string tab = ReadFileBytes(dir.File("a_H_grey.tab"));
  EXPECT_NE(tab.find("  File \"a_H_grey.bmp\"\r\n"), std::string::npos);
  EXPECT_NE(tab.find(std::string(kClause) + "\r\n"), std::string::npos);
  EXPECT_EQ(grey.coordSys, kClause);
  EXPECT_TRUE(prompts_.Log().empty());
}

TEST_F(GridImageSaves, AnExistingTableAsksAndCancelSkipsThatGrid) {
  Painted("a.grd");
  Painted("b.grd");
  test::WriteFileBytes(dir.File("a.tab"), "old");
  chooser_.Answer(std::string(kClause));
  prompts_.AnswerQuestion(PromptAnswer::Cancel);
  EXPECT_EQ(SaveGridRasterTabs(Grids()), 1);
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].title, "Confirm overwrite file");
  EXPECT_EQ(prompts_.Log()[0].text, "Output TAB file Exists!\r\n" + dir.File("a.tab") + "\r\nDo you want to overwrite?");
  EXPECT_EQ(ReadFileBytes(dir.File("a.tab")), "old");
  EXPECT_NE(ReadFileBytes(dir.File("b.tab")).find("  File \"b.grd\"\r\n"), std::string::npos);
  EXPECT_NE(ReadFileBytes(dir.File("b.tab")).find("begin_metadata"), std::string::npos);

  // OK overwrites; a cancelled chooser asks nothing further.
  chooser_.Answer(std::string(kClause));
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  EXPECT_EQ(SaveGridRasterTabs(Grids()), 2);
  EXPECT_NE(ReadFileBytes(dir.File("a.tab")).find("  File \"a.grd\"\r\n"), std::string::npos);
  EXPECT_EQ(SaveGridRasterTabs(Grids()), 0);
  EXPECT_EQ(prompts_.Log().size(), 3u);
}

TEST_F(GridImageSaves, ATableThatCannotBeWrittenIsReportedAndTheNextGridGoesOn) {
  Painted("a.grd");
  Painted("b.grd");
  std::filesystem::create_directory(dir.File("a.tab"));
  chooser_.Answer(std::string(kClause));
  EXPECT_EQ(SaveGridRasterTabs(Grids()), 1);
  EXPECT_TRUE(prompts_.Saw(dir.File("a.tab")));
  EXPECT_TRUE(Exists("b.tab"));
}

TEST_F(GridImageSaves, AFailedHistogramTextLetsTheNextGridGoOn) {
  Painted("a.grd");
  Painted("b.grd");
  std::filesystem::create_directory(dir.File("a.grd_histogram..xyz"));
  EXPECT_EQ(SaveGridHistogramTexts(Grids()), 1);
  EXPECT_TRUE(prompts_.Saw("a.grd_histogram..xyz"));
  EXPECT_TRUE(Exists("b.grd_histogram..xyz"));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Dark pixels (text is black; the bars at the top of the rainbow are bright).
bool Dark(QRgb pixel) { return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

TEST(HistogramImage, ChartAndReportAsAThousandBySixHundredBitmap) {
  test::TempDir dir;
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  test::GrdFixture fixture;
  fixture.NE = 200;
  fixture.NV = 100;
  test::WriteFileBytes(dir.File("a.grd"), fixture.Bytes());
  GridDataDB grid(std::make_unique<GridImageHolder>());
  grid.SetFileName(dir.File("a.grd"));
  grid.LoadAndRender();
  ASSERT_EQ(grid.displayMax, 19999.0f);

  ASSERT_TRUE(grid.SaveHistogramImage("", false));
  const std::string path = dir.File("a.grd_histogram.bmp");
  const std::string bytes = test::ReadFileBytes(path);
  ASSERT_GT(bytes.size(), 30u);
  EXPECT_EQ(test::Get<std::uint16_t>(bytes, 28), 24);
  const QImage image(QString::fromStdString(path));
  ASSERT_EQ(image.size(), QSize(1000, 600));
  // The display range is now the histogram's range.
  EXPECT_EQ(grid.displayMin, grid.histogram.min);
  EXPECT_EQ(grid.displayMax, grid.histogram.max);

  // The report's text starts at (820, 30): its first dark pixel in the right-hand block, and
  // its eleven lines reach down about 11 x 14 pixels.
  int left = 1000, top = 600, bottom = 0;
  for (int y = 22; y < 230; ++y)
    for (int x = 812; x < 1000; ++x)
      if (Dark(image.pixel(x, y))) {
        left = std::min(left, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_GE(left, 820);
  EXPECT_LE(left, 824);
  EXPECT_GE(top, 30);
  EXPECT_LE(top, 36);
  EXPECT_GE(bottom, 30 + 11 * 14);  // the twelve lines of the statistics report
  EXPECT_LT(bottom, 30 + 12 * 14);
  EXPECT_TRUE(prompts.Log().empty());

  // A name ending in ".bmp" is used as given; a failure names the file.
  ASSERT_TRUE(grid.SaveHistogramImage(dir.File("h.bmp"), true));
  EXPECT_TRUE(std::filesystem::exists(dir.File("h.bmp")));
  EXPECT_EQ(grid.displayMax, 19999.0f);
  std::filesystem::create_directory(dir.File("d.bmp"));
  EXPECT_FALSE(grid.SaveHistogramImage(dir.File("d.bmp"), false));
  EXPECT_TRUE(prompts.Saw("d.bmp"));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

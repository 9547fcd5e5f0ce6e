#include "data/grid/ui/grid_image.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <cstring>

#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::string SmallGrd() {
  std::string bytes(512, '\0');
  const std::int32_t ints[] = {4, 2, 3, 2, 1};
  const double doubles[] = {10, 10, 0, 0};
  std::memcpy(bytes.data(), ints, sizeof ints);
  std::memcpy(bytes.data() + 20, doubles, sizeof doubles);
  bytes.append(4 * 6, '\0');
  return bytes;
}

TEST(GridImages, MarkersAreHiddenChildrenOfTheOwner) {
  QWidget owner;
  auto grid = MakeWindowGrid(&owner);
  GridImages* images = ImagesOf(*grid);
  ASSERT_NE(images, nullptr);
  const struct {
    QLabel* marker;
    int size;
  } markers[] = {{images->CursorMarker(), 21}, {images->ProbeMarker(), 20}};
  for (const auto& m : markers) {
    ASSERT_NE(m.marker, nullptr);
    EXPECT_EQ(m.marker->parentWidget(), &owner);
    EXPECT_EQ(m.marker->size(), QSize(m.size, m.size));
    EXPECT_EQ(m.marker->pos(), QPoint(-100, -100));
    EXPECT_TRUE(m.marker->isHidden());
    EXPECT_EQ(m.marker->property("tag").toInt(), -1);
    const QImage picture = m.marker->pixmap().toImage();
    EXPECT_EQ(picture.pixelColor(m.size / 2, m.size / 2), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(m.size / 2 + 5, m.size / 2 + 2).alpha(), 0);
  }
  // The cross reaches the corners, the plus does not.
  EXPECT_EQ(images->ProbeMarker()->pixmap().toImage().pixelColor(1, 1).alpha(), 255);
  EXPECT_EQ(images->CursorMarker()->pixmap().toImage().pixelColor(1, 1).alpha(), 0);

  images->View()->move(5, 7);
  images->MoveCursorMarker(10, 20);
  images->MoveProbeMarker(10, 20);
  EXPECT_EQ(images->CursorMarker()->pos(), QPoint(5, 17));
  EXPECT_EQ(images->ProbeMarker()->pos(), QPoint(5, 17));
}

TEST(GridImages, LoadingSizesTheViewAndCopiesShareTheOwner) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  test::TempDir dir;
  test::WriteFileBytes(dir.File("g.grd"), SmallGrd());
  QWidget owner;
  auto grid = MakeWindowGrid(&owner);
  grid->SetFileName(dir.File("g.grd"));
  ASSERT_TRUE(grid->LoadGridFile(dir.File("g.grd")));
  GridImages* images = ImagesOf(*grid);
  EXPECT_EQ(images->View()->size(), QSize(12, 8));
  EXPECT_EQ(images->View()->toolTip().toStdString(), dir.File("g.grd"));
  EXPECT_EQ(images->Image().size(), QSize(12, 8));

  GridDataDB copy(*grid);
  ASSERT_TRUE(copy.loaded);
  GridImages* copyImages = ImagesOf(copy);
  ASSERT_NE(copyImages, nullptr);
  EXPECT_NE(copyImages, images);
  EXPECT_EQ(copyImages->Owner(), &owner);
  EXPECT_EQ(copyImages->View()->size(), QSize(12, 8));

  // The grid releases its view; the markers stay with the owner.
  const int children = owner.findChildren<QLabel*>().size();
  grid.reset();
  EXPECT_EQ(owner.findChildren<QLabel*>().size(), children - 1);
}

TEST(GridImages, RenderStepsTheBarAndKeepsThePicture) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  test::TempDir dir;
  test::GrdFixture fixture;
  fixture.NE = 400;
  fixture.NV = 305;
  test::WriteFileBytes(dir.File("g.grd"), fixture.Bytes());
  QWidget owner;
  QProgressBar bar(&owner);
  auto grid = MakeWindowGrid(&owner);
  GridImages* images = ImagesOf(*grid);
  images->progress = &bar;
  grid->SetFileName(dir.File("g.grd"));
  QImage* image = grid->LoadAndRender();
  ASSERT_EQ(image, &images->Image());
  EXPECT_EQ(image->size(), QSize(800, 610));  // two pixels per cell
  EXPECT_EQ(images->CleanImage(), *image);
  EXPECT_EQ(bar.maximum(), 30);
  EXPECT_EQ(bar.value(), 30);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(grid->statistics.Count(), 400 * 305);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

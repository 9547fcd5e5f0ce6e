#include "foundation/ui/control_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

struct Scene {
  QWidget parent;
  QLabel* image = new QLabel(&parent);
  ImagePanZoom record;

  Scene() {
    parent.resize(400, 300);
    image->setGeometry(10, 20, 100, 50);
    record.control = image;
  }
};

TEST(ZoomControl, ZoomsAboutTheLastMousePoint) {
  Scene scene;
  scene.record.lastMouseX = 50;
  scene.record.lastMouseY = 25;
  ZoomControl(scene.record, 1.2f);
  EXPECT_EQ(scene.image->geometry(), QRect(0, 15, 120, 60));
  EXPECT_EQ(scene.record.lastMouseX, 60);
  EXPECT_EQ(scene.record.lastMouseY, 30);
  EXPECT_TRUE(scene.image->hasScaledContents());
  ZoomControl(scene.record, 0.8f);
  EXPECT_EQ(scene.image->size(), QSize(96, 48));

  scene.record.zoomAboutAnchor = false;
  const QPoint place = scene.image->pos();
  ZoomControl(scene.record, 1.2f);
  EXPECT_EQ(scene.image->pos(), place);
}

TEST(ZoomControl, NeverShrinksASideBelowOnePixel) {
  Scene scene;
  scene.image->resize(3, 2);
  ZoomControl(scene.record, 0.4f);  // 1 by 0: skipped
  EXPECT_EQ(scene.image->size(), QSize(3, 2));
  ZoomControl(scene.record, 0.5f);  // 1 by 1 is still allowed
  EXPECT_EQ(scene.image->size(), QSize(1, 1));
  for (int i = 0; i < 5; ++i) ZoomControl(scene.record, 0.8f);
  EXPECT_EQ(scene.image->size(), QSize(1, 1));
  ZoomControl(scene.record, 3.0f);
  EXPECT_EQ(scene.image->size(), QSize(3, 3));
  ImagePanZoom empty;
  ZoomControl(empty, 2.0f);  // no control: nothing
}

TEST(DragControl, DragsWithCtrlAndPushesBackInside) {
  Scene scene;
  ImagePanZoom& record = scene.record;
  EXPECT_TRUE(DragControlDown(record, Qt::NoModifier, 5, 5));  // Ctrl required, not held
  EXPECT_FALSE(record.dragging);
  DragControlMove(record, Qt::NoModifier, 30, 40);
  EXPECT_EQ(scene.image->pos(), QPoint(10, 20));
  EXPECT_EQ(record.lastMouseX, 30);  // the anchor follows the mouse anyway
  EXPECT_TRUE(DragControlUp(record, Qt::NoModifier));

  EXPECT_FALSE(DragControlDown(record, Qt::ControlModifier, 50, 10));
  EXPECT_TRUE(record.dragging);
  DragControlMove(record, Qt::ControlModifier, 10, 5);  // 40 left, 5 up
  EXPECT_EQ(scene.image->pos(), QPoint(-30, 15));
  EXPECT_FALSE(DragControlUp(record, Qt::ControlModifier));
  EXPECT_EQ(scene.image->pos(), QPoint(0, 15));
  EXPECT_FALSE(record.dragging);

  // Past the right and bottom edges; without keepInside the control stays where it was left.
  scene.image->move(380, 290);
  record.dragging = true;
  EXPECT_FALSE(DragControlUp(record, Qt::ControlModifier));
  EXPECT_EQ(scene.image->pos(), QPoint(300, 250));
  record.keepInside = false;
  scene.image->move(-30, -30);
  record.dragging = true;
  EXPECT_TRUE(DragControlUp(record, Qt::ControlModifier));
  EXPECT_EQ(scene.image->pos(), QPoint(-30, -30));

  // A control larger than its parent ends with its right and bottom edges inside.
  record.keepInside = true;
  scene.image->setGeometry(-10, -10, 500, 400);
  record.dragging = true;
  DragControlUp(record, Qt::ControlModifier);
  EXPECT_EQ(scene.image->pos(), QPoint(-100, -100));
}

TEST(PanZoomFilter, RoutesMouseEventsAndLetsPlainClicksThrough) {
  Scene scene;
  scene.record.ctrlRequired = false;
  bool ended = false, endResult = true;
  auto* filter = new PanZoomFilter(scene.record);
  filter->onDragEnd = [&](bool result) {
    ended = true;
    endResult = result;
  };
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, scene.image->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(scene.image, &event);
  };
  send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
  EXPECT_TRUE(scene.record.dragging);
  send(QEvent::MouseMove, {0, 10}, Qt::LeftButton);
  EXPECT_EQ(scene.image->pos(), QPoint(-10, 10));
  send(QEvent::MouseButtonRelease, {0, 10}, Qt::NoButton);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(endResult);
  EXPECT_EQ(scene.image->pos(), QPoint(0, 10));

  scene.record.ctrlRequired = true;
  ended = false;
  send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
  send(QEvent::MouseMove, {5, 6}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {5, 6}, Qt::NoButton);
  EXPECT_FALSE(ended);
  EXPECT_EQ(scene.image->pos(), QPoint(0, 10));
  EXPECT_EQ(scene.record.lastMouseX, 5);
}

TEST(AttachPanZoom, TakesTheControlAndFlagsAndEndsAnEarlierDrag) {
  Scene scene;
  scene.record.dragging = true;
  scene.record.dragStartX = 7;
  QLabel other(&scene.parent);
  other.setGeometry(50, 50, 40, 40);
  AttachPanZoom(scene.record, &other, false, false);
  EXPECT_EQ(scene.record.control, &other);
  EXPECT_FALSE(scene.record.ctrlRequired);
  EXPECT_FALSE(scene.record.keepInside);
  EXPECT_FALSE(scene.record.dragging);
  EXPECT_EQ(scene.record.dragStartX, 0);
  // Not kept inside: a drag past the parent's corner leaves the control there.
  for (const auto& [type, at] :
       {std::pair{QEvent::MouseButtonPress, QPoint(30, 30)}, std::pair{QEvent::MouseMove, QPoint(-40, -50)},
        std::pair{QEvent::MouseButtonRelease, QPoint(-40, -50)}}) {
    QMouseEvent event(type, at, other.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&other, &event);
  }
  EXPECT_EQ(other.pos(), QPoint(-20, -30));
}

// The bounding box of the pixels that are not white.
QRect Inked(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(DrawRotatedText, TurnsCounterClockwiseAboutTheTopLeftCorner) {
  const struct {
    double angle;
    bool right, above;
  } cases[] = {{0, true, false}, {90, false, true}};
  for (const auto& c : cases) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    DrawTextTahoma(&painter, "Easting", 100, 100, c.angle);
    painter.end();
    const QRect box = Inked(image);
    ASSERT_FALSE(box.isEmpty()) << c.angle;
    if (c.right) {
      EXPECT_GE(box.left(), 100);
      EXPECT_GE(box.top(), 100);
      EXPECT_GT(box.width(), box.height());
    }
    if (c.above) {
      EXPECT_LE(box.bottom(), 100);
      EXPECT_GE(box.left(), 100);
      EXPECT_GT(box.height(), box.width());
    }
  }
  DrawTextTahoma(nullptr, "nothing", 0, 0, 0);
}

TEST(DrawRotatedText, FillsTheBoxWithTheBrushUnlessTransparent) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setBrush(Qt::yellow);
  const QFont before = painter.font();
  DrawRotatedText("Label", 10, 10, 0, &painter, 20, true, "NoSuchFace", false);
  EXPECT_EQ(painter.font(), before);
  EXPECT_EQ(image.pixel(11, 11), QColor(Qt::yellow).rgb());
  DrawRotatedText("Label", 10, 60, 0, &painter, -1, false, "Tahoma", true);
  EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
  painter.end();
  EXPECT_EQ(image.pixel(11, 61), qRgb(255, 255, 255));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

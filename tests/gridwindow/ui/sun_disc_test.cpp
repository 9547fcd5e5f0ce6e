#include "gridwindow/ui/sun_disc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

void Drag(SunDisc& disc, QPoint to, Qt::MouseButtons buttons = Qt::LeftButton) {
  QMouseEvent move(QEvent::MouseMove, QPointF(to), disc.mapToGlobal(QPointF(to)), Qt::NoButton, buttons,
                   Qt::NoModifier);
  QApplication::sendEvent(&disc, &move);
}

QString Label(const SunPanel& panel, const char* name) { return panel.findChild<QLabel*>(name)->text(); }

TEST(SunDisc, PressAtTheCentreAndOnTheRim) {
  SunPanel panel;
  SunDisc& disc = *panel.Disc();
  EXPECT_EQ(disc.objectName(), "ShapeSunAngle");
  QSignalSpy chosen(&disc, &SunDisc::sunChosen);
  QTest::mouseClick(&disc, Qt::LeftButton, {}, QPoint(75, 75));
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 90);
  EXPECT_EQ(chosen[0][1].toInt(), 89);
  EXPECT_EQ(Label(panel, "LabelAz"), "Az: 090");
  EXPECT_EQ(Label(panel, "LabelInc"), "Inc: 089");
  disc.ComputationDone();
  QTest::mouseClick(&disc, Qt::RightButton, {}, QPoint(0, 75));
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(Label(panel, "LabelAz"), "Az: 270");
  EXPECT_EQ(Label(panel, "LabelInc"), "Inc: 000");
}

TEST(SunDisc, DragMovesTheSunAndKeepsOnlyTheLatestPositionWhileComputing) {
  SunPanel panel;
  SunDisc& disc = *panel.Disc();
  QSignalSpy chosen(&disc, &SunDisc::sunChosen);
  QSignalSpy dragged(&disc, &SunDisc::dragged);
  Drag(disc, QPoint(10, 10), Qt::NoButton);  // moves without the left button do nothing
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_EQ(disc.SunCentre(), QPoint(75, 75));
  Drag(disc, QPoint(75, 10));
  Drag(disc, QPoint(140, 75));
  Drag(disc, QPoint(75, 140));
  EXPECT_EQ(disc.SunCentre(), QPoint(75, 140));
  EXPECT_EQ(dragged.count(), 3);
  EXPECT_EQ(Label(panel, "LabelAz"), "Az: 179");  // the labels follow every move
  ASSERT_EQ(chosen.count(), 1);  // the first computation still runs
  EXPECT_EQ(chosen[0][0].toInt(), 0);
  disc.ComputationDone();
  ASSERT_EQ(chosen.count(), 2);  // only the latest position
  EXPECT_EQ(chosen[1][0].toInt(), 179);
  disc.ComputationDone();
  EXPECT_EQ(chosen.count(), 2);
}

TEST(SunDisc, ReceiverFinishingInTheSignalGetsEveryMove) {
  SunDisc disc;
  int computations = 0;
  QObject::connect(&disc, &SunDisc::sunChosen, [&] {
    ++computations;
    disc.ComputationDone();
  });
  for (int x = 20; x < 140; x += 30) Drag(disc, QPoint(x, 20));
  EXPECT_EQ(computations, 4);
}

TEST(SunDisc, PaintsCirclesCrossAndSun) {
  SunDisc disc;
  const QImage image = disc.grab().toImage();
  ASSERT_EQ(image.size(), QSize(150, 150));
  EXPECT_EQ(QColor(image.pixel(75, 75)), QColor(Qt::yellow));
  EXPECT_EQ(QColor(image.pixel(85, 90)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(105, 85)), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(QColor(image.pixel(120, 105)), QColor(Qt::gray));
  EXPECT_EQ(QColor(image.pixel(75, 20)), QColor(Qt::black));  // the cross
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

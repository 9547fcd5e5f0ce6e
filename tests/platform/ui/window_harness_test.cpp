// The acceptance harness itself: input reaches only what a user could reach, and the checks see
// what the window paints.

#include "tests/support/window_harness.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tessaro::test {
namespace {
namespace TESSARO_TEST_FILE {

class PaintedBox : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  QPoint lastPress;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(200, 30, 40)); }
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    lastPress = event->position().toPoint();
  }
};

struct Window {
  QMainWindow window;
  QPushButton* shown = nullptr;
  QPushButton* hidden = nullptr;
  PaintedBox* box = nullptr;
  int shownClicks = 0;
  int hiddenClicks = 0;
  int menuChoices = 0;

  Window() {
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    shown = new QPushButton("Go", central);
    hidden = new QPushButton("Hidden", central);
    hidden->hide();
    box = new PaintedBox(central);
    box->setMinimumSize(200, 200);
    layout->addWidget(shown);
    layout->addWidget(hidden);
    layout->addWidget(box);
    window.setCentralWidget(central);
    QObject::connect(shown, &QPushButton::clicked, [this] { ++shownClicks; });
    QObject::connect(hidden, &QPushButton::clicked, [this] { ++hiddenClicks; });
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&Open", [this] { ++menuChoices; });
    file->addAction("Disabled")->setEnabled(false);
  }
};

TEST(WindowHarness, InputReachesOnlyWhatIsShownAndVisible) {
  Window w;
  WindowHarness harness(w.window, QSize(640, 480));
  EXPECT_TRUE(harness.FitsIn(QSize(640, 480)));

  ASSERT_TRUE(harness.ClickText("Go"));
  EXPECT_EQ(w.shownClicks, 1);
  EXPECT_FALSE(harness.ClickText("Hidden"));
  EXPECT_FALSE(harness.PointOf(*w.hidden));
  EXPECT_EQ(w.hiddenClicks, 0);

  const auto inBox = harness.PointOf(*w.box);
  ASSERT_TRUE(inBox);
  harness.Click(*inBox);
  EXPECT_EQ(w.box->presses, 1);
  EXPECT_EQ(w.box->mapTo(&w.window, w.box->lastPress), *inBox);

  EXPECT_TRUE(harness.ChooseMenu({"File", "Open"}));
  EXPECT_EQ(w.menuChoices, 1);
  EXPECT_FALSE(harness.ChooseMenu({"File", "Disabled"}));
  EXPECT_FALSE(harness.ChooseMenu({"File", "Missing"}));
  EXPECT_EQ(WindowHarness::OpenPopup(), nullptr);
}

TEST(WindowHarness, GrabShowsPaintedPixelsAndTexts) {
  Window w;
  WindowHarness harness(w.window, QSize(640, 480));
  const QImage box = harness.Grab(harness.RectOf(*w.box));
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(QColor(box.pixel(box.width() / 2, box.height() / 2)), QColor(200, 30, 40));
  EXPECT_EQ(WindowHarness::ShareNotOf(box, qRgb(200, 30, 40)), 0.0);
  EXPECT_EQ(WindowHarness::DistinctColours(box), 1);
  EXPECT_TRUE(harness.ShowsText("Go"));
  EXPECT_FALSE(harness.ShowsText("Hidden"));
  // A covered widget is not reachable: the box covers the button's place once raised over it.
  w.box->setGeometry(w.shown->geometry().united(w.box->geometry()));
  w.box->raise();
  WindowHarness::Settle();
  EXPECT_FALSE(harness.PointOf(*w.shown));
}

TEST(WindowHarness, AStretchedCheckBoxIsClickedOnItsLabel) {
  QMainWindow window;
  auto* central = new QWidget(&window);
  auto* layout = new QVBoxLayout(central);
  auto* box = new QCheckBox("Grey", central);
  layout->addWidget(box);  // stretched over the whole row, far wider than its label
  window.setCentralWidget(central);
  WindowHarness harness(window, QSize(640, 480));
  ASSERT_GT(box->width(), 3 * box->sizeHint().width());
  ASSERT_TRUE(harness.ClickText("Grey"));
  EXPECT_TRUE(box->isChecked());
  ASSERT_TRUE(harness.ClickText("Grey"));
  EXPECT_FALSE(box->isChecked());
}

// Takes the wheel when told to, else leaves it to its parent as a plain widget does.
class WheelBox : public QWidget {
 public:
  using QWidget::QWidget;
  bool takes = false;
  int turns = 0;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (!takes) return event->ignore();
    turns += event->angleDelta().y();
  }
};

TEST(WindowHarness, TheWheelTravelsUpToTheFirstWidgetThatTakesIt) {
  QWidget window;
  auto* outer = new WheelBox(&window);
  outer->setGeometry(0, 0, 300, 300);
  auto* inner = new WheelBox(outer);
  inner->setGeometry(50, 50, 100, 100);
  auto* label = new QLabel("over", inner);
  label->setGeometry(10, 10, 50, 20);
  outer->takes = true;
  WindowHarness harness(window, QSize(300, 300));
  const auto onLabel = harness.PointOf(*label);
  ASSERT_TRUE(onLabel);
  harness.Wheel(*onLabel, 120);
  EXPECT_EQ(outer->turns, 120);
  inner->takes = true;
  harness.Wheel(*onLabel, -120);
  EXPECT_EQ(inner->turns, -120);
  EXPECT_EQ(outer->turns, 120);
}

TEST(WindowHarness, TooWideWindowDoesNotFit) {
  Window w;
  w.box->setMinimumWidth(1500);
  WindowHarness harness(w.window, kLaptopScreen);
  EXPECT_FALSE(harness.FitsIn(kLaptopScreen));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro::test

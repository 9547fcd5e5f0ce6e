// A busy job in a window: the event loop keeps turning while the work runs, and the user's
// input is held off so no handler starts inside another.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/progress.h"
#include "platform/ui/status_bar_progress.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(BusyJobInAWindow, TimersRunAndClicksAreDroppedWhileTheWorkRuns) {
  QMainWindow window;
  auto* button = new QPushButton("Go", &window);
  window.setCentralWidget(button);
  window.show();
  QApplication::processEvents();
  StatusBarProgress progress(&window);
  const ScopedProgress scoped(progress);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  int ticks = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();

  RunBusyJob("Working", 0, false, [&](BusyJob&) {
    const QPointF centre(button->width() / 2.0, button->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  });
  timer.stop();
  QApplication::processEvents();
  EXPECT_GT(ticks, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(progress.Running());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

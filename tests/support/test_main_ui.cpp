// main() of the test programs that build real windows, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "tests/support/test_support.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName("Kesk");
  testing::InitGoogleTest(&argc, argv);
  tessaro::test::UseTemporarySettings();
  return RUN_ALL_TESTS();
}

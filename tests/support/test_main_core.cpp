// main() of the test programs that need no windows.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "tests/support/test_support.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  testing::InitGoogleTest(&argc, argv);
  tessaro::test::UseTemporarySettings();
  return RUN_ALL_TESTS();
}

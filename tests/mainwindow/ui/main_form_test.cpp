#include <gtest/gtest.h>

#include "mainwindow/main_form.h"

namespace tessaro {
namespace {

TEST(MainForm, TitleCarriesTheFourPartVersion) {
  TCSVMainForm form;
  form.show();
  EXPECT_EQ(form.windowTitle(), QString("Tessaro: v1.0.0.0"));
}

}  // namespace
}  // namespace tessaro

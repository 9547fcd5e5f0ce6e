// The multi-profile window: one chart per profile sharing the panel's height.

#include "gridwindow/ui/multi_profile_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "data/grid_profile.h"
#include "platform/ui/chart.h"

namespace tessaro {
namespace {

VECTOR Profile(const std::string& name, int count) {
  VECTOR profile;
  profile.valueName = name;
  for (int i = 0; i < count; ++i) profile.AddProfilePoint(100 + i, 200, 10.0 * i, i * i);
  return profile;
}

TEST(MultiProfileForm, AToolWindowOnTopOfItsOwner) {
  QWidget owner;
  auto* form = new TMultiProfileForm(&owner);
  EXPECT_EQ(form->parent(), &owner);
  EXPECT_EQ(form->windowTitle(), "Multi Grid Profile");
  EXPECT_TRUE(form->windowFlags() & Qt::Tool);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form->size(), QSize(1048, 716));
  EXPECT_TRUE(form->Charts().empty());
  form->LayoutCharts();  // no chart count: nothing, no division by zero
}

TEST(MultiProfileForm, ChartsShareThePanelHeightAndKeepSharingItAfterAResize) {
  QWidget owner;
  TMultiProfileForm form(&owner);
  form.show();
  form.resize(600, 600);
  QApplication::processEvents();
  form.ClearCharts();
  form.chartCount = 3;
  for (const char* name : {"a.grd", "b.grd", "c.grd"}) form.AddProfile(Profile(name, 5));
  const auto charts = form.Charts();
  ASSERT_EQ(charts.size(), 3u);
  const auto check = [&form, &charts] {
    const int third = form.Panel1->height() / 3;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(charts[static_cast<std::size_t>(i)]->geometry(), QRect(0, i * third, form.Panel1->width(), third)) << i;
    }
  };
  check();
  EXPECT_EQ(charts[0]->Title(), "a.grd");
  EXPECT_EQ(charts[2]->Title(), "c.grd");
  EXPECT_FALSE(charts[0]->LegendVisible());
  ASSERT_EQ(charts[1]->SeriesCount(), 1);
  const auto* series = dynamic_cast<const LineSeries*>(charts[1]->Series(0));
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->Colour(), 0x00FF0000u);  // blue
  ASSERT_EQ(series->Count(), 5);
  EXPECT_EQ(series->X(4), 40);  // distance across
  EXPECT_EQ(series->Y(4), 16);  // value up

  form.resize(500, 900);
  QApplication::processEvents();
  EXPECT_EQ(form.Panel1->height(), 900);
  check();

  form.ClearCharts();
  EXPECT_TRUE(form.Charts().empty());
  EXPECT_TRUE(form.Panel1->findChildren<Chart*>().empty());
}

}  // namespace
}  // namespace tessaro

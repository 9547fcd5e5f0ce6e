// The multi-profile window: one chart per profile sharing the panel's height.

#include "gridwindow/ui/multi_profile_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "platform/ui/chart.h"
#include "tests/support/shown_grid.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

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

TEST(MultiProfileForm, PlotsTheProfilesOfTheShownGridsInTileOrder) {
  QWidget owner;
  TMultiProfileForm form(&owner);
  form.show();
  QApplication::processEvents();
  auto a = test::ShownGrid(20, 20, 25, 25, 0, 0, 1, "/data/a.grd");
  auto b = test::ShownGrid(50, 50, 10, 10, 0, 0, 1, "/data/b.grd");
  auto c = test::ShownGrid(10, 10, 50, 50, 0, 0, 1, "/data/c.grd");
  VECTOR line;
  line.Set(0, 0, 300, 400);
  PlotProfiles(form, {c.get(), a.get(), b.get()}, 3, &line);
  const auto charts = form.Charts();
  ASSERT_EQ(charts.size(), 3u);
  EXPECT_EQ(charts[0]->Title(), "c.grd");
  EXPECT_EQ(charts[1]->Title(), "a.grd");
  EXPECT_EQ(charts[2]->Title(), "b.grd");
  EXPECT_EQ(charts[2]->Series(0)->Count(), 50);
  EXPECT_EQ(charts[1]->height(), form.Panel1->height() / 3);
  // Again: the charts are replaced, not added to.
  PlotProfiles(form, {a.get()}, 1, &line);
  ASSERT_EQ(form.Charts().size(), 1u);
  EXPECT_EQ(form.Charts()[0]->height(), form.Panel1->height());
  PlotProfiles(form, {a.get()}, 1, nullptr);
  EXPECT_TRUE(form.Charts().empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

// The grid window keeps its shape as its file list fills: outputs with long names join the list
// without widening the window.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QScrollBar>
#include <filesystem>
#include <memory>
#include <string>

#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(GridWindowShape, ListingOutputsWithLongNamesKeepsTheWindowsWidth) {
  test::ForgetGridWindowSettings();
  ScriptedPrompts prompts;
  ScopedPrompts scope(prompts);
  test::TempDir dir;
  test::GrdFixture fixture;
  dir.Write("survey.grd", fixture.Bytes());
  auto form = std::make_unique<TRastelForm>(nullptr, true);
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  // The window at the size it opens at on a first run.
  test::WindowHarness harness(*form, QSize(1170, 780));
  form->OpenGridFile(dir.File("survey.grd"));
  test::WindowHarness::Settle();
  const int width = form->frameGeometry().width();
  const QRect listBefore = harness.RectOf(*form->FileListBox1);
  const QRect panelBefore = harness.RectOf(*form->Panel1);
  ASSERT_FALSE(listBefore.isEmpty());

  // Ten outputs of a long processing chain, as clips and sun-angle runs name them.
  const std::string longest = "survey_levelled_microlevelled_upward_continued_500m_reduced_to_pole_tilt_derivative";
  for (int i = 0; i < 10; ++i)
    dir.Write(longest + "_sun_angle_" + std::to_string(i) + "_CLIP.grd", fixture.Bytes());
  ASSERT_TRUE(harness.ChooseMenu({"File", "Refresh"}));
  test::WindowHarness::Settle();
  ASSERT_EQ(form->FileList->Count(), 11);

  EXPECT_EQ(form->frameGeometry().width(), width);
  // The list, its check boxes and the tiles keep their places.
  const QRect listAfter = harness.RectOf(*form->FileListBox1);
  EXPECT_EQ(listAfter, listBefore);
  EXPECT_EQ(harness.RectOf(*form->Panel1), panelBefore);
  // Each long name is shortened to the list's width, with no sideways scrolling, and the mouse
  // on it shows the whole name.
  EXPECT_FALSE(form->FileListBox1->horizontalScrollBar()->isVisible());
  QWidget* viewport = form->FileListBox1->viewport();
  EXPECT_FALSE(harness.ShowsText(QString::fromStdString(longest + "_sun_angle_0_CLIP.grd")));
  const int item = form->FileList->Find(longest + "_sun_angle_0_CLIP.grd");
  ASSERT_GE(item, 0);
  const QRect first = form->FileListBox1->visualRect(form->FileList->index(item));
  EXPECT_LE(first.right(), viewport->width());
  const QPoint onItem = listAfter.topLeft() + viewport->mapTo(form->FileListBox1, first.center());
  harness.MoveMouse(onItem);
  EXPECT_TRUE(form->FileListBox1->toolTip().startsWith(QString::fromStdString(longest + "_sun_angle_0_CLIP.grd")))
      << form->FileListBox1->toolTip().toStdString();
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

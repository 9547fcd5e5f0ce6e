// The label-field menu: one checkable action per label field, kept in step with the layer.

#include "data/mapinfo/ui/label_field_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "data/mapinfo/tab_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(LabelFieldMenu, ActionsFollowTheFieldsAndRedrawOnlyWithAnImage) {
  TabGrid layer(test::TestDataPath("mapinfo/lines_lonlat.tab"), true, false, false, false, false, false);
  int redraws = 0;
  const auto menu = MakeLabelFieldMenu(layer, [&redraws] { ++redraws; });
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), "Line");
  EXPECT_EQ(actions[2]->text(), "MI_ItemIndex");
  for (QAction* action : actions) EXPECT_TRUE(action->isCheckable());
  EXPECT_TRUE(actions[0]->isChecked());
  EXPECT_FALSE(actions[1]->isChecked());

  actions[1]->trigger();  // checks itself; no image yet, so nothing is drawn
  EXPECT_TRUE(layer.labelFields[1].checked);
  EXPECT_EQ(redraws, 0);

  QImage image(10, 10, QImage::Format_RGB32);
  layer.image = &image;
  actions[0]->trigger();
  EXPECT_FALSE(layer.labelFields[0].checked);
  EXPECT_EQ(redraws, 1);

  // An action that names no entry changes nothing.
  QAction stray;
  stray.setCheckable(true);
  stray.setData(7);
  LabelFieldClick(layer, stray, [&redraws] { ++redraws; });
  EXPECT_EQ(redraws, 1);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

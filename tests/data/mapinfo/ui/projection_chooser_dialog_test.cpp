#include "data/mapinfo/ui/projection_chooser_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "foundation/settings.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr const char* kList =
    "\"--- Australia ---\"\r\n"
    "\"MGA Zone 54 (GDA94)\", 8, 116, 7, 141, 0, 0.9996, 500000, 10000000\r\n"
    "\"MGA Zone 55 (GDA94)\", 8, 116, 7, 147, 0, 0.9996, 500000, 10000000\r\n";

class ProjectionChooserDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFileBytes(dir_.File("list.prj"), kList);
    RegWriteString("ProjectionFile", dir_.File("list.prj"), kProjectionChooserKey);
    RegWriteString("CatIndex", "0", kProjectionChooserKey);
    RegWriteString("CatMemberIndex", "0", kProjectionChooserKey);
    for (int i = 0; i < kHistoryLength; ++i)
      RegWriteMultiString("History." + std::to_string(i), "", kProjectionChooserKey);
  }
  test::TempDir dir_;
};

void Press(QWidget& widget, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(QEvent::KeyPress, Qt::Key_Delete, modifiers);
  QCoreApplication::sendEvent(&widget, &event);
}

TEST_F(ProjectionChooserDialogTest, ShiftDeleteRemovesTheSelectedHistoryItemAndDeleteAloneDoesNot) {
  RegWriteMultiString("History.0", "MGA Zone 55", kProjectionChooserKey);
  RegWriteMultiString("History.1", "MGA Zone 54", kProjectionChooserKey);
  TProjectionChooser dialog;
  ASSERT_EQ(dialog.ListBoxHistory->count(), 2);
  dialog.ListBoxHistory->setCurrentRow(1);
  Press(dialog, Qt::NoModifier);
  EXPECT_EQ(dialog.State().History().size(), 2u);
  Press(dialog, Qt::ShiftModifier);
  EXPECT_EQ(dialog.State().History(), (std::vector<std::string>{"MGA Zone 55"}));
  EXPECT_EQ(dialog.ListBoxHistory->count(), 1);
}

// Read from a projection file deep in long folder names, the form shows every control whole,
// folded and unfolded: the file button's text, and the file's path wrapped after its slashes.
TEST_F(ProjectionChooserDialogTest, EveryControlIsShownWholeWithALongProjectionFilePath) {
  std::string folder = dir_.Path();
  for (int i = 0; i < 4; ++i) folder += "/projections_of_the_survey_area_" + std::to_string(i);
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/list.prj";
  test::WriteFileBytes(file, kList);
  RegWriteString("ProjectionFile", file, kProjectionChooserKey);
  TProjectionChooser dialog;
  test::WindowHarness harness(dialog, QSize(460, 257));
  for (const char* unfolding : {">>", "<<"}) {
    SCOPED_TRACE(unfolding);
    const QStringList cut = harness.CutControls(dialog);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
    EXPECT_TRUE(harness.PointOfText("Select MapInfo Projection File..."));
    ASSERT_TRUE(harness.ClickText(unfolding));
  }
  QString shown = dialog.LabelProjectionFile->text();
  shown.remove(QChar(0x200B));
  EXPECT_EQ(shown.toStdString(), file);
  EXPECT_EQ(dialog.GetCoordSys(), "  CoordSys Earth Projection 8,116, \"m\",141,0,0.9996,500000,10000000");
}

TEST_F(ProjectionChooserDialogTest, ListsFollowTheUsersChoicesAndOkRemembersThem) {
  TProjectionChooser dialog;
  ASSERT_EQ(dialog.ComboBoxCat->count(), 1);
  ASSERT_EQ(dialog.ComboBoxCatMembers->count(), 2);
  dialog.ComboBoxCatMembersChange(1);
  EXPECT_EQ(dialog.GetCoordSys(), "  CoordSys Earth Projection 8,116, \"m\",147,0,0.9996,500000,10000000");
  EXPECT_EQ(dialog.ComboBoxCatMembers->currentIndex(), 1);
  dialog.ButtonAdvancedClick();
  EXPECT_EQ(dialog.ButtonAdvanced->text(), "<<");
  dialog.ButtonAdvancedClick();
  EXPECT_EQ(dialog.ButtonAdvanced->text(), ">>");
  dialog.ButtonOKClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(RegReadString("CatMemberIndex", kProjectionChooserKey), "1");
  EXPECT_EQ(RegReadMultiString("History.0", kProjectionChooserKey), "MGA Zone 55 (GDA94)");
}

TEST_F(ProjectionChooserDialogTest, TheQtChooserGivesTheClauseOnOkAndNothingOnCancel) {
  QtProjectionChooser chooser;
  for (const bool ok : {true, false}) {
    QTimer::singleShot(0, [ok] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<TProjectionChooser*>(widget);
        if (dialog && dialog->isVisible()) ok ? dialog->accept() : dialog->reject();
      }
    });
    const auto clause = chooser.Choose();
    EXPECT_EQ(clause.has_value(), ok);
    if (ok) {
      EXPECT_EQ(*clause, "  CoordSys Earth Projection 8,116, \"m\",141,0,0.9996,500000,10000000");
    }
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

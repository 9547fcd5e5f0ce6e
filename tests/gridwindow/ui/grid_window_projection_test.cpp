// The grid window's saves ask for the projection in the real chooser, which offers first the
// projection the grid's own header names.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "data/mapinfo/projection_chooser.h"
#include "data/mapinfo/ui/projection_chooser_dialog.h"
#include "foundation/settings.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

namespace fs = std::filesystem;

// What the chooser showed when it opened.
struct Offer {
  QString category;
  QString member;
  QString clause;
};

// Waits for the chooser to show, reads what it offers, then presses its OK button.
void AnswerChooserWithOk(Offer& offer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &offer] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = dynamic_cast<TProjectionChooser*>(widget);
      if (!dialog || !dialog->isVisible()) continue;
      poll->stop();
      poll->deleteLater();
      offer = {dialog->ComboBoxCat->currentText().trimmed(), dialog->ComboBoxCatMembers->currentText(),
               dialog->LabelProjDetails->text()};
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "OK" && button->isVisible()) QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  });
  poll->start(20);
}

TEST(GridWindowProjection, TheChooserOffersTheProjectionTheErsHeaderNamesFirst) {
  test::ForgetGridWindowSettings();
  // The program's own list, and a last choice elsewhere (MGA zone 55) that the chooser would
  // otherwise open on.
  RegWriteString("ProjectionFile", "", kProjectionChooserKey);
  RegWriteString("CatIndex", "1", kProjectionChooserKey);
  RegWriteString("CatMemberIndex", "6", kProjectionChooserKey);
  RegWriteMultiString("History.0", "MGA Zone 55 (GDA94)\\p28355", kProjectionChooserKey);
  for (int i = 1; i < kHistoryLength; ++i) RegWriteMultiString("History." + std::to_string(i), "", kProjectionChooserKey);
  ScriptedPrompts prompts;
  ScopedPrompts scope(prompts);
  QtProjectionChooser dialogs;
  ScopedProjectionChooser chooser(dialogs);

  test::TempDir dir;
  for (const char* name : {"mag_albers_30x40.ers", "mag_albers_30x40"})
    fs::copy_file(test::TestDataPath(std::string("grids/") + name), dir.File(name));
  auto form = std::make_unique<TRastelForm>(nullptr, true);
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  test::WindowHarness harness(*form, test::kLaptopScreen);
  form->OpenGridFile(dir.File("mag_albers_30x40.ers"));
  test::WindowHarness::Settle();

  for (const char* item : {"Save Image(s)", "Save MapInfo TAB"}) {
    SCOPED_TRACE(item);
    Offer offer;
    AnswerChooserWithOk(offer);
    ASSERT_TRUE(harness.ChooseMenu({"File", item}));
    test::WindowHarness::Settle();
    EXPECT_EQ(offer.category.toStdString(), "North America - National and Regional Grids");
    EXPECT_EQ(offer.member.toStdString(), "NAD83 / Conus Albers\\p5070");
    EXPECT_TRUE(offer.clause.contains("Earth Projection 9,74, \"m\",-96,23,29.5,45.5,0,0")) << offer.clause.toStdString();
  }
  // The saves registered the grid and its picture in that system.
  for (const char* written : {"mag_albers_30x40.tab", "mag_albers_30x40_L.tab"}) {
    SCOPED_TRACE(written);
    ASSERT_TRUE(fs::exists(dir.File(written)));
    EXPECT_NE(test::ReadFileBytes(dir.File(written)).find("Earth Projection 9,74, \"m\",-96,23,29.5,45.5,0,0"),
              std::string::npos);
  }
  // The chosen system was the list's, so it joins the history.
  EXPECT_EQ(RegReadMultiString("History.0", kProjectionChooserKey), "NAD83 / Conus Albers\\p5070");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

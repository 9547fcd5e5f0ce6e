#include "foundation/ui/saved_controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include "foundation/settings.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// A panel with one control of each kind, a control whose class does not match its tag and a
// nested panel whose controls must not be visited.
struct Panel {
  QWidget root;
  QCheckBox* box = new QCheckBox(&root);
  QLineEdit* edit = new QLineEdit(&root);
  LabeledEdit* labeled = new LabeledEdit(&root);
  QLineEdit* mismatched = new QLineEdit(&root);
  QWidget* nested = new QWidget(&root);
  QCheckBox* inner = new QCheckBox(nested);

  Panel() {
    SetControlTag(box, 1, "Shade");
    SetControlTag(edit, 2, "Sun.Angle");
    SetControlTag(labeled, 3, "Clip Folder");
    SetControlTag(mismatched, 1, "Mismatched");
    SetControlTag(inner, 1, "Inner");
    edit->setPlaceholderText("45");
    labeled->setPlaceholderText("/data/clips");
  }
};

TEST(SavedControls, FirstRunKeepsEachControlAsTheFormBuiltIt) {
  // Both design states of a check box, and edits with and without a design text.
  for (const bool designChecked : {false, true}) {
    for (const auto restore : {RestoreControls, RestoreOptionControls}) {
      Panel panel;
      panel.box->setChecked(designChecked);
      panel.edit->setText("20");
      restore("FirstRun", &panel.root);
      EXPECT_EQ(panel.box->isChecked(), designChecked);
      EXPECT_EQ(panel.edit->text(), "20");
      EXPECT_EQ(panel.labeled->text(), "");
      EXPECT_FALSE(RegValueExists("Shade", "FirstRun"));  // restoring writes nothing
    }
  }
}

TEST(SavedControls, StoredEmptyTextsGiveThePlaceholderOrStayEmptyOnTheOptionsPage) {
  Panel panel;
  panel.edit->setText("20");
  panel.box->setChecked(false);
  RegWriteString("Sun.Angle", "", "Empty");
  RegWriteString("Clip Folder", "", "Empty");
  RegWriteString("Shade", "", "Empty");
  RestoreControls("Empty", &panel.root);
  EXPECT_EQ(panel.edit->text(), "45");
  EXPECT_EQ(panel.labeled->text(), "/data/clips");
  EXPECT_TRUE(panel.box->isChecked());  // a stored empty text still reads as ticked

  Panel options;
  options.edit->setText("20");
  RestoreOptionControls("Empty", &options.root);
  EXPECT_EQ(options.edit->text(), "");
  EXPECT_EQ(options.labeled->text(), "");

  // Controls of the wrong class and nested panels are not touched.
  RegWriteString("Mismatched", "x", "Empty");
  RegWriteString("Inner", "True", "Empty");
  panel.inner->setChecked(false);
  RestoreControls("Empty", &panel.root);
  EXPECT_EQ(panel.mismatched->text(), "");
  EXPECT_FALSE(panel.inner->isChecked());
}

TEST(SavedControls, SaveAndRestoreRoundTrip) {
  Panel panel;
  panel.box->setChecked(false);
  panel.edit->setText("30");
  panel.labeled->setText(QString::fromUtf8("/data/ü"));
  panel.mismatched->setText("skipped");
  SaveControls(&panel.root, "Raster");
  EXPECT_EQ(RegReadString("Shade", "Raster"), "False");
  EXPECT_EQ(RegReadString("Sun.Angle", "Raster"), "30");
  EXPECT_EQ(RegReadString("Mismatched", "Raster"), "");
  EXPECT_EQ(RegReadString("Inner", "Raster"), "");

  Panel again;
  RestoreControls("Raster", &again.root);
  EXPECT_FALSE(again.box->isChecked());
  EXPECT_EQ(again.edit->text(), "30");
  EXPECT_EQ(again.labeled->text(), QString::fromUtf8("/data/ü"));
  SaveControls(nullptr, "Raster");
  RestoreControls("Raster", nullptr);
}

TEST(SavedControls, StoredCheckBoxTexts) {
  const struct {
    const char* stored;
    bool checked;
  } cases[] = {{"TRUE", true}, {"true", true}, {"True", true}, {"False", false}, {"no", false}, {"0", false}};
  for (const auto& c : cases) {
    Panel panel;
    panel.box->setChecked(!c.checked);
    RegWriteString("Shade", c.stored, "Boxes");
    RestoreControls("Boxes", &panel.root);
    EXPECT_EQ(panel.box->isChecked(), c.checked) << c.stored;
  }
}

TEST(SavedControls, FormPositionRoundTripsAndIsClamped) {
  QWidget form;
  form.setProperty("hint", "Raster");
  form.move(30, 40);
  form.resize(500, 300);
  SaveFormPosition(&form, "Forms");
  EXPECT_EQ(RegReadString("Raster.Width", "Forms"), "500");
  EXPECT_EQ(RegReadString("Raster.Left", "Forms"), "30");

  QWidget other;
  other.setProperty("hint", "Raster");
  RestoreFormPosition("Forms", &other, {0, 0, 1920, 1080});
  EXPECT_EQ(other.x(), 30);
  EXPECT_EQ(other.y(), 40);
  EXPECT_EQ(other.width(), 500);
  EXPECT_EQ(other.height(), 300);

  RegWriteString("Raster.Left", "3000", "Forms");
  RestoreFormPosition("Forms", &other, {0, 0, 1920, 1080});
  EXPECT_EQ(other.x(), 1420);
  SaveFormPosition(nullptr, "Forms");
  RestoreFormPosition("Forms", nullptr, {0, 0, 1920, 1080});
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

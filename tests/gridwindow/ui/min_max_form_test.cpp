#include "gridwindow/ui/min_max_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/ui/saved_controls.h"
#include "platform/ui/modal_runner.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(MinMaxForm, ShowsTheRangeAndReadsNumbersOrZero) {
  TMinMaxForm form;
  EXPECT_EQ(form.windowTitle(), "Set Ranges");
  form.SetRange(2.5f, 1234.5678f);
  EXPECT_EQ(form.LabeledEditMin->text(), "2.5");
  EXPECT_EQ(form.LabeledEditMax->text(), "1234.568");
  EXPECT_EQ(form.GetMin(), 2.5);
  // A range of tiny values reads back as it was given, not as 0 to 0.
  form.SetRange(1e-9f, 6e-9f);
  EXPECT_EQ(form.LabeledEditMin->text(), "1e-09");
  EXPECT_FLOAT_EQ(static_cast<float>(form.GetMin()), 1e-9f);
  EXPECT_FLOAT_EQ(static_cast<float>(form.GetMax()), 6e-9f);
  form.LabeledEditMin->setText("abc");
  EXPECT_EQ(form.GetMin(), 0.0);
}

TEST(MinMaxForm, EnterInEitherEditAccepts) {
  for (const bool inMax : {false, true}) {
    TMinMaxForm form;
    form.show();
    LabeledEdit* edit = inMax ? form.LabeledEditMax : form.LabeledEditMin;
    QTest::keyClick(edit->Edit(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted) << inMax;
  }
}

TEST(MinMaxForm, TheDialogHandsTheTypedRangeOnUnchecked) {
  QtRangeDialog dialog;
  std::string shownMin;
  {
    ScopedModalRunner runner([&](QDialog& d) {
      auto& form = static_cast<TMinMaxForm&>(d);
      shownMin = form.LabeledEditMin->text().toStdString();
      form.LabeledEditMin->setText("50");
      form.LabeledEditMax->setText("-3.25");
      form.ButtonOk->click();
      return form.result();
    });
    const auto range = dialog.AskRange(-1, 9);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->minimum, 50.0);
    EXPECT_EQ(range->maximum, -3.25);
    EXPECT_EQ(shownMin, "-1");
  }
  ScopedModalRunner cancel([](QDialog& d) {
    static_cast<TMinMaxForm&>(d).ButtonCancel->click();
    return d.result();
  });
  EXPECT_FALSE(dialog.AskRange(0, 1).has_value());
}

TEST(RangeDialog, ScriptedAnswersAndHeadlessCancel) {
  EXPECT_FALSE(RangeDialog().AskRange(0, 1).has_value());
  ScriptedRangeDialog scripted;
  scripted.Answer(AskedRange{5, 2});
  ScopedRangeDialog installed(scripted);
  const auto first = RangeDialog().AskRange(0, 10);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->minimum, 5.0);
  EXPECT_FALSE(RangeDialog().AskRange(5, 2).has_value());
  ASSERT_EQ(scripted.Shown().size(), 2u);
  EXPECT_EQ(scripted.Shown()[1].minimum, 5.0);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "platform/ui/status_bar_progress.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class StatusBarProgressTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* central = new QWidget(&window_);
    button_ = new QPushButton("Other", central);
    edit_ = new QLineEdit(central);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(button_);
    layout->addWidget(edit_);
    window_.setCentralWidget(central);
    window_.statusBar();
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    progress_.SetShowDelay(0);
    progress_.SetRefreshInterval(0);
  }

  QMainWindow window_;
  QPushButton* button_ = nullptr;
  QLineEdit* edit_ = nullptr;
  StatusBarProgress progress_{&window_};
};

TEST_F(StatusBarProgressTest, ShowsCaptionAndBarInTheStatusBarAndCancelsOnTheButton) {
  progress_.Begin("Loading survey.csv", 200, true);
  ASSERT_NE(progress_.Panel(), nullptr);
  EXPECT_EQ(progress_.Panel()->parentWidget(), window_.statusBar());
  EXPECT_TRUE(progress_.Panel()->isVisible());
  EXPECT_EQ(progress_.Label()->text(), "Loading survey.csv");
  EXPECT_TRUE(progress_.CancelButton()->isVisible());
  EXPECT_TRUE(progress_.Step(100));
  EXPECT_EQ(progress_.Bar()->value(), 500);
  progress_.Caption("Filling the grid");
  EXPECT_EQ(progress_.Label()->text(), "Filling the grid");

  QTest::mouseClick(progress_.CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(progress_.Step(150));
  progress_.End();
  EXPECT_EQ(progress_.Panel(), nullptr);
  EXPECT_FALSE(progress_.Running());
  EXPECT_EQ(window_.statusBar()->findChild<QWidget*>("ProgressPanel"), nullptr);
}

TEST_F(StatusBarProgressTest, HoldsOffInputAndClosingUntilTheWorkEnds) {
  QSignalSpy clicks(button_, &QPushButton::clicked);
  progress_.Begin("Working", 0, false);
  EXPECT_FALSE(progress_.CancelButton()->isVisible());
  EXPECT_EQ(progress_.Bar()->maximum(), 0);  // busy bar for an unknown amount
  QTest::mouseClick(button_, Qt::LeftButton);
  edit_->setFocus();
  QTest::keyClicks(edit_, "abc");
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(progress_.Step(1));
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(edit_->text(), "");
  EXPECT_TRUE(window_.isVisible());
  progress_.End();

  QTest::mouseClick(button_, Qt::LeftButton);
  QTest::keyClicks(edit_, "abc");
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(edit_->text(), "abc");
}

TEST_F(StatusBarProgressTest, MenuItemsChosenWhileWorkRunsActAfterItInTheirOrder) {
  std::vector<QString> acted;
  QMenu* menu = window_.menuBar()->addMenu("&Work");
  for (const char* text : {"&First", "&Second", "&Third"}) {
    QAction* action = menu->addAction(text);
    QObject::connect(action, &QAction::triggered, [&acted, action] { acted.push_back(action->text()); });
  }
  QAction* barItem = window_.menuBar()->addAction("&Bar");
  QObject::connect(barItem, &QAction::triggered, [&acted] { acted.push_back("&Bar"); });
  window_.menuBar()->show();
  QTest::qWait(20);
  QMenuBar* bar = window_.menuBar();
  const auto openMenu = [&] {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    return QTest::qWaitFor([&] { return menu->isVisible(); }, 1000);
  };

  progress_.Begin("Working", 0, false);
  ASSERT_TRUE(openMenu());
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions()[1]).center());
  EXPECT_FALSE(menu->isVisible());  // the menu closes as on any choice
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(barItem).center());
  ASSERT_TRUE(openMenu());
  QTest::keyClick(menu, Qt::Key_T);  // a letter would act at once: dropped
  menu->setActiveAction(menu->actions()[0]);
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_TRUE(progress_.Step(1));
  EXPECT_TRUE(acted.empty());  // nothing acts while the work runs
  progress_.End();
  EXPECT_TRUE(acted.empty());  // the code after the work ends first
  QTest::qWait(20);
  EXPECT_EQ(acted, (std::vector<QString>{"&Second", "&Bar", "&First"}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(StatusBarProgressTest, ADialogTheWorkOpensTakesItsAnswerAndNestedTasksShareTheDisplay) {
  progress_.Begin("Exporting", 10, true);
  progress_.Begin("Writing rows", 0, false);
  EXPECT_TRUE(progress_.CancelButton()->isVisible());  // the outer task may still be cancelled
  EXPECT_EQ(progress_.Label()->text(), "Writing rows");

  QDialog dialog(&window_);
  dialog.setWindowModality(Qt::ApplicationModal);
  auto* ok = new QPushButton("OK", &dialog);
  QSignalSpy answers(ok, &QPushButton::clicked);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(answers.count(), 1);
  dialog.hide();

  QTest::mouseClick(progress_.CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(progress_.Step(5));  // the inner task cannot be cancelled
  progress_.End();
  EXPECT_EQ(progress_.Label()->text(), "Exporting");
  EXPECT_FALSE(progress_.Step(6));
  progress_.End();
  EXPECT_FALSE(progress_.Running());
}

TEST_F(StatusBarProgressTest, QuickWorkShowsNothingUnlessAsked) {
  progress_.SetShowDelay(60'000);
  progress_.Begin("Quick", 10, false);
  ASSERT_NE(progress_.Panel(), nullptr);
  EXPECT_FALSE(progress_.Panel()->isVisible());
  progress_.Step(10);
  EXPECT_FALSE(progress_.Panel()->isVisible());
  // Unless the work asks for it before a long call.
  progress_.Show();
  EXPECT_TRUE(progress_.Panel()->isVisible());
  progress_.End();
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

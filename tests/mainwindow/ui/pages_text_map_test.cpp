// Turning pages, the Text page, the MAP page with its mouse, and the wheel's zoom and font steps.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <chrono>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class PagesTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  std::string Write(const std::string& name, const std::string& text) { return folder_.Write(name, text); }
  // Turns to page the way a user does, which runs the page-change handler.
  void TurnTo(QWidget* page) {
    form_.ShowPage(form_.TabSheetCSVData);
    form_.PageControl1->setCurrentWidget(page);
  }
  void SetMemo(const std::string& utf8) { form_.Memo->setPlainText(QString::fromStdString(utf8)); }
  // A wheel event of delta (eighths of a degree) sent to control at at.
  static bool Wheel(QWidget* control, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    QPoint at = QPoint(5, 5)) {
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
    return event.isAccepted();
  }
  static void Mouse(QWidget* control, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, control->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
  }
  static void SetPointSize(QWidget* control, int size) {
    QFont font = control->font();
    font.setPointSize(size);
    control->setFont(font);
  }
  std::vector<int> ColumnWidths() const {
    std::vector<int> widths;
    for (int c = 0; c < form_.StringGrid->ColCount(); ++c) widths.push_back(form_.StringGrid->ColWidth(c));
    return widths;
  }
};

// ---- Text page ----

TEST_F(PagesTest, TheTextPageReadsTheFileOncePerLoad) {
  const std::string path = Write("lines.csv", "a,b\r\n1,2\r\n3,4\r\n");
  form_.OpenDataFile(path, true);
  TurnTo(form_.TabSheetText);
  EXPECT_EQ(form_.Memo->toPlainText(), "a,b\n1,2\n3,4\n");
  EXPECT_EQ(Tag(form_.Memo), 1);

  // Shown again after a change on disk: the memo keeps what it read.
  test::WriteFileBytes(path, "changed\r\n");
  TurnTo(form_.TabSheetText);
  EXPECT_EQ(form_.Memo->toPlainText(), "a,b\n1,2\n3,4\n");

  // The next load reads it again, and the caret can be put at the end.
  form_.OpenDataFile(path, true);
  EXPECT_EQ(Tag(form_.Memo), 0);
  EXPECT_TRUE(form_.Memo->toPlainText().isEmpty());
  form_.ShowFileAsText(true);
  EXPECT_EQ(form_.Memo->toPlainText(), "changed\n");
  EXPECT_EQ(form_.Memo->textCursor().position(), form_.Memo->document()->characterCount() - 1);
}

TEST_F(PagesTest, ALoggingFileReloadShowsTheNewTextWithTheCaretAtTheEnd) {
  const std::string path = Write("run.log", "t,v\n1,2\n");
  form_.OpenDataFile(path, true);
  TurnTo(form_.TabSheetText);
  test::WriteFileBytes(path, "t,v\n1,2\n3,4\n");
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  form_.Timer1Timer();
  EXPECT_EQ(form_.Memo->toPlainText(), "t,v\n1,2\n3,4\n");
  EXPECT_EQ(form_.Memo->textCursor().position(), form_.Memo->document()->characterCount() - 1);
}

TEST_F(PagesTest, ALargeFileIsShownInBlocksWithProgressAndNoCharacterIsCut) {
  // Lines of UTF-8 text, then one line longer than a block whose two-byte characters straddle
  // every block boundary.
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "line " + std::to_string(i) + ",\xC3\xBC\r\n";
  for (int i = 0; i < 700000; ++i) text += "\xC3\xBC";
  const std::string path = Write("large.txt", text);
  form_.CurrentFilePath = path;
  form_.ShowFileAsText(false);
  EXPECT_EQ(form_.Memo->blockCount(), 100001);
  EXPECT_EQ(form_.Memo->document()->findBlockByNumber(99999).text(),
            QString::fromUtf8("line 99999,\xC3\xBC"));
  EXPECT_EQ(form_.Memo->document()->lastBlock().text(), QString(700000, QChar(0xFC)));
  const auto& calls = progress_.calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().kind, RecordingProgress::Kind::Begin);
  EXPECT_EQ(calls.front().total, static_cast<std::int64_t>(text.size()));
  const auto steps = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
    return call.kind == RecordingProgress::Kind::Step;
  });
  EXPECT_GE(steps, 2);
}

TEST_F(PagesTest, ALatin1FileReachesTheTableWithItsBytesThroughTheMemo) {
  const std::string name = "M\xFCller";
  const std::string place = "K\xF6ln\xA0Mitte";
  form_.OpenDataFile(Write("latin1.csv", "Name,Place\r\n" + name + "," + place + "\r\n"), true);
  form_.ShowFileAsText(false);
  EXPECT_EQ(form_.Memo->document()->findBlockByNumber(1).text(), QString::fromLatin1(name + "," + place));

  form_.MemoDblClick();
  EXPECT_TRUE(form_.CurrentFilePath.empty());
  EXPECT_EQ(Tag(form_.Memo), 0);
  ASSERT_NE(form_.CurrentTable, nullptr);
  EXPECT_FALSE(form_.CurrentTable->tabDelimited);
  EXPECT_EQ(form_.CurrentTable->Cell(0, 1), name);
  EXPECT_EQ(form_.CurrentTable->Cell(1, 1), place);
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), place);

  // After the next load, text put into the memo is read as UTF-8 again.
  form_.OpenDataFile(Write("next.csv", "a\n"), true);
  SetMemo("Z\xC3\xBCrich,1");
  form_.MemoDblClick();
  EXPECT_EQ(form_.CurrentTable->Cell(0, 0), "Z\xC3\xBCrich");
}

TEST_F(PagesTest, TheMemosTabFlagIsSetAtEveryDoubleClick) {
  // No comma in the first 100 characters: read at tabs, so each line stays one cell.
  SetMemo("a;b;c\n1;2;3");
  form_.MemoDblClick();
  EXPECT_TRUE(form_.CurrentTable->tabDelimited);
  EXPECT_EQ(form_.CurrentTable->columnCount, 1);
  EXPECT_EQ(form_.StringGrid->Cell(0, 1), "1;2;3");

  SetMemo(std::string(120, 'x') + ",y\nx\ty");
  form_.MemoDblClick();
  EXPECT_TRUE(form_.CurrentTable->tabDelimited);
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), "y");

  // After a tab-delimited load, comma-separated lines split at their commas.
  form_.MenuLoadusingTabDelimitedValues->setChecked(true);
  form_.OpenDataFile(Write("tabs.txt", "a\tb\n1\t2\n"), true);
  ASSERT_TRUE(form_.CurrentTable->tabDelimited);
  form_.MenuLoadusingTabDelimitedValues->setChecked(false);
  form_.Loadusingwhitespaceandcommadelimited1->setChecked(true);
  SetMemo("a,b\n1,2");
  form_.MemoDblClick();
  EXPECT_FALSE(form_.CurrentTable->tabDelimited);
  EXPECT_EQ(form_.CurrentTable->columnCount, 2);
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), "2");

  // With "Load using Tab Delimited Values" ticked, a text holding commas still splits at tabs.
  form_.MenuLoadusingTabDelimitedValues->setChecked(true);
  SetMemo("a,b\tc\n1,2\t3");
  form_.MemoDblClick();
  EXPECT_TRUE(form_.CurrentTable->tabDelimited);
  EXPECT_EQ(form_.StringGrid->Cell(0, 1), "1,2");
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), "3");
}

TEST_F(PagesTest, AnEmptyMemoOnlyForgetsTheFile) {
  form_.OpenDataFile(Write("two.csv", "a,b\n1,2\n"), true);
  const TabGrid* table = form_.CurrentTable.get();
  form_.MemoDblClick();
  EXPECT_TRUE(form_.CurrentFilePath.empty());
  EXPECT_EQ(form_.CurrentTable.get(), table);
  EXPECT_EQ(form_.CurrentTable->rowCount, 2);
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), "2");
  // Without a file the Text page shows nothing new.
  TurnTo(form_.TabSheetText);
  EXPECT_TRUE(form_.Memo->toPlainText().isEmpty());
  EXPECT_EQ(Tag(form_.Memo), 0);
}

// ---- Page switches ----

TEST_F(PagesTest, DistinctValuesAreListedOnlyWhileTheMemoIsEmpty) {
  form_.OpenDataFile(Write("kinds.csv", "Kind\na\nb\na\n"), true);
  TurnTo(form_.TabSheetDistinctValues);
  EXPECT_FALSE(form_.MemoDistinct->toPlainText().isEmpty());
  form_.MemoDistinct->setPlainText("kept");
  TurnTo(form_.TabSheetDistinctValues);
  EXPECT_EQ(form_.MemoDistinct->toPlainText(), "kept");
  form_.MemoDistinct->clear();
  TurnTo(form_.TabSheetDistinctValues);
  EXPECT_NE(form_.MemoDistinct->toPlainText(), "kept");
  EXPECT_FALSE(form_.MemoDistinct->toPlainText().isEmpty());
}

TEST_F(PagesTest, TheXYPlotIsRedrawnOnlyWithAutoUpdateTicked) {
  form_.OpenDataFile(Write("four.csv", "Easting,Northing\n1,2\n3,4\n5,6\n7,8\n"), false);
  ASSERT_EQ(form_.Series1->Count(), 4);
  // The next table is loaded without a plot: turning to the page keeps the old plot ...
  form_.OpenDataFile(Write("two.csv", "Easting,Northing\n1,2\n3,4\n"), true);
  form_.MenuAutoUpdateXYPlot->setChecked(false);
  TurnTo(form_.TabSheetXYPlot);
  EXPECT_EQ(form_.Series1->Count(), 4);
  // ... unless "Auto Update XY Plot" is ticked.
  form_.MenuAutoUpdateXYPlot->setChecked(true);
  TurnTo(form_.TabSheetXYPlot);
  EXPECT_EQ(form_.Series1->Count(), 2);
}

TEST_F(PagesTest, TheStatsPageFillsTheStatisticsGrid) {
  form_.OpenDataFile(Write("stats.csv", "Depth,Grade\n1,0.5\n2,1.5\n3,2.5\n"), true);
  form_.StringGridStats->SetTransposed(true);
  TurnTo(form_.TabSheetStats);
  EXPECT_FALSE(form_.StringGridStats->Transposed());
  ASSERT_EQ(form_.StringGridStats->ColCount(), 3);
  EXPECT_EQ(form_.StringGridStats->Cell(0, 0), "stats");
  EXPECT_EQ(form_.StringGridStats->Cell(2, 0), "Grade");
  EXPECT_GT(form_.StringGridStats->RowCount(), 10);
  bool mean = false;  // the statistics of the column are there, not only its name
  for (int r = 1; r < form_.StringGridStats->RowCount(); ++r)
    mean |= form_.StringGridStats->Cell(0, r) == "mean" && form_.StringGridStats->Cell(2, r) == " 1.5";
  EXPECT_TRUE(mean);
  EXPECT_GE(form_.StringGridStats->ColWidth(0),
            QFontMetrics(form_.StringGridStats->font()).horizontalAdvance("stats"));
}

// ---- MAP page ----

class MapPageTest : public PagesTest {
 protected:
  void OpenShownLayer() {
    form_.resize(900, 700);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    form_.OpenDataFile(test::TestDataPath("mapinfo/features_mga53.tab"), false);
  }
  static int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
    return count;
  }
};

TEST_F(MapPageTest, OpeningALayerDrawsItOnTheMapPageAndRedrawUndoesADrag) {
  OpenShownLayer();
  ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetMap);
  ASSERT_NE(form_.MapImage, nullptr);
  EXPECT_TRUE(form_.MapImage->isVisible());
  const QImage drawn = form_.MapImage->pixmap().toImage();
  ASSERT_EQ(drawn.size(), form_.PanelMap->size());

  EXPECT_GT(Count(drawn, qRgb(0, 255, 0)), 10);    // the polyline's green pen
  EXPECT_GT(Count(drawn, qRgb(255, 0, 255)), 10);  // the region's magenta pen

  // A resize of the window draws the map again at the panel's new size once the size settles.
  form_.setWindowState(Qt::WindowNoState);
  form_.resize(700, 520);
  QTRY_VERIFY(form_.MapImage->size() == form_.PanelMap->size() && form_.PanelMap->size() != drawn.size());
  EXPECT_EQ(form_.MapImage->pixmap().size(), form_.PanelMap->size());

  // A drag moves the image, past the panel's edge if need be.
  Mouse(form_.MapImage, QEvent::MouseButtonPress, QPoint(100, 100));
  Mouse(form_.MapImage, QEvent::MouseMove, QPoint(40, 70));
  Mouse(form_.MapImage, QEvent::MouseButtonRelease, QPoint(40, 70));
  EXPECT_EQ(form_.MapImage->pos(), QPoint(-60, -30));

  form_.redrawMap1->trigger();
  EXPECT_EQ(form_.MapImage->geometry(), QRect(QPoint(0, 0), form_.PanelMap->size()));
  EXPECT_TRUE(form_.MapImage->isVisible());
  EXPECT_FALSE(form_.MapRedrawArmed);
  EXPECT_TRUE(form_.CurrentTable->labelFeatures);
}

TEST_F(MapPageTest, TheCursorMarkIsAMagentaCrossEdgedInLightGrey) {
  const QLabel* mark = form_.MapCursorMark;
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->geometry(), QRect(-100, -100, 21, 21));
  EXPECT_FALSE(mark->isVisibleTo(form_.PanelMap));
  EXPECT_EQ(Tag(mark), -1);
  const QImage picture = mark->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(picture.size(), QSize(21, 21));
  const QRgb magenta = qRgb(255, 0, 255);
  const QRgb grey = qRgb(242, 242, 242);
  for (int i : {0, 5, 10, 15, 20}) {
    EXPECT_EQ(picture.pixel(i, 10), magenta) << i;
    EXPECT_EQ(picture.pixel(10, i), magenta) << i;
  }
  for (int i : {2, 7, 13, 18}) {
    EXPECT_EQ(picture.pixel(i, 9), grey) << i;
    EXPECT_EQ(picture.pixel(i, 11), grey) << i;
    EXPECT_EQ(picture.pixel(9, i), grey) << i;
    EXPECT_EQ(picture.pixel(11, i), grey) << i;
  }
  for (QPoint corner : {QPoint(0, 0), QPoint(5, 5), QPoint(20, 0), QPoint(15, 17), QPoint(3, 20)})
    EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << corner.x() << "," << corner.y();
}

TEST_F(MapPageTest, ADoubleClickFitsThePictureIntoThePanel) {
  form_.PanelMap->resize(1000, 800);
  QPixmap picture(400, 200);
  picture.fill(Qt::white);
  form_.MapImage->setPixmap(picture);
  form_.MapImage->move(-30, 40);
  QTest::mouseDClick(form_.MapImage, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(form_.MapImage->geometry(), QRect(0, 0, 1000, 500));
  EXPECT_TRUE(form_.MapImage->hasScaledContents());

  form_.PanelMap->resize(1000, 300);
  form_.ImageMapDblClick();
  EXPECT_EQ(form_.MapImage->geometry(), QRect(0, 0, 600, 300));

  // With nothing drawn there is no aspect to keep: the image stays where it is.
  form_.MapImage->setPixmap(QPixmap());
  form_.MapImage->setGeometry(7, 8, 90, 40);
  form_.ImageMapDblClick();
  EXPECT_EQ(form_.MapImage->geometry(), QRect(7, 8, 90, 40));
}

// ---- Wheel ----

TEST_F(PagesTest, TheWheelZoomsTheMapAboutTheLastMousePoint) {
  form_.ShowPage(form_.TabSheetMap);
  QLabel* map = form_.MapImage;
  map->setGeometry(0, 0, 200, 100);
  Mouse(map, QEvent::MouseMove, QPoint(50, 20));
  EXPECT_TRUE(Wheel(map, 120));
  EXPECT_EQ(map->geometry(), QRect(-10, -4, 240, 120));  // (50, 20) stays under the mouse
  EXPECT_TRUE(Wheel(map, -120, Qt::ControlModifier));    // Ctrl plays no part
  EXPECT_EQ(map->size(), QSize(192, 96));

  // Eight small deltas make one notch.
  for (int i = 0; i < 7; ++i) Wheel(map, 15);
  EXPECT_EQ(map->size(), QSize(192, 96));
  Wheel(map, 15);
  EXPECT_EQ(map->size(), QSize(230, 115));
  // Over the panel beside the image the wheel zooms the image too.
  Wheel(form_.PanelMap, -120);
  EXPECT_EQ(map->size(), QSize(184, 92));
}

TEST_F(PagesTest, CtrlWithTheWheelStepsAGridsFontOnceWithinSixToFortyNine) {
  form_.OpenDataFile(Write("fonts.csv", "Name,Value\nalpha,1\nbeta,22222222\n"), true);
  tessaro::StringGrid* grid = form_.StringGrid;
  QWidget* viewport = grid->viewport();
  SetPointSize(grid, 10);
  const int narrow = grid->ColWidth(1);
  EXPECT_TRUE(Wheel(viewport, 120, Qt::ControlModifier));
  EXPECT_EQ(grid->font().pointSize(), 11);
  EXPECT_GT(grid->ColWidth(1), narrow);
  EXPECT_EQ(grid->DefaultRowHeight(), QFontMetrics(grid->font()).height() + 12);

  SetPointSize(grid, 49);
  Wheel(viewport, 120, Qt::ControlModifier);
  EXPECT_EQ(grid->font().pointSize(), 49);
  SetPointSize(grid, 6);
  Wheel(viewport, -120, Qt::ControlModifier);
  EXPECT_EQ(grid->font().pointSize(), 6);
  // Without Ctrl the grid scrolls and the font stays.
  Wheel(viewport, 120);
  EXPECT_EQ(grid->font().pointSize(), 6);

  // The other wheel-sized grids step the same way.
  SetPointSize(form_.StringGridStats, 10);
  form_.ShowPage(form_.TabSheetStats);
  Wheel(form_.StringGridStats->viewport(), -120, Qt::ControlModifier);
  EXPECT_EQ(form_.StringGridStats->font().pointSize(), 9);
  EXPECT_FALSE(form_.StepGridFontSize(nullptr, true));
}

TEST_F(PagesTest, CtrlWithTheWheelOnTheTextPageStepsTheMemosFontOnly) {
  form_.OpenDataFile(Write("memo.csv", "Name,Value\nalpha,1\n"), true);
  TurnTo(form_.TabSheetText);
  SetPointSize(form_.Memo, 12);
  const std::vector<int> widths = ColumnWidths();
  Wheel(form_.Memo->viewport(), 120, Qt::ControlModifier);
  EXPECT_EQ(form_.Memo->font().pointSize(), 13);
  Wheel(form_.Memo->viewport(), -240, Qt::ControlModifier);
  EXPECT_EQ(form_.Memo->font().pointSize(), 11);
  Wheel(form_.Memo->viewport(), 120);
  EXPECT_EQ(form_.Memo->font().pointSize(), 11);
  EXPECT_EQ(ColumnWidths(), widths);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

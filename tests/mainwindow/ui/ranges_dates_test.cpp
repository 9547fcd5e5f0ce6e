// The "Ranges" and "Dates" pages and "Con to Log Res" through the real window.

#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "data/mapinfo/tab_grid.h"
#include "foundation/conversions.h"
#include "foundation/ui/grid_helpers.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class RangesPageTest : public testing::Test {
 protected:
  void Open(const std::string& name, const std::string& text) {
    path_ = folder_.Write(name, text);
    form_.OpenDataFile(path_, true);
  }
  void Generate(const char* min, const char* max, const char* increment, int field = 1) {
    form_.ComboBoxRangeField->setCurrentIndex(field);
    form_.LERangeMin->setText(min);
    form_.LERangeMax->setText(max);
    form_.LERangeInc->setText(increment);
    form_.Button18->click();
  }
  std::vector<std::string> Row(const tessaro::StringGrid& grid, int row) const {
    std::vector<std::string> cells;
    for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.Cell(c, row));
    return cells;
  }

  test::TempDir folder_;
  std::string path_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
  TCSVMainForm form_{nullptr, false};
};

using V = std::vector<std::string>;

TEST_F(RangesPageTest, GenerateBinsEveryRowOfTheGrid) {
  Open("values.csv", "Name,Value\na,5\nb,12.3\nc,16\nd,0\ne,\n");
  form_.ComboBoxRangeField->setCurrentIndex(1);
  form_.Button17->click();
  EXPECT_EQ(form_.LERangeMin->text().toDouble(), 0);
  EXPECT_EQ(form_.LERangeMax->text().toDouble(), 16);
  Generate("0", "10", "5");
  const tessaro::StringGrid& results = *form_.StringGridRanges;
  ASSERT_EQ(results.RowCount(), 6);
  EXPECT_EQ(Row(results, 0), (V{"Name", "Value", "Row", "Value", "Val", "Min", "Max", "RangeIDX"}));
  EXPECT_EQ(Row(results, 1), (V{"a", "5", "1", "5", "5", "0", "5", "2.5"}));
  EXPECT_EQ(Row(results, 2), (V{"b", "12.3", "2", "12.3", "12.3", "10", "15", "12.5"}));
  EXPECT_EQ(Row(results, 3), (V{"c", "16", "", "16", "", "", "", ""}));
  EXPECT_EQ(Row(results, 4), (V{"d", "0", "4", "0", "0", "0", "5", "2.5"}));
  EXPECT_EQ(Row(results, 5), (V{"e", "", "", "", "", "", "", ""}));

  // Bounds truncated at every step.
  Generate("2.7", "10", "2.5");
  EXPECT_EQ(Row(results, 1), (V{"a", "5", "1", "5", "5", "4", "6", "5.25"}));
  EXPECT_EQ(Row(results, 4), (V{"d", "0", "", "0", "", "", "", ""}));
}

TEST_F(RangesPageTest, BadInputsSayWhichAndNeverHang) {
  Generate("0", "10", "5");
  EXPECT_EQ(prompts_.Texts(), V{"Error!"});
  Open("values.csv", "Name,Value\na,5\n");
  struct Case {
    int field;
    const char *min, *max, *increment, *message;
  };
  for (const Case& c : std::vector<Case>{{-1, "0", "10", "5", "Field choice Error!"},
                                         {1, "x", "10", "5", "Min Error!"},
                                         {1, "0", "", "5", "Max Error!"},
                                         {1, "0", "10", "five", "Inc Error!"},
                                         {1, "10", "5", "5", "Min > Max Error!"},
                                         {1, "0", "10", "0", "Inc Error!"},
                                         {1, "0", "10", "-2", "Inc Error!"},
                                         {1, "0", "10", "0.5", "Inc Error!"},
                                         {1, "0", "1e12", "1", "Inc Error!"}}) {
    prompts_.Clear();
    Generate(c.min, c.max, c.increment, c.field);
    EXPECT_EQ(prompts_.Texts(), V{c.message}) << c.min << " " << c.max << " " << c.increment;
  }
}

// After a sort of the grid every row still pairs its own value with its own text.
TEST_F(RangesPageTest, SortedGridKeepsEachValueWithItsText) {
  std::string text = "Id,Value\n";
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + "," + std::to_string(i * 0.37) + "\n";
  Open("many.csv", text);
  ASSERT_TRUE(SortGridByColumn(form_.StringGrid, 1, true, true));
  Generate("0", "20", "3");
  const tessaro::StringGrid& results = *form_.StringGridRanges;
  int filled = 0;
  for (int row = 1; row < results.RowCount(); ++row) {
    if (results.Cell(4, row).empty()) continue;
    ++filled;
    EXPECT_EQ(results.Cell(4, row), CanonicalNumberText(ToDouble(results.Cell(3, row), 0))) << row;
    EXPECT_EQ(results.Cell(3, row), results.Cell(1, row)) << row;
  }
  EXPECT_EQ(filled, 40);
}

TEST_F(RangesPageTest, CopyAndOpenResultsInANewWindow) {
  Open("values.csv", "Name,Value\na,12\nb, 5 \n");
  Generate("0", "10", "5");
  form_.TabSeparator1->setChecked(true);
  form_.Button19->click();
  EXPECT_EQ(shell_.clipboard,
            "Name\tValue\tRow\tValue\tVal\tMin\tMax\tRangeIDX\r\na\t12\t1\t12\t12\t10\t15\t12.5\r\n"
            "b\t5\t2\t5\t5\t0\t5\t2.5");
  form_.CommaSelparator1->setChecked(true);
  form_.Button19->click();
  EXPECT_EQ(shell_.clipboard.substr(0, 20), "Name,Value,Row,Value");

  form_.Button20->click();
  ASSERT_TRUE(form_.RangesWindow);
  TCSVMainForm& window = *form_.RangesWindow;
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.StringGrid->Cell(7, 1), "2.5");
  EXPECT_EQ(window.StringGrid->Cell(7, 2), "12.5");
  ASSERT_TRUE(window.CurrentTable);
  EXPECT_NE(window.CurrentTable.get(), form_.CurrentTable.get());
  EXPECT_EQ(window.CurrentTable->rowCount, 3);
  EXPECT_EQ(window.CurrentTable->Cell(0, 1), "b");
  EXPECT_EQ(window.ComboBoxRangeField->count(), 8);
  // The results exist in no file: closing their window asks first, and Yes closes it (a window
  // left open would stand over the next test's window and take its mouse).
  prompts_.Clear();
  prompts_.AnswerQuestion(PromptAnswer::Yes);
  window.close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompts_.Saw("Close and lose them?"));
  // The closed window may already be deleted; RangesWindow follows it.
  EXPECT_TRUE(!form_.RangesWindow || !form_.RangesWindow->isVisible());
}

TEST_F(RangesPageTest, ConductivitiesBecomeALogResistivityModel) {
  Open("cond.csv", "Cond\n0.01\n0\n-1\nabc\n");
  form_.ContoLogRes1->trigger();
  const std::string model = " 1.00000E+05\r\n 2.00000E+00\r\n 1.00000E+05\r\n 1.00000E+05\r\n 1.00000E+05\r\n";
  EXPECT_EQ(test::ReadFileBytes(path_ + ".mod"), model);
  EXPECT_TRUE(prompts_.Texts().empty());
  EXPECT_EQ(QDir(QString::fromStdString(folder_.Path())).entryList(QDir::Files).size(), 2);

  // An existing model is replaced only after the question: Cancel keeps it, OK writes it.
  test::WriteFileBytes(path_ + ".mod", "old model\n");
  form_.ContoLogRes1->trigger();
  ASSERT_EQ(prompts_.Texts(),
            std::vector<std::string>{"Output file Exists!\r\n" + path_ + ".mod\r\nDo you want to overwrite?"});
  EXPECT_EQ(prompts_.Log()[0].title, "Confirm overwrite file");
  EXPECT_EQ(test::ReadFileBytes(path_ + ".mod"), "old model\n");
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  form_.ContoLogRes1->trigger();
  EXPECT_EQ(test::ReadFileBytes(path_ + ".mod"), model);
  prompts_.Clear();

  // A model that cannot be written says so and names the file.
  form_.CurrentTable->path = folder_.File("missing/cond.csv");
  form_.ContoLogRes1->trigger();
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_EQ(prompts_.Texts()[0].rfind("Error Saving File: " + folder_.File("missing/cond.csv.mod") + "\n", 0), 0u);
}

class DatesPageTest : public RangesPageTest {
 protected:
  // The user picks a date (the change handler runs).
  static void Pick(QDateEdit* picker, QDate date) { picker->setDate(date); }
};

TEST_F(DatesPageTest, JulianDayNumbersOfThePickers) {
  struct Case {
    QDate date;
    const char* julian;
    const char* dayOfYear;
  };
  for (const Case& c : std::vector<Case>{{QDate(2000, 1, 1), "2451545", "1"},
                                         {QDate(1582, 10, 4), "2299160", "277"},
                                         {QDate(1582, 10, 15), "2299161", "278"}}) {
    Pick(form_.DateTimePicker1, c.date);
    Pick(form_.DateTimePicker2, c.date);
    EXPECT_EQ(form_.EditJulian1->text().toStdString(), c.julian);
    EXPECT_EQ(form_.EditJulian2->text().toStdString(), c.julian);
    EXPECT_EQ(form_.EditDaysRange->text(), "1");
    EXPECT_EQ(form_.EditJulianInYear->text().toStdString(), c.dayOfYear);
  }
  Pick(form_.DateTimePicker2, QDate(2000, 1, 31));
  Pick(form_.DateTimePicker1, QDate(2000, 1, 1));
  EXPECT_EQ(form_.EditDaysRange->text(), "31");
}

TEST_F(DatesPageTest, DoubleClickOnTheJulianNumberSetsThePicker) {
  for (const auto& [typed, date] : std::vector<std::pair<const char*, QDate>>{
           {"2451545", QDate(2000, 1, 1)}, {"2299161", QDate(1582, 10, 15)}, {"2299160", QDate(1582, 10, 4)}}) {
    form_.EditJulian1->setText(typed);
    QTest::mouseDClick(form_.EditJulian1, Qt::LeftButton);
    EXPECT_EQ(form_.DateTimePicker1->date(), date) << typed;
    EXPECT_EQ(form_.EditJulian1->text().toStdString(), typed);
  }
  // Day 1 lies before year 1, and a text that is no number reads as 1: the picker stays.
  for (const char* typed : {"1", "soon"}) {
    form_.EditJulian1->setText(typed);
    form_.EditJulian1DblClick();
    EXPECT_EQ(form_.DateTimePicker1->date(), QDate(1582, 10, 4));
  }
}

TEST_F(DatesPageTest, LinkedCalendarAndPickersFollowEachOtherOnce) {
  int changes = 0;
  QObject::connect(form_.DateTimePicker1, &QDateEdit::dateChanged, [&changes] { ++changes; });
  form_.MonthCalendarClick(QDate(2020, 3, 10), false);
  form_.MonthCalendarClick(QDate(2020, 3, 20), true);
  EXPECT_EQ(form_.DateTimePicker1->date(), QDate(2020, 3, 10));
  EXPECT_EQ(form_.DateTimePicker2->date(), QDate(2020, 3, 20));
  EXPECT_EQ(form_.EditDaysRange->text(), "11");
  EXPECT_EQ(changes, 0);  // set by code: no change handler ran
  EXPECT_EQ(form_.MonthCalendar->selectedDate(), QDate(2020, 3, 10));
  EXPECT_TRUE(form_.MonthCalendar->dateTextFormat(QDate(2020, 3, 15)).hasProperty(QTextFormat::BackgroundBrush));
  EXPECT_FALSE(form_.MonthCalendar->dateTextFormat(QDate(2020, 3, 21)).hasProperty(QTextFormat::BackgroundBrush));

  // The pickers move the calendar's range.
  Pick(form_.DateTimePicker1, QDate(2020, 3, 5));
  EXPECT_EQ(form_.MonthCalendar->selectedDate(), QDate(2020, 3, 5));
  EXPECT_EQ(form_.MonthCalendarEnd, QDate(2020, 3, 20));
  Pick(form_.DateTimePicker2, QDate(2020, 4, 1));
  EXPECT_EQ(form_.MonthCalendarEnd, QDate(2020, 4, 1));
  // A range holds at most 3,100 days.
  form_.MonthCalendarClick(QDate(2035, 1, 1), true);
  EXPECT_EQ(form_.MonthCalendarStart.daysTo(form_.MonthCalendarEnd), 3099);

  // Unlinked, each keeps to itself.
  form_.CheckBoxLinkDates->setChecked(false);
  form_.MonthCalendarClick(QDate(2021, 6, 1), false);
  EXPECT_EQ(form_.DateTimePicker1->date(), QDate(2020, 3, 5));
  Pick(form_.DateTimePicker1, QDate(2019, 1, 1));
  EXPECT_EQ(form_.MonthCalendar->selectedDate(), QDate(2021, 6, 1));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

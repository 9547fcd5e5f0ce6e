// Handlers of the "Dates" page: the calendar's range, the two pickers and their Julian day
// numbers.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <optional>

#include "foundation/conversions.h"
#include "foundation/dates.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {
namespace {

constexpr int kMaxRangeDays = 3100;
// The first day of the Gregorian calendar; the day numbers of earlier dates are read in the
// Julian calendar.
constexpr std::int32_t kFirstGregorianDay = 2299161;

std::optional<double> DateTimeOf(QDate date) { return EncodeDate(date.year(), date.month(), date.day()); }

std::int32_t JulianDayOf(QDate date) {
  const std::optional<double> dateTime = DateTimeOf(date);
  return dateTime ? JulianDayNumber(*dateTime) : 0;
}

// The date a day number stands for, in the calendar the day numbers of the page are read in:
// Julian before 15 October 1582, so that a date and its number always give each other.
std::optional<QDate> DateOfJulianDay(std::int32_t day) {
  if (day >= kFirstGregorianDay) {
    const std::optional<double> dateTime = DateFromJulianDay(day);
    const std::optional<CalendarDate> date = dateTime ? DecodeDate(*dateTime) : std::nullopt;
    if (!date) return std::nullopt;
    return QDate(date->year, date->month, date->day);
  }
  const std::int64_t c = std::int64_t{day} + 32082;
  const std::int64_t d = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * d / 4;
  const std::int64_t m = (5 * e + 2) / 153;
  const std::int64_t dayOfMonth = e - (153 * m + 2) / 5 + 1;
  const std::int64_t month = m + 3 - 12 * (m / 10);
  const std::int64_t year = d - 4800 + m / 10;
  if (day < 0 || !IsValidCalendarDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(dayOfMonth)))
    return std::nullopt;
  return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(dayOfMonth));
}

}  // namespace

void TCSVMainForm::ConnectDates() {
  connect(MonthCalendar, &QCalendarWidget::clicked, this, [this](QDate date) {
    MonthCalendarClick(date, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
  });
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TCSVMainForm::DateTimePicker1Change);
  connect(DateTimePicker2, &QDateEdit::dateChanged, this, &TCSVMainForm::DateTimePicker2Change);
  OnDoubleClick(EditJulian1, [this] { EditJulian1DblClick(); });
  SetMonthCalendarRange(MonthCalendarStart, MonthCalendarEnd);
  UpdateJulianFields();
}

void TCSVMainForm::SetMonthCalendarRange(QDate start, QDate end) {
  if (!start.isValid()) return;
  if (!end.isValid()) end = start;
  if (end < start) std::swap(start, end);
  if (start.daysTo(end) >= kMaxRangeDays) end = start.addDays(kMaxRangeDays - 1);
  MonthCalendarStart = start;
  MonthCalendarEnd = end;
  const QSignalBlocker blocker(MonthCalendar);
  MonthCalendar->setSelectedDate(start);
  MonthCalendar->setDateTextFormat(QDate(), QTextCharFormat());
  QTextCharFormat inRange;
  inRange.setBackground(MonthCalendar->palette().highlight().color().lighter(160));
  for (QDate day = start; day <= end; day = day.addDays(1)) MonthCalendar->setDateTextFormat(day, inRange);
}

void TCSVMainForm::MonthCalendarClick(QDate date, bool extend) {
  SetMonthCalendarRange(extend ? MonthCalendarStart : date, date);
  if (!CheckBoxLinkDates->isChecked()) return;
  SetTag(MonthCalendar, 1);
  {
    const QSignalBlocker first(DateTimePicker1), second(DateTimePicker2);
    DateTimePicker1->setDate(MonthCalendarStart);
    DateTimePicker2->setDate(MonthCalendarEnd);
  }
  SetTag(MonthCalendar, 0);
  UpdateJulianFields();
}

void TCSVMainForm::DateTimePicker1Change() {
  if (Tag(MonthCalendar) != 1 && CheckBoxLinkDates->isChecked()) {
    SetMonthCalendarRange(DateTimePicker1->date(), std::max(DateTimePicker1->date(), MonthCalendarEnd));
    MonthCalendar->setCurrentPage(MonthCalendarStart.year(), MonthCalendarStart.month());
  }
  UpdateJulianFields();
}

void TCSVMainForm::DateTimePicker2Change() {
  if (Tag(MonthCalendar) != 1 && CheckBoxLinkDates->isChecked()) {
    SetMonthCalendarRange(MonthCalendarStart, DateTimePicker2->date());
    MonthCalendar->setCurrentPage(MonthCalendarEnd.year(), MonthCalendarEnd.month());
  }
  UpdateJulianFields();
}

void TCSVMainForm::UpdateJulianFields() {
  const std::int32_t j1 = JulianDayOf(DateTimePicker1->date());
  const std::int32_t j2 = JulianDayOf(DateTimePicker2->date());
  EditJulian1->setText(QString::number(j1));
  EditJulian2->setText(QString::number(j2));
  EditDaysRange->setText(QString::number(std::abs(std::int64_t{j1} - j2) + 1));
  const std::optional<double> first = DateTimeOf(DateTimePicker1->date());
  EditJulianInYear->setText(QString::number(first ? DayOfYear(*first) : 0));
}

void TCSVMainForm::EditJulian1DblClick() {
  const std::int32_t day = ToInteger(EditJulian1->text().trimmed().toStdString(), 1);
  const std::optional<QDate> date = DateOfJulianDay(day);
  if (!date) return;
  {
    const QSignalBlocker blocker(DateTimePicker1);
    DateTimePicker1->setDate(*date);
  }
  UpdateJulianFields();
}

}  // namespace tessaro

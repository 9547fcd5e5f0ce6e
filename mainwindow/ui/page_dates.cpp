// Page "Dates": the month calendar under a panel of two date pickers with their Julian day
// numbers, the day count and the day of the year.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {
namespace {

QDateEdit* NewDatePicker(QWidget* parent, const char* name) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat("yyyy-MM-dd");
  // Every year of the calendar, not only those after Qt's default start in 1752.
  picker->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
  picker->setDate(QDate::currentDate());
  return picker;
}

}  // namespace

void TCSVMainForm::BuildPageDates(QWidget* page) {
  QWidget* top = NewPanel(page, "PanelDatesTop");
  CheckBoxLinkDates = NewCheckBox(top, "CheckBoxLinkDates", "link", true);
  DateTimePicker1 = NewDatePicker(top, "DateTimePicker1");
  EditJulian1 = NewEdit(top, "EditJulian1", "");
  EditJulian1->setToolTip("Double click to set the date from the Julian day number");
  DateTimePicker2 = NewDatePicker(top, "DateTimePicker2");
  EditJulian2 = NewEdit(top, "EditJulian2", "");
  EditDaysRange = NewEdit(top, "EditDaysRange", "");
  EditJulianInYear = NewEdit(top, "EditJulianInYear", "");
  for (QLineEdit* edit : {EditJulian2, EditDaysRange, EditJulianInYear}) edit->setReadOnly(true);

  auto* row = new QHBoxLayout(top);
  row->addWidget(CheckBoxLinkDates);
  row->addWidget(DateTimePicker1);
  AddLabelled(row, top, "Julian", EditJulian1);
  row->addWidget(DateTimePicker2);
  AddLabelled(row, top, "Julian", EditJulian2);
  AddLabelled(row, top, "Day Count", EditDaysRange);
  AddLabelled(row, top, "Julian Day in Year", EditJulianInYear);
  row->addStretch(1);

  MonthCalendar = new QCalendarWidget(page);
  MonthCalendar->setObjectName("MonthCalendar");
  MonthCalendar->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
  MonthCalendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  MonthCalendar->setSelectedDate(QDate::currentDate());
  MonthCalendarStart = MonthCalendarEnd = QDate::currentDate();

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(top);
  layout->addWidget(MonthCalendar, 1);
}

}  // namespace tessaro

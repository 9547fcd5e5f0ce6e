#include "foundation/dates.h"

#include <cmath>

namespace tessaro {

namespace {

// Day counts of 1 January 0001 and 31 December 9999 from 30 December 1899.
constexpr std::int64_t kFirstDay = -693593;
constexpr std::int64_t kLastDay = 2958465;
// Days from 1 March of year 0 (the civil count's origin) to 30 December 1899.
constexpr std::int64_t kEpochShift = 693899;
constexpr double kMillisecondsPerDay = 86400000.0;

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 30 December 1899 to a valid Gregorian date; the year is counted from March so
// that the leap day falls at its end.
std::int64_t DaysFromDate(int year, int month, int day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = y / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - kEpochShift;
}

CalendarDate DateFromDays(std::int64_t days) {
  const std::int64_t z = days + kEpochShift;  // positive for every day of years 1 to 9999
  const std::int64_t era = z / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

// The Julian day number of a date by the conversion rule of the time: Gregorian from
// 15 October 1582 on, Julian-calendar fields before it.
std::int32_t JulianDayOfDate(const CalendarDate& date) {
  const std::int32_t a = (14 - date.month) / 12;
  const std::int32_t y = date.year + 4800 - a;
  const std::int32_t m = date.month + 12 * a - 3;
  const bool gregorian = date.year > 1582 || (date.year == 1582 && date.month > 10) ||
                         (date.year == 1582 && date.month == 10 && date.day > 14);
  const std::int32_t common = date.day + (153 * m + 2) / 5 + 365 * y + y / 4;
  return gregorian ? common - y / 100 + y / 400 - 32045 : common - 32083;
}

}  // namespace

bool IsValidCalendarDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

std::optional<double> EncodeDate(int year, int month, int day) {
  if (!IsValidCalendarDate(year, month, day)) return std::nullopt;
  return static_cast<double>(DaysFromDate(year, month, day));
}

std::optional<double> EncodeDateTime(int year, int month, int day, const ClockTime& time) {
  const std::optional<double> date = EncodeDate(year, month, day);
  if (!date || time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
      time.second > 59 || time.millisecond < 0 || time.millisecond > 999) {
    return std::nullopt;
  }
  const double milliseconds =
      ((time.hour * 60.0 + time.minute) * 60.0 + time.second) * 1000.0 + time.millisecond;
  const double fraction = milliseconds / kMillisecondsPerDay;
  return *date < 0 ? *date - fraction : *date + fraction;
}

std::optional<CalendarDate> DecodeDate(double dateTime) {
  if (!(dateTime > static_cast<double>(kFirstDay - 1) && dateTime < static_cast<double>(kLastDay + 1))) {
    return std::nullopt;
  }
  return DateFromDays(static_cast<std::int64_t>(dateTime));
}

ClockTime DecodeTime(double dateTime) {
  if (!std::isfinite(dateTime)) return {};
  double whole = 0.0;
  const double fraction = std::fabs(std::modf(dateTime, &whole));
  auto milliseconds = static_cast<std::int64_t>(std::llround(fraction * kMillisecondsPerDay));
  if (milliseconds >= 86400000) milliseconds = 86399999;  // never rounds into the next day
  ClockTime time;
  time.millisecond = static_cast<int>(milliseconds % 1000);
  time.second = static_cast<int>(milliseconds / 1000 % 60);
  time.minute = static_cast<int>(milliseconds / 60000 % 60);
  time.hour = static_cast<int>(milliseconds / 3600000);
  return time;
}

std::int32_t JulianDayNumber(double dateTime) {
  const std::optional<CalendarDate> date = DecodeDate(dateTime);
  return date ? JulianDayOfDate(*date) : 0;
}

std::int32_t DayOfYear(double dateTime) {
  const std::optional<CalendarDate> date = DecodeDate(dateTime);
  if (!date) return 0;
  return JulianDayOfDate(*date) - JulianDayOfDate({date->year, 1, 1}) + 1;
}

std::optional<double> DateFromJulianDay(std::int32_t day) {
  // Wider integers keep the steps exact for any day number; the range test follows.
  std::int64_t l = std::int64_t{day} + 68569;
  const std::int64_t n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const std::int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int64_t j = 80 * l / 2447;
  const std::int64_t dayOfMonth = l - 2447 * j / 80;
  l = j / 11;
  const std::int64_t month = j + 2 - 12 * l;
  const std::int64_t year = 100 * (n - 49) + i + l;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) {
    return std::nullopt;
  }
  return EncodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(dayOfMonth));
}

}  // namespace tessaro

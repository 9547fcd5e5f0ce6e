#pragma once
// Calendar dates and date-times. A date-time is a double counting days from 30 December 1899 at
// midnight, its fraction the time of day; its calendar is the proleptic Gregorian one and its
// years run from 1 to 9999. As in the files and settings this count comes from, the day of a
// negative value is its integer part toward zero and the time of day its fraction's magnitude
// (-1.25 is 29 December 1899 at 06:00).

#include <cstdint>
#include <optional>

namespace tessaro {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// True for a Gregorian date of years 1 to 9999.
bool IsValidCalendarDate(int year, int month, int day);
// The date-time at midnight of a date; empty for an invalid date.
std::optional<double> EncodeDate(int year, int month, int day);
// The date-time of a date and time of day; empty for an invalid date or a time outside 0:00-23:59:59.999.
std::optional<double> EncodeDateTime(int year, int month, int day, const ClockTime& time);
// The calendar date of a date-time; empty for NaN or a day outside years 1 to 9999.
std::optional<CalendarDate> DecodeDate(double dateTime);
// The time of day of a date-time, to the nearest millisecond; midnight for a non-finite value.
ClockTime DecodeTime(double dateTime);

// The astronomers' Julian day number of the date-time's date, the time of day ignored; dates
// before 15 October 1582 are read as Julian-calendar dates. 0 when DecodeDate fails.
std::int32_t JulianDayNumber(double dateTime);
// The day's number within its year (1 for 1 January); 0 when DecodeDate fails.
std::int32_t DayOfYear(double dateTime);
// The date-time at midnight of the Gregorian date of a Julian day number; empty when that date
// lies outside years 1 to 9999.
std::optional<double> DateFromJulianDay(std::int32_t day);

}  // namespace tessaro

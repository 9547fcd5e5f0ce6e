#include "foundation/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

double Date(int year, int month, int day) {
  const std::optional<double> value = EncodeDate(year, month, day);
  EXPECT_TRUE(value.has_value()) << year << "-" << month << "-" << day;
  return value.value_or(0.0);
}

// The Julian day number of 30 December 1899, the date-time origin.
constexpr std::int32_t kOriginJulianDay = 2415019;

TEST(Dates, EncodeAndDecodeKnownDays) {
  const struct {
    int year, month, day;
    double days;
  } cases[] = {
      {1899, 12, 30, 0},   {1900, 1, 1, 2},         {1970, 1, 1, 25569},
      {2000, 1, 1, 36526}, {2000, 2, 29, 36585},    {1899, 12, 29, -1},
      {1, 1, 1, -693593},  {9999, 12, 31, 2958465}, {1582, 10, 15, -115858},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.days);
    EXPECT_EQ(DecodeDate(c.days), (CalendarDate{c.year, c.month, c.day}));
  }
}

TEST(Dates, EveryDayRoundTrips) {
  // Walks the whole range: each day follows the one before in the calendar.
  CalendarDate previous{0, 12, 31};
  for (std::int64_t day = -693593; day <= 2958465; ++day) {
    const std::optional<CalendarDate> date = DecodeDate(static_cast<double>(day));
    ASSERT_TRUE(date.has_value()) << day;
    const bool nextDay =
        date->year == previous.year && date->month == previous.month && date->day == previous.day + 1;
    const bool nextMonth =
        date->day == 1 && ((date->year == previous.year && date->month == previous.month + 1) ||
                           (date->year == previous.year + 1 && date->month == 1 && previous.month == 12));
    ASSERT_TRUE(nextDay || nextMonth) << day;
    ASSERT_EQ(EncodeDate(date->year, date->month, date->day), static_cast<double>(day));
    previous = *date;
  }
}

TEST(Dates, InvalidDatesAndDayCounts) {
  EXPECT_FALSE(EncodeDate(2001, 2, 29));
  EXPECT_FALSE(EncodeDate(1900, 2, 29));
  EXPECT_TRUE(EncodeDate(2000, 2, 29));
  EXPECT_FALSE(EncodeDate(0, 12, 31));
  EXPECT_FALSE(EncodeDate(10000, 1, 1));
  EXPECT_FALSE(EncodeDate(2000, 13, 1));
  EXPECT_FALSE(EncodeDate(2000, 4, 31));
  EXPECT_FALSE(EncodeDate(2000, 1, 0));
  for (const double bad :
       {-693594.0, 2958466.0, 1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DecodeDate(bad));
    EXPECT_EQ(JulianDayNumber(bad), 0);
    EXPECT_EQ(DayOfYear(bad), 0);
  }
}

TEST(Dates, TimeOfDay) {
  const ClockTime noon{12, 30, 15, 250};
  const std::optional<double> later = EncodeDateTime(2000, 1, 1, noon);
  ASSERT_TRUE(later);
  EXPECT_EQ(DecodeDate(*later), (CalendarDate{2000, 1, 1}));
  EXPECT_EQ(DecodeTime(*later), noon);
  // Before the origin the day is counted toward zero and the time taken from the magnitude.
  const std::optional<double> before = EncodeDateTime(1899, 12, 29, ClockTime{6, 0, 0, 0});
  ASSERT_TRUE(before);
  EXPECT_DOUBLE_EQ(*before, -1.25);
  EXPECT_EQ(DecodeDate(-1.25), (CalendarDate{1899, 12, 29}));
  EXPECT_EQ(DecodeTime(-1.25), (ClockTime{6, 0, 0, 0}));
  EXPECT_EQ(DecodeTime(0.99999999999), (ClockTime{23, 59, 59, 999}));
  EXPECT_FALSE(EncodeDateTime(2000, 1, 1, ClockTime{24, 0, 0, 0}));
  EXPECT_FALSE(EncodeDateTime(2000, 1, 1, ClockTime{0, 60, 0, 0}));
  EXPECT_FALSE(EncodeDateTime(2000, 1, 1, ClockTime{0, 0, 0, 1000}));
}

TEST(Dates, JulianDayNumbers) {
  EXPECT_EQ(JulianDayNumber(Date(2000, 1, 1)), 2451545);
  EXPECT_EQ(JulianDayNumber(Date(2000, 1, 1) + 0.999), 2451545);  // the time is ignored
  EXPECT_EQ(JulianDayNumber(Date(1858, 11, 17)), 2400001);
  // Across the calendar change, 4 and 15 October 1582 are consecutive days.
  EXPECT_EQ(JulianDayNumber(Date(1582, 10, 15)), 2299161);
  EXPECT_EQ(JulianDayNumber(Date(1582, 10, 4)), 2299160);
  EXPECT_EQ(JulianDayNumber(Date(1, 1, 1)), 1721424);  // 1 January 1 of the Julian calendar
  // From the change on the number is the day count plus a constant.
  for (double day = Date(1582, 10, 15); day <= 2958465; day += 997) {
    ASSERT_EQ(JulianDayNumber(day), static_cast<std::int32_t>(day) + kOriginJulianDay) << day;
  }
}

TEST(Dates, DayOfYear) {
  const struct {
    int year, month, day;
    std::int32_t number;
  } cases[] = {
      {2000, 12, 31, 366}, {1900, 12, 31, 365}, {2012, 3, 1, 61}, {1582, 10, 15, 278},
      {2023, 1, 1, 1},     {1582, 10, 4, 277},  {1500, 3, 1, 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DayOfYear(Date(c.year, c.month, c.day)), c.number);
  }
}

TEST(Dates, DateFromJulianDay) {
  EXPECT_EQ(DateFromJulianDay(2451545), Date(2000, 1, 1));
  EXPECT_EQ(DateFromJulianDay(2299161), Date(1582, 10, 15));
  // The inverse is Gregorian throughout: the day before the change is 14 October, not 4.
  EXPECT_EQ(DateFromJulianDay(2299160), Date(1582, 10, 14));
  EXPECT_EQ(DateFromJulianDay(1721426), Date(1, 1, 1));
  EXPECT_EQ(DateFromJulianDay(5373484), Date(9999, 12, 31));
  for (const std::int32_t outside : {1721425, 5373485, 0, -1, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(DateFromJulianDay(outside));
  }
  for (double day = -693593; day <= 2958465; day += 991) {
    ASSERT_EQ(DateFromJulianDay(static_cast<std::int32_t>(day) + kOriginJulianDay), day);
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

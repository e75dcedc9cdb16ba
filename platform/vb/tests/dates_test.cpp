/*
 * Covers the date type and the date functions built on it: serial numbers, calendar parts,
 * interval arithmetic, week numbering, and reading and writing dates as text. Tests that depend on
 * the current time install a ManualClock through a ClockScope, so that Now, Date and the year
 * assumed for a short date are fixed. Other settings, such as month-first order, are switched in
 * the same scoped way. Most tests run a table of cases and then check the inputs that must raise
 * an error or be refused.
 */
#include "platform/vb/dates.h"

#include <gtest/gtest.h>

#include "platform/vb/clock.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

// Shortens the tables by defaulting the time to midnight. Invalid parts raise an error through
// from_parts, which the rejection test relies on.
DateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return DateTime::from_parts(y, m, d, h, n, s);
}

TEST(DateTimeTest, SerialsCountDaysFromTheEpochWithTheTimeAsAFraction) {
  // Both directions are checked for each row. The whole part counts days from 1899-12-30 and the
  // fraction is the time of day, so 45351.75 is 18:00 on 29 February 2024.
  struct Case {
    double serial;
    DateTime when;
  } cases[] = {
      {0, at(1899, 12, 30)},        {1, at(1899, 12, 31)},           {2, at(1900, 1, 1)},
      {45292, at(2024, 1, 1)},      {45351.75, at(2024, 2, 29, 18)}, {-1, at(1899, 12, 29)},
      {-1.25, at(1899, 12, 29, 6)},  // the time stays a positive fraction before the epoch
      {-657434, at(100, 1, 1)},     {2958465, at(9999, 12, 31)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTime::from_serial(c.serial), c.when) << c.serial;
    EXPECT_DOUBLE_EQ(c.when.to_serial(), c.serial) << c.serial;
  }
  // With a whole part of zero the sign has no day to act on, so both serials mean 06:00 on
  // 1899-12-30. This pair stays out of the table because -0.25 could not come back from to_serial
  // as well.
  EXPECT_EQ(DateTime::from_serial(-0.25), DateTime::from_serial(0.25));
  // One day past either end of the supported range, years 100 to 9999, raises Overflow.
  EXPECT_EQ(error_of([] { DateTime::from_serial(2958466); }), kOverflow);
  EXPECT_EQ(error_of([] { DateTime::from_serial(-657435); }), kOverflow);
}

TEST(DateTimeTest, PartsOfAnInstant) {
  const DateTime t = DateTime::from_parts(2024, 2, 29, 13, 45, 30, 250000);
  EXPECT_EQ(t.year(), 2024);
  EXPECT_EQ(t.month(), 2);
  EXPECT_EQ(t.day(), 29);
  EXPECT_EQ(t.hour(), 13);
  EXPECT_EQ(t.minute(), 45);
  EXPECT_EQ(t.second(), 30);
  EXPECT_EQ(t.microsecond(), 250000);
  EXPECT_EQ(t.weekday(), 5);  // Thursday
  EXPECT_EQ(t.date_part(), at(2024, 2, 29));
  // The SQL text stops at whole seconds and drops the quarter second that the ISO text keeps.
  EXPECT_EQ(t.to_sql_text(), "2024-02-29 13:45:30");
  EXPECT_EQ(t.to_iso(), "2024-02-29 13:45:30.250000");
  const DateTime before = DateTime::from_serial(-1.25);
  EXPECT_EQ(before.day(), 29);
  EXPECT_EQ(before.hour(), 6);
  EXPECT_EQ(before.weekday(), 6);  // 1899-12-29 was a Friday
}

TEST(DateTimeTest, InvalidPartsAreRejected) {
  // try_from_parts reports a bad date by its empty result, whereas from_parts raises an error for
  // one. Century years are leap years only when divisible by 400, hence 2000 passes and 1900 does
  // not.
  EXPECT_FALSE(DateTime::try_from_parts(2023, 2, 29));
  EXPECT_TRUE(DateTime::try_from_parts(2000, 2, 29));
  EXPECT_FALSE(DateTime::try_from_parts(1900, 2, 29));
  EXPECT_FALSE(DateTime::try_from_parts(99, 12, 31));
  EXPECT_FALSE(DateTime::try_from_parts(10000, 1, 1));
  EXPECT_FALSE(DateTime::try_from_parts(2024, 4, 31));
  EXPECT_FALSE(DateTime::try_from_parts(2024, 1, 1, 24));
  EXPECT_FALSE(DateTime::try_from_parts(2024, 1, 1, 0, 60));
  EXPECT_EQ(error_of([] { at(2024, 13, 1); }), kInvalidProcedureCall);
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
  ManualClock manual(at(2024, 5, 10, 8));
  ClockScope scope(manual);
  const auto start = clock().steady_now();
  // Sleeping on the manual clock returns at once and moves both the wall time and the steady time
  // forward by 1.5 seconds.
  clock().sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(clock().now(), DateTime::from_parts(2024, 5, 10, 8, 0, 1, 500000));
  EXPECT_EQ(clock().steady_now() - start, std::chrono::milliseconds(1500));
  // Setting the wall time, even backwards, leaves the steady time alone, so elapsed time measured
  // across the change stays correct.
  manual.set(at(2024, 5, 9));
  EXPECT_EQ(clock().now(), at(2024, 5, 9));
  EXPECT_EQ(clock().steady_now() - start, std::chrono::milliseconds(1500));
}

TEST(ClockTest, ScopeRestoresTheSystemClock) {
  {
    ManualClock manual(at(2001, 1, 1));
    // Declared after the clock it installs, the scope is destroyed first, so the clock is put back
    // while the manual one still exists.
    ClockScope scope(manual);
    EXPECT_EQ(clock().now().year(), 2001);
  }
  // Reads the real clock, so this holds only on a machine whose date is set to 2024 or later.
  EXPECT_GE(clock().now().year(), 2024);
}

TEST(DatesTest, DateAddClampsMonthsToTheLastDay) {
  // Month, quarter and year steps keep the day where they can and otherwise fall back to the last
  // day of the target month: a quarter after 30 November 2024 is 28 February 2025. The codes "d",
  // "y" and "w" all add single days, "ww" adds weeks, and "n" means minutes because "m" is taken
  // by months.
  struct Case {
    const char* interval;
    double number;
    DateTime from, to;
  } cases[] = {
      {"m", 1, at(2024, 1, 31), at(2024, 2, 29)},
      {"m", 1, at(2023, 1, 31), at(2023, 2, 28)},
      {"M", -1, at(2024, 3, 31, 10), at(2024, 2, 29, 10)},
      {"m", 13, at(2024, 1, 15), at(2025, 2, 15)},
      {"m", -13, at(2024, 1, 15), at(2022, 12, 15)},
      {"q", 1, at(2024, 11, 30), at(2025, 2, 28)},
      {"yyyy", 1, at(2024, 2, 29), at(2025, 2, 28)},
      {"yyyy", -4, at(2024, 2, 29), at(2020, 2, 29)},
      {"d", 1, at(2024, 12, 31, 23, 59), at(2025, 1, 1, 23, 59)},
      {"y", -1, at(2024, 3, 1), at(2024, 2, 29)},
      {"w", 3, at(2024, 1, 1), at(2024, 1, 4)},
      {"ww", 2, at(2024, 1, 1), at(2024, 1, 15)},
      {"h", 25, at(2024, 1, 1, 0), at(2024, 1, 2, 1)},
      {"n", -1, at(2024, 1, 1), at(2023, 12, 31, 23, 59)},
      {"s", 90, at(2024, 1, 1), at(2024, 1, 1, 0, 1, 30)},
      {"d", 2.5, at(2024, 1, 1), at(2024, 1, 3)},  // rounded half to even
      {"d", 3.5, at(2024, 1, 1), at(2024, 1, 5)},
      {"d", 1, DateTime::from_serial(-1.25), DateTime::from_serial(0.25)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateAdd(c.interval, c.number, c.from), c.to)
        << c.interval << " " << c.number << " " << c.from.to_iso();
  }
  // A text argument is read as a date first, in the day-first order of the default settings.
  EXPECT_EQ(DateAdd("d", 1, Variant("31/12/2024")), at(2025, 1, 1));
  EXPECT_EQ(error_of([] { DateAdd("x", 1, at(2024, 1, 1)); }), kInvalidProcedureCall);
  // A result outside the supported years raises an invalid call here, unlike from_serial, which
  // raises Overflow.
  EXPECT_EQ(error_of([] { DateAdd("yyyy", 1, at(9999, 6, 1)); }), kInvalidProcedureCall);
  EXPECT_EQ(error_of([] { DateAdd("d", -1, at(100, 1, 1)); }), kInvalidProcedureCall);
  EXPECT_EQ(error_of([] { DateAdd("d", 1, Variant::null()); }), kInvalidUseOfNull);
}

TEST(DatesTest, DateDiffCountsCrossedBoundaries) {
  // The count is of boundaries passed, not of elapsed time: 31 December to 1 January is one year,
  // while 1 January to 31 December of the same year is none. "w" differs by counting whole
  // seven-day spans, so the 13 days from 1 to 14 January give 1. "ww" counts the week starts
  // crossed. A second date earlier than the first gives a negative count.
  struct Case {
    const char* interval;
    DateTime d1, d2;
    std::int64_t count;
  } cases[] = {
      {"yyyy", at(2023, 12, 31), at(2024, 1, 1), 1},
      {"yyyy", at(2024, 1, 1), at(2024, 12, 31), 0},
      {"yyyy", at(2024, 1, 1), at(2020, 12, 31), -4},
      {"q", at(2024, 3, 31), at(2024, 4, 1), 1},
      {"q", at(2023, 11, 1), at(2024, 2, 1), 1},
      {"m", at(2024, 1, 31), at(2024, 2, 1), 1},
      {"m", at(2024, 3, 1), at(2024, 1, 31), -2},
      {"d", at(2024, 1, 1, 23), at(2024, 1, 2, 1), 1},
      {"d", at(2024, 1, 1, 1), at(2024, 1, 1, 23), 0},
      {"y", at(2024, 1, 1), at(2025, 1, 1), 366},
      {"d", DateTime::from_serial(-1.75), DateTime::from_serial(0.25), 1},
      {"h", at(2024, 1, 1, 10, 59, 59), at(2024, 1, 1, 11), 1},
      {"h", at(2024, 1, 1, 11, 0, 0), at(2024, 1, 1, 11, 59, 59), 0},
      {"n", at(2024, 1, 1, 10, 0, 59), at(2024, 1, 1, 10, 1, 0), 1},
      {"s", at(2024, 1, 1), at(2024, 1, 2), 86400},
      {"w", at(2024, 1, 1), at(2024, 1, 14), 1},  // whole seven-day spans
      {"w", at(2024, 1, 14), at(2024, 1, 1), -1},
      {"ww", at(2024, 1, 6), at(2024, 1, 7), 1},  // Saturday to Sunday crosses a week
      {"ww", at(2024, 1, 7), at(2024, 1, 13), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateDiff(c.interval, c.d1, c.d2), c.count)
        << c.interval << " " << c.d1.to_iso() << " " << c.d2.to_iso();
  }
  // With Monday as the first day, Sunday to Monday is the boundary.
  EXPECT_EQ(DateDiff("ww", at(2024, 1, 7), at(2024, 1, 8), vbMonday), 1);
  // With weeks starting on Monday, Saturday and Sunday share a week, so the pair that gave 1 in
  // the table gives 0.
  EXPECT_EQ(DateDiff("ww", at(2024, 1, 6), at(2024, 1, 7), vbMonday), 0);
  EXPECT_EQ(DateDiff("yyyy", Variant("31/12/2023"), Variant("01/01/2024")), 1);
}

TEST(DatesTest, DatePartAndWeekday) {
  const DateTime t = at(2024, 8, 15, 9, 41, 7);  // a Thursday
  // The day of the year is 213 days up to the end of July 2024 plus 15, which makes 228. Week 1
  // holds 1 January, a Monday, and a new week starts each Sunday, which puts 15 August in week 33.
  struct Case {
    const char* interval;
    int value;
  } cases[] = {{"yyyy", 2024}, {"q", 3},   {"m", 8}, {"y", 228}, {"d", 15},
               {"w", 5},       {"ww", 33}, {"h", 9}, {"n", 41},  {"s", 7}};
  for (const auto& c : cases) EXPECT_EQ(DatePart(c.interval, t), c.value) << c.interval;
  EXPECT_EQ(Weekday(t), 5);
  // The number is the position within a week that begins on the given day, so a Thursday is 5 from
  // Sunday, 4 from Monday and 1 from Thursday itself.
  EXPECT_EQ(Weekday(t, vbMonday), 4);
  EXPECT_EQ(Weekday(t, vbThursday), 1);
  // The system setting resolves to Sunday here, giving the same 5 as the default.
  EXPECT_EQ(Weekday(t, vbUseSystemDayOfWeek), 5);
  EXPECT_EQ(error_of([&] { Weekday(t, 8); }), kInvalidProcedureCall);
}

TEST(DatesTest, WeekOfTheYearUnderEachRule) {
  // 1 January 2021 was a Friday. Under the first rule its short week is week 1 and Sunday the 3rd
  // opens week 2. Under the four-day rule that week has only three days in 2021 and counts as week
  // 53 of 2020. Under the full-week rule week 1 starts on the 3rd, so the 2nd still belongs to
  // week 52 of the year before.
  struct Case {
    DateTime date;
    int first_day, first_week, week;
  } cases[] = {
      {at(2021, 1, 1), vbSunday, vbFirstJan1, 1},
      {at(2021, 1, 3), vbSunday, vbFirstJan1, 2},
      {at(2021, 12, 31), vbSunday, vbFirstJan1, 53},
      {at(2021, 1, 1), vbMonday, vbFirstFourDays, 53},  // ISO: belongs to 2020's last week
      {at(2021, 1, 4), vbMonday, vbFirstFourDays, 1},
      {at(2024, 12, 30), vbMonday, vbFirstFourDays, 1},  // ISO week 1 of 2025
      {at(2024, 12, 29), vbMonday, vbFirstFourDays, 52},
      {at(2021, 1, 2), vbSunday, vbFirstFullWeek, 52},
      {at(2021, 1, 3), vbSunday, vbFirstFullWeek, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DatePart("ww", c.date, c.first_day, c.first_week), c.week) << c.date.to_iso();
  }
}

TEST(DatesTest, DateSerialCarriesMonthsAndDaysOver) {
  // Parts out of range carry over instead of failing: month 14 is February of the next year, day 0
  // is the last day of the month before, and day -1 is one day earlier still. Two-digit years
  // split between 29, read as 2029, and 30, read as 1930.
  struct Case {
    int y, m, d;
    DateTime result;
  } cases[] = {
      {2024, 14, 1, at(2025, 2, 1)},    {2024, 3, 0, at(2024, 2, 29)},
      {2024, 1, 0, at(2023, 12, 31)},   {2024, 0, 1, at(2023, 12, 1)},
      {2024, -1, 1, at(2023, 11, 1)},   {2024, 2, 30, at(2024, 3, 1)},
      {2024, 1, 366, at(2024, 12, 31)}, {2024, 1, -1, at(2023, 12, 30)},
      {24, 5, 1, at(2024, 5, 1)},       {29, 1, 1, at(2029, 1, 1)},
      {30, 1, 1, at(1930, 1, 1)},       {99, 12, 31, at(1999, 12, 31)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.result) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(error_of([] { DateSerial(10000, 1, 1); }), kInvalidProcedureCall);
  EXPECT_EQ(TimeSerial(14, 30, 15), DateTime::from_serial((14 * 3600 + 30 * 60 + 15) / 86400.0));
  // Hours past 24 carry into the day, so 25 hours is 01:00 on the day after day zero.
  EXPECT_EQ(TimeSerial(25, 0, 0), at(1899, 12, 31, 1));
  EXPECT_EQ(TimeSerial(10, 90, 0), at(1899, 12, 30, 11, 30));
}

TEST(DatesTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(is_leap_year(2024));
  EXPECT_TRUE(is_leap_year(2000));
  EXPECT_FALSE(is_leap_year(1900));
  EXPECT_FALSE(is_leap_year(2023));
  EXPECT_EQ(days_in_month(2024, 2), 29);
  // 2100 divides by 100 but not by 400, so February has 28 days.
  EXPECT_EQ(days_in_month(2100, 2), 28);
  EXPECT_EQ(days_in_month(2024, 4), 30);
  EXPECT_EQ(days_in_month(2024, 12), 31);
}

TEST(DatesTest, NowDateTimeAndTimerReadTheClock) {
  ManualClock manual(DateTime::from_parts(2024, 5, 10, 13, 20, 5, 500000));
  ClockScope scope(manual);
  EXPECT_EQ(Now(), DateTime::from_parts(2024, 5, 10, 13, 20, 5, 500000));
  EXPECT_EQ(Date(), at(2024, 5, 10));
  // A time alone is stored on day zero, 1899-12-30, which lets it compare equal to a time read
  // from text.
  EXPECT_EQ(Time(), DateTime::from_parts(1899, 12, 30, 13, 20, 5, 500000));
  // Seconds since midnight, fraction included: 46800 + 1200 + 5.5 = 48005.5.
  EXPECT_DOUBLE_EQ(Timer(), 13 * 3600 + 20 * 60 + 5.5);
  // Eleven hours after 13:20 is past midnight, so the date must move on by one day.
  manual.advance(std::chrono::hours(11));
  EXPECT_EQ(Date(), at(2024, 5, 11));
}

TEST(DatesTest, PartsOfAVariant) {
  // Each part function accepts text and converts it to a date itself, so callers can pass a field
  // value unchanged.
  const Variant v("29/02/2024 13:45:30");
  EXPECT_EQ(Year(v), 2024);
  EXPECT_EQ(Month(v), 2);
  EXPECT_EQ(Day(v), 29);
  EXPECT_EQ(Hour(v), 13);
  EXPECT_EQ(Minute(v), 45);
  EXPECT_EQ(Second(v), 30);
  EXPECT_EQ(Year(Variant(at(1999, 1, 2))), 1999);
  EXPECT_EQ(error_of([] { Year(Variant::null()); }), kInvalidUseOfNull);
  EXPECT_EQ(error_of([] { Year(Variant("não")); }), kTypeMismatch);
}

TEST(DateTextTest, ReadsTheFormsTheProgramUses) {
  // The "05/03" case has no year and takes the clock's, so the clock is fixed in 2024 to keep the
  // result stable.
  ManualClock manual(at(2024, 7, 1));
  ClockScope scope(manual);
  // Day-first order applies unless the text starts with a four-digit year, which is read as year,
  // month, day. The two-digit years 24 and 75 become 2024 and 1975. A time without a date lands on
  // day zero, and "12:00 am" is midnight.
  struct Case {
    const char* text;
    DateTime when;
  } cases[] = {
      {"05/03/2024", at(2024, 3, 5)},
      {"5/3/2024", at(2024, 3, 5)},
      {"05-03-2024", at(2024, 3, 5)},
      {"05.03.2024", at(2024, 3, 5)},
      {"05/03/24", at(2024, 3, 5)},
      {"05/03/75", at(1975, 3, 5)},
      {"05/03", at(2024, 3, 5)},
      {"2024-03-05", at(2024, 3, 5)},
      {" 05/03/2024 14:07:09 ", at(2024, 3, 5, 14, 7, 9)},
      {"05/03/2024 14:07", at(2024, 3, 5, 14, 7)},
      {"2024-03-05 14:07:09", at(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05T14:07:09", at(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05 14:07:09.250000", DateTime::from_parts(2024, 3, 5, 14, 7, 9, 250000)},
      {"14:07:09", at(1899, 12, 30, 14, 7, 9)},
      {"2:07 PM", at(1899, 12, 30, 14, 7)},
      {"12:00 am", at(1899, 12, 30)},
      {"29/02/2024", at(2024, 2, 29)},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_date(c.text), c.when) << c.text;
  // Refused text gives an empty optional and raises nothing. Among the refusals are mixed
  // separators, trailing characters, a 24-hour value with PM, and plain numbers such as "45000".
  for (const char* bad :
       {"", "abc", "31/02/2024", "29/02/2023", "13/13/2024", "05/03-2024", "05/03/2024 25:00",
        "05/03/2024 10:60", "1,5", "45000", "05/03/2024x", "13:00 PM", "01/01/10000", "1/2/3/4"})
    EXPECT_EQ(parse_date(bad), std::nullopt) << bad;
}

TEST(DateTextTest, MonthFirstWorkstation) {
  Regional r;
  // The setting governs both reading and writing of slashed dates, but a date that starts with the
  // year keeps its order, as the last check shows.
  r.day_first = false;
  RegionalScope scope(r);
  EXPECT_EQ(parse_date("03/05/2024"), at(2024, 3, 5));
  EXPECT_EQ(date_text(at(2024, 3, 5)), "03/05/2024");
  EXPECT_EQ(parse_date("2024-03-05"), at(2024, 3, 5));
}

TEST(DateTextTest, WritesAsCStrDoes) {
  EXPECT_EQ(date_text(at(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(date_text(at(2024, 3, 5, 0, 0, 1)), "05/03/2024 00:00:01");
  // The time is rounded to the nearest second before writing: 23:59:59.6 becomes midnight of the
  // 6th, and a midnight time is left out of the text.
  EXPECT_EQ(date_text(DateTime::from_parts(2024, 3, 5, 23, 59, 59, 600000)), "06/03/2024");
  EXPECT_EQ(date_text(at(1899, 12, 30, 23, 0)), "23:00:00");
  // Only day zero itself drops its date, so midnight one day earlier is still written as a date.
  EXPECT_EQ(date_text(at(1899, 12, 29)), "29/12/1899");
  EXPECT_EQ(date_text(at(100, 1, 1)), "01/01/0100");
}

}  // namespace
}  // namespace vb

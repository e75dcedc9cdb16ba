#include <gtest/gtest.h>

#include "core/clock/marn_generic_dates.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using Marn_Generic::CalcDueDate;
using Marn_Generic::CalcDueDateByPeriod;
using Marn_Generic::DaysToMonthEnd;
using Marn_Generic::IsHoliday;
using vb::DateTime;

DateTime D(int y, int m, int d, int h = 0, int n = 0) {
  return DateTime::from_parts(y, m, d, h, n);
}

// The session works in company "01", branch "001". Holidays: 1 May and 15 November of the
// company; 29 January of branch 001; 25 January of branch 002 only; 4 March of company "02".
class DueDateTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(
        "INSERT INTO holiday (holi_pkey, holi_ente, holi_mont, holi_day) VALUES "
        "('LABOR', '01', 5, 1), ('REPUBLIC', '01', 11, 15), ('CITY1', '01', 1, 29), "
        "('CITY2', '01', 1, 25), ('OTHER', '02', 3, 4);"
        "INSERT INTO site_holiday (siho_holi_fkey, siho_site) VALUES "
        "('CITY1', '001'), ('CITY2', '002');");
    Session().CompanyCode = "01";
    Session().BranchCode = "001";
  }
  void TearDown() override {
    Session().BranchCode = "001";
    SessionTest::TearDown();
  }
};

TEST_F(DueDateTest, HolidaysOfTheCompanyAndOfTheSessionBranch) {
  struct Case {
    DateTime date;
    bool in_001;
    bool in_002;
  };
  const Case cases[] = {
      {D(2024, 5, 1, 15, 30), true, true},  // company holiday, any year, any time
      {D(1999, 11, 15), true, true},        //
      {D(2024, 1, 29), true, false},        // branch 001 only
      {D(2024, 1, 25), false, true},        // branch 002 only
      {D(2024, 3, 4), false, false},        // another company's
      {D(2024, 3, 5), false, false},        // no holiday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.to_sql_text());
    Session().BranchCode = "001";
    EXPECT_EQ(IsHoliday(c.date), c.in_001);
    Session().BranchCode = "002";
    EXPECT_EQ(IsHoliday(c.date), c.in_002);
  }
}

TEST_F(DueDateTest, CalendarAndWorkingDayRules) {
  struct Case {
    long days;
    int rule;
    int year, month, day;
    DateTime expected;
    const char* why;
  };
  const Case cases[] = {
      {30, 1, 2024, 4, 1, D(2024, 5, 2), "lands on a holiday: one day on"},
      {1, 1, 2024, 3, 1, D(2024, 3, 4),
       "lands on Saturday: next Monday (another company's holiday)"},
      {1, 1, 2024, 11, 14, D(2024, 11, 18), "Friday holiday, then the weekend"},
      {1, 1, 2024, 1, 27, D(2024, 1, 30), "Sunday, then the branch's Monday holiday"},
      {1, 1, 2024, 1, 24, D(2024, 1, 25), "another branch's holiday is a working day"},
      {0, 1, 2024, 3, 0, D(2024, 3, 1), "day 0 counts as the 1st"},
      {0, 1, 2023, 2, 30, D(2023, 3, 2), "a day past the month's end carries over"},
      {5, 1, 2024, 3, 6, D(2024, 3, 11), "calendar days"},
      {5, 2, 2024, 3, 6, D(2024, 3, 13), "working days skip the weekend"},
      {1, 2, 2024, 3, 2, D(2024, 3, 5), "a Saturday base starts on Monday"},
      {1, 2, 2024, 4, 30, D(2024, 5, 2), "working days skip holidays"},
      {0, 2, 2024, 3, 3, D(2024, 3, 4), "no days: the first working day"},
      {3, 7, 2024, 3, 1, D(2024, 3, 4), "another rule counts calendar days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(CalcDueDate(c.days, c.rule, c.year, c.month, c.day), c.expected);
  }
  EXPECT_EQ(CalcDueDate(5, 2, 2024, 3, db::Value("ignored"), 6), D(2024, 3, 13));
}

TEST_F(DueDateTest, ACalendarWithoutWorkingDaysRaisesInsteadOfLoopingForever) {
  conn().execute(
      "INSERT INTO holiday (holi_pkey, holi_ente, holi_mont, holi_day) "
      "SELECT 'ALL' || to_char(d, 'MMDD'), '01', extract(month FROM d), extract(day FROM d) "
      "FROM generate_series(timestamp '2024-01-01', timestamp '2024-12-31', interval '1 day') d "
      "ON CONFLICT DO NOTHING");
  for (int rule : {1, 2}) {
    EXPECT_EQ(voq::test::error_of([&] { CalcDueDate(1, rule, 2024, 3, 6); }),
              vb::kInvalidProcedureCall)
        << "rule " << rule;
  }
}

TEST_F(DueDateTest, DeviationCodesMoveTheBaseToTheEndOfTheirPeriod) {
  struct Case {
    DateTime base;
    const char* code;
    DateTime moved;
  };
  const Case cases[] = {
      {D(2024, 3, 6, 10, 30), "DFS1", D(2024, 3, 9, 10, 30)},  // Wednesday to Saturday
      {D(2024, 3, 9), " dfs1 ", D(2024, 3, 9)},                // a Saturday stays
      {D(2024, 3, 10), "DFS2", D(2024, 3, 17)},                // a Sunday moves a week
      {D(2024, 3, 9), "DFS2", D(2024, 3, 10)},
      {D(2024, 2, 5), "DFD", D(2024, 2, 10)},
      {D(2024, 2, 10), "DFD", D(2024, 2, 10)},
      {D(2024, 2, 11), "DFD", D(2024, 2, 20)},
      {D(2024, 2, 21), "DFD", D(2024, 2, 29)},
      {D(2023, 2, 15), "DFQ", D(2023, 2, 15)},
      {D(2023, 2, 16), "DFQ", D(2023, 2, 28)},
      {D(2024, 4, 3), "DFM", D(2024, 4, 30)},
      {D(2024, 4, 30), "dfm", D(2024, 4, 30)},
      {D(2024, 4, 3), "", D(2024, 4, 3)},
      {D(2024, 4, 3), "DFX", D(2024, 4, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.base.to_sql_text());
    DateTime base = c.base;
    CalcDueDateByPeriod(base, 0, 1, c.code);
    EXPECT_EQ(base, c.moved);
  }
}

TEST_F(DueDateTest, DueDateByPeriodCountsFromTheMovedDay) {
  DateTime base = D(2024, 3, 6, 10, 30);
  EXPECT_EQ(CalcDueDateByPeriod(base, 0, 1, "DFS1"), D(2024, 3, 11));  // Saturday to Monday
  base = D(2024, 4, 3);
  EXPECT_EQ(CalcDueDateByPeriod(base, 1, 2, "DFM"), D(2024, 5, 2));  // 30 April, then 1 May
}

TEST(DaysToMonthEnd, CountsToTheLastDayOfTheMonth) {
  EXPECT_EQ(DaysToMonthEnd(D(2024, 2, 29)), 0);
  EXPECT_EQ(DaysToMonthEnd(D(2024, 2, 1)), 28);
  EXPECT_EQ(DaysToMonthEnd(D(2023, 2, 1)), 27);
  EXPECT_EQ(DaysToMonthEnd(D(2024, 12, 31, 23, 0)), 0);
  EXPECT_EQ(DaysToMonthEnd(D(2024, 4, 15)), 15);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/vb/clock.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"

namespace vb {
namespace {

long error_of(const auto& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

DateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return DateTime::from_parts(y, m, d, h, n, s);
}

TEST(DateTimeTest, SerialsMatchTheOriginalsDateNumbers) {
  struct Case {
    double serial;
    DateTime when;
  } cases[] = {
      {0, at(1899, 12, 30)},
      {1, at(1899, 12, 31)},
      {2, at(1900, 1, 1)},
      {45292, at(2024, 1, 1)},
      {45351.75, at(2024, 2, 29, 18)},
      {-1, at(1899, 12, 29)},
      {-1.25, at(1899, 12, 29, 6)},  // the time stays a positive fraction before the epoch
      {-657434, at(100, 1, 1)},
      {2958465, at(9999, 12, 31)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTime::from_serial(c.serial), c.when) << c.serial;
    EXPECT_DOUBLE_EQ(c.when.to_serial(), c.serial) << c.serial;
  }
  EXPECT_EQ(DateTime::from_serial(-0.25), DateTime::from_serial(0.25));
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
  EXPECT_EQ(t.to_sql_text(), "2024-02-29 13:45:30");
  EXPECT_EQ(t.to_iso(), "2024-02-29 13:45:30.250000");
  const DateTime before = DateTime::from_serial(-1.25);
  EXPECT_EQ(before.day(), 29);
  EXPECT_EQ(before.hour(), 6);
  EXPECT_EQ(before.weekday(), 6);  // 1899-12-29 was a Friday
}

TEST(DateTimeTest, InvalidPartsAreRejected) {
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
  clock().sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(clock().now(), DateTime::from_parts(2024, 5, 10, 8, 0, 1, 500000));
  EXPECT_EQ(clock().steady_now() - start, std::chrono::milliseconds(1500));
  manual.set(at(2024, 5, 9));
  EXPECT_EQ(clock().now(), at(2024, 5, 9));
  EXPECT_EQ(clock().steady_now() - start, std::chrono::milliseconds(1500));
}

TEST(ClockTest, ScopeRestoresTheSystemClock) {
  {
    ManualClock manual(at(2001, 1, 1));
    ClockScope scope(manual);
    EXPECT_EQ(clock().now().year(), 2001);
  }
  EXPECT_GE(clock().now().year(), 2024);
}

}  // namespace
}  // namespace vb

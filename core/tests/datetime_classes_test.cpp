#include <gtest/gtest.h>

#include <vector>

#include "core/clock/Cls_DateTime.h"
#include "core/clock/Cls_DateTime_Turno.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using vb::DateTime;
using voq::test::error_of;

DateTime D(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return DateTime::from_parts(y, m, d, h, n, s);
}
DateTime T(int h, int n) { return DateTime::from_parts(1899, 12, 30, h, n); }

// A shift from h1:m1 to h2:m2, Monday to Friday.
Cls_DateTime_Turno weekday_shift(int h1, int m1, int h2, int m2) {
  Cls_DateTime_Turno s;
  s.Hora_Inicio = T(h1, m1);
  s.Hora_Fim = T(h2, m2);
  s.Segunda = s.Terca = s.Quarta = s.Quinta = s.Sexta = true;
  return s;
}

TEST(ClsDateTime, HourTexts) {
  Cls_DateTime dt;
  EXPECT_EQ(dt.Minutes_To_Hour(75), "01:15");
  EXPECT_EQ(dt.Minutes_To_Hour(1500), "25:00");
  EXPECT_EQ(dt.Minutes_To_Hour(0), "00:00");
  EXPECT_EQ(dt.Minutes_To_Hour(59), "00:59");

  EXPECT_EQ(dt.Decimal_To_Hour(1.5), "01:30");
  EXPECT_EQ(dt.Decimal_To_Hour(25.25), "25:15");
  EXPECT_EQ(dt.Decimal_To_Hour(0.025), "00:02");  // 1.5 minutes: halves to even
  EXPECT_EQ(dt.Decimal_To_Hour(0.375), "00:22");  // 22.5 minutes
  // 36000 minutes do not fit 16 bits.
  EXPECT_EQ(error_of([&] { dt.Decimal_To_Hour(600); }), vb::kOverflow);

  EXPECT_DOUBLE_EQ(dt.Time_To_Decimal(T(13, 45)), 13.75);
  EXPECT_DOUBLE_EQ(dt.Time_To_Decimal(D(2024, 3, 1, 13, 45, 59)), 13.75);  // seconds ignored
}

TEST(ClsDateTime, MinutesBetweenDaysAroundTheClock) {
  struct Case {
    DateTime start, end;
    double minutes;
  };
  const Case cases[] = {
      {D(2024, 3, 1, 8, 0), D(2024, 3, 1, 17, 30), 570},
      {D(2024, 3, 1, 8, 0, 59), D(2024, 3, 1, 8, 1, 0), 1},  // seconds ignored
      {D(2024, 3, 1, 22, 0), D(2024, 3, 2, 2, 0), 240},
      {D(2024, 3, 1, 10, 0), D(2024, 3, 4, 11, 0), 840 + 2 * 1440 + 660},
      {D(2024, 3, 2, 10, 0), D(2024, 3, 1, 8, 0), -120},  // an earlier day: minutes of the day
  };
  Cls_DateTime dt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.to_sql_text() + " .. " + c.end.to_sql_text());
    EXPECT_DOUBLE_EQ(dt.Minutes_Between_Days(c.start, c.end), c.minutes);
  }
}

TEST(ClsDateTimeTurno, MinutesOfOneDayInsideTheShift) {
  const Cls_DateTime_Turno morning = weekday_shift(8, 0, 12, 0);
  struct Case {
    DateTime start, end;
    double minutes;
  };
  const Case cases[] = {
      {D(2024, 3, 4, 7, 0), D(2024, 3, 4, 9, 30), 90},  // Monday
      {D(2024, 3, 4, 10, 0), D(2024, 3, 4, 11, 0), 60},
      {D(2024, 3, 4, 6, 0), D(2024, 3, 4, 18, 0), 240},
      {D(2024, 3, 4, 12, 0), D(2024, 3, 4, 13, 0), 0},
      {D(2024, 3, 4, 13, 0), D(2024, 3, 4, 14, 0), 0},
      {D(2024, 3, 9, 8, 0), D(2024, 3, 9, 12, 0), 0},  // Saturday: the shift does not work
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.to_sql_text() + " .. " + c.end.to_sql_text());
    EXPECT_DOUBLE_EQ(morning.Minutes_Between_Turns(c.start, c.end), c.minutes);
  }
  const voq::test::Raised two_days =
      error_of([&] { morning.Minutes_Between_Turns(D(2024, 3, 4, 8, 0), D(2024, 3, 5, 9, 0)); });
  EXPECT_EQ(two_days, -1);
  EXPECT_EQ(two_days.description(),
            "Data da hora inicial e final não pertence ao mesmo dia, o que é obrigatório.");
  EXPECT_EQ(two_days.source(), "Cls_DateTime_Turno.Minutes_Between_Turns()");
}

TEST(ClsDateTime, MinutesBetweenTurnsAddsEveryShiftOfEveryDay) {
  Cls_DateTime dt;
  const std::vector<Cls_DateTime_Turno> day_shifts = {weekday_shift(8, 0, 12, 0),
                                                      weekday_shift(13, 0, 18, 0)};
  // Friday 10:00 .. Tuesday 09:00: Friday 120 + 300, the weekend nothing, Monday 240 + 300,
  // Tuesday 60.
  EXPECT_DOUBLE_EQ(dt.Minutes_Between_Turns(D(2024, 3, 8, 10, 0), D(2024, 3, 12, 9, 0), day_shifts),
                   1020);
  EXPECT_DOUBLE_EQ(dt.Minutes_Between_Turns(D(2024, 3, 4, 9, 0), D(2024, 3, 4, 14, 0), day_shifts),
                   180 + 60);

  const std::vector<Cls_DateTime_Turno> overlapping = {weekday_shift(8, 0, 12, 0),
                                                       weekday_shift(10, 0, 14, 0)};
  EXPECT_DOUBLE_EQ(dt.Minutes_Between_Turns(D(2024, 3, 4, 8, 0), D(2024, 3, 4, 14, 0), overlapping),
                   480);

  EXPECT_DOUBLE_EQ(dt.Minutes_Between_Turns(D(2024, 3, 4, 8, 0), D(2024, 3, 5, 8, 0), {}), 0);
  EXPECT_DOUBLE_EQ(dt.Minutes_Between_Turns(D(2024, 3, 12, 9, 0), D(2024, 3, 8, 10, 0), day_shifts),
                   0);
}

class TurnoLoadTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(
        "INSERT INTO Turnos (turn_pkey, turn_desc, turn_inicio, turn_fim, turn_domingo, "
        "turn_segunda, turn_terca, turn_quarta, turn_quinta, turn_sexta, turn_sabado) VALUES "
        "('T1', 'MANHA', '1899-12-30 08:00', '1899-12-30 12:00', 0, 1, 1, 1, 1, 1, 0);"
        "INSERT INTO OS_Interna_Turnos (ostu_osin_fkey, ostu_turn_fkey, ostu_turn_inicio, "
        "ostu_turn_fim, ostu_turn_domingo, ostu_turn_segunda, ostu_turn_terca, ostu_turn_quarta, "
        "ostu_turn_quinta, ostu_turn_sexta, ostu_turn_sabado) VALUES "
        "('OS1', 'T1', '1899-12-30 07:30', '1899-12-30 11:00', 1, 0, 0, 0, 0, 0, 1);");
  }
};

TEST_F(TurnoLoadTest, ReadsTheOrdersCopyOrTheRegisterAndCountsNothingWhenMissing) {
  Cls_DateTime_Turno shift;
  shift.Load_From_Turno("", "T1");
  EXPECT_EQ(shift.Hora_Inicio.hour(), 8);
  EXPECT_EQ(shift.Hora_Fim.hour(), 12);
  EXPECT_TRUE(shift.Segunda && shift.Sexta);
  EXPECT_FALSE(shift.Domingo || shift.Sabado);

  shift.Load_From_Turno("OS1", "T1");
  EXPECT_EQ(shift.Hora_Inicio.minute(), 30);
  EXPECT_EQ(shift.Hora_Fim.hour(), 11);
  EXPECT_TRUE(shift.Domingo && shift.Sabado);
  EXPECT_FALSE(shift.Segunda);

  shift.Load_From_Turno("OS2", "T1");  // the order holds no copy of this shift
  EXPECT_EQ(shift.Hora_Inicio, DateTime());
  EXPECT_EQ(shift.Hora_Fim, DateTime());
  for (int weekday = 1; weekday <= 7; ++weekday) EXPECT_FALSE(shift.works_on(weekday));
  EXPECT_DOUBLE_EQ(shift.Minutes_Between_Turns(D(2024, 3, 4, 0, 0), D(2024, 3, 4, 23, 59)), 0);
}

}  // namespace

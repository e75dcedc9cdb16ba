// Cls_DateTime: minute arithmetic on date-times, stateless. Every routine works on whole
// minutes of the day (hour × 60 + minute) and ignores seconds; times are shown "hh:mm".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/clock/Cls_DateTime_Turno.h"
#include "platform/vb/datetime.h"

class Cls_DateTime {
 public:
  // Elapsed minutes around the clock. With end on the same calendar day as start, or an
  // earlier one, the minute of the day of end less that of start (negative when end is the
  // earlier); else the rest of start's day, 1440 for every whole day between and end's minute.
  double Minutes_Between_Days(vb::DateTime start, vb::DateTime end) const;

  // The minutes of start..end that fall inside the shifts on the days each shift works,
  // shift by shift, so overlapping shifts add up. The days are cut at 23:59:59 and 00:00:00
  // as each shift counts its own day. No shifts, or end before start, give 0.
  double Minutes_Between_Turns(vb::DateTime start, vb::DateTime end,
                               std::span<const Cls_DateTime_Turno> shifts) const;

  // Decimal hours as "hh:mm": the minutes are hours × 60 rounded halves to even, as a 16-bit
  // integer (beyond it run-time error 6); 1.5 gives "01:30".
  std::string Decimal_To_Hour(double hours) const;

  // Minutes as "hh:mm", the hours not limited to a day: 75 gives "01:15", 1500 "25:00".
  std::string Minutes_To_Hour(std::int16_t minutes) const;

  // The time of day as decimal hours: 13:45 gives 13.75.
  double Time_To_Decimal(vb::DateTime time) const;
};

#include "core/clock/Cls_DateTime.h"

#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/variant.h"

namespace {

int minute_of_day(vb::DateTime t) { return t.hour() * 60 + t.minute(); }

vb::DateTime at(std::int64_t day_number, int hour, int minute, int second) {
  return vb::DateTime::from_day_number(
      day_number, ((hour * 60LL + minute) * 60 + second) * vb::DateTime::kMicrosPerSecond);
}

std::string hours_and_minutes(long minutes) {
  return vb::Format(vb::Variant(minutes / 60), "00") + ":" +
         vb::Format(vb::Variant(minutes % 60), "00");
}

}  // namespace

double Cls_DateTime::Minutes_Between_Days(vb::DateTime start, vb::DateTime end) const {
  std::int64_t days = end.day_number() - start.day_number();
  if (days <= 0) return minute_of_day(end) - minute_of_day(start);
  return (1440 - minute_of_day(start)) + (days - 1) * 1440.0 + minute_of_day(end);
}

double Cls_DateTime::Minutes_Between_Turns(vb::DateTime start, vb::DateTime end,
                                           std::span<const Cls_DateTime_Turno> shifts) const {
  if (shifts.empty() || end < start) return 0;
  std::int64_t first = start.day_number(), last = end.day_number();
  double total = 0;
  for (const Cls_DateTime_Turno& shift : shifts) {
    if (first == last) {
      total += shift.Minutes_Between_Turns(start, end);
      continue;
    }
    total += shift.Minutes_Between_Turns(start, at(first, 23, 59, 59));
    total += shift.Minutes_Between_Turns(at(last, 0, 0, 0), end);
    for (std::int64_t day = first + 1; day < last; ++day) {
      total += shift.Minutes_Between_Turns(at(day, 0, 0, 0), at(day, 23, 59, 59));
    }
  }
  return total;
}

std::string Cls_DateTime::Decimal_To_Hour(double hours) const {
  return hours_and_minutes(vb::Variant(hours * 60).to_int());
}

std::string Cls_DateTime::Minutes_To_Hour(std::int16_t minutes) const {
  return hours_and_minutes(minutes);
}

double Cls_DateTime::Time_To_Decimal(vb::DateTime time) const { return minute_of_day(time) / 60.0; }

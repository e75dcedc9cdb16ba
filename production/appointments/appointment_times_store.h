// The two lists the appointment detail shows beside the appointment itself: the time intervals
// the shop-floor collector recorded for it, and the values of the custom dictionary fields
// gathered with it. Each change is written at once, on its own, whatever becomes of the
// appointment's manual change.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "platform/vb/variant.h"

namespace production::appointments {

// One interval; a start or end the collector left empty is Null.
struct Interval {
  std::string key;
  vb::Variant start, end;
  double minutes = 0;
  bool setup = false;
  std::string reason;  // description of the interruption's operation, if any
};
// The appointment's intervals, earliest start first.
std::vector<Interval> intervals(db::Connection& conn, const std::string& prmd_pkey);

// Writes the new start (or end) of an interval with its minutes; false when the interval is
// gone.
bool set_interval_edge(db::Connection& conn, const std::string& pmdt_pkey, bool start,
                       const vb::DateTime& value, std::int64_t minutes);
void delete_interval(db::Connection& conn, const std::string& pmdt_pkey);

// One dictionary value with its field; only the column of the field's type is used: "S" text,
// "N" number, "D" date and time, "B" true or false.
struct DictionaryValue {
  std::string key, field, type;
  vb::Variant text, number, date, flag;
};
// The appointment's values, by field name.
std::vector<DictionaryValue> dictionary(db::Connection& conn, const std::string& prmd_pkey);

// Writes the value into the column of `type`; false when the value row is gone or the type is
// none of the four.
bool set_dictionary_value(db::Connection& conn, const std::string& catv_pkey,
                          const std::string& type, const vb::Variant& value);

}  // namespace production::appointments

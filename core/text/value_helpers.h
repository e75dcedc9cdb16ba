// Small conversions that the core's money and report routines share: the start and the last
// second of a day, and a database value as money.
#pragma once

#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace core {

// Midnight of the day of `d`.
inline vb::DateTime day_start(vb::DateTime d) { return d.date_part(); }

// The last whole second of the day of `d` (23:59:59).
inline vb::DateTime day_end(vb::DateTime d) {
  return vb::DateTime::from_micros(d.date_part().micros() +
                                   (86'400 - 1) * vb::DateTime::kMicrosPerSecond);
}

// The value as money; Null and Empty are 0.
inline vb::Currency currency_or_zero(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

}  // namespace core

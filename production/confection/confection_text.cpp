/*
 * Turns field text into numbers or money, writes numbers back as text, and works out piece counts
 * and sale prices. Both calculations start from Currency's raw ten-thousandths rather than from
 * the doubles.
 */
#include "production/confection/confection_text.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace production::confection {

double number_of(const std::string& text) {
  return Marn_Generic::SqlNumberValue(db::Value(text), 2);
}

bool is_number(const std::string& text) {
  return !vb::Trim(text).empty() && vb::IsNumeric(vb::Variant(text));
}

std::string standard(double value) { return vb::Format(vb::Variant(value), "Standard"); }
std::string three(double value) { return vb::Format(vb::Variant(value), "#0.000"); }
std::string five(double value) { return vb::Format(vb::Variant(value), "#0.00000"); }
std::string whole(double value) { return vb::Format(vb::Variant(value), "0"); }
std::string plain(double value) { return vb::CStr(vb::Variant(value)); }
std::string plain(vb::Currency value) { return vb::CStr(vb::Variant(value)); }

vb::Currency money_of_text(const std::string& text) {
  // The text goes straight to money; number_of, which passes through a double, supplies the value
  // only when the parse gives none.
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2))
      .value_or(vb::Currency::from_double(number_of(text)));
}

long centre_count(double span, double spacing) {
  const std::int64_t s = vb::Currency::from_double(span).raw();
  const std::int64_t d = vb::Currency::from_double(spacing).raw();
  // A zero or negative span or spacing counts no pieces, which also keeps the division below from
  // dividing by zero.
  if (d <= 0 || s <= 0) return 0;
  // Adding d - 1 rounds up: 1.15 over 0.1 is (11500 + 999) / 1000, so 12.
  return static_cast<long>((s + d - 1) / d);
}

vb::Currency sale_price(vb::Currency final_cost, double margin) {
  // cost × (10000 + margin × 100) / 10000, in ten-thousandths, rounded half away from zero.
  const std::int64_t m = vb::Currency::from_double(margin).raw();  // margin × 10000
  // A cost of 100 at 25 percent is 1000000 × 1250000 / 1000000, raw 1250000, so 125.
  const long double raw = static_cast<long double>(final_cost.raw()) *
                          static_cast<long double>(1000000 + m) / 1000000.0L;
  return vb::Currency::from_raw(static_cast<std::int64_t>(std::llround(raw)));
}

}  // namespace production::confection

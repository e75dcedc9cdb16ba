/*
 * Turns recordset values and texts into the strings an export line is made of. NULL and empty
 * values are settled before formatting, to 0 for figures and to "" for dates, so callers need no
 * test of their own. pipe_record works on fields that are already text and joins them last.
 */
#include "exports/common/layout_fields.h"

#include "core/data/recordset_fields.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace exports::layout {

std::string text(const db::Recordset& rs, const char* field) { return core::trimmed(rs, field); }

std::string first(std::string_view text, long n) { return vb::Left(text, n); }

std::string fixed(std::string_view text, long n) {
  const std::string cut = vb::Left(text, n);
  // The cut text never exceeds n, so the count is not negative before the unsigned cast;
  // fixed("AB", 5) gives "AB" and three blanks.
  return cut + std::string(static_cast<std::size_t>(n - vb::Len(cut)), ' ');
}

std::string digits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string zero_fill(std::string_view text, int n) { return Voq_Proc::ZeroFill(text, n); }

std::string amount(const vb::Variant& value, std::string_view mask) {
  if (value.is_null() || value.is_empty()) return vb::Format(vb::Variant(0.0), mask);
  return vb::Format(value, mask);
}

std::string amount(const db::Recordset& rs, const char* field, std::string_view mask) {
  return amount(rs.Fields(field).Value(), mask);
}

double number(const db::Recordset& rs, const char* field) {
  const vb::Variant v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

std::string date(const db::Recordset& rs, const char* field, std::string_view mask) {
  const vb::Variant v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? std::string() : vb::Format(v, mask);
}

std::string pipe_record(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Empty fields keep their place: {"A", "B|C", ""} gives "A|B C|".
    if (i) out += '|';
    for (char c : fields[i]) out += c == '|' ? ' ' : c;
  }
  return out;
}

}  // namespace exports::layout

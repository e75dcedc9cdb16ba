// How the inbound document's stores read a stored value back as the screen shows it: a number
// through SqlNumber with a count of decimals (cut, not rounded, on a "." workstation), money,
// and a date that may be missing.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/data/marn_generic_sql.h"
#include "core/text/value_helpers.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace purchasing::inbound::store {

// An exact number (a money or integer column, or Null as zero) in ten-thousandths, cut to
// `decimals` under a "." workstation: the value SqlNumber's text gives back through Val, without
// writing the text; nullopt for any other value.
inline std::optional<std::int64_t> exact_number(const db::Value& v, int decimals) {
  std::int64_t raw = 0;
  if (v.is_null() || v.is_empty()) return 0;  // SqlNumber's zero
  if (v.kind() == db::Value::Kind::Currency) {
    raw = v.as_currency().raw();
  } else if (v.kind() == db::Value::Kind::Integer &&
             v.as_integer() <= INT64_MAX / vb::Currency::kScale &&
             v.as_integer() >= -(INT64_MAX / vb::Currency::kScale)) {
    return v.as_integer() * vb::Currency::kScale;
  } else {
    return std::nullopt;
  }
  if (vb::regional().decimal_separator == '.' && decimals >= 0 && decimals < 4) {
    std::int64_t step = 1;
    for (int d = decimals; d < 4; ++d) step *= 10;
    raw = raw / step * step;  // toward zero, as cutting the digits does
  }
  return raw;
}
inline double read_number(const db::Value& v, int decimals) {
  if (const auto raw = exact_number(v, decimals))
    return static_cast<double>(*raw) / vb::Currency::kScale;
  return vb::Val(Marn_Generic::SqlNumber(v, decimals));
}
inline vb::Currency read_money(const db::Value& v, int decimals) {
  if (const auto raw = exact_number(v, decimals)) return vb::Currency::from_raw(*raw);
  return vb::Currency::from_double(read_number(v, decimals));
}
inline double read_number(const db::Recordset& rs, const char* field, int decimals) {
  return read_number(rs.Fields(field).Value(), decimals);
}
inline vb::Currency read_money(const db::Recordset& rs, const char* field, int decimals) {
  return read_money(rs.Fields(field).Value(), decimals);
}
inline vb::Currency currency_of(const db::Recordset& rs, const char* field) {
  return core::currency_or_zero(rs.Fields(field).Value());
}
inline std::optional<vb::DateTime> date_or_none(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

// The current row of a query read by field name, the names found once per query: the loops
// that read tens of fields of hundreds of rows use it instead of a lookup per field.
class FieldReader {
 public:
  explicit FieldReader(const db::Recordset& rs) : rs_(rs) {
    for (int i = 0; i < rs.field_count(); ++i)
      positions_.try_emplace(lower(rs.Fields(i).Name()), i);
  }
  db::Value value(const char* name) const { return rs_.Fields(position(name)).Value(); }

 private:
  static std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  int position(const char* name) const {
    if (auto it = by_pointer_.find(name); it != by_pointer_.end()) return it->second;
    const auto it = positions_.find(lower(name));
    if (it == positions_.end()) {
      rs_.Fields(std::string_view(name));  // raises the recordset's "item not found"
      throw std::logic_error(std::string("no field ") + name);
    }
    by_pointer_.emplace(name, it->second);
    return it->second;
  }
  const db::Recordset& rs_;
  std::unordered_map<std::string, int> positions_;
  mutable std::unordered_map<const char*, int> by_pointer_;
};

inline std::string text_of(const FieldReader& f, const char* name) {
  return f.value(name).text_or_empty();
}
inline std::string trimmed(const FieldReader& f, const char* name) {
  return vb::Trim(text_of(f, name));
}
inline bool flag(const FieldReader& f, const char* name) {
  const db::Value v = f.value(name);
  return !v.is_null() && !v.is_empty() && v.to_long() != 0;
}
inline double read_number(const FieldReader& f, const char* name, int decimals) {
  return read_number(f.value(name), decimals);
}
inline vb::Currency read_money(const FieldReader& f, const char* name, int decimals) {
  return read_money(f.value(name), decimals);
}

}  // namespace purchasing::inbound::store

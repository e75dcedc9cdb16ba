// Readers of one field of the current row of a recordset, as the forms and stores fill controls
// and values from a query: the text (NULL as ""), the text trimmed of the blanks fixed-width
// columns carry, and a flag column read as true only when it holds a non-zero number. A field is
// named, or given by its position in the SELECT list where a loop reads thousands of them; and
// the first field of every row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "platform/vb/strings.h"

namespace core {

// The field's text as stored; NULL gives "".
template <class Field = const char*>
std::string text_of(const db::Recordset& rs, Field field) {
  return rs.Fields(field).Value().text_or_empty();
}

// The field's text without leading and trailing blanks; NULL gives "".
template <class Field = const char*>
std::string trimmed(const db::Recordset& rs, Field field) {
  return vb::Trim(text_of(rs, field));
}

// A flag column: NULL, empty and zero are false, any other number is true.
template <class Field = const char*>
bool flag(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  return !v.is_null() && !v.is_empty() && v.to_long() != 0;
}

// A money column; NULL gives 0.
template <class Field = const char*>
vb::Currency money_of(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

// A date column; NULL gives none.
template <class Field = const char*>
std::optional<vb::DateTime> date_of(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

// The first field's text of every row, from the current one on (the keys a query lists).
inline std::vector<std::string> first_column(db::Recordset rs) {
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(text_of(rs, 0));
  return out;
}

}  // namespace core

// Readers of the sub-form stores for a field of the current row: an amount exact to four
// decimals (NULL as zero) and a date (NULL as none).
#pragma once

#include <optional>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::subforms {

template <class Field>
vb::Currency amount_of(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

template <class Field>
std::optional<vb::DateTime> date_of(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

}  // namespace invoicing::subforms

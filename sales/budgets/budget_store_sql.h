// What the budget store's files share: the session's connection, the numbering's table
// name, the default warehouse, readers of one value and the quoting of a customisation's
// procedure name. Internal to the store.
#pragma once

#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"

namespace sales::budgets::store_sql {

inline db::Connection& conn() { return Session().Connection(); }

constexpr const char* kReservations = "Sell_Order_Budget";

constexpr const char* kDefaultWarehouse = "11111111-1111-1111-1111-111111111111";

inline std::string scalar(std::string_view sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

inline double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

inline db::Value date_or_null(const vb::DateTime& d) {
  return d.year() <= 1900 ? db::Value() : db::Value(d);
}

inline db::Value optional_number(const std::optional<double>& n) {
  return n ? db::Value(*n) : db::Value();
}

// The procedure's name quoted part by part; only plain names, optionally schema-qualified.
inline std::string qualified_procedure(const std::string& procedure, const char* source) {
  std::string qualified;
  for (const std::string& part : vb::Split(vb::Trim(procedure), ".")) {
    if (!db::is_plain_identifier(part)) {
      throw vb::RuntimeError(-1, "O nome do procedimento \"" + procedure + "\" é inválido.",
                             source);
    }
    qualified += (qualified.empty() ? "" : ".") + db::quote_identifier(part);
  }
  return qualified;
}

}  // namespace sales::budgets::store_sql

// How the inspection stores read and bind the values of a unit row: numbers cut to the two
// decimals the panels show, blank texts as NULL, dates, flags that may be NULL, and the list
// entries of a register.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "services/inspection/unit_store.h"

namespace services::inspection::values {

// A stored number as the panel shows it: cut to two decimals; NULL gives 0.
template <class Field>
double number_of(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : Marn_Generic::SqlNumberValue(v, 2);
}
template <class Field>
std::optional<bool> bit_of(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_long() != 0;
}
inline db::Value text_or_null(const std::string& text) {
  const std::string t = vb::Trim(text);
  return t.empty() ? db::Value::null() : db::Value(t);
}
inline db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}
inline db::Value bit_or_null(const std::optional<bool>& b) {
  return b ? db::Value(*b ? 1 : 0) : db::Value::null();
}
inline db::Value flag(const std::optional<bool>& b) { return db::Value(b.value_or(false) ? 1 : 0); }
// A panel number bound for a numeric column ("$n::numeric"): cut to two decimals.
inline db::Value number(double v) { return db::Value(Marn_Generic::SqlNumber(db::Value(v), 2)); }

// The (text, key) of every row of a two-column query.
inline std::vector<Entry> entries(db::Connection& c, const char* sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = c.open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

// Takes the row's lock; false when the unit is gone.
inline bool lock_unit(db::Connection& c, const std::string& osrs_pkey) {
  return !c.open("SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = $1 FOR UPDATE",
                 {db::Value(osrs_pkey)})
              .EOF_();
}
// Replaces the unit's ticked checks.
inline void replace_answers(db::Connection& c, const std::string& osrs_pkey,
                            const std::vector<std::string>& answers) {
  c.execute("DELETE FROM OS_Itens_Retirada_Detail_Verificacoes WHERE oirv_osrs_fkey = $1",
            {db::Value(osrs_pkey)});
  for (const std::string& answer : answers)
    c.execute(
        "INSERT INTO OS_Itens_Retirada_Detail_Verificacoes (oirv_osrs_fkey, oirv_chvr_fkey)"
        " VALUES ($1, $2)",
        {db::Value(osrs_pkey), db::Value(answer)});
}
// Runs the update under a savepoint; the refusal of a seal or number another unit holds, or ""
// when it was written.
std::string update_unless_duplicate(db::Connection& c, const std::string& sql,
                                    const std::vector<db::Value>& values);

}  // namespace services::inspection::values

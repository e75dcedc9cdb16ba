#include "production/lines/cost_line.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/rounding.h"
#include "production/orders/op_sql.h"

namespace production {

using sql::conn;

bool CostLine::Load(const std::string& key) {
  if (key.empty()) return false;
  const CostLineTable& t = *table_;
  db::Recordset rs =
      conn().open(fmt::format("SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = $1", t.sequence,
                              t.text, t.registered, t.date, t.hours, t.value, t.table, t.key),
                  {db::Value(key)});
  if (rs.EOF_()) return false;
  key_ = key;
  sequence_ = static_cast<int>(sql::number(rs, 0));
  text_ = core::text_of(rs, 1);
  const db::Value registered = rs.Fields(2).Value();
  registered_ = registered.is_null() ? vb::DateTime{} : registered.to_date();
  const db::Value date = rs.Fields(3).Value();
  date_ = date.is_null() ? vb::DateTime{} : date.to_date();
  hours_ = static_cast<int>(vb::round_by_rule(sql::number(rs, 4), 0, vb::RoundingRule::HalfEven));
  value_ = sql::number(rs, 5);
  return true;
}

bool CostLine::Delete(const std::string& key) {
  if (key.empty()) return false;
  const CostLineTable& t = *table_;
  Marn_Generic::TransactionScope tx("CostLine.Delete()");
  db::Recordset rs = conn().open(
      fmt::format("SELECT {} FROM {} WHERE {} = $1", t.order, t.table, t.key), {db::Value(key)});
  if (rs.EOF_()) return false;
  const std::string order = core::text_of(rs, 0);
  const bool deleted = conn().execute(fmt::format("DELETE FROM {} WHERE {} = $1", t.table, t.key),
                                      {db::Value(key)}) > 0;
  Renumerar_Sequencia(t.sequence, t.table, t.order, order);
  tx.commit();
  return deleted;
}

void Renumerar_Sequencia(const std::string& sequence_column, const std::string& table,
                         const std::string& key_column, const std::string& key) {
  // The columns are the program's own names, never outside input.
  conn().execute(
      fmt::format("UPDATE {0} t SET {1} = n.position FROM (SELECT ctid AS row_id, ROW_NUMBER() OVER"
                  " (ORDER BY {1}, ctid) AS position FROM {0} WHERE {2} = $1) n"
                  " WHERE t.ctid = n.row_id",
                  table, sequence_column, key_column),
      {db::Value(key)});
}

}  // namespace production

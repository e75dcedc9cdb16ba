#include "production/routings/routing_sheet_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"

namespace production::routing_sheet {

std::string next_activity_id(db::Connection& conn) {
  const std::int64_t n = core::next_number(conn, {.table = "Process_Flow_Report",
                                                  .column = "flcr_id",
                                                  .kind = core::NumberColumn::DigitText,
                                                  .key_prefix = "X"});
  return fmt::format("X{:09d}", n);
}

int next_position(db::Connection& conn, const std::string& pror, const std::string& prom,
                  std::optional<int> sequence) {
  // One lock per sheet: adders of other sheets never wait for each other.
  core::NextNumberRequest r{.table = "Process_Flow_Report", .column = "flcr_order"};
  r.lock_name = "Process_Flow_Report:" + (prom.empty() ? "OP:" + pror : prom);
  if (prom.empty()) {
    r.condition = "flcr_prom_fkey IS NULL AND flcr_pror_fkey = $1";
    r.params.emplace_back(pror);
  } else {
    r.condition = "flcr_prom_fkey = $1";
    r.params.emplace_back(prom);
  }
  if (sequence) {
    r.condition += " AND COALESCE(flcr_sequencia, 0) = $2";
    r.params.emplace_back(*sequence);
  }
  return static_cast<int>(core::next_number(conn, r));
}

AddedActivity add_activity(db::Connection& conn, const NewActivity& a) {
  Marn_Generic::TransactionScope tx(conn, "routing_sheet::add_activity");
  AddedActivity out;
  out.position = next_position(conn, a.pror, a.prom, a.sequence);
  out.id = next_activity_id(conn);
  const auto text_or_null = [](const std::string& v) {
    return v.empty() ? db::Value::null() : db::Value(v);
  };
  db::Recordset rs = conn.open(
      "INSERT INTO Process_Flow_Report (flcr_pkey, flcr_pror_fkey, flcr_prom_fkey,"
      " flcr_prod_fkey, flcr_oper_fkey, flcr_ouqu_fkey, flcr_prfl_fkey, flcr_tempo_padrao,"
      " flcr_tempo_setup, flcr_tempo_ociosidade, flcr_sequencia, flcr_order, flcr_oper_code,"
      " flcr_id) VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12,"
      " $13) RETURNING flcr_pkey",
      {db::Value(a.pror), text_or_null(a.prom), db::Value(a.product), db::Value(a.operation),
       db::Value(a.equipment), text_or_null(a.route_step), db::Value(a.standard_time),
       db::Value(a.setup_time), db::Value(a.idle_time),
       a.sequence ? db::Value(*a.sequence) : db::Value::null(), db::Value(out.position),
       db::Value(std::to_string(out.position * 10)), db::Value(out.id)});
  out.key = rs.Fields(0).Value().text_or_empty();
  tx.commit();
  return out;
}

}  // namespace production::routing_sheet

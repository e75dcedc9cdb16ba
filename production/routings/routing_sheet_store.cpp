/*
 * Gives new activities their ids and positions and inserts them into Process_Flow_Report.
 * add_activity is a batch of one, so both ways in run through add_activities and its transaction.
 * There next_position and next_activity_id read the starting numbers under locks, the loop counts
 * on from them in memory, and insert writes each row. The counting holds only while those locks
 * do, so the numbers must be read and used in the same transaction.
 */
#include "production/routings/routing_sheet_store.h"

#include <fmt/format.h>

#include <map>
#include <tuple>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"

namespace production::routing_sheet {

std::string next_activity_id(db::Connection& conn) {
  const std::int64_t n = core::next_number(conn, {.table = "Process_Flow_Report",
                                                  .column = "flcr_id",
                                                  .kind = core::NumberColumn::DigitText,
                                                  .key_prefix = "X"});
  // Zeros pad the number to nine digits, so 42 becomes X000000042.
  return fmt::format("X{:09d}", n);
}

int next_position(db::Connection& conn, const std::string& pror, const std::string& prom,
                  std::optional<int> sequence) {
  // One lock per sheet: adders of other sheets never wait for each other.
  core::NextNumberRequest r{.table = "Process_Flow_Report", .column = "flcr_order"};
  // The \"OP:\" mark keeps an order's key apart from a programming's key of the same text. The
  // sequence is not part of the name, so adders to different sequences of one sheet do wait for
  // each other.
  r.lock_name = "Process_Flow_Report:" + (prom.empty() ? "OP:" + pror : prom);
  if (prom.empty()) {
    r.condition = "flcr_prom_fkey IS NULL AND flcr_pror_fkey = $1";
    r.params.emplace_back(pror);
  } else {
    r.condition = "flcr_prom_fkey = $1";
    r.params.emplace_back(prom);
  }
  if (sequence) {
    // Rows without a sequence count as sequence 0. When no sequence is asked for, this test is
    // absent and the highest position of the whole sheet counts.
    r.condition += " AND COALESCE(flcr_sequencia, 0) = $2";
    r.params.emplace_back(*sequence);
  }
  return static_cast<int>(core::next_number(conn, r));
}

namespace {

void insert(db::Connection& conn, const NewActivity& a, AddedActivity& out) {
  // Empty text has to become Null for the programming, or next_position would not find the row
  // again on the order's own sheet.
  const auto text_or_null = [](const std::string& v) {
    return v.empty() ? db::Value::null() : db::Value(v);
  };
  db::Recordset rs = conn.open(
      "INSERT INTO Process_Flow_Report (flcr_pkey, flcr_pror_fkey, flcr_prom_fkey,"
      " flcr_prod_fkey, flcr_oper_fkey, flcr_ouqu_fkey, flcr_prfl_fkey, flcr_tempo_padrao,"
      " flcr_tempo_setup, flcr_tempo_ociosidade, flcr_sequencia, flcr_order, flcr_oper_code,"
      " flcr_id, flcr_ignorar_centro_trabalho, flcr_rotaf_id, flcr_custom_1) VALUES (NEWID(), $1,"
      " $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16) RETURNING flcr_pkey",
      {db::Value(a.pror), text_or_null(a.prom), db::Value(a.product), db::Value(a.operation),
       db::Value(a.equipment), text_or_null(a.route_step), db::Value(a.standard_time),
       db::Value(a.setup_time), db::Value(a.idle_time),
       a.sequence ? db::Value(*a.sequence) : db::Value::null(), db::Value(out.position),
       db::Value(std::to_string(out.position * 10)), db::Value(out.id),
       db::Value(a.ignore_work_centre ? 1 : 0),
       a.route_id ? db::Value(*a.route_id) : db::Value::null(), a.welding_spec});
  out.key = rs.Fields(0).Value().text_or_empty();
}

}  // namespace

AddedActivity add_activity(db::Connection& conn, const NewActivity& a) {
  return add_activities(conn, {a}).front();
}

std::vector<AddedActivity> add_activities(db::Connection& conn,
                                          const std::vector<NewActivity>& activities) {
  Marn_Generic::TransactionScope tx(conn, "routing_sheet::add_activities");
  std::vector<AddedActivity> out;
  if (activities.empty()) return out;
  // The locks stay taken until the end, so the numbers counted on here stay the highest.
  std::map<std::tuple<std::string, std::string, int>, int> positions;
  std::int64_t id = 0;
  for (const NewActivity& a : activities) {
    // The order is left out of the key when a programming is set, as next_position ignores it
    // then; otherwise two orders in one programming would each start a counter at the same
    // position. -1 marks a missing sequence.
    const auto sheet = std::make_tuple(a.prom.empty() ? a.pror : std::string(), a.prom,
                                       a.sequence ? *a.sequence : -1);
    auto it = positions.find(sheet);
    if (it == positions.end())
      it = positions.emplace(sheet, next_position(conn, a.pror, a.prom, a.sequence)).first;
    AddedActivity added;
    // If the highest stored position is 4, the first activity takes 5 and the next of the same
    // sheet 6.
    added.position = it->second++;
    // 0 means no id has been read yet. The first pass drops the \"X\" and keeps the number, so
    // X000000042 gives 42 and the next activity gets 43.
    if (id == 0) id = std::stoll(next_activity_id(conn).substr(1));
    added.id = fmt::format("X{:09d}", id++);
    insert(conn, a, added);
    out.push_back(std::move(added));
  }
  tx.commit();
  return out;
}

}  // namespace production::routing_sheet

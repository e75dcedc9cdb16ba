#include "purchasing/buy_orders/buy_order_approval.h"

#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"

namespace purchasing::buy_orders {
namespace {

// The installations where a top-level approval approves only after an earlier one.
bool needs_earlier_approval(const std::string& database_upper) {
  return database_upper == "KELUNT" || database_upper == "KELOVA" || database_upper == "KELDRIM";
}

// Approvers whose level is above `level` and who decide the order's total: their range covers
// it, or no range does (the highest levels then decide).
std::int64_t higher_deciders(db::Connection& conn, const std::string& order_key, long level) {
  db::Recordset rs = conn.open(
      "WITH total AS (SELECT trunc(COALESCE(buyo_tota_valu, 0), 2) AS v FROM Buy_Order"
      " WHERE buyo_pkey = $1)"
      " SELECT count(*) FROM Buy_Order_Approvers a, total t WHERE a.boap_hierarquia > $2"
      " AND ((a.boap_start_value <= t.v AND a.boap_end_value >= t.v) OR NOT EXISTS"
      " (SELECT 1 FROM Buy_Order_Approvers c WHERE c.boap_start_value <= t.v"
      " AND c.boap_end_value >= t.v))",
      {order_key, static_cast<std::int64_t>(level)});
  return rs.Fields(0).Value().as_integer();
}

int decided_state(db::Connection& conn, const Decision& d) {
  if (d.approver_employee.empty() || d.position != kApproved) return d.position;
  db::Recordset level_rs = conn.open(
      "SELECT boap_hierarquia FROM Buy_Order_Approvers WHERE boap_empl_fkey = $1"
      " ORDER BY boap_hierarquia DESC, boap_pkey LIMIT 1",
      {d.approver_employee});
  const long level = level_rs.EOF_() ? 0 : level_rs.Fields(0).Value().to_long();
  if (higher_deciders(conn, d.order_key, level) > 0) return kAwaitingApproval;
  if (needs_earlier_approval(d.database_upper)) {
    const bool approved_before =
        !conn.open(
                 "SELECT 1 FROM QIX_Pedidos_Compra_Aprovacoes WHERE pcapr_buyo_fkey = $1"
                 " AND pcapr_status_aprovacao = 1 LIMIT 1",
                 {d.order_key})
             .EOF_();
    if (!approved_before) return -1;  // state left as it is
  }
  return kApproved;
}

}  // namespace

const char* approval_label(int state) {
  switch (state) {
    case kRejected:
      return "REJEITADO";
    case kApproved:
      return "APROVADO";
    default:
      return "AGUARDANDO APROVAÇÃO";
  }
}

vb::Currency cut_to_cents(vb::Currency value) {
  return vb::Currency::from_raw(value.raw() / 100 * 100);
}

bool approvers_registered(db::Connection& conn) {
  return !conn.open("SELECT 1 FROM Buy_Order_Approvers LIMIT 1").EOF_();
}

bool has_approvers(db::Connection& conn, vb::Currency value, std::string* names) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(e.empl_desc::text, '')) FROM Buy_Order_Approvers a"
      " JOIN Employee e ON e.empl_pkey = a.boap_empl_fkey"
      " WHERE a.boap_start_value <= $1 AND a.boap_end_value >= $1"
      " ORDER BY e.empl_desc, e.empl_pkey",
      {cut_to_cents(value)});
  const bool any = !rs.EOF_();
  if (names) {
    names->clear();
    for (; !rs.EOF_(); rs.MoveNext()) {
      if (!names->empty()) *names += "\r\n";
      *names += core::text_of(rs, 0);
    }
  }
  return any;
}

bool can_approve(db::Connection& conn, vb::Currency value, const std::string& user_key) {
  db::Recordset rs = conn.open(
      "SELECT 1 FROM VOQ_User u JOIN Buy_Order_Approvers a"
      " ON a.boap_empl_fkey = btrim(u.cuse_empl_fkey::text)"
      " WHERE u.cuse_pkey = $1 AND ((a.boap_start_value <= $2 AND a.boap_end_value >= $2)"
      " OR (NOT EXISTS (SELECT 1 FROM Buy_Order_Approvers c WHERE c.boap_start_value <= $2"
      " AND c.boap_end_value >= $2)"
      " AND a.boap_hierarquia = (SELECT max(boap_hierarquia) FROM Buy_Order_Approvers)))"
      " LIMIT 1",
      {user_key, cut_to_cents(value)});
  return !rs.EOF_();
}

int record_decision(db::Connection& conn, const Decision& d) {
  const int state = decided_state(conn, d);
  if (state >= 0)
    conn.execute("UPDATE Buy_Order SET buyo_aprovacao = $1 WHERE buyo_pkey = $2",
                 {state, d.order_key});
  const auto id =
      core::next_number(conn, {.table = "QIX_Pedidos_Compra_Aprovacoes", .column = "pcapr_id"});
  conn.execute(
      "INSERT INTO QIX_Pedidos_Compra_Aprovacoes (pcapr_id, pcapr_buyo_fkey, pcapr_regi_date,"
      " pcapr_status_aprovacao, pcapr_cuse_fkey, pcapr_observacoes)"
      " VALUES ($1, $2, GETDATE(), $3, $4, $5)",
      {id, d.order_key, d.position, d.user_key, d.memo});
  if (state >= 0) return state;
  const int kept = stored_state(conn, d.order_key);
  return kept < 0 ? d.position : kept;
}

int stored_state(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(buyo_aprovacao, 2) FROM Buy_Order WHERE buyo_pkey = $1", {order_key});
  return rs.EOF_() ? -1 : static_cast<int>(rs.Fields(0).Value().to_long());
}

std::optional<ApproverUser> find_active_user(db::Connection& conn, const std::string& login) {
  db::Recordset rs = conn.open(
      "SELECT btrim(u.cuse_pkey::text), btrim(COALESCE(u.cuse_empl_fkey::text, '')),"
      " upper(btrim(COALESCE(e.empl_desc::text, ''))) FROM VOQ_User u"
      " LEFT JOIN Employee e ON e.empl_pkey = u.cuse_empl_fkey"
      " WHERE u.cuse_alia = btrim($1::text)::citext AND u.cuse_stat = 0 ORDER BY u.cuse_pkey LIMIT "
      "1",
      {login});
  if (rs.EOF_()) return std::nullopt;
  return ApproverUser{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

std::optional<OrderSummary> order_summary(db::Connection& conn, const std::string& order_key,
                                          bool lock) {
  db::Recordset rs = conn.open(
      std::string("SELECT btrim(COALESCE(buyo_docu_numb::text, '')), COALESCE(buyo_aprovacao, 2),"
                  " COALESCE(buyo_tota_valu, 0), COALESCE(buyo_data_alteracao::text, '')"
                  " FROM Buy_Order WHERE buyo_pkey = $1") +
          (lock ? " FOR UPDATE" : ""),
      {order_key});
  if (rs.EOF_()) return std::nullopt;
  return OrderSummary{core::text_of(rs, 0), static_cast<int>(rs.Fields(1).Value().to_long()),
                      rs.Fields(2).Value().to_currency(), core::text_of(rs, 3)};
}

}  // namespace purchasing::buy_orders

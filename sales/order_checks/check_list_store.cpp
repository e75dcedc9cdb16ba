#include "sales/order_checks/check_list_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace sales::order_checks {
namespace {

constexpr const char* kSaveSource = "frmPedVenda_Check.cmdSave_Click()";

db::Connection& conn() { return Session().Connection(); }

db::Value optional_text(const std::optional<std::string>& v) {
  return v ? db::Value(*v) : db::Value::null();
}

}  // namespace

std::vector<CheckRow> check_rows(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT chkl_pkey, chkl_nome, chkl_grupo, chkl_tipo, COALESCE(chkl_obrigatorio, 0),"
      " socl_pkey::text, COALESCE(socl_valor, ''), socl_observacoes FROM Check_List LEFT JOIN"
      " Sell_Order_Check_List ON socl_chkl_fkey = chkl_pkey AND socl_vivi_fkey = $1 WHERE"
      " COALESCE(chkl_inativo, 0) = 0 ORDER BY chkl_ordem, chkl_pkey",
      {db::Value(vivi_pkey)});
  std::vector<CheckRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    CheckRow r;
    r.chkl_pkey = core::text_of(rs, 0);
    r.name = core::text_of(rs, 1);
    r.group = core::text_of(rs, 2);
    r.type = core::text_of(rs, 3);
    r.mandatory = rs.Fields(4).Value().to_double() != 0;
    r.socl_pkey = core::text_of(rs, 5);
    r.value = core::text_of(rs, 6);
    if (!rs.Fields(7).Value().is_null()) r.observations = core::text_of(rs, 7);
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<OrderCheck> order_check(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT vivi_memo_chkl, vivi_data_recebimento FROM Sell_Order WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  OrderCheck c;
  c.memo = core::trimmed(rs, 0);
  if (!rs.Fields(1).Value().is_null()) c.received = rs.Fields(1).Value().to_date();
  return c;
}

void save_check_list(const std::string& vivi_pkey, const std::vector<Answer>& answers,
                     const OrderCheck& order) {
  Marn_Generic::TransactionScope tx(kSaveSource);
  conn().execute("LOCK TABLE Sell_Order_Check_List IN EXCLUSIVE MODE");
  std::int64_t next = 0;
  for (const Answer& a : answers) {
    if (a.socl_pkey.empty()) {
      if (next == 0) {
        next = static_cast<std::int64_t>(
            conn()
                .open("SELECT COALESCE(MAX(socl_pkey), 0) + 1 FROM Sell_Order_Check_List")
                .Fields(0)
                .Value()
                .to_double());
      }
      conn().execute(
          "INSERT INTO Sell_Order_Check_List (socl_pkey, socl_vivi_fkey, socl_chkl_fkey,"
          " socl_observacoes, socl_valor) VALUES ($1, $2, $3, $4, $5)",
          {db::Value(next++), db::Value(vivi_pkey), db::Value(a.chkl_pkey),
           optional_text(a.observations), optional_text(a.value)});
    } else if (a.value) {
      conn().execute(
          "UPDATE Sell_Order_Check_List SET socl_observacoes = $1, socl_valor = $2 WHERE"
          " socl_pkey = $3::bigint",
          {optional_text(a.observations), db::Value(*a.value), db::Value(a.socl_pkey)});
    } else {
      conn().execute(
          "UPDATE Sell_Order_Check_List SET socl_observacoes = $1 WHERE socl_pkey = $2::bigint",
          {optional_text(a.observations), db::Value(a.socl_pkey)});
    }
  }
  conn().execute(
      "UPDATE Sell_Order SET vivi_memo_chkl = $1, vivi_data_recebimento = $2 WHERE vivi_pkey ="
      " $3",
      {db::Value(order.memo), order.received ? db::Value(*order.received) : db::Value::null(),
       db::Value(vivi_pkey)});
  tx.commit();
}

}  // namespace sales::order_checks

#include "sales/order_dialogs/order_dialogs_store.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/deliveries/order_follow_up.h"

namespace sales::order_dialogs {
namespace {

db::Connection& conn() { return Session().Connection(); }

bool is_budget(const AcceptanceDocument& doc) { return !vb::Trim(doc.sebu_pkey).empty(); }

void record_event(const AcceptanceDocument& doc, bool inserted, const std::string& memo) {
  follow_up::Event e;
  e.vivi_pkey = is_budget(doc) ? std::string() : doc.vivi_pkey;
  e.sebu_pkey = doc.sebu_pkey;
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  e.start = today;
  e.end = vb::DateTime::from_day_number(today.day_number() + 1);
  const std::string when = vb::Format(Marn_Generic::GetServerDate(), "General Date");
  if (inserted) {
    e.subject = "VOQMARN 5.0: Informação de Aceite INSERIDA";
    e.memo = "A Informação de Aceite neste documento foi INSERIDA às " + when +
             ".\r\nObservações: " + memo;
  } else {
    e.subject = "VOQMARN 5.0: Informação de Aceite REMOVIDA";
    e.memo = "A Informação de Aceite neste documento foi REMOVIDA às " + when + ".";
  }
  e.owner = Session().SystemUserKey;
  follow_up::add_event(conn(), e);
}

}  // namespace

std::vector<OrderType> order_types() {
  std::vector<OrderType> out;
  for (db::Recordset rs = conn().open(
           "SELECT sopo_pkey, sopo_code, sopo_desc FROM Sell_Order_Position ORDER BY sopo_code,"
           " sopo_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "sopo_code") + " - " + core::trimmed(rs, "sopo_desc"),
                   core::trimmed(rs, "sopo_pkey")});
  return out;
}

std::optional<Acceptance> acceptance(const AcceptanceDocument& doc) {
  db::Recordset rs = is_budget(doc)
                         ? conn().open(
                               "SELECT sebu_confirmacao_data AS Data, sebu_confirmacao_memo AS Memo"
                               " FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                               {db::Value(doc.sebu_pkey)})
                         : conn().open(
                               "SELECT vivi_confirmacao_data AS Data, vivi_confirmacao_memo AS Memo"
                               " FROM Sell_Order WHERE vivi_pkey = $1",
                               {db::Value(doc.vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  Acceptance a;
  const db::Value date = rs.Fields("Data").Value();
  if (!date.is_null()) {
    a.date = date.to_date();
    a.memo = core::trimmed(rs, "Memo");
  }
  return a;
}

void save_acceptance(const AcceptanceDocument& doc, const Acceptance& a) {
  const std::string memo = vb::Trim(a.memo);
  const db::Value date = a.date ? db::Value(*a.date) : db::Value::null();
  Marn_Generic::TransactionScope tx("frmSebu_Vivi_Confirmacao.cmdSave_Click()");
  if (is_budget(doc))
    conn().execute(
        "UPDATE Sell_Order_Budget SET sebu_confirmacao_data = $2::timestamp,"
        " sebu_confirmacao_memo = $3 WHERE sebu_pkey = $1",
        {db::Value(doc.sebu_pkey), date, db::Value(memo)});
  else
    conn().execute(
        "UPDATE Sell_Order SET vivi_confirmacao_data = $2::timestamp, vivi_confirmacao_memo = $3"
        " WHERE vivi_pkey = $1",
        {db::Value(doc.vivi_pkey), date, db::Value(memo)});
  record_event(doc, a.date.has_value(), memo);
  tx.commit();
}

std::optional<PurchaseBranch> purchase_branch(const std::string& vivi_pkey) {
  db::Recordset rs =
      conn().open("SELECT vivi_site, vivi_site_pc_faturamento FROM Sell_Order WHERE vivi_pkey = $1",
                  {db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return PurchaseBranch{core::trimmed(rs, "vivi_site"),
                        core::trimmed(rs, "vivi_site_pc_faturamento")};
}

void save_order_acceptance(const std::string& vivi_pkey, const Acceptance& a,
                           const std::string& purchase_site, bool move_items) {
  const std::string memo = vb::Trim(a.memo);
  const db::Value date = a.date ? db::Value(*a.date) : db::Value::null();
  Marn_Generic::TransactionScope tx("frmSebu_Vivi_Confirmacao_QUENDA.cmdSave_Click()");
  conn().execute(
      "UPDATE Sell_Order SET vivi_confirmacao_data = $2::timestamp, vivi_confirmacao_memo = $3,"
      " vivi_site_pc_faturamento = $4 WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey), date, db::Value(memo), db::Value(vb::Trim(purchase_site))});
  record_event({vivi_pkey, ""}, a.date.has_value(), memo);
  if (move_items && a.date) {
    conn().execute("UPDATE Sell_Order_Iten SET seli_selip_id = 11 WHERE seli_vivi_fkey = $1",
                   {db::Value(vivi_pkey)});
    conn().execute(
        "INSERT INTO Sell_Order_Iten_Position_Log (soipl_seli_fkey, soipl_selip_id, soipl_data,"
        " soipl_sessa_id, soipl_observacoes) SELECT seli_pkey, 11, GETDATE(),"
        " NULLIF($2, '')::bigint, 'GERADO VIA VOQMARN - FLUXO DE VENDAS' FROM Sell_Order_Iten"
        " WHERE seli_vivi_fkey = $1",
        {db::Value(vivi_pkey), db::Value(vb::Trim(Session().SessionId))});
  }
  tx.commit();
}

}  // namespace sales::order_dialogs

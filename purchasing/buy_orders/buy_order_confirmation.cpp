#include "purchasing/buy_orders/buy_order_confirmation.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace purchasing::buy_orders {

std::optional<Confirmation> read_confirmation(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT buyo_confirmado_data, buyo_confirmado_memo FROM Buy_Order WHERE buyo_pkey = $1",
      {order_key});
  if (rs.EOF_()) return std::nullopt;
  Confirmation c;
  const db::Value date = rs.Fields(0).Value();
  if (!date.is_null()) {
    c.date = date.to_date();
    c.memo = core::trimmed(rs, 1);
  }
  return c;
}

void save_confirmation(db::Connection& conn, const std::string& order_key, const Confirmation& c,
                       const std::string& database_upper, const std::string& session_id) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request_Confirm.cmdSave_Click()");
  conn.execute(
      "UPDATE Buy_Order SET buyo_confirmado_data = $1, buyo_confirmado_memo = $2"
      " WHERE buyo_pkey = $3",
      {c.date ? db::Value(*c.date) : db::Value::null(), vb::Trim(c.memo), order_key});
  if (database_upper == "QUENDA_CAMBUI" && c.date) {
    conn.execute(
        "UPDATE Sell_Order_Iten SET seli_selip_id = 1 WHERE seli_pkey IN (SELECT buoi_seli_fkey"
        " FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1)",
        {order_key});
    conn.execute(
        "INSERT INTO Sell_Order_Iten_Position_Log (soipl_seli_fkey, soipl_selip_id, soipl_data,"
        " soipl_sessa_id, soipl_observacoes) SELECT buoi_seli_fkey, 1, GETDATE(),"
        " NULLIF($2, '')::bigint, 'ALTERADO VIA VOQMARN - MANUTENÇÃO DE PC' FROM Buy_Order_Iten"
        " WHERE buoi_buyo_fkey = $1 AND buoi_seli_fkey IS NOT NULL ORDER BY buoi_pkey",
        {order_key, session_id});
  }
  tx.commit();
}

}  // namespace purchasing::buy_orders

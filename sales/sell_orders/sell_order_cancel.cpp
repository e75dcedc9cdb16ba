// Cancelling what is still open of a stored order, with the reason recorded as a CRM event, and
// bringing the order's reservations in line with what is left open.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_guard.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"

namespace {

constexpr const char* kSource = "Cls_Sell_Order.Cancelar_Pedido()";

bool cancel_authorised(const std::string& key, const std::string& reason) {
  const sales::OrderIdentity o = sales::order_identity(key);
  std::string memo = "Tentativa de Cancelamento de Pedido de Venda\r\nPedido: " + o.number +
                     "\r\nCliente: " + o.customer;
  if (!vb::Trim(reason).empty()) memo += "Motivo: " + reason;
  return sales::guarded_operation_allowed(
      {"ERP_PV_VALIDAR_CANC", "Cancelamento de Pedido não autorizada!",
       "LIBERA CANCELAMENTO DE PEDIDO", memo},
      o, key);
}

// The open quantity of each line becomes its cancelled quantity; its release and batches go.
void cancel_open_quantities(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT seli_pkey, COALESCE(seli_qty, 0), COALESCE(seli_qty, 0) - (COALESCE("
      "seli_qty_faturado, 0) + COALESCE(seli_qty_cancelado, 0)) FROM Sell_Order_Iten WHERE"
      " seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const double quantity = sales::number_of(rs.Fields(1).Value());
    const double open = sales::number_of(rs.Fields(2).Value());
    if (!((quantity > 0 && open > 0) || (quantity <= 0 && open < 0))) continue;
    const db::Value line = rs.Fields(0).Value();
    conn.execute(
        "UPDATE Sell_Order_Iten SET seli_qty_cancelado = seli_qty - COALESCE(seli_qty_faturado,"
        " 0), seli_qty_faturar = 0 WHERE seli_pkey = $1",
        {line});
    conn.execute("DELETE FROM Sell_Order_Iten_Fat_Series WHERE sift_seli_fkey = $1", {line});
  }
}

void record_reason(db::Connection& conn, const std::string& key, const std::string& reason) {
  const auto& add = sales::sell_order_services().add_crm_event;
  if (!add || vb::Trim(reason).empty()) return;
  db::Recordset rs = conn.open(
      "SELECT o.vivi_docu_numb FROM Sell_Order o JOIN Customer c ON c.cust_pkey ="
      " o.vivi_cust_fkey WHERE o.vivi_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return;
  const std::string number = core::text_of(rs, 0);
  const vb::DateTime now = conn.server_now();
  sales::CrmEvent e;
  e.vivi_pkey = key;
  e.start = now.date_part();
  e.end = vb::DateTime::from_day_number(
      vb::DateTime::day_number_of(now.year(), now.month(), now.day()) + 1);
  e.subject = "VOQMARN 5.0: ATENÇÃO! O PV " + number + " foi cancelado.";
  e.memo = "O pedido [" + number + "] foi cancelado às " +
           fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", now.day(), now.month(), now.year(),
                       now.hour(), now.minute(), now.second()) +
           " por " + Session().UserLogin + "\r\nMotivo: " + reason +
           "\r\n\r\n** MENSAGEM GERADA AUTOMATICAMENTE PELO SISTEMA **";
  e.owner_key = Session().SystemUserKey;
  add(conn, e);
}

}  // namespace

bool Cls_Sell_Order::Cancelar_Pedido(const std::string& sVivi_PKey, const std::string& sMotivo) {
  db::Connection& conn = Session().Connection();
  if (!cancel_authorised(sVivi_PKey, sMotivo)) return false;
  {
    Marn_Generic::TransactionScope tx(kSource);
    if (Marn_Generic::GetSetting("VIVI_CANCELAMENTO_ZERAR") == "1") {
      conn.execute(
          "UPDATE Sell_Order_Iten SET seli_qty = 0, seli_qty_cancelado = 0, seli_unit_pric = 0"
          " WHERE seli_vivi_fkey = $1 AND COALESCE(seli_qty_faturado, 0) = 0",
          {db::Value(sVivi_PKey)});
    } else {
      cancel_open_quantities(conn, sVivi_PKey);
    }
    record_reason(conn, sVivi_PKey, sMotivo);
    tx.commit();
  }
  Ajusta_Empenho(sVivi_PKey);
  Marn_Generic::EndWork();
  return true;
}

void Cls_Sell_Order::Ajusta_Empenho(const std::string& sVivi_PKey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT i.seli_pkey, i.seli_prod_fkey, i.seli_almx_fkey, COALESCE(i.seli_qty, 0) -"
      " (COALESCE(i.seli_qty_faturado, 0) + COALESCE(i.seli_qty_cancelado, 0)),"
      " m.moty_movi_esto, (SELECT l.stol_qty FROM Stock_Lock l WHERE l.stol_seli_fkey ="
      " i.seli_pkey ORDER BY l.stol_pkey LIMIT 1) FROM Sell_Order_Iten i JOIN Sell_Order o ON"
      " o.vivi_pkey ="
      " i.seli_vivi_fkey LEFT JOIN Moviment_Type m ON m.moty_pkey = o.vivi_moty_fkey"
      " WHERE o.vivi_pkey = $1 ORDER BY i.seli_orde, i.seli_pkey",
      {db::Value(sVivi_PKey)});
  stock::Stock_Reservations reservations;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string line = core::text_of(rs, 0), product = core::text_of(rs, 1),
                      warehouse = core::text_of(rs, 2);
    const db::Value moves = rs.Fields(4).Value();
    std::string serial;
    // Only a type that says it does not move stock counts as not moving it.
    if (!moves.is_null() && !core::flag(rs, 4)) {
      reservations.Clear_Lock(product, serial, "", "", line, "", "", warehouse);
      continue;
    }
    const double open = std::max(0.0, sales::number_of(rs.Fields(3).Value()));
    // Compared with what this line holds (read with the line: releasing another line leaves
    // this one's reservation as it was): another order's reservation of the same product
    // must not leave this line without its own.
    const db::Value line_lock = rs.Fields(5).Value();
    const double held = sales::cut_decimals(line_lock.is_null() ? 0 : line_lock.to_double(), 2);
    if (open == held) continue;
    reservations.Clear_Lock(product, serial, "", "", line, "", "", warehouse);
    if (open > 0 && !stock::Cls_Stock().IsVendaDireta(product)) {
      serial.clear();
      reservations.Add_Lock(product, open, serial, "", "", line, "", warehouse, "");
    }
  }
}

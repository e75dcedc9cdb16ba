#include "purchasing/buy_orders/browse/buy_order_followup_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/strings.h"

namespace purchasing::buy_orders::followup {

using db::Value;

db::Recordset open_receipt_items(db::Connection& conn, const std::vector<std::string>& orders) {
  std::vector<Value> params;
  std::string in;
  for (const std::string& key : orders) {
    params.emplace_back(key);
    in += (in.empty() ? "$" : ", $") + std::to_string(params.size());
  }
  if (in.empty()) in = "NULL";
  return conn.open(
      "SELECT buyo_docu_numb AS \"Pedido\", btrim(prod_bar__code) AS \"Código\", prod_desc AS"
      " \"Descrição\", prod_unit AS \"UN\", COALESCE(buoi_qty, 0) - (COALESCE(buoi_canc_qty, 0) +"
      " COALESCE(buoi_deli_qty, 0)) AS \"Qtde Pendente\", 0.00 AS \"Receber\", buoi_pkey,"
      " buyo_pkey FROM Buy_Order INNER JOIN Buy_Order_Iten ON buoi_buyo_fkey = buyo_pkey INNER"
      " JOIN Product ON buoi_prod_fkey = prod_pkey WHERE buoi_buyo_fkey IN (" +
          in + ") ORDER BY buyo_docu_numb, buoi_sequ, buoi_pkey",
      params);
}

ReceiptResult receive(db::Connection& conn, const std::vector<Receipt>& receipts,
                      const std::string& session_id) {
  std::vector<Receipt> sorted = receipts;
  // Items locked in key order, so two workstations receiving the same items never deadlock.
  std::sort(sorted.begin(), sorted.end(),
            [](const Receipt& a, const Receipt& b) { return a.item_key < b.item_key; });
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request_Baixa_Manual.cmdSalvar_Click()");
  for (const Receipt& r : sorted) {
    db::Recordset rs = conn.open(
        "SELECT COALESCE(buoi_qty, 0) - (COALESCE(buoi_canc_qty, 0) + COALESCE(buoi_deli_qty, 0))"
        " FROM Buy_Order_Iten WHERE buoi_pkey = $1 FOR UPDATE",
        {Value(r.item_key)});
    if (rs.EOF_()) {
      tx.rollback();
      return {ReceiptOutcome::ItemGone, r.item_key};
    }
    if (r.quantity > rs.Fields(0).Value().to_currency()) {
      tx.rollback();
      return {ReceiptOutcome::OverPending, r.item_key};
    }
    conn.execute(
        "UPDATE Buy_Order_Iten SET buoi_deli_qty = COALESCE(buoi_deli_qty, 0) + $2::numeric"
        " WHERE buoi_pkey = $1",
        {Value(r.item_key), Value(r.quantity.to_string())});
    conn.execute(
        "INSERT INTO Buy_Order_Iten_Deli_Manual (boidm_data, boidm_buoi_fkey, boidm_qtde,"
        " boidm_sessa_id) VALUES (GETDATE(), $1, $2::numeric, NULLIF($3, '')::bigint)",
        {Value(r.item_key), Value(r.quantity.to_string()), Value(vb::Trim(session_id))});
  }
  tx.commit();
  return {};
}

std::optional<OrderHeader> order_header(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(buyo_docu_numb), btrim(COALESCE(dist_alia, '')) FROM Buy_Order LEFT JOIN"
      " Distributor ON buyo_dist_fkey = dist_pkey WHERE buyo_pkey = $1",
      {Value(order_key)});
  if (rs.EOF_()) return std::nullopt;
  return OrderHeader{rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()};
}

db::Recordset open_delivery_items(db::Connection& conn, const std::string& order_key) {
  return conn.open(
      "SELECT btrim(prod_bar__code) AS \"Código\", prod_desc AS \"Produto\", prod_unit AS \"UN\","
      " buoi_qty AS \"Qtde\", buoi_deli_date AS \"Entrega\", (buoi_deli_date::date -"
      " GETDATE()::date) AS \"Dias\", buoi_pkey FROM Buy_Order_Iten INNER JOIN Buy_Order ON"
      " buoi_buyo_fkey = buyo_pkey INNER JOIN Product ON buoi_prod_fkey = prod_pkey WHERE"
      " buyo_pkey = $1 ORDER BY buoi_sequ, buoi_pkey",
      {Value(order_key)});
}

int set_delivery_dates(db::Connection& conn, const std::vector<DeliveryDate>& dates) {
  if (dates.empty()) return 0;
  Marn_Generic::TransactionScope tx(conn, "frmPedCompra_DataEntrega.cmdAlterar_Click()");
  int written = 0;
  for (const DeliveryDate& d : dates)
    written += static_cast<int>(
        conn.execute("UPDATE Buy_Order_Iten SET buoi_deli_date = $2 WHERE buoi_pkey = $1",
                     {Value(d.item_key), Value(d.date)}));
  tx.commit();
  return written;
}

}  // namespace purchasing::buy_orders::followup

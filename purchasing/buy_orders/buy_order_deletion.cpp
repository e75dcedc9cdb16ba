#include "purchasing/buy_orders/buy_order_deletion.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"

namespace purchasing::buy_orders {
namespace {

vb::Currency amount_of(db::Recordset rs) {
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

}  // namespace

bool delete_item(db::Connection& conn, const std::string& item_key) {
  const bool in_use =
      !conn.open(
               "SELECT 1 WHERE EXISTS (SELECT 1 FROM Fiscal_Document_In_Item_Buy_Order_Item"
               " WHERE fioi_buoi_fkey = $1) OR EXISTS (SELECT 1 FROM Requisition"
               " WHERE requ_buoi_fkey = $1)",
               {item_key})
           .EOF_();
  if (in_use) return false;
  return conn.execute("DELETE FROM Buy_Order_Iten WHERE buoi_pkey = $1", {item_key}) > 0;
}

DeleteOutcome delete_order(db::Connection& conn, const std::string& order_key) {
  Marn_Generic::TransactionScope tx(conn, "Cls_Buy_Order.Exclui_BuyOrder()");
  const auto items = core::first_column(
      conn.open("SELECT buoi_pkey FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1 ORDER BY buoi_pkey",
                {order_key}));
  for (const auto& item : items) {
    if (!delete_item(conn, item)) {
      tx.rollback();
      return DeleteOutcome::ItemInUse;
    }
  }
  const db::Value key(order_key);
  conn.execute(
      "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_buyo_fkey = $1)",
      {key});
  conn.execute(
      "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_buyo_fkey = $1)",
      {key});
  conn.execute(
      "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN (SELECT crmf_id FROM"
      " CRM_Follow_Up WHERE crmf_buyo_fkey = $1)",
      {key});
  conn.execute("DELETE FROM CRM_Follow_Up WHERE crmf_buyo_fkey = $1", {key});
  conn.execute("DELETE FROM QIX_Pedidos_Compra_Aprovacoes WHERE pcapr_buyo_fkey = $1", {key});
  conn.execute("DELETE FROM QIX_Buy_Order_Account WHERE borc_buyo_fkey = $1", {key});
  conn.execute(
      "DELETE FROM Pedido_Compra_Anexos WHERE pdcan_buyo_id IN (SELECT buyo_id FROM Buy_Order"
      " WHERE buyo_pkey = $1)",
      {key});
  // A requisition that names only the order would point at nothing afterwards.
  conn.execute("UPDATE Requisition SET requ_buyo_fkey = NULL WHERE requ_buyo_fkey = $1", {key});
  if (conn.execute("DELETE FROM Buy_Order WHERE buyo_pkey = $1", {key}) == 0) {
    tx.rollback();
    return DeleteOutcome::OrderGone;
  }
  tx.commit();
  return DeleteOutcome::Deleted;
}

vb::Currency ordered_balance(db::Connection& conn, const std::string& product_key) {
  return amount_of(conn.open(
      "SELECT COALESCE(sum(buoi_qty - (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0))),"
      " 0) FROM Buy_Order_Iten WHERE buoi_prod_fkey = $1"
      " AND buoi_qty - (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0)) > 0",
      {product_key}));
}

std::vector<OpenOrder> open_orders(db::Connection& conn, const std::string& product_key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(max(o.buyo_docu_numb::text), '')) AS Pedido,"
      " sum(i.buoi_qty - (COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty, 0))) AS"
      " Pendente, max(i.buoi_deli_date) AS Entrega"
      " FROM Buy_Order_Iten i JOIN Buy_Order o ON o.buyo_pkey = i.buoi_buyo_fkey"
      " WHERE i.buoi_prod_fkey = $1"
      " AND i.buoi_qty - (COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty, 0)) > 0"
      " GROUP BY i.buoi_buyo_fkey ORDER BY max(o.buyo_regi_date), i.buoi_buyo_fkey",
      {product_key});
  std::vector<OpenOrder> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value delivery = rs.Fields(2).Value();
    out.push_back({core::text_of(rs, 0), rs.Fields(1).Value().to_currency(),
                   delivery.is_null() ? vb::DateTime() : delivery.to_date()});
  }
  return out;
}

vb::Currency quantity_remaining(db::Connection& conn, const std::string& order_key) {
  return amount_of(conn.open(
      "SELECT sum(buoi_qty - COALESCE(buoi_deli_qty, 0)) AS total_pendente FROM Buy_Order_Iten"
      " WHERE buoi_buyo_fkey = $1",
      {order_key}));
}

vb::Currency value_remaining(db::Connection& conn, const std::string& order_key) {
  return amount_of(conn.open(
      "SELECT round(sum((buoi_qty - COALESCE(buoi_deli_qty, 0)) * COALESCE(buoi_unit_pric, 0)),"
      " 4) AS total_valor FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1",
      {order_key}));
}

}  // namespace purchasing::buy_orders

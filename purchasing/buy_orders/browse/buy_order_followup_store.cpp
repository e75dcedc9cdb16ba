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

std::vector<ReceiptLine> receipt_lines(db::Connection& conn,
                                       const std::vector<std::string>& orders) {
  std::vector<ReceiptLine> out;
  if (orders.empty()) return out;
  std::vector<Value> params;
  std::string in;
  for (const std::string& key : orders) {
    params.emplace_back(key);
    in += (in.empty() ? "$" : ", $") + std::to_string(params.size());
  }
  auto text = [](db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); };
  auto money = [](db::Recordset& rs, int i) {
    const Value v = rs.Fields(i).Value();
    return v.is_null() ? vb::Currency() : v.to_currency();
  };
  for (db::Recordset rs = conn.open(
           "SELECT buyo_docu_numb, prod_bar__code, buoi_prod_desc, buoi_qty, fioi_qty, fiin_code,"
           " fiin_date, buyo_pkey, fiin_pkey FROM Buy_Order_Iten INNER JOIN Product ON"
           " buoi_prod_fkey = prod_pkey INNER JOIN Fiscal_Document_In_Item_Buy_Order_Item ON"
           " buoi_pkey = fioi_buoi_fkey INNER JOIN Fiscal_Document_In_Item ON fioi_fiit_fkey ="
           " fiit_pkey INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey INNER JOIN"
           " Buy_Order ON buoi_buyo_fkey = buyo_pkey WHERE buoi_buyo_fkey IN (" +
               in + ") ORDER BY buyo_docu_numb, buoi_sequ, buoi_pkey, fiin_date, fiin_pkey",
           params);
       !rs.EOF_(); rs.MoveNext()) {
    ReceiptLine l{text(rs, 0), text(rs, 1), text(rs, 2), money(rs, 3), money(rs, 4), text(rs, 5)};
    if (rs.Fields(6).Value().kind() == vb::Variant::Kind::Date)
      l.date = rs.Fields(6).Value().as_date();
    l.order_key = text(rs, 7);
    l.document_key = text(rs, 8);
    out.push_back(std::move(l));
  }
  for (db::Recordset rs = conn.open(
           "SELECT buyo_docu_numb, btrim(prod_bar__code), prod_desc, buoi_qty, boidm_qtde,"
           " boidm_data, buyo_pkey FROM Buy_Order_Iten_Deli_Manual INNER JOIN Buy_Order_Iten ON"
           " boidm_buoi_fkey = buoi_pkey INNER JOIN Buy_Order ON buoi_buyo_fkey = buyo_pkey"
           " INNER JOIN Product ON buoi_prod_fkey = prod_pkey WHERE buoi_buyo_fkey IN (" +
               in + ") ORDER BY buyo_docu_numb, buoi_sequ, buoi_pkey, boidm_data, boidm_id",
           params);
       !rs.EOF_(); rs.MoveNext()) {
    ReceiptLine l{text(rs, 0), text(rs, 1), text(rs, 2), money(rs, 3), money(rs, 4)};
    if (rs.Fields(5).Value().kind() == vb::Variant::Kind::Date)
      l.date = rs.Fields(5).Value().as_date();
    l.order_key = text(rs, 6);
    l.manual = true;
    out.push_back(std::move(l));
  }
  return out;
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

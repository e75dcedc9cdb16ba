#include "products/store/product_history_store.h"

namespace products {

db::Recordset read_inbound_history(db::Connection& conn, const std::string& product_key,
                                   bool purchases_only) {
  return conn.open(
      std::string(
          "SELECT DISTINCT fiin_in___date AS \"Entrada\", moty_code || '-' || moty_desc AS "
          "\"Movimento\","
          " fiin_code AS \"Nota\", dist_desc AS \"Emitente\", fiit_qty AS \"Qtde\","
          " fiit_unit_pric AS \"Unitário\", fiit_qty * fiit_unit_pric AS \"Total Produto\","
          " fiit_tax2_rate AS \"%IPI\", fiit_unit_cust AS \"Custo Unit\""
          " FROM Fiscal_Document_In_Item INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey ="
          " fiin_pkey INNER JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey"
          " INNER JOIN Distributor ON fiin_dist_fkey = dist_pkey WHERE fiit_prod_fkey = $1") +
          (purchases_only ? " AND moty_compra = 1" : "") +
          " ORDER BY 1 DESC, 3, 4, 5, 6, 2, 7, 8, 9 LIMIT 20",
      {db::Value(product_key)});
}

db::Recordset read_sales_invoice_history(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT DISTINCT fiou_date AS \"Emissão\", fiou_docu_numb AS \"Nota\","
      " cust_desc AS \"Destinatário\", fiot_qty AS \"Qtde\", fiot_unit_pric AS \"Unitário\","
      " fiot_qty * fiot_unit_pric AS \"Total Produto\", TRIM(sell_alia) AS \"Vendedor\""
      " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " INNER JOIN Seller ON fiou_sell_fkey = sell_pkey"
      " WHERE fiot_prod_fkey = $1 AND moty_venda = 1 AND fiou_stat = '4'"
      " ORDER BY 1 DESC, 2, 3, 4, 5, 6, 7 LIMIT 20",
      {db::Value(product_key)});
}

db::Recordset read_sales_order_history(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT DISTINCT vivi_regi_date AS \"Emissão\", vivi_docu_numb AS \"Nota\","
      " cust_desc AS \"Destinatário\", seli_qty_total AS \"Qtde\","
      " seli_unit_pric AS \"Unitário\", seli_qty_total * seli_unit_pric AS \"Total Produto\""
      " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey"
      " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
      " WHERE seli_prod_fkey = $1 AND moty_venda = 1 ORDER BY 1 DESC, 2, 3, 4, 5, 6 LIMIT 20",
      {db::Value(product_key)});
}

db::Recordset read_budget_history(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT DISTINCT sebu_regi_date AS \"Emissão\", sebu_docu_numb AS \"Nota\","
      " cust_desc AS \"Destinatário\", sebi_qty_total AS \"Qtde\","
      " sebi_unit_pric AS \"Unitário\", sebi_qty_total * sebi_unit_pric AS \"Total Produto\""
      " FROM Sell_Order_Budget_Iten INNER JOIN Sell_Order_Budget ON sebi_sebu_fkey = sebu_pkey"
      " INNER JOIN Moviment_Type ON sebu_moty_fkey = moty_pkey"
      " INNER JOIN Customer ON sebu_cust_fkey = cust_pkey"
      " WHERE sebi_prod_fkey = $1 AND moty_venda = 1 ORDER BY 1 DESC, 2, 3, 4, 5, 6 LIMIT 20",
      {db::Value(product_key)});
}

db::Recordset read_ordered_balance(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT TRIM(buyo_docu_numb) AS \"Pedido\", buyo_regi_date AS \"Emissão\","
      " dist_desc AS \"Fornecedor\","
      " buoi_qty - (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0))"
      " AS \"Saldo Pendente\", buoi_deli_date AS \"Entrega\""
      " FROM Buy_Order_Iten INNER JOIN Buy_Order ON buoi_buyo_fkey = buyo_pkey"
      " INNER JOIN Distributor ON buyo_dist_fkey = dist_pkey WHERE buoi_prod_fkey = $1"
      " AND buoi_qty > COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0)"
      " ORDER BY buoi_deli_date, buyo_docu_numb, buoi_pkey",
      {db::Value(product_key)});
}

db::Recordset read_last_purchase_entry(db::Connection& conn, const std::string& product_key,
                                       vb::DateTime day_end, bool deduct_icms) {
  return conn.open(
      "SELECT fiin_code, trunc(COALESCE(fiit_unit_cust, 0), 2),"
      " (COALESCE(fiit_unit_pric, 0) * fiit_qty + COALESCE(fiit_fret_rate, 0)"
      "  + COALESCE(fiit_fina_rate, 0) + COALESCE(fiit_segu_rate, 0) - COALESCE(fiit_desc_rate, 0)"
      "  + COALESCE(fiit_subst_trib_rate, 0) - CASE WHEN $3 THEN COALESCE(fiit_icms_valor, 0)"
      "  ELSE 0 END) / NULLIF(fiit_qty, 0)"
      " FROM Fiscal_Document_In_Item"
      " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
      " INNER JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey"
      " WHERE fiit_prod_fkey = $1 AND moty_compra = 1 AND fiin_in___date <= $2"
      " ORDER BY fiin_date DESC, fiin_pkey DESC, fiit_pkey DESC LIMIT 1",
      {db::Value(product_key), db::Value(day_end), db::Value(deduct_icms)});
}

db::Recordset read_average_entry_price(db::Connection& conn, const std::string& product_key,
                                       bool ranged, vb::DateTime start, vb::DateTime end) {
  return conn.open(
      "SELECT round(AVG(fiit_unit_pric), 2) FROM Fiscal_Document_In_Item"
      " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
      " WHERE fiit_prod_fkey = $1 AND (NOT $2 OR fiin_date BETWEEN $3 AND $4)",
      {db::Value(product_key), db::Value(ranged), db::Value(start), db::Value(end)});
}

db::Recordset read_average_entry_prices(db::Connection& conn,
                                        const std::vector<std::string>& product_keys) {
  std::string list;
  for (const std::string& k : product_keys) list += (list.empty() ? "" : "\x1f") + k;
  return conn.open(
      "SELECT k AS produto, (SELECT round(AVG(fiit_unit_pric), 2) FROM Fiscal_Document_In_Item"
      " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey WHERE fiit_prod_fkey = k)"
      " AS preco FROM unnest(string_to_array($1::text, chr(31))::citext[]) AS k",
      {db::Value(list)});
}

}  // namespace products

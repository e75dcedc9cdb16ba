#include "production/reservation/active_reservations.h"

#include "production/orders/op_sql.h"

namespace production {

std::optional<ProductHeading> product_heading(const std::string& prod_pkey) {
  db::Recordset rs = sql::conn().open(
      "SELECT btrim(prod_bar__code), btrim(prod_desc), btrim(prod_unit) FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ProductHeading{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

db::Recordset active_reservations(const std::string& prod_pkey) {
  // A production order made for several items shows the first of them (by item key).
  return sql::conn().open(
      "SELECT CASE WHEN l.stol_seli_fkey IS NOT NULL THEN 'Pedido de Venda' WHEN l.stol_poit_fkey"
      " IS NOT NULL THEN 'Ordem de Produção' ELSE '?? ERRO ??' END AS \"Entidade\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN v.vivi_docu_numb WHEN l.stol_poit_fkey IS NOT"
      " NULL THEN p.pror_docu_numb ELSE '?? ERRO ??' END AS \"Documento\","
      " l.stol_qty AS \"Saldo Empenhado\", l.stol_regi_date AS \"Empenho Em\","
      " a.almx_desc AS \"Almoxarifado\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN si.seli_deli_date ELSE d.seli_deli_date END"
      " AS \"Data Entrega\","
      " btrim(CASE WHEN l.stol_seli_fkey IS NOT NULL THEN c.cust_alia ELSE d.cust_alia END) AS"
      " \"Cliente\", l.stol_comp_name AS \"PC de Origem\", p.pror_pkey, v.vivi_pkey"
      " FROM Stock_Lock l JOIN Stock s ON s.stoc_pkey = l.stol_stoc_fkey"
      " JOIN Almoxarifados a ON a.almx_pkey = s.stoc_almx_fkey"
      " LEFT JOIN Sell_Order_Iten si ON si.seli_pkey = l.stol_seli_fkey"
      " LEFT JOIN Sell_Order v ON v.vivi_pkey = si.seli_vivi_fkey"
      " LEFT JOIN Customer c ON c.cust_pkey = v.vivi_cust_fkey"
      " LEFT JOIN Production_Order_Moviment_Itens i ON i.poit_pkey = l.stol_poit_fkey"
      " LEFT JOIN Production_Order p ON p.pror_pkey = i.poit_pror_fkey"
      " LEFT JOIN LATERAL (SELECT di.seli_deli_date, dc.cust_alia FROM"
      " Production_Order_Dependency dp LEFT JOIN Sell_Order_Iten di ON di.seli_pkey ="
      " dp.podp_seli_fkey LEFT JOIN Sell_Order dv ON dv.vivi_pkey = dp.podp_vivi_fkey"
      " LEFT JOIN Customer dc ON dc.cust_pkey = dv.vivi_cust_fkey WHERE dp.podp_pror_fkey ="
      " p.pror_pkey ORDER BY dp.podp_seli_fkey NULLS LAST, dp.podp_pkey LIMIT 1) d ON true"
      " WHERE s.stoc_prod_fkey = $1 ORDER BY l.stol_regi_date, l.stol_pkey",
      {db::Value(prod_pkey)});
}

}  // namespace production

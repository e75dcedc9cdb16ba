#include "products/store/product_purchase_figures_store.h"

#include "platform/vb/strings.h"

namespace products::store {

long refresh_last_purchase_figures(db::Connection& conn, const std::string& condition,
                                   std::vector<db::Value> params) {
  params.emplace_back(std::string("01999999"));
  const std::string family = "$" + std::to_string(params.size());
  const std::string filter = vb::Trim(condition).empty() ? "" : " AND (" + condition + ")";
  // The newest purchase item first (by document date, then by key for one stable answer);
  // the sales counted from that moment, to the second.
  return static_cast<long>(conn.execute(
      "UPDATE Product T SET prod_last_fiin_date = lp.fiin_date,"
      " prod_acum_buy = COALESCE(lp.fiit_qty, 0),"
      " prod_last_fiin_cust = CASE WHEN lp.found THEN lp.fiit_unit_pric"
      " ELSE T.prod_last_fiin_cust END,"
      " prod_acum_sell = CASE WHEN lp.found THEN COALESCE((SELECT SUM(O.fiot_qty)"
      " FROM Fiscal_Document_Out_Item O JOIN Fiscal_Document_Out D ON D.fiou_pkey ="
      " O.fiot_fiou_fkey JOIN Moviment_Type M ON M.moty_pkey = D.fiou_moty_fkey"
      " WHERE O.fiot_prod_fkey = c.prod_pkey AND M.moty_venda = 1"
      " AND D.fiou_date >= date_trunc('second', lp.fiin_date)), 0) ELSE 0 END"
      " FROM (SELECT DISTINCT product.prod_pkey FROM Product product JOIN Stock stock"
      " ON stock.stoc_prod_fkey = product.prod_pkey WHERE COALESCE(product.prod_fal3_fkey, '')"
      " <> " +
          family + filter +
          ") c LEFT JOIN LATERAL (SELECT true AS found, H.fiin_date, I.fiit_qty, I.fiit_unit_pric"
          " FROM Fiscal_Document_In_Item I JOIN Fiscal_Document_In H ON H.fiin_pkey ="
          " I.fiit_fiin_fkey JOIN Moviment_Type M ON M.moty_pkey = H.fiin_moty_fkey"
          " WHERE I.fiit_prod_fkey = c.prod_pkey AND M.moty_compra = 1"
          " ORDER BY H.fiin_date DESC NULLS LAST, I.fiit_pkey DESC LIMIT 1) lp ON true"
          " WHERE T.prod_pkey = c.prod_pkey",
      params));
}

}  // namespace products::store

#include "services/console/os_report_store.h"

#include "core/session_context.h"
#include "platform/db/connection.h"
#include "services/orders/os_sql.h"

namespace services::console {

using os_sql::conn;

std::vector<std::pair<std::string, std::string>> report_employees() {
  db::Recordset rs = conn().open(
      "SELECT empl_pkey, UPPER(btrim(COALESCE(empl_desc::text, ''))) AS empl_desc"
      " FROM Employee ORDER BY empl_desc, empl_pkey");
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(rs.Fields(1).Value().text_or_empty(), rs.Fields(0).Value().text_or_empty());
  return out;
}

void mark_preferred_suppliers() {
  conn().execute("UPDATE Product SET prod_jo22 = NULL");
  conn().execute(
      "UPDATE Product p SET prod_jo22 = q.proq_dist_fkey FROM (SELECT DISTINCT ON"
      " (proq_prod_fkey) proq_prod_fkey, proq_dist_fkey FROM Product_Quotation WHERE"
      " proq_preferencial = 1 ORDER BY proq_prod_fkey, proq_pkey) q WHERE q.proq_prod_fkey ="
      " p.prod_pkey");
}

void prepare_quenda_report() {
  conn().execute("UPDATE Product SET prod_jo21 = LEFT(RTRIM(LTRIM(prod_bar__code)), 2)");
  conn().execute(
      "UPDATE OS o SET oser_joke_data_01 = d.seli_deli_date FROM (SELECT DISTINCT ON"
      " (p.prod_pkey) p.prod_pkey, i.seli_deli_date FROM Product p JOIN Sell_Order_Iten i ON"
      " i.seli_prod_bar__code = p.prod_bar__code JOIN Sell_Order s ON s.vivi_pkey ="
      " i.seli_vivi_fkey WHERE p.prod_jo21 = 'PV' AND btrim(s.vivi_docu_numb::text) LIKE"
      " substr(p.prod_bar__code::text, 4, 3) || '%' AND right(btrim(s.vivi_docu_numb::text),"
      " 1) <> 'D' ORDER BY p.prod_pkey, i.seli_pkey) d WHERE d.prod_pkey = o.oser_prod_fkey");
  conn().execute(
      "UPDATE OS o SET oser_joke_numero_01 = COALESCE((SELECT SUM(CASE WHEN i.osit_sai_nota = 1"
      " AND COALESCE(p.prod_service, 0) = 0 THEN i.osit_qtde * i.osit_unit_price WHEN"
      " i.osit_sai_nota = 0 THEN -(i.osit_qtde * i.osit_unit_price) ELSE 0 END) FROM OS_Itens i"
      " LEFT JOIN Product p ON p.prod_pkey = i.osit_prod_fkey WHERE i.osit_oser_fkey ="
      " o.oser_pkey), 0)");
}

}  // namespace services::console

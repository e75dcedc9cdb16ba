#include "services/console/os_report_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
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

// One statement, so no print in between ever reads the marks half rewritten; a product whose
// mark stands is not written again.
void mark_preferred_suppliers() {
  conn().execute(
      "UPDATE Product p SET prod_jo22 = q.dist FROM (SELECT x.prod_pkey, (SELECT"
      " proq_dist_fkey FROM Product_Quotation WHERE proq_prod_fkey = x.prod_pkey AND"
      " proq_preferencial IS TRUE ORDER BY proq_pkey LIMIT 1) AS dist FROM Product x) q WHERE"
      " q.prod_pkey = p.prod_pkey AND p.prod_jo22 IS DISTINCT FROM q.dist");
}

// The three statements in one transaction, so a print on another workstation reads either the
// values before or after them.
void prepare_quenda_report() {
  Marn_Generic::TransactionScope tx("frmOS_Report.Quenda");
  conn().execute("UPDATE Product SET prod_jo21 = LEFT(RTRIM(LTRIM(prod_bar__code)), 2)");
  conn().execute(
      "UPDATE OS o SET oser_joke_data_01 = d.seli_deli_date FROM (SELECT DISTINCT ON"
      " (p.prod_pkey) p.prod_pkey, i.seli_deli_date FROM Product p JOIN Sell_Order_Iten i ON"
      " i.seli_prod_bar__code = p.prod_bar__code JOIN Sell_Order s ON s.vivi_pkey ="
      " i.seli_vivi_fkey WHERE p.prod_jo21 = 'PV' AND starts_with(btrim(s.vivi_docu_numb::text),"
      " substr(p.prod_bar__code::text, 4, 3)) AND right(btrim(s.vivi_docu_numb::text), 1) <>"
      " 'D' ORDER BY p.prod_pkey, i.seli_pkey) d WHERE d.prod_pkey = o.oser_prod_fkey");
  conn().execute(
      "UPDATE OS o SET oser_joke_numero_01 = COALESCE((SELECT SUM(CASE WHEN i.osit_sai_nota = 1"
      " AND COALESCE(p.prod_service, 0) = 0 THEN i.osit_qtde * i.osit_unit_price WHEN"
      " i.osit_sai_nota = 0 THEN -(i.osit_qtde * i.osit_unit_price) ELSE 0 END) FROM OS_Itens i"
      " LEFT JOIN Product p ON p.prod_pkey = i.osit_prod_fkey WHERE i.osit_oser_fkey ="
      " o.oser_pkey), 0)");
  tx.commit();
}

}  // namespace services::console

/*
 * Runs two read-only checks for a branch on the session's connection, one handed back as an open
 * recordset and the other as a list of pairs.
 */
#include "sales/counter_sale/cash_desk/opening_checks_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace sales::cash_desk {

// Whole dates are subtracted, so 90 days is left out and 91 is in. ORDER BY 4 means the fourth
// column, "Dias", and must follow it if the columns move.
db::Recordset old_ready_service_orders(const std::string& branch) {
  return Session().Connection().open(
      "SELECT o.oser_abertura AS \"Abertura\", o.oser_docu_numb AS \"OS\","
      " c.cust_alia AS \"Cliente\", (GETDATE()::date - o.oser_abertura::date) AS \"Dias\""
      " FROM OS o LEFT JOIN Customer c ON c.cust_pkey = o.oser_cust_fkey"
      " WHERE o.oser_site = $1 AND o.oser_osst_fkey = '015'"
      " AND GETDATE()::date - o.oser_abertura::date > 90"
      " ORDER BY 4 DESC, o.oser_docu_numb",
      {db::Value(branch)});
}

// The label log is kept by product and price, so a price change from 10 to 12 lists all of the
// product's batches in that warehouse until a label at 12 is logged. Null prices compare as 0.
std::vector<std::pair<std::string, std::string>> batches_to_relabel(const std::string& branch) {
  std::vector<std::pair<std::string, std::string>> out;
  db::Recordset rs = Session().Connection().open(
      "SELECT l.loax_prod_fkey, l.loax_numero FROM Lote_Almoxarifado l"
      " JOIN Product p ON p.prod_pkey = l.loax_prod_fkey"
      " WHERE l.loax_almx_fkey = (SELECT btrim(site_almx_padrao::text) FROM Site"
      "  WHERE site_code = $1 ORDER BY site_pkey LIMIT 1)"
      " AND NOT EXISTS (SELECT 1 FROM Produto_Etiqueta_Log g WHERE g.pretl_prod_fkey ="
      "  p.prod_pkey AND round(COALESCE(g.pretl_preco, 0), 2) ="
      "  round(COALESCE(p.prod_sell_price, 0), 2))"
      " ORDER BY btrim(p.prod_bar__code::text), l.loax_numero",
      {db::Value(branch)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::text_of(rs, "loax_prod_fkey"), core::text_of(rs, "loax_numero"));
  return out;
}

}  // namespace sales::cash_desk

/*
 * Fills the fabric work table with SQL, hands the demonstrations rebuild to Mod_Specific_Customer,
 * and builds the warehouse clause for the demonstrations report. The tables are shared, so a
 * rebuild has to be finished before the report that reads its table is run.
 */
#include "analytics/screens/invoicing/pending_returns_store.h"

#include "core/data/marn_generic_transaction.h"
#include "forms/reports/report_selection_formula.h"
#include "forms/screens/reports/report_selection.h"
#include "invoicing/workbench/pending_demonstrations.h"
#include "platform/db/connection.h"

namespace analytics::invoicing_reports {

// The lateral sum has no GROUP BY, so it gives one row even for an item with no returns, which
// then counts in full. With 10 shipped, 4 and 3 returned, and 2 more on a document of status 6, 10
// - 7 = 3 stay pending; at 0 the item drops out.
long Gerar_Report_Tecidos_Pendente(db::Connection& conn) {
  Marn_Generic::TransactionScope tx(
      conn, "frmFiscal_Document_Out_Seri_Report.Gerar_Report_Tecidos_Pendente()");
  // A second rebuild waits for the first instead of deleting before the first one's rows exist.
  conn.execute("LOCK TABLE Report_Tecidos_Pendente IN EXCLUSIVE MODE");
  // DELETE, unlike TRUNCATE, lets plain reads continue beside the EXCLUSIVE lock; they see the old
  // rows until the commit.
  conn.execute("DELETE FROM Report_Tecidos_Pendente");
  // The quantity brought back: the return items of documents not cancelled, whatever their
  // movement type or date; the shipment's own status does not matter.
  const long rows = conn.execute(
      "INSERT INTO Report_Tecidos_Pendente (rptc_pkey, rptc_site, rptc_fiot_pkey,"
      " rptc_fiot_fiou_fkey, rptc_fiot_qty, rptc_qtde_pendente, rptc_kard_almx)"
      " SELECT NEWID(), d.fiou_site, i.fiot_pkey, i.fiot_fiou_fkey, i.fiot_qty,"
      " COALESCE(i.fiot_qty, 0) - r.qty, k.kard_almx_fkey"
      " FROM Fiscal_Document_Out_Item i"
      " INNER JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
      " INNER JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " LEFT JOIN Kardex k ON k.kard_pkey::text = i.fiot_kard_fkey"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM(ri.fiot_qty), 0) AS qty"
      "   FROM Fiscal_Document_Out_Item ri INNER JOIN Fiscal_Document_Out rd"
      "   ON rd.fiou_pkey = ri.fiot_fiou_fkey WHERE ri.fiot_retorno_remessa_fiot_fkey = i.fiot_pkey"
      "   AND COALESCE(rd.fiou_stat, '') <> '6') r"
      " WHERE m.moty_tipo = 'S' AND m.moty_pkey IN ($1, $2)"
      " AND COALESCE(i.fiot_qty, 0) - r.qty > 0",
      {db::Value(kFabricShipments[0]), db::Value(kFabricShipments[1])});
  tx.commit();
  return rows;
}

void rebuild_pending_demonstrations() {
  Mod_Specific_Customer::Gerar_Report_Demonstracao_Pendente();
}

// The null test is needed because an equality with a null field does not match. The outer
// parentheses keep the OR together when the clause is joined to others with AND.
std::string demonstration_warehouse_formula(const std::string& warehouse) {
  const std::string field = "{Report_Demonstracao_Pendente.rpdm_kard_almx}";
  return "(ISNULL(" + field + ") OR " + field + " = " + report_selection::quoted(warehouse) + ")";
}

}  // namespace analytics::invoicing_reports

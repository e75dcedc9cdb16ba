#include "invoicing/workbench/pending_demonstrations.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"

namespace Mod_Specific_Customer {

void Gerar_Report_Demonstracao_Pendente() {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Mod_Specific_Customer.Gerar_Report_Demonstracao_Pendente()");
  // A second rebuild waits for the first instead of deleting before the first one's rows exist.
  conn.execute("LOCK TABLE Report_Demonstracao_Pendente IN EXCLUSIVE MODE");
  conn.execute("DELETE FROM Report_Demonstracao_Pendente");
  // The returned quantity of a shipped item: its non-cancelled return items.
  conn.execute(
      "INSERT INTO Report_Demonstracao_Pendente SELECT NEWID(), d.fiou_site, i.fiot_pkey,"
      " i.fiot_fiou_fkey, i.fiot_qty, i.fiot_qty - r.qty, k.kard_almx_fkey"
      " FROM Fiscal_Document_Out_Item i"
      " INNER JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
      " INNER JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " LEFT JOIN Kardex k ON k.kard_pkey::text = i.fiot_kard_fkey"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM(ri.fiot_qty), 0) AS qty"
      "   FROM Fiscal_Document_Out_Item ri INNER JOIN Fiscal_Document_Out rd ON rd.fiou_pkey ="
      "   ri.fiot_fiou_fkey WHERE ri.fiot_retorno_remessa_fiot_fkey = i.fiot_pkey"
      "   AND COALESCE(rd.fiou_stat, '') <> '6') r"
      " WHERE m.moty_tipo = 'S' AND m.moty_pkey IN ('010015', '010016')"
      " AND COALESCE(i.fiot_qty, 0) - r.qty > 0");
  tx.commit();
}

}  // namespace Mod_Specific_Customer

namespace invoicing::workbench {

std::string order_customer(const std::string& vivi_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT btrim(vivi_cust_fkey) FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(vivi_pkey)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

long pending_demonstrations_of(const std::string& cust_pkey) {
  return Session()
      .Connection()
      .open(
          "SELECT COUNT(*) FROM Report_Demonstracao_Pendente INNER JOIN Fiscal_Document_Out ON"
          " rpdm_fiot_fiou_fkey = fiou_pkey INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
          " WHERE cust_pkey = $1",
          {db::Value(cust_pkey)})
      .Fields(0)
      .Value()
      .to_long();
}

}  // namespace invoicing::workbench

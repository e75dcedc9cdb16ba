/*
 * Rebuilds one session's rows in the work table that the contract-price reports read, and gives
 * the condition that limits a report to them. The rebuild comes first, then the report runs with
 * the formula for the same session value. Deleting and inserting share one transaction, so a
 * failure between them does not leave the session without its old rows.
 */
#include "analytics/screens/report_selection/contract_price_store.h"

#include "core/data/marn_generic_transaction.h"
#include "forms/reports/report_selection_formula.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/db/connection.h"

namespace analytics::report_selection {

void Gerar_Preco_Contrato(db::Connection& conn, const std::vector<std::string>& customers,
                          const std::string& session) {
  // The session takes $1 for good, since the INSERT selects it by that number; customers follow
  // from $2, so two of them give "$2,$3".
  std::vector<db::Value> params{db::Value(session)};
  std::string chosen;
  for (const std::string& key : customers) {
    params.emplace_back(key);
    chosen += (chosen.empty() ? "$" : ",$") + std::to_string(params.size());
  }
  Marn_Generic::TransactionScope tx(conn, "frmCustomer_Report.Gerar_Preco_Contrato");
  conn.execute(
      "DELETE FROM Rel_Contract_Price WHERE cntr_sessa_id = $1 OR cntr_sessa_id IN ("
      " SELECT sessa_id::text FROM VOQ_Sessao WHERE sessa_logon_inicio <= GETDATE() - interval"
      " '1 day')",
      {db::Value(session)});
  // The customer's own reference: of several rows for one product, the last by key.
  conn.execute(
      "INSERT INTO Rel_Contract_Price (cntr_pkey, cntr_prod_fkey, cntr_cust_fkey, cntr_pric,"
      " cntr_referencia, cntr_descricao, cntr_sessa_id)"
      " SELECT NEWID(), prod_pkey, cupr_cust_fkey, cupr_pric,"
      " COALESCE(btrim(own.cusp_refe::text), ''), COALESCE(btrim(own.cusp_prod_desc::text), ''), $1"
      " FROM Product INNER JOIN Customer_Price ON prod_pkey = cupr_prod_fkey"
      " LEFT JOIN LATERAL (SELECT cusp_refe, cusp_prod_desc FROM Customer_Product"
      "  WHERE cusp_prod_fkey = prod_pkey AND cusp_cust_fkey = cupr_cust_fkey"
      "  ORDER BY cusp_pkey DESC LIMIT 1) own ON true" +
          (chosen.empty() ? std::string() : " WHERE cupr_cust_fkey IN (" + chosen + ")"),
      params);
  // Both statements take effect here, after the insert has succeeded.
  tx.commit();
}

// Quoted because the session is stored as text.
std::string contract_price_session_formula(const std::string& session) {
  return "{Rel_Contract_Price.cntr_sessa_id} = " + report_selection::quoted(session);
}

}  // namespace analytics::report_selection

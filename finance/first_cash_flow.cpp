#include "finance/first_cash_flow.h"

#include "core/settings/marn_generic_settings.h"

namespace finance {

bool seed_first_cash_flow(db::Connection& conn) {
  if (!conn.open("SELECT 1 FROM Cash_Flow LIMIT 1").EOF_()) return false;
  conn.execute(
      "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
      " ($1, '0001', 'RECEITA DE VENDAS', 'I'), ($2, '0002', 'COMPRA DE MERCADORIAS', 'D')",
      {db::Value(kSalesCashFlowKey), db::Value(kPurchasesCashFlowKey)});
  Marn_Generic::FillEmptySetting(conn, "CASH_FLOW_DEFAULT", kSalesCashFlowKey);
  Marn_Generic::FillEmptySetting(conn, "CASH_FLOW_DEFAULT_TOPA", kPurchasesCashFlowKey);
  return true;
}

}  // namespace finance

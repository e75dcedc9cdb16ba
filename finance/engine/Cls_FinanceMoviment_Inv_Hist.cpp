#include "finance/engine/Cls_FinanceMoviment_Inv_Hist.h"

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

// The cash-desk account of this workstation, NULL when it has none of its own.
db::Value cash_desk(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT btrim(csac_pkey) FROM Cashdesk_Account_Specific WHERE csac_comp_name = $1 ORDER BY"
      " csac_pkey LIMIT 1",
      {vb::Trim(Session().Computer)});
  if (rs.EOF_() || rs.Fields(0).Value().text_or_empty().empty()) return db::Value::null();
  return rs.Fields(0).Value();
}

}  // namespace

bool Cls_FinanceMoviment_Inv_Hist::Add_ToReceive(const std::string& Tore_Fkey,
                                                 const std::string& Fiou_Fkey, bool Baixa_Carteira,
                                                 const std::string& sSerie) {
  const std::string invoice = vb::Trim(Fiou_Fkey);
  conn_->execute(
      "INSERT INTO Invoice_Moviment_Day (invd_pkey, invd_data_regi, invd_fiou_fkey, invd_tore_fkey,"
      " invd_pay_carteira, invd_seri, invd_csac_fkey) VALUES (NEWID(), GETDATE(), $1, $2, $3, $4,"
      " $5)",
      {invoice.empty() ? db::Value::null() : db::Value(invoice), Tore_Fkey, Baixa_Carteira ? 1 : 0,
       engine::key_or_null(sSerie), cash_desk(*conn_)});
  return true;
}

bool Cls_FinanceMoviment_Inv_Hist::Add_ToPay(const std::string& Topa_Fkey) {
  conn_->execute(
      "INSERT INTO Invoice_Moviment_Day (invd_pkey, invd_data_regi, invd_fiou_fkey, invd_tore_fkey,"
      " invd_topa_fkey, invd_pay_carteira, invd_seri, invd_csac_fkey) VALUES (NEWID(), GETDATE(),"
      " NULL, NULL, $1, 0, NULL, $2)",
      {Topa_Fkey, cash_desk(*conn_)});
  return true;
}

}  // namespace finance

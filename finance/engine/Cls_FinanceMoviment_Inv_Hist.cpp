#include "finance/engine/Cls_FinanceMoviment_Inv_Hist.h"

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

// The cash-desk account of this workstation, read by the INSERT itself ($n: the workstation's
// name): NULL when it has none of its own.
std::string cash_desk(int n) {
  const std::string p = "$" + std::to_string(n);
  return "(SELECT NULLIF(btrim(csac_pkey), '') FROM Cashdesk_Account_Specific WHERE"
         " csac_comp_name = " +
         p + " ORDER BY csac_pkey LIMIT 1)";
}

}  // namespace

bool Cls_FinanceMoviment_Inv_Hist::Add_ToReceive(const std::string& Tore_Fkey,
                                                 const std::string& Fiou_Fkey, bool Baixa_Carteira,
                                                 const std::string& sSerie) {
  const std::string invoice = vb::Trim(Fiou_Fkey);
  conn_->execute(
      "INSERT INTO Invoice_Moviment_Day (invd_pkey, invd_data_regi, invd_fiou_fkey, invd_tore_fkey,"
      " invd_pay_carteira, invd_seri, invd_csac_fkey) VALUES (NEWID(), GETDATE(), $1, $2, $3, "
      "$4, " +
          cash_desk(5) + ")",
      {invoice.empty() ? db::Value::null() : db::Value(invoice), Tore_Fkey, Baixa_Carteira ? 1 : 0,
       engine::key_or_null(sSerie), vb::Trim(Session().Computer)});
  return true;
}

bool Cls_FinanceMoviment_Inv_Hist::Add_ToPay(const std::string& Topa_Fkey) {
  conn_->execute(
      "INSERT INTO Invoice_Moviment_Day (invd_pkey, invd_data_regi, invd_fiou_fkey, invd_tore_fkey,"
      " invd_topa_fkey, invd_pay_carteira, invd_seri, invd_csac_fkey) VALUES (NEWID(), GETDATE(),"
      " NULL, NULL, $1, 0, NULL, " +
          cash_desk(2) + ")",
      {Topa_Fkey, vb::Trim(Session().Computer)});
  return true;
}

}  // namespace finance

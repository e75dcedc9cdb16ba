#include "invoicing/run/title_settlement.h"

#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "invoicing/run/installment_split.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/convert.h"

namespace invoicing {

bool post_title_movement(db::Connection& conn, const std::string& title, const std::string& mofi,
                         vb::Currency value, const std::string& memo,
                         const std::string& bank_move) {
  if (mofi.empty()) return false;
  finance::TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = mofi;
  m.AccountPkey = title;
  m.BankMovimentPkey = bank_move;
  m.Value = value;
  m.Memo = memo;
  try {
    return finance::Cls_FinanceMoviment(conn).Add_Account_Moviment(m, false);
  } catch (const std::exception&) {
    return false;
  }
}

vb::Currency post_title_fee(db::Connection& conn, const std::string& title, vb::Currency value,
                            const std::string& fee_type, vb::Currency rate, const char* failure) {
  if (fee_type.empty()) return value;
  const std::string memo =
      "MARN: MOVIMENTADO " + vb::number_text(rate) + "% SOBRE VALOR DA EMISSÃO";
  if (!post_title_movement(conn, title, fee_type, card_fee(value, rate), memo, "")) {
    throw RunStop(failure);
  }
  db::Recordset rs = conn.open("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1",
                               {db::Value(title)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return {};
  return cut_cents(rs.Fields(0).Value().to_currency());
}

std::string cash_bank_account(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT btrim(csac_bacc_fkey) FROM CashDesk_Account_Specific WHERE csac_comp_name = $1"
      " OR csac_comp_name IS NULL ORDER BY (csac_comp_name IS NULL), csac_pkey LIMIT 1",
      {db::Value(Session().Computer)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

void settle_title(db::Connection& conn, const std::string& title, vb::Currency net,
                  const std::string& mofi, const std::string& bank_history, SettleFailure failure) {
  const bool bank_way =
      !mofi.empty() && !conn.open(
                                "SELECT 1 FROM Moviment_Finance_Type WHERE mofi_pkey = $1 AND"
                                " COALESCE(mofi_gera_banco, false)",
                                {db::Value(mofi)})
                            .EOF_();
  std::string bank_move;
  if (bank_way) {
    finance::BankMovement b;
    b.bConciliado = true;
    b.sDataBase = Marn_Generic::GetServerDate();
    b.sBacc_Fkey = cash_bank_account(conn);
    b.cValor = net;
    b.Natureza = 1;
    b.sHistorico = bank_history;
    b.bRecalcular_Saldo = true;
    bool posted = false;
    try {
      posted = finance::Cls_FinanceMoviment(conn).Add_Bank_Moviment(b, bank_move);
    } catch (const std::exception&) {
      posted = false;
    }
    if (!posted) throw RunStop(failure.bank);
  }
  if (!post_title_movement(conn, title, mofi, net, "", bank_move))
    throw RunStop(failure.settlement);
}

}  // namespace invoicing

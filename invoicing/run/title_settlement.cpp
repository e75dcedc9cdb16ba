/*
 * Posts the movements that settle a receivable title and reads or writes the rows around them. The
 * title movements here all pass through post_title_movement, which turns an empty finance type or
 * a thrown error into false. The fee and settlement steps turn that false into a RunStop carrying
 * the caller's message, while the renegotiation write-off hands it back. No function here commits
 * or rolls back, so rows written before a failure are left to the caller's transaction.
 */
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

// Deleting the pair before inserting it lets the same link be made twice and still leave one row.
void link_title_cheque(db::Connection& conn, const std::string& cheque, const std::string& title) {
  conn.execute("DELETE FROM Checks_Account WHERE chac_chec_fkey = $1 AND chac_tore_fkey = $2",
               {db::Value(cheque), db::Value(title)});
  conn.execute(
      "INSERT INTO Checks_Account (chac_pkey, chac_chec_fkey, chac_tore_fkey) VALUES (NEWID(),"
      " $1, $2)",
      {db::Value(cheque), db::Value(title)});
}

// An unknown key gives the default TitlePaymentType, whose empty fee_type makes post_title_fee
// post nothing. A null rate becomes a zero Currency.
TitlePaymentType title_payment_type(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT acpa_nome, acpa_cafl_fkey, acpa_taxa_mofi_fkey, acpa_taxa_percentual FROM"
      " Account_Payment_Type WHERE acpa_pkey = $1",
      {db::Value(key)});
  TitlePaymentType p;
  if (rs.EOF_()) return p;
  p.name = core::trimmed(rs, 0);
  p.cafl = core::trimmed(rs, 1);
  p.fee_type = core::trimmed(rs, 2);
  const db::Value rate = rs.Fields(3).Value();
  p.fee_rate = rate.is_null() ? vb::Currency() : cut_cents(rate.to_currency());
  return p;
}

void record_renegotiation(db::Connection& conn, const std::string& new_title,
                          const std::string& old_title) {
  conn.execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_pkey, rere_new__tore_fkey,"
      " rere_old__tore_fkey, rere_regi_date) VALUES (NEWID(), $1, $2, GETDATE())",
      {db::Value(new_title), db::Value(old_title)});
}

bool write_off_renegotiated(db::Connection& conn, const std::string& title, vb::Currency value) {
  db::Recordset rs = conn.open(
      "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_renegociacao = 1 ORDER BY"
      " mofi_pkey LIMIT 1");
  // With no flagged finance type this stays empty, and post_title_movement then answers false
  // without posting.
  const std::string renegotiation = rs.EOF_() ? std::string() : core::trimmed(rs, 0);
  const vb::DateTime stamp = Marn_Generic::GetServerDate();
  return post_title_movement(conn, title, renegotiation, value,
                             "RENEGOCIAÇÃO - " + vb::CStr(vb::Variant(stamp)), "");
}

bool post_title_movement(db::Connection& conn, const std::string& title, const std::string& mofi,
                         vb::Currency value, const std::string& memo,
                         const std::string& bank_move) {
  // An empty type is refused before the engine is called, so callers need not test it themselves.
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

// False sorts before true in the ORDER BY, so a desk naming this computer wins over one with a
// null name. The lowest csac_pkey breaks ties, and no match gives an empty string.
std::string cash_bank_account(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT btrim(csac_bacc_fkey) FROM CashDesk_Account_Specific WHERE csac_comp_name = $1"
      " OR csac_comp_name IS NULL ORDER BY (csac_comp_name IS NULL), csac_pkey LIMIT 1",
      {db::Value(Session().Computer)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

void settle_title(db::Connection& conn, const std::string& title, vb::Currency net,
                  const std::string& mofi, const std::string& bank_history, SettleFailure failure) {
  // An empty finance type skips this query and the bank step, then fails in post_title_movement,
  // so it ends in failure.settlement.
  const bool bank_way =
      !mofi.empty() && !conn.open(
                                "SELECT 1 FROM Moviment_Finance_Type WHERE mofi_pkey = $1 AND"
                                " COALESCE(mofi_gera_banco, false)",
                                {db::Value(mofi)})
                            .EOF_();
  // Add_Bank_Moviment receives this variable and the title movement carries it as its bank key.
  // That is why the bank credit must be posted first; on the plain path it stays empty.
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

/*
 * Writes cash movements and shift closings to the bank accounts, one transaction per call, and
 * previews the receipt of a movement. Both writers lock the cash account, then read its balance if
 * a limit applies, then post. A refusal after the lock rolls everything back and is returned as an
 * outcome. The receipt is a separate step that needs the key of a posted movement.
 */
#include "sales/counter_sale/cash_desk/cash_postings.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/vb/dates.h"
#include "sales/counter_sale/cash_desk/cash_desk_store.h"
#include "sales/order_release/report_preview.h"

namespace sales::cash_desk {

PostingOutcome post_cash_movement(const CashMovement& m) {
  PostingOutcome out;
  Marn_Generic::TransactionScope tx(m.withdrawal ? "frmCloseCash.cmdSalvar_Click()"
                                                 : "frmCloseCash.cmdRegistrar_Suprimento_Click()");
  finance::Cls_FinanceMoviment fin;
  // The lock must precede GetSaldo: with 100 in the account, two withdrawals of 60 could otherwise
  // both read 100 and leave -20.
  finance::engine::lock_bank_account(fin.connection(), m.account);
  if (m.bounded && m.value > fin.GetSaldo(m.account, 1)) {
    tx.rollback();
    out.result = PostingOutcome::AboveBalance;
    return out;
  }
  finance::BankMovement b;
  b.bConciliado = true;
  b.sDataBase = Marn_Generic::GetServerDate();
  b.sBacc_Fkey = m.account;
  b.sDocumento = m.document;
  b.cValor = m.value;
  // The direction travels in Natureza, 2 for money out and 1 for money in, while cValor holds the
  // plain amount.
  b.Natureza = m.withdrawal ? 2 : 1;
  b.sHistorico = m.history;
  b.sAcpa_Pkey = m.payment_type;
  if (!fin.Add_Bank_Moviment(b, out.key)) {
    tx.rollback();
    // The row was rolled back, so a key left here would point at nothing.
    out.key.clear();
    return out;
  }
  tx.commit();
  out.result = PostingOutcome::Posted;
  return out;
}

ClosingOutcome close_shift(const ShiftClosing& c) {
  const std::string employee = user_employee(Session().UserKey);
  if (employee.empty() || !cashier(employee)) return ClosingOutcome::NotCashier;
  Marn_Generic::TransactionScope tx("frmCloseCash.cmdCloseCash_Click()");
  finance::Cls_FinanceMoviment fin;
  finance::engine::lock_bank_account(fin.connection(), c.cash_account);
  // Without a target account or a positive amount the shift still closes, but no balance is
  // checked and nothing is posted.
  const bool transfers = !c.target_account.empty() && c.transfer > vb::Currency();
  if (transfers && c.transfer > fin.GetSaldo(c.cash_account, 1)) {
    tx.rollback();
    return ClosingOutcome::AboveBalance;
  }
  // The shift is closed before the transfer is posted; if either posting fails, the rollback opens
  // it again.
  if (close_shifts(Session().Computer, vb::Now(), employee) < 1) {
    tx.rollback();
    return ClosingOutcome::NoOpenShift;
  }
  if (transfers) {
    finance::BankMovement debit;
    debit.bConciliado = true;
    debit.sDataBase = vb::Now();
    debit.sBacc_Fkey = c.cash_account;
    debit.cValor = c.transfer;
    debit.Natureza = 2;
    debit.sHistorico = c.debit_history;
    std::string key;
    bool ok = fin.Add_Bank_Moviment(debit, key);
    if (ok) {
      // The credit starts as a copy of the debit, so both legs carry the same amount.
      finance::BankMovement credit = debit;
      credit.sDataBase = vb::Now();
      credit.sBacc_Fkey = c.target_account;
      credit.Natureza = 1;
      credit.sHistorico = c.credit_history;
      ok = fin.Add_Bank_Moviment(credit, key);
    }
    if (!ok) {
      tx.rollback();
      return ClosingOutcome::PostingFailed;
    }
  }
  tx.commit();
  return ClosingOutcome::Closed;
}

void print_movement_receipt(const std::string& caption, const std::string& movement_key) {
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  order_release::preview_record_report(caption, "Sangria_Suprimento_Caixa.rpt",
                                       "{Bank_Account_moviment.bamo_pkey}", movement_key);
  Marn_Generic::EndWork();
}

}  // namespace sales::cash_desk

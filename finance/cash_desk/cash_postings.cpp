/*
 * Puts money into and takes it out of a cash account through the finance engine. The three larger
 * operations follow one path: open a transaction, lock the account, compare the amount with the
 * balance where a limit applies, write, then commit, or roll back and return an outcome code. The
 * lock has to come before the balance read, or the figure compared could be stale by the time of
 * the write. The signed adjustment is the exception: it neither locks nor commits, leaving both to
 * its caller.
 */
#include "finance/cash_desk/cash_postings.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace sales::cash_desk {

// The sign becomes the direction and the engine receives the absolute amount: -12.50 is posted as
// 12.50 with `Natureza` 2, while 12.50 keeps its value with `Natureza` 1. Zero counts as an entry.
bool post_signed_adjustment(const std::string& account, vb::Currency signed_value,
                            const std::string& history, vb::DateTime when) {
  finance::BankMovement b;
  b.bConciliado = true;
  b.sDataBase = when;
  b.sBacc_Fkey = account;
  b.cValor = signed_value < vb::Currency() ? -signed_value : signed_value;
  b.Natureza = signed_value < vb::Currency() ? 2 : 1;
  // No separator goes between the two texts, so `history` must bring its own trailing space.
  b.sHistorico = history + vb::Format(when, "dd/MM/yyyy HH:mm:ss");
  std::string key;
  return finance::Cls_FinanceMoviment().Add_Bank_Moviment(b, key);
}

PostingOutcome post_cash_movement(const CashMovement& m) {
  PostingOutcome out;
  // A supply or a withdrawal moves a positive amount; its direction is its kind.
  if (m.value <= vb::Currency()) {
    out.result = PostingOutcome::NotPositive;
    return out;
  }
  Marn_Generic::TransactionScope tx(m.withdrawal ? "frmCloseCash.cmdSalvar_Click()"
                                                 : "frmCloseCash.cmdRegistrar_Suprimento_Click()");
  finance::Cls_FinanceMoviment fin;
  // Taken for unbounded movements as well, because they change the balance that a bounded one may
  // be about to read.
  finance::engine::lock_bank_account(fin.connection(), m.account);
  // Taking out exactly the balance is allowed: with 100.00 in the account, 100.00 passes and
  // 100.01 is refused. An unbounded movement skips the balance read.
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
  b.Natureza = m.withdrawal ? 2 : 1;
  b.sHistorico = m.history;
  b.sAcpa_Pkey = m.payment_type;
  // `result` still holds its initial `Failed` here; the key is cleared so that the caller never
  // sees one for a movement rolled back.
  if (!fin.Add_Bank_Moviment(b, out.key)) {
    tx.rollback();
    out.key.clear();
    return out;
  }
  tx.commit();
  out.result = PostingOutcome::Posted;
  return out;
}

// The cashier check comes before the transaction, so that refusal has nothing to undo. Every later
// refusal rolls back, so the shift stays open if the transfer can't be posted.
ClosingOutcome close_shift(const ShiftClosing& c) {
  const std::string employee = user_employee(Session().UserKey);
  if (!enabled_cashier(employee)) return ClosingOutcome::NotCashier;
  Marn_Generic::TransactionScope tx("frmCloseCash.cmdCloseCash_Click()");
  finance::Cls_FinanceMoviment fin;
  finance::engine::lock_bank_account(fin.connection(), c.cash_account);
  // Both a target account and a positive amount are needed; otherwise the shift closes without a
  // balance check or movements.
  const bool transfers = !c.target_account.empty() && c.transfer > vb::Currency();
  if (transfers && c.transfer > fin.GetSaldo(c.cash_account, 1)) {
    tx.rollback();
    return ClosingOutcome::AboveBalance;
  }
  // Closing before posting means a workstation with no open shift is turned away before money
  // moves.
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
      // Copying the debit keeps the amount and the reconciled flag equal on both legs; just the
      // moment, account, direction and history differ.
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

// `title_key` is filled when the title is added and emptied if a later step fails. The two early
// refusals, not positive and above balance, leave it as the caller passed it.
MoneyOutOutcome post_money_out(const MoneyOut& m, std::string& title_key) {
  if (m.value <= vb::Currency()) return MoneyOutOutcome::NotPositive;
  Marn_Generic::TransactionScope tx("frmCash_MoneyOut.cmdLancar_Click()");
  finance::Cls_FinanceMoviment fin;
  finance::engine::lock_bank_account(fin.connection(), m.cash_account);
  if (m.value > fin.GetSaldo(m.cash_account, 1)) {
    tx.rollback();
    return MoneyOutOutcome::AboveBalance;
  }
  // The values are references into `m`, so the table must not outlive the call.
  const struct {
    const char* key;
    const std::string& value;
    const char* description;
  } defaults[] = {
      {"DISTRIBUTOR_MONEY_OUT", m.supplier, "CEDENTE PARA RETIRADA NO CAIXA"},
      {"CASH_FLOW_MONEY_OUT", m.cash_flow, "FLUXO DE CAIXA PARA RETIRADA NO CAIXA"},
      {"ACCOUNT_MONEY_OUT", m.cost_centre, "CENTRO DE CUSTO PARA RETIRADA NO CAIXA"},
      {"MOFI_EMISS_MONEY_OUT", m.issue_type,
       "MOVIMENTO FINANCEIRO DE EMISSÃO PARA RETIRADA NO CAIXA"},
      {"MOFI_QUIT_MONEY_OUT", m.settle_type,
       "MOVIMENTO FINANCEIRO DE QUITAÇÃO PARA RETIRADA NO CAIXA"},
  };
  for (const auto& d : defaults)
    Marn_Generic::SaveSetting(d.key, "S", d.value, d.description, "SELLER");
  // One reading of the clock dates the title, the bank movement and the settlement, so a
  // withdrawal made around midnight can't be split over two days.
  const vb::DateTime now = vb::Now();
  const std::string today = vb::Format(now, "dd/MM/yyyy");
  finance::Cls_FinanceMoviment_TOPA& t = fin.Account_ToPay;
  t.Add_Account(m.cost_centre, 100);
  t.Cash_Flow_Fkey = m.cash_flow;
  t.DataEmissao = t.DataImpressao = t.DataVencimento = today;
  t.Descricao = vb::Trim(m.description);
  t.Dist_Fkey = m.supplier;
  t.Documento = vb::Trim(m.document);
  t.Mofi_Fkey = m.issue_type;
  t.NumeroParcela = "1";
  t.Observacao = "GERADO PELO CAIXA REF. RETIRADA DE CAIXA";
  t.Stde_Fkey = "2";
  t.Tyde_Fkey = "2";
  t.ValorEmissao = m.value;
  // The order of the steps is fixed by the keys: the settlement needs both the title's key and the
  // bank movement's, so those two are written first. Each step runs only if the one before it
  // succeeded.
  bool ok = t.Add(false, title_key);
  std::string bank_key;
  if (ok) {
    finance::BankMovement b;
    b.bConciliado = true;
    b.sDataBase = now;
    b.sBacc_Fkey = m.cash_account;
    b.sDocumento = vb::Trim(m.document);
    b.cValor = m.value;
    b.Natureza = 2;
    b.sHistorico = "RETIRADA CAIXA: " + vb::Trim(m.description);
    ok = fin.Add_Bank_Moviment(b, bank_key);
  }
  if (ok) {
    // Ties the title to the bank movement that paid it, for the same value the title was issued
    // with, so nothing is left outstanding.
    finance::TitleMovement s;
    s.MovimentType = 1;
    s.FinanceCode = m.settle_type;
    s.AccountPkey = title_key;
    s.BankMovimentPkey = bank_key;
    s.Value = m.value;
    s.DateOperation = now;
    ok = fin.Add_Account_Moviment(s, false);
  }
  // The day's invoicing row is part of the withdrawal: a failure undoes it all.
  if (ok) ok = fin.Invoice_History.Add_ToPay(title_key);
  if (!ok) {
    tx.rollback();
    title_key.clear();
    return MoneyOutOutcome::Failed;
  }
  tx.commit();
  return MoneyOutOutcome::Posted;
}

}  // namespace sales::cash_desk

// The transfers of Cls_Bank_Account: planned rows kept by BankTransferStore and made into two
// bank movements through the finance engine.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "finance/banks/bank_transfer_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace finance::banks {

namespace {

// Names the operation both for the transaction scope and for the error handler.
constexpr const char* kMakeSource = "Cls_Bank_Account.MakeAccountTransfer()";
// Shared by the check before the transaction and the one repeated inside it.
constexpr const char* kDone = "Transferência já efetuada.";

// Returns false so that a check can show its message and fail in one statement.
bool warn(const std::string& message) {
  vb::MsgBox(message, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

bool right(security::RecordChange change) {
  return security::record_right_or_refuse(kTransferRightsForm, change);
}

// What every stored transfer must hold.
bool valid(const BankTransfer& t) {
  // Blank text counts as missing, since the values are trimmed before the test.
  if (vb::Trim(t.debit_account).empty() || vb::Trim(t.credit_account).empty())
    return warn("Informe as contas bancárias de débito e de crédito da transferência.");
  // Compared without outer spaces and without regard to case, so "ab1 " and "AB1" are the same
  // account and are refused.
  if (vb::UCase(vb::Trim(t.debit_account)) == vb::UCase(vb::Trim(t.credit_account)))
    return warn("A conta de destino deve ser diferente da conta de origem.");
  if (t.value <= vb::Currency())
    return warn("Informe um valor maior que zero para a transferência.");
  if (vb::Trim(t.history).empty()) return warn("Informe o histórico da transferência.");
  return true;
}

// Gathers the arguments in one structure, so that insert and update validate and store the same
// fields. The accounts are copied as given; valid trims them for its comparisons alone.
BankTransfer transfer(const std::string& debit_cafl, const std::string& debit_bacc,
                      const std::string& credit_cafl, const std::string& credit_bacc,
                      vb::DateTime date, const std::string& history, vb::Currency value) {
  BankTransfer t;
  t.debit_cash_flow = debit_cafl;
  t.debit_account = debit_bacc;
  t.credit_cash_flow = credit_cafl;
  t.credit_account = credit_bacc;
  // The time of day is dropped, as a transfer is planned for a day.
  t.date = date.date_part();
  t.history = history;
  t.value = value;
  return t;
}

// The leg of a transfer on one account: reconciled on the transfer's date, its key as the
// movements' transfer key.
void post_leg(Cls_FinanceMoviment& fm, const std::string& key, const BankTransfer& t,
              const std::string& account, int nature) {
  BankMovement b;
  b.bConciliado = true;
  b.sDataBase = t.date;
  b.sBacc_Fkey = account;
  b.cValor = t.value;
  b.Natureza = nature;
  b.sHistorico = t.history;
  b.sChave_Transferencia = key;
  b.bRecalcular_Saldo = true;
  std::string posted;
  // Either sign of failure becomes an exception, which takes MakeAccountTransfer to its rollback.
  // Returning quietly here would let one leg be committed without the other.
  if (!fm.Add_Bank_Moviment(b, posted) || posted.empty())
    throw std::runtime_error("A movimentação bancária da transferência não foi gerada.");
}

}  // namespace

// Checks the right first, then the values, then stores. sCurrentKey is left untouched when either
// check refuses.
bool Cls_Bank_Account::InsertAccountTransfer(const std::string& sDebito_Cafl_Fkey,
                                             const std::string& sDebito_Bacc_Fkey,
                                             const std::string& sCredito_Cafl_Fkey,
                                             const std::string& sCredito_Bacc_Fkey,
                                             vb::DateTime DataOperacao,
                                             const std::string& sDescricaoHistorico,
                                             vb::Currency dValue, std::string& sCurrentKey) {
  if (!right(security::RecordChange::Insert)) return false;
  const BankTransfer t = transfer(sDebito_Cafl_Fkey, sDebito_Bacc_Fkey, sCredito_Cafl_Fkey,
                                  sCredito_Bacc_Fkey, DataOperacao, sDescricaoHistorico, dValue);
  if (!valid(t)) return false;
  // An empty key from the store is reported as failure.
  sCurrentKey = BankTransferStore().insert(t);
  return !sCurrentKey.empty();
}

// Changes a transfer that is still planned. The store is asked to update first, and the row is
// read just when that fails, to choose the message: a row still there has already been made, a
// missing one was deleted.
bool Cls_Bank_Account::UpdateAccountTransfer(
    const std::string& sCurrentKey, const std::string& sDebito_Cafl_Fkey,
    const std::string& sDebito_Bacc_Fkey, const std::string& sCredito_Cafl_Fkey,
    const std::string& sCredito_Bacc_Fkey, vb::DateTime DataOperacao,
    const std::string& sDescricaoHistorico, vb::Currency dValue) {
  if (!right(security::RecordChange::Edit)) return false;
  const BankTransfer t = transfer(sDebito_Cafl_Fkey, sDebito_Bacc_Fkey, sCredito_Cafl_Fkey,
                                  sCredito_Bacc_Fkey, DataOperacao, sDescricaoHistorico, dValue);
  if (!valid(t)) return false;
  BankTransferStore store;
  if (store.update(sCurrentKey, t)) return true;
  if (store.load(sCurrentKey))
    return warn("Não é possível alterar esta transferência. Transferência já efetuada.");
  return warn("A transferência não existe mais.");
}

// Follows the same pattern as the update: try to remove, then read the row to tell a transfer
// already made from one that is gone.
bool Cls_Bank_Account::DeleteAccountTransfer(const std::string& sCurrentKey) {
  if (!right(security::RecordChange::Delete)) return false;
  BankTransferStore store;
  if (store.remove(sCurrentKey)) return true;
  if (store.load(sCurrentKey))
    return warn("Não é possível excluir esta transferência. Transferência já efetuada.");
  return warn("A transferência não existe mais.");
}

// Turns a planned transfer into its two movements. The checks and the question to the user run
// first on an unlocked read; the transaction then reads the row again and works from that second
// copy.
bool Cls_Bank_Account::MakeAccountTransfer(const std::string& sBatrPkey) {
  if (!right(security::RecordChange::Edit)) return false;
  BankTransferStore store;
  const std::optional<BankTransfer> planned = store.load(sBatrPkey);
  if (!planned) return false;
  if (planned->done) return warn(kDone);
  // Tested again on the stored row, because posting both legs to one account would cancel out.
  if (vb::UCase(planned->debit_account) == vb::UCase(planned->credit_account))
    return warn("A conta de destino deve ser diferente da conta de origem.");
  // The movements are dated as the transfer: the period and both accounts must be open then.
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, planned->date))
    return warn("A data da transferência está fora do Período Financeiro Permitido.");
  // Both accounts have to be open on the transfer's date; the first blocked one ends the operation
  // before anything is written.
  for (const std::string* account : {&planned->debit_account, &planned->credit_account}) {
    if (!period.Eh_Periodo_Permitido_ContaCorrente(*account, planned->date))
      return warn(
          "A conta bancária está bloqueada neste período, não sendo possível movimentá-la.");
  }
  const vb::DateTime today = vb::Date();
  // A transfer dated today goes on without a question. One dated the 10th gets the first warning
  // when made on the 12th and the second when made on the 8th; any answer but yes stops it.
  if (planned->date.date_part() != today) {
    const std::string warning = planned->date.date_part() < today
                                    ? "Atenção, a data atual é superior a data de operação da "
                                      "transferência."
                                    : "Atenção, a data atual é menor que a data de operação da "
                                      "transferência.";
    if (vb::MsgBox(warning + "\nDeseja efetuar a transferência ?", vb::vbYesNo | vb::vbQuestion,
                   core::kAppTitle) != vb::vbYes)
      return false;
  }
  // Opened after the last question, so no transaction waits on the user's answer.
  Marn_Generic::TransactionScope tx(kMakeSource);
  try {
    // Read again under the row's lock: a second workstation that made it meanwhile wins.
    const std::optional<BankTransfer> t = store.load(sBatrPkey, true);
    if (!t || t->done) {
      // Rolled back before the message, so the row's lock is not held while the message is on
      // screen. A row deleted meanwhile returns false with no message.
      tx.rollback();
      return t ? warn(kDone) : false;
    }
    Cls_FinanceMoviment fm;
    // Nature 2 is the debit and 1 the credit. A transfer of 500 from one account to another posts
    // 500 as nature 2 on the first and 500 as nature 1 on the second, both carrying the transfer's
    // key.
    post_leg(fm, sBatrPkey, *t, t->debit_account, 2);
    post_leg(fm, sBatrPkey, *t, t->credit_account, 1);
    // Marked inside the same transaction as the legs, so a failure cannot leave movements posted
    // for a transfer that still looks planned.
    store.mark_done(sBatrPkey);
    tx.commit();
    return true;
  } catch (...) {
    // Undoes a first leg already posted when the second leg or the marking fails, before the error
    // is reported.
    tx.rollback();
    Marn_Generic::HandleError(true, false, kMakeSource);
    return false;
  }
}

}  // namespace finance::banks

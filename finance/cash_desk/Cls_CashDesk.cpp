/*
 * Runs the cash shift of the session's workstation on top of the store's queries and the cash
 * postings. Opening checks the user, then the workstation, then looks for a shift already open,
 * and only then calls the dialog. The shift key kept by an opening is what a later payment is
 * booked on, so the opening has to come first. Closing ends the shift and can zero its account in
 * the same transaction.
 */
#include "finance/cash_desk/Cls_CashDesk.h"

#include "core/data/marn_generic_transaction.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/cash_desk/cash_postings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"

namespace sales::cash_desk {

namespace {
void warn(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}
}  // namespace

// Kept in the session's state, so the dialog installed for one session is not seen by another.
struct OpeningState {
  CashOpeningDialog dialog;
};

CashOpeningDialog& cash_opening_dialog() { return Session().State<OpeningState>().dialog; }

void Cls_CashDesk::Gerar_Resumo(const std::string& sCade_Pkey) {
  rebuild_summary(sCade_Pkey, Marn_Generic::GetSetting("ECF_REDUZAO_Z_VINCULADA") == "1",
                  Session().BranchCode);
}

std::string Cls_CashDesk::GetCash_Bank_Account_Pkey(const std::string& sComp_Name) {
  return cash_bank_account(sComp_Name);
}

bool Cls_CashDesk::IsOpen_Cash(std::string& sCade_Pkey) {
  sCade_Pkey = open_shift(Session().Computer);
  return !sCade_Pkey.empty();
}

bool Cls_CashDesk::Has_Cashdesk_Control() { return has_cashdesk_control(); }

bool Cls_CashDesk::OpenCash() {
  const std::string employee = user_employee(Session().UserKey);
  if (!enabled_cashier(employee)) {
    warn(
        "O usuário logado não está habilitado como um operador de caixa. Não será possível "
        "prosseguir com abertura.");
    cashier_.clear();
    return false;
  }
  cashier_ = employee;
  if (!workstation_registered(Session().Computer)) {
    warn("Esta estação de trabalho não possui permissão para operar como Caixa.");
    cashier_.clear();
    return false;
  }
  // Passing the member replaces a key held from before with the open shift's, or empties it when
  // there is none.
  if (IsOpen_Cash(cashdesk_)) return true;
  const CashOpeningDialog& dialog = cash_opening_dialog();
  // Calling an empty std::function throws, so a session without the dialog gets a message instead.
  if (!dialog) {
    core::services::show_not_built("Abertura de Caixa");
    return false;
  }
  const CashOpening opening = dialog(cashier_);
  if (!opening.opened) {
    warn("Não foi possível realizar a abertura de caixa.\r\n\r\n" + opening.error);
    return false;
  }
  cashdesk_ = opening.cash_desk;
  return true;
}

bool Cls_CashDesk::Close_Cash(bool bZerar_Saldo) {
  const std::string account = GetCash_Bank_Account_Pkey(Session().Computer);
  Marn_Generic::TransactionScope tx("Cls_CashDesk.Close_Cash()");
  // Taken once, so the shift's end and the adjustment carry the same time.
  const vb::DateTime now = vb::Now();
  if (close_shifts(Session().Computer, now, {}) < 1) {
    tx.rollback();
    return false;
  }
  if (bZerar_Saldo) {
    // What brings the reconciled balance to zero (a zero balance posts an entry of zero).
    const vb::Currency balance = finance::Cls_FinanceMoviment().GetSaldo(account, 1);
    // A balance of 80.00 posts -80.00. If this fails, the rollback also reopens the shifts closed
    // above.
    if (!post_signed_adjustment(account, -balance, "FECHAMENTO DE CAIXA - ", now)) {
      tx.rollback();
      return false;
    }
  }
  tx.commit();
  return true;
}

bool Cls_CashDesk::Payment_SellOrder(vb::Currency amount, bool bClose_Fast,
                                     finance::CashDeskPayments& payments) {
  finance::Cls_Payment p;
  // The shift is not looked up here: the key is the one OpenCash left.
  p.CashDesk_Pkey(cashdesk_);
  return bClose_Fast ? p.SetPayment_Money(amount, payments)
                     : p.ShowPayment_SellOrder(amount, payments);
}

}  // namespace sales::cash_desk

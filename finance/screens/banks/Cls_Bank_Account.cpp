/*
 * Asks the user for a bank movement through a modal dialog and posts the confirmed answer through
 * the finance engine. Asking and posting are separate steps: GetMovimentParameters and
 * ask_bank_movement write nothing, and post_bank_movement shows nothing. manual_bank_entry joins
 * the two for an entry that comes from no title.
 */
#include "finance/screens/banks/Cls_Bank_Account.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/banks/frmBank_Account_Moviment_Interface.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {
constexpr const char* kSource = "Cls_Bank_Account.GetMovimentParameters()";
}  // namespace

std::optional<BankMovementParameters> Cls_Bank_Account::GetMovimentParameters(
    int NaturezaTitulo, const std::string& sTitulo_Pkey, int Operation, bool bLockOperation,
    const std::string& sDocument, vb::Currency cValue, bool bLock_Value,
    const std::string& sHistorico, bool bLockCheques, vb::DateTime dData_Banco) {
  if (Operation != 1 && Operation != 2) {
    throw vb::RuntimeError(-1, "Operação bancária não reconhecida", kSource);
  }
  // Works on a renewed form, so values from an earlier request do not carry over.
  frmBank_Account_Moviment_Interface& d = Forms().renew<frmBank_Account_Moviment_Interface>();
  d.Load();
  d.Natureza(NaturezaTitulo);
  d.Titulo_Pkey(sTitulo_Pkey);
  d.txtDocu_Numb.SetText(vb::Trim(sDocument));
  d.txtMemo.SetText(sHistorico);
  (Operation == 1 ? d.optCredito : d.optDebito).SetValue(true);
  // With the direction locked, both options are disabled and the one chosen above stands.
  d.optCredito.SetEnabled(!bLockOperation);
  d.optDebito.SetEnabled(!bLockOperation);
  d.Valor_Requisitado(cValue.to_double());
  d.Lock_Value(bLock_Value);
  // Without a preset bank key, the account and lock presets are ignored and the user picks the
  // bank.
  if (!Load_Bank_Pkey.empty())
    d.Load_Bank_Account(Load_Bank_Pkey, Load_Account, Lock_Bank_In_Interface);
  if (bLockCheques) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&d.optCheque, &d.cmdAdd, &d.cmdBrowse,
                                                              &d.chkConciliado})
      c->SetEnabled(false);
  }
  if (dData_Banco.date_part() > vb::DateTime::from_parts(1900, 1, 1))
    d.dtpDate.SetValue(dData_Banco);
  d.ShowModal();
  // The answer is taken into a local value before the form is unloaded, because d must not be used
  // after that. A cancelled dialog leaves the result empty.
  std::optional<BankMovementParameters> result;
  if (d.Sucess()) result = d.Bank_Moviment_Parameters();
  Forms().unload<frmBank_Account_Moviment_Interface>();
  return result;
}

// Uses a new Cls_Bank_Account, so no bank is preset. cheques_allowed is turned round because the
// dialog call expects a lock, not a permission.
std::optional<BankMovementParameters> ask_bank_movement(const BankMovementRequest& r) {
  Cls_Bank_Account request;
  return request.GetMovimentParameters(r.title_nature, r.title, r.direction, r.direction_locked,
                                       r.document, r.amount, r.amount_locked, r.history,
                                       !r.cheques_allowed, r.bank_date);
}

std::string post_bank_movement(const BankMovementParameters& p) {
  BankMovement b;
  b.bConciliado = p.Conciliado;
  b.sDataBase = p.DataMovimento;
  b.sBacc_Fkey = p.Bacc_Fkey;
  b.sDocumento = p.Documento;
  b.cValor = p.Valor;
  b.Natureza = p.Natureza;
  b.sHistorico = p.Historico;
  b.cheques = p.Cheques;
  b.sHifn_Pkey = p.Hifn_Pkey;
  b.bRecalcular_Saldo = true;
  Cls_FinanceMoviment fm;
  std::string key;
  // A key filled in before a failure is dropped, so callers can take a non-empty key as proof of a
  // posted movement.
  if (!fm.Add_Bank_Moviment(b, key)) key.clear();
  return key;
}

void manual_bank_entry() {
  Cls_Bank_Account request;
  // Starts as a credit of zero with direction, value and cheques all open to the user, and with a
  // date that leaves the dialog's own in place.
  const std::optional<BankMovementParameters> p = request.GetMovimentParameters(
      0, "", 1, false, "", vb::Currency(), false, "", false, vb::DateTime::from_parts(1900, 1, 1));
  if (!p) return;
  std::string key;
  // An exception and a refused posting both end in an empty key, so the single message below
  // covers the two cases.
  try {
    key = post_bank_movement(*p);
  } catch (...) {
    Marn_Generic::HandleError(false, false, "mdiMain.CALL_Financ_Lancto_Bancarios()");
    key.clear();
  }
  if (key.empty()) {
    ui::MsgBox("Ocorreu uma falha ao tentar lançar o movimento.", ui::vbOKOnly | ui::vbCritical,
               core::kAppTitle);
  }
}

}  // namespace finance::banks

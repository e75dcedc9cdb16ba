/*
 * Lets the user turn available credit into a discount on one document. VoqLoad must run before the
 * dialog is used, because it stores the key and the two limits that cmdAplicar_Click checks. Both
 * buttons hide the form rather than destroy it, so the caller can still read Sucess afterwards.
 */
#include "invoicing/screens/workbench/dialogs/frmCredit_Discount.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/workbench/dialogs/credit_discount_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"

namespace invoicing {

frmCredit_Discount::frmCredit_Discount() : ui::Form("frmCredit_Discount") {
  SetCaption("Desconto por Crédito");
  txtDesconto.SetDecimals(2);
  ui::Placement(*this)
      .field("Cliente:", panCliente)
      .field("Crédito Disponível:", panCredito)
      .field("Total da Nota Fiscal:", panTotal)
      .field("Desconto:", txtDesconto)
      .buttons({cmdAplicar, cmdNaoLancar});
  cmdAplicar.Click = [this] { cmdAplicar_Click(); };
  cmdNaoLancar.Click = [this] { cmdNaoLancar_Click(); };
}

void frmCredit_Discount::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmCredit_Discount::VoqLoad(const std::string& fiou_pkey) {
  fiou_pkey_ = fiou_pkey;
  // The limits are kept as currency values next to their formatted captions, so the later checks
  // never parse text back from the screen.
  const workbench::CreditDocument doc = workbench::credit_document(fiou_pkey);
  available_ = doc.available;
  total_ = doc.total;
  panCliente.SetCaption(doc.customer);
  panCredito.SetCaption(vb::Format(doc.available, "Currency"));
  panTotal.SetCaption(vb::Format(doc.total, "Currency"));
  txtDesconto.SetValue(0);
}

void frmCredit_Discount::cmdAplicar_Click() {
  // Rounding to cents comes before the comparisons, so the amount checked is the amount applied:
  // 12.346 is tested and charged as 12.35.
  const vb::Currency discount =
      vb::Currency::from_double(vb::round_half_away(txtDesconto.Value(), 2));
  // The first rule that matches gives the message. With a total of 100 and a credit of 30, a
  // discount of 100 is refused for the total, 40 for the credit and 0 as invalid.
  const char* refusal = discount >= total_                                 ? kDiscountNotBelowTotal
                        : discount > available_                            ? kDiscountAboveCredit
                        : discount <= vb::Currency() || fiou_pkey_.empty() ? kDiscountInvalid
                                                                           : nullptr;
  if (refusal) {
    ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  bool applied = false;
  // An exception and a false result are reported differently, but both leave the dialog open with
  // sucess_ unset, so the user can try again or leave.
  try {
    applied = workbench::apply_credit_discount(fiou_pkey_, discount);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCredit_Discount.cmdAplicar_Click()");
    return;
  }
  if (!applied) {
    ui::MsgBox(kDiscountRecalcFailed, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmCredit_Discount::cmdNaoLancar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace invoicing

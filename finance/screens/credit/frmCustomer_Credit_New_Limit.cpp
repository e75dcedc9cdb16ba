/*
 * Builds a modal prompt whose two buttons only record the answer and hide the form, so the opener
 * can still read the amount, the memo and `Success` before it unloads the window.
 */
#include "finance/screens/credit/frmCustomer_Credit_New_Limit.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"

namespace finance::credit {

frmCustomer_Credit_New_Limit::frmCustomer_Credit_New_Limit()
    : ui::Form("frmCustomer_Credit_New_Limit") {
  SetCaption("Alterar Limite de Crédito");
  txtValor.SetAllowNegative(false);
  txtMemo.SetMaxLength(250);
  ui::Placement form(*this);
  form.field("Novo Limite Nominal:", txtValor)
      .field("Observações:", txtMemo)
      .buttons({cmdAlterar, cmdCancelar});
  cmdAlterar.Click = [this] {
    success_ = true;
    Hide();
  };
  cmdCancelar.Click = [this] {
    success_ = false;
    Hide();
  };
}

void frmCustomer_Credit_New_Limit::Form_Load() { Voq_Proc::CenterForm(*this); }

}  // namespace finance::credit

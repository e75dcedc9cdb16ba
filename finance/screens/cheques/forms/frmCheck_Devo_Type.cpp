/*
 * Copies each check box into a flag as it is clicked, and has either button record the choice
 * before hiding the form.
 */
#include "finance/screens/cheques/forms/frmCheck_Devo_Type.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"

frmCheck_Devo_Type::frmCheck_Devo_Type() : ui::Form("frmCheck_Devo_Type") {
  SetCaption("Operações para Devolução de Cheque");
  chkBanco.Click = [this] { banco_ = chkBanco.Value() != 0; };
  chkTitulo.Click = [this] { titulo_ = chkTitulo.Value() != 0; };
  cmdConfirmar.Click = [this] {
    sucess_ = true;
    Hide();
  };
  // Cancelling leaves the ticks in place, so only sucess_ separates a refusal from a confirmation.
  cmdCancelar.Click = [this] {
    sucess_ = false;
    Hide();
  };
  ui::Placement form(*this);
  form.wide(lblAjuda).wide(chkBanco).wide(chkTitulo).buttons({cmdConfirmar, cmdCancelar});
}

void frmCheck_Devo_Type::Form_Load() { Voq_Proc::CenterForm(*this); }

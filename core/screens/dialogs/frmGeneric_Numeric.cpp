/*
 * Prompts for one number; each button sets the result flag and hides the form, so txtValor can
 * still be read.
 */
#include "core/screens/dialogs/frmGeneric_Numeric.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"

frmGeneric_Numeric::frmGeneric_Numeric() : ui::Form("frmGeneric_Numeric") {
  generic_dialogs::lay_out_prompt(panMessage, {txtValor}, cmdOk, cmdFechar);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmGeneric_Numeric::cmdOk_Click() {
  sucess_ = true;
  Hide();
}

void frmGeneric_Numeric::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

void frmGeneric_Numeric::Form_Activate() {
  // Each activation puts the cursor in the field, but only when the field can take the focus.
  if (txtValor.can_take_focus()) txtValor.SetFocus();
}

void frmGeneric_Numeric::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdFechar_Click();
}

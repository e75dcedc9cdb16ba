#include "core/screens/dialogs/frmGeneric_Periodo.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/vb/dates.h"

frmGeneric_Periodo::frmGeneric_Periodo() : ui::Form("frmGeneric_Periodo") {
  generic_dialogs::lay_out_prompt(panMessage, {dtrPeriodo}, cmdOk, cmdFechar);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmGeneric_Periodo::Form_Load() {
  const vb::DateTime now = vb::Now();
  dtrPeriodo.SetStartDate(now);
  dtrPeriodo.SetEndDate(now);
}

// The range always holds both dates (set at load, and the user picks a whole period).
vb::DateTime frmGeneric_Periodo::Data_Inicial() const {
  return dtrPeriodo.StartDate().value_or(vb::DateTime());
}
vb::DateTime frmGeneric_Periodo::Data_Final() const {
  return dtrPeriodo.EndDate().value_or(Data_Inicial());
}

void frmGeneric_Periodo::cmdOk_Click() {
  sucess_ = true;
  Hide();
}

void frmGeneric_Periodo::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

// The close box only closes while the close button is usable (a caller may demand a period).
void frmGeneric_Periodo::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (!generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) return;
  if (cmdFechar.Enabled()) cmdFechar_Click();
}

/*
 * Prompts for a date and a time: both pickers start at the current moment, and each button records
 * the answer and hides the form for the caller to read.
 */
#include "core/screens/dialogs/frmGeneric_DateTime.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/vb/dates.h"

frmGeneric_DateTime::frmGeneric_DateTime() : ui::Form("frmGeneric_DateTime") {
  dtpData.SetFormat(ui::dtpShortDate);
  dtpHora.SetFormat(ui::dtpTime);
  // One reading of the clock fills both pickers, so the date and the time cannot fall on different
  // sides of midnight.
  const vb::DateTime now = vb::Now();
  dtpData.SetValue(now);
  dtpHora.SetValue(now);
  generic_dialogs::lay_out_prompt(panMessage, {dtpData, dtpHora}, cmdOk, cmdFechar);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmGeneric_DateTime::cmdOk_Click() {
  sucess_ = true;
  Hide();
}

void frmGeneric_DateTime::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

void frmGeneric_DateTime::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdFechar_Click();
}

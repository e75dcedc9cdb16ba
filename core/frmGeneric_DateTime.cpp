#include "core/frmGeneric_DateTime.h"

#include "core/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/vb/dates.h"

using generic_dialogs::cell;

frmGeneric_DateTime::frmGeneric_DateTime() : ui::Form("frmGeneric_DateTime") {
  panMessage.SetAlignment(ui::vbLeftJustify);
  panMessage.set_layout(cell(0, 0, 2));
  dtpData.set_layout(cell(1, 0));
  dtpHora.set_layout(cell(1, 1));
  cmdOk.set_layout(cell(2, 0));
  cmdFechar.set_layout(cell(2, 1));
  dtpData.SetFormat(ui::dtpShortDate);
  dtpHora.SetFormat(ui::dtpTime);
  const vb::DateTime now = vb::Now();
  dtpData.SetValue(now);
  dtpHora.SetValue(now);
  cmdOk.SetDefault(true);
  cmdFechar.SetCancel(true);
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
  if (UnloadMode != ui::vbFormControlMenu) return;
  Cancel = 1;
  cmdFechar_Click();
}

/*
 * Edits or shows a long text; each button sets the result flag and hides the form, with txtMemo
 * left for the caller to read.
 */
#include "core/screens/dialogs/frmMemo.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"

frmMemo::frmMemo() : ui::Form("frmMemo") {
  SetCaption(" Observações");
  txtMemo.SetMultiLine(true);
  // A fixed-pitch font keeps text aligned with spaces in its columns.
  txtMemo.SetFontName("Courier New");
  ui::Placement(*this).wide(txtMemo).buttons({cmdSave, cmdCancel});
  cmdCancel.SetCancel(true);
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmMemo::cmdSave_Click() {
  sucess_ = true;
  Hide();
}

void frmMemo::cmdCancel_Click() {
  sucess_ = false;
  Hide();
}

void frmMemo::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu) return;
  Cancel = 1;
  cmdCancel_Click();
}

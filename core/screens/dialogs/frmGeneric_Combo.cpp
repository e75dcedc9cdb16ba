#include "core/screens/dialogs/frmGeneric_Combo.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"

frmGeneric_Combo::frmGeneric_Combo() : ui::Form("frmGeneric_Combo") {
  generic_dialogs::lay_out_prompt(panMessage, {cboGeneric}, cmdOk, cmdFechar);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

// A drop-down list needs an entry chosen; an editable combo a text that is not blank.
bool frmGeneric_Combo::nothing_chosen() const {
  if (cboGeneric.Style() == ui::vbComboDropdownList) return cboGeneric.ListIndex() == -1;
  return vb::Trim(cboGeneric.Text()).empty();
}

void frmGeneric_Combo::cmdOk_Click() {
  if (!permitir_vazio_ && nothing_chosen()) {
    const bool list_only = cboGeneric.Style() == ui::vbComboDropdownList;
    tskDialog.Reset();
    tskDialog.SetWindowTitle(generic_dialogs::kMessageTitle);
    tskDialog.SetMainInstruction("Seleção Inválida");
    tskDialog.SetContent(list_only ? "Escolha uma opção antes de confirmar."
                                   : "Escolha ou Digite uma opção antes de confirmar.");
    tskDialog.SetMainIcon(ui::tdiWarning);
    tskDialog.SetCommonButtons(ui::tdbOK);
    tskDialog.ShowDialog();
    return;
  }
  sucess_ = true;
  Hide();
}

void frmGeneric_Combo::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

// The close box is the close button: the dialog hides and the caller still reads it.
void frmGeneric_Combo::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdFechar_Click();
}

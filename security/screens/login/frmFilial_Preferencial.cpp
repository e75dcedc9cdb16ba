#include "security/screens/login/frmFilial_Preferencial.h"

#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "security/login/branch_store.h"

frmFilial_Preferencial::frmFilial_Preferencial() : ui::Form("frmFilial_Preferencial") {
  SetCaption(" Filial Preferencial");
  ui::Placement(*this).wide(grpLabel).buttons({cmdOk, cmdFechar});
  ui::Placement(grpLabel).field(cboFilial);
  cmdOk.SetDefault(true);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmFilial_Preferencial::Form_Load() { mod_Shared::FillBranchCombo(cboFilial, false); }

void frmFilial_Preferencial::cmdOk_Click() { Hide(); }

void frmFilial_Preferencial::cmdFechar_Click() { ui::End(); }

// The close box gives up as "Cancelar" does: the opener would otherwise take a branch the user
// never confirmed.
void frmFilial_Preferencial::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)Cancel;
  if (UnloadMode == ui::vbFormControlMenu) ui::End();
}

std::string frmFilial_Preferencial::chosen_branch() const {
  return mod_Shared::BranchCodeOf(cboFilial);
}

std::string frmFilial_Preferencial::Choose_Branch(const std::string& user_key) {
  const long sites = shell::branch::count_sites();
  if (sites <= 1) return "001";
  const shell::branch::UserBranch user = shell::branch::branch_of_user(user_key);
  const db::Value& may_switch = user.may_switch;
  if (may_switch.is_empty() || may_switch.is_null() || !may_switch.to_bool())
    return user.default_branch;

  ui::Screen::SetMousePointer(ui::vbDefault);
  frmFilial_Preferencial dialog;
  dialog.ShowModal();
  ui::Screen::SetMousePointer(ui::vbHourglass);
  std::string branch = dialog.chosen_branch();
  if (dialog.loaded()) dialog.Unload();
  return branch;
}

#include "shell/base/frmFilial_Preferencial.h"

#include "core/marn_generic_data.h"
#include "core/mod_shared_branch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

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
  const long sites =
      Marn_Generic::ExecuteSQL("SELECT COUNT(0) AS Total FROM Site").Fields(0).Value().to_long();
  if (sites <= 1) return "001";
  db::Recordset user = Marn_Generic::ExecuteSQL(
      "SELECT cuse_alternar_filial, cuse_filial_default FROM VOQ_User WHERE cuse_pkey = $1",
      {db::Value(user_key)});
  const db::Value may_switch = user.EOF_() ? db::Value() : user.Fields(0).Value();
  if (may_switch.is_empty() || may_switch.is_null() || !may_switch.to_bool())
    return user.EOF_() ? std::string() : user.Fields(1).Value().text_or_empty();

  ui::Screen::SetMousePointer(ui::vbDefault);
  frmFilial_Preferencial dialog;
  dialog.ShowModal();
  ui::Screen::SetMousePointer(ui::vbHourglass);
  std::string branch = dialog.chosen_branch();
  if (dialog.loaded()) dialog.Unload();
  return branch;
}

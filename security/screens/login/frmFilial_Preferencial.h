// frmFilial_Preferencial: the choice of the branch to work in, after a login or an unlock by a
// user who may switch branches. The opener shows it modally and reads the branch code from the
// chosen entry of `cboFilial` (its last ten characters, trimmed); giving up ends the program,
// since a session without a branch cannot go on.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"

class frmFilial_Preferencial : public ui::Form {
 public:
  frmFilial_Preferencial();

  ui::Frame grpLabel{this, "grpLabel", "Filial"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Ok"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void cmdOk_Click();
  void cmdFechar_Click();

  // The branch code of the chosen entry; "" when none is chosen.
  std::string chosen_branch() const;

  // The branch the user works in, chosen after a login or an unlock: "001" when the company
  // has one branch (or none); the user's default branch when he may not switch; otherwise
  // the one he picks in a fresh dialog (normal pointer meanwhile, hourglass after).
  // Giving up the dialog ends the program. Errors of the queries reach the caller.
  static std::string Choose_Branch(const std::string& user_key);

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
};

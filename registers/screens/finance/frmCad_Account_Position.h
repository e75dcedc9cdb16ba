// frmCad_Account_Position: the register of title positions ("carteiras") on the command-bar
// toolbar, with the colour the title console paints them in and the settings that grouping and
// the cash flow obey; AccountPositionStore holds its SQL.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "registers/finance/account_position_store.h"

namespace registers {

// The controls are held by value and receive the form's address while the form is still being
// built, so they are constructed in the order written here and live exactly as long as the form
// does. The overrides are the points where the shared record handling of MasterForm meets this
// register.
class frmCad_Account_Position : public forms::MasterForm {
 public:
  frmCad_Account_Position();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Frame fraGerais{this, "fraGerais", "Opções Gerais"};
  ui::CheckBox chkDescontados{this, "chkDescontados",
                              "Carteira de Duplicatas Descontadas ainda Não Quitadas"};
  // The caption carries the rule: titles held in an isolated position may not be grouped or
  // settled together with titles of another position.
  ui::CheckBox chkGrupoIsolado{this, "chkGrupoIsolado",
                               "Impedir que títulos nessa carteira possam ser agrupados ou "
                               "baixados em conjunto com títulos de outra carteira"};
  ui::Panel panColor{this, "panColor"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::CommonDialog Cm{this, "Cm"};
  ui::Frame fraFluxo{this, "fraFluxo", "Opções para Fluxo de Caixa"};
  // The caption sets the effect: a position with this box ticked is left out of the cash flow.
  ui::CheckBox chkIgnorarFluxoCaixa{this, "chkIgnorarFluxoCaixa",
                                    "Ignorar esta carteira no Fluxo de Caixa"};
  ui::NumericEdit txtDias{this, "txtDias", 0};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  // The four lookup methods receive the active control, so each can answer differently for each
  // field of the screen.
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override;

 protected:
  void Form_Load() override;

 private:
  // Held by value and private, so the store shares the form's lifetime and code outside the class
  // cannot reach the SQL through the form.
  AccountPositionStore store_;
};

}  // namespace registers

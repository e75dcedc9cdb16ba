// frmCad_Canal: the register of sales (relationship) channels ("Canais de Venda") on the
// command-bar toolbar: a three-digit code, a name and free observations. Budgets, orders,
// customers and CRM events name their channel. ChannelStore holds the SQL.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "registers/simple/channel_store.h"

namespace registers {

class frmCad_Canal : public forms::MasterForm {
 public:
  frmCad_Canal();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  ui::Label lblAjuda{this, "lblAjuda"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // True when a channel of the code in the code box exists.
  bool Exist();
  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override { Unload(); }

 protected:
  void Form_Load() override;

 private:
  ChannelStore store_;
};

}  // namespace registers

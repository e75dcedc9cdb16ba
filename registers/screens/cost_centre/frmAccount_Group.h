// frmAccount_Group: the register of cost-centre groups, "Grupos de Centros de Custo": one row of
// `Account_Group` per group, keyed by the session's company and site and the four-digit code.
// A record form on the shared toolbar machinery; a group still used by cost centres cannot be
// deleted.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

class frmAccount_Group : public forms::MasterForm {
 public:
  frmAccount_Group();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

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
  void cmdClose_Click() override;

  void SetEnvironment();

 protected:
  void Form_Load() override;

 private:
  // The code field rewritten filled to four characters; the key built from it.
  std::string filled_key();
};

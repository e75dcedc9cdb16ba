// frmAccount: the cost-centre register, "Centros de Custo": code, name, group and the default
// mark of one row of `Account`, keyed by the session's company and site and the three-character
// code. A record form on the shared toolbar machinery; the tree's columns are not touched here,
// and a cost centre still used by other rows cannot be deleted.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

class frmAccount : public forms::MasterForm {
 public:
  frmAccount();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CodeDescription perGrupoCentro{this, "perGrupoCentro"};
  ui::CheckBox chkDefault{this, "chkDefault", "Centro de Custo padrão"};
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
  void perGrupoCentro_Lookup(std::string& Key, bool& Found, int Mode);

 protected:
  void Form_Load() override;
};

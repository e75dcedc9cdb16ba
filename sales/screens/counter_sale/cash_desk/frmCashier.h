// frmCashier, "Operadores de Caixa": makes an employee a cashier and keeps his alias, maximum
// discount and enabled flag, showing his opening counter. A cashier carries his employee's own
// key, so there is no new-record button: an employee is typed or found, then edited and saved.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace sales::cash_desk {

class frmCashier : public forms::MasterForm {
 public:
  frmCashier();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::Panel panDesc{this, "panDesc"};
  ui::TextBox txtAlia{this, "txtAlia"};
  ui::TextBox txtRate{this, "txtRate"};
  ui::Label lblPercent{this, "lblPercent", "%"};
  ui::TextBox txtOper_Code{this, "txtOper_Code"};
  ui::CheckBox chkStat{this, "chkStat", "&Habilitado"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqLoadField() override;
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

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  std::string key_of(const std::string& code) const;
};

}  // namespace sales::cash_desk

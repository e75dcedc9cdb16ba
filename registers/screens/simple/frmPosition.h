// frmPosition: the register of job positions that employees hold, per company and branch: a
// seven-digit code, a description, the active and free-hours switches and a note.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace registers {

class frmPosition : public SimpleRegisterForm {
 public:
  frmPosition();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkActivate{this, "chkActivate", "&Ativo"};
  ui::CheckBox chkFreePoint{this, "chkFreePoint", "&Ponto Livre"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool Search(const std::string& sCode) override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void ReportSortFields() override;
  void VoqAfterAction(const std::string& sAction) override;

 protected:
  void Form_Load() override;
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override;

 private:
  void enable_switches(bool enabled);
};

}  // namespace registers

// frmCad_Nao_Conformidades: the register of non-conformities (defects), "Não Conformidades":
// a code of up to three characters, which is the record's key, and a name. Quality reports,
// service orders and inspected units name one.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace production {

class frmCad_Nao_Conformidades : public registers::SimpleRegisterForm {
 public:
  frmCad_Nao_Conformidades();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::Label lblLabel{this, "lblLabel"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
};

}  // namespace production

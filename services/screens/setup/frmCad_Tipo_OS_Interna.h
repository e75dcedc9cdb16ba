// frmCad_Tipo_OS_Interna: the register of the types of internal service orders (maintenance
// orders on the company's own equipment), "Tipos de OS Interna": a three-digit code of the
// session's company and a name.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace services::setup {

class frmCad_Tipo_OS_Interna : public registers::SimpleRegisterForm {
 public:
  frmCad_Tipo_OS_Interna();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
};

}  // namespace services::setup

// frmCad_OS_Categoria_KB: the register of the categories of the service orders' diagnosis
// knowledge base, "Categorias de KB de Diagnóstico": a three-digit code and a name.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace services::setup {

class frmCad_OS_Categoria_KB : public registers::SimpleRegisterForm {
 public:
  frmCad_OS_Categoria_KB();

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

}  // namespace services::setup

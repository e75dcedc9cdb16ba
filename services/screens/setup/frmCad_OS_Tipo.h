// frmCad_OS_Tipo: the register of service order types, "Tipos de Ordem de Serviço": a
// three-digit code, a name, and the text a new service order of the type suggests for its
// problem description. A type that service orders, status links, statuses or customers still
// use cannot be deleted.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace services::setup {

class frmCad_OS_Tipo : public registers::SimpleRegisterForm {
 public:
  frmCad_OS_Tipo();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::Label lblLabel{this, "lblLabel"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Label lblSugerido{this, "lblSugerido"};
  ui::TextBox txtDiagnostico_Sugerido{this, "txtDiagnostico_Sugerido"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
};

}  // namespace services::setup

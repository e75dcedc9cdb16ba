// frmCad_Production_Order_Type, "Tipos de Ordem de Produção": the register of production
// order types on the command-bar toolbar, a three-digit code shared by every branch and a
// name. A type in use by an order cannot be deleted.
#pragma once

#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "registers/screens/simple/simple_register_form.h"

namespace production {

class frmCad_Production_Order_Type : public registers::SimpleRegisterForm {
 public:
  frmCad_Production_Order_Type();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  ui::Label lblInfo{this, "lblInfo",
                    "Utilize este cadastro para criar Tipos que classifiquem as Ordens de "
                    "Produção de acordo com sua espécie ou natureza, sendo útil posteriormente "
                    "em filtros ou agrupamentos em relatórios."};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // Whether a type of the code typed, zero-filled to three digits, exists.
  bool Exist();

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
};

}  // namespace production

// frmCadDistributor_Type: the register of supplier types on the command-bar toolbar: a
// five-digit code shared by every company, a name and ten switches that make fields of a
// supplier of the type mandatory on the supplier card.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "registers/screens/simple/simple_register_form.h"

namespace registers {

class frmCadDistributor_Type : public SimpleRegisterForm {
 public:
  frmCadDistributor_Type();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  ui::Label lblInfo{this, "lblInfo",
                    "Utilize este cadastro para criar Tipos que classifiquem seus Fornecedores de "
                    "acordo com sua espécie ou natureza."};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Frame fraComportamento{this, "fraComportamento",
                             "Comportamento deste tipo no Cadastro de Clientes"};
  ui::CheckBox chkDocu_01{this, "chkDocu_01", "CNPJ ou CPF é de preenchimento obrigatório"};
  ui::CheckBox chkDocu_02{this, "chkDocu_02", "IE é de preenchimento obrigatório (exceto RG)"};
  ui::CheckBox chkEndereco{this, "chkEndereco", "ENDEREÇO é de preenchimento obrigatório"};
  ui::CheckBox chkCidade{this, "chkCidade", "CIDADE é de preenchimento obrigatório"};
  ui::CheckBox chkUF{this, "chkUF", "UF é de preenchimento obrigatório"};
  ui::CheckBox chkTelefone{this, "chkTelefone", "TELEFONE é de preenchimento obrigatório"};
  ui::CheckBox chkRamo{this, "chkRamo", "RAMO é de preenchimento obrigatório"};
  ui::CheckBox chkData_Nasc{this, "chkData_Nasc", "DATA NASCIMENTO é de preenchimento obrigatório"};
  ui::CheckBox chkEmail_Comer{this, "chkEmail_Comer",
                              "E-MAIL COMERCIAL é de preenchimento obrigatório"};
  ui::CheckBox chkEmail_Nfe_1{this, "chkEmail_Nfe_1",
                              "E-MAIL DE NF-E 1 é de preenchimento obrigatório"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // Whether a type of the code typed, zero-filled to five digits, exists.
  bool Exist();

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;

 private:
  struct Switch {
    ui::CheckBox* box;
    const char* column;
  };
  std::vector<Switch> switches();
};

}  // namespace registers

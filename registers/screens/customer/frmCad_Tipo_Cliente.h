// frmCad_Tipo_Cliente: the customer type register ("Tipos de Cliente") on the command-bar
// toolbar. A type is a three-digit code, a name and eighteen switches: the fields the customer
// card requires of a customer of the type and whether such customers may be used in budgets,
// orders and invoices. CustomerTypeStore holds the SQL.
#pragma once

#include <array>
#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "registers/customer/customer_type_store.h"

namespace registers {

class frmCad_Tipo_Cliente : public forms::MasterForm {
 public:
  frmCad_Tipo_Cliente();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Frame fraCadastro{this, "fraCadastro", "Comportamento deste tipo no Cadastro de Clientes"};
  ui::CheckBox chkDocu_01{this, "chkDocu_01", "CNPJ ou CPF é de preenchimento obrigatório"};
  ui::CheckBox chkDocu_02{this, "chkDocu_02", "IE é de preenchimento obrigatório (exceto RG)"};
  ui::CheckBox chkEndereco{this, "chkEndereco", "ENDEREÇO é de preenchimento obrigatório"};
  ui::CheckBox chkCidade{this, "chkCidade", "CIDADE é de preenchimento obrigatório"};
  ui::CheckBox chkUF{this, "chkUF", "UF é de preenchimento obrigatório"};
  ui::CheckBox chkTelefone{this, "chkTelefone", "TELEFONE é de preenchimento obrigatório"};
  ui::CheckBox chkRamo{this, "chkRamo", "RAMO é de preenchimento obrigatório"};
  ui::CheckBox chkVendedor_1{this, "chkVendedor_1", "VENDEDOR 1 é de preenchimento obrigatório"};
  ui::CheckBox chkVendedor_2{this, "chkVendedor_2", "VENDEDOR 2 é de preenchimento obrigatório"};
  ui::CheckBox chkData_Nasc{this, "chkData_Nasc", "DATA NASCIMENTO é de preenchimento obrigatório"};
  ui::CheckBox chkEmail_Comer{this, "chkEmail_Comer",
                              "E-MAIL COMERCIAL é de preenchimento obrigatório"};
  ui::CheckBox chkEmail_Nfe_1{this, "chkEmail_Nfe_1",
                              "E-MAIL DE NF-E 1 é de preenchimento obrigatório"};
  ui::CheckBox chkEmail_Cobranca_1{this, "chkEmail_Cobranca_1",
                                   "E-MAIL DE COBRANÇA 1 é de preenchimento obrigatório"};
  ui::CheckBox chkCNPJ_Endereco{this, "chkCNPJ_Endereco",
                                "CNPJ no ENDEREÇO é de preenchimento obrigatório"};
  ui::CheckBox chkCanal{this, "chkCanal", "CANAL é de preenchimento obrigatório"};
  ui::Frame fraOutras{this, "fraOutras", "Outras Diretivas"};
  ui::CheckBox chkNota{this, "chkNota",
                       "Clientes com esse tipo PODEM ser utilizados em Notas Fiscais ou ter "
                       "Pedido de Venda Faturado"};
  ui::CheckBox chkPedido{this, "chkPedido",
                         "Clientes com esse tipo PODEM ser utilizados em Pedidos de Venda"};
  ui::CheckBox chkOrcamento{this, "chkOrcamento",
                            "Clientes com esse tipo PODEM ser utilizados em Orçamentos"};
  // The help text, one label a line.
  ui::Label lblAjuda{this, "lblAjuda"};
  ui::Label lblAjuda2{this, "lblAjuda2"};
  ui::Label lblAjuda3{this, "lblAjuda3"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // True when a type of the code in the code box exists.
  bool Exist();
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

  // The switch boxes in the order of kCustomerTypeSwitches.
  std::array<ui::CheckBox*, kCustomerTypeSwitches.size()> switch_boxes();

 protected:
  void Form_Load() override;

 private:
  CustomerTypeStore store_;
};

}  // namespace registers

// frmCustomer_Sellpoint: the quick customer registration of the point of sale ("Ficha Cadastral
// e Localização Simplificada de Clientes"). The search page finds active customers by trade
// name, phone digits and address; the record page loads, starts and saves a customer in a few
// fields, with the checks before saving. The opener creates a fresh instance, shows it modally
// and reads CurrentKey once it is hidden: the customer chosen or saved, empty for none.
#pragma once

#include <array>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace registers {

class frmCustomer_Sellpoint : public ui::Form {
 public:
  frmCustomer_Sellpoint();

  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";
  static constexpr int kSearchPage = 0;
  static constexpr int kRecordPage = 1;

  ui::TabControl tabCustomer_Sellpoint{this, "tabCustomer_Sellpoint", 2};

  // Search page.
  ui::TextBox txtSearch_Nome{this, "txtSearch_Nome"};
  ui::TextBox txtSearch_Fone{this, "txtSearch_Fone"};
  ui::TextBox txtSearch_Endereco{this, "txtSearch_Endereco"};
  ui::CheckBox chkColuna_Codigo{this, "chkColuna_Codigo", "Código"};
  ui::CheckBox chkColuna_Razao{this, "chkColuna_Razao", "Razão/Nome"};
  ui::CheckBox chkColuna_Fantasia{this, "chkColuna_Fantasia", "Fantasia"};
  ui::CheckBox chkColuna_Endereco{this, "chkColuna_Endereco", "Endereço"};
  ui::CheckBox chkColuna_Docu01{this, "chkColuna_Docu01", "CNPJ/CPF"};
  ui::CheckBox chkColuna_Docu02{this, "chkColuna_Docu02", "IE/RG"};
  ui::CheckBox chkColuna_Ramo{this, "chkColuna_Ramo", "Ramo"};
  ui::CheckBox chkColuna_Cidade{this, "chkColuna_Cidade", "Cidade"};
  ui::CheckBox chkColuna_UF{this, "chkColuna_UF", "UF"};
  ui::CheckBox chkColuna_Telefone{this, "chkColuna_Telefone", "Telefone"};
  ui::CheckBox chkColuna_Celular{this, "chkColuna_Celular", "Celular"};
  ui::CheckBox chkColuna_Pessoa{this, "chkColuna_Pessoa", "Pessoa"};
  ui::CheckBox chkColuna_Situacao{this, "chkColuna_Situacao", "Situação"};
  ui::CheckBox chkColuna_Tipo{this, "chkColuna_Tipo", "Tipo de Cliente"};
  ui::CheckBox chkColuna_Memo{this, "chkColuna_Memo", "Observações"};
  ui::ReportControl rptSearch{this, "rptSearch"};
  ui::Label lblRegistro{this, "lblRegistro", "0 registros encontrados..."};
  ui::Label lblHelp{this, "lblHelp",
                    "[ENTER] - Selecionar o cliente escolhido. [F2] - Abrir cadastro do cliente "
                    "escolhido"};

  // Record page.
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::CommandButton cmdSearch_Code{this, "cmdSearch_Code", "F3"};
  ui::Label lblRazao{this, "lblRazao", "Nome"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::TextBox txtFantasia{this, "txtFantasia"};
  ui::Frame fraPessoa{this, "fraPessoa", "Pessoa"};
  ui::OptionButton optPessoa_Fisica{this, "optPessoa_Fisica", "Física"};
  ui::OptionButton optPessoa_Juridica{this, "optPessoa_Juridica", "Jurídica"};
  ui::ComboBox cboTipoCliente{this, "cboTipoCliente"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Label lblDocu_01{this, "lblDocu_01", "CPF"};
  ui::MaskedEdit txtDocu_01{this, "txtDocu_01"};
  ui::Label lblDocu_02{this, "lblDocu_02", "RG"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtDocu_03{this, "txtDocu_03"};
  ui::TextBox txtDocu_04{this, "txtDocu_04"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtComplemento{this, "txtComplemento"};
  ui::MaskedEdit txtCEP{this, "txtCEP"};
  ui::CommandButton cmdConsultar_CEP{this, "cmdConsultar_CEP", "Pesquisar CEP"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::TextBox txtPais{this, "txtPais"};
  ui::MaskedEdit txtTelefone_1{this, "txtTelefone_1"};
  ui::MaskedEdit txtCelular{this, "txtCelular"};
  ui::DatePicker dtpNascimento{this, "dtpNascimento"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "F2 - &Novo"};
  ui::CommandButton cmdSelecionar{this, "cmdSelecionar", "F5 - &Selecionar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "F9 - &Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "F12 - &Fechar"};
  ui::CommandButton cmdCadastro{this, "cmdCadastro", "Ir para o Cadastro Completo"};

  // Public members.
  void VoqLoad(const std::string& key);
  void cmdNovo_Click();
  void VoqNew();
  void Clear_Fields();
  void cmdSearch_Code_Click();
  const std::string& CurrentKey() const { return current_key_; }
  // Opens the dialog modally on the customer of `code` when `known` (a new customer started on
  // the consumer customer "000000"), empty otherwise, on its search page with `search`; returns
  // the key chosen or saved, empty when closed without one.
  static std::string Choose(const std::string& code, bool known, bool search);

  void cmdSalvar_Click();
  void cmdFechar_Click();
  void cmdSelecionar_Click();
  void cmdCadastro_Click();
  void cmdConsultar_CEP_Click();
  void optPessoa_Fisica_Click();
  void optPessoa_Juridica_Click();

  bool Validate_Customer();
  bool Save_Customer();
  bool Load_Selected_Row();
  void Search_Customers();
  void Show_Columns();
  void Focus_Search();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyUp(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void wire_events();
  void fill_lists();
  void mark_required();
  void apply_person_kind();
  void new_from_phone();
  void search_field_key(int& KeyCode);
  bool has_right(int action);
  std::array<ui::CheckBox*, 15> column_switches();

  std::string current_key_;
  ui::Control* search_focus_ = nullptr;
};

}  // namespace registers

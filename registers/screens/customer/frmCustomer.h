// frmCustomer: the customer card ("Ficha Cadastral de Clientes"), a modal window that shows and
// edits one row of `Customer`. It has its own command buttons instead of the master-data
// toolbar, seven tabs and four modes (0 no customer, 1 shown, 2 editing, 3 new; 4 while a
// customer is being loaded). VoqLoad reads a customer into values first and fills the controls
// only once everything was read, so a failed load never leaves the card half-filled; saving
// goes through registers::save_customer in one transaction. The card's members are spread over
// several files by concern (required fields, masks, goals, look-ups, buttons, checks, field
// events, histories); each keeps its private state in its own state struct.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "registers/customer/customer_card_store.h"
#include "registers/customer/customer_form_store.h"
#include "registers/customer/frmCustomer_check_state.h"
#include "registers/screens/common/navigation_buttons.h"
#include "registers/screens/customer/frmCustomer_form_state.h"

namespace registers {

class frmCustomer : public ui::Form {
 public:
  frmCustomer();

  // The card's modes.
  static constexpr int kModeNone = 0;
  static constexpr int kModeShown = 1;
  static constexpr int kModeEditing = 2;
  static constexpr int kModeNew = 3;
  static constexpr int kModeLoading = 4;

  static constexpr const char* kCaption = "Ficha Cadastral de Clientes";
  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

  // ---- Loading, new customer, saving, modes and navigation (frmCustomer.cpp, _card*.cpp) ----

  // Reads the customer of `key` and shows it in mode 1. A key that no customer has changes
  // nothing. A failure while reading shows the error, clears the card and leaves it in mode 0
  // with the previous key. True when the customer was shown.
  bool VoqLoad(const std::string& key);
  // Mode 3, fields cleared, no current key.
  void VoqNew();
  // Saves the card (the column values of the controls) through registers::save_customer; shows
  // its own refusals. True when saved.
  bool Save_Customer();
  // The key of the customer shown; empty when none and while a new customer is typed.
  const std::string& CurrentKey() const { return current_key_; }
  int FormMode() const { return mode_; }

  void SetFormMode(int mode);
  void Set_Form_Mode(int mode) { SetFormMode(mode); }
  void Lock_Fields(bool locked);
  // The key of the first customer in `direction` (0 first, 1 last, 2 previous, 3 next) by
  // `column` ("cust_code" or "cust_desc") from `value`; empty when there is none.
  std::string Navigate_Customer(int direction, const std::string& column, const std::string& value);

  void Form_Load() override;
  void Form_Activate() override {}
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void optCodigo_Manual_Click();
  void optCodigo_Sequencial_Click();
  void cmdSearch_Codigo_Click(int index);
  void cmdSearch_Descricao_Click(int index);
  void cmdSearch_Code_Click();
  void cmdSearch_City_Click(int index);
  void cmdSearch_Country_Click(int index);
  void cmdVeiculo_Adicionar_Click();
  void cmdVeiculo_Detalhar_Click();
  void cmdVeiculo_Remover_Click();

  // The site country of the session's current site, upper-cased (empty without a site row).
  std::string site_country() const;
  // The setting's value (GetSetting), read once per load while one runs: the handlers a load
  // fires ask for the same labels several times.
  std::string setting(const std::string& key) const;
  // The country of the session's branch (as stored), read once per load while one runs.
  std::string branch_country_read() const;
  // The goal controls by goal number (1 to 10) and seller (1 or 2).
  ui::TextBox& goal_value(int goal, int seller);
  ui::Label& goal_name_label(int goal);
  ui::Label& goal_total_label(int goal);

  // ---- Required fields by customer type (frmCustomer_required.cpp) ----
  void Mark_Required_Fields(const std::string& customer_type_key);
  void Apply_Customer_Type_Rules(const std::string& customer_type_key) {
    Mark_Required_Fields(customer_type_key);
  }
  void cboTipoCliente_Click();
  void cboSituacao_Click();

  // ---- Masks, supplier data, billing length, clearing (frmCustomer_prepare.cpp) ----
  void Apply_Masks(const std::string& site_country);
  void Apply_Input_Masks(const std::string& site_country) { Apply_Masks(site_country); }
  void Remove_Masks();
  void Load_Data_From_Distributor(const std::string& supplier_key);
  bool Check_Billing_Address_Length();
  void Clear_Fields();

  // ---- Contracts, vehicles' grid and goals (frmCustomer_goals.cpp) ----
  void Load_Contracts();
  void Load_Vehicles();
  void Load_Goal_Names();
  void Rename_Goal(int goal, ui::Label& name_label);
  void Edit_Goal_Name(int goal, ui::Label& name_label) { Rename_Goal(goal, name_label); }
  void Update_Goal_Totals();
  void cmdContrato_Adicionar_Click();
  void cmdContrato_Detalhes_Click();
  void cmdContrato_Remover_Click();
  void lblMeta_1_Nome_DblClick();
  void lblMeta_2_Nome_DblClick();
  void lblMeta_3_Nome_DblClick();
  void lblMeta_4_Nome_DblClick();
  void lblMeta_5_Nome_DblClick();
  void lblMeta_6_Nome_DblClick();
  void lblMeta_7_Nome_DblClick();
  void lblMeta_8_Nome_DblClick();
  void lblMeta_9_Nome_DblClick();
  void lblMeta_10_Nome_DblClick();
  void txtMeta_1_Sell_1_Change();
  void txtMeta_1_Sell_2_Change();
  void txtMeta_2_Sell_1_Change();
  void txtMeta_2_Sell_2_Change();
  void txtMeta_3_Sell_1_Change();
  void txtMeta_3_Sell_2_Change();
  void txtMeta_4_Sell_1_Change();
  void txtMeta_4_Sell_2_Change();
  void txtMeta_5_Sell_1_Change();
  void txtMeta_5_Sell_2_Change();
  void txtMeta_6_Sell_1_Change();
  void txtMeta_6_Sell_2_Change();
  void txtMeta_7_Sell_1_Change();
  void txtMeta_7_Sell_2_Change();
  void txtMeta_8_Sell_1_Change();
  void txtMeta_8_Sell_2_Change();
  void txtMeta_9_Sell_1_Change();
  void txtMeta_9_Sell_2_Change();
  void txtMeta_10_Sell_1_Change();
  void txtMeta_10_Sell_2_Change();

  // ---- States, postal-code and registration look-ups, address copies (frmCustomer_lookups) ----
  void cboUF_Click();
  void cboEntrega_UF_Click();
  void cboCobranca_UF_Click();
  void cmdConsultar_CEP_Click(int index);
  void cmdConsultar_CNPJ_Click();
  void cmdCopiar_Entrega_Click();
  void cmdCopiar_Cobranca_Click();
  void cmdCopiar_Entrega_Contato_Click();

  // ---- Command buttons (frmCustomer_buttons.cpp) ----
  void cmdNovo_Click();
  void cmdEditar_Click();
  void cmdSalvar_Click();
  void cmdExcluir_Click();
  void cmdDesfazer_Click();
  void cmdSair_Click();
  void cmdRetornar_Click();
  void cmdCRM_Click();
  void cmdCRM_Perfil_Click();
  void cmdContatos_Click();
  void cmdLimiteCredito_Click();
  void cmdCadastro_Fornecedor_Click();
  void cmdMaisEnderecos_Click();
  void cmdEmail_Click();

  // ---- Checks before saving (frmCustomer_checks.cpp) ----
  bool Validate_Customer();

  // ---- Person kind, carrier look-up and field events (frmCustomer_events.cpp) ----
  void optPessoa_Fisica_Click();
  void optPessoa_Juridica_Click();
  void perCarrier_Search(std::string& key, bool& found, bool by_code);
  void txtDescricao_LostFocus();
  void txtDocu_01_LostFocus();
  void txtEmail_LostFocus();
  void txtDescricao_Change();
  void txtCobranca_Endereco_Change();
  void txtCobranca_Numero_Change();
  void txtCobranca_Complemento_Change();
  void txtCodigo_KeyDown(int& KeyCode, int Shift);
  void txtCodigo_KeyPress(int& KeyAscii);
  void txtCidade_KeyDown(int& KeyCode, int Shift);
  // Leaving the city of address `index` (0 main, 1 delivery, 2 billing).
  void city_left(int index);
  void txtEntrega_Cidade_KeyDown(int& KeyCode, int Shift);
  void txtCobranca_Cidade_KeyDown(int& KeyCode, int Shift);

  // ---- Histories (frmCustomer_history.cpp) ----
  void Clear_History();
  void optHistorico_NF_Venda_Click();
  void optHistorico_PV_Click();
  void optHistorico_Orc_Click();
  void optHistorico_Preco_Contrato_Click();
  void optHistorico_Vales_Click();
  void optHistorico_Duplicatas_Click();
  void optHistorico_Financeiro_Click();
  void cmdHistorico_Imprimir_Click();
  void cmdHistorico_Exportar_Click();
  void cboTop_Click();
  void chkMoty_Venda_Event();

  // The private state of the members above, one struct per file group.
  CustomerFormState form_state;
  CustomerCheckState check_state;

  // ---- Header (above the tabs) ----
  ui::Frame fraCodificacao{this, "fraCodificacao", "Codificação do Cliente"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente"};
  ui::Frame fraClassificacao{this, "fraClassificacao", "Classificação"};
  ui::OptionButton optCodigo_Manual{this, "optCodigo_Manual", "&Manual (Digitado)"};
  ui::OptionButton optCodigo_Sequencial{this, "optCodigo_Sequencial", "&Sequencial (Próximo)"};
  ui::Label lblCodigo{this, "lblCodigo", "Código:"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::CommandButton cmdSearch_Code{this, "cmdSearch_Code", "..."};
  // Navigation by code and by name: index 0 first, 1 last, 2 previous, 3 next.
  NavigationButtons cmdSearch_Codigo = navigation_buttons(this, "cmdSearch_Codigo");
  NavigationButtons cmdSearch_Descricao = navigation_buttons(this, "cmdSearch_Descricao");
  ui::Label lblRazao{this, "lblRazao", "Nome:"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::CheckBox chkCopiarDescricao{this, "chkCopiarDescricao", "Copiar para Fantasia"};
  ui::Label lblFantasia{this, "lblFantasia", "Fantasia (Apelido):"};
  ui::TextBox txtFantasia{this, "txtFantasia"};
  ui::Frame fraPessoa{this, "fraPessoa", "Pessoa"};
  ui::OptionButton optPessoa_Fisica{this, "optPessoa_Fisica", "Física"};
  ui::OptionButton optPessoa_Juridica{this, "optPessoa_Juridica", "Jurídica"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Frame fraTipoCliente{this, "fraTipoCliente", "Tipo de Cliente"};
  ui::ComboBox cboTipoCliente{this, "cboTipoCliente"};
  ui::ComboBox cboCanal{this, "cboCanal"};
  ui::ComboBox cboGrupo_Empresarial{this, "cboGrupo_Empresarial", ui::vbComboDropdown};
  ui::CheckBox chkConsumidorFinal{this, "chkConsumidorFinal",
                                  "É Consumidor Não Contribuinte do ICMS"};
  ui::CheckBox chkISSQN_Fonte{this, "chkISSQN_Fonte", "Requer retenção de ISSQN na fonte"};
  ui::CheckBox chkSimples{this, "chkSimples", "É Optante pelo Simples Nacional"};
  ui::CheckBox chkMEI{this, "chkMEI", "É Micro Empreendedor Individual"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdEditar{this, "cmdEditar", "&Editar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Ex&cluir"};
  ui::CommandButton cmdDesfazer{this, "cmdDesfazer", "&Desfazer"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};
  ui::CommandButton cmdRetornar{this, "cmdRetornar", "Retornar"};
  ui::CommandButton cmdCRM{this, "cmdCRM", "Eventos CRM e Follow-Up"};
  ui::CommandButton cmdCRM_Perfil{this, "cmdCRM_Perfil", "CRM - Ficha Perfil"};
  ui::CommandButton cmdContatos{this, "cmdContatos", "Contatos no Cliente"};
  ui::CommandButton cmdLimiteCredito{this, "cmdLimiteCredito", "Limite de Crédito"};
  ui::CommandButton cmdCadastro_Fornecedor{
      this, "cmdCadastro_Fornecedor", "Quero cadastrar esse cliente como um FORNECEDOR (Cedente)"};
  // Filled by some callers before they open the card; the card reads it not.
  ui::Frame fraCompatibilidade{this, "fraCompatibilidade", "***** COMPATIBILIDADE *****"};
  ui::TextBox txtCode{this, "txtCode"};

  ui::TabControl tabCustomer{this, "tabCustomer", 7};
  ui::Panel TabControlPage1{this, "TabControlPage1"};
  ui::Panel TabControlPage2{this, "TabControlPage2"};
  ui::Panel TabControlPage3{this, "TabControlPage3"};
  ui::Panel TabControlPage4{this, "TabControlPage4"};
  ui::Panel TabControlPage5{this, "TabControlPage5"};
  ui::Panel TabControlPage6{this, "TabControlPage6"};
  ui::Panel TabControlPage7{this, "TabControlPage7"};

  // ---- Tab 1 "Dados Principais" ----
  ui::Frame fraEndereco{this, "fraEndereco", "Endereço Comercial (Faturamento)"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtComplemento{this, "txtComplemento"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::MaskedEdit txtCEP{this, "txtCEP"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::TextBox txtPais{this, "txtPais", "Brasil"};
  ui::TextBox txtUF_EX{this, "txtUF_EX"};
  ui::TextBox txtPonto_Referencia{this, "txtPonto_Referencia"};
  // Two postal-code look-ups per address: even index the summarised one, odd the full one;
  // 0 and 1 the commercial address, 2 and 3 the delivery address, 4 and 5 the billing address.
  std::array<ui::CommandButton, 6> cmdConsultar_CEP{{{this, "cmdConsultar_CEP", "CEP"},
                                                     {this, "cmdConsultar_CEP", "Completo"},
                                                     {this, "cmdConsultar_CEP", "CEP"},
                                                     {this, "cmdConsultar_CEP", "Completo"},
                                                     {this, "cmdConsultar_CEP", "CEP"},
                                                     {this, "cmdConsultar_CEP", "Completo"}}};
  // City and country searches: index 0 main, 1 delivery, 2 billing address.
  std::array<ui::CommandButton, 3> cmdSearch_City{{{this, "cmdSearch_City", "Pesquisar Cidade"},
                                                   {this, "cmdSearch_City", "Pesquisar Cidade"},
                                                   {this, "cmdSearch_City", "Pesquisar Cidade"}}};
  std::array<ui::CommandButton, 3> cmdSearch_Country{
      {{this, "cmdSearch_Country", "Pesquisar País"},
       {this, "cmdSearch_Country", "Pesquisar País"},
       {this, "cmdSearch_Country", "Pesquisar País"}}};
  ui::Frame fraDocumentos{this, "fraDocumentos", "Documentos"};
  ui::Label lblDocu_01{this, "lblDocu_01", "CNPJ:"};
  ui::MaskedEdit txtDocu_01{this, "txtDocu_01"};
  ui::Label lblDocu_02{this, "lblDocu_02", "Inscrição Estadual:"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtDocu_03{this, "txtDocu_03"};
  ui::TextBox txtDocu_04{this, "txtDocu_04"};
  ui::TextBox txtSuframa{this, "txtSuframa"};
  ui::CommandButton cmdConsultar_CNPJ{this, "cmdConsultar_CNPJ", "Receita"};
  ui::Frame fraComunicacao{this, "fraComunicacao", "Comunicação"};
  ui::TextBox txtTelefone_1{this, "txtTelefone_1"};
  ui::TextBox txtTelefone_2{this, "txtTelefone_2"};
  ui::TextBox txtFax{this, "txtFax"};
  ui::TextBox txtCelular{this, "txtCelular"};
  ui::TextBox txtPostal1{this, "txtPostal1"};
  ui::TextBox txtPostal2{this, "txtPostal2"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::TextBox txtSite{this, "txtSite"};
  ui::CommandButton cmdEmail{this, "cmdEmail", "Enviar e-mail"};
  ui::Frame fraComercial{this, "fraComercial", "Comercial"};
  ui::ComboBox cboVendedor1{this, "cboVendedor1"};
  ui::ComboBox cboVendedor2{this, "cboVendedor2"};
  ui::ComboBox cboRegiao{this, "cboRegiao"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::ComboBox cboCondPagto{this, "cboCondPagto"};
  ui::ComboBox cboABC{this, "cboABC"};
  ui::ComboBox cboPotencial_ABC{this, "cboPotencial_ABC"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::Label lblNascimento{this, "lblNascimento", "Data de Nascimento:"};
  ui::DatePicker dtpNascimento{this, "dtpNascimento"};
  ui::Label lblData_Criacao{this, "lblData_Criacao", "Criação:"};
  // Holds the footer (creation, last change, user) on a row of its own grid, so that the
  // values a save writes there never widen the header's columns.
  ui::Frame fraRodape{this, "fraRodape"};
  ui::Panel panData_Criacao{this, "panData_Criacao"};
  ui::Label lblData_Atualizacao{this, "lblData_Atualizacao", "Última Atualização:"};
  ui::Panel panData_Atualizacao{this, "panData_Atualizacao"};
  ui::Label lblUsuario_Atualizacao{this, "lblUsuario_Atualizacao", "Usuário:"};
  ui::Panel panUsuario_Atualizacao{this, "panUsuario_Atualizacao"};

  // ---- Tab 2 "Mais Informações" ----
  ui::Frame fraComissionamento{this, "fraComissionamento", "Comissionamento"};
  ui::TextBox txtComissao_Base_Perc{this, "txtComissao_Base_Perc"};
  ui::TextBox txtComissao_Vendedor1{this, "txtComissao_Vendedor1"};
  ui::TextBox txtComissao_Vendedor2{this, "txtComissao_Vendedor2"};
  ui::TextBox txtComissao_Vendedor3{this, "txtComissao_Vendedor3"};
  ui::TextBox txtDesconto_Padrao{this, "txtDesconto_Padrao"};
  ui::Frame fraEntrega{this, "fraEntrega", "Endereço de Entrega"};
  ui::TextBox txtEntrega_Endereco{this, "txtEntrega_Endereco"};
  ui::TextBox txtEntrega_Numero{this, "txtEntrega_Numero"};
  ui::TextBox txtEntrega_Complemento{this, "txtEntrega_Complemento"};
  ui::TextBox txtEntrega_Bairro{this, "txtEntrega_Bairro"};
  ui::MaskedEdit txtEntrega_CEP{this, "txtEntrega_CEP"};
  ui::TextBox txtEntrega_Cidade{this, "txtEntrega_Cidade"};
  ui::ComboBox cboEntrega_UF{this, "cboEntrega_UF"};
  ui::TextBox txtEntrega_Pais{this, "txtEntrega_Pais", "Brasil"};
  ui::TextBox txtEntrega_UF_EX{this, "txtEntrega_UF_EX"};
  ui::Label lblLabel_CNPJ_Entrega{this, "lblLabel_CNPJ_Entrega",
                                  "CNPJ ou CPF do Local de Entrega:"};
  ui::TextBox txtEntrega_Documento{this, "txtEntrega_Documento"};
  ui::CommandButton cmdCopiar_Entrega{this, "cmdCopiar_Entrega", "Copiar do Endereço Comercial"};
  ui::CommandButton cmdCopiar_Entrega_Contato{this, "cmdCopiar_Entrega_Contato",
                                              "Copiar de Algum Contato"};
  ui::CommandButton cmdMaisEnderecos{this, "cmdMaisEnderecos", "Mais Endereços"};
  ui::Frame fraCobranca{this, "fraCobranca", "Endereço de Cobrança (CNAB 400)"};
  ui::TextBox txtCobranca_Endereco{this, "txtCobranca_Endereco"};
  ui::TextBox txtCobranca_Numero{this, "txtCobranca_Numero"};
  ui::TextBox txtCobranca_Complemento{this, "txtCobranca_Complemento"};
  ui::TextBox txtCobranca_Bairro{this, "txtCobranca_Bairro"};
  ui::MaskedEdit txtCobranca_CEP{this, "txtCobranca_CEP"};
  ui::TextBox txtCobranca_Cidade{this, "txtCobranca_Cidade"};
  ui::ComboBox cboCobranca_UF{this, "cboCobranca_UF"};
  ui::TextBox txtCobranca_Pais{this, "txtCobranca_Pais", "Brasil"};
  ui::TextBox txtCobranca_UF_EX{this, "txtCobranca_UF_EX"};
  ui::CommandButton cmdCopiar_Cobranca{this, "cmdCopiar_Cobranca", "Copiar do Endereço Comercial"};
  ui::Label lblCNAB_Max_Len{this, "lblCNAB_Max_Len",
                            "* ATENÇÃO! Endereço + Número + Complemento ultrapassam # caracteres, "
                            "podendo causar erros no arquivo de cobrança CNAB."};
  ui::Frame fraOutros{this, "fraOutros", "Outros"};
  ui::TextBox txtCredito{this, "txtCredito"};
  ui::TextBox txtContaContabil{this, "txtContaContabil"};
  ui::DatePicker dtpClienteDesde{this, "dtpClienteDesde"};

  // ---- Tab 3 "Vendas e Faturamento" ----
  ui::Frame fraEmail_Cobranca{this, "fraEmail_Cobranca", "E-Mail de Cobrança (Envio de Boletos)"};
  ui::TextBox txtEmail_Cobranca{this, "txtEmail_Cobranca"};
  ui::CheckBox chkCertificado_Qualidade{
      this, "chkCertificado_Qualidade",
      "Este cliente exige emissão de Certificado de Qualidade no faturamento. Emitir aviso a "
      "esse respeito no ato de emissão da nota fiscal."};
  ui::Frame fraLista_Padrao{this, "fraLista_Padrao", "Lista de Preço Padrão"};
  ui::Label lblLista_Padrao{this, "lblLista_Padrao",
                            "Lista de preço padrão em Orçamentos, Pedidos de Venda, OS e Inclusão "
                            "Manual de Nota"};
  ui::ComboBox cboLista_Padrao{this, "cboLista_Padrao"};
  ui::Frame fraNFE_Email{this, "fraNFE_Email", "E-Mail para envio de Nota Fiscal Eletrônica"};
  ui::TextBox txtNFE_Email{this, "txtNFE_Email"};
  ui::Frame fraFaturamento_Dia{this, "fraFaturamento_Dia", "Melhor dia para faturamento"};
  ui::OptionButton optFaturamento_Livre{this, "optFaturamento_Livre", "Qualquer Dia"};
  ui::OptionButton optFaturamento_Segunda{this, "optFaturamento_Segunda", "Segunda-Feira"};
  ui::OptionButton optFaturamento_Terca{this, "optFaturamento_Terca", "Terça-Feira"};
  ui::OptionButton optFaturamento_Quarta{this, "optFaturamento_Quarta", "Quarta-Feira"};
  ui::OptionButton optFaturamento_Quinta{this, "optFaturamento_Quinta", "Quinta-Feira"};
  ui::OptionButton optFaturamento_Sexta{this, "optFaturamento_Sexta", "Sexta-Feira"};
  ui::OptionButton optFaturamento_Sabado{this, "optFaturamento_Sabado", "Sábado"};
  ui::Label lblFaturamento_Inicio{
      this, "lblFaturamento_Inicio",
      "O faturamento para este cliente deve ocorrer sempre entre o dia"};
  ui::TextBox txtFaturamento_Inicio{this, "txtFaturamento_Inicio"};
  ui::Label lblFaturamento_Fim{this, "lblFaturamento_Fim", "e o dia"};
  ui::TextBox txtFaturamento_Fim{this, "txtFaturamento_Fim"};
  ui::Label lblFaturamento_Nota{this, "lblFaturamento_Nota",
                                "Mantenha ZERO para ignorar essa opção."};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Periodicidade de Fechamento"};
  ui::OptionButton optPeriodo_NaoPossui{
      this, "optPeriodo_NaoPossui",
      "Não Possui (é livre, não há orientações sobre período de fechamento)"};
  ui::OptionButton optPeriodo_Mensal{
      this, "optPeriodo_Mensal",
      "Fechamento Mensal (pedidos devem ser faturados após conclusão do período mensal)"};
  ui::OptionButton optPeriodo_Quinzenal{
      this, "optPeriodo_Quinzenal",
      "Fechamento Quinzenal (pedidos devem ser faturados após conclusão do período quinzenal)"};
  ui::OptionButton optPeriodo_Semanal{
      this, "optPeriodo_Semanal",
      "Fechamento Semanal (pedidos devem ser faturados após conclusão do período semanal)"};
  ui::OptionButton optPeriodo_Diario{
      this, "optPeriodo_Diario", "Fechamento Diário (pedidos devem ser faturados no mesmo dia)"};

  // ---- Tab 4 "Metas" ----
  ui::Frame fraMetas{this, "fraMetas", "Metas de Venda por Vendedor"};
  ui::Label lblMetas_Vendedor1{this, "lblMetas_Vendedor1", "Vendedor 1"};
  ui::Label lblMetas_Vendedor2{this, "lblMetas_Vendedor2", "Vendedor 2"};
  ui::Label lblMetas_Total{this, "lblMetas_Total", "TOTAL:"};
  ui::Label lblMeta_1_Nome{this, "lblMeta_1_Nome", "Meta 1"};
  ui::TextBox txtMeta_1_Sell_1{this, "txtMeta_1_Sell_1"};
  ui::TextBox txtMeta_1_Sell_2{this, "txtMeta_1_Sell_2"};
  ui::Label lblMeta_1_Total{this, "lblMeta_1_Total", "R$ 0,00"};
  ui::Label lblMeta_2_Nome{this, "lblMeta_2_Nome", "Meta 2"};
  ui::TextBox txtMeta_2_Sell_1{this, "txtMeta_2_Sell_1"};
  ui::TextBox txtMeta_2_Sell_2{this, "txtMeta_2_Sell_2"};
  ui::Label lblMeta_2_Total{this, "lblMeta_2_Total", "R$ 0,00"};
  ui::Label lblMeta_3_Nome{this, "lblMeta_3_Nome", "Meta 3"};
  ui::TextBox txtMeta_3_Sell_1{this, "txtMeta_3_Sell_1"};
  ui::TextBox txtMeta_3_Sell_2{this, "txtMeta_3_Sell_2"};
  ui::Label lblMeta_3_Total{this, "lblMeta_3_Total", "R$ 0,00"};
  ui::Label lblMeta_4_Nome{this, "lblMeta_4_Nome", "Meta 4"};
  ui::TextBox txtMeta_4_Sell_1{this, "txtMeta_4_Sell_1"};
  ui::TextBox txtMeta_4_Sell_2{this, "txtMeta_4_Sell_2"};
  ui::Label lblMeta_4_Total{this, "lblMeta_4_Total", "R$ 0,00"};
  ui::Label lblMeta_5_Nome{this, "lblMeta_5_Nome", "Meta 5"};
  ui::TextBox txtMeta_5_Sell_1{this, "txtMeta_5_Sell_1"};
  ui::TextBox txtMeta_5_Sell_2{this, "txtMeta_5_Sell_2"};
  ui::Label lblMeta_5_Total{this, "lblMeta_5_Total", "R$ 0,00"};
  ui::Label lblMeta_6_Nome{this, "lblMeta_6_Nome", "Meta 6"};
  ui::TextBox txtMeta_6_Sell_1{this, "txtMeta_6_Sell_1"};
  ui::TextBox txtMeta_6_Sell_2{this, "txtMeta_6_Sell_2"};
  ui::Label lblMeta_6_Total{this, "lblMeta_6_Total", "R$ 0,00"};
  ui::Label lblMeta_7_Nome{this, "lblMeta_7_Nome", "Meta 7"};
  ui::TextBox txtMeta_7_Sell_1{this, "txtMeta_7_Sell_1"};
  ui::TextBox txtMeta_7_Sell_2{this, "txtMeta_7_Sell_2"};
  ui::Label lblMeta_7_Total{this, "lblMeta_7_Total", "R$ 0,00"};
  ui::Label lblMeta_8_Nome{this, "lblMeta_8_Nome", "Meta 8"};
  ui::TextBox txtMeta_8_Sell_1{this, "txtMeta_8_Sell_1"};
  ui::TextBox txtMeta_8_Sell_2{this, "txtMeta_8_Sell_2"};
  ui::Label lblMeta_8_Total{this, "lblMeta_8_Total", "R$ 0,00"};
  ui::Label lblMeta_9_Nome{this, "lblMeta_9_Nome", "Meta 9"};
  ui::TextBox txtMeta_9_Sell_1{this, "txtMeta_9_Sell_1"};
  ui::TextBox txtMeta_9_Sell_2{this, "txtMeta_9_Sell_2"};
  ui::Label lblMeta_9_Total{this, "lblMeta_9_Total", "R$ 0,00"};
  ui::Label lblMeta_10_Nome{this, "lblMeta_10_Nome", "Meta 10"};
  ui::TextBox txtMeta_10_Sell_1{this, "txtMeta_10_Sell_1"};
  ui::TextBox txtMeta_10_Sell_2{this, "txtMeta_10_Sell_2"};
  ui::Label lblMeta_10_Total{this, "lblMeta_10_Total", "R$ 0,00"};
  ui::Label lblMetas_Nota{this, "lblMetas_Nota",
                          "Se seu usuário possuir privilégios de gerente, efetue duplo-clique "
                          "sobre o nome das metas para alterar sua nomenclatura."};

  // ---- Tab 5 "Outros" ----
  ui::Frame fraMemo_Producao{this, "fraMemo_Producao", "Observações para Produção"};
  ui::TextBox txtMemo_Producao{this, "txtMemo_Producao"};
  ui::Frame fraContratos{this, "fraContratos",
                         "Contratos de Prestação de Serviço baseada em Carga Horária"};
  ui::ReportControl rptContratos{this, "rptContratos"};
  ui::CommandButton cmdContrato_Adicionar{this, "cmdContrato_Adicionar", "&Adicionar"};
  ui::CommandButton cmdContrato_Remover{this, "cmdContrato_Remover", "&Remover"};
  ui::CommandButton cmdContrato_Detalhes{this, "cmdContrato_Detalhes", "&Detalhar"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::Frame fraPessoais{this, "fraPessoais", "Informações Pessoais"};
  ui::TextBox txtConjuge{this, "txtConjuge"};
  ui::TextBox txtProfissao{this, "txtProfissao"};
  ui::Frame fraVeiculos{this, "fraVeiculos", "Veículos"};
  ui::ReportControl rptVeiculos{this, "rptVeiculos"};
  ui::CommandButton cmdVeiculo_Adicionar{this, "cmdVeiculo_Adicionar", "&Adicionar"};
  ui::CommandButton cmdVeiculo_Remover{this, "cmdVeiculo_Remover", "&Remover"};
  ui::CommandButton cmdVeiculo_Detalhar{this, "cmdVeiculo_Detalhar", "&Detalhar"};
  ui::Frame fraPadroes{this, "fraPadroes", "Padrões"};
  ui::ComboBox cboFrete_Padrao{this, "cboFrete_Padrao"};

  // ---- Tab 6 "Observações" ----
  ui::TextBox txtMemo{this, "txtMemo"};

  // ---- Tab 7 "Resumo" ----
  // Until an option is chosen the label asks for one.
  ui::Label lblHistorico{this, "lblHistorico",
                         "Últimos                      lançamentos de: SELECIONE UMA OPÇÃO"};
  ui::ComboBox cboTop{this, "cboTop"};
  ui::CheckBox chkMoty_Venda{this, "chkMoty_Venda", "Somente Movimentos de Venda"};
  ui::OptionButton optHistorico_NF_Venda{this, "optHistorico_NF_Venda", "Notas Fiscais de Venda"};
  ui::OptionButton optHistorico_PV{this, "optHistorico_PV", "Pedidos de Venda"};
  ui::OptionButton optHistorico_Orc{this, "optHistorico_Orc", "Orçamentos"};
  ui::OptionButton optHistorico_Preco_Contrato{this, "optHistorico_Preco_Contrato",
                                               "Preços de Contrato"};
  ui::OptionButton optHistorico_Vales{this, "optHistorico_Vales", "Vales Pendentes"};
  ui::OptionButton optHistorico_Duplicatas{this, "optHistorico_Duplicatas", "Duplicatas Em Aberto"};
  ui::OptionButton optHistorico_Financeiro{this, "optHistorico_Financeiro", "Histórico Financeiro"};
  ui::ReportControl rptHistorico{this, "rptHistorico"};
  // The history shown, printed or exported as every report grid is.
  ui::CommandButton cmdHistorico_Imprimir{this, "cmdHistorico_Imprimir", "Imprimir Listagem"};
  ui::CommandButton cmdHistorico_Exportar{this, "cmdHistorico_Exportar", "Exportar CSV"};

 private:
  void wire_events();
  void lay_out();
  void fill_lists();
  void fill_from(const customer_card::CustomerRecord& row, const std::string& key,
                 const std::string& country);
  void fill_person_kind(const std::string& kind);
  void rebuild_business_groups(const std::vector<std::string>& groups);
  void clear_bound_fields();
  // The card's values by `Customer` column, as the save writes them.
  std::map<std::string, db::Value> column_values();
  // Selects an option without running its handler (the caller decides whether it runs).
  void select_quietly(ui::OptionButton& option);

  // The country of a site (upper-cased, as the card compares it) and of the session's
  // branch (as stored), and a customer type's rules; read once per load while one runs.
  std::string country_of_site(const std::string& site_code) const;
  // The site's and the branch's countries a load asks for, read together at its start.
  void prefetch_load_lookups() const;
  std::optional<CustomerTypeFlags> customer_type_flags(const std::string& key) const;

  int mode_ = kModeNone;
  std::string current_key_;
  bool quiet_options_ = false;
  // While a customer is loaded its fields' handlers fire one after another and each asks for
  // the branch's country and the customer type's rules: over one load each is read once.
  struct LoadLookups {
    std::map<std::string, std::string> countries;
    std::map<std::string, std::optional<CustomerTypeFlags>> types;
    std::map<std::string, std::string> settings;
  };
  mutable std::optional<LoadLookups> load_lookups_;
};

}  // namespace registers

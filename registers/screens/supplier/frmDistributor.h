// frmDistributor: the supplier record ("Ficha Cadastral de Fornecedores e Prestadores"), a
// modal window that shows and edits one row of `Distributor`, with its own command buttons and
// five modes (0 empty, 1 viewing, 2 editing, 3 new, 4 while loading). The store
// (supplier_store.h) holds its SQL; saving is one transaction whose outcome the window reports
// exactly; the checks before saving (supplier_checks.h) gather every problem as a pending item.
// The members are spread by concern: set-up, modes and person kind (frmDistributor.cpp),
// loading, saving, deleting and the photo (frmDistributor_record.cpp), mandatory fields and
// checks (frmDistributor_checks.cpp).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/db/value.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "registers/screens/common/navigation_buttons.h"

namespace db {
class Connection;
}

namespace registers {

class frmDistributor : public ui::Form {
 public:
  frmDistributor();
  ~frmDistributor() override;

  static constexpr int kModeEmpty = 0;
  static constexpr int kModeViewing = 1;
  static constexpr int kModeEditing = 2;
  static constexpr int kModeNew = 3;
  static constexpr int kModeLoading = 4;

  static constexpr const char* kCaption = "Ficha Cadastral de Fornecedores e Prestadores";
  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";
  static constexpr const char* kRemovePhoto = "EXCLUIR";

  // ---- Loading and new supplier (frmDistributor_record.cpp) ----
  // Shows the stored supplier in mode 1; a key no supplier has changes nothing. True when shown.
  // Database errors reach the caller.
  bool VoqLoad(const std::string& key);
  // Mode 3, fields cleared, no current key, for a user with the insert right on the window
  // (refused with the rights check's message otherwise, nothing changed). True when started.
  bool VoqNew();
  void Clear_Fields();
  void Clear_History();

  // ---- Purchase history (frmDistributor_history.cpp) ----
  // The last 20 purchase item lines of the supplier shown, of invoices or of orders.
  void optHistorico_NF_Compra_Click();
  void optHistorico_PC_Click();

  // ---- Saving and deleting (frmDistributor_record.cpp) ----
  bool Save_Distributor();
  void cmdSalvar_Click();
  void cmdExcluir_Click();
  void optCodigo_Sequencial_Click();
  void optCodigo_Manual_Click();
  void cmdFoto_Abrir_Click();
  void cmdFoto_Novo_Click();

  // ---- Mandatory fields and checks (frmDistributor_checks.cpp) ----
  void cboTipoFornecedor_Click();
  void cboSituacao_Click();
  void Set_Mandatory_Fields(const std::string& type_key);
  bool Validate_Fields();
  void txtDocu_01_LostFocus();

  // ---- Set-up, modes, person or company (frmDistributor.cpp) ----
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Set_Edit_Mode(int mode);
  void Lock_Fields(bool locked);
  void optPessoa_Fisica_Click();
  void optPessoa_Juridica_Click();
  void cboUF_Click();
  void cmdNovo_Click();
  void cmdEditar_Click();
  void cmdDesfazer_Click();
  void cmdSair_Click();

  // ---- Searches, navigation, look-ups and links (frmDistributor_links.cpp) ----
  // The key of the first supplier in `direction` (0 first, 1 last, 2 previous, 3 next) by
  // `column` ("dist_code" or "dist_desc") from `value`; empty when there is none.
  std::string NavigateSupplier(int direction, const std::string& column, const std::string& value);
  void cmdSearch_Codigo_Click(int index);
  void cmdSearch_Descricao_Click(int index);
  void cmdSearch_Code_Click();
  void txtCodigo_KeyDown(int& KeyCode, int Shift);
  void cmdSearch_City_Click();
  void cmdSearch_Country_Click();
  void perBanco_Search(std::string& key, bool& found, int mode);
  void perCarrier_Search(std::string& key, bool& found, int mode);
  void txtDescricao_Change();
  void cmdConsultar_CEP_Click(int index);
  void cmdConsultar_CNPJ_Click();
  // Fills the new supplier shown from the customer of `customer_key`; nothing is saved and an
  // unknown key changes nothing.
  void Load_Data_From_Customer(const std::string& customer_key);
  void cmdCadastro_Cliente_Click();
  void cmdContatos_Click();
  void cmdCRM_Click();
  void cmdEmail_Click();

  int EditMode() const { return iEditMode; }
  const std::string& DistKey() const { return sDistKey; }
  // The branch's country, upper-cased ("BRASIL" at a Brazilian branch).
  std::string branch_country() const;

  // Header
  ui::Frame fraCodificacao{this, "fraCodificacao", "Codificação do Fornecedor"};
  ui::OptionButton optCodigo_Sequencial{this, "optCodigo_Sequencial", "&Sequencial (Próximo)"};
  ui::OptionButton optCodigo_Manual{this, "optCodigo_Manual", "&Manual (Digitado)"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::CommandButton cmdSearch_Code{this, "cmdSearch_Code", "..."};
  NavigationButtons cmdSearch_Codigo = navigation_buttons(this, "cmdSearch_Codigo");
  NavigationButtons cmdSearch_Descricao = navigation_buttons(this, "cmdSearch_Descricao");
  ui::Label lblRazao{this, "lblRazao", "Nome"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::TextBox txtFantasia{this, "txtFantasia"};
  ui::CheckBox chkCopiarDescricao{this, "chkCopiarDescricao", "Copiar do Nome"};
  ui::OptionButton optPessoa_Fisica{this, "optPessoa_Fisica", "Física"};
  ui::OptionButton optPessoa_Juridica{this, "optPessoa_Juridica", "Jurídica"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::ComboBox cboTipoFornecedor{this, "cboTipoFornecedor"};
  ui::Label panData_Criacao{this, "panData_Criacao"};
  ui::Label panData_Atualizacao{this, "panData_Atualizacao"};
  ui::Label panUsuario_Atualizacao{this, "panUsuario_Atualizacao"};
  ui::TabControl tabDistributor{this, "tabDistributor", 5};
  // "Dados Principais"
  ui::Label lblDocu_01{this, "lblDocu_01", "CPF:"};
  ui::MaskedEdit txtDocu_01{this, "txtDocu_01"};
  ui::Label lblDocu_02{this, "lblDocu_02", "RG:"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtDocu_03{this, "txtDocu_03"};
  ui::TextBox txtSuframa{this, "txtSuframa"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtComplemento{this, "txtComplemento"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::CommandButton cmdSearch_City{this, "cmdSearch_City", "..."};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::MaskedEdit txtCEP{this, "txtCEP"};
  std::array<ui::CommandButton, 2> cmdConsultar_CEP{
      {{this, "cmdConsultar_CEP", "CEP"}, {this, "cmdConsultar_CEP", "Completo"}}};
  ui::TextBox txtPais{this, "txtPais", "Brasil"};
  ui::CommandButton cmdSearch_Country{this, "cmdSearch_Country", "..."};
  ui::CommandButton cmdConsultar_CNPJ{this, "cmdConsultar_CNPJ", "Consultar CNPJ"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::TextBox txtFax{this, "txtFax"};
  ui::TextBox txtCelular{this, "txtCelular"};
  ui::TextBox txtSite{this, "txtSite"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::TextBox txtNFE_Email{this, "txtNFE_Email"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::Label lblNascimento{this, "lblNascimento", "Data de Nascimento"};
  ui::DatePicker dtpNascimento{this, "dtpNascimento"};
  // "Compras"
  ui::ComboBox cboCondPagto{this, "cboCondPagto"};
  ui::ComboBox cboSituacao_Fornecimento{this, "cboSituacao_Fornecimento"};
  ui::ComboBox cboCriticidade{this, "cboCriticidade"};
  ui::NumericEdit txtAliquota_ICMS{this, "txtAliquota_ICMS", 2};
  ui::NumericEdit txtAliquota_IPI{this, "txtAliquota_IPI", 2};
  ui::NumericEdit txtLeadTime{this, "txtLeadTime", 2};
  ui::NumericEdit txtGain_Perc_1{this, "txtGain_Perc_1", 2};
  ui::NumericEdit txtGain_Perc_2{this, "txtGain_Perc_2", 2};
  ui::NumericEdit txtGain_Perc_3{this, "txtGain_Perc_3", 2};
  ui::NumericEdit txtFrete_Perc{this, "txtFrete_Perc", 2};
  ui::NumericEdit txtDesconto_Padrao{this, "txtDesconto_Padrao", 2};
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::ComboBox cboTipo_Frete{this, "cboTipo_Frete"};
  ui::ComboBox cboVendedor{this, "cboVendedor"};
  ui::ComboBox cboGrupo_Empresarial{this, "cboGrupo_Empresarial", ui::vbComboDropdown};
  ui::ComboBox cboMkt_Classe{this, "cboMkt_Classe", ui::vbComboDropdown};
  ui::CheckBox chkSimples{this, "chkSimples", "É Optante pelo Simples Nacional"};
  ui::TextBox txtMemo_PC{this, "txtMemo_PC"};
  // "Financeiro e Profissional"
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::TextBox txtAgencia{this, "txtAgencia"};
  ui::TextBox txtConta_Crrente{this, "txtConta_Crrente"};
  ui::TextBox txtConta_Favorecido{this, "txtConta_Favorecido"};
  ui::TextBox txtContaContabil{this, "txtContaContabil"};
  ui::TextBox txtRegisro_Profissional{this, "txtRegisro_Profissional"};
  ui::TextBox txtProfissao{this, "txtProfissao"};
  ui::DatePicker dtpCertificado{this, "dtpCertificado"};
  ui::TextBox txtCurriculo{this, "txtCurriculo"};
  // "Observações e Foto"
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Image imgFoto{this, "imgFoto"};
  ui::CommandButton cmdFoto_Abrir{this, "cmdFoto_Abrir", "Abrir"};
  ui::CommandButton cmdFoto_Novo{this, "cmdFoto_Novo", "Limpar"};
  ui::CommonDialog cdlFoto{this, "cdlFoto"};
  // "Histórico de Compras"
  ui::Label lblHistorico{this, "lblHistorico", "Últimos 20 lançamentos de: SELECIONE UMA OPÇÃO"};
  ui::Frame fraHistorico{this, "fraHistorico"};
  ui::OptionButton optHistorico_NF_Compra{this, "optHistorico_NF_Compra",
                                          "Notas Fiscais de Compra"};
  ui::OptionButton optHistorico_PC{this, "optHistorico_PC", "Pedidos de Compra"};
  ui::ReportControl rptHistorico{this, "rptHistorico"};
  // Commands
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdEditar{this, "cmdEditar", "&Editar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Ex&cluir"};
  ui::CommandButton cmdDesfazer{this, "cmdDesfazer", "&Desfazer"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};
  ui::CommandButton cmdContatos{this, "cmdContatos", "Contatos no Fornecedor"};
  ui::CommandButton cmdCRM{this, "cmdCRM", " Eventos CRM e Follow-Up"};
  ui::CommandButton cmdEmail{this, "cmdEmail", "E-mail"};
  ui::CommandButton cmdCadastro_Cliente{this, "cmdCadastro_Cliente",
                                        "Quero cadastrar esse fornecedor como um CLIENTE (Sacado)"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 private:
  void fill_lists();
  void show_photo(bool none);
  void drop_photo_file();
  void apply_person_kind(bool company);
  // The record's values for the save, by column.
  void collect_values(std::map<std::string, db::Value>& values) const;
  void show_history(int kind);
  // Records the seller change of a stored supplier in the CRM, inside the save's transaction.
  void Log_Seller_Change(db::Connection& conn, const std::string& previous_seller);
  int task(const std::string& instruction, const std::string& content, int icon,
           const std::string& details = {}, int buttons = 1);

  int iEditMode = 0;
  std::string sDistKey;
  std::string seller_loaded_;  // cboVendedor.Tag: the seller as loaded
  std::string photo_file_;     // the stored photo's file while it is shown
};

}  // namespace registers

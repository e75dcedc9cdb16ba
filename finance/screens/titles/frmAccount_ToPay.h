// frmAccount_ToPay, "Título à Pagar": one payable title of `Account_ToPay` with its supplier,
// cost-centre shares, project, tax-collection document, electronic-payment (SISPAG) data and
// movements. Callers show or edit a title (CurrentKey, Updatable, VoqLoad), start a new one
// (VoqNew) or, to get the key of the title the user saves, set Hide_OnSave and read CurrentKey
// once the modal display returns. "Salvar + Novo" and "Salvar + Copiar Conta" save and go on.
// The save stores the title, its shares and its SISPAG row in one transaction.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "finance/screens/titles/title_form.h"
#include "platform/ui/menu.h"
#include "platform/ui/numeric_edit.h"

class frmAccount_ToPay : public finance::titles::TitleForm {
 public:
  frmAccount_ToPay();

  // Clears the entry fields when `clear` (the supplier, document, bearer bank, value, memo,
  // dates, position, payment type and sequence); always starts an unsaved title.
  void VoqNew(bool clear);
  bool VoqSave() override;
  // Loads the title and shows only its tax-collection document tab.
  void VoqLoad_Doc_Arrecadacao(const std::string& key);
  void SetHide_OnSave(bool hide) { hide_on_save_ = hide; }
  bool Hide_OnSave() const { return hide_on_save_; }

  // The loaded title's supplier key (topa_dist_fkey).
  std::string SupplierKey;

  // A caller's write saved with the title in its transaction (the pre-expense closing stamps
  // its rows there), and the message shown when that write refuses the save.
  finance::titles::SaveStep SaveStep;
  std::string SaveStepRefusal;

  void LoadInvoicePanel();
  void LoadCostCentreShares();

  void cmdSair_Click() override;
  void mnuSalvarNovo_Click();
  void mnuSalvarCopiar_Click();
  void cmdSalvar_DropDown();
  void cmdAccount_Browse_Click();
  void cmdProjeto_Buscar_Click();
  void cmdProjeto_Limpar_Click();
  void perCedente_Search(std::string& key, bool& found, int mode);

  // The electronic-payment data of the loaded title, filled by the SISPAG tab's own code once
  // it is installed; the loading calls it after the cost-centre shares.
  std::function<void()> sispag_load;
  // The SISPAG row the screen holds; empty when the payment type is "<NÃO HABILITADO>".
  std::optional<finance::titles::SispagRow> sispag_row() const;

  ui::TabControl tabTopa{this, "tabTopa", 5};
  ui::CodeDescription perCedente{this, "perCedente"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};

  ui::Frame fraProjeto{this, "fraProjeto", "Projeto Vinculado"};
  ui::Panel panProjeto{this, "panProjeto"};
  ui::CommandButton cmdProjeto_Buscar{this, "cmdProjeto_Buscar", "&Buscar"};
  ui::CommandButton cmdProjeto_Limpar{this, "cmdProjeto_Limpar", "Limpar"};

  // "CNAB - SISPAG".
  ui::ComboBox cboSispag_Tipo_Pagamento{this, "cboSispag_Tipo_Pagamento"};
  ui::ComboBox cboSispag_Forma_Pagamento{this, "cboSispag_Forma_Pagamento"};
  ui::DatePicker dtpSispag_Pagamento{this, "dtpSispag_Pagamento"};
  ui::TabControl tabSispag{this, "tabSispag", 3};
  ui::CodeDescription perSispag_Favorecido_Banco{this, "perSispag_Favorecido_Banco"};
  ui::TextBox txtSispag_Favorecido_Agencia{this, "txtSispag_Favorecido_Agencia"};
  ui::TextBox txtSispag_Favorecido_Conta_Sem_Dac{this, "txtSispag_Favorecido_Conta_Sem_Dac"};
  ui::TextBox txtSispag_Favorecido_Conta_DAC{this, "txtSispag_Favorecido_Conta_DAC"};
  ui::ComboBox cboSispag_Finalidade_DOC{this, "cboSispag_Finalidade_DOC"};
  ui::ComboBox cboSispag_Finalidade_TED{this, "cboSispag_Finalidade_TED"};
  ui::Label lblSispag_Codigo_Barras{
      this, "lblSispag_Codigo_Barras",
      "Código de Barras: (ATENÇÃO, não informar a Linha Digitável, e sim o CÓDIGO DE BARRAS "
      "mediante uso de leitor ótico)"};
  ui::TextBox txtSispag_Codigo_Barras{this, "txtSispag_Codigo_Barras"};
  ui::CommandButton cmdLer_Barra{this, "cmdLer_Barra", "Ler Barras"};
  ui::Panel panSispag_Valor_Titulo{this, "panSispag_Valor_Titulo"};
  ui::NumericEdit txtSispag_Descontos{this, "txtSispag_Descontos"};
  ui::NumericEdit txtSispag_Acrescimos{this, "txtSispag_Acrescimos"};
  ui::Panel panSispag_Valor_Pagamento{this, "panSispag_Valor_Pagamento"};
  ui::Frame fraSispag_Movimento{this, "fraSispag_Movimento", "Remessas e Retornos"};
  ui::ReportControl rptSispag_Movimento{this, "rptSispag_Movimento"};

  // "Doc de Arrecadação".
  ui::Frame fraArrecadacao{this, "fraArrecadacao", "Dados do Documento (SPED C112)"};
  ui::ComboBox cboArrecadacao_Modelo{this, "cboArrecadacao_Modelo"};
  ui::ComboBox cboArrecadacao_UF{this, "cboArrecadacao_UF"};
  ui::TextBox txtArrecadacao_Numero{this, "txtArrecadacao_Numero"};
  ui::TextBox txtArrecadacao_Autenticacao{this, "txtArrecadacao_Autenticacao"};
  ui::Frame fraNotaFiscal{this, "fraNotaFiscal",
                          "Nossa Nota Fiscal referente ao Documento de Arrecadação"};

  ui::Menu mnuPopup{this, "mnuPopup", "Salvar"};
  ui::Menu mnuSalvarNovo{this, "mnuSalvarNovo", "Salvar + Novo", &mnuPopup};
  ui::Menu mnuSalvarCopiar{this, "mnuSalvarCopiar", "Salvar + Copiar Conta", &mnuPopup};
  ui::CommandButton cmdSalvar_Opcoes{this, "cmdSalvar_Opcoes", "Salvar +"};

 protected:
  void Form_Load() override;
  ui::CodeDescription& party_field() override { return perCedente; }
  void load_own_columns(const finance::titles::TitleRow& row) override;
  void load_panels() override;
  bool check_cost_centres() override;
  bool check_after_value() override;
  void after_saved() override;
  std::string failed_save_message() const override;
  void set_own_updatable(bool updatable) override;
  void single_receipt(const ui::ReportRecord& row, vb::Currency amount, vb::DateTime date) override;
  void amount_receipt(vb::Currency amount) override;

 private:
  void layout();
  void save_and_continue(bool copy);
  void fill_payable_bag(finance::Cls_FinanceMoviment& fm) const;

  bool hide_on_save_ = false;
  bool step_refused_ = false;  // the last save was refused by SaveStep
  // The key of the last title this form saved: a caller waiting with Hide_OnSave gets it even
  // when "Salvar + Novo" started another title before the user left.
  std::string saved_key_;

  // ---- The "CNAB - SISPAG" tab's behaviour (bodies in frmAccount_ToPay_sispag.cpp): the forms
  // a payment type allows, the page a payment form shows, the payee's bank look-up, the
  // bar-code reader, the stored row and its history, the payment value, and the payee's bank
  // account and bar code shown only to users holding the directive for them; and the dialog
  // behind the invoice-link button.
 public:
  void cboSispag_Tipo_Pagamento_Click();
  void cboSispag_Forma_Pagamento_Click();
  void perSispag_Favorecido_Banco_Search(std::string& key, bool& found, int mode);
  void cmdLer_Barra_Click();
  void LoadSispagData();
  void LoadSispagHistory();
  // Title value plus additions minus discounts, two decimals.
  void RefreshSispagPayment();
  bool SispagBankDataShown() const { return sispag_bank_data_shown_; }

 private:
  void sispag_no_form();
  // Wires the tab's events when the form is made (it is the class's last member).
  struct SispagTab {
    explicit SispagTab(frmAccount_ToPay& form);
  };
  bool sispag_bank_data_shown_ = false;
  SispagTab sispag_tab_{*this};
  // Wires the fiscal document association dialog behind the invoice-link button
  // (frmAccount_ToPay_association.cpp).
  struct AssociationWiring {
    explicit AssociationWiring(frmAccount_ToPay& form);
  };
  AssociationWiring association_wiring_{*this};
};

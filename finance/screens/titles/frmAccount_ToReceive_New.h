// frmAccount_ToReceive_New, "Título à Receber": one receivable title of `Account_ToReceive`
// with its customer, card data, boleto data, rebate, linked invoice (or invoice group) and
// sales order, movements, renegotiations and its bank-file and credit-bureau histories.
// Callers show or edit a title (CurrentKey, Updatable, VoqLoad) or start a new one (VoqNew);
// leaving always closes the form.
#pragma once

#include <string>

#include "finance/screens/titles/title_form.h"
#include "platform/ui/list_view.h"

class frmAccount_ToReceive_New : public finance::titles::TitleForm {
 public:
  frmAccount_ToReceive_New();

  // Starts an unsaved title; no field is cleared.
  void VoqNew();
  bool VoqSave() override;

  void LoadInvoiceAndOrderPanels();
  void LoadRenegotiationGrids();
  void LoadCnabHistory();
  void LoadSerasaHistory();

  void cmdDetalhesNF_Click();
  void cmdRenegocicacao_Associar_Click();
  void cmdDetalhar_1_Click();
  void cmdDetalhar_2_Click();
  void cmdBoleto_Print_Click();
  void cmdFileDetail_Click();
  void perSacado_Search(std::string& key, bool& found, int mode);

  ui::TabControl tabReceber{this, "tabReceber", 6};
  ui::CodeDescription perSacado{this, "perSacado"};

  // "Outros Dados".
  ui::Frame fraDesdobramento{this, "fraDesdobramento",
                             "Dados sobre Desdobramento de Parcela (Cartão de Crédito, Débito e "
                             "Outros)"};
  ui::TextBox txtParcela_Final{this, "txtParcela_Final"};
  ui::ComboBox cboCartao_Administradora{this, "cboCartao_Administradora"};
  ui::ComboBox cboManager{this, "cboManager"};
  ui::TextBox txtCartao_Autorizacao{this, "txtCartao_Autorizacao"};
  ui::Frame fraNotaFiscal{this, "fraNotaFiscal", "Documento Fiscal"};
  ui::Label lblNotaFiscal{this, "lblNotaFiscal"};
  ui::Frame fraRebate{this, "fraRebate", "Rebate"};
  ui::Panel panRebate_Percentual{this, "panRebate_Percentual"};
  ui::Panel panRebate_Valor{this, "panRebate_Valor"};
  ui::Panel panTotal_Rebatido{this, "panTotal_Rebatido"};

  // "Movimentações Financeiras".
  ui::TextBox txtID{this, "txtID"};

  // "Renegociação".
  ui::ListView lvwRenegotiation{this, "lvwRenegotiation"};
  ui::ListView lvwRenegotiation_New{this, "lvwRenegotiation_New"};
  ui::CommandButton cmdDetalhar_1{this, "cmdDetalhar_1", "Detalhar Título"};
  ui::CommandButton cmdDetalhar_2{this, "cmdDetalhar_2", "Detalhar Título"};
  ui::CommandButton cmdRenegocicacao_Associar{this, "cmdRenegocicacao_Associar", "Associar"};

  // "CNAB e Serasa".
  ui::ListView lvwCNAB{this, "lvwCNAB"};
  ui::CommandButton cmdFileDetail{this, "cmdFileDetail", "Detalhes do Arquivo"};
  ui::ListView lvwSerasa{this, "lvwSerasa"};

  // "Boleto".
  ui::CommandButton cmdBoleto_Print{this, "cmdBoleto_Print", "Imprimir 2ª Via"};
  ui::Panel panBoleto_Banco{this, "panBoleto_Banco"};
  ui::Panel panBoleto_CC{this, "panBoleto_CC"};
  ui::Panel panBoleto_NossoNumero{this, "panBoleto_NossoNumero"};
  ui::Panel panBoleto_Carteira{this, "panBoleto_Carteira"};
  ui::Panel panBoleto_Msg{this, "panBoleto_Msg"};
  ui::Panel panBoleto_Msg_Mora{this, "panBoleto_Msg_Mora"};
  ui::Panel panBoleto_Msg_Multa{this, "panBoleto_Msg_Multa"};
  ui::Panel panBoleto_Print_1{this, "panBoleto_Print_1"};
  ui::Panel panBoleto_Print_2{this, "panBoleto_Print_2"};

 protected:
  void Form_Load() override;
  ui::CodeDescription& party_field() override { return perSacado; }
  void load_own_columns(const finance::titles::TitleRow& row) override;
  void load_panels() override;
  void set_own_updatable(bool updatable) override;
  void single_receipt(const ui::ReportRecord& row, vb::Currency amount, vb::DateTime date) override;
  void amount_receipt(vb::Currency amount) override;

 private:
  void layout();
  void show_rebate(const finance::titles::TitleRow& row);
  void open_related(const ui::ListView& list);

  // ---- The invoice-link button's dialog (frmAccount_ToReceive_New_association.cpp): wires the
  // fiscal document association dialog when the form is made (the class's last member).
  struct AssociationWiring {
    explicit AssociationWiring(frmAccount_ToReceive_New& form);
  };
  AssociationWiring association_wiring_{*this};
};

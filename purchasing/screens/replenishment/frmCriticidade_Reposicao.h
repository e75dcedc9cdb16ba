// frmCriticidade_Reposicao, "Criticidade de Reposição de Materiais": runs the criticality of
// the pending production orders (of a type) or purchase order items against the documents
// waiting for their products, and lists its lines by limit date, urgent ones in red, with
// display filters on the "Filtros" tab, which a processing shows.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace purchasing::replenishment {

// The form owns its controls as members, so they are built in declaration order with the form and
// destroyed with it. Each one gets the form and its own name as a string, and that string has to
// follow the member if it is renamed. The click handlers are public, so other code can start the
// same actions as the user, while the load, activate and unload events stay protected.
class frmCriticidade_Reposicao : public ui::Form {
 public:
  frmCriticidade_Reposicao();

  // The positions are fixed numbers with gaps: 1 to 3, 5, 12, 16, 18 and 19 have no name here.
  // Renumbering one constant does not move the others, so a change in position means checking the
  // whole list.
  static constexpr int kDocument = 0, kPending = 4, kQuantity = 6, kDelivery = 7, kLead = 8,
                       kLimit = 9, kDeadline = 10, kPurchaseDelivery = 11, kBalance = 13,
                       kOwnLead = 14, kStart = 15, kBalanceProduction = 17, kProduct = 20,
                       kPair = 21;

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::ImageList imgColumn{this, "imgColumn"};
  // The last argument asks for two pages, which are addressed as 0 and 1.
  ui::TabControl tabNecessidade{this, "tabNecessidade", 2};
  ui::Frame GroupBox1{this, "GroupBox1", "Entidades Analisadas"};
  ui::OptionButton optEntidade_PC{this, "optEntidade_PC",
                                  "Pedidos de Compra Pendentes (Total ou Parcial)"};
  // The caption ends in a colon because the type combo declared next completes it. The types
  // concern this choice and not the purchase orders one.
  ui::OptionButton optEntidade_OP{this, "optEntidade_OP",
                                  "Ordens de Produção Pendentes. Tipos de OP:"};
  ui::ComboBox cboTipoOP{this, "cboTipoOP"};
  ui::CheckBox chkBruto_Intermediario{
      this, "chkBruto_Intermediario",
      "Consolidar materiais cuja ficha técnica possui relacionamento Bruto x Intermediário"};
  ui::Label lblLabel{this, "lblLabel",
                     "Esta tela provê informações referentes à necessidade de reposição de "
                     "material em estoque,"};
  ui::Label lblLabel2{this, "lblLabel2",
                      "conforme demanda de consumo atual, saldos diponíveis, empenhados, "
                      "encomendados e em produção."};
  // Unlike the two labels above, this one is built without a caption, so any text it shows has to
  // be set at run time.
  ui::Label lblLeadTime{this, "lblLeadTime"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::Label lblStatus{this, "lblStatus"};

  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "Mais Fil&tros >>"};
  ui::Frame fraTipoProduto{this, "fraTipoProduto", "Tipo de Produto Específico"};
  ui::PersistCombo perTipoProduto{this, "perTipoProduto"};
  ui::Frame fraDescricao{this, "fraDescricao", "Descrição Parcial"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::Frame fraCodigo{this, "fraCodigo", "Código Parcial"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição de Estoque"};
  ui::Label lblExibir{this, "lblExibir", "Exibir Apenas Produtos:"};
  // This box and the next differ by the quantity in production. By their captions, a product with
  // -5 available and 20 in production meets this condition, but not the next one, since 15 is
  // above zero.
  ui::CheckBox chkSaldoDisponivel{this, "chkSaldoDisponivel", "Com Saldo Disponível <= 0"};
  ui::CheckBox chkSaldoDisponivelProducao{this, "chkSaldoDisponivelProducao",
                                          "Com Saldo Disponível + Em Produção <= 0"};
  ui::Label lblAlmoxarifados{this, "lblAlmoxarifados",
                             "Almoxarifados consultados para informação do Saldo Disponível:"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};

  ui::Frame fraResultado{this, "fraResultado"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdLegenda{this, "cmdLegenda", "Legenda Colunas"};
  ui::ReportControl rptCriticidade{this, "rptCriticidade"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  ui::Timer tmrResize{this, "tmrResize"};

  void cmdProcessar_Click();
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cmdLegenda_Click();
  void tabNecessidade_Click();
  void CommandBars_Execute(ui::CommandBarControl& control);
  // The result points at the control itself, not at a copy, and has to be tested for null before
  // use, as an id may have no control.
  ui::CommandBarControl* bar_control(int id) { return CommandBars.FindControl(0, id); }
  // Read-only view of the lead time, which is 0 until the form gives it a value.
  int AdminLeadTime() const { return admin_lead_time_; }
  // This returns a reference to the form's own string. It changes when the form sets a new tag and
  // dies with the form, so a caller that needs the value for longer must copy it.
  const std::string& run_tag() const { return tag_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  // The reference lets the handler answer the caller: as in VB, a non-zero value stops the form
  // from closing.
  void Form_Unload(int& cancel) override;

 private:
  void build_layout();
  void wire();
  void Criar_CommandBars();
  // The flag chooses between two column sets, one for purchase orders and one for production
  // orders, so it has to agree with the entity being listed.
  void set_columns(bool purchases);
  void show_count(int count);
  std::string selected_product();

  int admin_lead_time_ = 0;
  bool production_balance_ = false;  // the column of the available balance plus production
  std::string tag_;                  // the lines of this screen's last processing
};

// frmCriticidade_Reposicao_Legenda, " Legenda Colunas": what the grid's "Lead Time Seg" and
// "Data Limite" mean.
class frmCriticidade_Reposicao_Legenda : public ui::Form {
 public:
  frmCriticidade_Reposicao_Legenda();
  ui::TextBox txtLegenda{this, "txtLegenda"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace purchasing::replenishment

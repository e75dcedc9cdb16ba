// frmManutNF, "Manutenção de Notas Fiscais (Nosso Formulário)": the console of the issued
// fiscal documents. Its filters feed the document query (tab "Sintético", a row a document) and
// the item query (tab "&Analítico", a row an item, cost columns on demand), the billing analyses
// and the monthly billing chart; the command bar runs the commands on the selected or marked
// documents, each checked against the user's rights when it runs. One instance per session.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "invoicing/console/console_condition.h"
#include "platform/db/value.h"
#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace invoicing {

class frmManutNF : public ui::Form {
 public:
  frmManutNF();

  // Tabs of tabNF.
  static constexpr int kTabSintetico = 0;
  static constexpr int kTabAnalitico = 1;
  static constexpr int kTabConsultas = 2;
  static constexpr int kTabGraficos = 3;
  // Item indexes of the document grid rptNF and the item grid rptNF_Anal.
  static constexpr int kColCheck = 0;
  static constexpr int kColEmissao = 3;
  static constexpr int kColStatus = 7;
  static constexpr int kColFiouPkey = 9;
  static constexpr int kColSerieModelo = 67;
  static constexpr int kColAnalFiouPkey = 1;
  static constexpr int kColAnalProdFkey = 41;
  // The functions the console's commands are protected by, on form "frmManutNF".
  static constexpr const char* kMenuName = "mnuFaturamentoManutnf";

  // --- Window, filters and refresh -------------------------------------------------------
  void RefreshGrid();
  void cmdRefreshGrid_Click();
  void DisableFilters();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void tabNF_Click(int PreviousTab);
  void optCliente_Click();
  void optFornecedor_Click();
  // Leaving a number field fills a typed number with zeros to 10 characters.
  void number_field_LostFocus(ui::TextBox& box);
  // Puts the period control on its first preset (today).
  void reset_period();
  // The grid of the current document tab (rptNF or rptNF_Anal), null on the other tabs.
  ui::ReportControl* active_grid();

  // --- Pickers ---------------------------------------------------------------------------
  void cmdGrupos_Click();
  void perDestinatario_Search(std::string& key, bool& found, int mode);
  void perVendedor_Search(std::string& key, bool& found, int mode);
  void perFabricante_Search(std::string& key, bool& found, int mode);
  void perTransportadora_Search(std::string& key, bool& found, int mode);
  void perNossoVeiculo_Search(std::string& key, bool& found, int mode);
  void perCFOP_Search(std::string& key, bool& found, int mode);
  void perProdutos_Search(std::string& key, bool& found, int mode);

  // --- Command bar and commands ----------------------------------------------------------
  void Montar_Menu();
  // A toolbar button by id (never an item of a list).
  ui::CommandBarControl* bar_control(int id);
  void CommandBars_Execute(ui::CommandBarControl& control);
  void Imprimir_DANFE_SAT(const std::string& sFiou_Pkey, const std::string& sSerie_Modelo);
  void Abrir_CRM_Nota(const std::string& sFiou_Pkey);
  void Imprimir_Espelho(const std::string& sFiou_Pkey, int iLayout);
  static int Contar_Marcados(const ui::ReportControl& grid, int column);
  // The selection-formula text of the delivery lists, with or without the vehicle group.
  std::string delivery_list_formula(bool with_vehicles) const;

  // --- Cost columns and footer of the item grid ------------------------------------------
  void cmdField_Calc_Anal_Click();
  void Calcular_Colunas_Custo(const std::vector<int>& columns);
  void cmdField_Anal_Click();
  void Definir_Subtotais_Analitico();

  // --- Analyses and chart ----------------------------------------------------------------
  void run_analysis();
  void rptNF_Cons_InplaceButtonDown(ui::ReportRow& row);
  void cmdRptPreview_Cons_Click();
  void cboGrafico_Click();
  void cboChart_Click();
  void cboAparencia_Click();
  void cboPaleta_Click();
  void cmdPrintChart_Click();
  void cmdSaveChart_Click();
  void cmdTelaCheia_Click();
  void cboFilial_Click();
  // The chart's look as last chosen: the appearance and palette keys.
  const std::string& chart_appearance() const { return chart_appearance_; }
  const std::string& chart_palette() const { return chart_palette_; }

  // --- Grid tools ------------------------------------------------------------------------
  void export_csv(ui::ReportControl& grid);
  void preview_grid(ui::ReportControl& grid, const std::string& title);
  void mark_all(ui::ReportControl& grid, bool marked);
  void fold_groups(ui::ReportControl& grid, bool expand);
  void group_subtotals(ui::ReportControl& grid);
  static vb::Currency Report_SubtotalizeGroups(const ui::ReportRows& rows, short column);

  // --- Controls --------------------------------------------------------------------------
  ui::Panel panToolbar{this, "panToolbar"};
  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::Panel panLabel_Filial{this, "panLabel_Filial"};
  ui::Label lblLabel_Filial{this, "lblLabel_Filial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial"};

  // The main filters stand on two lines, each of its own width.
  ui::Panel panFiltros_1{this, "panFiltros_1"};
  ui::Panel panFiltros_2{this, "panFiltros_2"};
  ui::Frame fraDestinatario{this, "fraDestinatario", "Destinatário:"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::PersistCombo perDestinatario{this, "perDestinatario"};
  ui::Frame fraDiversos{this, "fraDiversos", "Filtros Diversos"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboStatus{this, "cboStatus"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::ComboBox cboCond_Pagto{this, "cboCond_Pagto"};
  ui::Frame fraPeriodo{this, "fraPeriodo", ""};
  ui::OptionButton optNF_Emissao{this, "optNF_Emissao", "Emissão"};
  ui::OptionButton optNF_Saida{this, "optNF_Saida", "Saída"};
  ui::OptionButton optNF_Saida_Real{this, "optNF_Saida_Real", "Saida Real"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraVendedor{this, "fraVendedor", "Vendedor"};
  ui::OptionButton optVendedor_Nota{this, "optVendedor_Nota", "Atrelado à Nota"};
  ui::OptionButton optVendedor_Cadastro{this, "optVendedor_Cadastro", "Ao Cadastro do Cliente"};
  ui::CommandButton cmdGrupos{this, "cmdGrupos", "Grupos"};
  ui::PersistCombo perVendedor{this, "perVendedor"};
  ui::Frame fraNumeros{this, "fraNumeros", ""};
  ui::TextBox txtNota{this, "txtNota"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::TextBox txtVale{this, "txtVale"};
  ui::Frame fraBotoes{this, "fraBotoes", ""};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};

  ui::TabControl tabNF{this, "tabNF", 4};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "CSV"};
  ui::CommandButton cmdGroup_SubTotal{this, "cmdGroup_SubTotal", "Subtotais"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar"};
  ui::ReportControl rptNF{this, "rptNF"};
  ui::Panel panRpt_Anal{this, "panRpt_Anal"};
  ui::CommandButton cmdRptPreview_Anal{this, "cmdRptPreview_Anal", "Imprimir"};
  ui::CommandButton cmdField_Anal{this, "cmdField_Anal", "Campos"};
  ui::CommandButton cmdField_Calc_Anal{this, "cmdField_Calc_Anal", "Calcular"};
  ui::CommandButton cmdCollapse_Anal{this, "cmdCollapse_Anal", "Recolher"};
  ui::CommandButton cmdExpand_Anal{this, "cmdExpand_Anal", "Expandir"};
  ui::CommandButton cmdExportCSV_Anal{this, "cmdExportCSV_Anal", "CSV"};
  ui::CommandButton cmdGroup_SubTotal_Anal{this, "cmdGroup_SubTotal_Anal", "Subtotais"};
  ui::CommandButton cmdMarcar_Anal{this, "cmdMarcar_Anal", "Marcar"};
  ui::CommandButton cmdDesmarcar_Anal{this, "cmdDesmarcar_Anal", "Desmarcar"};
  ui::ReportControl rptNF_Anal{this, "rptNF_Anal"};
  ui::ComboBox cboConsulta{this, "cboConsulta"};
  ui::Panel panRpt_Cons{this, "panRpt_Cons"};
  ui::CommandButton cmdRptPreview_Cons{this, "cmdRptPreview_Cons", "Imprimir"};
  ui::CommandButton cmdField_Cons{this, "cmdField_Cons", "Campos"};
  ui::CommandButton cmdCollapse_Cons{this, "cmdCollapse_Cons", "Recolher"};
  ui::CommandButton cmdExpand_Cons{this, "cmdExpand_Cons", "Expandir"};
  ui::CommandButton cmdExportCSV_Cons{this, "cmdExportCSV_Cons", "CSV"};
  ui::ReportControl rptNF_Cons{this, "rptNF_Cons"};
  ui::Panel panGrafico{this, "panGrafico"};
  ui::ComboBox cboGrafico{this, "cboGrafico"};
  ui::ComboBox cboChart{this, "cboChart"};
  ui::ComboBox cboAparencia{this, "cboAparencia"};
  ui::ComboBox cboPaleta{this, "cboPaleta"};
  ui::Frame grpGrafico{this, "grpGrafico", ""};
  ui::CommandButton cmdPrintChart{this, "cmdPrintChart", "Imprimir"};
  ui::CommandButton cmdSaveChart{this, "cmdSaveChart", "Salvar Imagem"};
  ui::Chart chartGrafico{this, "chartGrafico"};
  // One on each tab; any of them toggles the enlarged grid area.
  std::array<ui::CommandButton, 4> cmdTelaCheia{{{this, "cmdTelaCheia", "Tela Cheia"},
                                                 {this, "cmdTelaCheia", "Tela Cheia"},
                                                 {this, "cmdTelaCheia", "Tela Cheia"},
                                                 {this, "cmdTelaCheia", "Tela Cheia"}}};

  ui::Frame fraMaisFiltros{this, "fraMaisFiltros", ""};
  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  ui::CodeDescription perProdutos{this, "perProdutos"};
  ui::Frame fraCFOP{this, "fraCFOP", "CFOP Específico"};
  ui::CodeDescription perCFOP{this, "perCFOP"};
  ui::CheckBox chkCFOP_Venda{this, "chkCFOP_Venda", "Filtrar apenas CFOP's de VENDA"};
  ui::Frame fraUnidade{this, "fraUnidade", "Unidade de Medida"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::Frame fraTipoCliente{this, "fraTipoCliente", "Tipo de Cliente"};
  ui::ComboBox cboTipoCliente{this, "cboTipoCliente"};
  ui::Frame fraDesc_Parcial{this, "fraDesc_Parcial", "&Descrição Parcial do Produto (Na Nota)"};
  ui::TextBox txtDesc_Parcial{this, "txtDesc_Parcial"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::Frame fraTipo_Produto{this, "fraTipo_Produto", "Tipo de Produto"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::Frame fraTransportadora{this, "fraTransportadora", "Transportadora"};
  ui::PersistCombo perTransportadora{this, "perTransportadora"};
  ui::Frame fraExWorks{this, "fraExWorks", "Cliente Retira (EX-WORKS)"};
  ui::OptionButton optExWorks_Todos{this, "optExWorks_Todos", "Todos"};
  ui::OptionButton optExWorks_Sim{this, "optExWorks_Sim", "Somente SIM"};
  ui::OptionButton optExWorks_Nao{this, "optExWorks_Nao", "Somente NÃO"};
  ui::Frame fraNossoVeiculo{this, "fraNossoVeiculo", "Nosso Veículo"};
  ui::PersistCombo perNossoVeiculo{this, "perNossoVeiculo"};

  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Timer tmrResize{this, "tmrResize"};

  // True while a grid is filled or regrouped: the grids' row handlers do not repopulate then.
  bool bGridBusy = false;
  SellerRestriction sSellerRestriction;

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;
  void Form_Activate() override;
  void Form_Deactivate() override;

 private:
  void lay_out();
  void lay_out_tabs();
  void lay_out_extra_filters();
  void wire();
  void wire_grid_tools();
  void fill_combos();
  void Aplicar_Restricao_Vendedor();
  bool right(const char* function) const;
  // The command's right, when it has one; false after telling the user.
  bool command_allowed(const std::string& key);
  void command_report(const std::string& key);
  void cancel_document(const std::string& key);
  void delete_document(const std::string& key);
  void enable_reprint(const std::string& key);
  void print_labels(const std::string& key);
  void document_lots(const std::string& key);
  void unavailable(const std::string& caption);
  double average_cost_of_row(const ui::ReportRecord& record, std::string& reference_date,
                             bool& asked);
  double last_purchase_cost(const std::string& product, const std::string& kardex,
                            const std::string& branch, const std::string& indu_moty);

  bool enlarged_ = false;
  std::string chart_appearance_ = "Nature";
  std::string chart_palette_ = "Postmodern";

  // (end of form members)

 public:
  // --- Filter, queries, command states and note commands ---------------------------------
  // Declared here so the form calls them by these names; their bodies live in the console's
  // query and command files.
  ConsoleCondition Montar_Filtro(bool bSem_Periodo, bool bSem_Tipo_Movimento, bool bItem,
                                 bool bSem_Fabricante);
  void Consultar_Sintetico();
  void Consultar_Analitico();
  void Atualizar_Comandos();
  void Gerar_NF_Cupom_Fiscal(const std::string& sFiou_Pkey);
  void Gerar_NF_Retorno(const std::string& sFiou_Pkey);
  void Gerar_NF_Referenciada();
  void Salvar_XML_NFe();
  void Salvar_PDF_DANFE();
  void Alterar_Tipo_Nota();
  void Atribuir_Saida_Real();
  void Enviar_NFe_Email(const std::string& sFiou_Pkey);
  void Gerar_Ultimo_Faturamento();
  // (end of query and command members)
};

}  // namespace invoicing

// frmFluxoVendas_New, "Fluxo de Vendas": where sellers follow their budgets and sales orders.
// Three folders (budgets, orders, goals and queries), each locked by a function right; the
// budget and order folders list their documents in a synthetic grid (one row per document)
// and an analytic grid (one row per item) filtered by their panels, the goals folder lists
// the chosen analysis. The seller bound to the user restricts which sellers' rows it sees,
// always on the server. Loading fills lists only; grids fill on refresh. One instance.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "sales/sales_flow/flow_filter.h"

namespace sales {

class frmFluxoVendas_New : public ui::Form {
 public:
  frmFluxoVendas_New();

  static constexpr int kTabOrcamento = 0, kTabPedido = 1, kTabCRM = 2;
  static constexpr int kFilterPage = 2;  // of tabOrcamento and tabPedido

  void Form_Load() override;
  // Reloads the grid of the folder and page showing.
  void RefreshGrid();
  void Carregar_Pedidos(const std::string& order_key = {});
  void Carregar_Itens_Pedidos();
  void Carregar_Orcamentos(const std::string& budget_key = {});
  void Carregar_Itens_Orcamentos();
  void Mostrar_Total_Registros();
  void Limpar_Pedidos();
  void cmdLimpar_Click(int index);
  void cmdRefreshGrid_Click(int index);
  void cmdFiltros_Click(int index);
  void tabOrcamento_Click(int previous);
  void tabPedido_Click(int previous);

  // What the panels hold now, for the filter builders.
  flow::OrderPanel order_panel() const;
  flow::BudgetPanel budget_panel() const;
  const flow::SellerScope& seller_scope() const { return scope_; }
  bool amounts_withheld() const { return withheld_; }

  // --- Goals folder ----------------------------------------------------------------------
  void cboMeta_Consulta_Click();
  void cboApresentacao_Click();
  void cboCusto_Click();
  void cmdRefreshGrid_Meta_Click();
  void cmdFiltros_Meta_Click();
  void cmdLimpar_Meta_Click();
  void Carregar_Disponiveis_Entrega(const std::vector<std::string>& customers);

  // --- Command bars ----------------------------------------------------------------------
  void Montar_Menus();
  void CommandBars_Orc_Execute(ui::CommandBarControl& control);
  void CommandBars_Ped_Execute(ui::CommandBarControl& control);
  void CommandBars_CRM_Execute(ui::CommandBarControl& control);
  void Montar_Menu_Orcamento();
  void Montar_Menu_Pedido();
  void Montar_Menu_CRM();

  // --- Order and goals commands --------------------------------------------------------
  // The states of the budget and order bars' entries by the selected row, its position tab
  // and the user's blocking rights (asked anew each time); the goals bar's by the row's keys.
  void Aplicar_Permissoes();
  void Atualizar_Comandos_CRM();
  // False, after listing them, when the user's seller has budgets whose next action is
  // overdue.
  static bool Verifica_Proxima_Acao();
  void Abrir_CRM_Follow_Up(int mode, const std::string& key);
  void Registrar_Evento_CRM(int mode);
  void Excluir_Pedido(const std::string& key);
  void open_order_labels(const std::string& key);
  // True when the order was invoiced (and, in series "CI", renumbered after the order).
  bool Faturar_Direto(const std::string& key);
  void Gerar_Financeiro_Padrao(const std::string& key);
  void Gerar_Financeiro(const std::string& key, bool silent);
  void Gerar_Previsao_Tributos(const std::string& key);
  void Enviar_Central_Info_Pedido(const std::string& key);
  // Asks the connector about the order's service matrix and, on "RECALCULAR", rebuilds the
  // order's service items from it.
  void Recalcular_Matriz_Servicos(const std::string& key);
  // The budget in its second print model: previewed, or in the Ruvo group written to the PDF
  // `file` in the program's folder; and in a numbered model, previewed.
  void Print_Budget_Model_2(const std::string& key, const std::string& file = {});
  void Print_Budget_Model_N(const std::string& key, int model);
  // The quotation (model 1) and the technical proposal (model 2) written as PDF files in the
  // program's folder and handed to the mail client with the recipients the user gives.
  void Enviar_Email_Orcamento(const std::string& key);
  // The vivi_pkey of the first selected row of the order page showing ("" for none).
  std::string selected_order_key();
  void tabFluxo_Click(int previous);
  void Form_Unload(int& Cancel) override;

  // The separation print of an order; while nothing fills it the command says it is not
  // available.
  std::function<void(const std::string& order_key)> separation_print;

  // The goals grid's key columns (-1: the analysis has none), set by each analysis, and the
  // keys of its selected row.
  short iCol_Prod_Pkey = -1, iCol_Cust_Pkey = -1, iCol_Fiou_Pkey = -1;
  std::string sCRM_Prod_Pkey, sCRM_Cust_Pkey, sCRM_Fiou_Pkey;

  // The busy state the last load left ("" when ended), and whether a load is running.
  bool bCarregando = false;

  // --- Controls --------------------------------------------------------------------------
  ui::Panel panLabel_Filial{this, "panLabel_Filial"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::TabControl tabFluxo{this, "tabFluxo", 3};
  ui::ImageList imgColumn{this, "imgColumn"};
  ui::ImageList imgList_ToolBar_Orc{this, "imgList_ToolBar_Orc"};
  ui::ImageList imgList_ToolBar_Ped{this, "imgList_ToolBar_Ped"};
  ui::ImageList imgList_ToolBar_CRM{this, "imgList_ToolBar_CRM"};

  // One element per document folder: 0 budgets, 1 orders.
  struct Folder {
    Folder(frmFluxoVendas_New* f, int i);
    ui::Frame fraFiltros;
    ui::TextBox txtPedidoCliente;
    ui::TextBox txtNossoPedido;
    ui::ComboBox cboVendedor;
    ui::PersistCombo perCustomer;
    ui::PersistCombo perProduto;
    ui::CheckBox chkPai_Grade;
    ui::OptionButton opt_Emissao;
    ui::OptionButton opt_Entrega;
    ui::DateRange dtrPeriodo;
    ui::ComboBox cboUsuario_Criador;
    ui::ComboBox cboUsuario_UltAlt;
    ui::ComboBox cboGrupoVendedor;
    ui::Frame fraBotoes;
    ui::CommandButton cmdFiltros;
    ui::CommandButton cmdRefreshGrid;
    ui::CommandButton cmdLimpar;
    ui::CheckBox chkRatear;
    ui::CheckBox chkPreviewMode;
    ui::TabControl tabSub;
    ui::ReportControl rptSint;
    ui::ReportControl rptAnal;
    ui::CommandBars CommandBars;
    int grid_page = 0;  // the page the filter panel returns to
    bool filters_open() const { return tabSub.Tab() == kFilterPage; }
  };
  Folder orc{this, 0};
  Folder ped{this, 1};

  // Budget filters.
  ui::ComboBox cboPosition_Orcamento{this, "cboPosition_Orcamento"};
  ui::OptionButton optRevisao_Todos{this, "optRevisao_Todos", "Exibir Todos"};
  ui::OptionButton optRevisao_Revisados{this, "optRevisao_Revisados",
                                        "Apenas os revisados (geraram revisões posteriores)"};
  ui::OptionButton optRevisao_UltimaRevisao{
      this, "optRevisao_UltimaRevisao", "Apenas revisão final (não geraram revisões posteriores)"};
  ui::OptionButton optRevisao_PrimeiraRevisao{
      this, "optRevisao_PrimeiraRevisao", "Apenas primeira versão (não possuem revisão anterior)"};
  ui::DateRange dtrPeriodo_Acao{this, "dtrPeriodo_Acao"};
  ui::TabControl tabPosicaoOrcamentos{this, "tabPosicaoOrcamentos", 3};
  ui::OptionButton optImpresso_Todos{this, "optImpresso_Todos", "Exibir Todos"};
  ui::OptionButton optImpresso_Sim{this, "optImpresso_Sim", "Apenas os Impressos"};
  ui::OptionButton optImpresso_Nao{this, "optImpresso_Nao", "Apenas os Não Impressos"};
  ui::TextBox txtORC_Descricao_Tecnica{this, "txtORC_Descricao_Tecnica"};
  // The budget filters on two pages, so the panel fits in place of the grids.
  ui::TabControl tabFiltros_Orc{this, "tabFiltros_Orc", 2};
  ui::Panel fraColunas_Orc{this, "fraColunas_Orc"};
  ui::Panel fraLinha_Orc_1{this, "fraLinha_Orc_1"};
  ui::Panel fraLinha_Orc_3{this, "fraLinha_Orc_3"};
  ui::Panel fraFiltros_Orc_1{this, "fraFiltros_Orc_1"};
  ui::Panel fraFiltros_Orc_2{this, "fraFiltros_Orc_2"};
  ui::Frame fraPeriodo_Orc{this, "fraPeriodo_Orc", ""};
  ui::Frame fraRevisao_Orc{this, "fraRevisao_Orc", "Filtro por Revisão"};
  ui::Frame fraImpresso_Orc{this, "fraImpresso_Orc", "Filtro por Impressão"};

  // Order filters.
  ui::ComboBox cboMovimentType{this, "cboMovimentType"};
  ui::ComboBox cboTipoPedido{this, "cboTipoPedido"};
  ui::TabControl tabPosicaoPedidos{this, "tabPosicaoPedidos", 6};
  ui::ComboBox cboAdm{this, "cboAdm"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::TextBox txtPV_Descricao_Tecnica{this, "txtPV_Descricao_Tecnica"};
  ui::TextBox txtPedido_Inicial{this, "txtPedido_Inicial"};
  ui::TextBox txtPedido_Final{this, "txtPedido_Final"};
  ui::DateRange dtrPeriodo_Criacao{this, "dtrPeriodo_Criacao"};
  ui::OptionButton optFam1{this, "optFam1", "Nível 1"};
  ui::OptionButton optFam2{this, "optFam2", "Nível 2"};
  ui::OptionButton optFam3{this, "optFam3", "Nível 3"};
  ui::PersistCombo perFamily{this, "perFamily"};
  ui::Frame fraFamilia_Ped{this, "fraFamilia_Ped", "Família de Produtos"};
  ui::TabControl tabFiltros_Ped{this, "tabFiltros_Ped", 2};
  ui::Panel fraColunas_Ped{this, "fraColunas_Ped"};
  ui::Panel fraLinha_Ped_1{this, "fraLinha_Ped_1"};
  ui::Panel fraLinha_Ped_2{this, "fraLinha_Ped_2"};
  ui::Panel fraFiltros_Ped_1{this, "fraFiltros_Ped_1"};
  ui::Panel fraFiltros_Ped_2{this, "fraFiltros_Ped_2"};
  ui::Frame fraPeriodo_Ped{this, "fraPeriodo_Ped", ""};

  // Goals folder.
  ui::CommandBars CommandBars_CRM{this, "CommandBars_CRM"};
  ui::Frame fraMeta{this, "fraMeta", ""};
  ui::ComboBox cboMeta_Consulta{this, "cboMeta_Consulta"};
  ui::ComboBox cboApresentacao{this, "cboApresentacao"};
  ui::ComboBox cboVendedor_Meta{this, "cboVendedor_Meta"};
  ui::ComboBox cboAno{this, "cboAno"};
  ui::DateRange dtrPeriodo_Meta{this, "dtrPeriodo_Meta"};
  ui::ComboBox cboCusto{this, "cboCusto"};
  ui::CheckBox chkCliente_Com_Meta{this, "chkCliente_Com_Meta",
                                   "Exibir apenas os que possuem uma ou mais metas definidas"};
  ui::Frame fraBotoes_Meta{this, "fraBotoes_Meta", ""};
  ui::CommandButton cmdRefreshGrid_Meta{this, "cmdRefreshGrid_Meta", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar_Meta{this, "cmdLimpar_Meta", "&Limpar Filtros"};
  ui::CommandButton cmdFiltros_Meta{this, "cmdFiltros_Meta", "&Mais Filtros >>"};
  ui::Frame fraMaisFiltros_Meta{this, "fraMaisFiltros_Meta", ""};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::PersistCombo perCustomer_Meta{this, "perCustomer_Meta"};
  ui::PersistCombo perBeneficiario{this, "perBeneficiario"};
  ui::ComboBox cboRamo_CRM{this, "cboRamo_CRM"};
  ui::ReportControl rptMeta{this, "rptMeta"};

  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 private:
  void lay_out();
  void lay_out_folder(Folder& f, int page);
  void wire();
  void fill_lists();
  void apply_seller_limits();
  ui::ReportControl& showing_grid();
  flow::CommonPanel common_panel(const Folder& f) const;
  void footer(ui::ReportControl& grid, const std::vector<std::pair<int, const char*>>& totals);
  // Runs a load; a failure is reported and may be retried, and always ends the busy state.
  template <class Work>
  void run_load(const char* source, Work work);
  void unavailable(const std::string& caption);
  bool rebuild_deliveries();
  void apply_budget_states();
  void apply_order_states();
  // The order commands, one group per file.
  bool run_order_dialog_command(const std::string& command, const std::string& key);
  bool run_release_command(const std::string& command, const std::string& key);
  bool run_print_command(const std::string& command, const std::string& key);
  void set_order_type(const std::string& key);
  void show_order_invoices(const std::string& key);
  void confirm_acceptance(const std::string& key);
  void open_order_in_entry_form(const std::string& key);
  // `work` run on this screen when it is still loaded: for an entry window closing after the
  // screen may have gone.
  std::function<void()> while_open(std::function<void()> work);
  ui::ReportRow* selected_row(ui::ReportControl& grid);
  // Whether the entry and the pop-ups holding it are available now, the states applied
  // again from the selection and the user's rights as they stand.
  bool command_allowed(ui::CommandBarControl& control);

  flow::SellerScope scope_;
  bool withheld_ = false;
  bool free_budgets_ = true, free_orders_ = true, free_goals_ = true;
  std::array<std::string, 10> price_lists_;
  std::optional<vb::DateTime> earliest_budgets_, earliest_orders_;
  // Expires with the screen (see while_open).
  std::shared_ptr<char> alive_ = std::make_shared<char>();

  // Grid tools, pickers and analyses
 public:
  // The buttons beside one document grid: field chooser, collapse and expand groups, CSV
  // export, print preview, group subtotals and full screen (one of its tab's pair).
  struct GridTools {
    GridTools(frmFluxoVendas_New* f, const std::string& grid, const char* subtotal,
              const char* full_screen, int pair);
    ui::Panel panRpt;
    ui::CommandButton cmdField, cmdCollapse, cmdExpand, cmdExportCSV, cmdRptPreview, cmdSubtotal,
        cmdTelaCheia;
  };
  GridTools toolsOrc_Sint{this, "Orc_Sint", "cmdGroup_SubTotal", "cmdTelaCheia_Orc", 0};
  GridTools toolsOrc_Anal{this, "Orc_Anal", "cmdSubtotal_Orc_Anal", "cmdTelaCheia_Orc", 1};
  GridTools toolsPed_Sint{this, "Ped_Sint", "cmdSubtotal_PV_Sint", "cmdTelaCheia_Pedido", 0};
  GridTools toolsPed_Anal{this, "Ped_Anal", "cmdSubtotal_PV_Anal", "cmdTelaCheia_Pedido", 1};
  ui::CommandButton cmdField_Calc_Ped_Anal{this, "cmdField_Calc_Ped_Anal", "Calcular"};
  ui::CommandButton cmdLegend{this, "cmdLegend", "&Exibir Legenda"};
  ui::Panel panRpt_Meta{this, "panRpt_Meta"};
  ui::CommandButton cmdRptPreview_Meta{this, "cmdRptPreview_Meta", "Imprimir"};
  ui::CommandButton cmdField_Meta{this, "cmdField_Meta", "Campos"};
  ui::CommandButton cmdCollapse_Meta{this, "cmdCollapse_Meta", "Recolher"};
  ui::CommandButton cmdExpand_Meta{this, "cmdExpand_Meta", "Expandir"};
  ui::CommandButton cmdExportCSV_Meta{this, "cmdExportCSV_Meta", "CSV"};

  // The tools of a grid (0 budgets, 1 orders; 0 synthetic, 1 analytic).
  GridTools& tools_of(int folder, int page);
  void cmdField_Click(int folder, int page);
  void cmdCollapse_Click(int folder, int page);
  void cmdExpand_Click(int folder, int page);
  void cmdExportCSV_Click(int folder, int page);
  void cmdRptPreview_Click(int folder, int page);
  void cmdSubtotal_Click(int folder, int page);
  void cmdTelaCheia_Click(int folder);
  void cmdLegend_Click();
  void cmdField_Calc_Ped_Anal_Click();
  // Fills the chosen calculated columns (item indexes) of every item row of the analytic
  // order grid and shows them.
  void Calcular_Colunas_Especiais(std::vector<int> columns);
  void cmdCollapse_Meta_Click();
  void cmdExpand_Meta_Click();
  void cmdExportCSV_Meta_Click();
  void cmdField_Meta_Click();
  void cmdRptPreview_Meta_Click();
  // The goals grid's print header: its left and centre texts as the last preview set them.
  const std::string& meta_header_left() const { return meta_header_left_; }
  const std::string& meta_header_centre() const { return meta_header_centre_; }
  // Whether the tab's grids are raised over its filter area.
  bool full_screen(int folder) const;

  // The pickers' search events (the code-and-description picker's protocol): `mode` 0 shows the
  // search, 1 resolves a typed code; `key` gets the key, `found` whether the picker holds a
  // record.
  void perBeneficiario_Search(std::string& key, bool& found, int mode);
  void perCustomer_Search(int index, std::string& key, bool& found, int mode);
  void perFabricante_Search(std::string& key, bool& found, int mode);
  void perFamily_Search(std::string& key, bool& found, int mode);
  void perProduto_Search(int index, std::string& key, bool& found, int mode);
  void optFam_Click();

  // Deletes the budget with everything that hangs on it, in one transaction.
  bool Excluir_Orcamento(const std::string& budget_key);
  // Previews the order's separation print.
  void Imprimir_Separacao(const std::string& order_key);

 private:
  void wire_tools();
  void run_goal_analysis(int analysis, int presentation);
  std::string meta_header_left_, meta_header_centre_;
};

}  // namespace sales

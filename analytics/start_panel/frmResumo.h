// frmResumo, the personal start panel: the commercial figures that concern the user, on a sales
// tab (the monthly sales chart, the sales orders, "Onde Estou?") and a billing tab (the monthly
// sales chart again, the monthly billing, the billing list and the other invoices issued), each
// with its seller, group, customer, product and branch filters and a period per panel. Which tabs
// the user sees is set per user. The window fills its selected tab only once it is shown, by its
// first activation, so it never holds up the main window (a timer started by the first activation
// fills it once the window is on screen); a refresh asked while another runs is ignored, and a
// panel whose query fails says so in its own place while the others still fill. The panels of a
// tab stand in two columns of a scrolling container, as wide as the window allows. The tab on
// view is kept per user. The panel only reads.
#pragma once

#include <string>

#include "analytics/start_panel/panel_condition.h"
#include "analytics/start_panel/start_panel_store.h"
#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/timer.h"

namespace ui {
class Placement;
}

namespace analytics::start_panel {

inline constexpr const char* kNoTabs =
    "Você não possui nenhuma função liberada para exibição na tela de Bom Dia!. Contate o "
    "administrador do sistema.";
inline constexpr const char* kNotYet = "Recurso ainda não disponível.";
inline constexpr const char* kBadPeriod =
    "O período informado não é válido. Informe uma data inicial válida e menor que a data final.";
inline constexpr const char* kUnitsNeedProduct =
    "O gráfico por unidades só pode ser exibido caso exista um único produto sendo filtrado.";
inline constexpr const char* kInvoiceSellerWarning =
    "Atenção! Ao optar por filtrar o vendedor atrelado diretamente à Nota Fiscal e não ao "
    "cliente, não será possível considerar as devoluções de venda caso o vendedor não seja "
    "informado na nota de devolução.";
inline constexpr const char* kStamp = "Painel atualizado às ";
inline constexpr const char* kPanelFailed = "Não foi possível atualizar este painel: ";

// The filters of one tab as a refresh reads them.
struct PanelFilters {
  std::string seller;    // sell_pkey, "" for every seller
  int group_index = 0;   // 0 every group, 1 "<SEM GRUPO>", 2.. a group
  std::string group;     // the group's name from index 2 on
  std::string product;   // prod_pkey, "" for none
  std::string customer;  // cust_pkey, "" for none
  std::string branch;    // ramo_pkey, "" for none
  bool on_invoice = false;
};

class frmResumo : public ui::Form {
 public:
  frmResumo();

  enum Tab { kVendas = 0, kFaturamento = 1, kCompras = 2, kProducao = 3, kFinanceiro = 4 };

  ui::Label lblSaudacao{this, "lblSaudacao"};
  ui::Label lblMensagem{this, "lblMensagem",
                        "\"O sucesso é a soma de pequenos esforços repetidos dia após dia.\""};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};
  ui::TabControl tabRes{this, "tabRes", 5};

  // Sales tab: filters.
  ui::ComboBox cboSeller_Vendas{this, "cboSeller_Vendas"};
  ui::ComboBox cboGrupoVendedor{this, "cboGrupoVendedor"};
  ui::CodeDescription perCustomer_Vendas{this, "perCustomer_Vendas"};
  ui::CodeDescription perProduto_Vendas{this, "perProduto_Vendas"};
  ui::CodeDescription perRamo_Vendas{this, "perRamo_Vendas"};
  ui::CommandButton cmdVendas_Refresh{this, "cmdVendas_Refresh", "Atualizar Painéis"};
  ui::Label panVendas_Update{this, "panVendas_Update"};
  // The sales panels, in two columns that follow the window's width, scrolled vertically.
  ui::PictureBox rszResizer_Vendas{this, "rszResizer_Vendas"};
  // V_L0: the monthly sales chart.
  ui::Frame grpV_L0{this, "grpV_L0", "Venda Mensal"};
  ui::ComboBox cboVen_L0_Periodo{this, "cboVen_L0_Periodo"};
  ui::DatePicker dtpV_L0_Inicio{this, "dtpV_L0_Inicio"};
  ui::DatePicker dtpV_L0_Fim{this, "dtpV_L0_Fim"};
  ui::CommandButton cmdV_L0_Refresh{this, "cmdV_L0_Refresh", "Atualizar"};
  ui::CommandButton cmdV_L0_Print{this, "cmdV_L0_Print", "Imprimir"};
  ui::Label lblV_L0_Estado{this, "lblV_L0_Estado"};
  ui::Chart chartV_L1{this, "chartV_L1"};
  // L1: the sales orders.
  ui::Frame grpV_L1{this, "grpV_L1", "Pedidos de Venda"};
  ui::ComboBox cboPed_Periodo{this, "cboPed_Periodo"};
  ui::DatePicker dtpL1_Inicio{this, "dtpL1_Inicio"};
  ui::DatePicker dtpL1_Fim{this, "dtpL1_Fim"};
  ui::CommandButton cmdL1_Refresh{this, "cmdL1_Refresh", "Atualizar"};
  ui::CommandButton cmdL1_Print{this, "cmdL1_Print", "Imprimir"};
  ui::OptionButton optL1_Sintetico{this, "optL1_Sintetico", "Sintético"};
  ui::OptionButton optL1_Analitico{this, "optL1_Analitico", "Analítico"};
  ui::OptionButton optL1_TopN{this, "optL1_TopN", "Vendas por Produto Top N"};
  ui::Label lblL1_Estado{this, "lblL1_Estado"};
  ui::ReportControl rptL1{this, "rptL1"};
  // R1: the budgets by position.
  ui::Frame grpV_R1{this, "grpV_R1", "Orçamentos"};
  ui::ComboBox cboOrc_Periodo{this, "cboOrc_Periodo"};
  ui::DatePicker dtpR1_Inicio{this, "dtpR1_Inicio"};
  ui::DatePicker dtpR1_Fim{this, "dtpR1_Fim"};
  ui::CommandButton cmdR1_Refresh{this, "cmdR1_Refresh", "Atualizar"};
  ui::CommandButton cmdR1_Print{this, "cmdR1_Print", "Imprimir"};
  ui::OptionButton optOrc_Grafico{this, "optOrc_Grafico", "Gráfico"};
  ui::OptionButton optOrc_Sintetico{this, "optOrc_Sintetico", "Lista de Posições"};
  ui::OptionButton optOrc_Lista_Sint{this, "optOrc_Lista_Sint", "Orçamentos Sintético"};
  ui::OptionButton optOrc_Lista_Anal{this, "optOrc_Lista_Anal", "Orçamentos Analítico"};
  ui::CheckBox chkR1_Somente_FollowUp_Pendentes{this, "chkR1_Somente_FollowUp_Pendentes",
                                                "Exibir apenas aqueles com Follow-Up Pendente"};
  ui::Label lblR1_Estado{this, "lblR1_Estado"};
  ui::Chart chartR1{this, "chartR1"};
  ui::ReportControl rptR1{this, "rptR1"};
  // L2 and R2: the seller goals.
  ui::Frame grpV_L2{this, "grpV_L2", "Meta de Vendas"};
  ui::CommandButton cmdL2_Refresh{this, "cmdL2_Refresh", "Atualizar"};
  ui::CommandButton cmdL2_Print{this, "cmdL2_Print", "Imprimir"};
  ui::Label lblL2_Estado{this, "lblL2_Estado"};
  ui::ReportControl rptL2{this, "rptL2"};
  ui::Frame grpV_R2{this, "grpV_R2", "Gráfico de Metas"};
  ui::OptionButton optSemanal{this, "optSemanal", "Semanal"};
  ui::OptionButton optMensal{this, "optMensal", "Mensal"};
  ui::OptionButton optTrimestral{this, "optTrimestral", "Trimestral"};
  ui::OptionButton optSemestral{this, "optSemestral", "Semestral"};
  ui::OptionButton optAnual{this, "optAnual", "Anual"};
  ui::CommandButton cmdR2_Print{this, "cmdR2_Print", "Imprimir"};
  ui::Chart chartR2{this, "chartR2"};
  // L3: the customer portfolio.
  ui::Frame grpV_L3{this, "grpV_L3", "Carteira de Clientes"};
  ui::OptionButton optUltimosContatos{this, "optUltimosContatos", "Últimos contatos"};
  ui::OptionButton optCarteiraCliente{this, "optCarteiraCliente",
                                      "Últimos Novos Clientes de sua carteira"};
  ui::DatePicker dtpL3_Inicio{this, "dtpL3_Inicio"};
  ui::Label lblL3_Ate{this, "lblL3_Ate", "até Hoje."};
  ui::ComboBox cboL3_Tipo{this, "cboL3_Tipo"};
  ui::CommandButton cmdL3_Refresh{this, "cmdL3_Refresh", "Atualizar"};
  ui::CommandButton cmdL3_Print{this, "cmdL3_Print", "Imprimir"};
  ui::CommandButton cmdL3_Export{this, "cmdL3_Export", "Exportar CSV"};
  ui::Label lblL3_Estado{this, "lblL3_Estado"};
  ui::ReportControl rptL3{this, "rptL3"};
  // R3: "Onde Estou?".
  ui::Frame grpV_R3{this, "grpV_R3", "Onde Estou?"};
  ui::CommandButton cmdR3_Refresh{this, "cmdR3_Refresh", "Atualizar"};
  ui::Label lblR3_Estado{this, "lblR3_Estado"};
  ui::ReportControl rptR3{this, "rptR3"};

  // V_L4: the sales by manufacturer.
  ui::Frame grpV_R4{this, "grpV_R4", "Desempenho por Fabricante"};
  ui::ComboBox cboVen_L4_Periodo{this, "cboVen_L4_Periodo"};
  ui::DatePicker dtpV_L4_Inicio{this, "dtpV_L4_Inicio"};
  ui::DatePicker dtpV_L4_Fim{this, "dtpV_L4_Fim"};
  ui::ComboBox cboV_Fabricante{this, "cboV_Fabricante"};
  ui::CommandButton cmdV_Fabricante{this, "cmdV_Fabricante", "Adicionar Fabricante"};
  ui::CommandButton cmdV_Fabricante_Rem{this, "cmdV_Fabricante_Rem", "Remover"};
  ui::Label lblV_L4_Aviso{this, "lblV_L4_Aviso",
                          "ATENÇÃO: Essa consulta não considera filtro por Vendedor, Cliente, Ramo "
                          "ou Produto"};
  ui::CommandButton cmdV_L4_Refresh{this, "cmdV_L4_Refresh", "Atualizar"};
  ui::Label lblV_L4_Estado{this, "lblV_L4_Estado"};
  ui::ReportControl rptV_L4{this, "rptV_L4"};
  ui::Chart chartV_L4{this, "chartV_L4"};

  // Billing tab: filters.
  ui::ComboBox cboSeller_Faturamento{this, "cboSeller_Faturamento"};
  ui::ComboBox cboGrupoVendedorFaturamento{this, "cboGrupoVendedorFaturamento"};
  ui::CodeDescription perCustomer_Faturamento{this, "perCustomer_Faturamento"};
  ui::CodeDescription perProduto_Faturamento{this, "perProduto_Faturamento"};
  ui::CodeDescription perRamo_Faturamento{this, "perRamo_Faturamento"};
  ui::CheckBox chkVendedorNota{this, "chkVendedorNota",
                               "Atrelado à Nota (não ao cadastro do Cliente)"};
  ui::CommandButton cmdFaturamento_Refresh{this, "cmdFaturamento_Refresh", "Atualizar Painéis"};
  ui::Label panFaturamento_Update{this, "panFaturamento_Update"};
  ui::PictureBox rszResizer_Faturamento{this, "rszResizer_Faturamento"};
  // F_L1: the monthly billing.
  ui::Frame grpF_L1{this, "grpF_L1", "Faturamento Mensal"};
  ui::ComboBox cboFat_L1_Periodo{this, "cboFat_L1_Periodo"};
  ui::DatePicker dtpF_L1_Inicio{this, "dtpF_L1_Inicio"};
  ui::DatePicker dtpF_L1_Fim{this, "dtpF_L1_Fim"};
  ui::CommandButton cmdF_L1_Refresh{this, "cmdF_L1_Refresh", "Atualizar"};
  ui::CommandButton cmdF_L1_Print{this, "cmdF_L1_Print", "Imprimir"};
  ui::OptionButton optF_L1_Chart{this, "optF_L1_Chart", "Gráfico de Faturamento Mensal (Valores)"};
  ui::OptionButton optF_L1_Chart_Uni{this, "optF_L1_Chart_Uni",
                                     "Gráfico de Faturamento Mensal (Unidades)"};
  ui::OptionButton optF_L1_ProdUni{this, "optF_L1_ProdUni",
                                   "Faturamento Mensal por Produto (Unidades)"};
  ui::OptionButton optF_L1_ProdVal{this, "optF_L1_ProdVal",
                                   "Faturamento Mensal por Produto (Valores)"};
  ui::Label lblF_L1_Estado{this, "lblF_L1_Estado"};
  ui::Chart chartF_L1{this, "chartF_L1"};
  ui::ReportControl rptF_L1{this, "rptF_L1"};

  // F_L2: the billing list.
  ui::Frame grpF_L2{this, "grpF_L2", "Faturamentos"};
  ui::ComboBox cboFat_Periodo{this, "cboFat_Periodo"};
  ui::DatePicker dtpF_L2_Inicio{this, "dtpF_L2_Inicio"};
  ui::DatePicker dtpF_L2_Fim{this, "dtpF_L2_Fim"};
  ui::CommandButton cmdF_L2_Refresh{this, "cmdF_L2_Refresh", "Atualizar"};
  ui::CommandButton cmdF_L2_Print{this, "cmdF_L2_Print", "Imprimir"};
  ui::Label lblF_L2_Estado{this, "lblF_L2_Estado"};
  ui::ReportControl rptF_L2{this, "rptF_L2"};
  // F_R2: the other invoices issued.
  ui::Frame grpF_R2{this, "grpF_R2", "Demais Notas Emitidas"};
  ui::ComboBox cboNF_Periodo{this, "cboNF_Periodo"};
  ui::DatePicker dtpF_R2_Inicio{this, "dtpF_R2_Inicio"};
  ui::DatePicker dtpF_R2_Fim{this, "dtpF_R2_Fim"};
  ui::CommandButton cmdF_R2_Refresh{this, "cmdF_R2_Refresh", "Atualizar"};
  ui::CommandButton cmdF_R2_Print{this, "cmdF_R2_Print", "Imprimir"};
  ui::OptionButton optF_R2_Sintetico{this, "optF_R2_Sintetico", "Sintético"};
  ui::OptionButton optF_R2_Analitico{this, "optF_R2_Analitico", "Analítico"};
  ui::Label lblF_R2_Estado{this, "lblF_R2_Estado"};
  ui::ReportControl rptF_R2{this, "rptF_R2"};

  // F_L3: the billing by manufacturer.
  ui::Frame grpF_L3{this, "grpF_L3", "Desempenho por Fabricante"};
  ui::ComboBox cboFat_L3_Periodo{this, "cboFat_L3_Periodo"};
  ui::DatePicker dtpF_L3_Inicio{this, "dtpF_L3_Inicio"};
  ui::DatePicker dtpF_L3_Fim{this, "dtpF_L3_Fim"};
  ui::ComboBox cboF_Fabricante{this, "cboF_Fabricante"};
  ui::CommandButton cmdF_Fabricante{this, "cmdF_Fabricante", "Adicionar Fabricante"};
  ui::CommandButton cmdF_Fabricante_Rem{this, "cmdF_Fabricante_Rem", "Remover"};
  ui::Label lblF_L3_Aviso{this, "lblF_L3_Aviso",
                          "ATENÇÃO: Essa consulta não considera filtro por Vendedor, Cliente ou "
                          "Produto"};
  ui::CommandButton cmdF_L3_Refresh{this, "cmdF_L3_Refresh", "Atualizar"};
  ui::Label lblF_L3_Estado{this, "lblF_L3_Estado"};
  ui::ReportControl rptF_L3{this, "rptF_L3"};
  ui::Chart chartF_L3{this, "chartF_L3"};

  ui::Label lblSem_Conteudo{this, "lblSem_Conteudo", kNotYet};
  ui::Timer tmrVendas{this, "tmrVendas", 60000, false};
  ui::Timer tmrFaturamento{this, "tmrFaturamento", 60000, false};
  // The first fill, run from the message loop once the window is on screen.
  ui::Timer tmrAbrir{this, "tmrAbrir", 1, false};
  // The second layout pass, once the containers took their new sizes.
  ui::Timer tmrResize{this, "tmrResize", 100, false};

  // The window's size in the normal state and the width of the scrolling containers it was
  // designed with, in twips.
  static constexpr int kNormalWidth = 15240;
  static constexpr int kNormalHeight = 9000;
  static constexpr int kDesignContainerWidth = 15075;

  // The frame.
  void Atualizar_Painel_Vendas();
  void Atualizar_Painel_Faturamento();
  void Atualizar_Aba_Selecionada();
  void cmdVendas_Refresh_Click();
  void cmdFaturamento_Refresh_Click();
  void tmrVendas_Timer();
  void tmrFaturamento_Timer();
  void tabRes_Click(int previous);
  void cboSeller_Vendas_Click();
  void cboSeller_Faturamento_Click();
  // Periods: a choice sets its panel's dates and refreshes it; a date set by hand clears the
  // choice and refreshes the panel with the dates as set.
  void period_chosen(ui::ComboBox& combo, ui::DatePicker& start, ui::DatePicker& end,
                     void (frmResumo::*refresh)());
  void date_set(ui::ComboBox& combo, ui::DatePicker& picker, void (frmResumo::*refresh)());
  // Filters.
  void customer_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode);
  void product_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode);
  void branch_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode);
  void chkVendedorNota_Click();
  PanelFilters sales_filters() const;
  PanelFilters billing_filters() const;
  // Panels.
  void cmdV_L0_Refresh_Click();
  void cmdV_L0_Print_Click();
  void cmdL1_Refresh_Click();
  void cmdL1_Print_Click();
  void cmdR3_Refresh_Click();
  void cmdR1_Refresh_Click();
  void cmdR1_Print_Click();
  void cmdL3_Refresh_Click();
  void cmdL3_Print_Click();
  void cmdL3_Export_Click();
  void cmdL2_Refresh_Click();
  void Carregar_Metas();
  void Carregar_Grafico_Metas();
  void rptL2_SelectionChanged();
  void cmdL2_Print_Click();
  void cmdR2_Print_Click();
  void cmdF_L1_Refresh_Click();
  void optF_L1_Chart_Uni_Click();
  void cmdF_L1_Print_Click();
  // The manufacturer panels (the sales one unless `billing`).
  void cmdV_L4_Refresh_Click() { refresh_makers(false); }
  void cmdF_L3_Refresh_Click() { refresh_makers(true); }
  void add_maker(ui::ComboBox& list);
  void remove_maker(ui::ComboBox& list);
  void maker_row_step(bool billing);
  void cmdF_L2_Refresh_Click();
  void cmdF_L2_Print_Click();
  void cmdF_R2_Refresh_Click();
  void cmdF_R2_Print_Click();

  // The conditions the panels hand on (exposed for the tests of their terms).
  static Condition sales_chart_condition(const PanelFilters& f, vb::DateTime start,
                                         vb::DateTime end);
  static Condition orders_condition(const PanelFilters& f, vb::DateTime start, vb::DateTime end,
                                    bool whole_orders);
  // The budgets of the period (or, with `pending`, every overdue one of the seller).
  static Condition budgets_condition(const PanelFilters& f, vb::DateTime start, vb::DateTime end,
                                     bool whole_budgets, bool pending);
  static Condition billing_condition(const PanelFilters& f, vb::DateTime start, vb::DateTime end,
                                     bool sales_only);

  // The billing list's three parts: sales and returns issued on the tab's filters, returns
  // received through their customer.
  static BillingListParts billing_list_parts(const PanelFilters& f, vb::DateTime start,
                                             vb::DateTime end);
  static Condition other_invoices_condition(const PanelFilters& f, vb::DateTime start,
                                            vb::DateTime end);

  bool refreshing() const { return refreshing_ > 0; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;

 private:
  void place_controls();
  void place_sales_tab();
  void place_billing_tab();
  void wire_events();
  void fill_sellers(const std::string& employee);
  void fill_groups();
  void fill_periods(std::initializer_list<ui::ComboBox*> combos);
  void show_message_of_the_day();
  void stamp(ui::Label& label);
  void select_first_visible_tab();
  // The tab and the panel pages the user had on view, kept per user between sessions.
  void restore_layout();
  void save_layout() const;
  void tick(ui::Timer& timer);
  // Runs one panel's refresh: a failure is logged and told in the panel's state label.
  template <class Fill>
  void run_panel(const char* source, ui::Label& state, Fill fill);
  PanelFilters read_filters(const ui::ComboBox& seller, const ui::ComboBox& group,
                            const ui::CodeDescription& customer, const ui::CodeDescription& product,
                            const ui::CodeDescription& branch) const;

  void refresh_makers(bool billing);
  void place_maker_panel(ui::Placement& page, bool billing);
  // The panels of a tab in their columns for a container `width` twips wide; a panel a width
  // would make negative keeps the one it has.
  void lay_out_sales(int width);
  void lay_out_billing(int width);
  int chosen_goal_period() const;
  ui::OptionButton* goal_option(int position);

  int refreshing_ = 0;
  // Without `sell_free_metas` the seller choice is the user's own (or every seller for a user
  // who is no active seller), whatever the combos hold.
  bool seller_locked_ = false;
  std::string own_seller_;
  bool loading_ = false;
  bool first_fill_done_ = false;
};

// Shows a new start panel (closing one that is open).
void show_start_panel();

}  // namespace analytics::start_panel

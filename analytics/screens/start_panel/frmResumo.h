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

#include "analytics/screens/start_panel/frmResumo_base.h"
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

class frmResumo : public frmResumo_Base {
 public:
  frmResumo();

  // Sales tab: the seller group, and the panels in two columns that follow the window's width,
  // scrolled vertically. Each panel tells in its state label a refresh that failed.
  ui::ComboBox cboGrupoVendedor{this, "cboGrupoVendedor"};
  ui::PictureBox rszResizer_Vendas{this, "rszResizer_Vendas"};
  ui::Label lblV_L0_Estado{this, "lblV_L0_Estado"};
  ui::Label lblL1_Estado{this, "lblL1_Estado"};
  // R1: only the pending follow-ups.
  ui::CheckBox chkR1_Somente_FollowUp_Pendentes{this, "chkR1_Somente_FollowUp_Pendentes",
                                                "Exibir apenas aqueles com Follow-Up Pendente"};
  ui::Label lblR1_Estado{this, "lblR1_Estado"};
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

  // Billing tab: the seller group, the panels' container and their state labels.
  ui::ComboBox cboGrupoVendedorFaturamento{this, "cboGrupoVendedorFaturamento"};
  ui::PictureBox rszResizer_Faturamento{this, "rszResizer_Faturamento"};
  ui::Label lblF_L1_Estado{this, "lblF_L1_Estado"};
  ui::Label lblF_L2_Estado{this, "lblF_L2_Estado"};
  ui::Label lblF_R2_Estado{this, "lblF_R2_Estado"};
  ui::Label lblF_L3_Aviso{this, "lblF_L3_Aviso",
                          "ATENÇÃO: Essa consulta não considera filtro por Vendedor, Cliente ou "
                          "Produto"};
  ui::Label lblF_L3_Estado{this, "lblF_L3_Estado"};

  ui::Label lblSem_Conteudo{this, "lblSem_Conteudo", kNotYet};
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
  void Atualizar_Painel_Vendas() override;
  void Atualizar_Painel_Faturamento() override;
  using frmResumo_Base::Atualizar_Aba_Selecionada;
  void tabRes_Click(int previous);
  void cboSeller_Vendas_Click();
  // Periods: a choice sets its panel's dates and refreshes it; a date set by hand clears the
  // choice and refreshes the panel with the dates as set.
  void period_chosen(ui::ComboBox& combo, ui::DatePicker& start, ui::DatePicker& end,
                     void (frmResumo_Base::*refresh)());
  // Filters.
  void customer_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                       int Mode) override;
  void product_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode) override;
  void branch_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode) override;
  PanelFilters sales_filters() const;
  PanelFilters billing_filters() const;
  // Panels.
  void cmdV_L0_Refresh_Click() override;
  void cmdV_L0_Print_Click() override;
  void cmdL1_Refresh_Click() override;
  void cmdL1_Print_Click() override;
  void cmdR3_Refresh_Click();
  void cmdR1_Refresh_Click() override;
  void cmdR1_Print_Click() override;
  void cmdL3_Refresh_Click();
  void cmdL3_Print_Click();
  void cmdL3_Export_Click();
  void cmdL2_Refresh_Click();
  void Carregar_Metas();
  void Carregar_Grafico_Metas();
  void rptL2_SelectionChanged();
  void cmdL2_Print_Click();
  void cmdR2_Print_Click();
  void cmdF_L1_Refresh_Click() override;
  void cmdF_L1_Print_Click() override;
  // The manufacturer panels (the sales one unless `billing`).
  void cmdV_L4_Refresh_Click() { refresh_makers(false); }
  void cmdF_L3_Refresh_Click() { refresh_makers(true); }
  void add_maker(ui::ComboBox& list);
  void remove_maker(ui::ComboBox& list);
  void maker_row_step(bool billing);
  void cmdF_L2_Refresh_Click() override;
  void cmdF_L2_Print_Click() override;
  void cmdF_R2_Refresh_Click() override;
  void cmdF_R2_Print_Click() override;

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
  void select_first_visible_tab();
  // The tab and the panel pages the user had on view, kept per user between sessions.
  void restore_layout();
  void save_layout() const;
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
  bool first_fill_done_ = false;
};

// Shows a new start panel (closing one that is open).
void show_start_panel();

}  // namespace analytics::start_panel

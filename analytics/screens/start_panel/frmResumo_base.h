// The frame every start panel shares: the greeting and its tabs, the sales and billing tabs'
// filters, and the panels both the personal start panel and a firm's own summary show (the
// monthly sales chart, the sales orders, the budgets, the monthly billing, the billing list,
// the other invoices and the manufacturer panel), with the routines that drive them the same
// way: the tabs' refresh buttons and timers, the filter searches and the seller on the invoice.
// Each panel's own refresh is the form's: a summary fills the same panels from its own queries.
#pragma once

#include <string>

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

class frmResumo_Base : public ui::Form {
 public:
  enum Tab { kVendas = 0, kFaturamento = 1, kCompras = 2, kProducao = 3, kFinanceiro = 4 };

  ui::Label lblSaudacao{this, "lblSaudacao"};
  ui::Label lblMensagem{this, "lblMensagem",
                        "\"O sucesso é a soma de pequenos esforços repetidos dia após dia.\""};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};
  ui::TabControl tabRes{this, "tabRes", 5};

  // Sales tab: filters.
  ui::ComboBox cboSeller_Vendas{this, "cboSeller_Vendas"};
  ui::CodeDescription perCustomer_Vendas{this, "perCustomer_Vendas"};
  ui::CodeDescription perProduto_Vendas{this, "perProduto_Vendas"};
  ui::CodeDescription perRamo_Vendas{this, "perRamo_Vendas"};
  ui::CommandButton cmdVendas_Refresh{this, "cmdVendas_Refresh", "Atualizar Painéis"};
  ui::Label panVendas_Update{this, "panVendas_Update"};
  // V_L0: the monthly sales chart.
  ui::Frame grpV_L0{this, "grpV_L0", "Venda Mensal"};
  ui::ComboBox cboVen_L0_Periodo{this, "cboVen_L0_Periodo"};
  ui::DatePicker dtpV_L0_Inicio{this, "dtpV_L0_Inicio"};
  ui::DatePicker dtpV_L0_Fim{this, "dtpV_L0_Fim"};
  ui::CommandButton cmdV_L0_Refresh{this, "cmdV_L0_Refresh", "Atualizar"};
  ui::CommandButton cmdV_L0_Print{this, "cmdV_L0_Print", "Imprimir"};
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
  ui::Chart chartR1{this, "chartR1"};
  ui::ReportControl rptR1{this, "rptR1"};

  // Billing tab: filters.
  ui::ComboBox cboSeller_Faturamento{this, "cboSeller_Faturamento"};
  ui::CodeDescription perCustomer_Faturamento{this, "perCustomer_Faturamento"};
  ui::CodeDescription perProduto_Faturamento{this, "perProduto_Faturamento"};
  ui::CodeDescription perRamo_Faturamento{this, "perRamo_Faturamento"};
  ui::CheckBox chkVendedorNota{this, "chkVendedorNota",
                               "Atrelado à Nota (não ao cadastro do Cliente)"};
  ui::CommandButton cmdFaturamento_Refresh{this, "cmdFaturamento_Refresh", "Atualizar Painéis"};
  ui::Label panFaturamento_Update{this, "panFaturamento_Update"};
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
  ui::Chart chartF_L1{this, "chartF_L1"};
  ui::ReportControl rptF_L1{this, "rptF_L1"};
  // F_L2: the billing list.
  ui::Frame grpF_L2{this, "grpF_L2", "Faturamentos"};
  ui::ComboBox cboFat_Periodo{this, "cboFat_Periodo"};
  ui::DatePicker dtpF_L2_Inicio{this, "dtpF_L2_Inicio"};
  ui::DatePicker dtpF_L2_Fim{this, "dtpF_L2_Fim"};
  ui::CommandButton cmdF_L2_Refresh{this, "cmdF_L2_Refresh", "Atualizar"};
  ui::CommandButton cmdF_L2_Print{this, "cmdF_L2_Print", "Imprimir"};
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
  ui::ReportControl rptF_R2{this, "rptF_R2"};
  // F_L3: the billing by manufacturer.
  ui::Frame grpF_L3{this, "grpF_L3", "Desempenho por Fabricante"};
  ui::ComboBox cboFat_L3_Periodo{this, "cboFat_L3_Periodo"};
  ui::DatePicker dtpF_L3_Inicio{this, "dtpF_L3_Inicio"};
  ui::DatePicker dtpF_L3_Fim{this, "dtpF_L3_Fim"};
  ui::ComboBox cboF_Fabricante{this, "cboF_Fabricante"};
  ui::CommandButton cmdF_Fabricante{this, "cmdF_Fabricante", "Adicionar Fabricante"};
  ui::CommandButton cmdF_Fabricante_Rem{this, "cmdF_Fabricante_Rem", "Remover"};
  ui::CommandButton cmdF_L3_Refresh{this, "cmdF_L3_Refresh", "Atualizar"};
  ui::ReportControl rptF_L3{this, "rptF_L3"};
  ui::Chart chartF_L3{this, "chartF_L3"};

  ui::Timer tmrVendas{this, "tmrVendas", 60000, false};
  ui::Timer tmrFaturamento{this, "tmrFaturamento", 60000, false};

  // The tabs' refresh: every panel of the tab, then the timer starts its minute again.
  void cmdVendas_Refresh_Click();
  void cmdFaturamento_Refresh_Click();
  void tmrVendas_Timer() { tick(tmrVendas); }
  void tmrFaturamento_Timer() { tick(tmrFaturamento); }
  void cboSeller_Faturamento_Click();
  void chkVendedorNota_Click();
  void optF_L1_Chart_Uni_Click();

  // The panels the frame drives.
  virtual void cmdV_L0_Refresh_Click() = 0;
  virtual void cmdV_L0_Print_Click() = 0;
  virtual void cmdL1_Refresh_Click() = 0;
  virtual void cmdL1_Print_Click() = 0;
  virtual void cmdR1_Refresh_Click() = 0;
  virtual void cmdR1_Print_Click() = 0;
  virtual void cmdF_L1_Refresh_Click() = 0;
  virtual void cmdF_L1_Print_Click() = 0;
  virtual void cmdF_L2_Refresh_Click() = 0;
  virtual void cmdF_L2_Print_Click() = 0;
  virtual void cmdF_R2_Refresh_Click() = 0;
  virtual void cmdF_R2_Print_Click() = 0;
  // The filter searches of both tabs.
  virtual void customer_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                               int Mode) = 0;
  virtual void product_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                              int Mode) = 0;
  virtual void branch_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                             int Mode) = 0;

 protected:
  explicit frmResumo_Base(std::string name);

  void Form_Deactivate() override;

  // Every panel of a tab, stamped with the hour.
  virtual void Atualizar_Painel_Vendas() = 0;
  virtual void Atualizar_Painel_Faturamento() = 0;
  // The tab on view, its timer started when it stood still.
  void Atualizar_Aba_Selecionada();
  // The events of the shared controls, wired once the form's own options are chosen.
  void wire_shared_events();
  // The monthly billing's period and its four views; the form adds its buttons, chart and grid.
  ui::Placement& place_billing_choices(ui::Placement& frame);
  // The titles of the orders' and the budgets' lists as printed, after the view chosen.
  const char* orders_list_title() const;
  const char* budgets_list_title() const;
  // A form with no tab to show closes, telling the user to ask for one.
  bool close_without_tabs();
  void show_message_of_the_day();
  void stamp(ui::Label& label);
  // Every third tick refreshes the tab on view.
  void tick(ui::Timer& timer);
  // A date set by hand clears the period's choice, which refreshes the panel (or refreshes it
  // here when the choice was already cleared).
  void date_set(ui::ComboBox& combo, ui::DatePicker& picker, void (frmResumo_Base::*refresh)());
  // Puts the run of controls `first` to `last` (as they stand in the tab order) just after
  // `anchor`, so a form's own controls take their place among the shared ones.
  void tab_after(ui::Control& anchor, ui::Control& first, ui::Control& last);
  void tab_after(ui::Control& anchor, ui::Control& only) { tab_after(anchor, only, only); }

  bool loading_ = false;
};

}  // namespace analytics::start_panel

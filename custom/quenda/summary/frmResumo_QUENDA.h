// frmResumo_QUENDA, the Quenda firm's sales summary, shown by the main window's start-panel
// command in the firm's database in place of the personal start panel. Every opening first
// puts right the sellers' shares of the orders without a second seller, then greets the user,
// shows the pages the user may see (only "Vendas" in the firm's database proper), fills the
// seller, customer, product and line-of-business filters and the period presets, and refreshes
// the sales page; every later activation, a page change, the page's button and every third
// tick of the page's one-minute timer refresh the page on view. The sales page holds the
// monthly sales chart against the sellers' goals and the sales orders with their purchase
// status and profitability, their items or the ranking of the products sold.
#pragma once

#include <string>
#include <vector>

#include "custom/quenda/summary/quenda_summary_store.h"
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

namespace custom {

// The firm's database code: the summary opens where the upper-cased database name begins
// with it, and keeps to the sales page where the name is exactly it.
inline constexpr const char* kQuendaDatabase = "QUENDA_CAMBUI";

inline constexpr const char* kSummaryNoPages =
    "Você não possui nenhuma função liberada para exibição na tela de Bom Dia!. Contate o "
    "administrador do sistema.";
inline constexpr const char* kSummaryNotYet = "Recurso ainda não disponível.";
inline constexpr const char* kSummaryBadPeriod =
    "O período informado não é válido. Informe uma data inicial válida e menor que a data final.";
inline constexpr const char* kSummaryInvoiceSeller =
    "Atenção! Ao optar por filtrar o vendedor atrelado diretamente à Nota Fiscal e não ao "
    "cliente, não será possível considerar as devoluções de venda caso o vendedor não seja "
    "informado na nota de devolução.";
inline constexpr const char* kSummaryUnitsNeedProduct =
    "O gráfico por unidades só pode ser exibido caso exista um único produto sendo filtrado.";
inline constexpr const char* kSummaryCsvDone = "O arquivo CSV foi gerado com sucesso.";
inline constexpr const char* kSummaryPrintChart = "Deseja imprimir o gráfico?";
// The key of the "<TODOS>" entry of a user bound to the branch: the branch's sellers.
inline constexpr const char* kBranchSellers = "LOJA";

class frmResumo_QUENDA : public ui::Form {
 public:
  frmResumo_QUENDA();

  enum Page { kVendas = 0, kFaturamento = 1, kCompras = 2, kProducao = 3, kFinanceiro = 4 };

  ui::Label lblSaudacao{this, "lblSaudacao"};
  ui::Label lblMensagem{this, "lblMensagem",
                        "\"O sucesso é a soma de pequenos esforços repetidos dia após dia.\" "
                        "(Robert Collier)"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};
  ui::TabControl tabRes{this, "tabRes", 5};

  // The sales page's filters.
  ui::ComboBox cboSeller_Vendas{this, "cboSeller_Vendas"};
  ui::CodeDescription perCustomer_Vendas{this, "perCustomer_Vendas"};
  ui::CodeDescription perRamo_Vendas{this, "perRamo_Vendas"};
  ui::CodeDescription perProduto_Vendas{this, "perProduto_Vendas"};
  ui::CommandButton cmdVendas_Refresh{this, "cmdVendas_Refresh", "Atualizar Painéis"};
  ui::Label panVendas_Update{this, "panVendas_Update"};
  ui::TabControl tabVendas{this, "tabVendas", 3};
  // V_L0: the monthly sales.
  ui::Frame grpV_L0{this, "grpV_L0", "Venda Mensal"};
  ui::ComboBox cboVen_L0_Periodo{this, "cboVen_L0_Periodo"};
  ui::DatePicker dtpV_L0_Inicio{this, "dtpV_L0_Inicio"};
  ui::DatePicker dtpV_L0_Fim{this, "dtpV_L0_Fim"};
  ui::CommandButton cmdV_L0_Refresh{this, "cmdV_L0_Refresh", "Atualizar"};
  ui::CommandButton cmdV_L0_Print{this, "cmdV_L0_Print", "Imprimir"};
  ui::Chart chartV_L1{this, "chartV_L1"};
  // L1: the sales orders.
  ui::Frame grpV_L1{this, "grpV_L1", "          Pedidos de Venda"};
  ui::ComboBox cboPed_Periodo{this, "cboPed_Periodo"};
  ui::DatePicker dtpL1_Inicio{this, "dtpL1_Inicio"};
  ui::DatePicker dtpL1_Fim{this, "dtpL1_Fim"};
  ui::CommandButton cmdL1_Refresh{this, "cmdL1_Refresh", "Atualizar"};
  ui::CommandButton cmdL1_Print{this, "cmdL1_Print", "Imprimir"};
  ui::CommandButton cmdL1_Export{this, "cmdL1_Export", "Exportar CSV"};
  ui::OptionButton optL1_Sintetico{this, "optL1_Sintetico", "Sintético"};
  ui::OptionButton optL1_Analitico{this, "optL1_Analitico", "Analítico"};
  ui::OptionButton optL1_TopN{this, "optL1_TopN", "Vendas por Produto Top N"};
  ui::ReportControl rptL1{this, "rptL1"};
  // R1: the budgets by position.
  ui::Frame grpV_R1{this, "grpV_R1", "Orçamentos"};
  ui::ComboBox cboOrc_Periodo{this, "cboOrc_Periodo"};
  ui::DatePicker dtpR1_Inicio{this, "dtpR1_Inicio"};
  ui::DatePicker dtpR1_Fim{this, "dtpR1_Fim"};
  ui::OptionButton optOrc_Grafico{this, "optOrc_Grafico", "Gráfico"};
  ui::OptionButton optOrc_Sintetico{this, "optOrc_Sintetico", "Lista de Posições"};
  ui::OptionButton optOrc_Lista_Sint{this, "optOrc_Lista_Sint", "Orçamentos Sintético"};
  ui::OptionButton optOrc_Lista_Anal{this, "optOrc_Lista_Anal", "Orçamentos Analítico"};
  ui::ComboBox cboPosition_Orcamento{this, "cboPosition_Orcamento"};
  ui::CommandButton cmdR1_Refresh{this, "cmdR1_Refresh", "Atualizar"};
  ui::CommandButton cmdR1_Print{this, "cmdR1_Print", "Imprimir"};
  ui::Chart chartR1{this, "chartR1"};
  ui::ReportControl rptR1{this, "rptR1"};

  // The billing page's filters.
  ui::ComboBox cboSeller_Faturamento{this, "cboSeller_Faturamento"};
  ui::CodeDescription perCustomer_Faturamento{this, "perCustomer_Faturamento"};
  ui::CodeDescription perRamo_Faturamento{this, "perRamo_Faturamento"};
  ui::CodeDescription perProduto_Faturamento{this, "perProduto_Faturamento"};
  ui::CheckBox chkVendedorNota{this, "chkVendedorNota",
                               "Atrelado à Nota e não ao Cadastro do Cliente"};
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
  // F_L2: the invoices billed with their returns; F_R2: the other invoices issued.
  ui::TabControl tabFaturamento{this, "tabFaturamento", 4};
  ui::Frame grpF_L2{this, "grpF_L2", "Faturamentos"};
  ui::ComboBox cboFat_Periodo{this, "cboFat_Periodo"};
  ui::DatePicker dtpF_L2_Inicio{this, "dtpF_L2_Inicio"};
  ui::DatePicker dtpF_L2_Fim{this, "dtpF_L2_Fim"};
  ui::CommandButton cmdF_L2_Refresh{this, "cmdF_L2_Refresh", "Atualizar"};
  ui::CommandButton cmdF_L2_Print{this, "cmdF_L2_Print", "Imprimir"};
  ui::ReportControl rptF_L2{this, "rptF_L2"};
  ui::Frame grpF_R2{this, "grpF_R2", "Demais Notas Emitidas"};
  ui::ComboBox cboNF_Periodo{this, "cboNF_Periodo"};
  ui::DatePicker dtpF_R2_Inicio{this, "dtpF_R2_Inicio"};
  ui::DatePicker dtpF_R2_Fim{this, "dtpF_R2_Fim"};
  ui::OptionButton optF_R2_Sintetico{this, "optF_R2_Sintetico", "Sintético"};
  ui::OptionButton optF_R2_Analitico{this, "optF_R2_Analitico", "Analítico"};
  ui::CommandButton cmdF_R2_Refresh{this, "cmdF_R2_Refresh", "Atualizar"};
  ui::CommandButton cmdF_R2_Print{this, "cmdF_R2_Print", "Imprimir"};
  ui::ReportControl rptF_R2{this, "rptF_R2"};
  // F_L3: the billing and purchases of the manufacturers listed, refreshed by its own button
  // alone (frmResumo_QUENDA_manufacturers.cpp).
  ui::Frame grpF_L3{this, "grpF_L3", "Desempenho por Fabricante"};
  ui::ComboBox cboF_Fabricante{this, "cboF_Fabricante"};
  ui::CommandButton cmdF_Fabricante{this, "cmdF_Fabricante", "Adicionar Fabricante"};
  ui::CommandButton cmdF_Fabricante_Rem{this, "cmdF_Fabricante_Rem", "Remover Fabricante"};
  ui::ComboBox cboFat_L3_Periodo{this, "cboFat_L3_Periodo"};
  ui::DatePicker dtpF_L3_Inicio{this, "dtpF_L3_Inicio"};
  ui::DatePicker dtpF_L3_Fim{this, "dtpF_L3_Fim"};
  ui::CommandButton cmdF_L3_Refresh{this, "cmdF_L3_Refresh", "Atualizar"};
  // The grid and the chart side by side.
  ui::Frame panF_L3_Dados{this, "panF_L3_Dados", ""};
  ui::ReportControl rptF_L3{this, "rptF_L3"};
  ui::Chart chartF_L3{this, "chartF_L3"};
  ui::Label Label1{this, "Label1",
                   "*ATENÇÃO: Essa consulta não considera filtro por Vendedor, Cliente ou Produto"};
  void cmdF_Fabricante_Click();
  void cmdF_Fabricante_Rem_Click();
  void cmdF_L3_Refresh_Click();
  void rptF_L3_SelectionChanged();
  // Grid columns of F_L3.
  static constexpr int kL3Fabricante = 0, kL3Direto = 1, kL3Indireto = 2, kL3Total = 3,
                       kL3Compra = 4, kL3Importacoes = 5, kL3FirstCurrency = 6, kL3Key = 10;

  ui::Timer tmrVendas{this, "tmrVendas", 60000, true};
  ui::Timer tmrFaturamento{this, "tmrFaturamento", 60000, true};

  // The frame.
  void cmdVendas_Refresh_Click();
  void cmdFaturamento_Refresh_Click();
  void tmrVendas_Timer() { tick(tmrVendas); }
  void tmrFaturamento_Timer() { tick(tmrFaturamento); }
  void tabRes_Click();
  // The filters.
  void cboSeller_Vendas_Click();
  void cboSeller_Faturamento_Click();
  void customer_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode);
  void product_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode);
  void branch_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode);
  void chkVendedorNota_Click();
  // The panels.
  void cmdV_L0_Refresh_Click();
  void cmdV_L0_Print_Click();
  void cmdL1_Refresh_Click();
  void cmdL1_Print_Click();
  void cmdL1_Export_Click();
  void Carregar_Vendas_Sintetico(const quenda_summary::SalesFilter& filter);
  void Carregar_Vendas_Analitico(const quenda_summary::SalesFilter& filter);
  void Carregar_Vendas_TopN(const quenda_summary::SalesFilter& filter);
  void cmdR1_Refresh_Click();
  void cmdF_L1_Refresh_Click();
  void optF_L1_Chart_Uni_Click();
  void cmdF_L1_Print_Click();
  void cmdF_L2_Refresh_Click();
  void cmdF_L2_Print_Click();
  void cmdF_R2_Refresh_Click();
  void cmdF_R2_Print_Click();
  void cmdR1_Print_Click();
  void Carregar_Orc_Grafico(const quenda_summary::SalesFilter& filter);
  void Carregar_Orc_Sintetico(const quenda_summary::SalesFilter& filter);
  void Carregar_Orc_Lista_Anal(const quenda_summary::SalesFilter& filter);
  void Carregar_Orc_Lista_Sint(const quenda_summary::SalesFilter& filter,
                               const std::string& position);

  // The seller keys of the sellers listed, each quoted, joined by commas.
  const std::string& sLojaSellers() const { return loja_text_; }
  // The sales page's filters for the period of two pickers.
  quenda_summary::SalesFilter sales_filter(const ui::DatePicker& start,
                                           const ui::DatePicker& end) const;
  // The billing page's, with the seller on the invoice (`chkVendedorNota`) in `on_invoice`.
  quenda_summary::SalesFilter billing_filter(const ui::DatePicker& start, const ui::DatePicker& end,
                                             bool& on_invoice) const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;

 private:
  void place_controls();
  void wire_events();
  void wire_periods();
  void fill_sellers(const quenda_summary::SummaryUser& user);
  void fill_positions();
  void first_periods(vb::DateTime now);
  void Atualizar_Vendas();
  void Atualizar_Faturamento();
  void Atualizar_Aba_Atual();
  void tick(ui::Timer& timer);
  void stamp(ui::Label& label);
  // A preset chosen (`months_from_first`: the month presets start on the month's first day);
  // without a refresh the dates are set and nothing reloads.
  void period_chosen(ui::ComboBox& combo, ui::DatePicker& start, ui::DatePicker& end,
                     bool months_from_first, void (frmResumo_QUENDA::*refresh)());
  void date_set(ui::ComboBox& combo, ui::DatePicker& picker, void (frmResumo_QUENDA::*refresh)());
  std::vector<std::string> seller_keys(const ui::ComboBox& combo) const;
  // F_L3 (frmResumo_QUENDA_manufacturers.cpp).
  void lay_out_manufacturers();
  void Carregar_Faturamento_Fabricante(const std::vector<std::string>& keys, vb::DateTime start,
                                       vb::DateTime end);
  void Montar_Grafico_Fabricante(const std::string& title, double billing, double purchases,
                                 const std::string& subtitle, const std::string& prefix);

  bool loading_ = false;
  // Without `sell_free_metas` the seller is the user's own, whatever the combos hold.
  bool seller_locked_ = false;
  std::string own_seller_;
  std::vector<std::string> loja_keys_;
  std::string loja_text_;
};

// The main window's start panel in the firm's database: a fresh summary, the personal start
// panel closed first.
void show_quenda_summary();
// Installs the start-panel command that picks the summary in the firm's database.
void install_quenda_summary();

}  // namespace custom

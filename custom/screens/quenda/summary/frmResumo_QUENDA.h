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

#include "analytics/screens/start_panel/frmResumo_base.h"
#include "custom/quenda/summary/quenda_summary_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/tab_control.h"

namespace custom {

// The firm's database code: the summary opens where the upper-cased database name begins
// with it, and keeps to the sales page where the name is exactly it.
inline constexpr const char* kQuendaDatabase = "QUENDA_CAMBUI";

// The summary's messages are the start panel's.
inline constexpr const char* kSummaryNoPages = analytics::start_panel::kNoTabs;
inline constexpr const char* kSummaryNotYet = analytics::start_panel::kNotYet;
inline constexpr const char* kSummaryBadPeriod = analytics::start_panel::kBadPeriod;
inline constexpr const char* kSummaryInvoiceSeller = analytics::start_panel::kInvoiceSellerWarning;
inline constexpr const char* kSummaryUnitsNeedProduct = analytics::start_panel::kUnitsNeedProduct;
inline constexpr const char* kSummaryCsvDone = "O arquivo CSV foi gerado com sucesso.";
inline constexpr const char* kSummaryPrintChart = "Deseja imprimir o gráfico?";
// The key of the "<TODOS>" entry of a user bound to the branch: the branch's sellers.
inline constexpr const char* kBranchSellers = "LOJA";

class frmResumo_QUENDA : public analytics::start_panel::frmResumo_Base {
 public:
  frmResumo_QUENDA();

  // The sales page's panels, each on a page of its own.
  ui::TabControl tabVendas{this, "tabVendas", 3};
  ui::CommandButton cmdL1_Export{this, "cmdL1_Export", "Exportar CSV"};
  // R1: the position the budget list keeps to.
  ui::ComboBox cboPosition_Orcamento{this, "cboPosition_Orcamento"};
  // The billing page's panels, each on a page of its own.
  ui::TabControl tabFaturamento{this, "tabFaturamento", 4};
  // F_L3: the billing and purchases of the manufacturers listed, refreshed by its own button
  // alone (frmResumo_QUENDA_manufacturers.cpp); the grid and the chart side by side.
  ui::Frame panF_L3_Dados{this, "panF_L3_Dados", ""};
  ui::Label Label1{this, "Label1",
                   "*ATENÇÃO: Essa consulta não considera filtro por Vendedor, Cliente ou Produto"};
  void cmdF_Fabricante_Click();
  void cmdF_Fabricante_Rem_Click();
  void cmdF_L3_Refresh_Click();
  void rptF_L3_SelectionChanged();
  // Grid columns of F_L3.
  static constexpr int kL3Fabricante = 0, kL3Direto = 1, kL3Indireto = 2, kL3Total = 3,
                       kL3Compra = 4, kL3Importacoes = 5, kL3FirstCurrency = 6, kL3Key = 10;

  // The frame.
  void tabRes_Click();
  // The filters.
  void cboSeller_Vendas_Click();
  void customer_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                       int Mode) override;
  void product_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode) override;
  void branch_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode) override;
  // The panels.
  void cmdV_L0_Refresh_Click() override;
  void cmdV_L0_Print_Click() override;
  void cmdL1_Refresh_Click() override;
  void cmdL1_Print_Click() override;
  void cmdL1_Export_Click();
  void Carregar_Vendas_Sintetico(const quenda_summary::SalesFilter& filter);
  void Carregar_Vendas_Analitico(const quenda_summary::SalesFilter& filter);
  void Carregar_Vendas_TopN(const quenda_summary::SalesFilter& filter);
  void cmdR1_Refresh_Click() override;
  void cmdF_L1_Refresh_Click() override;
  void cmdF_L1_Print_Click() override;
  void cmdF_L2_Refresh_Click() override;
  void cmdF_L2_Print_Click() override;
  void cmdF_R2_Refresh_Click() override;
  void cmdF_R2_Print_Click() override;
  void cmdR1_Print_Click() override;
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

 private:
  void place_controls();
  void wire_events();
  void wire_periods();
  void fill_sellers(const quenda_summary::SummaryUser& user);
  void fill_positions();
  void first_periods(vb::DateTime now);
  void Atualizar_Painel_Vendas() override;
  void Atualizar_Painel_Faturamento() override;
  // A preset chosen (`months_from_first`: the month presets start on the month's first day);
  // without a refresh the dates are set and nothing reloads.
  void period_chosen(ui::ComboBox& combo, ui::DatePicker& start, ui::DatePicker& end,
                     bool months_from_first,
                     void (analytics::start_panel::frmResumo_Base::*refresh)());
  std::vector<std::string> seller_keys(const ui::ComboBox& combo) const;
  // F_L3 (frmResumo_QUENDA_manufacturers.cpp).
  void lay_out_manufacturers();
  void Carregar_Faturamento_Fabricante(const std::vector<std::string>& keys, vb::DateTime start,
                                       vb::DateTime end);
  void Montar_Grafico_Fabricante(const std::string& title, double billing, double purchases,
                                 const std::string& subtitle, const std::string& prefix);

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

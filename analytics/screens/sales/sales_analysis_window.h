// What the two "Vendas e Faturamento" windows share, the one of a product and the one of a
// customer: the analysed record set through CurrentKey (a key of no record leaves the window
// without one, and activating it then raises error -1), the four tabs, the seller and
// movement-type filters of the orders and invoices tabs under the seller scope of the
// information centre, their issue periods, the rights on the print buttons and the pick list
// of the other party (customers for a product, products for a customer) with its keys Enter
// and F3. The windows read the database only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/sales/document_lists_store.h"
#include "analytics/screens/sales/billing_page.h"
#include "analytics/screens/sales/seller_scope.h"
#include "platform/ui/chart.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/currency.h"

namespace analytics::sales_centre {

// Declared over two lines so the list of the program's forms takes only the two windows.
// clang-format off
class SalesAnalysisForm
    : public ui::Form {
  // clang-format on
 public:
  enum Tab { kTabPedidos = 0, kTabNotas = 1, kTabOrcamentos = 2, kTabFaturamento = 3 };

  // Sets the analysed record (loading the window first when needed); a key of no record, or
  // of one without a code, leaves the window without one.
  void CurrentKey(const std::string& key);
  const std::string& key() const { return key_; }
  const SellerScope& scope() const { return scope_; }

  ui::Panel panCode;
  ui::Panel panDesc;
  ui::TabControl tabVendas{this, "tabVendas", 4};
  // The filters of tab 0 (index 0) and tab 1 (index 1).
  ui::ComboBox cboVendedor_0{this, "cboVendedor_0", ui::vbComboDropdownList};
  ui::ComboBox cboVendedor_1{this, "cboVendedor_1", ui::vbComboDropdownList};
  ui::ComboBox cboMovimento_0{this, "cboMovimento_0", ui::vbComboDropdownList};
  ui::ComboBox cboMovimento_1{this, "cboMovimento_1", ui::vbComboDropdownList};
  ui::DatePicker dtpEmissaoInicio_0{this, "dtpEmissaoInicio_0"};
  ui::DatePicker dtpEmissaoFinal_0{this, "dtpEmissaoFinal_0"};
  ui::DatePicker dtpEmissaoInicio_1{this, "dtpEmissaoInicio_1"};
  ui::DatePicker dtpEmissaoFinal_1{this, "dtpEmissaoFinal_1"};
  // The pick list of each tab: code, description, the chosen entries and ">>".
  ui::Frame fraParty_0;
  ui::Frame fraParty_1;
  ui::TextBox txtCode_0;
  ui::TextBox txtCode_1;
  ui::TextBox txtDesc_0;
  ui::TextBox txtDesc_1;
  ui::ComboBox cboChosen_0;
  ui::ComboBox cboChosen_1;
  ui::CommandButton cmdOrcCustRemove_0{this, "cmdOrcCustRemove_0", ">>"};
  ui::CommandButton cmdOrcCustRemove_1{this, "cmdOrcCustRemove_1", ">>"};
  ui::Label lblLista_0{this, "lblLista_0"};
  ui::Label lblLista_1{this, "lblLista_1"};
  ui::CommandButton cmdPrint_0;
  ui::CommandButton cmdPrint_1;
  // Tab 0: the sales-order items.
  ui::ComboBox cboOrderPedido{this, "cboOrderPedido", ui::vbComboDropdownList};
  ui::ComboBox cboPosicao{this, "cboPosicao", ui::vbComboDropdownList};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optEmissao{this, "optEmissao", "Por Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Por Entrega"};
  ui::CommandButton cmdRefreshGridPedido{this, "cmdRefreshGridPedido", "Atualizar Grid"};
  ui::CommandButton cmdLimparPedido{this, "cmdLimparPedido", "&Limpar Filtros"};
  ui::Toolbar tbrPedidos{this, "tbrPedidos"};
  ui::Panel panPedido_QtdeTotal{this, "panPedido_QtdeTotal"};
  ui::Panel panPedido_TotalFaturado{this, "panPedido_TotalFaturado"};
  ui::Panel panPedido_TotalPendente{this, "panPedido_TotalPendente"};
  ui::Panel panPedido_Total{this, "panPedido_Total"};
  // Tab 1: the outgoing invoice items.
  ui::ComboBox cboSerie{this, "cboSerie", ui::vbComboDropdownList};
  ui::ComboBox cboStatus{this, "cboStatus", ui::vbComboDropdownList};
  ui::ComboBox cboOrderNota{this, "cboOrderNota", ui::vbComboDropdownList};
  ui::CommandButton cmdRefreshGridNota{this, "cmdRefreshGridNota", "Atualizar Grid"};
  ui::CommandButton cmdLimparNota{this, "cmdLimparNota", "&Limpar Filtros"};
  ui::Toolbar tbrNotas{this, "tbrNotas"};
  ui::ListView lvwNotas{this, "lvwNotas"};
  ui::Panel panNota_QtdeTotal{this, "panNota_QtdeTotal"};
  ui::Panel panTotalFaturado{this, "panTotalFaturado"};
  // Tab 2: the budget chart.
  ui::ComboBox cboFormatoGrafico{this, "cboFormatoGrafico", ui::vbComboDropdownList};
  ui::ComboBox cboGrafico{this, "cboGrafico", ui::vbComboDropdownList};
  ui::Chart mscEntrada{this, "mscEntrada"};
  ui::CommandButton cmdPrintChart{this, "cmdPrintChart", "Imprimir"};
  // Tab 3: the billing analysis of the record.
  ui::ComboBox cboFat_Vendedor{this, "cboFat_Vendedor", ui::vbComboDropdownList};
  BillingPage& billing() { return *billing_; }

  void tabVendas_Click(int previous);
  void cmdRefreshGridNota_Click();
  void cmdLimparPedido_Click();
  void cboSerie_Click();
  void tbrNotas_ButtonClick(const std::string& key);
  void tbrPedidos_ButtonClick(const std::string& key);
  void cmdPrintNotas_Click();
  virtual void cmdLimparNota_Click();
  virtual void cmdRefreshGridPedido_Click() = 0;
  virtual void cmdPrintPedidos_Click() = 0;

  // The filter of the orders tab (0) or the invoices tab (1) as the controls hold it.
  DocumentFilter Filter(int tab) const;
  // The order totals of the last refresh: quantity, invoiced, pending and order value.
  struct OrderTotals {
    double quantity = 0;
    vb::Currency invoiced, pending;
  };
  void cmdOrcCustRemove_Click(int index);
  // The product window has no budget chart: it says so; the customer window draws it.
  virtual void cboFormatoGrafico_Click();
  void cboGrafico_Click();
  void cmdPrintChart_Click();

  ui::TextBox& code(int tab) { return tab == 0 ? txtCode_0 : txtCode_1; }
  ui::TextBox& description(int tab) { return tab == 0 ? txtDesc_0 : txtDesc_1; }
  ui::ComboBox& chosen(int tab) { return tab == 0 ? cboChosen_0 : cboChosen_1; }
  // The keys of the tab's chosen entries, in the order chosen.
  std::vector<std::string> ChosenKeys(int tab) const;
  // The seller the tab's documents are restricted to ("" for none).
  std::string SellerFilter(int tab) const;

  // The print buttons and the rights that enable them.
  struct PrintRight {
    ui::CommandButton* button;
    const char* function;
  };

 protected:
  struct Names {
    Subject subject;
    const char* form;
    const char* code_panel;
    const char* description_panel;
    const char* heading;  // "Analisando o Produto:"
    const char* party_frame;
    const char* code_field;
    const char* description_field;
    const char* chosen_list;
    const char* print_0;
    const char* print_1;
  };
  explicit SalesAnalysisForm(const Names& names);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

  // The record's code and description for the header; false when the key has no record
  // with a code.
  virtual bool show_record(const std::string& key) = 0;
  // The group entries that stand before the movement types of tab `tab`'s list.
  virtual std::vector<std::string> movement_groups(int tab) const = 0;
  virtual std::vector<PrintRight> print_rights() = 0;
  // Enter in the code field: fills the description; true when one was found.
  virtual bool look_up_code(int tab) = 0;
  // The key of the record the code field holds.
  virtual std::string chosen_key(int tab) = 0;
  // F3 in the code field: the search dialog; fills code and description when one is chosen.
  virtual bool search(int tab) = 0;
  // What the window's own tabs hold: the party filter of tab 0 or 1 and the orders list.
  virtual ui::Control& party_block(int tab) = 0;
  virtual ui::Control& orders_list() = 0;
  // The order key of the selected line of the orders list; "" with none.
  virtual std::string selected_order() const = 0;
  // The tab's party filter (chosen keys, partial text) into the filter.
  virtual void party_filter(int tab, DocumentFilter& filter) const = 0;

  // Adds one order item's measures to the totals: each measure and the unit price cut to two
  // decimals before they are multiplied.
  static void add_to_totals(OrderTotals& totals, const db::Recordset& rs);
  void show_totals(const OrderTotals& totals);
  // "'dd/mm/yyyy a dd/mm/yyyy'", or "'Nenhum Período Especificado'" without a start, for
  // the formula f_periodo of the prints.
  std::string period_formula(int tab) const;
  void print_report(const char* file, const Statement& statement, int tab);
  Subject subject() const { return names_.subject; }

  void place();
  ui::TextBox* active_box(int tab, bool code_field) const;

 private:
  void set_up();
  void fill_movements(ui::ComboBox& combo, int tab);
  void set_up_lists();
  void place_lists();
  void add_chosen(int tab);

  Names names_;
  std::unique_ptr<BillingPage> billing_;
  std::string key_;
  SellerScope scope_;
  bool set_up_ = false;
};

}  // namespace analytics::sales_centre

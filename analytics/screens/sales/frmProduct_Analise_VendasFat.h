// frmProduct_Analise_VendasFat, "Vendas e Faturamento" of one product: the product's sales
// orders and invoices restricted to chosen customers, its budgets and its billing. The
// customers are chosen by code (filled with zeros to six digits) or through the customer
// search with F3, and join the tab's list with Enter in the short-name field.
#pragma once

#include "analytics/screens/sales/sales_analysis_window.h"
#include "platform/ui/list_view.h"

namespace analytics::sales_centre {

class frmProduct_Analise_VendasFat : public SalesAnalysisForm {
 public:
  frmProduct_Analise_VendasFat();

  ui::Panel& panProd_Code = panCode;
  ui::Panel& panProd_Desc = panDesc;
  ui::TextBox& txtCust_Code(int tab) { return code(tab); }
  ui::TextBox& txtCust_Desc(int tab) { return description(tab); }
  ui::ComboBox& cboCustDist(int tab) { return chosen(tab); }
  ui::CommandButton& cmdPrint_Pedido = cmdPrint_0;
  ui::CommandButton& cmdPrintFiscal_Out = cmdPrint_1;
  ui::ListView lvwPedidos{this, "lvwPedidos"};

  void cmdRefreshGridPedido_Click() override;
  void cmdPrintPedidos_Click() override;

 protected:
  bool show_record(const std::string& key) override;
  std::vector<std::string> movement_groups(int tab) const override;
  std::vector<PrintRight> print_rights() override;
  bool look_up_code(int tab) override;
  std::string chosen_key(int tab) override;
  bool search(int tab) override;
  ui::Control& party_block(int tab) override { return tab == 0 ? fraParty_0 : fraParty_1; }
  ui::Control& orders_list() override { return lvwPedidos; }
  std::string selected_order() const override;
  void party_filter(int tab, DocumentFilter& filter) const override;
};

}  // namespace analytics::sales_centre

// frmCustomer_Analise_VendasFat, "Vendas e Faturamento" of one customer: the customer's sales
// orders and invoices restricted to chosen products or to a part of the description, its
// budgets and its billing. The products are chosen by bar code or through the product search
// with F3, and join the tab's list with Enter in the description field.
#pragma once

#include "analytics/screens/sales/sales_analysis_window.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/option_button.h"

namespace analytics::sales_centre {

class frmCustomer_Analise_VendasFat : public SalesAnalysisForm {
 public:
  frmCustomer_Analise_VendasFat();

  ui::Panel& panCust_Code = panCode;
  ui::Panel& panCust_Desc = panDesc;
  ui::TextBox& txtProd_Code(int tab) { return code(tab); }
  ui::TextBox& txtProd_Desc(int tab) { return description(tab); }
  ui::ComboBox& cboProd(int tab) { return chosen(tab); }
  ui::CommandButton& cmdPrint_PedVenda = cmdPrint_0;
  ui::CommandButton& cmdPrintFiscalDoc_Out = cmdPrint_1;
  ui::FlexGrid flxPedidos{this, "flxPedidos"};

  ui::OptionButton optEspecifico_0{this, "optEspecifico_0", "Produto Específico"};
  ui::OptionButton optParcial_0{this, "optParcial_0", "Produto Parcial"};
  ui::OptionButton optEspecifico_1{this, "optEspecifico_1", "Produto Específico"};
  ui::OptionButton optParcial_1{this, "optParcial_1", "Produto Parcial"};
  ui::Frame fraFiltro_0{this, "fraFiltro_0", "Produto"};
  ui::Frame fraFiltro_1{this, "fraFiltro_1", "Produto"};
  ui::Frame fraParcial_0{this, "fraParcial_0"};
  ui::Frame fraParcial_1{this, "fraParcial_1"};
  ui::TextBox txtProd_Parcial_0{this, "txtProd_Parcial_0"};
  ui::TextBox txtProd_Parcial_1{this, "txtProd_Parcial_1"};

  void cmdRefreshGridPedido_Click() override;
  void cmdPrintPedidos_Click() override;
  // Empties the orders grid to its header row.
  void Format_Pedido_Grid();
  void cboFormatoGrafico_Click() override;
  void optEspecifico_Click(int index);
  void optParcial_Click(int index);
  // The partial text of the tab while "Produto Parcial" is chosen; "" otherwise.
  std::string PartialText(int tab) const;

 protected:
  void Form_Load() override;
  void place_filters();
  bool show_record(const std::string& key) override;
  std::vector<std::string> movement_groups(int tab) const override;
  std::vector<PrintRight> print_rights() override;
  bool look_up_code(int tab) override;
  std::string chosen_key(int tab) override;
  bool search(int tab) override;
  ui::Control& party_block(int tab) override { return tab == 0 ? fraFiltro_0 : fraFiltro_1; }
  ui::Control& orders_list() override { return flxPedidos; }
  std::string selected_order() const override;
  void party_filter(int tab, DocumentFilter& filter) const override;
};

}  // namespace analytics::sales_centre

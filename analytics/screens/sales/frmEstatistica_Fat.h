// frmEstatistica_Fat, "Central de Informações e Consultas": the sellers' information centre,
// one shared modeless window. Its product and customer tabs find products and customers and
// open, for the chosen one, its card, its sales and billing analysis and its auxiliary forms;
// the seller scope of the user (seller_scope.h) is decided once when the window loads, and a
// user without one sees only the no-access banner. The window's only change to the data is
// the inactivation of a product, under the right to change products.
#pragma once

#include <memory>
#include <string>

#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/Cls_Grafics_Qry_Budget.h"
#include "analytics/screens/sales/billing_page.h"
#include "analytics/screens/sales/seller_scope.h"
#include "platform/ui/chart.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/menu.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace analytics::sales_centre {

// One form holds the controls of all five tabs as public members, while the seller scope, the
// billing page and the rights stay private. The constructor makes the controls usable, but scope,
// sellers and rights are in place only after Form_Load. The build functions turn the filters as
// they stand into conditions for the lists, and the toolbar handlers take button keys, so a
// button, a menu item and a double-click can share one path.
class frmEstatistica_Fat : public ui::Form {
 public:
  frmEstatistica_Fat();

  // The values are the tab indices of tabAnalise, whose count of 5 must match. apply_rights also
  // relies on the order of the first four when it pairs rights with tabs.
  enum Tab {
    kTabProduto = 0,
    kTabCliente = 1,
    kTabOrcamentos = 2,
    kTabFaturamento = 3,
    kTabEquipamentos = 4
  };

  ui::TabControl tabAnalise{this, "tabAnalise", 5};
  // The no-access banner. It is shown when tabAnalise is hidden and hidden when tabAnalise is
  // shown.
  ui::Panel SSPanel4{this, "SSPanel4"};
  ui::Label Label6{this, "Label6", "Você não possui nenhum acesso aos recursos desta Tela"};

  // Tab 0: products.
  ui::Frame SSPanel1{this, "SSPanel1", "Filtros"};
  // The visible names carry product column names as keys; the entries are added in Form_Load.
  ui::ComboBox cboOrdemProduct{this, "cboOrdemProduct", ui::vbComboDropdownList};
  // This option and the next decide how the code box is read, as a product or as a manufacturer.
  // With neither on, F3 and Enter do nothing on the product tab.
  ui::OptionButton optProd_Produto{this, "optProd_Produto", "Produto Específico"};
  ui::OptionButton optProd_Fabricante{this, "optProd_Fabricante", "Fabricante Específico"};
  // Limited to 22 characters by the constructor. Any change to it empties txtProd_Desc.
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::TextBox txtProd_Desc{this, "txtProd_Desc"};
  // The picks made with Enter, each keyed by its record key. add_pick refuses an empty key and a
  // key already in the list.
  ui::ComboBox cboProd{this, "cboProd", ui::vbComboDropdownList};
  ui::CommandButton cmdProd_Remove{this, "cmdProd_Remove", ">>"};
  ui::OptionButton optProd_Referencia_Cliente{this, "optProd_Referencia_Cliente", "Ref Cliente"};
  ui::TextBox txtRef_Cliente{this, "txtRef_Cliente"};
  ui::OptionButton optProd_Codigo{this, "optProd_Codigo", "Código"};
  // Typing in either end of the range selects optProd_Codigo.
  ui::TextBox txtProd_Code_Inicial{this, "txtProd_Code_Inicial"};
  ui::TextBox txtProd_Code_Final{this, "txtProd_Code_Final"};
  ui::OptionButton optProd_Descricao{this, "optProd_Descricao", "Descrição"};
  ui::TextBox txtProd_Descricao{this, "txtProd_Descricao"};
  ui::CommandButton cmdProduct_Refresh{this, "cmdProduct_Refresh", "&Localizar"};
  // The number in the name is the index passed to cmdLimpar_Click: 2 clears the product tab, and
  // cmdLimpar_0 the customer tab.
  ui::CommandButton cmdLimpar_2{this, "cmdLimpar_2", "&Limpar Filtros"};
  ui::Toolbar tbrProduct{this, "tbrProduct"};
  ui::ListView lvwProduct{this, "lvwProduct"};
  ui::Label lblProd_Qtde{this, "lblProd_Qtde", "0 Produtos encontrados..."};
  // Declared ahead of its items because they are given its address on construction, and members
  // are constructed in the order of declaration.
  ui::Menu mnuProduct_Atributos{this, "mnuProduct_Atributos", "Atributos"};
  ui::Menu mnuProduct_Atributos_Atributos{this, "mnuProduct_Atributos_Atributos",
                                          "Atributos do Produto", &mnuProduct_Atributos};
  ui::Menu mnuProduct_Atributos_Equipamentos{this, "mnuProduct_Atributos_Equipamentos",
                                             "Equipamentos que Usam o Produto",
                                             &mnuProduct_Atributos};
  ui::Menu mnuProduct_Referencia{this, "mnuProduct_Referencia", "Máscara"};
  ui::Menu mnuProduct_Ref_Cli{this, "mnuProduct_Ref_Cli", "Do Cliente", &mnuProduct_Referencia};
  ui::Menu mnuProduct_Ref_For{this, "mnuProduct_Ref_For", "Do Fornecedor", &mnuProduct_Referencia};

  // Tab 1: customers.
  ui::Frame SSPanel2{this, "SSPanel2", "Filtros"};
  ui::OptionButton optCust_Cliente{this, "optCust_Cliente", "Cliente Específico"};
  // Looks customers up through its Search callback, which the constructor connects to
  // perCustomer_FindItem.
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::OptionButton optCust_Fantasia{this, "optCust_Fantasia", "Fantasia"};
  ui::TextBox txtCust_Fantasia{this, "txtCust_Fantasia"};
  ui::OptionButton optCust_Nome{this, "optCust_Nome", "Razão S."};
  ui::TextBox txtCust_Nome{this, "txtCust_Nome"};
  ui::CommandButton cmdCust_Refresh{this, "cmdCust_Refresh", "&Localizar"};
  ui::CommandButton cmdLimpar_0{this, "cmdLimpar_0", "&Limpar Filtros"};
  ui::Toolbar tbrCustomer{this, "tbrCustomer"};
  ui::ListView lvwCustomer{this, "lvwCustomer"};
  ui::Label lblCust_Qtde{this, "lblCust_Qtde", "0 Clientes encontrados..."};
  ui::Menu mnuCustomer_Atributos{this, "mnuCustomer_Atributos", "Atributos"};
  ui::Menu mnuCustomer_Equipamentos{this, "mnuCustomer_Equipamentos",
                                    "Equipamentos Utilizados no Cliente", &mnuCustomer_Atributos};

  // Tab 2: budgets by position, their analytic grid and chart.
  ui::TabControl tabOrcamento{this, "tabOrcamento", 2};
  // Filled from the seller scope and read through BudgetSeller. It is separate from
  // cboFat_Vendedor, so budgets and billing can be viewed for different sellers.
  ui::ComboBox cboBudget_Vendedor{this, "cboBudget_Vendedor", ui::vbComboDropdownList};
  ui::Frame fraClientes{this, "fraClientes", "Clientes"};
  ui::PersistCombo perBudget_Clientes{this, "perBudget_Clientes"};
  ui::Frame fraData{this, "fraData", "Período"};
  ui::OptionButton optBudget_Emissao{this, "optBudget_Emissao", "Por Emissão"};
  ui::OptionButton optBudget_Entrega{this, "optBudget_Entrega", "Por Entrega"};
  ui::DatePicker dtpBudget_EmissaoInicio{this, "dtpBudget_EmissaoInicio"};
  ui::DatePicker dtpBudget_EmissaoFinal{this, "dtpBudget_EmissaoFinal"};
  ui::TextBox txtBudget_NossoPedido{this, "txtBudget_NossoPedido"};
  ui::TextBox txtBudget_PedidoCliente{this, "txtBudget_PedidoCliente"};
  ui::ComboBox cboPosition{this, "cboPosition", ui::vbComboDropdownList};
  ui::Frame Frame6{this, "Frame6", "Filtro por Revisão"};
  ui::OptionButton optRevisao_Todos{this, "optRevisao_Todos", "Exibir Todos"};
  ui::OptionButton optRevisao_Revisados{this, "optRevisao_Revisados", "Exibir Apenas os Revisados"};
  ui::OptionButton optRevisao_UltimaRevisao{this, "optRevisao_UltimaRevisao",
                                            "Exigir Apenas a Última Revisão"};
  ui::ComboBox cboBudget_TipoAnalise{this, "cboBudget_TipoAnalise", ui::vbComboDropdownList};
  ui::CommandButton cmdBudget_Refresh{this, "cmdBudget_Refresh", "Atualizar"};
  ui::CommandButton cmdBudget_Limpar{this, "cmdBudget_Limpar", "Limpar Filtros"};
  ui::FlexGrid flxBudget_Grid{this, "flxBudget_Grid"};
  ui::ComboBox cboBudget_TipoAnalise_Graph{this, "cboBudget_TipoAnalise_Graph",
                                           ui::vbComboDropdownList};
  ui::ComboBox cboBudget_Layout_Graph{this, "cboBudget_Layout_Graph", ui::vbComboDropdownList};
  ui::Chart mscBudget_Graphic{this, "mscBudget_Graphic"};
  ui::CommandButton cmdFat_PrintGraphic{this, "cmdFat_PrintGraphic", "Imprimir"};
  // Tab 3: the seller of the billing views.
  ui::ComboBox cboFat_Vendedor{this, "cboFat_Vendedor", ui::vbComboDropdownList};
  // Dereferences without a check, which holds because the constructor creates the page and nothing
  // here hands it over.
  BillingPage& billing() { return *billing_; }
  // Tab 4: customers, products and equipment cross-listed, their actions and reports.
  ui::TabControl tabEquipamento{this, "tabEquipamento", 4};
  ui::ListView lvwCust_Customer{this, "lvwCust_Customer"};
  ui::ListView lvwCust_Equipments{this, "lvwCust_Equipments"};
  ui::ListView lvwCust_Product{this, "lvwCust_Product"};
  ui::ListView lvwEqui_Equipments{this, "lvwEqui_Equipments"};
  ui::ListView lvwEqui_Customer{this, "lvwEqui_Customer"};
  ui::ListView lvwEqui_Product{this, "lvwEqui_Product"};
  ui::ListView lvwProd_Product{this, "lvwProd_Product"};
  ui::ListView lvwProd_Equipments{this, "lvwProd_Equipments"};
  ui::ListView lvwProd_Customer{this, "lvwProd_Customer"};
  // These three lists are also reached by number through options().
  ui::ListView lvwEqui_Opt_0{this, "lvwEqui_Opt_0"};
  ui::ListView lvwEqui_Opt_1{this, "lvwEqui_Opt_1"};
  ui::ListView lvwEqui_Opt_2{this, "lvwEqui_Opt_2"};
  ui::Frame fraSaida{this, "fraSaida", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType", ui::vbComboDropdownList};
  ui::ComboBox cboOrdem{this, "cboOrdem", ui::vbComboDropdownList};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Im&primir"};

  // Previous is the tab being left; if it equals the current tab nothing happens. Pass -1 to run
  // the entry steps whatever tab is showing.
  void tabAnalise_Click(int previous);
  // Index 0 clears the customer tab and 2 the product tab; any other value does nothing.
  void cmdLimpar_Click(int index);
  void cmdProduct_Refresh_Click();
  void cmdCust_Refresh_Click();
  void cmdProd_Remove_Click();
  void optProd_Produto_Click();
  void optProd_Fabricante_Click();
  // Key and Found are references, so the handler can hand its result back to the lookup field.
  void perCustomer_FindItem(std::string& Key, bool& Found, int Mode);
  // Takes the key of the button, not its caption. A double-click on the product list calls it with
  // "Vendas".
  void tbrProduct_ButtonClick(const std::string& key);
  // Takes the key of a drop-down item; the menu items pass "Atributos", "Equipamentos", "Ref_Cli"
  // or "Ref_For".
  void tbrProduct_ButtonMenuClick(const std::string& key);
  void tbrCustomer_ButtonClick(const std::string& key);
  void tbrCustomer_ButtonMenuClick(const std::string& key);
  void ShowCustomerReferences();
  void cmdBudget_Refresh_Click();
  void cmdBudget_Limpar_Click();
  void RefreshBudgetChart();
  void tabOrcamento_Click(int previous);
  void cboBudget_Layout_Graph_Click();
  void cmdFat_PrintGraphic_Click();
  void perBudget_Clientes_FindItem(std::string& Key, bool& Found, int Mode);
  BudgetFilter BuildBudgetFilter() const;
  void tabEquipamento_Click(int previous);
  void FillEquipmentCustomers(ui::ListView& list, const std::string& equipment);
  void FillEquipments(ui::ListView& list, const std::string& customer, const std::string& product);
  void FillEquipmentProducts(ui::ListView& list, const std::string& equipment);
  // These values start at 1, while options() counts its lists from 0, so one must not be used as
  // the other.
  enum class OptionKind { Customer = 1, Product = 2, Equipment = 3 };
  void FillEquipmentOptions(OptionKind kind, ui::ListView& options, const std::string& key);
  void lvwEqui_Opt_DblClick(int index);
  void cmdPrint_Click();
  // Any index other than 0 or 1, negative ones included, gives the third list, so callers must
  // keep to 0 to 2.
  ui::ListView& options(int index) {
    return index == 0 ? lvwEqui_Opt_0 : index == 1 ? lvwEqui_Opt_1 : lvwEqui_Opt_2;
  }
  void ShowSupplierReferences();

  // The conditions of the lists as the filters stand.
  CustomerFilter BuildCustomerFilter() const;
  ProductFilter BuildProductFilter() const;

  // Holds its default value until Form_Load has decided the scope.
  const SellerScope& scope() const { return scope_; }
  // The seller the billing and budget views are restricted to ("" for none).
  std::string BillingSeller() const { return seller_filter(cboFat_Vendedor, scope_); }
  // Works out the seller at each call from the combo and the scope, so a caller should ask again
  // after the combo changes and not keep an old answer.
  std::string BudgetSeller() const { return seller_filter(cboBudget_Vendedor, scope_); }
  // The key of the selected row of a list; "" with none selected.
  std::string SelectedProduct() const;
  std::string SelectedCustomer() const;

 protected:
  // Decides the scope first, since the seller combos depend on it, and applies the rights only for
  // a user who has one.
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void place_product_tab();
  void place_customer_tab();
  void place_budget_tab();
  // Called once from Form_Load after the scope is known, whereas place_budget_tab runs in the
  // constructor and enter_budget_tab each time the user changes to that tab.
  void set_up_budget_tab();
  void enter_budget_tab();
  void place_equipment_tab();
  void run_equipment_action(int action, const std::string& key);
  void set_up_toolbars();
  // Shows or hides the tabs, sets the toolbar buttons and fills the three right flags below.
  void apply_rights();
  // Opens the product or manufacturer search, depending on the chosen option, and puts the result
  // in the code and description boxes without adding it to the list.
  void product_f3();
  // Both arguments are set to 0 once a pick has been handled in the description box; after a
  // lookup in the code box they stay as they were.
  void product_enter(int& KeyCode, int& Shift);
  // Adds and selects one entry. Calling it again with the same key leaves the list and the
  // selection alone.
  void add_pick(const std::string& description, const std::string& key);
  void open_product_attributes(const std::string& key);
  void inactivate(const std::string& key);
  void open_customer_card(const std::string& key, const char* command);

  // Declared before billing_, so it is still alive while the billing page, whose seller callback
  // reads it, is destroyed.
  SellerScope scope_;
  // Keeps using cboFat_Vendedor and callbacks into this form. Members are destroyed in reverse
  // order, so declaring it after the controls makes it go first.
  std::unique_ptr<BillingPage> billing_;
  // This flag and the two after it stay false until apply_rights runs, so a user without a seller
  // scope never gains them.
  bool can_change_product_ = false;
  bool can_change_customer_ = false;
  // When false, the Custo button is hidden and the cost column has width 0.
  bool shows_cost_ = false;
};

// Shows the window's shared instance (the main window's "Central de Vendas").
void show_sales_centre();

}  // namespace analytics::sales_centre

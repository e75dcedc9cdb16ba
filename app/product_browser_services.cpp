// The windows and figures the product browser reaches in later areas, installed by the
// program's start: the invoice console and the sales flow's budget and order folders on the
// selected product, the vouchers and production orders with it, the quantity on order of the
// purchase orders, and the technical-sheet consolidation and component replacement.
#include <optional>
#include <string>
#include <utility>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/lookup_field.h"
#include "production/screens/console/frmOP_Maintenance.h"
#include "products/browser/product_browser_hooks.h"
#include "products/labels/label_openers.h"
#include "products/mass_change/mass_change_rights.h"
#include "products/screens/mass_change/frmProduct_Mass_Change.h"
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"
#include "products/screens/records/frmProduct_Condicao_Comercial.h"
#include "products/screens/records/frmProduct_Embalagem_Venda.h"
#include "products/screens/records/frmProduct_Extensao.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/frmProduct_Ficha_Tecnica_Substituir.h"
#include "products/screens/technical_sheet/sheet_consolidation.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "purchasing/screens/buy_orders/browse/buy_order_browse_commands.h"
#include "registers/customer/customer_browser_hooks.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "stock/screens/adjustment/adjustment_commands.h"

namespace app {

using products::frmProduct_Condicao_Comercial;
using products::frmProduct_Embalagem_Venda;
using products::frmProduct_Extensao;
using products::frmProduct_Mass_Change;

namespace {

using products::browser::SelectedProduct;

// A fresh sales flow window on the folder (0 budgets, 1 orders) with the product (or the
// customer) as its filter and no start date, listing the documents of every date.
void open_sales_flow(int folder, const SelectedProduct& product, bool customer = false) {
  Forms().unload<sales::frmFluxoVendas_New>();
  sales::frmFluxoVendas_New& flow = Forms().get<sales::frmFluxoVendas_New>();
  flow.Load();
  flow.tabFluxo.SetTab(folder);
  sales::frmFluxoVendas_New::Folder& f = folder == 0 ? flow.orc : flow.ped;
  (customer ? f.perCustomer : f.perProduto).AddEntry(product.key, product.description);
  f.dtrPeriodo.SetStartDate(std::nullopt);
  if (folder == 1) flow.tabPosicaoPedidos.SetTab(0);
  flow.Show();
  flow.RefreshGrid();
}

// A fresh instance of a product's record form, loaded with the product (or products), shown
// modally and unloaded after it closes.
template <class F, class Key>
void open_for_product(const Key& key) {
  Forms().unload<F>();
  F& form = Forms().renew<F>();
  form.Load();
  form.VoqLoad(key);
  form.ShowModal();
  Forms().unload<F>();
}

// The marked products in a fresh mass change, when the user may change products.
void open_mass_change(const std::vector<std::string>& keys) {
  if (!products::mass_change::may_change_products()) return;
  Forms().unload<frmProduct_Mass_Change>();
  frmProduct_Mass_Change& form = Forms().renew<frmProduct_Mass_Change>();
  form.Load();
  for (const std::string& key : keys) form.Add_Product(key);
  form.ShowModal();
  Forms().unload<frmProduct_Mass_Change>();
}

}  // namespace

// A fresh readjustment screen on the products, shown when there is at least one.
void open_price_readjustment(const std::vector<std::string>& keys) {
  using products::frmProduct_Reajuste_Preco;
  {
    ui::BusyPointer busy;
    Forms().unload<frmProduct_Reajuste_Preco>();
  }
  frmProduct_Reajuste_Preco& form = Forms().renew<frmProduct_Reajuste_Preco>();
  form.Load();
  for (const std::string& key : keys) form.Add_Product(key);
  if (form.Count_Product() > 0) form.ShowModal();
  Forms().unload<frmProduct_Reajuste_Preco>();
}

namespace {}  // namespace

void install_product_browser_services() {
  using core::services::install;
  products::browser::ProductBrowserServices& s = products::browser::product_browser_services();
  install(s.invoices, [](const SelectedProduct& product) {
    Forms().unload<invoicing::frmManutNF>();
    invoicing::frmManutNF& console = Forms().get<invoicing::frmManutNF>();
    console.Load();
    console.perProdutos.SetCode(product.code);
    console.perProdutos.RaiseLookup(ui::kLookupCode);
    console.dtrPeriodo.SetStartDate(std::nullopt);
    console.Show();
    console.cmdRefreshGrid_Click();
  });
  install(s.budgets, [](const SelectedProduct& p) { open_sales_flow(0, p); });
  install(s.sales_orders, [](const SelectedProduct& p) { open_sales_flow(1, p); });
  // The customer browser's "Orçamentos Emitidos" and "Pedidos Venda Emitidos".
  using registers::customer_browser::Console;
  for (const auto& [console, folder] : {std::pair{Console::Budgets, 0}, {Console::Orders, 1}})
    registers::customer_browser::install_console(
        console, [folder](const std::string& key, const std::string& trade_name) {
          open_sales_flow(folder, {key, "", trade_name}, true);
        });
  install(s.ordered_quantities, [](const std::vector<std::string>& keys) {
    std::map<std::string, vb::Currency> out;
    Cls_Buy_Order orders;
    for (const std::string& key : keys) out[key] = orders.Get_Saldo_Encomendado(key);
    return out;
  });
  install(s.purchase_orders,
          [](const SelectedProduct& p) { purchasing::open_orders_of_product(p.key, false); });
  install(s.ordered_balance,
          [](const SelectedProduct& p) { purchasing::open_orders_of_product(p.key, true); });
  install(s.vouchers,
          [](const SelectedProduct& p) { sales::vouchers::show_vouchers_of_product(p.code); });
  // A fresh production order console on the product, listing its orders of every date.
  install(s.production_orders, [](const SelectedProduct& p) {
    Forms().unload<production::frmOP_Maintenance>();
    production::frmOP_Maintenance& console = Forms().get<production::frmOP_Maintenance>();
    console.Load();
    console.perProduto.AddEntry(p.key, p.description);
    console.dtrPeriodo.SetStartDate(std::nullopt);
    console.Show();
    console.cmdRefreshGrid_Click();
  });
  // An open technical sheet is reused: it moves to the selected product.
  install(s.technical_sheet, [](const SelectedProduct& p) {
    products::technical_sheet::open_technical_sheet(p.code);
  });
  install(s.stock_adjustment,
          [](const SelectedProduct& p) { stock::open_adjustment_on_product(p.code); });
  install(s.packagings,
          [](const SelectedProduct& p) { open_for_product<frmProduct_Embalagem_Venda>(p.key); });
  install(s.extension_fields,
          [](const SelectedProduct& p) { open_for_product<frmProduct_Extensao>(p.key); });
  install(s.mass_change, &open_mass_change);
  install(s.price_readjustment, &open_price_readjustment);
  install(s.commercial_conditions, [](const std::vector<std::string>& keys) {
    open_for_product<frmProduct_Condicao_Comercial>(keys);
  });
  s.labels = [](const products::browser::LabelRequest& request) {
    products::labels::show_labels_for(request.products, request.warehouse);
  };
  install(s.sheet_consolidation, &products::technical_sheet::run_sheet_consolidation);
  install(s.component_replacement, [](const SelectedProduct& p) {
    products::technical_sheet::run_component_replacement(p.key);
  });
}

}  // namespace app

// The windows and figures the product browser reaches in later areas, installed by the
// program's start: the invoice console and the sales flow's budget and order folders on the
// selected product, and the quantity on order of the purchase orders. The windows of features
// this version does not have say so, naming the feature.
#include <optional>
#include <string>

#include "app/program_services.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "invoicing/console/frmManutNF.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/lookup_field.h"
#include "products/browser/product_browser_hooks.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "sales/sales_flow/frmFluxoVendas_New.h"

namespace app {

namespace {

using products::browser::SelectedProduct;

// A fresh sales flow window on the folder (0 budgets, 1 orders) with the product as its
// product filter and no start date, listing the product's documents of every date.
void open_sales_flow(int folder, const SelectedProduct& product) {
  Forms().unload<sales::frmFluxoVendas_New>();
  sales::frmFluxoVendas_New& flow = Forms().get<sales::frmFluxoVendas_New>();
  flow.Load();
  flow.tabFluxo.SetTab(folder);
  sales::frmFluxoVendas_New::Folder& f = folder == 0 ? flow.orc : flow.ped;
  f.perProduto.AddEntry(product.key, product.description);
  f.dtrPeriodo.SetStartDate(std::nullopt);
  if (folder == 1) flow.tabPosicaoPedidos.SetTab(0);
  flow.Show();
  flow.RefreshGrid();
}

}  // namespace

void install_product_browser_services() {
  using core::services::install;
  using core::services::install_not_built;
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
  install(s.ordered_quantities, [](const std::vector<std::string>& keys) {
    std::map<std::string, vb::Currency> out;
    Cls_Buy_Order orders;
    for (const std::string& key : keys) out[key] = orders.Get_Saldo_Encomendado(key);
    return out;
  });
  install_not_built(s.purchase_orders, "Pedidos de Compra");
  install_not_built(s.ordered_balance, "Visualizar Saldo Encomendado");
  // The voucher browse has no product filter yet.
  install_not_built(s.vouchers, "Vales Emitidos");
  install_not_built(s.production_orders, "OP's Emitidas");
  install_not_built(s.technical_sheet, "Ficha Técnica");
  install_not_built(s.stock_adjustment, "Ajuste Manual de Estoque");
  install_not_built(s.packagings, "Produto x Embalagem");
  install_not_built(s.extension_fields, "Dicionário Personalizado");
  install_not_built(s.mass_change, "Alterar todos os Marcados");
  install_not_built(s.price_readjustment, "Reajustar Preços e Custos");
  install_not_built(s.commercial_conditions, "Condiçoes Comerciais");
  install_not_built(s.labels, "Etiquetas");
  install_not_built(s.sheet_consolidation, "Consolidar e Inativar");
  install_not_built(s.component_replacement, "Substituir Componente");
}

}  // namespace app

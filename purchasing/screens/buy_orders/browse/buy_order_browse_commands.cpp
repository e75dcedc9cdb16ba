#include "purchasing/screens/buy_orders/browse/buy_order_browse_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "purchasing/buy_orders/browse/buy_order_browse_services.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/buy_orders/browse/frm_Buy_Report.h"

namespace purchasing {

namespace buy_orders::browse {
BuyOrderBrowseServices& buy_order_browse_services() {
  return Session().State<BuyOrderBrowseServices>();
}
}  // namespace buy_orders::browse

void add_buy_order_browse_commands(shell::CommandRegistry& registry) {
  // The console's one shared instance, modeless; its grids stay empty until the first refresh.
  registry.add("CALL_Compras_Pedidos",
               [] { Forms().get<frmProduct_Request_Maintenance>().Show(); });
  registry.add("CALL_Rpt_Pedidos_Compra", [] { Forms().get<frm_Buy_Report>().Show(); });
}

void open_orders_of_product(const std::string& prod_pkey, bool pending_items) {
  Forms().unload<frmProduct_Request_Maintenance>();
  frmProduct_Request_Maintenance& f = Forms().get<frmProduct_Request_Maintenance>();
  f.Load();
  const auto product = buy_orders::entry::product_by_key(Session().Connection(), prod_pkey);
  f.perProduto.SetCode(product ? product->code : std::string());
  f.perProduto.RaiseLookup(ui::kLookupCode);
  f.dtrPeriodo.SetStartDate(std::nullopt);
  if (pending_items) {
    f.chkTotalPendente.SetValue(ui::vbChecked);
    f.chkParcial.SetValue(ui::vbChecked);
  }
  f.Show();
  if (!pending_items) return f.cmdRefreshGrid_Click();
  // Choosing the tab refreshes its grid.
  f.tabPedido.SetTab(1);
  if (ui::ReportColumn* pending = f.rptPedido_Anal.Columns().Find(f.kItemPending))
    pending->SetVisible(true);
  f.rptPedido_Anal.Populate();
}

}  // namespace purchasing

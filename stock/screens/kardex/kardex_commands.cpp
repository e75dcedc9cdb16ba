#include "stock/screens/kardex/kardex_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "stock/kardex/kardex_store.h"
#include "stock/queries/kardex_screen_hook.h"
#include "stock/screens/kardex/frmKardex.h"
#include "stock/screens/kardex/frmProduct_Detalhe.h"

namespace stock {

void add_kardex_commands(shell::CommandRegistry& registry) {
  // The menu shows the shared instance as it is; an open one comes to the front.
  registry.add("CALL_Estoque_Kardex", [] { Forms().get<frmKardex>().Show(); });
  // Other screens hold the product's key; the screen is opened on its code, as typed.
  set_kardex_opener([](const std::string& product_key) {
    open_kardex_on_product(kardex_product_by_key(Session().Connection(), product_key).code);
  });
  set_product_detail_opener([](const std::string& key) { show_product_detail(key); });
  // The sales flow's kardex of an order item: its code, for the period the flow chose.
  core::services::install(
      sales::flow::order_action_services().kardex,
      [](const std::string& bar_code, std::optional<vb::DateTime> start,
         std::optional<vb::DateTime> end) { open_kardex_on_product(bar_code, start, end); });
}

}  // namespace stock

/*
 * Connects the production screens to the areas that call them without including them, by storing
 * functions in hooks those areas own. The helper functions open a sales order, a batch of
 * production orders or a product's reservations. install_production_services then assigns them and
 * runs the installers of the production dialogs, and it has to run before a screen relies on one
 * of these hooks.
 */
#include "production/screens/production_install.h"

#include <memory>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "platform/vb/interaction.h"
#include "production/orders/Cls_OP.h"
#include "production/production_services.h"
#include "production/reservation/Cls_Empenho.h"
#include "production/screens/appointments/appointment_dialogs.h"
#include "production/screens/checks/mod_OP_screen.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent.h"
#include "production/screens/orders/frmOP_Add_Detail.h"
#include "production/screens/orders/frmOP_Lote.h"
#include "production/screens/orders/frmOP_open.h"
#include "production/screens/programming/programming_dialogs.h"
#include "production/screens/quality_reports/quality_report_dialogs.h"
#include "production/screens/reservation/Cls_Empenho_screen.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "production/screens/routings/routing_commands.h"
#include "products/attributes/attribute_hooks.h"
#include "purchasing/production_link.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "stock/reservation/reservation_audit.h"

namespace production {

namespace {

// The sales order of a reservation, read-only, in a window of its own.
void view_sell_order(const std::string& vivi_pkey) {
  // Built directly rather than taken from the form registry, so an order the user already has open
  // there is not disturbed. The unique_ptr frees it on return, or if loading throws.
  auto order = std::make_unique<sales::frmPedVenda>();
  {
    // The inner block ends the busy pointer before the window is shown; without it the pointer
    // would stay busy for as long as the modal window is open.
    vb::BusyPointer busy;
    order->SetTipoDocumento(2);  // loads the form with the lists of sales orders
    order->SetCurrentKey(vivi_pkey);
    // Set before VoqLoad, so the order is already marked as not updatable while its data loads.
    order->SetUpdatable(false);
    order->VoqLoad(vivi_pkey, false);
  }
  order->ShowModal();
  order->Unload();
}

// The batch generation of production orders with the lines of the replenishment needs ticked.
void open_batch_orders(const std::vector<purchasing::replenishment::BatchOrderLine>& lines) {
  // Starts from a new form so that lines added for an earlier batch are not mixed with these. Load
  // comes before Add_Product, and the lines are in place before the user sees the form.
  Forms().unload<frmOP_Lote>();
  frmOP_Lote& batch = Forms().get<frmOP_Lote>();
  batch.Load();
  for (const auto& l : lines)
    batch.Add_Product(l.product, l.quantity, l.sales_order, l.item, l.production_order);
  batch.ShowModal();
}

// The reservations of a product, modally, in a fresh window.
void show_product_reservations(const std::string& product) {
  Forms().unload<frmEmpenhos>();
  frmEmpenhos& window = Forms().get<frmEmpenhos>();
  window.Prod_Pkey(product);
  window.ShowModal();
  Forms().unload<frmEmpenhos>();
}

}  // namespace

void install_production_services() {
  install_production_engine_services();
  // The stock area calls this through its own service table. A Cls_OP is created for each call, so
  // no state is kept between adjustments.
  stock::production_reservation_services().Ajustar_Empenho = [](const std::string& order,
                                                                const std::string& line) {
    Cls_OP().Ajustar_Empenho(order, line);
  };
  core::services::install(products::attributes::attribute_test(), &confection::show_attribute_test);
  reservation_document_viewers().sell_order = view_sell_order;
  reservation_document_viewers().production_order = [](const std::string& pror_pkey) {
    show_production_order(pror_pkey, false);
  };
  purchasing::replenishment::ProductionScreens& screens =
      purchasing::replenishment::production_screens();
  screens.batch_orders = open_batch_orders;
  screens.reservations = show_product_reservations;
  install_sell_order_shortage_dialog();
  install_reservation_dialogs();
  mod_OP::install_check_lists();
  install_order_detail_dialog();
  install_programming_dialogs();
  install_appointment_dialogs();
  install_routing_sheet_dialogs();
  install_quality_report_dialogs();
  // The order release area calls this hook to set the forecast of an item's production orders.
  sales::order_release::order_release_hooks().production_forecast = set_item_orders_forecast;
}

}  // namespace production

/*
 * Connects replenishment to hooks owned by the technical sheet and sales areas, so those areas can
 * call it without naming it. The need calculation hands its products and fixed options to
 * Cls_Necessidade_Compra and turns the outcome into a bool; deleting an item's rows goes straight
 * to the mrp function.
 */
#include "purchasing/replenishment/replenishment_services.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "products/technical_sheet/technical_sheet_hooks.h"
#include "purchasing/replenishment/Cls_Necessidade_Compra.h"
#include "purchasing/replenishment/mrp_store.h"
#include "sales/sell_orders/sell_order_services.h"

namespace purchasing::replenishment {

bool calculate_structure_need(const std::vector<std::string>& products) {
  Cls_Necessidade_Compra need;
  for (const std::string& key : products) need.Add_Product(key);
  // Without products nothing runs and no error is reported, yet the result is false, as for a
  // failure.
  if (need.Count_Product() < 1) return false;
  NeedOptions options;
  options.kind = store::NeedKind::Maximum;
  options.raw_intermediate = true;
  options.warehouse = kDefaultWarehouse;
  NeedProgress progress;
  progress.stage = [](const std::string& text) { Marn_Generic::BeginWork(text); };
  try {
    need.Gera_Necessidade(options, progress);
    return true;
  } catch (const std::exception&) {
    // The exception stops here: the caller learns of it just through the false result.
    Marn_Generic::HandleError(true, false, "Cls_Necessidade_Compra.Gera_Necessidade");
    return false;
  }
}

void install_replenishment_services() {
  core::services::install(products::technical_sheet::purchase_need_calculation(),
                          &calculate_structure_need);
  // A sales order item saved again or deleted no longer asks for what the breakdown listed.
  core::services::install(sales::sell_order_services().delete_replenishment_rows,
                          &mrp::delete_item_rows);
}

}  // namespace purchasing::replenishment

// What the production area's engine installs in the session for the areas below it: the sales
// order's production orders, their start, deletion and details (asked in the production order's
// detail dialog) and the replenishment needs' link to the open orders. And what it asks of
// the areas built on it, which they install: the capacity and material-need form; left empty,
// the form is not there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "production/orders/clsOP_Opcoes.h"

namespace production {

struct ProductionForms {
  // Asks the details of the production order made for the item shown in `caption` and
  // writes the answers into `options`.
  std::function<void(const std::string& caption, clsOP_Opcoes& options)> order_detail_dialog;
  // Shows, modally, what the orders need: their direct components or, with `recursive`, the
  // products at the bottom of their technical sheets.
  std::function<void(const std::vector<std::string>& orders, bool recursive)> capacity_need_form;
};
ProductionForms& production_forms();

// The confirmed delivery date of a sales order item becomes its production orders' forecast.
void set_item_orders_forecast(db::Connection& conn, const std::string& seli_pkey,
                              const vb::DateTime& date);

// Installs the engine's services: the sales order's production orders, their start, deletion,
// programming and details, and the replenishment needs' link to the open production orders.
// Part of install_production_services (production/screens/production_install.h), which installs the
// rest.
void install_production_engine_services();

}  // namespace production

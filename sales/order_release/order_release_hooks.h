// What the order checking and release screens, and the delivery date store, ask of the areas
// that install it for the session: the dispatch data dialog of an order (invoicing) and the
// forecast date of the production orders of an item (production).
#pragma once

#include <functional>
#include <string>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace sales::order_release {

struct OrderReleaseHooks {
  // The dispatch data of a sales order, modal; left empty the screen says it is not available.
  std::function<void(const std::string& vivi_pkey)> order_dispatch;
  // Sets the forecast date of the production orders that serve an order item, inside the
  // caller's transaction (installed by the production area; left empty, nothing is done).
  std::function<void(db::Connection&, const std::string& seli_pkey, const vb::DateTime& date)>
      production_forecast;
};
// The session's hooks.
OrderReleaseHooks& order_release_hooks();

}  // namespace sales::order_release

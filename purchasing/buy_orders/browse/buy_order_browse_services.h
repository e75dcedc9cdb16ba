// What the CRM area installs for the purchase order console, held by the session and empty
// until installed: the event form for one order (with the order's history), for several orders
// at once, and for a free event. Each shows the form modally and returns when it closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace purchasing::buy_orders::browse {

struct BuyOrderBrowseServices {
  std::function<void(const std::string& buyo_pkey)> order_events;
  std::function<void(const std::vector<std::string>& buyo_pkeys)> orders_event;
  std::function<void()> free_event;
};

BuyOrderBrowseServices& buy_order_browse_services();

}  // namespace purchasing::buy_orders::browse

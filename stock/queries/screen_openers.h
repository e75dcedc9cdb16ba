// The forms of the areas built above the stock area that its screens open: the kardex's
// details of a movement's document, the product detail's reservations and the lot release's
// hand-over to the invoicing workbench. The program's start installs them
// (app::install_stock_screen_openers); a screen that finds one not installed says the function
// is not available (core::services::show_not_built) and opens nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stock {

struct StockScreenOpeners {
  // The outgoing fiscal document in a fresh document viewer, read-only and modal.
  std::function<void(const std::string& fiou_pkey)> outgoing_document;
  // The buyer's account voucher in a fresh detail form, modal.
  std::function<void(const std::string& buac_pkey)> buyer_voucher;
  // The inbound fiscal document in a fresh inbound form, not modal.
  std::function<void(const std::string& fiin_pkey)> inbound_document;
  // The production order, updatable or read-only.
  std::function<void(const std::string& pror_pkey, bool updatable)> production_order;
  // The order entry form on the sales order, read-only and modal.
  std::function<void(const std::string& vivi_pkey)> sales_order;
  // The production reservations of the product in a fresh form, modal.
  std::function<void(const std::string& prod_pkey)> production_reservations;
  // A fresh invoicing workbench listing the orders released under the tag.
  std::function<void(const std::string& tag, const std::vector<std::string>& orders)>
      released_orders;
};

// The session's openers (empty until the program's start installs them).
StockScreenOpeners& stock_screen_openers();

}  // namespace stock

// The tax rates of one notional item, as the sale-price dialogs take them: one unit at 100 of
// the product in an unsaved outgoing document of the movement type to the customer's state and
// country, computed by the invoice model for the issuing branch. Nothing is saved.
#pragma once

#include <string>

#include "sales/price_formation/price_formation_store.h"

namespace sales::price_formation {

struct NotionalItem {
  std::string product, customer, movement, origin, site;
};
struct ItemRates {
  double icms = 0, icms_base = 100, ipi = 0;
};
ItemRates notional_item_rates(const NotionalItem& item, const PricingCustomer& customer);

}  // namespace sales::price_formation

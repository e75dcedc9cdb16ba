// The tax rates of one notional item, as the sale-price dialogs take them: one unit at 100 of
// the product in an unsaved outgoing document of the movement type to the customer's state and
// country, computed by the invoice model for the issuing branch. Nothing is saved.
#pragma once

#include <string>

#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "sales/price_formation/price_formation_store.h"

namespace sales::price_formation {

struct NotionalItem {
  std::string product, customer, movement, origin, site;
};
struct ItemRates {
  double icms = 0, icms_base = 100, ipi = 0;
};
ItemRates notional_item_rates(const NotionalItem& item, const PricingCustomer& customer);

// The ICMS block of the dialogs with an editable rate: the base the model gives the notional
// item (100 without a movement type or branch), the product's IPI added to the base when the
// movement type says so, and the effective rate at two decimals. A final consumer of another
// state than SP pays its internal rate; otherwise the rate field's, which takes the model's
// rate while it is not above 0.
struct IcmsFields {
  ui::Panel& base;
  ui::NumericEdit& rate;
  ui::Panel& ipi_in_base;
  ui::NumericEdit& effective;
};
void show_item_icms(const IcmsFields& fields, const NotionalItem& item);

// The quotation of currency "002" today, shown in the field when there is one; 0 without.
double quotation_of_the_day(ui::NumericEdit& field);

}  // namespace sales::price_formation

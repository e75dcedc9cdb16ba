// Reads of the item entry's price formation: the named lists a price-list procedure may offer,
// the increment factors of one installation, and what the KRT default price is formed from
// (the latest supplier quotation, the product's purchase IPI, the customer's and branch's
// states). Every value goes in as a parameter; missing rows read as 0 or an empty text.
#pragma once

#include <optional>
#include <string>

namespace sales::order_entry {

// The trimmed name of the named list, or nothing when no such list exists.
std::optional<std::string> named_list_name(int list);
// `ftinc_fator` of the increment factor, 0 without a row.
double increment_factor(int id);

// The cost and purchase IPI of the product's latest positive quotation (the most recent day
// first, the cheapest of that day first); nothing without one.
struct QuotedCost {
  double unit_price = 0, ipi = 0;
};
std::optional<QuotedCost> latest_quotation(const std::string& product_key);
// The purchase IPI rate kept in the product's extension row; 0 without one.
double extension_purchase_ipi(const std::string& product_key);

struct PricingParty {
  std::string state;  // trimmed
  bool final_consumer = false;
};
PricingParty pricing_customer(const std::string& customer_key);
// The trimmed state of the branch (`site_site`).
std::string site_state(const std::string& site);

}  // namespace sales::order_entry

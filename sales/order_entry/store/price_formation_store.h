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

// What the Tolva formation reads of a line's product: its tax origin and the markup of its
// third-level family (0 when empty), and of the sale for the national price.
struct TolvaProduct {
  std::string tax_origin;
  double family_markup = 0;
};
TolvaProduct tolva_product(const std::string& product_key);
struct TolvaSale {
  std::string state, country;
  bool final_consumer = false;
  bool ipi_in_icms_base = false;  // the movement type's `moty_ipi_base_icms`
  double product_ipi = 0;         // `prod_defa_tax2`
};
TolvaSale tolva_sale(const std::string& customer_key, const std::string& movement_key,
                     const std::string& product_key);
// Whether the user belongs to the group (by its code); an empty code matches nobody.
bool user_in_group(const std::string& user_key, const std::string& group_code);

}  // namespace sales::order_entry

// The reads of the sale-price dialogs: the customer's destination and buyer kind, and what a
// dialog takes from the product. The dialogs write nothing.
#pragma once

#include <string>

namespace sales::price_formation {

struct PricingCustomer {
  std::string state, country;  // trimmed; empty for an unknown customer
  bool final_consumer = false;
};
PricingCustomer pricing_customer(const std::string& customer_key);

// The product's default margin (`prod_gain_perc`, 0 for null) and the origin digit of its
// ICMS situation; `found` is false for a product without its family or manufacturer row.
struct MarginProduct {
  bool found = false;
  double margin = 0;
  std::string origin;
};
MarginProduct margin_product(const std::string& product_key);

// What the Morvil dialog takes from the product: origin digit, foreign and list prices, the
// manufacturer's import factor, the family's markup and the product's own (0 for null).
struct ImportedProduct {
  bool found = false;
  std::string origin;
  double foreign_cost = 0, list_price = 0, factor = 0, markup = 0, own_markup = 0;
  double gain = 0;  // `prod_gain_perc`
};
ImportedProduct imported_product(const std::string& product_key);

// The product's purchase (replacement) price, 0 for none.
double purchase_price(const std::string& product_key);

// The product of an order's product field: its key and whether it is a service (a code of no
// product gives an empty key).
struct FormationProduct {
  std::string key;
  bool service = false;
};
FormationProduct formation_product(const std::string& code);

// The foreign-currency and purchase costs of the product of an order's product field (0 for
// null, both 0 for a code of no product).
struct ProductCosts {
  double foreign = 0, purchase = 0;
};
ProductCosts product_costs(const std::string& code);

}  // namespace sales::price_formation

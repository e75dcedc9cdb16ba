// The store of the customers' contract prices (`Customer_Price`) and their change history
// (`Customer_Price_History`): the price table as the contract-price screen lists it, the
// in-place edits, new prices, deletion and the bulk readjustment. It alone holds the SQL of
// these tables for the screen; every value is a parameter, every change checks the user's
// right on the screen's records and runs as one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::customer_prices {

// The form whose record rights govern the contract prices.
inline constexpr const char* kForm = "frmCustomer_Price";

// What the table lists: one customer (empty: all) and any products (empty: all).
struct PriceFilter {
  std::string customer_key;
  std::vector<std::string> product_keys;
  bool empty() const { return customer_key.empty() && product_keys.empty(); }
};

// Column positions of the table, as the screen's grid shows them.
struct price_col {
  static constexpr int Mark = 0, CustomerCode = 1, CustomerRef = 2, Customer = 3, ProductCode = 4,
                       Product = 5, Price = 6, Days = 7, NextReview = 8, LastUpdate = 9,
                       LastPrice = 10, LastUser = 11, Commission = 12, ProductKey = 13,
                       CustomerKey = 14, PriceKey = 15;
};

// The statement of the table without filter or order (the bench's baseline runs it bare).
extern const char* const kPricesQuery;

// The contract prices of the filter, by customer name then price. The last update, price and
// user come from the newest history row (1900-01-01, 0 and "N/A" without one); the next
// review is the last update plus the renewal days.
db::Recordset open_prices(const PriceFilter& filter);

// The price key of a product and customer: the product key followed by the customer key.
std::string price_key(const std::string& product_key, const std::string& customer_key);

// Sets the price and records the change (old price, new price, user, server time).
void change_price(const std::string& price_key, vb::Currency price);
void set_renewal_days(const std::string& price_key, long days);
void set_commission(const std::string& price_key, vb::Currency percent);
// Re-dates the price so that its next review is `review`: one history row dated `review`
// minus the renewal days, at the current price, becomes the newest; earlier rows are kept.
void set_next_review(const std::string& price_key, vb::DateTime review);

// Creates the missing contract prices of the products for the customer at 0.01 without
// history; existing ones stay as they are. The number created.
int create_prices(const std::vector<std::string>& product_keys, const std::string& customer_key);
// The products a new contract price of `product_key` covers: itself, and for a fire
// extinguisher (a code of six characters beginning with "EX") the refill-charge and service
// products of each eligible operation, in the operations' order.
std::vector<std::string> covered_products(const std::string& product_key);

// The product's trimmed description; empty for an unknown key.
std::string product_description(const std::string& product_key);

// What a budget made from a contract price copies of its customer and product (trimmed).
struct BudgetCustomer {
  std::string movement_type, deli_adrr, deli_numb, deli_comp, deli_zip, deli_neib, deli_city,
      deli_stat, deli_coun;
};
BudgetCustomer budget_customer(const std::string& customer_key);
struct BudgetProduct {
  std::string desc, alia, unit, bar_code, trib_situ;
};
BudgetProduct budget_product(const std::string& product_key);

// Deletes the price with its history.
void delete_price(const std::string& price_key);

enum class Readjust { Increase, Decrease, Fixed };
// The readjusted price: raised or lowered by `value` percent, or `value` itself, rounded to
// `decimals` (2 or 4) with halves away from zero.
vb::Currency readjusted(Readjust kind, vb::Currency price, vb::Currency value, int decimals);
// Readjusts every price of the keys from its stored value, each with its history row, all or
// none.
void readjust(const std::vector<std::string>& price_keys, Readjust kind, vb::Currency value,
              int decimals);

}  // namespace sales::customer_prices

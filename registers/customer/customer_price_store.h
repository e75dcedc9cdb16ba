// The customers' own prices of products (`Customer_Price`) and the history of their changes
// (`Customer_Price_History`). Every key and value is a parameter; the change joins the caller's
// transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace registers {

// The price of the customer's price row (0 for NULL); nothing when there is no such row.
std::optional<db::Value> customer_price(db::Connection& conn, const std::string& price_key);

// The row takes `new_price`, and the change from `old_price` is recorded with the user and the
// server's time.
void change_customer_price(db::Connection& conn, const std::string& price_key,
                           const db::Value& old_price, const db::Value& new_price,
                           const std::string& user_key);

// One customer's contract price of a product.
struct ProductCustomerPrice {
  std::string customer_key;
  std::string alias;  // cust_alia, trimmed; empty when the customer is gone
  vb::Currency price;
};
// The product's contract prices, in the order of their customers' keys.
std::vector<ProductCustomerPrice> product_customer_prices(db::Connection& conn,
                                                          const std::string& product_key);
// Inside the caller's transaction, the product's contract prices become `rows` (one per
// customer): a customer that stays keeps its row with what other screens keep there (its
// commission, renewal days), only a changed price is written and recorded in the history;
// customers no longer listed lose their row and its history.
void replace_product_customer_prices(db::Connection& conn, const std::string& product_key,
                                     const std::vector<ProductCustomerPrice>& rows,
                                     const std::string& user_key);

}  // namespace registers

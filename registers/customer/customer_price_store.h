// The customers' own prices of products (`Customer_Price`) and the history of their changes
// (`Customer_Price_History`). Every key and value is a parameter; the change joins the caller's
// transaction.
#pragma once

#include <optional>
#include <string>

#include "platform/db/value.h"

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

}  // namespace registers

#include "purchasing/buy_orders/buy_order_deliveries.h"

namespace purchasing::buy_orders {

void add_received(db::Connection& conn, const std::string& item_key, vb::Currency qty) {
  conn.execute(
      "UPDATE Buy_Order_Iten SET buoi_deli_qty = COALESCE(buoi_deli_qty, 0) + $2::numeric,"
      " buoi_expo_date = NULL WHERE buoi_pkey = $1",
      {db::Value(item_key), db::Value(qty.to_string())});
}

void take_back_received(db::Connection& conn, const std::string& item_key, vb::Currency qty) {
  conn.execute(
      "UPDATE Buy_Order_Iten SET buoi_deli_qty = COALESCE(buoi_deli_qty, 0) - $2::numeric"
      " WHERE buoi_pkey = $1",
      {db::Value(item_key), db::Value(qty.to_string())});
}

}  // namespace purchasing::buy_orders

// The reads of the matrix order print of six installations: the order's items with their
// products, their values in the sister catalog (the second database of the installation that
// holds the same items), the header with customer and seller, the first installment's days.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace custom::matrix_order_store {

struct Item {
  std::string key, bar_code, description, parent;
  double qty = 0, unit_price = 0, st = 0, net_weight = 0, parent_qty = 0;
};
// The order's items that have their product row, by `seli_orde`.
std::vector<Item> items(db::Connection& conn, const std::string& order_key);

struct SisterValues {
  double with_invoice = 0;  // seli_qty * seli_unit_pric
  double st = 0;            // seli_icms_valor_st
};
// The items' values in the sister catalog, by item key (an item it lacks is left out).
std::map<std::string, SisterValues> sister_values(db::Connection& sister,
                                                  const std::vector<std::string>& item_keys);

struct Header {
  std::optional<vb::DateTime> registered;
  std::string cust_code, cust_alia, cust_phon, cust_adrr, cust_numb, cust_neib, cust_city,
      cust_stat, deli_adrr, deli_numb, deli_neib, deli_city, deli_stat, seller;
  bool cust_adrr_null = false, deli_adrr_null = false;
};
std::optional<Header> header(db::Connection& conn, const std::string& order_key);
// The days of the order's first installment (by key); 0 without any.
long installment_days(db::Connection& conn, const std::string& order_key);
std::string order_number(db::Connection& conn, const std::string& order_key);
// The product's bar code, trimmed.
std::string bar_code(db::Connection& conn, const std::string& product);

}  // namespace custom::matrix_order_store

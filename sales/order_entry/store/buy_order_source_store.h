// Reads for a sales order filled from another branch's purchase order: the buying branch's
// CNPJ and its open purchase-order items (through the connection to that branch's database),
// and, in this database, the customer of that CNPJ and the price of a product by its code.
// Nothing is written to either database.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace sales::order_entry {

// The digits of `site_docu_01` of the buying database's branch.
std::string buying_branch_cnpj(db::Connection& buying, const std::string& site);
// The key of the first customer of this database whose CNPJ has those digits; empty when none.
std::string customer_of_cnpj(const std::string& digits);

// An item of the purchase order with a quantity still to deliver, with the sale of the buying
// branch it serves.
struct BuyOrderLine {
  std::string product_code, product_desc;
  double remaining = 0;
  std::string sequence;
  vb::DateTime delivery;
  std::string customer_order, order_number, customer_code, customer_alias;
};
std::vector<BuyOrderLine> open_buy_order_lines(db::Connection& buying,
                                               const std::string& buy_order_key);

// A product of this database by its code: its key and the prices a sale to a branch takes.
struct BranchSaleProduct {
  std::string key;
  double list4 = 0, purchase = 0;
};
BranchSaleProduct product_for_branch_sale(const std::string& code);

}  // namespace sales::order_entry

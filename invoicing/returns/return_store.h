// The store of sales returns: the sale invoice a return is made from, with what of each item was
// sold and is not yet returned; the return document's header and items copied from the sale;
// the lists the return screen offers; the exchange order's release and the customer credit.
// Everything runs on the session's connection; the writes run inside the caller's transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::returns {

struct SaleInvoice {
  std::string key;
  std::string customer_key;  // `fiou_cust_fkey`
  std::string customer_alias;
  std::string series;  // `fiou_seri`, trimmed
  std::optional<vb::DateTime> date;
  double icms_base = 0, icms = 0, ipi = 0, freight = 0, products = 0, total = 0;
};

struct SaleItem {
  std::string key;  // `fiot_pkey`
  std::string product;
  std::string description;
  double sold = 0;      // `fiot_qty`
  double returned = 0;  // by earlier return documents that are not cancelled
  double unit_price = 0;
  double average_cost = 0;
  std::string warehouse;  // of the kardex row the sale posted; empty without one
  double remaining() const { return sold - returned; }
};

// The first sale invoice of that number (and of the series when one is given), by key order.
std::optional<SaleInvoice> find_sale(const std::string& number, const std::string& series);
std::optional<SaleInvoice> read_sale(const std::string& key);
// The sale's items in their order, with what earlier returns took back.
std::vector<SaleItem> sale_items(const std::string& sale_key);

// Locks the sale invoice row until the transaction ends, so two returns of one sale count each
// other's items; false when the row is gone.
bool lock_sale(const std::string& sale_key);

struct ReturnHeader {
  std::string key, company, branch, year, sequence;
  std::string sale_key, moviment_type, branch_state, memo;
  bool printed = true;  // the company prints the note; else the customer issued it
  std::string series;   // `fiou_seri`
  std::string customer_number;
  std::optional<vb::DateTime> customer_date;
  std::string nsu;  // empty: none
};
// Inserts the return document's header, copied from the sale.
void insert_header(const ReturnHeader& header);
// Inserts one returned item copied from the sale item.
void insert_item(const std::string& return_key, const SaleItem& item, double quantity,
                 const std::string& kardex_key);
// Marks the sale "8" (returned) once every item has gone back whole.
void mark_sale_when_returned(const std::string& sale_key);

struct Choice {
  std::string code, description, key;
};
std::vector<Choice> return_moviment_types();
std::vector<Choice> sale_moviment_types(bool all_that_issue);
std::vector<Choice> sellers();

struct Product {
  std::string key, code, description, alias, unit, bar_code, tax_situation;
};
std::optional<Product> product_by_code(const std::string& code);
std::optional<Product> product_by_key(const std::string& key);

// The exchange order's items released for invoicing and verified in full.
void release_exchange_order(const std::string& vivi_pkey);
// Inserts a customer credit; its key.
std::string insert_credit(const std::string& customer_key, vb::Currency value,
                          const std::string& memo);

}  // namespace invoicing::returns

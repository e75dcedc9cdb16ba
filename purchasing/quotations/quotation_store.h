// The statements of the supplier quotations (`Product_Quotation`) written and read in the
// purchasing area: saving and deleting one quotation, reading one back for the entry form and
// the purchase requisitions it answers. A save is one transaction under the table's numbering
// lock, so the quotation number and the product-and-supplier sequence of two workstations
// saving at once are never the same, and clearing the product's other preferred flags stands
// or falls with the row it saves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::quotations::store {

struct QuotationFields {
  vb::DateTime date;
  std::string product, supplier;
  vb::Currency unit_price, net_price;
  double ipi = 0, icms = 0, discount = 0;
  int delivery_days = 0;
  double quantity = 0;  // 0 or below is stored as 1
  bool preferred = false;
  std::string user;
};

// Inserts a quotation when `key` is empty (and writes its new key there) or updates the row of
// `key`. False, with nothing changed, when `key` names no row any more.
bool save(db::Connection& conn, std::string& key, const QuotationFields& fields);
// Deletes the quotation with its requisition links; false when no such quotation was stored.
bool remove(db::Connection& conn, const std::string& key);

struct StoredQuotation {
  std::string key, product_code, supplier;
  long long id = 0;
  vb::DateTime date;
  vb::Currency unit_price, net_price;
  double ipi = 0, icms = 0, discount = 0, quantity = 0;
  int delivery_days = 0;
  bool preferred = false;
};
std::optional<StoredQuotation> load(db::Connection& conn, const std::string& key);
// The keys of the product's quotations, in the order of their numbers.
std::vector<std::string> keys_of_product(db::Connection& conn, const std::string& product);

// The requisitions the quotation answers, as the entry form's grid lists them.
db::Recordset requisitions(db::Connection& conn, const std::string& key);

}  // namespace purchasing::quotations::store

namespace purchasing::quotations::store {

struct SupplierName {
  std::string code, description;
};
// The supplier's code and name; none when `key` names no supplier.
std::optional<SupplierName> supplier(db::Connection& conn, const std::string& key);
// The product's code and description, trimmed; none when `key` names no product.
std::optional<SupplierName> product(db::Connection& conn, const std::string& key);

}  // namespace purchasing::quotations::store

namespace purchasing::quotations::store {

// The supplier quotation browse's filters.
struct BrowseFilter {
  std::vector<std::string> products, suppliers;
  std::optional<vb::DateTime> from;  // none: no period
  vb::DateTime to;
  bool by_quotation_date = false;         // else by registration date
  int price = 0;                          // 0 without price, 1 priced, 2 all
  int request = 1;                        // 0 a quotation request used it, 1 none did, 2 all
  int order = 1;                          // the same for purchase orders
  std::vector<std::string> requisitions;  // numbers of requisitions the quotations answer
};
// The quotations with the browse's columns, by product description.
db::Recordset browse(db::Connection& conn, const BrowseFilter& filter);
struct BrowseStatement {
  std::string sql;
  std::vector<db::Value> params;
};
// The statement browse runs, its values bound.
BrowseStatement browse_statement(const BrowseFilter& filter);
// Whether a quotation request item, or a purchase order item, answers the quotation number.
bool used_by_request(db::Connection& conn, long long id);
bool used_by_order(db::Connection& conn, long long id);

}  // namespace purchasing::quotations::store

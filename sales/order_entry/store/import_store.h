// Reads of the entry form's item imports and document repricing: the product a CSV line names,
// the increment factors, the customer's contract prices, the billable items of service orders
// and whether an order may still be rebuilt. Every value goes in as a parameter; missing rows
// read as nothing, 0 or an empty text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sales::order_entry {

// What an imported line needs of its product: key, own code (trimmed), description and the
// default ICMS rate, IPI rate and ICMS base, each with two decimals.
struct ImportProduct {
  std::string key, code, desc;
  double icms = 0, ipi = 0, icms_base = 0;
};
// The first product, by key, whose own code (mode 1) or manufacturer's code (mode 2) equals the
// code as written.
std::optional<ImportProduct> import_product_by_code(const std::string& code, int mode);
// The same by the product's key.
std::optional<ImportProduct> import_product(const std::string& product_key);

struct IncrementFactor {
  int id = 0;
  std::string description;
  double factor = 0;
};
// Every increment factor by ascending id.
std::vector<IncrementFactor> increment_factors();
// The factor's description, empty without a row.
std::string increment_factor_description(int id);

// One contract price above 0 of the customer, by trimmed product code.
struct ContractPriceRow {
  std::string code, desc, unit, product_key;
  double price = 0;
};
std::vector<ContractPriceRow> contract_price_rows(const std::string& customer_key);

// One item of a service order that a document bills: not yet invoiced and priced above 0, with
// a product that has a factory row.
struct ServiceOrderItem {
  std::string product_key, code, desc, unit, memo;
  double icms = 0, icms_base = 0, list_price = 0, qty_planned = 0, qty_done = 0, unit_price = 0;
};
std::vector<ServiceOrderItem> billable_service_items(const std::vector<std::string>& oser_keys);
struct ServiceOrderHeader {
  std::string number, customer_key, employee_key;
};
ServiceOrderHeader service_order_header(const std::string& oser_key);
bool is_seller(const std::string& key);
// The key of the branch's service order of that number that no sales order bills; empty when
// there is none.
std::string unbilled_service_order(const std::string& branch, const std::string& number);
// Whether something of the order was invoiced or a financial settlement refers to it.
bool order_invoiced_or_settled(const std::string& order_key);

}  // namespace sales::order_entry

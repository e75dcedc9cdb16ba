// The store of what the console prepares for and reads at a print or a purchase order: the
// order's billing facts and items for the item taxes, the planned and actual taxes written back,
// the services summary of the withdrawn cylinders, the order's mail address, the items still to
// invoice, the filter dialog's lists and the order's product as a purchase takes it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/currency.h"

namespace services::console {

// The order as its items are taxed: billing movement type, customer, branch.
struct TaxedOrder {
  std::string movement_type;
  std::string customer;
  std::string site;
  std::string customer_state;
  bool final_consumer = false;
};
std::optional<TaxedOrder> taxed_order(const std::string& order);

// One item with the product's tax defaults (NULL rates as 0).
struct TaxedItem {
  std::string key;
  std::string product;
  vb::Currency planned_qty, planned_price, qty, price;
  vb::Currency icms, icms_base, ipi, iss;
  std::string cst_a, cst_b;
};
std::vector<TaxedItem> taxed_items(const std::string& order);

// The nine values of one set, in the columns' order.
struct ItemTaxValues {
  vb::Currency icms_rate, icms_base, icms, st_iva, st_base, st, ipi_rate, ipi_base, ipi;
};
void write_item_taxes(const std::string& item, bool planned, const ItemTaxValues& v);

// Every withdrawn unit of the order gets the names of its services, by their place in the
// summary, joined by " / " (empty without any).
void write_cylinder_summaries(const std::string& order);

// The order's customer's mail address, trimmed; "" without one.
std::string customer_mail(const std::string& order);
// The order's branch and linked sales order, trimmed.
struct PrintedOrder {
  std::string site;
  std::string sell_order;
};
PrintedOrder printed_order(const std::string& order);
// The descriptions of the items not yet invoiced, each followed by ";", stored trimmed in the
// order's spare text for its label.
void store_items_to_invoice(const std::string& order);

// The order's product as a purchase order item takes it.
struct PurchasedProduct {
  std::string site, number, product, description;
  vb::Currency quantity, price;
};
PurchasedProduct purchased_product(const std::string& order);

// (name, key) of the activities by classification, and of the departments by name.
std::vector<std::pair<std::string, std::string>> activities();
std::vector<std::pair<std::string, std::string>> departments();

}  // namespace services::console

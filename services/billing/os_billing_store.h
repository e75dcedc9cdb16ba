// What the invoicing and material remittance of service orders read and write: the movement
// types offered, an order's billing definition and remittance defaults, the items still to bill
// or remit (one order, or several of one customer grouped by product), the recipient's fiscal
// data, the products' origin and list price, the orders' discounts, and the new type and status
// a remittance gives its orders (written inside the fiscal document's saving transaction).
// Quantities already billed count the items of every outgoing document that is not cancelled.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace services::billing {

struct Entry {
  std::string key, text;
};

// Which items an invoice takes.
enum class Selection { Goods, Services, Both };

// "code - DESCRIPTION" of each active movement type that issues a document; with `sales_only`
// the sale types alone. The key is the movement code.
std::vector<Entry> movement_types(bool sales_only);

// The billing definition of an order: movement types and series of goods and services, its
// customer and payment terms, trimmed.
struct BillingHeader {
  std::string goods_moty, goods_series, services_moty, services_series, customer, terms;
};
std::optional<BillingHeader> billing_header(const std::string& oser_pkey);

// One row a selection form offers.
struct SelectionRow {
  std::string code, description, unit;
  double pending = 0;  // still to bill or remit (grouped remittance: the summed quantity)
  vb::Currency price;
  std::string osit_pkey, prod_pkey, ncm, oser_pkey;
};
// The items of one order that go on the invoice, with what is still to bill.
std::vector<SelectionRow> invoice_items(const std::string& oser_pkey, Selection s);
// One row per product over several orders: what is still to bill of it, its price weighted by
// quantity, the greatest order key.
// The statement of the grouped rows, the list of orders its one parameter (a text array).
std::string grouped_invoice_statement(Selection s);
std::vector<SelectionRow> invoice_items_grouped(const std::vector<std::string>& orders,
                                                Selection s);
// The goods items of one order that do not go on the invoice, with what is still to remit.
std::vector<SelectionRow> remittance_items(const std::string& oser_pkey);
// The orders' main products, one row each with the summed quantity at price 0.
std::vector<SelectionRow> remittance_items_grouped(const std::vector<std::string>& orders);

// The items of the orders that bill a product, in order of order and item key, with what is
// still to bill of each: a grouped row's quantity is spread over them.
struct ItemShare {
  std::string osit_pkey, oser_pkey;
  double pending = 0;
};
std::vector<ItemShare> product_items(const std::vector<std::string>& orders,
                                     const std::string& prod_pkey, Selection s);

// What the order's status gives a remittance: movement type (the order's own when the status
// names none), type and status; trimmed, empty when none.
struct RemittanceDefaults {
  std::string moty, type, status;
};
RemittanceDefaults remittance_defaults(const std::string& oser_pkey);

// A customer by key: found, its code, trimmed alias (its name when it has none), state, country,
// situation and whether it is a final consumer.
struct Recipient {
  bool found = false;
  std::string code, alias, state, country, status;
  bool final_consumer = false;
};
Recipient recipient(const std::string& cust_pkey);
// The description of payment terms, trimmed; empty when there are none.
std::string terms_description(const std::string& tall_pkey);
// Whether the movement type moves stock.
bool moves_stock(const std::string& moty_pkey);
// The product's origin digit and sale price.
struct ProductFiscal {
  std::string origin;
  double sell_price = 0;
};
ProductFiscal product_fiscal(const std::string& prod_pkey);
// The invoice discount of the orders together: goods, services or both, by the selection.
vb::Currency orders_discount(const std::vector<std::string>& orders, Selection s);

// The type and status a remittance gives its orders ("" leaves each as it is). Runs inside the
// caller's transaction: the orders are locked in key order; a status that fills the withdrawal
// date stamps it with the server's time. False when an order no longer exists.
bool apply_remittance(const std::vector<std::string>& orders, const std::string& type,
                      const std::string& status);

}  // namespace services::billing

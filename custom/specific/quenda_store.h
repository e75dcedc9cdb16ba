// The statements of the Quenda installation's work tables: the orders available for delivery
// (`Report_Quenda_Disp_Entrega`) and the profitability of the sales order items
// (`Report_Quenda_Rentabilidade`), and the reads of orders, purchases and titles they value.
// The only code that holds the SQL of these tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "sales/sell_orders/quenda_services.h"

namespace custom::quenda_store {

// Replaces every row of the delivery-availability table, in one transaction that holds the
// table against a rebuild from another workstation; the number of rows written.
std::int64_t rebuild_delivery_availability(db::Connection& conn, const vb::DateTime& first,
                                           const vb::DateTime& last, const std::string& branch);

// The profitability rows of items gone or cancelled, deleted.
void delete_stale_profitability(db::Connection& conn);

struct ProfitabilityItem {
  std::string order_key, order_number, site, first_seller, item_key, product, family;
  vb::DateTime registered;
  double order_value = 0;  // as stored
  double quantity = 0, unit_price = 0, purchase_price = 0;
};
// The items of the request's orders whose first seller is a user's employee, by order number.
std::vector<ProfitabilityItem> profitability_items(db::Connection& conn,
                                                   const sales::ProfitabilityRequest& request);

struct PurchaseMatch {
  std::string item_key, order_key, payment_condition;
  double final_unit_price = 0, ipi_rate = 0;
  std::optional<vb::DateTime> delivery;  // original delivery date
};
// The purchase order item of the product whose order number begins with `order_number`.
std::optional<PurchaseMatch> purchase_match(db::Connection& conn, const std::string& product,
                                            const std::string& order_number);
// The earliest due date of the payables of the inbound documents of the purchase order.
std::optional<vb::DateTime> earliest_purchase_payable(db::Connection& conn,
                                                      const std::string& purchase_order);

struct Participant {
  std::string supplier;
  double commission = 0;  // cut to two decimals
};
std::optional<Participant> first_participant(db::Connection& conn, const std::string& order_key);

// How many orders of the site carry the number, and the sum of their values.
std::pair<long, double> orders_of_number(db::Connection& conn, const std::string& number,
                                         const std::string& site);

struct ProfitabilityRow {
  std::string site, order_key, item_key, purchase_item, purchase_order, product, participant,
      seller;
  double unit_cost = 0, participant_share = 0, sale_pv = 0, purchase_pv = 0, reserve = 0;
  double seller_share = 100;
};
// Replaces the item's rows by `row`, in the caller's transaction, after waiting for any other
// workstation writing the same item.
void replace_item_row(db::Connection& conn, const ProfitabilityRow& row);

struct SplitRow {
  std::string key;  // the unsplit row
  ProfitabilityRow row;
  std::string second_seller, second_site;
  double first_share = 0, second_share = 0;
};
// The rows of the period still held by the first seller alone of an order with two sellers
// who are both users.
std::vector<SplitRow> rows_to_split(db::Connection& conn,
                                    const sales::ProfitabilityRequest& request);
// Writes the two sellers' rows and deletes the unsplit one, in the caller's transaction; false
// when another workstation split it meanwhile.
bool split_row(db::Connection& conn, const SplitRow& split);

// The reads of the present values.
std::string order_number(db::Connection& conn, const std::string& order_key);
double total_of_number(db::Connection& conn, const std::string& number);
struct DatedAmount {
  std::optional<vb::DateTime> date;
  double amount = 0;  // cut to two decimals
};
// The receivables of the orders of the number, those a renegotiation made left out, summed
// per original due day.
std::vector<DatedAmount> receivables_by_day(db::Connection& conn, const std::string& number);
// The technical-reserve payables of the number (see the present value of the reserve).
std::vector<DatedAmount> reserve_payables(db::Connection& conn, const std::string& number);
struct Instalment {
  int days = 0;
  double percent = 0;
};
std::vector<Instalment> instalments(db::Connection& conn, const std::string& condition);

// The order numbering of the main installation.
struct OrderNumbering {
  std::string site, number, movement_type;
};
std::optional<OrderNumbering> order_numbering(db::Connection& conn, const std::string& order_key);
void set_order_number(db::Connection& conn, const std::string& order_key,
                      const std::string& number);
struct DisposableItem {
  std::string item, product, code;
};
// The order's items whose product is of the family, in item order.
std::vector<DisposableItem> family_items(db::Connection& conn, const std::string& order_key,
                                         const std::string& family);
long item_count(db::Connection& conn, const std::string& order_key);
// The item-code field of the product's preferred supplier's extension record, trimmed.
std::string preferred_supplier_code(db::Connection& conn, const std::string& product);
// Writes the code to the order item and to the product, and the family when one is given.
void write_item_code(db::Connection& conn, const DisposableItem& item, const std::string& code,
                     const std::string& family);

// True for the product family that is costed from the product's purchase price even when a
// purchase order was placed for the sale.
bool stock_cost_family(const std::string& family);

}  // namespace custom::quenda_store

// The follow-up of purchase order items from the console: receipts made by hand (without an
// inbound document) and the change of the items' delivery dates. Each save is one
// transaction that locks the items it decides on and re-reads them under the lock, so a
// receipt posted meanwhile by another workstation is counted; nothing of a refused save stays.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"

namespace purchasing::buy_orders::followup {

// The items of the orders, by order number and item sequence, with what is pending of each.
db::Recordset open_receipt_items(db::Connection& conn, const std::vector<std::string>& orders);

struct Receipt {
  std::string item_key;
  vb::Currency quantity;
};
enum class ReceiptOutcome { Received, ItemGone, OverPending };
struct ReceiptResult {
  ReceiptOutcome outcome = ReceiptOutcome::Received;
  std::string item_key;  // the item refused
};
// Adds each quantity to its item's received quantity and keeps a row of the receipt with the
// server's time and the session `session_id` (empty for none). Refused, with nothing written,
// when an item is gone or a quantity exceeds what is pending of it now.
ReceiptResult receive(db::Connection& conn, const std::vector<Receipt>& receipts,
                      const std::string& session_id);

// The receipts of the orders' items: by inbound document (by order number and item sequence),
// then the manual ones in the same order.
struct ReceiptLine {
  std::string order_number, code, description;
  vb::Currency ordered, received;
  std::string document;  // the inbound document's code; empty for a manual receipt
  std::optional<vb::DateTime> date;
  std::string order_key, document_key;
  bool manual = false;
};
std::vector<ReceiptLine> receipt_lines(db::Connection& conn,
                                       const std::vector<std::string>& orders);

// The order's number and supplier's short name; nullopt for no order.
struct OrderHeader {
  std::string number, supplier;
};
std::optional<OrderHeader> order_header(db::Connection& conn, const std::string& order_key);
// The order's items by sequence: code, product, unit, quantity, delivery date, days from the
// server's today to it, and the item key.
db::Recordset open_delivery_items(db::Connection& conn, const std::string& order_key);

struct DeliveryDate {
  std::string item_key;
  vb::DateTime date;
};
// Writes the delivery dates of the items in one transaction; the number of items written.
int set_delivery_dates(db::Connection& conn, const std::vector<DeliveryDate>& dates);

}  // namespace purchasing::buy_orders::followup

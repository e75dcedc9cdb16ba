// The store of the sales-order report form: the lists its filters offer (movement types that
// issue a fiscal document, order positions, sales channels, lines of business, item types), the
// movement types marked as sales, and the order a number names. It only reads.
#pragma once

#include <string>
#include <vector>

namespace analytics::report_selection {

struct ListEntry {
  std::string text;  // what the user sees
  std::string key;   // the row's key
};

// Outgoing movement types that issue a fiscal document: "code - description".
std::vector<ListEntry> invoicing_movement_types();
// Order positions by code: "code - description".
std::vector<ListEntry> order_positions();
// Sales channels by description: "key - description".
std::vector<ListEntry> sales_channels();
// Lines of business by description.
std::vector<ListEntry> lines_of_business();
// The distinct non-empty item types of the sales-order items, trimmed, in text order.
std::vector<std::string> order_item_types();
// Keys of the movement types marked as sales, in key order.
std::vector<std::string> sale_movement_types();
// The key of the first sales order numbered exactly so; "" when none.
std::string order_key_by_number(const std::string& number);

}  // namespace analytics::report_selection

namespace analytics::report_selection {

// The visit types (`voq_typedescription` of table 'sein') by description.
std::vector<ListEntry> visit_types();

}  // namespace analytics::report_selection

// The order checking screen's reads and writes of a sales order: the items of an order found by
// number and branch, and the single-column updates of an item (checked quantity, location,
// remarks, follow-up notes) and of the order (invoice and internal remarks). Each write is one
// statement with its values bound; writing a checked quantity or a location also clears the
// item's export date, so the item is sent again.
#pragma once

#include <string>
#include <vector>

namespace sales::order_release {

struct CheckItem {
  std::string seli_pkey, vivi_pkey, prod_pkey;
  std::string code, description;
  double qty = 0, invoiced = 0, released = 0, checked = 0;
  std::string location, memo, follow_up;
};

// The items of the order with that number in that branch, by their position; empty when none.
std::vector<CheckItem> order_items(const std::string& order_number, const std::string& site);

// `checked` is the number text with a decimal point ("2.34").
void set_checked(const std::string& seli_pkey, const std::string& checked);
// An empty text clears the location.
void set_location(const std::string& seli_pkey, const std::string& location);

enum class ItemText { Memo, FollowUp };
void set_item_text(const std::string& seli_pkey, ItemText which, const std::string& text);

enum class OrderText { InvoiceMemo, InternalMemo };
std::string order_text(const std::string& vivi_pkey, OrderText which);
void set_order_text(const std::string& vivi_pkey, OrderText which, const std::string& text);

}  // namespace sales::order_release

// What the entry form's look-ups and item checks read: the customer's facts behind the
// warnings of a pick, the product's facts behind the item entry, the packaging notes already
// used and the product's state for the item check. Values come in as parameters.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/data/carried_read.h"
#include "registers/customer/customer_lookup_store.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace sales::order_entry {

// The customer's register facts the pick's warnings need.
struct CustomerCheckFacts {
  bool found = false;
  std::string key, alias, memo, status, status_desc, stat, position, position_desc;
  bool final_consumer = false;
  // The position's flags; empty when the position stores none.
  std::optional<bool> position_budget, position_order;
  bool block_overdue = false;
  double overdue_days = 0;
};
// What a pick of the customer reads of it, in one statement: its register facts (as
// customer_facts reads them) and those behind the warnings (the alias is the look-up's
// description, empty when there is none), with the plan of the customer's own payment
// condition (`facts.tall_fkey`), as condition_plan reads it. The statement carries `carried`
// along (the pick's settings, what an installation warns of), each taking the row when the
// customer is found.
struct CustomerPick {
  CustomerFacts facts;
  CustomerCheckFacts checks;
  ConditionPlan plan;
};
CustomerPick customer_pick(const std::string& customer_key,
                           const std::vector<core::CarriedRead>& carried = {});
// The customer's alias (its description in the look-up); empty when there is none.
std::string customer_alias(const std::string& customer_key);
// The movement type is a sale (false when it is not found).
bool movement_is_sale(const std::string& movement_key);
// The branch's state, trimmed and upper case.
std::string branch_state(const std::string& site_code);

// The product's facts the pick fills the entry with; and, from the same read, the rest of its
// register the pick's routines use: its facts as product_facts reads them, its prices on lists
// 1 to 10 as product_list_price reads them and its third-level family (product_family); and
// of the customer `customer_key` the facts customer_facts reads and those that decide its
// price list for the product (price_list_facts).
struct ProductPickFacts {
  bool found = false;
  std::string key, bar_code, desc, unit;
  double min_qty = 0, sell_price = 0;
  bool service = false;
  ProductFacts facts;
  std::array<double, 10> list_prices{};
  std::string family;
  std::string customer_key;
  CustomerFacts customer;
  registers::customer_lookups::PriceListFacts price_list;
};
ProductPickFacts product_pick_facts_by_key(const std::string& product_key,
                                           const std::string& customer_key);
ProductPickFacts product_pick_facts_by_code(const std::string& bar_code,
                                            const std::string& customer_key);

// What the item check asks of the product of that code: inactive (type "4") and not kept for
// the catalogue, and how many components of its technical sheet are inactive.
struct ProductStateFacts {
  bool found = false;
  bool inactive = false;
  bool catalogue = false;
  long inactive_components = 0;
};
ProductStateFacts product_state_facts(const std::string& bar_code);

// The distinct packaging notes used on any budget item (type 1) or order item, trimmed, in
// order.
std::vector<std::string> packaging_notes(int type);

}  // namespace sales::order_entry

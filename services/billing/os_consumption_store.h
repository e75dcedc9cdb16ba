// The materials a department consumed for a service order: the lists the consumption form
// offers (departments, production exit types, price lists of a product), the consumption rows
// of an order (items linked to their lot movements), and the two postings: a consumption is one
// new order item and its stock exit, a removal returns the quantity to the warehouse it came
// from, unlinks the item from its movements and deletes it; each in one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "services/billing/os_billing_store.h"

namespace services::billing {

std::vector<Entry> departments();
// Exit types of production (`moty_producao`, kind "S"), by key.
std::vector<Entry> production_exit_types();

// A product by its bar code (the first by key when several share it) or by its key, as the
// consumption form and the stock counter find one.
struct ConsumedProduct {
  std::string key, code, description;
};
std::optional<ConsumedProduct> product_by_code(const std::string& code);
std::optional<ConsumedProduct> product_by_key(const std::string& prod_pkey);
// The product's four list prices and the order's customer's contract price (0 when none).
struct ConsumptionPrices {
  double list[4] = {0, 0, 0, 0};
  double contract = 0;
};
ConsumptionPrices consumption_prices(const std::string& prod_pkey, const std::string& oser_pkey);

struct ConsumptionRow {
  std::string department, code, product, lot, dept_pkey, prod_pkey, osit_pkey;
  std::optional<vb::DateTime> date;
  double quantity = 0;
  vb::Currency unit_price;
};
std::vector<ConsumptionRow> consumption_rows(const std::string& oser_pkey);

struct Consumption {
  std::string oser_pkey, dept_pkey, prod_pkey, almx_pkey, moty_pkey, lot;
  double quantity = 0;
  vb::Currency unit_price;
};
struct ConsumptionOutcome {
  enum class Kind { Posted, LotShort, Refused, OrderClosed } kind = Kind::Posted;
  double lot_balance = 0;  // LotShort: what the lot holds in the warehouse
  std::string osit_pkey;
};
// Checks the lot balance under the posting lock of the product in the warehouse, inserts the
// item and posts its exit; anything refused or raised leaves nothing written.
ConsumptionOutcome add_consumption(const Consumption& c, const std::string& source);
// Returns the item's quantity to the warehouse its exit came from under the chosen movement
// type, unlinks its kardex and lot movements and deletes it; false when the item is no longer a
// consumption of the order.
bool remove_consumption(const std::string& oser_pkey, const std::string& osit_pkey,
                        const std::string& moty_pkey, const std::string& source);

// The identified units withdrawn for the order, counted per withdrawn product and operation.
struct WithdrawnUnits {
  std::string prod_pkey, oper_pkey;
  double count = 0;
};
std::vector<WithdrawnUnits> withdrawn_units(const std::string& oser_pkey);
// The raw material a recharge product's agent takes (its code, trimmed) and the product's
// effective nominal charge; nullopt without an agent or a raw material.
struct RechargeMaterial {
  std::string code;
  double charge = 0;
};
std::optional<RechargeMaterial> recharge_material(const std::string& recharge_pkey);

}  // namespace services::billing

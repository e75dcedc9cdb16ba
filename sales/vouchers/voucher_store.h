// The statements of the customer voucher tables (`Buyer_Account`, `_Iten`, `_ToReceive`,
// `_Sell_Order`): the voucher's writing and reading, its pending items and their
// cancellation, the checks before billing and the maintenance screen's list. Everything runs
// on the connection given, inside the caller's transaction where it writes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::vouchers {

struct VoucherHeader {
  std::string key, code, site, customer, movement_type, buyer, memo, seller, condition;
  vb::DateTime issued;
};

struct VoucherItemRow {
  std::string key, voucher, product, description, alias, unit, code, factory, tax_situation;
  std::string warehouse, kardex;
  double qty = 0, unit_price = 0, discount = 0, released = 0, billed = 0, cancelled = 0;
  int order = 0;
};

struct InstallmentRow {
  std::string key;
  int sequence = 0, days = 0;
  double percent = 0;
};

// The branch of a sales order (`vivi_site`), empty when none.
std::string order_branch(db::Connection& conn, const std::string& order);

// The next code of the branch's vouchers, 10 digits, under the branch's numbering lock.
std::string next_code(db::Connection& conn, const std::string& branch);

void insert_header(db::Connection& conn, const VoucherHeader& h, const std::string& user);
// The fields a later save may change; false when no voucher has the key.
bool update_header(db::Connection& conn, const VoucherHeader& h);

// A new item, with its product's data copied, and its link to the order item.
void insert_item(db::Connection& conn, const VoucherItemRow& item, const std::string& order,
                 const std::string& order_item);
// Numbers the items 1..n in the order of `keys`.
void number_items(db::Connection& conn, const std::vector<std::string>& keys);
void replace_installments(db::Connection& conn, const std::string& voucher,
                          const std::vector<InstallmentRow>& plan);

std::optional<VoucherHeader> load_header(db::Connection& conn, const std::string& key);
std::vector<VoucherItemRow> load_items(db::Connection& conn, const std::string& voucher);
// The items whose product still exists, as the detail window lists them.
std::vector<VoucherItemRow> load_items_with_product(db::Connection& conn,
                                                    const std::string& voucher);
std::optional<VoucherItemRow> load_item(db::Connection& conn, const std::string& item);
std::vector<InstallmentRow> load_installments(db::Connection& conn, const std::string& voucher);

// The movement type of a voucher: whether it moves stock and its kind ("S", "E" ...);
// nullopt when the voucher or its type is missing.
struct VoucherMovement {
  std::string key, kind, branch;
  bool moves_stock = false;
};
std::optional<VoucherMovement> voucher_movement(db::Connection& conn, const std::string& voucher);

// The items of the voucher (one, when `item` is not blank), locked until the transaction
// ends, with their quantities cut to 2 decimals.
std::vector<VoucherItemRow> lock_items(db::Connection& conn, const std::string& voucher,
                                       const std::string& item);
// The average cost of the item's kardex row (2 decimals), 0 without one.
double kardex_cost(db::Connection& conn, const std::string& kardex);
// Gives `qty` back to (kind "S") or takes it out of (kind "E") the warehouse's balance.
void change_balance(db::Connection& conn, const std::string& kind, const std::string& product,
                    const std::string& warehouse, const std::string& branch, double qty);
void add_cancelled(db::Connection& conn, const std::string& item, double qty);
// Deletes the item and its order link; false when no item has the key.
bool delete_item(db::Connection& conn, const std::string& item);

// Counts for the cancel command: items still pending, items partly or wholly billed.
int pending_item_count(db::Connection& conn, const std::string& voucher);
int billed_item_count(db::Connection& conn, const std::string& voucher);

// The checks before billing several vouchers together.
int distinct_customers(db::Connection& conn, const std::vector<std::string>& vouchers);
int distinct_movement_types(db::Connection& conn, const std::vector<std::string>& vouchers);
struct PriceConflict {
  std::string code, alias;
  double qty = 0, unit_price = 0;
};
// Every item of the vouchers whose product is found there at more than one unit price.
std::vector<PriceConflict> price_conflicts(db::Connection& conn,
                                           const std::vector<std::string>& vouchers);

// One row of the maintenance screen's list: its figures are those of the items that meet the
// filter's item conditions (status, product).
struct VoucherListRow {
  std::string key, code, customer, buyer, seller, movement_type, memo, site, order_number;
  vb::DateTime issued;
  double total = 0, pending = 0;
  std::string status;  // "PENDENTE", "PARCIAL", "FATURADO" or "CANCELADO"
};
// The filters of the maintenance screen; a blank text or an empty list leaves its condition out.
// A voucher is listed when one of its items meets every condition.
struct VoucherFilter {
  std::string branch;                    // buac_site
  std::optional<vb::DateTime> from, to;  // issue dates, both days included
  std::vector<std::string> customers;
  // Item status: with one or two ticked, the items in one of the ticked states; with none or
  // all three, any item.
  bool partly_billed = false, wholly_billed = false, wholly_pending = false;
  std::string order_number;  // part of the number of a sales order bound to the voucher
  std::string code;          // part of the voucher's code
  std::string seller;
  std::string product;
};
std::vector<VoucherListRow> list_vouchers(db::Connection& conn, const VoucherFilter& f);
// The sellers the screen's seller filter offers, (key, trimmed alias) by alias.
std::vector<std::pair<std::string, std::string>> voucher_sellers(db::Connection& conn);

// The voucher as its detail window shows it: branch alias, customer and seller data.
struct VoucherDetail {
  VoucherHeader header;
  std::string branch_alias, customer_code, customer_name, customer_docu_01, customer_docu_02,
      address, number, complement, zip, neighbourhood, city, state, phone, seller_code, seller_name;
};
std::optional<VoucherDetail> load_detail(db::Connection& conn, const std::string& key);
// Rewrites the issue date and memo of the voucher; false when it is gone.
bool update_date_and_memo(db::Connection& conn, const std::string& key, vb::DateTime issued,
                          const std::string& memo);
// The issue date and memo as stored, read under a lock until the transaction ends; nullopt
// when the voucher is gone.
struct DateAndMemo {
  vb::DateTime issued;
  std::string memo;
};
std::optional<DateAndMemo> lock_date_and_memo(db::Connection& conn, const std::string& key);

// Sets the unit price of the voucher's items that still have a pending quantity to their
// product's replacement cost plus `percent` (two decimals), keeping the price from before the
// first repricing and recording the user and the server's time. Items wholly billed or
// cancelled keep the price they were billed at. Gives the number of items repriced.
int reprice_items(db::Connection& conn, const std::string& voucher, const std::string& percent,
                  const std::string& user);

}  // namespace sales::vouchers

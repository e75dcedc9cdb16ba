// The store of purchase orders: the one place that holds the SQL of `Buy_Order`,
// `Buy_Order_Iten` and `QIX_Buy_Order_Account`. It loads an order into a Cls_Buy_Order and
// saves one whole in one transaction: header, approval decision, cost-centre shares, items and
// requisition bindings; nothing of it stays when any part fails. Prices and quantities keep
// the decimals they are stored with. Messages are the caller's: the store only reports.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "purchasing/buy_orders/buy_order_numbering.h"

namespace purchasing::buy_orders {

// Fills the header and appends the items of the order `key`; a key of no order changes
// nothing.
void load(db::Connection& conn, const std::string& key, Cls_Buy_Order& order);

enum class SaveOutcome {
  Saved,
  OrderGone,   // the existing order's row is no longer there: nothing written
  ItemFailed,  // an item's row or the requisition it binds is missing: nothing written
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Saved;
  int approval = 2;  // the approval state stored
};

// Saves the order as the holder (user, workstation, company) on the holder's connection:
// a new order (empty Pkey) is numbered inside the transaction and its Pkey and Docu_numb set
// to what was stored. `database_upper` is the installation's database name, upper-cased.
SaveResult save(Cls_Buy_Order& order, const Holder& who, const std::string& database_upper);

// Writes an item's prices, quantities, taxes, dates and texts back to its row (not its status,
// received quantity or links); true when a row changed.
bool update_item(db::Connection& conn, const std::string& item_key, const Cls_Buy_Order_Iten& i);

// The share key: order key, account and the percentage rounded to a whole number in five
// digits (33.3 gives "00033").
std::string share_key(const std::string& order_key, const Cls_Finance_Moviment_TOPA_A& share);

// What printing an order reads of it.
struct PrintFacts {
  int state = 2;                    // approval state
  std::string number;               // document number, trimmed
  std::string supplier_mail;        // the supplier's e-mail address, trimmed
  bool import = false;              // an import order
  std::string movement_type;        // `buyo_moty_fkey`, trimmed
  std::string commission_customer;  // of the sales order the order serves; empty for none
};
std::optional<PrintFacts> print_facts(db::Connection& conn, const std::string& order_key);

}  // namespace purchasing::buy_orders

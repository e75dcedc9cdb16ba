// The data of the lot release screen: the lots production orders made with the order item each
// serves, the lots in stock of a warehouse with the order item tied to their origin, and the
// release of typed lot quantities onto their orders, one transaction that locks the orders it
// replaces the release of.
#pragma once

#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace db {
class Connection;
}

namespace stock::lot_release {

// The lots of production orders of type "002" that still have a balance, one row per product,
// lot and production order, in the columns of the production-order grid. "OP Pendente
// Faturamento" already holds the quantity made less every exit of the lot; each lot movement is
// counted once however many order items the production order serves, and the order columns all
// come from one of those items.
db::Recordset production_lots(db::Connection& conn);
// The statement production_lots runs (no parameters), for measuring it bare.
const char* production_lots_statement();

enum class LotOrigin { Any, Inbound, Production };

// The stock rows of the warehouse with free plus reserved quantity above zero, each beside every
// lot of the product with a balance there (one row without a lot when none has), with the
// origin production order or inbound item of the lot and the order item tied to that origin.
db::Recordset stock_lots(db::Connection& conn, const std::string& warehouse, LotOrigin origin);
// The statement stock_lots runs ($1 the warehouse).
std::string stock_lots_statement(LotOrigin origin);

// The movement types the sales orders use, "code - description", keyed by the type.
struct MovementType {
  std::string key, caption;
};
std::vector<MovementType> order_movement_types(db::Connection& conn);

// One typed quantity of a lot for an order item.
struct ReleaseLine {
  std::string lot;      // lot number
  double quantity = 0;  // above zero
  std::string item;     // sales-order item
  std::string order;    // its sales order
};

struct Release {
  std::string tag;                  // the release tag stored on the orders and lot rows
  std::vector<std::string> orders;  // one per line, upper case, without braces
};

// Replaces the release of the items named by the lines with the quantities typed (several lines
// of one item add up), records each line's lot under a new tag and moves every touched order to
// that tag; the order's other items keep what they had released, their lot rows moving to the
// new tag with the order. All or nothing; the orders are locked in key order first.
Release release_lots(db::Connection& conn, const std::vector<ReleaseLine>& lines);

}  // namespace stock::lot_release

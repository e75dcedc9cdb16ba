// The stock engine's services for the areas built below it (shell, forms, registers, products),
// which cannot call it: the program installs them in the session with its start services
// (stock::install_stock_services). Each runs on the connection it is given, inside the
// caller's transaction when one is open. Calling one that is not installed raises
// vb::RuntimeError before anything is written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace core {

// A warehouse as the pickers list it.
struct StockWarehouse {
  std::string key;
  std::string description;
};

// A statement for a grid pane and the values bound to its $1, $2 ...
struct StockStatement {
  std::string sql;
  std::vector<db::Value> params;
};

// The stock columns of a product grid ("Disponível", "Empenhado", "Físico", each followed by a
// comma) and the join that gives them to a derived table `page` of products (prod_pkey).
struct StockGridPart {
  std::string columns;
  std::string join;
};

// A movement of the stock engine as the product cost readjustment posts it: the quantity (in
// the stock unit) leaves or enters the warehouse at the cost, with the memo on its kardex row.
struct StockCostMovement {
  vb::DateTime date;
  std::string type;  // the movement type
  std::string product_key;
  double quantity = 0;
  vb::Currency cost;
  std::string memo;
  std::string warehouse_key;
};

// What reserving a lot for a user came to.
enum class LotReserveOutcome { Reserved, AlreadyReserved, NoSuchLot };
struct LotReservation {
  LotReserveOutcome outcome = LotReserveOutcome::NoSuchLot;
  std::string holder;                 // the holder's login when already reserved
  std::optional<vb::DateTime> limit;  // the limit written when reserved
};

struct StockServices {
  // How many of the product's stock rows hold a free or a reserved quantity.
  std::function<long(db::Connection&, std::string_view product_key)> rows_with_quantity;
  // The physical quantity (free plus reserved) of each product given, in every warehouse or in
  // `warehouse` when it is not empty; products without stock rows come back with 0.
  std::function<std::vector<std::pair<std::string, db::Value>>(
      db::Connection&, const std::vector<std::string>& product_keys, const std::string& warehouse)>
      physical_quantities;
  // The product's reservations, stock rows and kardex rows are deleted.
  std::function<void(db::Connection&, const std::string& product_key)> delete_product_stock;
  // The outgoing document's number is written to the kardex rows of its movements.
  std::function<void(db::Connection&, const std::string& document_key, const std::string& number)>
      number_document_movements;

  // The search dialogs' reads of warehouses, balances and lots, and the lot reservation: see
  // stock/queries/stock_search_store.h for what each gives.
  std::function<std::vector<StockWarehouse>(db::Connection&, const std::string& user_key,
                                            const std::string& branch)>
      user_warehouses;
  std::function<StockStatement(const std::string& product_key, const std::string& user_key)>
      balances_statement;
  std::function<StockStatement(const std::string& warehouse_key, const std::string& product_key)>
      lots_statement;
  std::function<LotReservation(db::Connection&, const std::string& product_key,
                               const std::string& lot_number, const std::string& user_key)>
      reserve_lot;
  std::function<db::Recordset(const std::string& warehouse_key, const std::string& product_key,
                              bool with_components)>
      lots_in_warehouse;
  // The product search grid's stock: over the sale warehouses open to the user when
  // `warehouse_key` is empty, else in that warehouse. The values it binds are appended to
  // `params` and numbered after those already there.
  std::function<StockGridPart(const std::string& warehouse_key, const std::string& user_key,
                              std::vector<db::Value>& params)>
      product_grid_stock;

  // The settings pages' warehouse lists, by description: the warehouses open to the user other
  // than those of goods held for others and of quarantine; the warehouses that receive goods.
  std::function<std::vector<StockWarehouse>(const std::string& user_key)> manual_invoice_warehouses;
  std::function<std::vector<StockWarehouse>()> receiving_warehouses;

  // The next free product code of a code pattern, with the pattern's suggested description and
  // alias (see stock/codes/code_pattern.h); runs on the session's connection.
  std::function<std::string(const std::string& pattern_key, std::string& description,
                            std::string& alias)>
      next_product_code;
  // The movements posted by the stock engine on the session's connection, in the caller's
  // transaction; false when one of them could not be posted.
  std::function<bool(const std::vector<StockCostMovement>& movements)> post_cost_movements;
};

// The session's services (empty members until the stock area installs them).
StockServices& stock_services();

// Raises vb::RuntimeError kInvalidProcedureCall saying in Portuguese that `what` is not
// available because the stock area has not installed it.
[[noreturn]] void stock_service_missing(const char* what);

// The service, or that error when it is not installed.
template <class F>
const F& require_stock_service(const F& service, const char* what) {
  if (!service) stock_service_missing(what);
  return service;
}

}  // namespace core

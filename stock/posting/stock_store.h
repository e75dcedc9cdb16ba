// The statements of the stock rows and the kardex that other areas need: a product's balances
// and physical quantities, the removal of a deleted product's stock, the document number and
// cost written to kardex rows, and the day an import's kardex replay starts from. Every value is
// a parameter; the writes run in the caller's transaction. install_stock_services makes the
// ones the areas below the stock engine call available to them (core/services/stock_services.h).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace stock {

// The product's reserved and free stock over all its stock rows (0 without any).
struct StockBalance {
  double reserved = 0;
  double free = 0;
};
StockBalance product_stock_balance(db::Connection& conn, std::string_view product_key);
// Its statement, to be sent with others (db::Connection::open_together), and the balance read
// from that statement's recordset.
db::Connection::Read product_stock_balance_read(std::string_view product_key);
StockBalance stock_balance_of(const db::Recordset& rs);

// How many of the product's stock rows hold a free or a reserved quantity.
long stock_rows_with_quantity(db::Connection& conn, std::string_view product_key);

// The physical quantity (free plus reserved) of each product given, over every warehouse or
// only `warehouse` when it is not empty; a product without stock rows has 0.
std::vector<std::pair<std::string, db::Value>> physical_quantities(
    db::Connection& conn, const std::vector<std::string>& product_keys,
    const std::string& warehouse);

// The product's reservations, stock rows and kardex rows are deleted.
void delete_product_stock(db::Connection& conn, const std::string& product_key);

// The outgoing document's number is written to the kardex rows of its movements.
void number_document_movements(db::Connection& conn, const std::string& document_key,
                               const std::string& number);

// The warehouse of each kardex row of `kardex_keys` (numbers as text) that exists, by key.
std::map<std::string, std::string> kardex_warehouses(db::Connection& conn,
                                                     const std::vector<std::string>& kardex_keys);

// Takes `quantity` out of the product's free stock in the warehouse, as an expression on the
// stored balance (its balance row made when there is none), in the caller's transaction.
void take_free_stock(db::Connection& conn, const std::string& product_key,
                     const std::string& warehouse, double quantity);

// The unit cost of one kardex row.
void set_kardex_cost(db::Connection& conn, const std::string& kardex_key, double cost);
// The day of the product's last movement before the day of the kardex row (1900-01-01 when
// there is none): where a replay after changing that row's cost starts.
vb::DateTime replay_start_before(db::Connection& conn, const std::string& kardex_key,
                                 const std::string& product_key);

// Fills the session's core::stock_services() with the functions above and those of
// stock_search_store.h.
void install_stock_services();

}  // namespace stock

// The stock statements of the search dialogs: the warehouses a user may pick, the balance and
// lot panes of a product, the lots of a product (and of its components) with a balance in a
// warehouse, and the reservation of a lot for a user. Every key is a parameter. The dialogs sit
// below the stock engine and reach these through core::stock_services().
#pragma once

#include <string>
#include <vector>

#include "core/services/stock_services.h"
#include "platform/db/recordset.h"

namespace db {
class Connection;
}

namespace stock {

// The warehouses open to the user (no user list, or one that lists the user) and, when a
// branch is given, serving it (no branch list, or one that lists the branch), by description.
std::vector<core::StockWarehouse> user_warehouses(db::Connection& conn, const std::string& user_key,
                                                  const std::string& branch);

// The balance pane: the product's stock in the warehouses open to the user, largest available
// balance first; $1 the product, $2 the user.
core::StockStatement balances_statement(const std::string& product_key,
                                        const std::string& user_key);
// The lot pane of one warehouse: reserved lots first (by the holder's login, descending), then
// by lot number.
core::StockStatement lots_statement(const std::string& warehouse_key,
                                    const std::string& product_key);

// Lote, Saldo, Validade, Entrada, Comprimento and Largura of every lot of the product with a
// balance in the warehouse; with components also those of the product's components; by validity
// then balance.
db::Recordset lots_in_warehouse(const std::string& warehouse_key, const std::string& product_key,
                                bool with_components);

// Reserves the lot for the user until voq_lot_reservation_limit of the server's time. The lot's
// row is locked before its holder is read: only a lot that no user with a login holds is
// taken, so of two users reserving together exactly one wins and the other learns the holder.
core::LotReservation reserve_lot(db::Connection& conn, const std::string& product_key,
                                 const std::string& lot_number, const std::string& user_key);

// The product search grid's stock columns and join (see core::StockServices).
core::StockGridPart product_grid_stock(const std::string& warehouse_key,
                                       const std::string& user_key, std::vector<db::Value>& params);

// The settings pages' warehouse lists (see core::StockServices).
std::vector<core::StockWarehouse> manual_invoice_warehouses(const std::string& user_key);
std::vector<core::StockWarehouse> receiving_warehouses();

}  // namespace stock

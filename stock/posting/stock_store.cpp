/*
 * Reads and changes the Stock, Stock_Lock and Kardex tables through the connection each caller
 * passes in, and fills the core services table with stock functions so that core code can call
 * them. The functions keep no state between calls and open no transaction themselves, so a caller
 * that needs several of them to succeed or fail together must hold one. Cost movements take
 * another path: they become StockMovement records and go through Cls_Stock, which does its own
 * locking and transaction.
 */
#include "stock/posting/stock_store.h"

#include <fmt/format.h>

#include "core/services/stock_services.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "products/store/price_logs.h"
#include "stock/codes/code_pattern.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/queries/stock_search_store.h"

namespace stock {

// The statement is kept apart from its execution, so it can be run elsewhere and its result given
// to stock_balance_of. The column order, locked sum and then free sum, is what that function
// relies on. Rows with locked 2, free 5 and locked 1, free NULL give 3 and 5.
db::Connection::Read product_stock_balance_read(std::string_view product_key) {
  return {
      "SELECT COALESCE(SUM(COALESCE(stoc_lock_qty, 0)), 0), "
      "COALESCE(SUM(COALESCE(stoc_actu_qty, 0)), 0) FROM Stock WHERE stoc_prod_fkey = $1",
      {db::Value(std::string(product_key))}};
}

StockBalance product_stock_balance(db::Connection& conn, std::string_view product_key) {
  const db::Connection::Read read = product_stock_balance_read(product_key);
  return stock_balance_of(conn.open(read.sql, read.params));
}

// Reads by position from the current row. The sums have no GROUP BY, so a product with no stock
// rows still yields one row, with two zeros.
StockBalance stock_balance_of(const db::Recordset& rs) {
  return {rs.Fields(0).Value().to_double(), rs.Fields(1).Value().to_double()};
}

// Counts rows instead of summing, so balances of 5 and -5 in two warehouses count as 2 and do not
// cancel out.
long stock_rows_with_quantity(db::Connection& conn, std::string_view product_key) {
  db::Recordset rs = conn.open(
      "SELECT count(*) FROM Stock WHERE stoc_prod_fkey = $1 AND "
      "(COALESCE(stoc_actu_qty, 0) <> 0 OR COALESCE(stoc_lock_qty, 0) <> 0)",
      {db::Value(std::string(product_key))});
  return static_cast<long>(vb::Val(rs.Fields(0).Value().text_or_empty()));
}

// Physical quantity is free plus locked. An empty warehouse sums over all warehouses, and a key
// with no stock comes back with 0. The query has no ORDER BY, so match results by key, not by
// position.
std::vector<std::pair<std::string, db::Value>> physical_quantities(
    db::Connection& conn, const std::vector<std::string>& product_keys,
    const std::string& warehouse) {
  db::Recordset rs = conn.open(
      "SELECT k.key, (SELECT COALESCE(SUM(COALESCE(stoc_actu_qty, 0)"
      " + COALESCE(stoc_lock_qty, 0)), 0) FROM Stock WHERE stoc_prod_fkey = k.key"
      " AND ($2::text = '' OR stoc_almx_fkey = $2::text))"
      " FROM unnest(string_to_array($1::text, chr(31))::citext[]) AS k(key)",
      {db::Value(products::pack_list(product_keys)), db::Value(warehouse)});
  std::vector<std::pair<std::string, db::Value>> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value());
  return out;
}

// The reservations are found through their Stock rows, so they must be deleted before those rows
// are.
void delete_product_stock(db::Connection& conn, const std::string& product_key) {
  const std::vector<db::Value> key{db::Value(product_key)};
  conn.execute(
      "DELETE FROM Stock_Lock WHERE stol_stoc_fkey IN (SELECT stoc_pkey FROM Stock"
      " WHERE stoc_prod_fkey = $1)",
      key);
  conn.execute("DELETE FROM Stock WHERE stoc_prod_fkey = $1", key);
  conn.execute("DELETE FROM Kardex WHERE kard_prod_fkey = $1", key);
}

void number_document_movements(db::Connection& conn, const std::string& document_key,
                               const std::string& number) {
  conn.execute("UPDATE Kardex SET kard_docu_numb = $2 WHERE kard_fiou_fkey = $1",
               {db::Value(document_key), db::Value(number)});
}

std::map<std::string, std::string> kardex_warehouses(db::Connection& conn,
                                                     const std::vector<std::string>& kardex_keys) {
  std::map<std::string, std::string> warehouses;
  if (kardex_keys.empty()) return warehouses;
  std::string keys = "{";
  // Builds a bigint array literal: keys 12 and 15 become {12,15}. A key that is not a whole number
  // makes the statement fail, and a key with no kardex row is absent from the map.
  for (const std::string& key : kardex_keys) keys += (keys.size() > 1 ? "," : "") + key;
  db::Recordset rs = conn.open(
      "SELECT kard_pkey::text, kard_almx_fkey FROM Kardex WHERE kard_pkey = ANY($1::bigint[])",
      {db::Value(keys + "}")});
  for (; !rs.EOF_(); rs.MoveNext())
    warehouses[rs.Fields(0).Value().text_or_empty()] = rs.Fields(1).Value().text_or_empty();
  return warehouses;
}

// Pass the quantity to take as a positive number; the SQL negates it. It is rounded to two
// decimals first, so 2.456 moves -2.46.
void take_free_stock(db::Connection& conn, const std::string& product_key,
                     const std::string& warehouse, double quantity) {
  conn.execute(
      "SELECT voq_stock_move_free($1::citext, $2::citext, $3::citext, $4::citext,"
      " -($5::numeric), false)",
      {db::Value(Session().CompanyCode), db::Value(Session().BranchCode), db::Value(product_key),
       db::Value(warehouse), db::Value(fmt::format("{:.2f}", quantity))});
}

void set_kardex_cost(db::Connection& conn, const std::string& kardex_key, double cost) {
  conn.execute("UPDATE Kardex SET kard_custo = $2::numeric WHERE kard_pkey = $1::bigint",
               {db::Value(kardex_key), db::Value(cost)});
}

// Gives midnight of the latest earlier day on which the product moved. For a row on the 10th with
// other movements on the 10th and the 7th, that is the 7th at 00:00; with none earlier,
// 1900-01-01. The kardex row must exist, since otherwise the query returns no row.
vb::DateTime replay_start_before(db::Connection& conn, const std::string& kardex_key,
                                 const std::string& product_key) {
  db::Recordset ref = conn.open(
      "SELECT COALESCE((SELECT date_trunc('day', p.kard_data) FROM Kardex p WHERE "
      "p.kard_prod_fkey = $2 AND p.kard_data < date_trunc('day', e.kard_data) ORDER BY "
      "p.kard_data DESC, p.kard_orde DESC LIMIT 1), '1900-01-01'::timestamp) "
      "FROM Kardex e WHERE e.kard_pkey = $1::bigint",
      {db::Value(kardex_key), db::Value(product_key)});
  return ref.Fields(0).Value().to_date();
}

namespace {

// The cost readjustment's movements as the stock engine posts them.
bool post_cost_movements(const std::vector<core::StockCostMovement>& moves) {
  std::vector<StockMovement> movements;
  movements.reserve(moves.size());
  for (const core::StockCostMovement& c : moves) {
    StockMovement m;
    m.dData_Movimento = c.date;
    m.sMovimentType = c.type;
    m.sProd_Pkey = c.product_key;
    m.dQtdeRef = c.quantity;
    m.dCusto = c.cost;
    m.sKardex_Memo = c.memo;
    m.sAlmx_Pkey = c.warehouse_key;
    movements.push_back(std::move(m));
  }
  // False means at least one movement was refused; the others stay posted. The new kardex keys are
  // written to the local list and go with it.
  return Cls_Stock().Make_Moviments_New(movements);
}

}  // namespace

void install_stock_services() {
  core::StockServices& services = core::stock_services();
  services.rows_with_quantity = &stock_rows_with_quantity;
  services.physical_quantities = &physical_quantities;
  services.delete_product_stock = &delete_product_stock;
  services.number_document_movements = &number_document_movements;
  services.user_warehouses = &user_warehouses;
  services.balances_statement = &balances_statement;
  services.lots_statement = &lots_statement;
  services.reserve_lot = &reserve_lot;
  services.lots_in_warehouse = &lots_in_warehouse;
  services.product_grid_stock = &product_grid_stock;
  services.manual_invoice_warehouses = &manual_invoice_warehouses;
  services.receiving_warehouses = &receiving_warehouses;
  services.next_product_code = &GetCode_Schema;
  services.post_cost_movements = &post_cost_movements;
}

}  // namespace stock

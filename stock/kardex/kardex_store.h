// The reads of the kardex screen: the warehouses it offers, the product it analyses, the stock
// figures of its balance panels and its ledger of kardex rows. Every value enters the statements
// as a parameter; nothing here writes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace stock {

struct KardexWarehouse {
  std::string key;
  std::string description;
};

// A number the store gives as exact text, for display: the text is read in the "C" way (a point
// before the decimals), never by the workstation's regional settings; 0 for none.
double kardex_display_number(const std::string& text);

// Every warehouse, by description.
std::vector<KardexWarehouse> kardex_warehouses(db::Connection& conn);

struct KardexProduct {
  std::string key;  // empty when no product has the code
  std::string code;
  std::string description;
  std::string unit;
};

// The product whose code (`prod_bar__code`) is `code`, or whose key is `key`; trimmed texts.
KardexProduct kardex_product_by_code(db::Connection& conn, const std::string& code);
KardexProduct kardex_product_by_key(db::Connection& conn, const std::string& key);
std::string kardex_product_location(db::Connection& conn, const std::string& product_key);
// Whether the product is flagged for the company's own consumption; false for none.
bool kardex_own_consumption(db::Connection& conn, const std::string& product_key);

// The movement type of that key: its code and description; empty texts for none.
struct KardexMovementType {
  std::string code;
  std::string description;
};
KardexMovementType kardex_movement_type(db::Connection& conn, const std::string& key);

// The reserved and free quantities of the product's balance rows, exact, in one warehouse or
// (empty key) in all; physical = reserved + free.
struct KardexStockFigures {
  std::string reserved = "0";
  std::string available = "0";
  std::string physical = "0";
};
KardexStockFigures kardex_stock_figures(db::Connection& conn, const std::string& product_key,
                                        const std::string& warehouse_key);

// What the ledger lists: the product's rows in one warehouse (empty: all), from the start day
// to the end day included when a start is given, of the movement types listed (none: all).
struct KardexFilter {
  std::string product_key;
  std::string warehouse_key;
  std::optional<vb::DateTime> start;
  std::optional<vb::DateTime> end;
  std::vector<std::string> movement_types;
};

// The ledger's 35 columns, in the grid's cell order.
enum KardexCell {
  kCellAlmoxarifado = 0,
  kCellLotes = 1,
  kCellData = 2,
  kCellCod = 3,
  kCellMovimento = 4,
  kCellDocumento = 5,
  kCellTipo = 6,
  kCellEntrada = 7,
  kCellSaida = 8,
  kCellSaldo = 9,
  kCellCusto = 10,
  kCellCustoMedio = 11,
  kCellEmitente = 12,
  kCellUsuario = 13,
  kCellObservacoes = 14,
  kCellOpPedido = 15,
  kCellOpUn = 24,
  kCellNfMemo = 25,
  kCellNfDescTecnica = 26,
  kCellId = 27,
  kCellChaveTransf = 28,
  kCellFiou = 29,
  kCellBuac = 30,
  kCellFiin = 31,
  kCellPror = 32,
  kCellAcer = 33,
  kCellMotyTipo = 34,
  kKardexCells = 35,
  kChainCells = kCellOpUn - kCellOpPedido + 1,
};
inline constexpr const char* kChainCellNames[kChainCells] = {"OP>Pedido",
                                                             "OP>PV>NF Número",
                                                             "OP>PV>NF Destinatário",
                                                             "OP>PV>NF Emissão",
                                                             "OP>Produto Fabricado",
                                                             "OP>Prod Fabr Qtde",
                                                             "OP>PV>NF>Qtde",
                                                             "OP>PV>NF>Unitario",
                                                             "OP>PV>NF>Subtotal",
                                                             "OP>UN"};

// True when the product has neither a kardex row nor a reservation in the warehouse.
bool kardex_warehouse_unused(db::Connection& conn, const std::string& product_key,
                             const std::string& warehouse_key);
// Sets both quantities of the product's stock rows in the warehouse to 0, in one transaction
// that locks those rows and checks again that no movement or reservation came meanwhile; false
// (nothing changed) when one did.
bool zero_unused_stock(db::Connection& conn, const std::string& product_key,
                       const std::string& warehouse_key);

// One kardex row as the entry dialog edits it; texts trimmed, empty for NULL.
struct KardexEntry {
  vb::DateTime date;
  db::Value cost;  // kard_custo as stored
  std::string memo;
  std::string product;
  std::string movement_type;
  std::string outgoing;  // kard_fiou_fkey
  std::string inbound;   // kard_fiin_fkey
};
std::optional<KardexEntry> kardex_entry(db::Connection& conn, const std::string& kard_pkey);
// The hand edit of a row, in one transaction that locks it: the date and the memo, and, when
// given, the cost; `by_hand` flags the row as changed by hand (its cost kept by replays).
// False when the row no longer exists.
bool save_kardex_entry(db::Connection& conn, const std::string& kard_pkey, vb::DateTime date,
                       std::optional<vb::Currency> cost, const std::string& memo, bool by_hand);
// Moves the row, with its lot movements, to another product, and deletes it with its lot
// movements; each copies the row into Kardex_Changed first ("ALTERADO", "EXCLUÍDO") with the
// login session, all in one transaction that locks the row. False when the row is gone.
bool move_kardex_entry(db::Connection& conn, const std::string& kard_pkey,
                       const std::string& product_key, const std::string& session_id);
bool delete_kardex_entry(db::Connection& conn, const std::string& kard_pkey,
                         const std::string& session_id);
// Whether an inventory count posted the row (as its reset or its set movement).
bool kardex_entry_in_inventory(db::Connection& conn, const std::string& kard_pkey);
// Where a replay of the product starts for a change on `day`: the day of its latest kardex row
// before that day in any warehouse, at midnight; 1 January 1900 when none.
vb::DateTime kardex_replay_start(db::Connection& conn, const std::string& product_key,
                                 vb::DateTime day);

// The rows in posting order (date, then sequence), one column per cell but the production
// chain's (kCellOpPedido to kCellOpUn), which the statement leaves out: column c is cell c
// before them and cell c + kChainCells after them. kChainCellNames names those cells.
db::Recordset kardex_ledger(db::Connection& conn, const KardexFilter& filter);
// Writes each listed row's issuer or recipient into kard_joker_varchar_01, where the kardex
// sheet of every warehouse prints it from: all rows in one transaction, or none.
void write_sheet_counterparts(db::Connection& conn,
                              const std::vector<std::pair<std::string, std::string>>& rows);

// The stored physical balance of the product in the warehouse before the row `kard_pkey`: the
// balance after the row that precedes it in posting order, 0 when none does.
std::string kardex_balance_before(db::Connection& conn, const std::string& kard_pkey);

// What a production order served: its sales order and the invoice that billed it, for the
// ledger's production columns. Numbers as exact texts; none when the order does not exist.
struct KardexProductionChain {
  std::string sell_order;
  std::string invoice_number;
  std::string invoice_customer;
  std::optional<vb::DateTime> invoice_date;
  std::string product;  // "[code]-[description]"
  std::string quantity = "0";
  std::string invoice_quantity = "0";
  std::string invoice_unit_price = "0";
  std::string invoice_subtotal = "0";
  std::string unit;
};
std::optional<KardexProductionChain> kardex_production_chain(db::Connection& conn,
                                                             const std::string& pror_pkey);

// The product's reservations (`Stock_Lock` rows) in one warehouse or (empty) in all, by date,
// each once with the document that holds it: the 15 columns of the reservations page. A
// production order that serves several sales order items shows the first of them (by key).
db::Recordset kardex_reservations(db::Connection& conn, const std::string& product_key,
                                  const std::string& warehouse_key);

// The product's lots for the lots page: "Lote", "Saldo", "Validade". From the lots themselves
// when `warehouse_key` is empty or `all_lots` is set (only those of non-zero balance unless
// `all_lots`), else the lots' balances in that warehouse whatever they are; by lot number.
db::Recordset kardex_lots(db::Connection& conn, const std::string& product_key,
                          const std::string& warehouse_key, bool all_lots);

// One month of the product's movements in every warehouse: entries and exits of its entry and
// exit types, a reversal taking its quantity back, and the physical balance the product held
// over all warehouses at the month's end (the stored balance after each warehouse's last row).
struct KardexMonth {
  int year = 0;
  int month = 0;
  std::string entries = "0";
  std::string exits = "0";
  std::string physical = "0";
};
// The months with movements of the product, in calendar order; from the start day to the end
// day when a start is given.
std::vector<KardexMonth> kardex_monthly_variation(db::Connection& conn,
                                                  const std::string& product_key,
                                                  std::optional<vb::DateTime> start,
                                                  std::optional<vb::DateTime> end);

}  // namespace stock

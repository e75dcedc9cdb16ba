// The statements of the replenishment need run over its work tables `Report_Necessidade_Compra`
// and `Report_Necessidade_Compra_Empenho_Indireto`, one set-based statement per stage. The
// caller runs them in order inside one transaction that first takes the work tables' lock.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace purchasing::replenishment::store {

// How the need of a row is computed from what is available (free stock, on order, in
// production and in quarantine).
enum class NeedKind : int { None = 0, Maximum = 1, Minimum = 2, Demand = 3 };

struct RunScope {
  std::string warehouse;
  std::vector<std::string> products;     // empty: every product of the warehouse
  bool on_order_of_warehouse = false;    // only purchase orders into the warehouse count
  bool production_of_warehouse = false;  // only production orders into the warehouse count
  double depreciation = 0;               // percent dividing what is still to produce
};

// Takes the work tables for this transaction (a second run waits) and empties them; drops the
// reservation rows of zero quantity.
void prepare(db::Connection& conn);
// Stage 1: one row per stock row of the warehouse's active, stocked, non-service products.
void list_stock(db::Connection& conn, const RunScope& scope);
// Stages 2 and 7: adds what open production orders still have to produce.
void add_in_production(db::Connection& conn, const RunScope& scope, bool indirect_table);
// Stage 3: an intermediate coded "*X" joins the row of its raw material "X".
void merge_intermediates(db::Connection& conn);
// Stages 4 and 9: the need of every row, never below 0.
void compute_need(db::Connection& conn, NeedKind kind);
// Stage 5: explodes the technical sheets of the products with a need into their leaf
// components; a sheet met again on its own path is not exploded twice.
void explode_indirect(db::Connection& conn);
// Stage 6: the indirect reservations join the components' rows, adding the missing ones.
void add_indirect(db::Connection& conn, const RunScope& scope);
// Stage 8: the production balance of the rows stage 6 added.
void add_indirect_production(db::Connection& conn);
// Stage 9's first half: the indirect reservations leave the free stock.
void reserve_indirect(db::Connection& conn);
// Stage 10: needs raised to the next multiple of the product's minimum lot.
void apply_minimum_lot(db::Connection& conn);
// Stage 11: the supplier of each product's preferred quotation (the latest one when several).
void name_preferred_supplier(db::Connection& conn);

}  // namespace purchasing::replenishment::store

// The reads of movement types (`Moviment_Type`) that other areas make: one type's row or a few
// of its columns by key, the first type carrying a flag, and the lists of types that sales,
// stock and price readjustment offer. Nothing is written; every key is a parameter. The
// register's own load, save and delete are in moviment_type_store.h.
#pragma once

#include <string>
#include <vector>

#include "core/services/movement_type_services.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace db {
class Connection;
}

namespace registers {

// Every column of the type of `key`; at its end when there is no such type.
db::Recordset moviment_type_row(db::Connection& conn, const std::string& key);
// Its statement, to be sent with others (db::Connection::open_together).
db::Connection::Read moviment_type_row_read(const std::string& key);

// `moty_mov_custo_formula` of the type as stored; empty when there is no such type.
std::string moviment_type_cost_formula(db::Connection& conn, const std::string& key);

// `moty_lei_transparencia` and `moty_nfe_indFinal` of the type; at its end without the type.
db::Recordset moviment_type_invoice_switches(const std::string& key);
// Its statement, to be sent with others (db::Connection::open_together).
db::Connection::Read moviment_type_invoice_switches_read(const std::string& key);

// `moty_tipo` of the type, trimmed and upper-cased ("E", "S" …); empty when there is no such
// type (or it has no kind).
std::string moviment_type_kind(db::Connection& conn, const std::string& key);

// The key of the first type (by key) whose flag column `flag` is 1; empty when none is.
// `flag` is one of the program's column names, never outside input.
std::string first_moviment_type_flagged(db::Connection& conn, const char* flag);

// The types of sales (`moty_venda` 1) by code: moty_code, moty_desc.
db::Recordset sale_moviment_types_by_code(db::Connection& conn);
// The active (`moty_stat` 0) types of sales by key: moty_pkey, moty_code, moty_desc.
db::Recordset active_sale_moviment_types(db::Connection& conn);
// The active types that move stock and issue no document, by key: moty_pkey, moty_code,
// moty_desc, moty_tipo.
db::Recordset stock_only_moviment_types(db::Connection& conn);
// The types inbound documents may use (`moty_entrada_notas`), by code.
std::vector<core::MovementTypeEntry> inbound_moviment_types();

// Puts the lists the areas below the registers call into the session
// (core::movement_type_services()).
void install_movement_type_services();

}  // namespace registers

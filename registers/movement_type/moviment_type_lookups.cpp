#include "registers/movement_type/moviment_type_lookups.h"

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"

namespace registers {

db::Connection::Read moviment_type_row_read(const std::string& key) {
  return {"SELECT * FROM Moviment_Type WHERE moty_pkey = $1::citext", {db::Value(key)}};
}

db::Recordset moviment_type_row(db::Connection& conn, const std::string& key) {
  const db::Connection::Read read = moviment_type_row_read(key);
  return conn.open(read.sql, read.params);
}

std::string moviment_type_cost_formula(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT moty_mov_custo_formula FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

db::Connection::Read moviment_type_invoice_switches_read(const std::string& key) {
  return {
      "SELECT moty_lei_transparencia, moty_nfe_indFinal FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(key)}};
}

db::Recordset moviment_type_invoice_switches(const std::string& key) {
  const db::Connection::Read read = moviment_type_invoice_switches_read(key);
  return Marn_Generic::ExecuteSQL(read.sql, read.params);
}

std::string moviment_type_kind(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT upper(btrim(moty_tipo)) FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string first_moviment_type_flagged(db::Connection& conn, const char* flag) {
  db::Recordset rs = conn.open(std::string("SELECT moty_pkey FROM Moviment_Type WHERE COALESCE(") +
                               flag + ", 0) = 1 ORDER BY moty_pkey LIMIT 1");
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

db::Recordset sale_moviment_types_by_code(db::Connection& conn) {
  return conn.open(
      "SELECT moty_code, moty_desc FROM Moviment_Type WHERE moty_venda = 1 ORDER BY moty_code");
}

db::Recordset active_sale_moviment_types(db::Connection& conn) {
  return conn.open(
      "SELECT moty_pkey, moty_code, moty_desc FROM Moviment_Type"
      " WHERE moty_stat = 0 AND moty_venda = 1 ORDER BY moty_pkey");
}

db::Recordset stock_only_moviment_types(db::Connection& conn) {
  return conn.open(
      "SELECT moty_pkey, moty_code, moty_desc, moty_tipo FROM Moviment_Type"
      " WHERE moty_gera_nota = 0 AND moty_movi_esto = 1 AND moty_stat = 0 ORDER BY moty_pkey");
}

std::vector<core::MovementTypeEntry> inbound_moviment_types() {
  std::vector<core::MovementTypeEntry> rows;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT moty_pkey, moty_code, moty_desc FROM Moviment_Type"
      " WHERE moty_entrada_notas IS TRUE ORDER BY moty_code, moty_pkey",
      {});
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({core::trimmed(rs, "moty_pkey"), core::text_of(rs, "moty_code"),
                    core::trimmed(rs, "moty_desc")});
  }
  return rows;
}

void install_movement_type_services() {
  core::movement_type_services().inbound_types = &inbound_moviment_types;
}

}  // namespace registers

#include "stock/queries/stock_search_store.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"

namespace stock {

namespace {

// The condition that the warehouse `almx_pkey` is open to the user whose key is parameter $n:
// no user list, or one that lists the user.
std::string warehouse_open_to_user(int n) {
  const std::string p = "$" + std::to_string(n);
  return "(NOT EXISTS (SELECT 1 FROM Almoxarifados_Usuario WHERE almus_almx_fkey = almx_pkey)"
         " OR EXISTS (SELECT 1 FROM Almoxarifados_Usuario WHERE almus_almx_fkey = almx_pkey"
         " AND almus_cuse_fkey = " +
         p + "))";
}

// The lot block: every lot of the products the condition that follows names, with a balance
// in warehouse $1.
const char* const kLotBlock =
    "SELECT"
    "    loax_numero AS \"Lote\","
    "    loax_saldo AS \"Saldo\","
    "    COALESCE(lote_validade, '1900-01-01') AS \"Validade\","
    "    ("
    "        SELECT klot_data"
    "        FROM Kardex_Lote"
    "        WHERE"
    "            klot_lote_numero_fkey = lote_numero"
    "            AND klot_tipo = 'E'"
    "            AND klot_prod_fkey = lote_prod_fkey"
    "        ORDER BY klot_data ASC"
    "        LIMIT 1"
    "    ) AS \"Entrada\","
    "    lote_comprimento AS \"Comprimento\","
    "    lote_largura AS \"Largura\" "
    "FROM Lote_Almoxarifado "
    "INNER JOIN Lote ON loax_prod_fkey = lote_prod_fkey AND loax_numero = lote_numero "
    "WHERE"
    "    loax_almx_fkey = $1";

// The lot statement: $1 the warehouse, $2 the product.
std::string lot_statement(bool with_components) {
  std::string sql = std::string(kLotBlock) + "    AND loax_prod_fkey = $2    AND loax_saldo <> 0";
  if (with_components) {
    sql += std::string(" UNION ") + kLotBlock +
           "    AND loax_prod_fkey IN ("
           "        SELECT prmi_prod_fkey"
           "        FROM Product_Mount_Iten"
           "        INNER JOIN Product_Mount ON prmi_prmo_fkey = prmo_pkey"
           "        INNER JOIN Product ON prmo_pkey = prod_prmo_fkey"
           "        WHERE prod_pkey = $2"
           "    )"
           "    AND loax_saldo <> 0";
  }
  // A union is ordered by its output columns.
  return sql + " ORDER BY \"Validade\" ASC, \"Saldo\" ASC";
}

}  // namespace

std::vector<core::StockWarehouse> user_warehouses(db::Connection& conn, const std::string& user_key,
                                                  const std::string& branch) {
  std::string sql =
      "SELECT almx_pkey, almx_desc FROM Almoxarifados WHERE " + warehouse_open_to_user(1);
  std::vector<db::Value> params{db::Value(user_key)};
  if (!branch.empty()) {
    params.emplace_back(branch);
    sql +=
        " AND (NOT EXISTS (SELECT 1 FROM Almoxarifados_Filial WHERE almst_almx_fkey = almx_pkey)"
        " OR EXISTS (SELECT 1 FROM Almoxarifados_Filial WHERE almst_almx_fkey = almx_pkey"
        " AND almst_site = $2))";
  }
  sql += " ORDER BY almx_desc, almx_pkey";
  std::vector<core::StockWarehouse> out;
  for (db::Recordset rs = conn.open(sql, params); !rs.EOF_(); rs.MoveNext()) {
    out.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()});
  }
  return out;
}

core::StockStatement balances_statement(const std::string& product_key,
                                        const std::string& user_key) {
  return {
      "SELECT almx_desc AS \"Almoxarifado\", stoc_actu_qty AS \"Saldo Disponível\","
      " stoc_lock_qty AS \"Saldo Empenhado\", almx_pkey"
      " FROM Stock INNER JOIN Almoxarifados ON stoc_almx_fkey = almx_pkey"
      " WHERE stoc_prod_fkey = $1 AND " +
          warehouse_open_to_user(2) + " ORDER BY stoc_actu_qty DESC, almx_desc, almx_pkey",
      {db::Value(product_key), db::Value(user_key)}};
}

core::StockStatement lots_statement(const std::string& warehouse_key,
                                    const std::string& product_key) {
  return {
      "SELECT COALESCE(cuse_alia, '') AS \"Usuário\", loax_numero AS \"Lote\","
      " loax_saldo AS \"Saldo\", lote_comprimento AS \"Comprimento\","
      " lote_largura AS \"Largura\", lote_localizacao AS \"Localização\","
      " lote_reserva_data_limite AS \"Reservado Até\""
      " FROM Lote_Almoxarifado"
      " INNER JOIN Lote ON loax_prod_fkey = lote_prod_fkey AND loax_numero = lote_numero"
      " LEFT JOIN VOQ_User ON lote_reserva_cuse_fkey = cuse_pkey"
      " WHERE loax_almx_fkey = $1 AND loax_prod_fkey = $2"
      " ORDER BY COALESCE(cuse_alia, '') DESC, loax_numero ASC",
      {db::Value(warehouse_key), db::Value(product_key)}};
}

db::Recordset lots_in_warehouse(const std::string& warehouse_key, const std::string& product_key,
                                bool with_components) {
  return Marn_Generic::ExecuteSQL(lot_statement(with_components),
                                  {db::Value(warehouse_key), db::Value(product_key)});
}

core::LotReservation reserve_lot(db::Connection& conn, const std::string& product_key,
                                 const std::string& lot_number, const std::string& user_key) {
  core::LotReservation result;
  const std::vector<db::Value> lot{db::Value(product_key), db::Value(lot_number)};
  // The lot's row is locked first and its holder read after the lock, so a user reserving at
  // the same time waits and then sees the other's reservation.
  Marn_Generic::TransactionScope tx(conn, "stock_search_store.reserve_lot");
  db::Recordset row = conn.open(
      "SELECT lote_reserva_cuse_fkey FROM Lote WHERE lote_prod_fkey = $1 AND lote_numero = $2"
      " FOR UPDATE",
      lot);
  if (!row.EOF_()) {
    db::Recordset holder = conn.open(
        "SELECT btrim(cuse_alia) FROM Lote INNER JOIN VOQ_User ON cuse_pkey ="
        " lote_reserva_cuse_fkey WHERE lote_prod_fkey = $1 AND lote_numero = $2"
        " AND COALESCE(btrim(cuse_alia), '') <> ''",
        lot);
    if (!holder.EOF_()) {
      result.outcome = core::LotReserveOutcome::AlreadyReserved;
      result.holder = holder.Fields(0).Value().text_or_empty();
    } else {
      db::Recordset won = conn.open(
          "UPDATE Lote SET lote_reserva_cuse_fkey = $3,"
          " lote_reserva_data_limite = voq_lot_reservation_limit(GETDATE())"
          " WHERE lote_prod_fkey = $1 AND lote_numero = $2 RETURNING lote_reserva_data_limite",
          {lot[0], lot[1], db::Value(user_key)});
      result.outcome = core::LotReserveOutcome::Reserved;
      result.limit = won.Fields(0).Value().as_date();
    }
  }
  tx.commit();
  return result;
}

core::StockGridPart product_grid_stock(const std::string& warehouse_key,
                                       const std::string& user_key,
                                       std::vector<db::Value>& params) {
  core::StockGridPart part;
  if (warehouse_key.empty()) {
    part.columns =
        " COALESCE(sums.actu, 0) AS \"Disponível\", COALESCE(sums.lock, 0) AS \"Empenhado\","
        " COALESCE(sums.actu, 0) + COALESCE(sums.lock, 0) AS \"Físico\",";
    // Sale warehouses only, and only those the user may see.
    params.emplace_back(user_key);
    part.join =
        " LEFT JOIN LATERAL (SELECT SUM(stoc_actu_qty) AS actu, SUM(stoc_lock_qty) AS lock"
        " FROM Stock INNER JOIN Almoxarifados ON stoc_almx_fkey = almx_pkey AND almx_venda"
        " WHERE stoc_prod_fkey = page.prod_pkey AND " +
        warehouse_open_to_user(static_cast<int>(params.size())) + ") sums ON true";
  } else {
    part.columns =
        " COALESCE(stoc_actu_qty, 0) AS \"Disponível\", COALESCE(stoc_lock_qty, 0) AS "
        "\"Empenhado\", COALESCE(stoc_actu_qty + stoc_lock_qty, 0) AS \"Físico\",";
    params.emplace_back(warehouse_key);
    part.join = " LEFT JOIN Stock ON (stoc_prod_fkey = page.prod_pkey AND stoc_almx_fkey = $" +
                std::to_string(params.size()) + ")";
  }
  return part;
}

namespace {

std::vector<core::StockWarehouse> warehouse_list(db::Recordset rs) {
  std::vector<core::StockWarehouse> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({core::trimmed(rs, "almx_pkey"), core::text_of(rs, "almx_desc")});
  return rows;
}

}  // namespace

std::vector<core::StockWarehouse> manual_invoice_warehouses(const std::string& user_key) {
  return warehouse_list(Marn_Generic::ExecuteSQL(
      "SELECT a.almx_pkey, a.almx_desc FROM Almoxarifados a"
      " WHERE a.almx_terceiros IS NOT TRUE AND a.almx_quarentena IS NOT TRUE"
      "   AND (NOT EXISTS (SELECT 1 FROM Almoxarifados_Usuario u"
      "                    WHERE u.almus_almx_fkey = a.almx_pkey)"
      "        OR EXISTS (SELECT 1 FROM Almoxarifados_Usuario u"
      "                   WHERE u.almus_almx_fkey = a.almx_pkey AND u.almus_cuse_fkey = $1))"
      " ORDER BY a.almx_desc, a.almx_pkey",
      {db::Value(user_key)}));
}

std::vector<core::StockWarehouse> receiving_warehouses() {
  return warehouse_list(Marn_Generic::ExecuteSQL(
      "SELECT almx_pkey, almx_desc FROM Almoxarifados WHERE almx_recebimento IS TRUE"
      " ORDER BY almx_desc, almx_pkey",
      {}));
}

}  // namespace stock

#include "forms/search/lot_search_store.h"

#include "core/marn_generic_data.h"

namespace forms::search {
namespace {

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

db::Recordset lot_product(const std::string& prod_pkey) {
  return Marn_Generic::ExecuteSQL(
      "SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1", {db::Value(prod_pkey)});
}

db::Recordset lots_in_warehouse(const std::string& almx_pkey, const std::string& prod_pkey,
                                bool with_components) {
  return Marn_Generic::ExecuteSQL(lot_statement(with_components),
                                  {db::Value(almx_pkey), db::Value(prod_pkey)});
}

}  // namespace forms::search

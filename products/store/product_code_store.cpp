/*
 * Runs the SQL behind a product's similar products, its own prices per service and the look-ups by
 * code, on the connection given and with nothing kept between calls. The saves delete the
 * product's rows and then insert the new ones, so both statements have to share a transaction: a
 * failure between them would otherwise leave the product with an empty list. Two of the saves
 * write Product_Similar and each clears all of the product's rows there, so the later call
 * replaces what the earlier one wrote.
 */
#include "products/store/product_code_store.h"

#include <cstdlib>
#include <span>

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace products {
namespace {

db::Value text(std::string_view s) { return db::Value(std::string(s)); }

std::string placeholder(std::size_t n) { return "$" + std::to_string(n); }

// The price as number text with its decimals cut to two, under any regional separator.
std::string two_decimals(double value) {
  std::string number = Marn_Generic::SqlNumber(db::Value(value), 2);
  const std::size_t dot = number.find('.');
  // Keeps the point and two digits, so a text of "12.349" becomes "12.34" without rounding; a
  // shorter text, or one without a point, stays as it is.
  if (dot != std::string::npos && number.size() > dot + 3) number.resize(dot + 3);
  return number;
}

}  // namespace

// The inner join leaves out a link whose similar product is no longer in Product.
db::Connection::Read similars_read(std::string_view product_key) {
  return {
      "SELECT p.prod_bar__code, p.prod_desc, p.prod_pkey FROM Product_Similar s "
      "JOIN Product p ON p.prod_pkey = s.prsi_prod_simi_fkey "
      "WHERE s.prsi_prod_fkey = $1 ORDER BY s.prsi_seq",
      {text(product_key)}};
}

std::vector<SimilarRow> load_similars(db::Connection& conn, std::string_view product_key) {
  const db::Connection::Read read = similars_read(product_key);
  return similars_of(conn.open(read.sql, read.params));
}

// Reads by position, so the select list of similars_read has to stay in the order code,
// description, key.
std::vector<SimilarRow> similars_of(db::Recordset rs) {
  std::vector<SimilarRow> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2)});
  return rows;
}

void save_similars(db::Connection& conn, std::string_view product_key,
                   const std::vector<std::string>& similar_keys) {
  conn.execute("DELETE FROM Product_Similar WHERE prsi_prod_fkey = $1", {text(product_key)});
  // An empty list ends here with the old rows gone, since an INSERT needs at least one VALUES row.
  if (similar_keys.empty()) return;
  std::string sql = "INSERT INTO Product_Similar (prsi_prod_fkey, prsi_prod_simi_fkey) VALUES ";
  std::vector<db::Value> params{text(product_key)};
  for (std::size_t i = 0; i < similar_keys.size(); ++i) {
    if (i > 0) sql += ", ";
    // The number is taken before the key is pushed: $1 is the product in every row, the first
    // similar key is $2 and the second $3.
    sql += "($1, " + placeholder(params.size() + 1) + ")";
    params.push_back(text(similar_keys[i]));
  }
  conn.execute(sql, std::span<const db::Value>(params.data(), params.size()));
}

void save_associated_product(db::Connection& conn, std::string_view product_key,
                             std::string_view code, std::string_view warehouse, double quantity) {
  conn.execute("DELETE FROM Product_Similar WHERE prsi_prod_fkey = $1", {text(product_key)});
  if (code.empty()) return;
  // Look-up and insert are one statement, so an unknown code selects no row and inserts nothing.
  // When several products share the code, the ORDER BY with LIMIT 1 takes the lowest key.
  conn.execute(
      "INSERT INTO Product_Similar (prsi_prod_fkey, prsi_prod_simi_fkey, prsi_almx_fkey,"
      " prsi_quantidade) SELECT $1, btrim(prod_pkey), $3, $4 FROM Product WHERE prod_bar__code ="
      " $2 ORDER BY prod_pkey LIMIT 1",
      {text(product_key), text(code), text(warehouse), db::Value(quantity)});
}

void save_service_prices(db::Connection& conn, std::string_view product_key,
                         const std::vector<OwnServicePrice>& prices) {
  // The rows inserted below also carry a NULL contract customer, which is how the next save finds
  // and replaces them.
  conn.execute(
      "DELETE FROM Product_Grade_Servico WHERE pgsv_prod_fkey = $1 "
      "AND pgsv_contrato_cust_fkey IS NULL",
      {text(product_key)});
  std::string sql =
      "INSERT INTO Product_Grade_Servico (pgsv_pkey, pgsv_prod_fkey, pgsv_servico_prod_fkey, "
      "pgsv_contrato_cust_fkey, pgsv_preco_venda) VALUES ";
  std::vector<db::Value> params{text(product_key)};
  bool any = false;
  for (const OwnServicePrice& price : prices) {
    const std::string value = two_decimals(price.price);
    // The test is on the shortened text and not on the double: 0.004 is above 0 but becomes "0.00"
    // and is skipped.
    if (!(std::strtod(value.c_str(), nullptr) > 0)) continue;
    if (any) sql += ", ";
    // Each stored price takes two parameters, $2 and $3 for the first, $4 and $5 for the second.
    // Skipped prices take none, so the numbering has no gaps.
    sql += "(NEWID(), $1, " + placeholder(params.size() + 1) + ", NULL, " +
           placeholder(params.size() + 2) + "::numeric)";
    params.push_back(text(price.service_key));
    params.push_back(text(value));
    any = true;
  }
  // With no positive price there is no VALUES row to send, and the delete above has already
  // emptied the product's own prices.
  if (any) conn.execute(sql, std::span<const db::Value>(params.data(), params.size()));
}

std::vector<ProductRef> find_product_by_code(db::Connection& conn, std::string_view code) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_bar__code = $1 "
      "ORDER BY prod_pkey",
      {text(code)});
  std::vector<ProductRef> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return rows;
}

// A column name cannot be a bound parameter, so `col` becomes part of the statement's text and has
// to be a name fixed by the program; `value` is bound.
std::string find_neighbour_product_key(db::Connection& conn, int direction, const std::string& col,
                                       const std::string& value) {
  std::string sql = "SELECT prod_pkey FROM Product";
  std::vector<db::Value> params;
  switch (direction) {
    case 0:
      sql += " ORDER BY " + col + ", prod_pkey";
      break;
    case 1:
      sql += " ORDER BY " + col + " DESC, prod_pkey DESC";
      break;
    case 2:
      // Descending order puts the nearest smaller value first for the LIMIT: from "100" among
      // "080", "090" and "100" it gives "090". The comparison is strict, so rows equal to `value`
      // are not candidates.
      sql += " WHERE " + col + " < $1 ORDER BY " + col + " DESC, prod_pkey DESC";
      params.emplace_back(value);
      break;
    case 3:
      sql += " WHERE " + col + " > $1 ORDER BY " + col + ", prod_pkey";
      params.emplace_back(value);
      break;
    default:
      return {};
  }
  sql += " LIMIT 1";
  db::Recordset rs = conn.open(sql, params);
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

db::Recordset read_ncm_classification(db::Connection& conn, const std::string& ncm) {
  return conn.open(
      "SELECT clfi_desc, clfi_icms_perc, clfi_icms_perc_base, clfi_ipi_perc "
      "FROM Classificacao_Fiscal WHERE clfi_clas = $1 ORDER BY clfi_clas LIMIT 1",
      {db::Value(ncm)});
}

}  // namespace products

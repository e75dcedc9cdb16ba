/*
 * Builds the list queries by growing one parameter object: each chosen condition is added with its
 * values bound at the same moment, and the gathered text and values go to the connection together.
 * A filter without a kind, or a key kind with no keys, adds no condition of its own. The look-ups
 * by key or code instead run fixed statements, and share one reader that turns the first row into
 * a result.
 */
#include "analytics/purchasing/purchase_centre_store.h"

#include "analytics/sales/sql_params.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "platform/vb/strings.h"

namespace analytics::purchase_centre {

namespace {

struct Params : sales_centre::SqlParams {
  // The wildcards are joined on in the SQL, outside the parameter, so they stay active while those
  // in the typed text are matched as plain characters through the backslash escape. The call binds
  // a value, so calls must follow the order in which the placeholders are numbered.
  std::string contains(const std::string& column, const std::string& text) {
    return column + " LIKE '%' || " + next(db::Value(mod_General_Trevandolio::LikeLiteral(text))) +
           " || '%' ESCAPE '\\'";
  }
};

// Reads by position, so each look-up must select key, code and description in that order. No row
// gives nullopt; a null column gives an empty text.
std::optional<Found> found(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  return Found{vb::Trim(rs.Fields(0).Value().text_or_empty()),
               vb::Trim(rs.Fields(1).Value().text_or_empty()),
               vb::Trim(rs.Fields(2).Value().text_or_empty())};
}

}  // namespace

db::Recordset find_products(db::Connection& conn, const ProductFilter& f) {
  Params p;
  using K = ProductFilter::Kind;
  std::string from = " FROM Product INNER JOIN Factory ON prod_fact_fkey = fact_pkey";
  // A null mark counts as 0, so such products stay in the list.
  p.add("COALESCE(prod_sc_produto, 0) = 0");
  if (f.kind == K::Products && !f.keys.empty()) {
    p.add("prod_pkey = " + p.any_of(f.keys));
  } else if (f.kind == K::Manufacturers && !f.keys.empty()) {
    p.add("prod_fact_fkey = " + p.any_of(f.keys));
  } else if (f.kind == K::CustomerReference) {
    // A product with several matching references comes out of this join several times; the
    // DISTINCT below folds it back to one row.
    from += " INNER JOIN Customer_Product ON cusp_prod_fkey = prod_pkey";
    p.add(p.contains("cusp_refe", f.text));
  } else if (f.kind == K::CodeRange) {
    // Codes compare as texts, byte by byte, whatever the database's collation.
    p.add("(prod_bar__code::text COLLATE \"C\") BETWEEN (" + p.next(db::Value(f.code_from)) +
          "::text COLLATE \"C\") AND (" + p.next(db::Value(f.code_to)) + "::text COLLATE \"C\")");
  } else if (f.kind == K::Description) {
    p.add(p.contains("prod_desc", f.text));
  }
  std::string marks;
  if (f.attributes != ProductFilter::Attributes::Any || f.mark_attributes) {
    // One row per product however many attributes it has.
    marks =
        ", CASE WHEN EXISTS (SELECT 1 FROM Product_Attributes WHERE prat_prod_fkey = prod_pkey)"
        " THEN 'A' END AS prat_pkey";
    // With this condition the mark column reads 'A' in every row; with the opposite one it is null
    // throughout.
    if (f.attributes == ProductFilter::Attributes::With)
      p.add("EXISTS (SELECT 1 FROM Product_Attributes WHERE prat_prod_fkey = prod_pkey)");
    if (f.attributes == ProductFilter::Attributes::Without)
      p.add("NOT EXISTS (SELECT 1 FROM Product_Attributes WHERE prat_prod_fkey = prod_pkey)");
  }
  // With DISTINCT, PostgreSQL accepts only selected columns in ORDER BY, so the code and the key
  // must both stay in the list. The key settles the order of equal codes.
  return conn.open(
      "SELECT DISTINCT prod_pkey, prod_bar__code, prod_desc, fact_desc, prod_unit,"
      " prod_sell_price, prod_sell_pric2, prod_sell_pric3, prod_defa_tax2, prod_buy__pric,"
      " prod_min__qty, prod_max__qty, prod_peso_bruto, prod_peso_liquido, prod_trib_situ,"
      " prod_fisc_clas, prod_defa_tax1, prod_defa_tax1_base, prod_list_pric, prod_list_disc,"
      " prod_buy__perc_ipi, prod_buy__perc_icms, prod_buy__perc_others, prod_type" +
          marks + from + p.sql + " ORDER BY prod_bar__code, prod_pkey",
      p.params);
}

db::Recordset find_suppliers(db::Connection& conn, const SupplierFilter& f) {
  Params p;
  using K = SupplierFilter::Kind;
  if (f.kind == K::Suppliers && !f.keys.empty())
    p.add("dist_pkey = " + p.any_of(f.keys));
  else if (f.kind == K::TradeName)
    p.add(p.contains("dist_alia", f.text));
  else if (f.kind == K::CompanyName)
    p.add(p.contains("dist_desc", f.text));
  return conn.open("SELECT dist_pkey, dist_code, dist_desc, dist_alia, dist_phon FROM Distributor" +
                       p.sql + " ORDER BY dist_code, dist_pkey",
                   p.params);
}

// The code is the key from its third character on: '010015' would give '0015'.
std::optional<Found> supplier_by_key(db::Connection& conn, const std::string& key) {
  return found(conn.open(
      "SELECT dist_pkey, substr(dist_pkey, 3), dist_desc FROM Distributor WHERE dist_pkey = $1",
      {db::Value(key)}));
}
// The type's key is its code, hence the same column twice to fill both places.
std::optional<Found> product_type_by_key(db::Connection& conn, const std::string& key) {
  return found(
      conn.open("SELECT tipr_code, tipr_code, tipr_desc FROM Product_Type WHERE tipr_code = $1",
                {db::Value(key)}));
}
std::optional<Found> family_by_key(db::Connection& conn, const std::string& key) {
  return found(
      conn.open("SELECT fal3_pkey, substr(fal3_pkey, 3), fal3_desc FROM FamilyL3 WHERE"
                " fal3_pkey = $1",
                {db::Value(key)}));
}
std::optional<Found> factory_by_key(db::Connection& conn, const std::string& key) {
  return found(conn.open("SELECT fact_pkey, fact_code, fact_desc FROM Factory WHERE fact_pkey = $1",
                         {db::Value(key)}));
}
std::optional<Found> product_by_key(db::Connection& conn, const std::string& key) {
  return found(
      conn.open("SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                {db::Value(key)}));
}
// When several products share a bar code, the one with the lowest key is taken.
std::optional<Found> product_by_code(db::Connection& conn, const std::string& bar_code) {
  return found(
      conn.open("SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_bar__code ="
                " $1 ORDER BY prod_pkey LIMIT 1",
                {db::Value(bar_code)}));
}

}  // namespace analytics::purchase_centre

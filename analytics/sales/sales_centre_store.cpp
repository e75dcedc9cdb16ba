/*
 * Builds and runs the sales centre's statements on the connection that the caller passes in. Lists
 * go back as recordsets, while the look-ups of a single record pass through found(), which depends
 * on the column aliases k, c, d and a. The customer and product lists grow their conditions piece
 * by piece, with Params collecting the values alongside the text. Nothing is kept between calls,
 * and inactivate_product alone writes, inside its own transaction.
 */
#include "analytics/sales/sales_centre_store.h"

#include "analytics/sales/sql_params.h"
#include "core/data/marn_generic_transaction.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

// The customer and product lists' parameters, and the "contains" pattern they look for.
struct Params : SqlParams {
  // The value goes into the parameters and the returned placeholder into the SQL. A text "abc" is
  // sent as %abc%; an empty text becomes %%, which passes every value except null.
  std::string contains(const std::string& text) { return next(db::Value("%" + text + "%")); }
};

// Stripping the blanks lets callers compare the result directly with "" or with a constant such as
// kInactiveType.
std::string trimmed(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}

// Uses the first row only; without a row the result is nullopt. A statement passed here must name
// its columns k, c and d, whatever the table calls them.
std::optional<Found> found(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  Found f{trimmed(rs, "k"), trimmed(rs, "c"), trimmed(rs, "d"), {}};
  // A fourth column must be named a; with three columns the alias stays empty.
  if (rs.field_count() > 3) f.alias = trimmed(rs, "a");
  return f;
}

}  // namespace

// The key is trimmed by the SQL itself, as the field is read here without trimmed(). The order and
// the limit give one fixed answer should the join yield several rows.
std::string own_seller_key(db::Connection& conn, const std::string& user_key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(s.sell_pkey) FROM VOQ_User u JOIN Seller s ON s.sell_pkey = u.cuse_empl_fkey"
      " WHERE u.cuse_pkey = $1 ORDER BY s.sell_pkey LIMIT 1",
      {db::Value(user_key)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// The test is whether a key was given, not whether it has text: an optional holding "" still
// restricts the list, and only an absent one lists every seller.
db::Recordset sellers(db::Connection& conn, const std::optional<std::string>& only_key) {
  if (only_key)
    return conn.open("SELECT sell_pkey, sell_alia FROM Seller WHERE sell_pkey = $1",
                     {db::Value(*only_key)});
  return conn.open("SELECT sell_pkey, sell_alia FROM Seller ORDER BY sell_pkey");
}

// At most one condition is added. Specific without keys matches no branch and lists every
// customer, while a name search, even with an empty text, leaves out customers whose name is null.
db::Recordset find_customers(db::Connection& conn, const CustomerFilter& f) {
  Params p;
  std::string where;
  using K = CustomerFilter::Kind;
  if (f.kind == K::Specific && !f.keys.empty())
    where = " WHERE cust_pkey = " + p.any_of(f.keys);
  else if (f.kind == K::TradeName)
    where = " WHERE cust_alia LIKE " + p.contains(f.text);
  else if (f.kind == K::CompanyName)
    where = " WHERE cust_desc LIKE " + p.contains(f.text);
  // Listed in the order the server reads them: the list is a pick list of up to every
  // customer, and sorting 20,000 rows would cost a tenth of its time.
  return conn.open(
      "SELECT cust_pkey, cust_code, cust_desc, cust_alia, cust_phon FROM Customer" + where,
      p.params);
}

db::Recordset find_products(db::Connection& conn, const ProductFilter& f) {
  Params p;
  using K = ProductFilter::Kind;
  // Being an inner join, this leaves out products whose manufacturer is not found in Factory.
  std::string from = " FROM Product INNER JOIN Factory ON prod_fact_fkey = fact_pkey";
  // Written without COALESCE so that the planner sees how many rows pass (taken for one row,
  // it reads the factories once for every product); the type, a digit, compares as plain text,
  // which gives the same answer as the case-blind comparison without folding every row's case.
  std::string where =
      " WHERE (prod_sc_produto = 0 OR prod_sc_produto IS NULL) AND (prod_type IS NULL OR"
      " prod_type::text <> " +
      p.next(db::Value(kInactiveType)) + ")";
  // Products or Manufacturers without keys adds no condition and lists all active products. In a
  // code range both ends are included and the order is that of text: from "10" to "2" takes in
  // "15" and "100" but not "3", although 3 is the smaller number.
  if (f.kind == K::Products && !f.keys.empty()) {
    where += " AND prod_pkey = " + p.any_of(f.keys);
  } else if (f.kind == K::Manufacturers && !f.keys.empty()) {
    where += " AND prod_fact_fkey = " + p.any_of(f.keys);
  } else if (f.kind == K::CustomerReference) {
    // The join yields a row for each matching reference, so a product with two references that
    // contain the text is listed twice.
    from += " INNER JOIN Customer_Product ON cusp_prod_fkey = prod_pkey";
    where += " AND cusp_refe LIKE " + p.contains(f.text);
  } else if (f.kind == K::CodeRange) {
    // Codes compare as texts, byte by byte, whatever the database's collation.
    where += " AND (prod_bar__code::text COLLATE \"C\") BETWEEN (" +
             p.next(db::Value(f.code_from)) + "::text COLLATE \"C\") AND (" +
             p.next(db::Value(f.code_to)) + "::text COLLATE \"C\")";
  } else if (f.kind == K::Description) {
    where += " AND prod_desc LIKE " + p.contains(f.text);
  }
  // The order is joined into the SQL as text because a column name cannot be a parameter; it can
  // only be one of these two fixed names.
  const char* order = f.sort == ProductFilter::Sort::Description ? "prod_desc" : "prod_bar__code";
  // Planned for each call's values: a plan kept for any values takes the type test and the
  // pattern for one row, puts the products outside and reads the factories again for every
  // product, a third slower than the plan made for the values.
  return conn.open_planned(
      "SELECT prod_pkey, prod_bar__code, prod_desc, fact_desc, prod_unit, prod_sell_price,"
      " prod_sell_pric2, prod_sell_pric3, prod_defa_tax2, prod_buy__pric" +
          from + where + " ORDER BY " + order,
      p.params);
}

// The row lock makes simultaneous calls for one product take turns. Under PostgreSQL's default
// isolation the second call waits for the first to end, then reads the new type and returns
// AlreadyInactive instead of updating again.
Inactivation inactivate_product(db::Connection& conn, const std::string& product_key) {
  Marn_Generic::TransactionScope tx(conn, "frmEstatistica_Fat.Inativar");
  db::Recordset rs = conn.open("SELECT prod_type FROM Product WHERE prod_pkey = $1 FOR UPDATE",
                               {db::Value(product_key)});
  // This return and the next leave before the commit, with nothing written.
  if (rs.EOF_()) return Inactivation::Missing;
  if (trimmed(rs, "prod_type") == kInactiveType) return Inactivation::AlreadyInactive;
  // Type and export date change in one statement, so no reader sees an inactive product that still
  // has its old date.
  conn.execute("UPDATE Product SET prod_type = $1, prod_expo_date = NULL WHERE prod_pkey = $2",
               {db::Value(kInactiveType), db::Value(product_key)});
  // Done is returned only once the commit has gone through.
  tx.commit();
  return Inactivation::Done;
}

// Several products may share a bar code. The fixed order matters because the customer window calls
// this once to show the description and again to get the key, and both calls must reach the same
// product.
std::optional<Found> product_by_code(db::Connection& conn, const std::string& bar_code) {
  return found(
      conn.open("SELECT prod_pkey AS k, prod_bar__code AS c, prod_desc AS d FROM Product"
                " WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
                {db::Value(bar_code)}));
}

std::optional<Found> product_by_key(db::Connection& conn, const std::string& product_key) {
  return found(
      conn.open("SELECT prod_pkey AS k, prod_bar__code AS c, prod_desc AS d FROM Product"
                " WHERE prod_pkey = $1",
                {db::Value(product_key)}));
}

// As with bar codes, the lowest key wins when a code occurs more than once.
std::optional<Found> factory_by_code(db::Connection& conn, const std::string& code) {
  return found(conn.open(
      "SELECT fact_pkey AS k, fact_code AS c, fact_desc AS d FROM Factory WHERE fact_code = $1"
      " ORDER BY fact_pkey LIMIT 1",
      {db::Value(code)}));
}

std::optional<Found> factory_by_key(db::Connection& conn, const std::string& factory_key) {
  return found(conn.open(
      "SELECT fact_pkey AS k, fact_code AS c, fact_desc AS d FROM Factory WHERE fact_pkey = $1",
      {db::Value(factory_key)}));
}

// The key is selected twice because found() needs a column c; the code of the result is therefore
// the key itself.
std::optional<Found> family_by_key(db::Connection& conn, const std::string& family_key) {
  return found(conn.open(
      "SELECT fal3_pkey AS k, fal3_pkey AS c, fal3_desc AS d FROM FamilyL3 WHERE fal3_pkey = $1",
      {db::Value(family_key)}));
}

// The only look-up here that selects a fourth column, which is what makes found() fill the alias.
std::optional<Found> customer_by_key(db::Connection& conn, const std::string& customer_key) {
  return found(conn.open(
      "SELECT cust_pkey AS k, cust_code AS c, cust_desc AS d, cust_alia AS a FROM Customer"
      " WHERE cust_pkey = $1",
      {db::Value(customer_key)}));
}

// A customer with three pieces of equipment comes out of the join three times, and DISTINCT
// reduces that to one row. PostgreSQL then accepts only selected columns in ORDER BY, so a new
// sort column must be selected too.
db::Recordset equipment_customers(db::Connection& conn, const std::string& equipment) {
  if (equipment.empty())
    return conn.open(
        "SELECT DISTINCT cust_pkey AS k, cust_desc AS d FROM Customer INNER JOIN"
        " Customer_Equipment ON cust_pkey = cueq_cust_fkey ORDER BY cust_desc, cust_pkey");
  return conn.open(
      "SELECT DISTINCT cust_pkey AS k, cust_desc AS d FROM Customer INNER JOIN Customer_Equipment"
      " ON cust_pkey = cueq_cust_fkey AND cueq_equi_fkey = $1 ORDER BY cust_desc, cust_pkey",
      {db::Value(equipment)});
}

// The customer takes precedence: when both keys are given, the product is ignored. Only when both
// are empty is the whole equipment table listed, including equipment linked to nothing.
db::Recordset equipments(db::Connection& conn, const std::string& customer,
                         const std::string& product) {
  if (!customer.empty())
    return conn.open(
        "SELECT equi_pkey AS k, equi_desc AS d FROM Equipments INNER JOIN Customer_Equipment ON"
        " equi_pkey = cueq_equi_fkey WHERE cueq_cust_fkey = $1 ORDER BY equi_desc, equi_pkey",
        {db::Value(customer)});
  if (!product.empty())
    return conn.open(
        "SELECT equi_pkey AS k, equi_desc AS d FROM Equipments INNER JOIN Product_Equipment ON"
        " equi_pkey = preq_equi_fkey WHERE preq_prod_fkey = $1 ORDER BY equi_desc, equi_pkey",
        {db::Value(product)});
  return conn.open(
      "SELECT equi_pkey AS k, equi_desc AS d FROM Equipments ORDER BY equi_desc,"
      " equi_pkey");
}

// An empty key drops the equipment condition but keeps the join, so products without any equipment
// are still left out.
db::Recordset equipment_products(db::Connection& conn, const std::string& equipment) {
  if (equipment.empty())
    return conn.open(
        "SELECT DISTINCT prod_pkey AS k, prod_desc AS d FROM Product INNER JOIN Product_Equipment"
        " ON prod_pkey = preq_prod_fkey ORDER BY prod_desc, prod_pkey");
  return conn.open(
      "SELECT DISTINCT prod_pkey AS k, prod_desc AS d FROM Product INNER JOIN Product_Equipment"
      " ON prod_pkey = preq_prod_fkey WHERE preq_equi_fkey = $1 ORDER BY prod_desc, prod_pkey",
      {db::Value(equipment)});
}

// The key breaks ties between equal codes, which keeps the order the same from one call to the
// next.
db::Recordset budget_positions(db::Connection& conn) {
  return conn.open(
      "SELECT bupo_pkey, bupo_code, bupo_desc FROM Budget_Position ORDER BY bupo_code, bupo_pkey");
}

// Types whose moty_gera_nota is null are left out along with those at 0, since a null never equals
// 1.
db::Recordset document_movement_types(db::Connection& conn) {
  return conn.open(
      "SELECT moty_pkey, moty_code, moty_desc FROM Moviment_Type WHERE moty_gera_nota = 1"
      " ORDER BY moty_code, moty_pkey");
}

}  // namespace analytics::sales_centre

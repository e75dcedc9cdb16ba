/*
 * Finds the products that depend on given components and works out unit costs from sheets, leaving
 * the arithmetic to the database. A key list travels as one text parameter, split on character 31
 * and compared as citext; the cost maps are keyed by fold_key, so a caller must fold a key before
 * looking it up. The dependant queries climb one level only. The sums read the stored
 * prod_buy__pric, so along a chain of sheets the lower level's costs must be stored before the
 * next level is computed.
 */
#include "products/store/product_sheets.h"

#include <cctype>

#include "platform/vb/strings.h"
#include "products/store/price_logs.h"

namespace products {

namespace {

std::vector<std::string> keys_of(db::Recordset rs) {
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(vb::Trim(rs.Fields(0).Value().text_or_empty()));
  return out;
}

// Expects the key in column 0 and the cost in column 1. A product that was not found has no entry,
// which differs from an entry of zero.
SheetCosts costs_of(db::Recordset rs) {
  SheetCosts out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value v = rs.Fields(1).Value();
    out[fold_key(rs.Fields(0).Value().text_or_empty())] =
        v.is_null() ? vb::Currency() : v.to_currency();
  }
  return out;
}

}  // namespace

std::string fold_key(std::string_view key) {
  std::string k = vb::Trim(key);
  // The cast to unsigned char is needed because tolower is undefined for negative char values, as
  // accented bytes may be.
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// The base product and the items are searched separately and united; the IN test lists a product
// once even when its sheet uses several of the keys.
std::vector<std::string> confected_dependants(db::Connection& conn,
                                              const std::vector<std::string>& keys) {
  return keys_of(
      conn.open("SELECT prod_pkey FROM Product WHERE prod_prco_fkey IN ("
                " SELECT prco_pkey FROM Product_Composition"
                " WHERE prco_prod_fkey = ANY(string_to_array($1::text, chr(31))::citext[])"
                " UNION SELECT prit_prco_fkey FROM Product_Composition_Iten"
                " WHERE prit_prod_fkey = ANY(string_to_array($1::text, chr(31))::citext[]))"
                " ORDER BY prod_pkey",
                {db::Value(pack_list(keys))}));
}

std::vector<std::string> mounted_dependants(db::Connection& conn,
                                            const std::vector<std::string>& keys) {
  return keys_of(
      conn.open("SELECT prod_pkey FROM Product WHERE prod_prmo_fkey IN ("
                " SELECT prmi_prmo_fkey FROM Product_Mount_Iten"
                " WHERE prmi_prod_fkey = ANY(string_to_array($1::text, chr(31))::citext[]))"
                " ORDER BY prod_pkey",
                {db::Value(pack_list(keys))}));
}

// Items of 2 × size 1.5 × cost 10 and 3 × size 0 × cost 4 give 30 + 12, since a size of 0 counts
// as 1; an added cost of 5 makes 47. A product without a sheet still gets a row, with cost 0.
SheetCosts mount_costs(db::Connection& conn, const std::vector<std::string>& keys) {
  return costs_of(conn.open(
      "SELECT p.prod_pkey, round(COALESCE(("
      "  SELECT SUM(COALESCE(i.prmi_qty, 0) * CASE WHEN i.prmi_size > 0 THEN i.prmi_size ELSE 1"
      "  END * COALESCE(c.prod_buy__pric, 0)) FROM Product_Mount_Iten i"
      "  LEFT JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
      "  WHERE i.prmi_prmo_fkey = p.prod_prmo_fkey), 0) + COALESCE(m.prmo_add__cust, 0), 4)"
      " FROM Product p LEFT JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"
      " WHERE p.prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
      {db::Value(pack_list(keys))}));
}

// The base factors apply to the base product alone. Base cost 10, quantity 2, length 1.5 and width
// 0 give 30; items worth 12 and an added cost of 3 make 45.
SheetCosts confection_costs(db::Connection& conn, const std::vector<std::string>& keys) {
  return costs_of(conn.open(
      "SELECT p.prod_pkey, round(COALESCE(b.prod_buy__pric, 0)"
      "  * CASE WHEN s.prco_base_qty > 0 THEN s.prco_base_qty ELSE 1 END"
      "  * CASE WHEN s.prco_base_comp > 0 THEN s.prco_base_comp ELSE 1 END"
      "  * CASE WHEN s.prco_base_larg > 0 THEN s.prco_base_larg ELSE 1 END"
      " + COALESCE(("
      "  SELECT SUM(COALESCE(i.prit_qty, 0) * CASE WHEN i.prit_size > 0 THEN i.prit_size ELSE 1"
      "  END * COALESCE(c.prod_buy__pric, 0)) FROM Product_Composition_Iten i"
      "  LEFT JOIN Product c ON c.prod_pkey = i.prit_prod_fkey"
      "  WHERE i.prit_prco_fkey = s.prco_pkey), 0) + COALESCE(s.prco_add__cust, 0), 4)"
      " FROM Product p LEFT JOIN Product_Composition s ON s.prco_pkey = p.prod_prco_fkey"
      " LEFT JOIN Product b ON b.prod_pkey = s.prco_prod_fkey"
      " WHERE p.prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
      {db::Value(pack_list(keys))}));
}

}  // namespace products

/*
 * Runs the read-only queries behind the warehouse choice on the connection it is given. The two
 * stock reads treat a null company or branch on a stock row as belonging to whichever branch asks.
 */
#include "custom/specific/sale_warehouse_store.h"

#include "platform/vb/strings.h"

namespace custom::sale_warehouse_store {

std::string product_family(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1", {db::Value(product)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

// The statement has exactly two places for exclusions: a shorter list throws from at(), and
// entries after the second are ignored. Stock without a warehouse is counted.
double available(db::Connection& conn, const std::string& product, const std::string& company,
                 const std::string& branch, const std::vector<std::string>& excluded) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(sum(stoc_actu_qty), 0) FROM Stock WHERE stoc_prod_fkey = $1 AND"
      " COALESCE(stoc_ente, $2) = $2 AND COALESCE(stoc_site, $3) = $3 AND"
      " upper(COALESCE(stoc_almx_fkey, '')) NOT IN ($4, $5)",
      {db::Value(product), db::Value(company), db::Value(branch),
       db::Value(vb::UCase(excluded.at(0))), db::Value(vb::UCase(excluded.at(1)))});
  // An aggregate without GROUP BY gives one row even when nothing matches, so no end check is
  // needed.
  return rs.Fields(0).Value().to_double();
}

// Grouping lists a warehouse once even if several stock rows hold the product.
std::vector<std::string> selling_warehouses(db::Connection& conn, const std::string& product,
                                            const std::string& company, const std::string& branch) {
  std::vector<std::string> out;
  db::Recordset rs = conn.open(
      "SELECT s.stoc_almx_fkey FROM Stock s JOIN Almoxarifados a ON a.almx_pkey ="
      " s.stoc_almx_fkey WHERE s.stoc_prod_fkey = $1 AND COALESCE(s.stoc_ente, $2) = $2 AND"
      " COALESCE(s.stoc_site, $3) = $3 AND s.stoc_actu_qty > 0 AND a.almx_venda"
      " GROUP BY s.stoc_almx_fkey ORDER BY s.stoc_almx_fkey",
      {db::Value(product), db::Value(company), db::Value(branch)});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(vb::Trim(rs.Fields(0).Value().text_or_empty()));
  return out;
}

}  // namespace custom::sale_warehouse_store

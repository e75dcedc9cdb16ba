#include "products/store/party_product_store.h"

#include <span>

#include "core/data/recordset_fields.h"
#include "core/services/product_party_links.h"
#include "platform/db/connection.h"

namespace products {
namespace {

db::Value text(std::string_view s) { return db::Value(std::string(s)); }

std::string placeholder(std::size_t n) { return "$" + std::to_string(n); }

}  // namespace

std::vector<PartyCodeRow> load_party_codes(db::Connection& conn, PartyKind kind,
                                           std::string_view product_key) {
  db::Recordset rs = conn.open(
      kind == PartyKind::Customer
          ? "SELECT c.cust_code, c.cust_alia, p.cusp_refe, p.cusp_prod_desc, p.cusp_cust_fkey "
            "FROM Customer_Product p JOIN Customer c ON c.cust_pkey = p.cusp_cust_fkey "
            "WHERE p.cusp_prod_fkey = $1 ORDER BY p.cusp_seq"
          : "SELECT d.dist_code, d.dist_alia, p.disp_refe, p.disp_prod_desc, p.disp_dist_fkey "
            "FROM Distributor_Product p JOIN Distributor d ON d.dist_pkey = p.disp_dist_fkey "
            "WHERE p.disp_prod_fkey = $1 ORDER BY p.disp_seq",
      {text(product_key)});
  std::vector<PartyCodeRow> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                    core::trimmed(rs, 3), core::text_of(rs, 4)});
  return rows;
}

void save_party_codes(db::Connection& conn, PartyKind kind, std::string_view product_key,
                      const std::vector<PartyCodeRow>& rows) {
  const bool customer = kind == PartyKind::Customer;
  conn.execute(customer ? "DELETE FROM Customer_Product WHERE cusp_prod_fkey = $1"
                        : "DELETE FROM Distributor_Product WHERE disp_prod_fkey = $1",
               {text(product_key)});
  if (rows.empty()) return;
  std::string sql = customer ? "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, "
                               "cusp_cust_fkey, cusp_refe, cusp_prod_desc, cusp_expo_date) VALUES "
                             : "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, "
                               "disp_refe, disp_prod_desc, disp_expo_date) VALUES ";
  std::vector<db::Value> params{text(product_key)};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t n = params.size();
    if (i > 0) sql += ", ";
    if (customer)
      sql += "($1 || " + placeholder(n + 1) + ", ";
    else
      sql += "(";
    sql += "$1, " + placeholder(n + 1) + ", " + placeholder(n + 2) + ", " + placeholder(n + 3) +
           ", NULL)";
    params.push_back(text(rows[i].party_key));
    params.push_back(text(rows[i].code_mask));
    params.push_back(text(rows[i].description));
  }
  conn.execute(sql, std::span<const db::Value>(params.data(), params.size()));
}

void copy_supplier_codes(db::Connection& conn, const std::string& source,
                         const std::string& target) {
  conn.execute(
      "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe,"
      " disp_prod_desc) SELECT NEWID(), $2, disp_dist_fkey, disp_refe, disp_prod_desc"
      " FROM Distributor_Product WHERE disp_prod_fkey = $1 ORDER BY disp_pkey",
      {db::Value(source), db::Value(target)});
}

void delete_supplier_codes(db::Connection& conn, const std::string& product_key) {
  conn.execute("DELETE FROM Distributor_Product WHERE disp_prod_fkey = $1",
               {db::Value(product_key)});
}

void delete_customer_codes(db::Connection& conn, const std::string& customer_key) {
  conn.execute("DELETE FROM Customer_Product WHERE cusp_cust_fkey = $1", {db::Value(customer_key)});
}

void install_party_product_links() {
  core::ProductPartyLinks& links = core::product_party_links();
  links.delete_customer_codes = &delete_customer_codes;
}

}  // namespace products

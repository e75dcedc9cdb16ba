#include "products/store/party_product_store.h"

#include <span>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/services/product_party_links.h"
#include "platform/db/connection.h"

namespace products {
namespace {

db::Value text(std::string_view s) { return db::Value(std::string(s)); }

std::string placeholder(std::size_t n) { return "$" + std::to_string(n); }

}  // namespace

db::Connection::Read party_codes_read(PartyKind kind, std::string_view product_key,
                                      bool missing_parties) {
  const std::string join = missing_parties ? " LEFT JOIN " : " JOIN ";
  return {kind == PartyKind::Customer
              ? "SELECT c.cust_code, c.cust_alia, p.cusp_refe, p.cusp_prod_desc, p.cusp_cust_fkey "
                "FROM Customer_Product p" +
                    join +
                    "Customer c ON c.cust_pkey = p.cusp_cust_fkey "
                    "WHERE p.cusp_prod_fkey = $1 ORDER BY p.cusp_seq"
              : "SELECT d.dist_code, d.dist_alia, p.disp_refe, p.disp_prod_desc, p.disp_dist_fkey "
                "FROM Distributor_Product p" +
                    join +
                    "Distributor d ON d.dist_pkey = p.disp_dist_fkey "
                    "WHERE p.disp_prod_fkey = $1 ORDER BY p.disp_seq",
          {text(product_key)}};
}

std::vector<PartyCodeRow> load_party_codes(db::Connection& conn, PartyKind kind,
                                           std::string_view product_key, bool missing_parties) {
  const db::Connection::Read read = party_codes_read(kind, product_key, missing_parties);
  return party_codes_of(conn.open(read.sql, read.params));
}

std::vector<PartyCodeRow> party_codes_of(db::Recordset rs) {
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

std::optional<PartyName> find_party(db::Connection& conn, PartyKind kind, const std::string& key) {
  db::Recordset rs =
      conn.open(kind == PartyKind::Customer
                    ? "SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1"
                    : "SELECT dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1",
                {text(key)});
  if (rs.EOF_()) return std::nullopt;
  return PartyName{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

void replace_party_references(db::Connection& conn, PartyKind kind, const std::string& product_key,
                              const std::vector<PartyCodeRow>& rows) {
  const bool customer = kind == PartyKind::Customer;
  const std::string table = customer ? "Customer_Product" : "Distributor_Product";
  const std::string product = customer ? "cusp_prod_fkey" : "disp_prod_fkey";
  const std::string party = customer ? "cusp_cust_fkey" : "disp_dist_fkey";
  const std::string refe = customer ? "cusp_refe" : "disp_refe";
  const std::string desc = customer ? "cusp_prod_desc" : "disp_prod_desc";
  std::vector<std::string> parties, codes, descriptions;
  for (const PartyCodeRow& r : rows) {
    parties.push_back(r.party_key);
    codes.push_back(r.code_mask);
    descriptions.push_back(r.description);
  }
  const db::Value keys(core::text_array(parties));
  Marn_Generic::TransactionScope scope(
      conn, customer ? "frmReferencia_Cliente.VoqSave()" : "frmReferencia_Fornecedor.VoqSave()");
  conn.open("SELECT 1 FROM Product WHERE prod_pkey = $1 FOR UPDATE", {text(product_key)});
  conn.execute("DELETE FROM " + table + " WHERE " + product + " = $1 AND NOT " + party +
                   " = ANY($2::citext[])",
               {text(product_key), keys});
  // A changed reference is exported again (its export date cleared); an unchanged one is left.
  const std::string expo = customer ? "cusp_expo_date" : "disp_expo_date";
  conn.execute(
      "UPDATE " + table + " t SET " + refe + " = l.c, " + desc + " = l.d, " + expo +
          " = NULL FROM unnest($2::citext[], $3::text[], $4::text[]) AS l(p, c, d) WHERE t." +
          product + " = $1 AND t." + party + " = l.p AND (t." + refe +
          " IS DISTINCT FROM l.c OR t." + desc + " IS DISTINCT FROM l.d)",
      {text(product_key), keys, db::Value(core::text_array(codes)),
       db::Value(core::text_array(descriptions))});
  const std::string key_column = customer ? "cusp_pkey, " : "";
  const std::string key_value = customer ? "$1 || l.p, " : "";
  conn.execute("INSERT INTO " + table + " (" + key_column + product + ", " + party + ", " + refe +
                   ", " + desc + ") SELECT " + key_value +
                   "$1, l.p, l.c, l.d FROM unnest($2::"
                   "citext[], $3::text[], $4::text[]) WITH ORDINALITY AS l(p, c, d, n) WHERE NOT"
                   " EXISTS (SELECT 1 FROM " +
                   table + " t WHERE t." + product + " = $1 AND t." + party + " = l.p) ORDER BY n",
               {text(product_key), keys, db::Value(core::text_array(codes)),
                db::Value(core::text_array(descriptions))});
  scope.commit();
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

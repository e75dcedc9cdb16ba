/*
 * Keeps the intermediate products related to a product, each with a ratio. Adding answers with an
 * outcome for the refusals it checks, and removal goes by the row's own key, which the listing
 * returns.
 */
#include "products/technical_sheet/relation_store.h"

#include "core/data/recordset_fields.h"
#include "products/technical_sheet/sheet_store.h"

namespace products::technical_sheet::relation {

std::vector<Row> rows(db::Connection& conn, const std::string& product) {
  std::vector<Row> out;
  if (product.empty()) return out;
  for (db::Recordset rs = conn.open(
           "SELECT btrim(p.prod_bar__code), p.prod_desc, b.pmbi_relacao, b.pmbi_pkey"
           " FROM Product_Mount_BI b JOIN Product p ON p.prod_pkey = b.pmbi_prod_intermediario_fkey"
           " WHERE b.pmbi_prod_fkey = $1 ORDER BY p.prod_desc, b.pmbi_pkey",
           {db::Value(product)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1), rs.Fields(2).Value().to_double(),
                   core::text_of(rs, 3)});
  return out;
}

// A pair that exists is not overwritten: the insert then reports 0 rows, which becomes
// AlreadyRelated, and the stored ratio stays.
AddOutcome add(db::Connection& conn, const std::string& product, const std::string& intermediate,
               double ratio) {
  // The comparison ignores braces, case and outer spaces, so the same product in another spelling
  // is still refused.
  if (same_key(product, intermediate)) return AddOutcome::Self;
  if (conn.open("SELECT 1 FROM Product WHERE prod_pkey = $1", {db::Value(intermediate)}).EOF_())
    return AddOutcome::Missing;
  // The unique pair decides between two workstations adding the same intermediate.
  return conn.execute(
             "INSERT INTO Product_Mount_BI (pmbi_pkey, pmbi_prod_fkey,"
             " pmbi_prod_intermediario_fkey, pmbi_relacao) VALUES (NEWID(), $1, $2, $3)"
             " ON CONFLICT (pmbi_prod_fkey, pmbi_prod_intermediario_fkey) DO NOTHING",
             {db::Value(product), db::Value(intermediate), db::Value(ratio)}) > 0
             ? AddOutcome::Added
             : AddOutcome::AlreadyRelated;
}

void remove(db::Connection& conn, const std::string& key) {
  conn.execute("DELETE FROM Product_Mount_BI WHERE pmbi_pkey = $1", {db::Value(key)});
}

}  // namespace products::technical_sheet::relation

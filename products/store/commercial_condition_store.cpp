#include "products/store/commercial_condition_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"

namespace products::conditions {

namespace {

constexpr const char* kSource = "frmProduct_Condicao_Comercial";

// Locks the products in key order, inside the caller's transaction; with `replace_all` their
// conditions go and their smallest instalment becomes 0.
db::Value lock(db::Connection& conn, const std::vector<std::string>& products, bool replace_all) {
  const db::Value keys(core::text_array(products));
  conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_pkey = ANY($1::citext[]) ORDER BY prod_pkey"
      " FOR UPDATE",
      {keys});
  if (replace_all) {
    conn.execute("DELETE FROM Produto_Condicao_Comercial WHERE prcdc_prod_fkey = ANY($1::citext[])",
                 {keys});
    conn.execute("UPDATE Product SET prod_parcela_minima = 0 WHERE prod_pkey = ANY($1::citext[])",
                 {keys});
  }
  return keys;
}

}  // namespace

std::vector<Condition> list(db::Connection& conn, const std::string& product) {
  std::vector<Condition> out;
  for (db::Recordset rs =
           conn.open("SELECT COALESCE(prcdc_parcelas, 0), COALESCE(prcdc_desconto_max_n1, 0),"
                     " COALESCE(prcdc_desconto_max_n2, 0) FROM Produto_Condicao_Comercial WHERE"
                     " prcdc_prod_fkey = $1 ORDER BY prcdc_parcelas, prcdc_seq",
                     {db::Value(product)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().to_currency(), rs.Fields(1).Value().to_currency(),
                   rs.Fields(2).Value().to_currency()});
  return out;
}

vb::Currency minimum_instalment(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(prod_parcela_minima, 0) FROM Product WHERE prod_pkey = $1",
                {db::Value(product)});
  return rs.EOF_() ? vb::Currency() : rs.Fields(0).Value().to_currency();
}

Header product_header(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                               {db::Value(product)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

void add(db::Connection& conn, const std::vector<std::string>& products, const Condition& c,
         bool replace_all) {
  Marn_Generic::TransactionScope scope(conn, std::string(kSource) + ".cmdAdicionar_Click()");
  const db::Value keys = lock(conn, products, replace_all);
  conn.execute(
      "INSERT INTO Produto_Condicao_Comercial (prcdc_prod_fkey, prcdc_parcelas,"
      " prcdc_desconto_max_n1, prcdc_desconto_max_n2) SELECT k, $2::numeric, $3::numeric,"
      " $4::numeric FROM unnest($1::citext[]) WITH ORDINALITY AS p(k, o) ORDER BY o",
      {keys, db::Value(c.instalments.to_string()), db::Value(c.discount_1.to_string()),
       db::Value(c.discount_2.to_string())});
  scope.commit();
}

void remove(db::Connection& conn, const std::vector<std::string>& products,
            const vb::Currency& instalments, bool replace_all) {
  Marn_Generic::TransactionScope scope(conn, std::string(kSource) + ".cmdRemover_Click()");
  const db::Value keys = lock(conn, products, replace_all);
  conn.execute(
      "DELETE FROM Produto_Condicao_Comercial WHERE prcdc_prod_fkey = ANY($1::citext[]) AND"
      " prcdc_parcelas = $2::numeric",
      {keys, db::Value(instalments.to_string())});
  scope.commit();
}

void set_minimum_instalment(db::Connection& conn, const std::vector<std::string>& products,
                            const vb::Currency& minimum) {
  Marn_Generic::TransactionScope scope(conn, std::string(kSource) + ".Form_Unload()");
  const db::Value keys = lock(conn, products, false);
  conn.execute(
      "UPDATE Product SET prod_parcela_minima = $2::numeric WHERE prod_pkey ="
      " ANY($1::citext[])",
      {keys, db::Value(minimum.to_string())});
  scope.commit();
}

}  // namespace products::conditions

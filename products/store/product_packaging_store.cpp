#include "products/store/product_packaging_store.h"

#include "core/data/recordset_fields.h"

namespace products::packaging {

std::optional<ProductHeader> product_header(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT prod_bar__code, prod_desc, prod_unit FROM Product WHERE prod_pkey = $1",
                {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return ProductHeader{core::trimmed(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2)};
}

std::vector<std::pair<std::string, std::string>> units(db::Connection& conn) {
  std::vector<std::pair<std::string, std::string>> out;
  for (db::Recordset rs =
           conn.open("SELECT unme_pkey, unme_desc FROM Unit_Measure ORDER BY unme_desc, unme_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::trimmed(rs, 0), core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1));
  return out;
}

std::vector<Packaging> list(db::Connection& conn, const std::string& product) {
  std::vector<Packaging> out;
  for (db::Recordset rs = conn.open(
           "SELECT prem_codigo, prem_unidade, COALESCE(prem_fator_conversao, 0),"
           " COALESCE(prem_cubagem_altura, 0), COALESCE(prem_cubagem_largura, 0),"
           " COALESCE(prem_cubagem_comprimento, 0), (COALESCE(prem_cubagem_altura, 0) / 100.0)"
           " * (COALESCE(prem_cubagem_largura, 0) / 100.0) * (COALESCE(prem_cubagem_comprimento,"
           " 0) / 100.0) FROM Produto_Embalagem WHERE prem_prod_fkey = $1 ORDER BY prem_codigo,"
           " prem_pkey",
           {db::Value(product)});
       !rs.EOF_(); rs.MoveNext()) {
    Packaging p;
    p.code = core::text_of(rs, 0);
    p.unit = core::text_of(rs, 1);
    p.factor = rs.Fields(2).Value().to_currency();
    p.height = rs.Fields(3).Value().to_currency();
    p.width = rs.Fields(4).Value().to_currency();
    p.length = rs.Fields(5).Value().to_currency();
    p.cubage = core::text_of(rs, 6);
    out.push_back(p);
  }
  return out;
}

bool add(db::Connection& conn, const std::string& product, const Packaging& p) {
  return conn.execute(
             "INSERT INTO Produto_Embalagem (prem_pkey, prem_prod_fkey, prem_codigo, prem_unidade,"
             " prem_fator_conversao, prem_cubagem_altura, prem_cubagem_largura,"
             " prem_cubagem_comprimento) VALUES (NEWID(), $1, $2, $3, $4::numeric, $5::numeric,"
             " $6::numeric, $7::numeric) ON CONFLICT (prem_prod_fkey, prem_codigo) DO NOTHING",
             {db::Value(product), db::Value(p.code), db::Value(p.unit),
              db::Value(p.factor.to_string()), db::Value(p.height.to_string()),
              db::Value(p.width.to_string()), db::Value(p.length.to_string())}) > 0;
}

int remove(db::Connection& conn, const std::string& product, const std::string& code) {
  return static_cast<int>(
      conn.execute("DELETE FROM Produto_Embalagem WHERE prem_prod_fkey = $1 AND prem_codigo = $2",
                   {db::Value(product), db::Value(code)}));
}

}  // namespace products::packaging

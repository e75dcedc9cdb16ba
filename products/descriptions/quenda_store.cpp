/*
 * Supplies a description composer with everything it reads about products, suppliers and the
 * product guide, one query per call on the session's connection. The calls chain through keys: the
 * supplier key from a product's first link leads to the supplier's name, and the same key narrows
 * the guide to its types, names and designers. Lookups of a single row give nullopt when it is
 * missing, and lists come back empty.
 */
#include "products/descriptions/quenda_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace products::descriptions {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Runs a query whose first column is the wanted text and collects it trimmed, in the query's
// order.
std::vector<std::string> texts(const std::string& sql, std::initializer_list<db::Value> params) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0));
  return out;
}

}  // namespace

// The measures are cut in SQL, not rounded, so 1.239 arrives as 1.23; a Null measure becomes 0.
std::optional<QuendaProduct> quenda_product(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT prod_tipr_fkey, prod_desc, prod_desc_tecn, prod_alia, prod_dimensoes,"
      " prod_acabamento, prod_designer, trunc(COALESCE(prod_cubagem_largura, 0), 2),"
      " trunc(COALESCE(prod_cubagem_comprimento, 0), 2), trunc(COALESCE(prod_cubagem_altura, 0), 2)"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  // The seven texts fill the struct by position, so the SELECT list and the field order of
  // `QuendaProduct` must change together.
  QuendaProduct p{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                  core::trimmed(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5),
                  core::trimmed(rs, 6)};
  p.width = rs.Fields(7).Value().to_double();
  p.depth = rs.Fields(8).Value().to_double();
  p.height = rs.Fields(9).Value().to_double();
  return p;
}

// First means the lowest supplier key, which keeps the choice the same from call to call when a
// product has several suppliers.
std::optional<std::pair<std::string, std::string>> first_supplier(const std::string& product) {
  db::Recordset rs = conn().open(
      "SELECT disp_dist_fkey, COALESCE(disp_refe::text, '') FROM Distributor_Product"
      " WHERE disp_prod_fkey = $1 ORDER BY disp_dist_fkey LIMIT 1",
      {db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  return std::make_pair(core::trimmed(rs, 0), core::text_of(rs, 1));
}

// Looks up by the primary key, as `first_supplier` returns it, but gives back the supplier's own
// code, which is a different column.
std::optional<std::pair<std::string, std::string>> supplier(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return std::make_pair(core::trimmed(rs, 0), core::trimmed(rs, 1));
}

// EXISTS keeps a type to one entry however many guide rows the supplier has for it; a join would
// repeat it.
std::vector<ProductType> product_types(const std::string& supplier_key) {
  std::vector<ProductType> out;
  for (db::Recordset rs = conn().open(
           "SELECT tipr_code, tipr_desc FROM Product_Type t WHERE $1 = '' OR EXISTS (SELECT 1"
           " FROM QUENDA_Produtos_Guia g WHERE g.quenda_progu_dist_fkey = $1"
           " AND g.quenda_progu_tipr_fkey = t.tipr_code) ORDER BY tipr_desc, tipr_code",
           {db::Value(supplier_key)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  }
  return out;
}

// Counts the supplier's rows over all types, so 0 means that the supplier has no guide at all.
int guide_rows(const std::string& supplier_key) {
  return static_cast<int>(conn()
                              .open("SELECT COUNT(*) FROM QUENDA_Produtos_Guia"
                                    " WHERE quenda_progu_dist_fkey = $1",
                                    {db::Value(supplier_key)})
                              .Fields(0)
                              .Value()
                              .to_long());
}

// One entry per guide row, so a name used twice is listed twice. The sort is on the raw column,
// where PostgreSQL puts Null names last.
std::vector<std::string> guide_names(const std::string& supplier_key, const std::string& type) {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn().open("SELECT COALESCE(quenda_progu_nome::text, '') FROM QUENDA_Produtos_Guia"
                       " WHERE quenda_progu_dist_fkey = $1 AND quenda_progu_tipr_fkey = $2"
                       " ORDER BY quenda_progu_nome, quenda_progu_id",
                       {db::Value(supplier_key), db::Value(type)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(core::text_of(rs, 0));
  }
  return out;
}

// Trimming happens before DISTINCT, so "ANA" and "ANA " become one entry. The sort uses the alias
// because DISTINCT allows sorting only by selected expressions.
std::vector<std::string> guide_designers(const std::string& supplier_key, const std::string& type) {
  return texts(
      "SELECT DISTINCT btrim(quenda_progu_designer::text) AS d FROM QUENDA_Produtos_Guia"
      " WHERE quenda_progu_dist_fkey = $1 AND quenda_progu_tipr_fkey = $2"
      " AND btrim(COALESCE(quenda_progu_designer::text, '')) <> '' ORDER BY d",
      {db::Value(supplier_key), db::Value(type)});
}

// Only Null is filtered here, so designers made of blanks come back as one empty entry, which
// `guide_designers` leaves out.
std::vector<std::string> product_designers() {
  return texts(
      "SELECT DISTINCT btrim(prod_designer::text) AS d FROM Product WHERE prod_designer IS NOT"
      " NULL ORDER BY d",
      {});
}

// nullopt means that the product has no extension row, which differs from a row whose texts are
// blank.
std::optional<std::pair<std::string, std::string>> extension_texts(const std::string& product) {
  db::Recordset rs = conn().open(
      "SELECT prext_varchar_01, prext_varchar_02 FROM Product_Extensao WHERE prext_prod_fkey = $1",
      {db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  return std::make_pair(core::trimmed(rs, 0), core::trimmed(rs, 1));
}

}  // namespace products::descriptions

#include "sales/direct_sale/quenda_store.h"

#include "core/data/recordset_fields.h"

namespace sales::direct_sale::quenda {
namespace {

std::vector<ListEntry> entries(db::Connection& conn, const std::string& sql,
                               const std::vector<db::Value>& params) {
  db::Recordset rs = conn.open(sql, params);
  std::vector<ListEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::vector<std::string> texts(db::Connection& conn, const std::string& sql,
                               const std::vector<db::Value>& params) {
  db::Recordset rs = conn.open(sql, params);
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(core::trimmed(rs, 0));
  return out;
}

db::Value text_or_null(const std::string& v) {
  return v.empty() ? db::Value::null() : db::Value(v);
}

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

}  // namespace

std::vector<ListEntry> product_types(db::Connection& conn, const std::string& supplier) {
  if (supplier.empty())
    return entries(conn,
                   "SELECT COALESCE(tipr_desc, ''), tipr_code FROM Product_Type ORDER BY"
                   " tipr_desc, tipr_code",
                   {});
  return entries(conn,
                 "SELECT COALESCE(t.tipr_desc, ''), t.tipr_code FROM Product_Type t WHERE EXISTS"
                 " (SELECT 1 FROM QUENDA_Produtos_Guia g WHERE g.quenda_progu_tipr_fkey ="
                 " t.tipr_code AND g.quenda_progu_dist_fkey = $1) ORDER BY t.tipr_desc,"
                 " t.tipr_code",
                 {db::Value(supplier)});
}

int guide_rows(db::Connection& conn, const std::string& supplier) {
  db::Recordset rs = conn.open(
      "SELECT COUNT(*) AS TOTAL FROM QUENDA_Produtos_Guia WHERE quenda_progu_dist_fkey = $1",
      {db::Value(supplier)});
  return static_cast<int>(rs.Fields(0).Value().to_long());
}

std::vector<std::string> guide_names(db::Connection& conn, const std::string& supplier,
                                     const std::string& type) {
  return texts(conn,
               "SELECT quenda_progu_nome FROM QUENDA_Produtos_Guia WHERE quenda_progu_dist_fkey ="
               " $1 AND quenda_progu_tipr_fkey = $2 ORDER BY quenda_progu_nome, quenda_progu_id",
               {db::Value(supplier), db::Value(type)});
}

std::vector<ListEntry> product_lines(db::Connection& conn, const std::string& supplier,
                                     const std::string& type, const std::string& name) {
  constexpr const char* kName = "COALESCE(l.lnprd_nome, l.lnprd_desc, '')";
  if (supplier.empty())
    return entries(conn,
                   std::string("SELECT ") + kName + ", l.lnprd_id::text FROM Linha_Produto l" +
                       " ORDER BY 1, l.lnprd_id",
                   {});
  return entries(conn,
                 std::string("SELECT ") + kName +
                     ", l.lnprd_id::text FROM Linha_Produto l WHERE EXISTS (SELECT 1 FROM"
                     " QUENDA_Produtos_Guia g WHERE g.quenda_progu_prolp_id = l.lnprd_id AND"
                     " g.quenda_progu_dist_fkey = $1 AND g.quenda_progu_tipr_fkey = $2 AND"
                     " btrim(g.quenda_progu_nome) = $3) ORDER BY 1, l.lnprd_id",
                 {db::Value(supplier), db::Value(type), db::Value(name)});
}

std::vector<std::string> guide_designers(db::Connection& conn, const std::string& supplier,
                                         const std::string& type) {
  return texts(conn,
               "SELECT DISTINCT btrim(quenda_progu_designer) AS d FROM QUENDA_Produtos_Guia"
               " WHERE quenda_progu_dist_fkey = $1 AND quenda_progu_tipr_fkey = $2 AND"
               " btrim(COALESCE(quenda_progu_designer, '')) <> '' ORDER BY d",
               {db::Value(supplier), db::Value(type)});
}

std::string disposable_pattern(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT paco_pkey FROM Product_Code_Schema WHERE paco_use_descartavel = 1 ORDER BY"
      " paco_pkey LIMIT 1");
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::optional<QuendaFields> load_quenda_fields(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_tipr_fkey, p.prod_lnprd_id::text AS line, trunc(COALESCE("
      "p.prod_cubagem_largura, 0), 2) AS w, trunc(COALESCE(p.prod_cubagem_comprimento, 0), 2)"
      " AS d, trunc(COALESCE(p.prod_cubagem_altura, 0), 2) AS h, e.prext_prod_fkey,"
      " e.prext_varchar_01, e.prext_varchar_02 FROM Product p LEFT JOIN LATERAL (SELECT * FROM"
      " Product_Extensao x WHERE x.prext_prod_fkey = p.prod_pkey ORDER BY x.prext_pkey LIMIT 1)"
      " e ON true WHERE p.prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  QuendaFields q;
  q.type = core::trimmed(rs, "prod_tipr_fkey");
  q.line = core::trimmed(rs, "line");
  q.width = number(rs, "w");
  q.depth = number(rs, "d");
  q.height = number(rs, "h");
  q.has_extension = !rs.Fields("prext_prod_fkey").Value().is_null();
  q.name = core::trimmed(rs, "prext_varchar_01");
  q.extra = core::trimmed(rs, "prext_varchar_02");
  return q;
}

void write_quenda_fields(db::Connection& conn, const std::string& key, const QuendaFields& q) {
  conn.execute(
      "UPDATE Product SET prod_cubagem_altura = $2, prod_cubagem_largura = $3,"
      " prod_cubagem_comprimento = $4, prod_tipr_fkey = $5, prod_lnprd_id = $6::integer WHERE"
      " prod_pkey = $1",
      {db::Value(key), db::Value(q.height), db::Value(q.width), db::Value(q.depth),
       text_or_null(q.type), text_or_null(q.line)});
  if (conn.execute("UPDATE Product_Extensao SET prext_varchar_01 = $2, prext_varchar_02 = $3"
                   " WHERE prext_prod_fkey = $1",
                   {db::Value(key), db::Value(q.name), db::Value(q.extra)}) == 0)
    conn.execute(
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_01, prext_varchar_02)"
        " VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(q.name), db::Value(q.extra)});
}

void write_cost(db::Connection& conn, const std::string& key, double cost) {
  conn.execute("UPDATE Product SET prod_buy__pric = $2 WHERE prod_pkey = $1",
               {db::Value(key), db::Value(cost)});
}

std::string product_family(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace sales::direct_sale::quenda

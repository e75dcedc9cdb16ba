#include "products/store/product_grade_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "products/store/price_logs.h"

namespace products {

int grade_model_levels(db::Connection& conn, int model) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(MAX(pgdsd_nivel), 0) FROM Produto_Grade_Desdobramento"
      " WHERE pgdsd_progr_id = $1",
      {db::Value(model)});
  return static_cast<int>(rs.Fields(0).Value().to_double());
}

std::vector<GradeEntry> active_grade_entries(db::Connection& conn, int model) {
  db::Recordset rs = conn.open(
      "SELECT pgdsd_nivel, pgdsd_id, COALESCE(pgdsd_complemento_codigo, ''),"
      " COALESCE(pgdsd_complemento_descricao, '') FROM Produto_Grade_Desdobramento"
      " WHERE pgdsd_progr_id = $1 AND pgdsd_inativo = 0 ORDER BY pgdsd_nivel, pgdsd_id",
      {db::Value(model)});
  std::vector<GradeEntry> entries;
  for (; !rs.EOF_(); rs.MoveNext()) {
    entries.push_back({static_cast<int>(rs.Fields(0).Value().to_double()),
                       static_cast<int>(rs.Fields(1).Value().to_double()),
                       rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty()});
  }
  return entries;
}

db::Recordset read_grade_parent(db::Connection& conn, const std::string& parent_key) {
  return conn.open(
      "SELECT prod_grade_pai_prod_fkey, prod_progr_id, trunc(COALESCE(prod_sell_price, 0), 2),"
      " trunc(COALESCE(prod_gain_perc, 0), 2), prod_desc, prod_bar__code, prod_alia,"
      " prod_desc_ecf, prod_fisc_clas, prod_fact_fkey, prod_fal3_fkey"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(parent_key)});
}

std::string find_grade_child(db::Connection& conn, const std::string& parent_key,
                             std::optional<int> split_id, const std::string& code) {
  if (split_id) {
    db::Recordset rs = conn.open(
        "SELECT prod_pkey FROM Product WHERE prod_pgdsd_id = $1 AND prod_grade_pai_prod_fkey = $2"
        " ORDER BY prod_pkey LIMIT 1",
        {db::Value(*split_id), db::Value(parent_key)});
    if (!rs.EOF_()) return rs.Fields(0).Value().text_or_empty();
  }
  db::Recordset rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 AND prod_grade_pai_prod_fkey = $2"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(code), db::Value(parent_key)});
  if (!rs.EOF_()) return rs.Fields(0).Value().text_or_empty();
  rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 AND prod_grade_pai_prod_fkey IS"
      " NULL ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

void refresh_grade_child(db::Connection& conn, const GradeChildValues& child) {
  conn.execute(
      "UPDATE Product SET prod_bar__code = $2, prod_desc = $3, prod_alia = $4,"
      " prod_desc_ecf = $5, prod_fisc_clas = $6, prod_fact_fkey = $7, prod_fal3_fkey = $8,"
      " prod_sell_price = CASE WHEN $9 THEN $10::numeric ELSE prod_sell_price END,"
      " prod_gain_perc = CASE WHEN $9 THEN $11::numeric ELSE prod_gain_perc END"
      " WHERE prod_pkey = $1",
      {db::Value(child.key), db::Value(child.code), db::Value(child.desc), db::Value(child.alias),
       db::Value(child.desc_ecf), db::Value(child.ncm), db::Value(child.maker),
       db::Value(child.family), db::Value(child.copy_prices), child.sell_price, child.markup});
}

std::vector<GradeScheme> grade_schemes(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(progr_nome, ''), progr_id FROM Produto_Grade ORDER BY progr_nome, progr_id");
  std::vector<GradeScheme> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().text_or_empty(),
                   static_cast<int>(rs.Fields(1).Value().as_integer())});
  return out;
}

void associate_grade(db::Connection& conn, const std::string& parent, int scheme,
                     const std::vector<std::string>& children, bool copy_references) {
  std::vector<std::string> kids;
  for (const std::string& k : children)
    if (k != parent && std::find(kids.begin(), kids.end(), k) == kids.end()) kids.push_back(k);
  std::vector<std::string> locked = kids;
  locked.push_back(parent);
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Maintenance.Ajustar_Grade()");
  // Every product of the run locked in key order, so two workstations associating
  // overlapping products wait for each other instead of deadlocking.
  db::Recordset found = conn.open(
      "SELECT count(*) FROM (SELECT prod_pkey FROM Product WHERE prod_pkey ="
      " ANY(string_to_array($1::text, chr(31))::citext[]) ORDER BY prod_pkey FOR UPDATE) p",
      {db::Value(pack_list(locked))});
  if (found.Fields(0).Value().as_integer() != static_cast<std::int64_t>(locked.size()))
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "Um dos produtos da associação não existe mais no cadastro.");
  conn.execute(
      "UPDATE Product SET prod_progr_id = $2, prod_grade_pai_prod_fkey = NULL WHERE prod_pkey = $1",
      {db::Value(parent), db::Value(scheme)});
  for (const std::string& child : kids) {
    conn.execute(
        "UPDATE Product SET prod_progr_id = NULL, prod_grade_pai_prod_fkey = $2"
        " WHERE prod_pkey = $1",
        {db::Value(child), db::Value(parent)});
    if (!copy_references) continue;
    conn.execute("DELETE FROM Distributor_Product WHERE disp_prod_fkey = $1", {db::Value(child)});
    conn.execute(
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_prod_desc) SELECT NEWID(), $1, disp_dist_fkey, disp_refe, disp_prod_desc"
        " FROM Distributor_Product WHERE disp_prod_fkey = $2 ORDER BY disp_pkey",
        {db::Value(child), db::Value(parent)});
  }
  tx.commit();
}

}  // namespace products

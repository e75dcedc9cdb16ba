/*
 * Reads and writes grades and their breakdown rows with SQL on the session's connection and keeps
 * nothing in memory between calls. A new grade or row gets its key and its insert inside one
 * transaction, and the key goes back to the caller for later updates and deletes. A new row starts
 * with placeholder texts that are replaced one column at a time, while a grade is written whole.
 */
#include "products/codes/grade_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"

namespace products::codes {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Reads by position, so both SELECTs that feed it must list id, name, notes and inactive flag in
// this order.
Grade grade_of(const db::Recordset& rs) {
  return {static_cast<int>(rs.Fields(0).Value().to_long()), core::trimmed(rs, 1),
          core::trimmed(rs, 2), core::flag(rs, 3)};
}

}  // namespace

std::vector<Grade> grades() {
  std::vector<Grade> out;
  // The id breaks ties between equal names, which keeps the list's order stable from one load to
  // the next.
  for (db::Recordset rs = conn().open(
           "SELECT progr_id, progr_nome, progr_observacoes, progr_inativo FROM Produto_Grade"
           " ORDER BY progr_nome, progr_id");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(grade_of(rs));
  }
  return out;
}

std::optional<Grade> grade(int id) {
  db::Recordset rs = conn().open(
      "SELECT progr_id, progr_nome, progr_observacoes, progr_inativo FROM Produto_Grade"
      " WHERE progr_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  return grade_of(rs);
}

int add_grade(const Grade& g) {
  // The scope opens before the number is taken, so key and row are committed together.
  Marn_Generic::TransactionScope tx("frmProduct_Configuracao_Grade.cmdNova_Grade_Click()");
  const int id =
      static_cast<int>(core::next_number(conn(), {.table = "Produto_Grade", .column = "progr_id"}));
  conn().execute(
      "INSERT INTO Produto_Grade (progr_id, progr_nome, progr_observacoes, progr_inativo)"
      " VALUES ($1, $2, $3, $4)",
      {db::Value(id), db::Value(g.name), db::Value(g.notes), db::Value(g.inactive ? 1 : 0)});
  tx.commit();
  return id;
}

// Overwrites the three columns from g, so the caller must pass the full grade and not just the
// changed field. An id that matches no row changes nothing and is not reported.
void update_grade(const Grade& g) {
  conn().execute(
      "UPDATE Produto_Grade SET progr_nome = $2, progr_observacoes = $3, progr_inativo = $4"
      " WHERE progr_id = $1",
      {db::Value(g.id), db::Value(g.name), db::Value(g.notes), db::Value(g.inactive ? 1 : 0)});
}

void delete_grade(int id) {
  Marn_Generic::TransactionScope tx("frmProduct_Configuracao_Grade.cmdExcluir_Grade_Click()");
  // The breakdown rows go first, while the grade they refer to still exists; the commit makes both
  // deletions visible at once.
  conn().execute("DELETE FROM Produto_Grade_Desdobramento WHERE pgdsd_progr_id = $1",
                 {db::Value(id)});
  conn().execute("DELETE FROM Produto_Grade WHERE progr_id = $1", {db::Value(id)});
  tx.commit();
}

std::vector<GradeRow> grade_rows(int grade_id, int level) {
  std::vector<GradeRow> out;
  for (db::Recordset rs = conn().open(
           "SELECT pgdsd_id, pgdsd_complemento_codigo, pgdsd_complemento_descricao"
           " FROM Produto_Grade_Desdobramento WHERE pgdsd_progr_id = $1 AND pgdsd_nivel = $2"
           " ORDER BY pgdsd_complemento_descricao, pgdsd_id",
           {db::Value(grade_id), db::Value(level)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({static_cast<int>(rs.Fields(0).Value().to_long()), core::text_of(rs, 1),
                   core::text_of(rs, 2)});
  }
  return out;
}

int add_grade_row(int grade_id, int level) {
  Marn_Generic::TransactionScope tx("frmProduct_Configuracao_Grade.cmdAdicionar_Resposta_Click()");
  const int id = static_cast<int>(
      core::next_number(conn(), {.table = "Produto_Grade_Desdobramento", .column = "pgdsd_id"}));
  // Both texts start as '(NOVO)', so the row sorts under that description in grade_rows until
  // set_grade_row replaces it.
  conn().execute(
      "INSERT INTO Produto_Grade_Desdobramento (pgdsd_id, pgdsd_progr_id, pgdsd_nivel,"
      " pgdsd_complemento_codigo, pgdsd_complemento_descricao) VALUES ($1, $2, $3, '(NOVO)',"
      " '(NOVO)')",
      {db::Value(id), db::Value(grade_id), db::Value(level)});
  tx.commit();
  return id;
}

void delete_grade_row(int id) {
  conn().execute("DELETE FROM Produto_Grade_Desdobramento WHERE pgdsd_id = $1", {db::Value(id)});
}

void set_grade_row(int id, const std::optional<std::string>& code,
                   const std::optional<std::string>& desc) {
  // An absent value leaves its column as it is, whereas a present but empty string is written.
  // With both absent no statement runs.
  if (code)
    conn().execute(
        "UPDATE Produto_Grade_Desdobramento SET pgdsd_complemento_codigo = $2 WHERE pgdsd_id = $1",
        {db::Value(id), db::Value(*code)});
  if (desc)
    conn().execute(
        "UPDATE Produto_Grade_Desdobramento SET pgdsd_complemento_descricao = $2"
        " WHERE pgdsd_id = $1",
        {db::Value(id), db::Value(*desc)});
}

}  // namespace products::codes

/*
 * Runs the SQL for the project codes and turns its rows into structs. The two readers copy columns
 * by position, so a SELECT list and the indexes read below it must change together. The two
 * writers each open a transaction scope and reach commit() only on success; a refusal returns
 * earlier with saved false. Duplicates are not looked for in advance: the database's unique
 * violation is caught and becomes a message.
 */
#include "services/inspection/project_code_store.h"

#include "core/data/marn_generic_transaction.h"
#include "services/inspection/store_values.h"

namespace services::inspection {

using namespace values;

namespace {

constexpr const char* kDuplicate =
    "Já existe um registro com esse mesmo código de projeto para o mesmo fabricante.";

}  // namespace

std::vector<ProjectCodeRow> project_code_rows(db::Connection& c, const std::string& filter) {
  // Trimmed first, so a filter of blanks lists everything, as "" does.
  const std::string f = vb::Trim(filter);
  // The LEFT JOIN keeps codes without a manufacturer, while the INNER JOIN drops those whose agent
  // type is missing. Sorting uses the raw fact_desc, not the COALESCE text, so NULLS FIRST can put
  // those codes on top; ecpj_pkey settles ties and keeps the order stable.
  db::Recordset rs = c.open(
      "SELECT COALESCE(fact_desc, '<SEM FABRICANTE>'), ecpj_cod_projeto, ecpj_carga_nominal,"
      " tage_desc, ecpj_pressao_teste_recip, ecpj_pressao_normal_carreg,"
      " ecpj_capacidade_extintora, ecpj_pkey FROM Extin_Codigo_Projeto"
      " LEFT JOIN Factory ON ecpj_fact_fkey = fact_pkey"
      " INNER JOIN Extin_Tipo_Agente_Extintor ON ecpj_tage_fkey = tage_pkey"
      " WHERE $1 = '' OR ($1 = 'NULL' AND ecpj_fact_fkey IS NULL) OR ecpj_fact_fkey = $1"
      " ORDER BY fact_desc NULLS FIRST, ecpj_cod_projeto, ecpj_pkey",
      {db::Value(f)});
  std::vector<ProjectCodeRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProjectCodeRow r;
    r.fabricante = core::text_of(rs, 0);
    r.codigo = core::text_of(rs, 1);
    r.carga = core::text_of(rs, 2);
    r.agente = core::text_of(rs, 3);
    // The list shows pressures cut to two decimals, so it must not feed the dialog, which needs
    // the stored value from load_project_code.
    r.pressao_teste = number_of(rs, 4);
    r.pressao_normal = number_of(rs, 5);
    r.capacidade = core::text_of(rs, 6);
    r.pkey = core::text_of(rs, 7);
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<ProjectCodeRecord> load_project_code(db::Connection& c, const std::string& pkey) {
  // The join supplies no column; it makes a code whose agent type is missing load as nothing, as
  // the list leaves it out.
  db::Recordset rs = c.open(
      "SELECT ecpj_pkey, ecpj_fact_fkey, ecpj_cod_projeto, ecpj_carga_nominal, ecpj_tage_fkey,"
      " ecpj_capacidade_extintora, ecpj_nbrt_fkey, ecpj_pressao_teste_recip,"
      " ecpj_pressao_normal_carreg FROM Extin_Codigo_Projeto INNER JOIN"
      " Extin_Tipo_Agente_Extintor ON ecpj_tage_fkey = tage_pkey WHERE ecpj_pkey = $1",
      {db::Value(pkey)});
  if (rs.EOF_()) return std::nullopt;
  ProjectCodeRecord r;
  r.pkey = core::trimmed(rs, 0);
  r.fact_fkey = core::trimmed(rs, 1);
  r.codigo = core::trimmed(rs, 2);
  r.carga = core::trimmed(rs, 3);
  r.tage_fkey = core::trimmed(rs, 4);
  r.capacidade = core::trimmed(rs, 5);
  r.nbrt_fkey = core::trimmed(rs, 6);
  // The dialog shows the pressures as stored, with their three decimals.
  r.pressao_teste = rs.Fields(7).Value().is_null() ? 0 : rs.Fields(7).Value().to_double();
  // NULL loads as 0, so a caller cannot tell it from a stored 0.
  r.pressao_normal = rs.Fields(8).Value().is_null() ? 0 : rs.Fields(8).Value().to_double();
  return r;
}

ProjectCodeOutcome save_project_code(db::Connection& c, const ProjectCodeRecord& r) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Codigo_Projeto.cmdSalvar_Click()");
  // Three decimals, not the two of values::number, to keep what the dialog loaded.
  const auto pressure = [](double v) {
    return db::Value(Marn_Generic::SqlNumber(db::Value(v), 3));
  };
  // Positions here are the $1 to $8 of both statements below. A blank manufacturer must become
  // NULL, because the list's "NULL" filter tests IS NULL.
  std::vector<db::Value> values = {
      text_or_null(r.fact_fkey),         db::Value(vb::Trim(r.codigo)),
      db::Value(vb::Trim(r.carga)),      db::Value(vb::Trim(r.tage_fkey)),
      pressure(r.pressao_teste),         pressure(r.pressao_normal),
      db::Value(vb::Trim(r.capacidade)), text_or_null(r.nbrt_fkey)};
  std::int64_t written = 0;
  try {
    // PostgreSQL refuses further statements in a transaction after an error; the savepoint
    // confines a failed write so that the transaction can still be used.
    c.with_savepoint([&] {
      if (r.pkey.empty()) {
        written = c.execute(
            "INSERT INTO Extin_Codigo_Projeto (ecpj_pkey, ecpj_fact_fkey, ecpj_cod_projeto,"
            " ecpj_carga_nominal, ecpj_tage_fkey, ecpj_pressao_teste_recip,"
            " ecpj_pressao_normal_carreg, ecpj_capacidade_extintora, ecpj_nbrt_fkey) VALUES"
            " (NEWID(), $1, $2, $3, $4, $5::numeric, $6::numeric, $7, $8)",
            values);
        return;
      }
      // Appended only for the UPDATE, as $9; the INSERT has eight placeholders and makes its own
      // key.
      values.emplace_back(vb::Trim(r.pkey));
      written = c.execute(
          "UPDATE Extin_Codigo_Projeto SET ecpj_fact_fkey = $1, ecpj_cod_projeto = $2,"
          " ecpj_carga_nominal = $3, ecpj_tage_fkey = $4, ecpj_pressao_teste_recip = $5::numeric,"
          " ecpj_pressao_normal_carreg = $6::numeric, ecpj_capacidade_extintora = $7,"
          " ecpj_nbrt_fkey = $8 WHERE ecpj_pkey = $9",
          values);
    });
  } catch (const db::Error& e) {
    // 23505 is PostgreSQL's unique violation. Any other error goes on to the caller.
    if (e.sqlstate() != "23505") throw;
    return {false, kDuplicate};
  }
  // An INSERT of one VALUES row does not end with 0 here, so 0 means the UPDATE no longer found
  // its key.
  if (written == 0) return {false, "Este código de projeto foi excluído por outro usuário."};
  tx.commit();
  return {true, {}};
}

ProjectCodeOutcome delete_project_code(db::Connection& c, const std::string& pkey) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Codigo_Projeto_Main.CommandBars_Execute()");
  // The row stays locked until the transaction ends, so of two deletions of one code the second
  // waits. A code already gone gives saved false with an empty message.
  if (c.open("SELECT 1 FROM Extin_Codigo_Projeto WHERE ecpj_pkey = $1 FOR UPDATE",
             {db::Value(pkey)})
          .EOF_())
    return {false, {}};
  if (!c.open("SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_ecpj_fkey = $1 LIMIT 1",
              {db::Value(pkey)})
           .EOF_())
    return {false,
            "Este código de projeto foi utilizado na identificação de equipamentos e não pode ser "
            "excluído."};
  c.execute("DELETE FROM Extin_Codigo_Projeto WHERE ecpj_pkey = $1", {db::Value(pkey)});
  tx.commit();
  return {true, {}};
}

}  // namespace services::inspection

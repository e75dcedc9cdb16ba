/*
 * Lists, loads, saves and deletes the part numbers of cylinders, each tied to a manufacturer. A
 * record goes from the load to the dialog and back to the save, where its key alone decides
 * between insert and update. Saving and deleting each run in their own transaction and report
 * expected refusals through the outcome, while other database errors are thrown. Deleting also
 * looks at the identified units and removes the check profile, so these three tables must be kept
 * in step.
 */
#include "services/inspection/part_number_store.h"

#include "core/data/marn_generic_transaction.h"
#include "services/inspection/store_values.h"

namespace services::inspection {

using namespace values;

std::vector<PartNumberRow> part_number_rows(db::Connection& c, const std::string& fact_pkey) {
  // An empty key turns the manufacturer filter off. The inner join drops part numbers whose
  // manufacturer is missing, while the left join keeps those without an instrument. Columns are
  // read below by position, 0 to 11, so the select list and the indexes must change together.
  db::Recordset rs = c.open(
      "SELECT btrim(fact_desc::text), epncl_codigo, epncl_faixa_carregamento_min_lbs,"
      " epncl_faixa_carregamento_min_kg, epncl_faixa_carregamento_max_lbs,"
      " epncl_faixa_carregamento_max_kg, epncl_pressao_trabalho, epncl_pressao_trabalho_un,"
      " epncl_pressao_ensaio, epncl_pressao_ensaio_un, insmd_nome, epncl_pkey"
      " FROM Extin_Part_Number_Cilindro INNER JOIN Factory ON epncl_fact_fkey = fact_pkey"
      " LEFT JOIN Instrumento_Medicao ON epncl_insmd_id = insmd_id"
      " WHERE $1 = '' OR epncl_fact_fkey = $1 ORDER BY fact_desc, epncl_codigo, epncl_pkey",
      {db::Value(vb::Trim(fact_pkey))});
  std::vector<PartNumberRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PartNumberRow r;
    r.fabricante = core::text_of(rs, 0);
    r.codigo = core::text_of(rs, 1);
    r.min_lbs = number_of(rs, 2);
    r.min_kg = number_of(rs, 3);
    r.max_lbs = number_of(rs, 4);
    r.max_kg = number_of(rs, 5);
    r.trabalho = number_of(rs, 6);
    r.trabalho_un = core::text_of(rs, 7);
    r.ensaio = number_of(rs, 8);
    r.ensaio_un = core::text_of(rs, 9);
    r.leak = core::text_of(rs, 10);
    r.pkey = core::text_of(rs, 11);
    out.push_back(std::move(r));
  }
  return out;
}

// Unlike the list, this reads the part number's table alone, so a record is found even when its
// manufacturer no longer exists.
std::optional<PartNumberRecord> load_part_number(db::Connection& c, const std::string& pkey) {
  db::Recordset rs =
      c.open("SELECT * FROM Extin_Part_Number_Cilindro WHERE epncl_pkey = $1", {db::Value(pkey)});
  if (rs.EOF_()) return std::nullopt;
  PartNumberRecord r;
  r.pkey = core::trimmed(rs, "epncl_pkey");
  r.fact_fkey = core::trimmed(rs, "epncl_fact_fkey");
  r.codigo = core::trimmed(rs, "epncl_codigo");
  r.nbrt_fkey = core::trimmed(rs, "epncl_nbrt_fkey");
  r.trabalho_un = core::trimmed(rs, "epncl_pressao_trabalho_un");
  r.ensaio_un = core::trimmed(rs, "epncl_pressao_ensaio_un");
  r.envase_un = core::trimmed(rs, "epncl_pressao_envase_un");
  const db::Value id = rs.Fields("epncl_insmd_id").Value();
  // Stays unset when no instrument was chosen; save_part_number writes an unset id back as null.
  if (!id.is_null()) r.insmd_id = static_cast<long>(id.to_long());
  r.min_lbs = number_of(rs, "epncl_faixa_carregamento_min_lbs");
  r.min_kg = number_of(rs, "epncl_faixa_carregamento_min_kg");
  r.max_lbs = number_of(rs, "epncl_faixa_carregamento_max_lbs");
  r.max_kg = number_of(rs, "epncl_faixa_carregamento_max_kg");
  r.trabalho = number_of(rs, "epncl_pressao_trabalho");
  r.ensaio = number_of(rs, "epncl_pressao_ensaio");
  r.envase = number_of(rs, "epncl_pressao_envase");
  return r;
}

// Ends in one of three ways: saved, refused with a message for the user, or an exception. Both
// refusals return before the commit.
PartNumberOutcome save_part_number(db::Connection& c, const PartNumberRecord& r) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Cil_PartNumber.cmdSalvar_Click()");
  // The 14 values serve both statements, so $1 to $14 must mean the same columns in the insert and
  // in the update. The casts in the SQL give the numbers and the instrument id their column types,
  // also when a null is sent.
  std::vector<db::Value> values = {db::Value(vb::Trim(r.fact_fkey)),
                                   db::Value(vb::Trim(r.codigo)),
                                   number(r.min_lbs),
                                   number(r.min_kg),
                                   number(r.max_lbs),
                                   number(r.max_kg),
                                   number(r.trabalho),
                                   db::Value(r.trabalho_un),
                                   number(r.ensaio),
                                   db::Value(r.ensaio_un),
                                   number(r.envase),
                                   db::Value(r.envase_un),
                                   r.insmd_id ? db::Value(*r.insmd_id) : db::Value::null(),
                                   text_or_null(r.nbrt_fkey)};
  std::int64_t written = 0;
  try {
    // In PostgreSQL a failed statement makes the rest of its transaction unusable. The savepoint
    // limits the failure to this one statement, so a duplicate can be caught and answered with a
    // message.
    c.with_savepoint([&] {
      // An empty key means a new part number, whose key the database creates. That key is not
      // handed back in the outcome, so a caller that needs it must read the list again.
      if (r.pkey.empty()) {
        written = c.execute(
            "INSERT INTO Extin_Part_Number_Cilindro (epncl_pkey, epncl_fact_fkey, epncl_codigo,"
            " epncl_faixa_carregamento_min_lbs, epncl_faixa_carregamento_min_kg,"
            " epncl_faixa_carregamento_max_lbs, epncl_faixa_carregamento_max_kg,"
            " epncl_pressao_trabalho, epncl_pressao_trabalho_un, epncl_pressao_ensaio,"
            " epncl_pressao_ensaio_un, epncl_pressao_envase, epncl_pressao_envase_un,"
            " epncl_insmd_id, epncl_nbrt_fkey) VALUES (NEWID(), $1, $2, $3::numeric,"
            " $4::numeric, $5::numeric, $6::numeric, $7::numeric, $8, $9::numeric, $10,"
            " $11::numeric, $12, $13::integer, $14)",
            values);
        return;
      }
      // The key is added as the fifteenth value only here, because the insert has no $15 to bind
      // it to.
      values.emplace_back(vb::Trim(r.pkey));
      written = c.execute(
          "UPDATE Extin_Part_Number_Cilindro SET epncl_fact_fkey = $1, epncl_codigo = $2,"
          " epncl_faixa_carregamento_min_lbs = $3::numeric,"
          " epncl_faixa_carregamento_min_kg = $4::numeric,"
          " epncl_faixa_carregamento_max_lbs = $5::numeric,"
          " epncl_faixa_carregamento_max_kg = $6::numeric, epncl_pressao_trabalho = $7::numeric,"
          " epncl_pressao_trabalho_un = $8, epncl_pressao_ensaio = $9::numeric,"
          " epncl_pressao_ensaio_un = $10, epncl_pressao_envase = $11::numeric,"
          " epncl_pressao_envase_un = $12, epncl_insmd_id = $13::integer, epncl_nbrt_fkey = $14"
          " WHERE epncl_pkey = $15",
          values);
    });
  } catch (const db::Error& e) {
    // 23505 is the SQLSTATE for a unique violation. Leaving the check to the database also covers
    // two users who save the same code at once, which a query beforehand would miss. Any other
    // error is passed on.
    if (e.sqlstate() != "23505") throw;
    return {false,
            "Já existe um registro com esse mesmo código de partnumber para o mesmo fabricante."};
  }
  // An insert that succeeds writes one row, so zero can only come from an update whose part number
  // has been deleted since it was loaded.
  if (written == 0) return {false, "Este part number foi excluído por outro usuário."};
  tx.commit();
  return {true, {}};
}

// The outcome separates two failures: an empty message means the part number was already gone, and
// a filled one means that it is in use.
PartNumberOutcome delete_part_number(db::Connection& c, const std::string& pkey) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Cil_PartNumber_Main.CommandBars_Execute()");
  // The row is locked before its use is checked, so a second deletion or a save of the same part
  // number waits until this one has finished.
  if (c.open("SELECT 1 FROM Extin_Part_Number_Cilindro WHERE epncl_pkey = $1 FOR UPDATE",
             {db::Value(pkey)})
          .EOF_())
    return {false, {}};
  // One identified unit is enough to refuse, hence LIMIT 1. Deleting a part number in use would
  // leave that unit pointing at a missing record.
  if (!c.open("SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_epncl_fkey = $1 LIMIT 1",
              {db::Value(pkey)})
           .EOF_())
    return {false,
            "Este part number foi utilizado na identificação de cilindros e não pode ser "
            "excluído."};
  // Its check profile goes with it.
  c.execute("DELETE FROM Extin_Perfis_Verificacoes_Cilindro WHERE expvc_epncl_fkey = $1",
            {db::Value(pkey)});
  c.execute("DELETE FROM Extin_Part_Number_Cilindro WHERE epncl_pkey = $1", {db::Value(pkey)});
  tx.commit();
  return {true, {}};
}

}  // namespace services::inspection

/*
 * Lists the real cylinder units of an order, loads one unit's identification record, and writes it
 * back with its answers in one transaction. The other queries supply the choices for that record:
 * a part number brings pressures, a loading range and possibly an instrument, and the instrument's
 * id leads to its calibrations. Load and save share the Cylinder struct, whose insmd_id decides
 * whether the save touches the test columns at all.
 */
#include "services/inspection/cylinder_store.h"

#include "core/data/marn_generic_transaction.h"
#include "services/inspection/store_values.h"

namespace services::inspection {

using namespace values;

namespace {

// Keeps a null id apart from id 0; save_cylinder relies on the difference to tell whether an
// instrument was chosen.
std::optional<long> id_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return static_cast<long>(v.to_long());
}

}  // namespace

// Lists units with osrs_previsto = 0, which leaves out planned ones and rows where the column is
// null. The X marks come from the three flags that save_cylinder_separation sets from the chosen
// services; a null flag shows as blank.
std::vector<CylinderRow> cylinder_units(db::Connection& c, const std::string& oser_pkey) {
  std::vector<CylinderRow> out;
  db::Recordset rs = c.open(
      "SELECT btrim(prod_bar__code::text), prod_desc,"
      " CASE WHEN osrs_cilin_carga = 1 THEN 'X' ELSE '' END,"
      " CASE WHEN osrs_cilin_pintura = 1 THEN 'X' ELSE '' END,"
      " CASE WHEN osrs_cilin_ensaio_hidr = 1 THEN 'X' ELSE '' END, osrs_num_cilindro,"
      " osrt_pkey, osrs_pkey, osrs_aprovado, osrt_prod_fkey, osrs_oser_fkey"
      " FROM OS_Itens_Retirada_Detail INNER JOIN OS_Itens_Retirada ON osrs_osrt_fkey = osrt_pkey"
      " INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
      " WHERE osrs_oser_fkey = $1 AND osrs_previsto = 0"
      " ORDER BY prod_desc, osrs_num_cilindro, osrs_pkey",
      {db::Value(oser_pkey)});
  // Fields are read by column number, so a column added to the SELECT belongs at its end, or the
  // numbers here must move with it.
  for (; !rs.EOF_(); rs.MoveNext()) {
    CylinderRow r;
    r.code = core::text_of(rs, 0);
    r.desc = core::text_of(rs, 1);
    r.envase = core::text_of(rs, 2);
    r.pintura = core::text_of(rs, 3);
    r.ensaio = core::text_of(rs, 4);
    r.cilindro = core::text_of(rs, 5);
    r.osrt_pkey = core::text_of(rs, 6);
    r.osrs_pkey = core::text_of(rs, 7);
    r.aprovado = bit_of(rs, 8);
    r.prod_fkey = core::text_of(rs, 9);
    r.oser_fkey = core::text_of(rs, 10);
    out.push_back(std::move(r));
  }
  return out;
}

// The LEFT JOIN keeps a cylinder that has no part number, while the inner join to OS drops a unit
// whose order row is gone. nullopt therefore means that the unit or its order was not found.
std::optional<Cylinder> load_cylinder(db::Connection& c, const std::string& osrs_pkey) {
  db::Recordset rs = c.open(
      "SELECT d.*, epncl_codigo FROM OS_Itens_Retirada_Detail d"
      " LEFT JOIN Extin_Part_Number_Cilindro ON osrs_epncl_fkey = epncl_pkey"
      " INNER JOIN OS ON osrs_oser_fkey = oser_pkey WHERE osrs_pkey = $1",
      {db::Value(osrs_pkey)});
  if (rs.EOF_()) return std::nullopt;
  Cylinder y;
  // Fields are read by name here, since d.* follows the table's own column order. epncl_codigo is
  // the one column that comes from the joined part number table.
  const auto t = [&](const char* f) { return core::trimmed(rs, f); };
  const auto n = [&](const char* f) { return number_of(rs, f); };
  y.pkey = t("osrs_pkey");
  y.epncl_fkey = t("osrs_epncl_fkey");
  y.epncl_code = t("epncl_codigo");
  y.fact_fkey = t("osrs_fact_fkey");
  y.cil_fact_fkey = t("osrs_cil_fact_fkey");
  y.cilindro = t("osrs_num_cilindro");
  y.mes_ano_fabricacao = t("osrs_mes_ano_fabricacao");
  y.tage_fkey = t("osrs_tage_fkey");
  y.nbrt_fkey = t("osrs_nbrt_fkey");
  y.obs = t("osrs_obs_cilindro");
  y.ncon_fkey = t("osrs_ncon_fkey");
  y.origem_gas = t("osrs_cil_origem_gas");
  y.mes_ano_ultimo_teste = t("osrs_cil_mes_ano_ultimo_teste");
  y.aprovado = bit_of(rs, "osrs_aprovado");
  // osrs_pressao_normal and osrs_pressao_teste have no _cil_ in their names, unlike
  // osrs_cil_pressao_normal_un and osrs_cil_pressao_teste_un read further down; save_cylinder
  // writes the same four columns.
  y.pressao_normal = n("osrs_pressao_normal");
  y.pressao_teste = n("osrs_pressao_teste");
  y.qtde_lb = n("osrs_cil_qtde_agente_lb");
  y.qtde_kg = n("osrs_cil_qtde_agente_kg");
  y.min_lbs = n("osrs_cil_faixa_carregamento_min_lbs");
  y.min_kg = n("osrs_cil_faixa_carregamento_min_kg");
  y.max_lbs = n("osrs_cil_faixa_carregamento_max_lbs");
  y.max_kg = n("osrs_cil_faixa_carregamento_max_kg");
  y.temperatura = n("osrs_cil_temperatura_envase");
  y.pressao_envase = n("osrs_cil_pressao_envase");
  y.pressao_corrigida = n("osrs_cil_pressao_corrigida");
  y.vazio_lbs = n("osrs_cil_peso_vazio_lbs");
  y.vazio_kg = n("osrs_cil_peso_vazio_kg");
  y.vazio_conexao = n("osrs_cil_peso_vazio_conexao");
  y.cheio_conexao = n("osrs_cil_peso_cheio_conexao");
  y.cheio_sem_lbs = n("osrs_cil_peso_cheio_press_sem_conexao_lbs");
  y.cheio_sem_kg = n("osrs_cil_peso_cheio_press_sem_conexao_kg");
  y.envase_un = t("osrs_cil_pressao_envase_un");
  y.corrigida_un = t("osrs_cil_pressao_corrigida_un");
  y.normal_un = t("osrs_cil_pressao_normal_un");
  y.teste_un = t("osrs_cil_pressao_teste_un");
  // Stays empty for a unit with no instrument stored. Saving the record in that state leaves the
  // five test columns as they are.
  y.insmd_id = id_of(rs, "osrs_cil_insmd_id");
  y.insma_data = core::date_of(rs, "osrs_cil_insma_data");
  y.teste_data = core::date_of(rs, "osrs_cil_teste_data");
  y.teste_aprovado = bit_of(rs, "osrs_cil_teste_aprovado");
  y.tcpr_fkey = t("osrs_cil_tcpr_fkey");
  return y;
}

// Takes the complete record: apart from the test group, the columns are overwritten with what y
// holds, so a caller changing one field loads the cylinder first and passes the rest back
// unchanged.
SaveOutcome save_cylinder(db::Connection& c, const Cylinder& y,
                          const std::vector<std::string>& answers) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Identificacao_Cilindro.Gravar_Identificacao()");
  // For a deleted unit the UPDATE below would match no row, so its absence is caught here, before
  // anything is written.
  if (!lock_unit(c, y.pkey))
    return {false, "Este cilindro foi excluído por outro usuário. Nada foi gravado."};
  // The extinguisher columns a cylinder does not use are written empty; the test group only
  // with a detector.
  const std::vector<db::Value> values = {db::Value(y.pkey),
                                         text_or_null(y.epncl_fkey),
                                         text_or_null(y.fact_fkey),
                                         text_or_null(y.cil_fact_fkey),
                                         db::Value(vb::Trim(y.cilindro)),
                                         db::Value(y.mes_ano_fabricacao),
                                         text_or_null(y.tage_fkey),
                                         text_or_null(y.nbrt_fkey),
                                         db::Value(vb::Trim(y.obs)),
                                         number(y.pressao_normal),
                                         number(y.pressao_teste),
                                         text_or_null(y.ncon_fkey),
                                         flag(y.aprovado),
                                         number(y.qtde_lb),
                                         number(y.qtde_kg),
                                         number(y.min_lbs),
                                         number(y.min_kg),
                                         number(y.max_lbs),
                                         number(y.max_kg),
                                         number(y.temperatura),
                                         number(y.pressao_envase),
                                         number(y.pressao_corrigida),
                                         db::Value(y.origem_gas),
                                         number(y.vazio_lbs),
                                         number(y.vazio_kg),
                                         number(y.vazio_conexao),
                                         number(y.cheio_conexao),
                                         number(y.cheio_sem_lbs),
                                         number(y.cheio_sem_kg),
                                         db::Value(y.mes_ano_ultimo_teste),
                                         db::Value(y.envase_un),
                                         db::Value(y.corrigida_un),
                                         db::Value(y.normal_un),
                                         db::Value(y.teste_un),
                                         db::Value(y.insmd_id.has_value() ? 1 : 0),
                                         y.insmd_id ? db::Value(*y.insmd_id) : db::Value::null(),
                                         date_or_null(y.insma_data),
                                         bit_or_null(y.teste_aprovado),
                                         text_or_null(y.tcpr_fkey),
                                         date_or_null(y.teste_data)};
  // Parameters are positional: $n takes entry n - 1 of values, so a new column needs its value and
  // its number added together. $35 is 1 when y has an insmd_id and 0 otherwise. With 1, the five
  // CASE columns take $36 to $40, nulls included; with 0 they keep their stored values, so a save
  // without an instrument cannot clear an earlier test. The casts give PostgreSQL a type for
  // parameters that may be null.
  const std::string refused = update_unless_duplicate(
      c,
      "UPDATE OS_Itens_Retirada_Detail SET osrs_epncl_fkey = $2, osrs_fact_fkey = $3,"
      " osrs_cil_fact_fkey = $4, osrs_num_patrimonio = NULL, osrs_num_cilindro = $5,"
      " osrs_mes_ano_fabricacao = $6, osrs_tage_fkey = $7, osrs_nbrt_fkey = $8, osrs_vivi = '',"
      " osrs_capacidade_extintora = '', osrs_rastreabilidade_agente = '', osrs_componentes = '',"
      " osrs_obs_cilindro = $9, osrs_tara = 0, osrs_tara_aferida = 0, osrs_peso_cil_vazio = 0,"
      " osrs_peso_cil_cheio = 0, osrs_perda_massa = 0, osrs_volume = 0, osrs_capacidade_max = 0,"
      " osrs_pressao_normal = $10::numeric, osrs_pressao_teste = $11::numeric,"
      " osrs_exp_total = 0, osrs_exp_perm = 0, osrs_perc_deform = 0, osrs_exp_elast = 0,"
      " osrs_faixa_temp = '', osrs_ncon_fkey = $12, osrs_aprovado = $13,"
      " osrs_cil_qtde_agente_lb = $14::numeric, osrs_cil_qtde_agente_kg = $15::numeric,"
      " osrs_cil_faixa_carregamento_min_lbs = $16::numeric,"
      " osrs_cil_faixa_carregamento_min_kg = $17::numeric,"
      " osrs_cil_faixa_carregamento_max_lbs = $18::numeric,"
      " osrs_cil_faixa_carregamento_max_kg = $19::numeric,"
      " osrs_cil_temperatura_envase = $20::numeric, osrs_cil_pressao_envase = $21::numeric,"
      " osrs_cil_pressao_corrigida = $22::numeric, osrs_cil_origem_gas = $23,"
      " osrs_cil_peso_vazio_lbs = $24::numeric, osrs_cil_peso_vazio_kg = $25::numeric,"
      " osrs_cil_peso_vazio_conexao = $26::numeric, osrs_cil_peso_cheio_conexao = $27::numeric,"
      " osrs_cil_peso_cheio_press_sem_conexao_lbs = $28::numeric,"
      " osrs_cil_peso_cheio_press_sem_conexao_kg = $29::numeric, osrs_proxima_manutencao = NULL,"
      " osrs_cil_mes_ano_ultimo_teste = $30, osrs_ultimo_teste = NULL, osrs_proximo_teste = NULL,"
      " osrs_cil_pressao_envase_un = $31, osrs_cil_pressao_corrigida_un = $32,"
      " osrs_cil_pressao_normal_un = $33, osrs_cil_pressao_teste_un = $34,"
      " osrs_cil_insmd_id = CASE WHEN $35 = 1 THEN $36::integer ELSE osrs_cil_insmd_id END,"
      " osrs_cil_insma_data = CASE WHEN $35 = 1 THEN $37::timestamp ELSE osrs_cil_insma_data END,"
      " osrs_cil_teste_aprovado = CASE WHEN $35 = 1 THEN $38::smallint"
      " ELSE osrs_cil_teste_aprovado END,"
      " osrs_cil_tcpr_fkey = CASE WHEN $35 = 1 THEN $39::citext ELSE osrs_cil_tcpr_fkey END,"
      " osrs_cil_teste_data = CASE WHEN $35 = 1 THEN $40::timestamp ELSE osrs_cil_teste_data END"
      " WHERE osrs_pkey = $1",
      values);
  // A refused update ends the save before the answers are touched and before the commit, so the
  // columns and the answers change together or not at all.
  if (!refused.empty()) return {false, refused};
  replace_answers(c, y.pkey, answers);
  tx.commit();
  return {true, {}};
}

// A blank key returns an empty list without a query. Two rows with the same code show up as two
// equal entries, and part_number resolves both to the row with the lowest epncl_pkey.
std::vector<std::string> part_numbers(db::Connection& c, const std::string& fact_pkey) {
  if (vb::Trim(fact_pkey).empty()) return {};
  return core::first_column(c.open(
      "SELECT btrim(epncl_codigo::text) FROM Extin_Part_Number_Cilindro WHERE epncl_fact_fkey = $1"
      " ORDER BY epncl_codigo, epncl_pkey",
      {db::Value(fact_pkey)}));
}

// Both sides of the code comparison are trimmed, so a code as part_numbers lists it finds its row.
// fact_pkey is used as given.
std::optional<PartNumber> part_number(db::Connection& c, const std::string& fact_pkey,
                                      const std::string& code) {
  db::Recordset rs = c.open(
      "SELECT * FROM Extin_Part_Number_Cilindro WHERE epncl_fact_fkey = $1"
      " AND btrim(epncl_codigo::text) = btrim($2::text) ORDER BY epncl_pkey LIMIT 1",
      {db::Value(fact_pkey), db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  PartNumber p;
  p.pkey = core::trimmed(rs, "epncl_pkey");
  p.nbrt_fkey = core::trimmed(rs, "epncl_nbrt_fkey");
  // The range is stored twice, in lbs and in kg, and both are copied as they stand; nothing is
  // converted here.
  p.min_lbs = number_of(rs, "epncl_faixa_carregamento_min_lbs");
  p.min_kg = number_of(rs, "epncl_faixa_carregamento_min_kg");
  p.max_lbs = number_of(rs, "epncl_faixa_carregamento_max_lbs");
  p.max_kg = number_of(rs, "epncl_faixa_carregamento_max_kg");
  p.trabalho = number_of(rs, "epncl_pressao_trabalho");
  p.ensaio = number_of(rs, "epncl_pressao_ensaio");
  p.envase = number_of(rs, "epncl_pressao_envase");
  p.trabalho_un = core::trimmed(rs, "epncl_pressao_trabalho_un");
  p.ensaio_un = core::trimmed(rs, "epncl_pressao_ensaio_un");
  p.envase_un = core::trimmed(rs, "epncl_pressao_envase_un");
  p.insmd_id = id_of(rs, "epncl_insmd_id");
  return p;
}

// Lists the checks with chvr_uso_cilindro = 1 whatever the part number; the third column tells
// whether that part number's profile includes the check. With an empty key $1 <> '' is false, so
// the list comes back with nothing ticked. EXISTS yields true or false and never null, so to_bool
// always has a value to read.
std::vector<Check> cylinder_checks(db::Connection& c, const std::string& epncl_pkey) {
  db::Recordset rs = c.open(
      "SELECT chvr_pkey, chvr_desc, EXISTS (SELECT 1 FROM Extin_Perfis_Verificacoes_Cilindro"
      " WHERE $1 <> '' AND expvc_epncl_fkey = $1 AND expvc_chvr_fkey = chvr_pkey)"
      " FROM Check_List_Verificacoes WHERE chvr_uso_cilindro = 1 ORDER BY chvr_desc, chvr_pkey",
      {db::Value(vb::Trim(epncl_pkey))});
  std::vector<Check> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), rs.Fields(2).Value().to_bool()});
  return out;
}

// In SQL a null operand makes the whole || expression null, so name and model each have their own
// COALESCE: a missing model gives "NAME | " and not a null label.
std::vector<Entry> instruments(db::Connection& c) {
  return entries(c,
                 "SELECT COALESCE(btrim(insmd_nome::text), '') || ' | ' ||"
                 " COALESCE(btrim(insmd_modelo::text), ''), insmd_id::text FROM"
                 " Instrumento_Medicao ORDER BY insmd_nome, insmd_id");
}

// Keeps the column order of instruments, text first and key second, since both go through entries.
std::vector<Entry> operators(db::Connection& c) {
  return entries(c,
                 "SELECT btrim(tcpr_alia::text), tcpr_pkey FROM Techinical_Production"
                 " ORDER BY tcpr_alia, tcpr_pkey");
}

std::optional<Instrument> instrument(db::Connection& c, long insmd_id) {
  db::Recordset rs = c.open(
      "SELECT insmd_modelo, insmd_ponto_calibracao, insmd_numero_serie FROM Instrumento_Medicao"
      " WHERE insmd_id = $1",
      {db::Value(insmd_id)});
  if (rs.EOF_()) return std::nullopt;
  // The order has to follow the SELECT: model, calibration point, serial number.
  return Instrument{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

// With a date, finds the calibration of that day: both sides are cut to dates, so 14:30 matches
// one stored at 09:00. Without one, the IS NULL test lets all calibrations of the instrument
// through and the descending sort picks among them. insma_id settles equal timestamps in favour of
// the higher id.
std::optional<Calibration> calibration(db::Connection& c, long insmd_id,
                                       const std::optional<vb::DateTime>& date) {
  db::Recordset rs = c.open(
      "SELECT insma_data, insma_certificado_afericao_num, insma_validade"
      " FROM Instrumento_Medicao_Afericoes WHERE insma_insmd_id = $1"
      " AND ($2::timestamp IS NULL OR insma_data::date = $2::date)"
      " ORDER BY insma_data DESC, insma_id DESC LIMIT 1",
      {db::Value(insmd_id), date_or_null(date)});
  if (rs.EOF_()) return std::nullopt;
  return Calibration{core::date_of(rs, 0).value_or(vb::DateTime{}), core::trimmed(rs, 1),
                     core::date_of(rs, 2)};
}

// A missing unit and a unit without a stored date both give nullopt. Passed on to calibration,
// nullopt lifts the date filter instead of finding nothing, so a caller that needs the difference
// has to test for it first.
std::optional<vb::DateTime> stored_calibration_date(db::Connection& c,
                                                    const std::string& osrs_pkey) {
  db::Recordset rs =
      c.open("SELECT osrs_cil_insma_data FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = $1",
             {db::Value(osrs_pkey)});
  return rs.EOF_() ? std::nullopt : core::date_of(rs, 0);
}

}  // namespace services::inspection

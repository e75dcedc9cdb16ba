/*
 * Reads and writes the identified units of the service orders, together with the pick lists,
 * defaults and duplicate checks their entry needs. The functions keep no state and work on the
 * connection they are given. Saving, removing and setting the warranty date each run in a
 * transaction scope and commit as their last step, so an early return commits nothing. The
 * duplicate checks only look ahead: another workstation can write in between, so saving also turns
 * the database's own refusal into a message.
 */
#include "services/inspection/unit_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"
#include "services/inspection/store_values.h"

namespace services::inspection {

using namespace values;

// Brings an activity key to one form, upper case within braces, so that keys can be compared as
// text: " ab-1 " becomes "{AB-1}" and "{ab-1}" the same. An empty key stays empty and does not
// become "{}". Only the opening brace is looked at.
std::string activity_key(const std::string& key) {
  std::string k = vb::UCase(vb::Trim(key));
  if (!k.empty() && k.front() != '{') k = "{" + k + "}";
  return k;
}

// The inner join to the activities leaves out units that have none yet. The unit key at the end of
// the ordering keeps units with equal product and activity in a steady order.
std::vector<UnitRow> extinguisher_units(db::Connection& c, const std::string& oser_pkey) {
  std::vector<UnitRow> out;
  db::Recordset rs = c.open(
      "SELECT btrim(prod_bar__code::text), prod_desc, oper_desc, osrs_num_patrimonio,"
      " osrs_num_cilindro, osrs_vivi, osrt_pkey, osrs_pkey, osrs_oper_fkey, osrs_aprovado,"
      " osrt_prod_fkey, osrs_oser_fkey FROM OS_Itens_Retirada_Detail"
      " INNER JOIN OS_Itens_Retirada ON osrs_osrt_fkey = osrt_pkey"
      " INNER JOIN Product ON osrt_prod_fkey = prod_pkey"
      " INNER JOIN Operations_And_Activities ON osrs_oper_fkey = oper_pkey"
      " WHERE osrs_oser_fkey = $1 ORDER BY prod_desc, oper_desc, osrs_pkey",
      {db::Value(oser_pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    UnitRow r;
    // Fields are read by position, so a column added in the middle of the select list shifts every
    // index after it.
    r.code = core::text_of(rs, 0);
    r.equipment = core::text_of(rs, 1);
    r.activity_desc = core::text_of(rs, 2);
    r.patrimonio = core::text_of(rs, 3);
    r.cilindro = core::text_of(rs, 4);
    r.vivi = core::text_of(rs, 5);
    r.osrt_pkey = core::text_of(rs, 6);
    r.osrs_pkey = core::text_of(rs, 7);
    r.oper_fkey = core::text_of(rs, 8);
    // A null result is not a refusal, so the field is then left untouched; any number other than 0
    // counts as approved.
    const db::Value approved = rs.Fields(9).Value();
    if (!approved.is_null()) r.aprovado = approved.to_long() != 0;
    r.prod_fkey = core::text_of(rs, 10);
    r.oser_fkey = core::text_of(rs, 11);
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<OrderDates> order_dates(db::Connection& c, const std::string& oser_pkey) {
  db::Recordset rs = c.open(
      "SELECT oser_cust_fkey, oser_previsao_atendimento, oser_regi_date FROM OS"
      " WHERE oser_pkey = $1",
      {db::Value(oser_pkey)});
  // Only a missing order gives nullopt. An order without dates is still returned.
  if (rs.EOF_()) return std::nullopt;
  return OrderDates{core::trimmed(rs, 0), core::date_of(rs, 1), core::date_of(rs, 2)};
}

// This list and the three after it select the shown text first and the key second, the order
// entries() is given in each of them. Where texts can repeat, the key also closes the ordering, so
// equal texts do not change places between two loads.
std::vector<Entry> factories(db::Connection& c) {
  return entries(c, "SELECT fact_desc, fact_pkey FROM Factory ORDER BY fact_desc, fact_pkey");
}
// The text starts with the key, so key 7 with description "Rust" reads "7 - Rust". COALESCE keeps
// an entry without description as "7 - "; otherwise the null would swallow the whole text.
std::vector<Entry> nonconformities(db::Connection& c) {
  return entries(c,
                 "SELECT btrim(ncon_pkey::text) || ' - ' || COALESCE(ncon_desc, ''), ncon_pkey"
                 " FROM Nao_Conformidades ORDER BY ncon_pkey");
}
std::vector<Entry> agents(db::Connection& c) {
  return entries(c,
                 "SELECT tage_desc, tage_pkey FROM Extin_Tipo_Agente_Extintor"
                 " ORDER BY tage_desc, tage_pkey");
}
std::vector<Entry> norms(db::Connection& c) {
  return entries(c,
                 "SELECT nbrt_desc, nbrt_pkey FROM Normas_Tecnicas ORDER BY nbrt_desc, nbrt_pkey");
}

// An unknown or empty agent key gives an empty text, the same as an agent without a unit.
std::string agent_unit(db::Connection& c, const std::string& tage_pkey) {
  db::Recordset rs =
      c.open("SELECT tage_unidade FROM Extin_Tipo_Agente_Extintor WHERE tage_pkey = $1",
             {db::Value(tage_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Offers the manufacturer's own codes and the generic ones, which have no manufacturer and are
// marked with a leading "*". An own code "A10" and a generic "B20" give "*B20", "A10": in the byte
// order of the "C" collation the star comes before digits and letters. UNION folds repeated codes,
// and null codes drop out even after the star is added. project_code() reads the mark back.
std::vector<std::string> project_codes(db::Connection& c, const std::string& fact_pkey) {
  std::vector<std::string> out;
  // Without a manufacturer nothing is offered, not even the generic codes.
  if (vb::Trim(fact_pkey).empty()) return out;
  db::Recordset rs = c.open(
      "SELECT code FROM (SELECT btrim(ecpj_cod_projeto::text) AS code FROM Extin_Codigo_Projeto"
      " WHERE ecpj_fact_fkey = $1 UNION SELECT '*' || btrim(ecpj_cod_projeto::text)"
      " FROM Extin_Codigo_Projeto WHERE ecpj_fact_fkey IS NULL) codes"
      " WHERE code IS NOT NULL ORDER BY code COLLATE \"C\"",
      {db::Value(fact_pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(core::text_of(rs, 0));
  return out;
}

// Resolves an entry as project_codes() lists it. "*B20" looks for code B20 without a manufacturer,
// "A10" for that code under the given one. The star decides which, so pass the entry unchanged. If
// a code is stored more than once, the lowest key wins, which keeps the answer the same on each
// call.
std::optional<ProjectCode> project_code(db::Connection& c, const std::string& entry,
                                        const std::string& fact_pkey) {
  const bool generic = !entry.empty() && entry.front() == '*';
  db::Recordset rs = c.open(
      "SELECT ecpj_pkey, ecpj_tage_fkey, ecpj_nbrt_fkey, ecpj_capacidade_extintora,"
      " ecpj_carga_nominal, ecpj_pressao_normal_carreg, ecpj_pressao_teste_recip"
      " FROM Extin_Codigo_Projeto WHERE btrim(ecpj_cod_projeto::text) = btrim($1::text) AND"
      " (CASE WHEN $2 THEN ecpj_fact_fkey IS NULL ELSE ecpj_fact_fkey = $3 END)"
      " ORDER BY ecpj_pkey LIMIT 1",
      {db::Value(generic ? entry.substr(1) : entry), db::Value(generic), db::Value(fact_pkey)});
  if (rs.EOF_()) return std::nullopt;
  // The values fill the members of ProjectCode in their declared order; the first five are taken
  // by position in the select list and the two pressures by name.
  return ProjectCode{core::trimmed(rs, 0),
                     core::trimmed(rs, 1),
                     core::trimmed(rs, 2),
                     core::trimmed(rs, 3),
                     core::trimmed(rs, 4),
                     number_of(rs, "ecpj_pressao_normal_carreg"),
                     number_of(rs, "ecpj_pressao_teste_recip")};
}

// An unknown product gives default facts instead of an error, so the caller cannot tell it from a
// product whose columns are empty.
ProductFacts product_facts(db::Connection& c, const std::string& prod_pkey) {
  db::Recordset rs = c.open(
      "SELECT prod_desc, prod_tage_fkey, prod_extin_carga_nominal FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), core::trimmed(rs, 1), number_of(rs, "prod_extin_carga_nominal")};
}

// Returns all checks in use for extinguishers, and the flag marks those the profile contains.
// EXISTS keeps one line per check even when the profile holds it twice, which a join would not.
// Approved and refused units have separate profiles, so the same agent and activity can give other
// flags once the result changes.
std::vector<Check> extinguisher_checks(db::Connection& c, const std::string& tage_pkey,
                                       const std::string& oper_pkey, bool aprovado) {
  // One pass over the checks with the profile's rows beside them; no profile without both keys.
  db::Recordset rs = c.open(
      "SELECT chvr_pkey, chvr_desc, EXISTS (SELECT 1 FROM Extin_Perfis_Verificacoes"
      " WHERE $1 <> '' AND $2 <> '' AND expv_tage_fkey = $1 AND expv_oper_fkey = $2"
      " AND expv_aprovado = $3 AND expv_chvr_fkey = chvr_pkey)"
      " FROM Check_List_Verificacoes WHERE chvr_uso_extintor = 1 ORDER BY chvr_desc, chvr_pkey",
      {db::Value(vb::Trim(tage_pkey)), db::Value(vb::Trim(oper_pkey)),
       db::Value(aprovado ? 1 : 0)});
  std::vector<Check> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), rs.Fields(2).Value().to_bool()});
  return out;
}

// The query does not fold duplicates, so a check stored twice for the unit comes back twice.
std::vector<std::string> unit_answers(db::Connection& c, const std::string& osrs_pkey) {
  return core::first_column(c.open(
      "SELECT oirv_chvr_fkey FROM OS_Itens_Retirada_Detail_Verificacoes WHERE oirv_osrs_fkey = $1"
      " ORDER BY oirv_chvr_fkey",
      {db::Value(osrs_pkey)}));
}

// Reads by column name because d.* fixes no positions. The unit must still have its order; the
// project code is optional and its columns are then null.
std::optional<Unit> load_unit(db::Connection& c, const std::string& osrs_pkey) {
  db::Recordset rs = c.open(
      "SELECT d.*, ecpj_cod_projeto, ecpj_fact_fkey FROM OS_Itens_Retirada_Detail d"
      " INNER JOIN OS ON osrs_oser_fkey = oser_pkey"
      " LEFT JOIN Extin_Codigo_Projeto ON osrs_ecpj_fkey = ecpj_pkey WHERE osrs_pkey = $1",
      {db::Value(osrs_pkey)});
  if (rs.EOF_()) return std::nullopt;
  Unit u;
  const auto t = [&](const char* f) { return core::trimmed(rs, f); };
  u.pkey = t("osrs_pkey");
  u.oser_fkey = t("osrs_oser_fkey");
  u.fact_fkey = t("osrs_fact_fkey");
  u.ecpj_fkey = t("osrs_ecpj_fkey");
  u.ecpj_code = t("ecpj_cod_projeto");
  // A null manufacturer marks a generic code, but the outer join also leaves it null when the unit
  // has no project code. The flag therefore says something only beside a filled ecpj_code.
  u.ecpj_generic = rs.Fields("ecpj_fact_fkey").Value().is_null();
  u.tage_fkey = t("osrs_tage_fkey");
  u.nbrt_fkey = t("osrs_nbrt_fkey");
  u.ncon_fkey = t("osrs_ncon_fkey");
  u.patrimonio = t("osrs_num_patrimonio");
  u.cilindro = t("osrs_num_cilindro");
  u.mes_ano_fabricacao = t("osrs_mes_ano_fabricacao");
  u.vivi = t("osrs_vivi");
  u.capacidade = t("osrs_capacidade_extintora");
  u.rastreabilidade = t("osrs_rastreabilidade_agente");
  u.componentes = t("osrs_componentes");
  u.obs_cilindro = t("osrs_obs_cilindro");
  u.faixa_temp = t("osrs_faixa_temp");
  u.ultimo_teste = t("osrs_ultimo_teste");
  u.ultimo_teste_mes = t("osrs_ultimo_teste_mes");
  u.tara = number_of(rs, "osrs_tara");
  u.tara_aferida = number_of(rs, "osrs_tara_aferida");
  u.peso_vazio = number_of(rs, "osrs_peso_cil_vazio");
  u.peso_cheio = number_of(rs, "osrs_peso_cil_cheio");
  u.perda_massa = number_of(rs, "osrs_perda_massa");
  u.volume = number_of(rs, "osrs_volume");
  u.capacidade_max = number_of(rs, "osrs_capacidade_max");
  u.pressao_normal = number_of(rs, "osrs_pressao_normal");
  u.pressao_teste = number_of(rs, "osrs_pressao_teste");
  u.exp_total = number_of(rs, "osrs_exp_total");
  u.exp_perm = number_of(rs, "osrs_exp_perm");
  u.perc_deform = number_of(rs, "osrs_perc_deform");
  u.exp_elast = number_of(rs, "osrs_exp_elast");
  // An unset optional means that no result was recorded, which differs from 0, a refusal.
  const db::Value approved = rs.Fields("osrs_aprovado").Value();
  if (!approved.is_null()) u.aprovado = approved.to_long() != 0;
  u.sem_vivi = core::flag(rs, "osrs_sem_vivi");
  u.proxima_manutencao = core::date_of(rs, "osrs_proxima_manutencao");
  u.proximo_teste = core::date_of(rs, "osrs_proximo_teste");
  return u;
}

// Finds the latest earlier entry of the same equipment, by customer and product, to take defaults
// from. The asset number leads: with "P-100" and "CY9" given, only "P-100" is compared. The
// cylinder number counts only when the asset number is blank, and with both blank the customer's
// newest unit of that product is taken. Newest means the order's registration date, with undated
// orders last.
std::optional<PreviousUnit> previous_unit(db::Connection& c, const std::string& customer,
                                          const std::string& prod_pkey,
                                          const std::string& patrimonio,
                                          const std::string& cilindro,
                                          const std::string& current_unit) {
  // IS DISTINCT FROM is needed for a unit without a key yet: a blank key becomes null and then
  // excludes no unit, while a plain <> against null would exclude them all.
  db::Recordset rs = c.open(
      "SELECT d.*, ecpj_cod_projeto, epncl_codigo, EXTRACT(YEAR FROM COALESCE(oser_encerramento,"
      " oser_regi_date))::int AS order_year FROM OS_Itens_Retirada_Detail d"
      " INNER JOIN OS_Itens_Retirada ON osrs_osrt_fkey = osrt_pkey"
      " INNER JOIN OS ON osrs_oser_fkey = oser_pkey"
      " LEFT JOIN Extin_Codigo_Projeto ON osrs_ecpj_fkey = ecpj_pkey"
      " LEFT JOIN Extin_Part_Number_Cilindro ON osrs_epncl_fkey = epncl_pkey"
      " WHERE oser_cust_fkey = $1 AND osrt_prod_fkey = $2"
      " AND ($3 = '' OR osrs_num_patrimonio = $3)"
      " AND ($3 <> '' OR $4 = '' OR osrs_num_cilindro = $4)"
      " AND osrs_pkey IS DISTINCT FROM NULLIF($5, '')"
      " ORDER BY oser_regi_date DESC NULLS LAST, oser_pkey, osrs_pkey LIMIT 1",
      {db::Value(customer), db::Value(prod_pkey), db::Value(vb::Trim(patrimonio)),
       db::Value(vb::Trim(cilindro)), db::Value(vb::Trim(current_unit))});
  if (rs.EOF_()) return std::nullopt;
  PreviousUnit p;
  const auto t = [&](const char* f) { return core::trimmed(rs, f); };
  p.patrimonio = t("osrs_num_patrimonio");
  p.cilindro = t("osrs_num_cilindro");
  p.fact_fkey = t("osrs_fact_fkey");
  p.cil_fact_fkey = t("osrs_cil_fact_fkey");
  p.ecpj_code = t("ecpj_cod_projeto");
  p.epncl_code = t("epncl_codigo");
  p.mes_ano_fabricacao = t("osrs_mes_ano_fabricacao");
  p.mes_ano_ultimo_teste = t("osrs_cil_mes_ano_ultimo_teste");
  p.oper_fkey = t("osrs_oper_fkey");
  p.ultimo_teste = t("osrs_ultimo_teste");
  p.ultimo_teste_mes = t("osrs_ultimo_teste_mes");
  p.capacidade = t("osrs_capacidade_extintora");
  p.rastreabilidade = t("osrs_rastreabilidade_agente");
  p.nbrt_fkey = t("osrs_nbrt_fkey");
  p.obs = t("osrs_obs_cilindro");
  p.tara = number_of(rs, "osrs_tara");
  p.peso_vazio = number_of(rs, "osrs_peso_cil_vazio");
  p.peso_cheio = number_of(rs, "osrs_peso_cil_cheio");
  p.qtde_lb = number_of(rs, "osrs_cil_qtde_agente_lb");
  p.qtde_kg = number_of(rs, "osrs_cil_qtde_agente_kg");
  p.aprovado = bit_of(rs, "osrs_aprovado");
  // The year comes from the order's closing date, or from its registration if it is still open; 0
  // means that neither is known.
  const db::Value year = rs.Fields("order_year").Value();
  p.order_year = year.is_null() ? 0 : static_cast<int>(year.to_long());
  return p;
}

// A seal is looked for in all orders, not just the unit's own, and the unit itself is left out so
// that it can be saved again with its seal. A blank seal never counts as taken.
bool seal_taken(db::Connection& c, const std::string& seal, const std::string& current_unit) {
  const std::string s = vb::Trim(seal);
  if (s.empty()) return false;
  return !c.open(
               "SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_vivi = $1"
               " AND osrs_pkey IS DISTINCT FROM NULLIF($2, '') LIMIT 1",
               {db::Value(s), db::Value(vb::Trim(current_unit))})
              .EOF_();
}

// Unlike a seal, a number has to be unique only within one order. Blank numbers may repeat, and
// the current unit does not clash with itself.
bool number_taken(db::Connection& c, NumberKind kind, const std::string& oser_pkey,
                  const std::string& value, const std::string& current_unit) {
  const std::string v = vb::Trim(value);
  if (v.empty()) return false;
  // The defaults serve the asset number and the hose identification, which share one column; the
  // cylinder kinds replace it.
  const char* column = "osrs_num_patrimonio";
  const char* filter = "";
  // Each kind compares only with the rows it competes with. Cylinder numbers look at the whole
  // order, while the cylinder screen passes over rows whose osrs_previsto is set. Asset numbers
  // look at rows without a hose service type and hose identifications at rows where it is not
  // null, so a hose and an extinguisher may carry the same text.
  switch (kind) {
    case NumberKind::CylinderNumber:
      column = "osrs_num_cilindro";
      break;
    case NumberKind::CylinderScreenNumber:
      column = "osrs_num_cilindro";
      filter = " AND COALESCE(osrs_previsto, 0) = 0";
      break;
    case NumberKind::AssetNumber:
      filter = " AND COALESCE(osrs_mang_tipo_servico, '') = ''";
      break;
    case NumberKind::HoseIdentification:
      filter = " AND osrs_mang_tipo_servico IS NOT NULL";
      break;
  }
  // Every save stores the numbers trimmed, so the column is compared as it stands.
  const std::string sql =
      std::string("SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_oser_fkey = $1 AND ") +
      column + " = $2" + filter + " AND osrs_pkey IS DISTINCT FROM NULLIF($3, '') LIMIT 1";
  return !c.open(sql, {db::Value(oser_pkey), db::Value(v), db::Value(vb::Trim(current_unit))})
              .EOF_();
}

// The steps depend on their order: lock the unit, update it, replace its answers, commit. Both
// refusals return before the commit, so the fields and the answers are stored together or not at
// all.
SaveOutcome save_extinguisher(db::Connection& c, const UnitSave& save) {
  const Unit& u = save.unit;
  Marn_Generic::TransactionScope tx(c, "frmOS_Identificacao.Gravar_Identificacao()");
  // The lock also shows whether the unit still exists. Without it, an update of a deleted unit
  // would change no row and raise no error, and its answers would then be written for nothing.
  if (!lock_unit(c, u.pkey))
    return {false, "Este equipamento foi excluído por outro usuário. Nada foi gravado."};
  // The position in this list is the placeholder number in the statement, from $1 for the project
  // code to $34 for the unit's key. A new column therefore has to be added in both places at the
  // same position. An unset result is stored as 0, so after a save the unit no longer counts as
  // having none.
  const std::vector<db::Value> values = {text_or_null(u.ecpj_fkey),
                                         text_or_null(u.fact_fkey),
                                         db::Value(vb::Trim(u.patrimonio)),
                                         db::Value(vb::Trim(u.cilindro)),
                                         db::Value(u.mes_ano_fabricacao),
                                         text_or_null(u.tage_fkey),
                                         text_or_null(u.nbrt_fkey),
                                         db::Value(vb::Trim(u.vivi)),
                                         db::Value(vb::Trim(u.capacidade)),
                                         db::Value(vb::Trim(u.rastreabilidade)),
                                         db::Value(vb::Trim(u.componentes)),
                                         db::Value(vb::Trim(u.obs_cilindro)),
                                         number(u.tara),
                                         number(u.tara_aferida),
                                         number(u.peso_vazio),
                                         number(u.peso_cheio),
                                         number(u.perda_massa),
                                         number(u.volume),
                                         number(u.capacidade_max),
                                         number(u.pressao_normal),
                                         number(u.pressao_teste),
                                         number(u.exp_total),
                                         number(u.exp_perm),
                                         number(u.perc_deform),
                                         number(u.exp_elast),
                                         db::Value(vb::Trim(u.faixa_temp)),
                                         text_or_null(u.ncon_fkey),
                                         db::Value(u.aprovado.value_or(false) ? 1 : 0),
                                         date_or_null(u.proxima_manutencao),
                                         text_or_null(u.ultimo_teste),
                                         text_or_null(u.ultimo_teste_mes),
                                         date_or_null(u.proximo_teste),
                                         db::Value(u.sem_vivi ? 1 : 0),
                                         db::Value(u.pkey)};
  const std::string refused = update_unless_duplicate(
      c,
      "UPDATE OS_Itens_Retirada_Detail SET osrs_ecpj_fkey = $1, osrs_fact_fkey = $2,"
      " osrs_num_patrimonio = $3, osrs_num_cilindro = $4, osrs_mes_ano_fabricacao = $5,"
      " osrs_tage_fkey = $6, osrs_nbrt_fkey = $7, osrs_vivi = $8,"
      " osrs_capacidade_extintora = $9, osrs_rastreabilidade_agente = $10,"
      " osrs_componentes = $11, osrs_obs_cilindro = $12, osrs_tara = $13::numeric,"
      " osrs_tara_aferida = $14::numeric, osrs_peso_cil_vazio = $15::numeric,"
      " osrs_peso_cil_cheio = $16::numeric, osrs_perda_massa = $17::numeric,"
      " osrs_volume = $18::numeric, osrs_capacidade_max = $19::numeric,"
      " osrs_pressao_normal = $20::numeric, osrs_pressao_teste = $21::numeric,"
      " osrs_exp_total = $22::numeric, osrs_exp_perm = $23::numeric,"
      " osrs_perc_deform = $24::numeric, osrs_exp_elast = $25::numeric,"
      " osrs_faixa_temp = $26, osrs_ncon_fkey = $27, osrs_aprovado = $28,"
      " osrs_proxima_manutencao = $29, osrs_ultimo_teste = $30, osrs_ultimo_teste_mes = $31,"
      " osrs_proximo_teste = $32, osrs_sem_vivi = $33 WHERE osrs_pkey = $34",
      values);
  // A text here means that a unique index refused the row. It goes to the user as it is, and the
  // answers are left alone.
  if (!refused.empty()) return {false, refused};
  replace_answers(c, u.pkey, save.answers);
  tx.commit();
  return {true, {}};
}

// Deletes the unit, then what hangs on it, and lowers the quantity of its item, all in one
// transaction. RETURNING hands over the item's key from the deleted row itself, so no separate
// read is needed beforehand.
bool remove_unit(db::Connection& c, UnitKind kind, const std::string& osrs_pkey,
                 const std::string& source) {
  Marn_Generic::TransactionScope tx(c, source);
  db::Recordset unit =
      c.open("DELETE FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = $1 RETURNING osrs_osrt_fkey",
             {db::Value(osrs_pkey)});
  // When the unit is already gone the quantity must stay as it is, or two workstations removing
  // the same unit would lower it twice.
  if (unit.EOF_()) return false;
  // The item loses one from its quantity at the end: 3 becomes 2, while 0 or null ends at 0, since
  // GREATEST stops it from going negative.
  const std::string item = core::text_of(unit, 0);
  if (kind != UnitKind::Hose)
    c.execute("DELETE FROM OS_Itens_Retirada_Detail_Verificacoes WHERE oirv_osrs_fkey = $1",
              {db::Value(osrs_pkey)});
  // Only cylinders have service rows to delete, in addition to the checks they share with
  // extinguishers.
  if (kind == UnitKind::Cylinder)
    c.execute("DELETE FROM OS_Itens_Retirada_Detail_Servico_Cilindro WHERE ordsc_osrs_fkey = $1",
              {db::Value(osrs_pkey)});
  // Relative, so another workstation's change of the quantity meanwhile is kept.
  c.execute(
      "UPDATE OS_Itens_Retirada SET osrt_qtde_retirada = GREATEST(COALESCE(osrt_qtde_retirada, 0)"
      " - 1, 0) WHERE osrt_pkey = $1",
      {db::Value(item)});
  tx.commit();
  return true;
}

// An order key covers the units of that order that have an activity; a unit key covers that one
// unit, with or without an activity. If both are given, both sets are updated, and if both are
// blank no row is.
void update_warranty_base(db::Connection& c, const std::string& oser_pkey,
                          const std::string& osrs_pkey) {
  // A unit of the carried-warranty activity takes the forecast date of the same physical unit's
  // last other service at the customer (same product and cylinder number) opened no later
  // than its own order; every other unit, and one with no such service, its own order's.
  Marn_Generic::TransactionScope tx(c, "frmOS_Identificacao.Atualizar_Data_Base_Garantia()");
  // The subquery yields null for every other activity, so COALESCE falls back to the unit's own
  // order, as it does when the order found has no forecast date. For an order opened on 10 May
  // with earlier services of 1 February and 1 April, the April forecast is taken. An order without
  // an opening date sets no upper limit. Activity keys may be stored with or without braces, so
  // both forms are compared, in upper case; the constant has to be upper case too.
  c.execute(
      "UPDATE OS_Itens_Retirada_Detail d SET osrs_extin_data_base_garantia = COALESCE(("
      " SELECT o2.oser_previsao_atendimento FROM OS_Itens_Retirada_Detail d2"
      " INNER JOIN OS_Itens_Retirada r2 ON d2.osrs_osrt_fkey = r2.osrt_pkey"
      " INNER JOIN OS o2 ON d2.osrs_oser_fkey = o2.oser_pkey"
      " WHERE upper(d.osrs_oper_fkey::text) IN ($3, btrim($3, '{}'))"
      " AND d2.osrs_oser_fkey <> d.osrs_oser_fkey AND d2.osrs_oper_fkey IS NOT NULL"
      " AND upper(d2.osrs_oper_fkey::text) NOT IN ($3, btrim($3, '{}'))"
      " AND r2.osrt_prod_fkey = r.osrt_prod_fkey"
      " AND d2.osrs_num_cilindro = d.osrs_num_cilindro"
      " AND o2.oser_cust_fkey = o.oser_cust_fkey"
      " AND (o.oser_abertura IS NULL OR o2.oser_abertura <= o.oser_abertura)"
      " ORDER BY o2.oser_abertura DESC NULLS LAST, o2.oser_pkey LIMIT 1),"
      " o.oser_previsao_atendimento)"
      " FROM OS_Itens_Retirada r, OS o WHERE d.osrs_osrt_fkey = r.osrt_pkey"
      " AND d.osrs_oser_fkey = o.oser_pkey AND (($1 <> '' AND d.osrs_oser_fkey = $1"
      " AND d.osrs_oper_fkey IS NOT NULL) OR ($2 <> '' AND d.osrs_pkey = $2))",
      {db::Value(vb::Trim(oser_pkey)), db::Value(vb::Trim(osrs_pkey)),
       db::Value(std::string(kActivityWarrantyCarried))});
  tx.commit();
}

}  // namespace services::inspection

namespace services::inspection::values {

// Runs the statement and returns an empty text on success or the message for the user on a
// duplicate. PostgreSQL refuses all further work in a transaction after an error, so the savepoint
// confines the failure and leaves the caller's transaction usable. An update that matches no row
// also counts as success, which is why callers have to make sure that the row exists.
std::string update_unless_duplicate(db::Connection& c, const std::string& sql,
                                    const std::vector<db::Value>& values) {
  try {
    c.with_savepoint([&] { c.execute(sql, values); });
  } catch (const db::Error& e) {
    // 23505 is the SQLSTATE of a unique violation. Any other error goes on to the caller and is
    // not presented as a duplicate.
    if (e.sqlstate() != "23505") throw;
    // The server's message names the violated index, and that name tells which number clashed.
    // Renaming an index changes the outcome here, and a violation that fits neither test is
    // reported as a repeated asset number, so a new unique index on the table needs its own
    // branch.
    const std::string& m = e.server_message();
    if (m.find("osrs_vivi") != std::string::npos)
      return "Este selo já foi utilizado em outro lançamento!";
    if (m.find("osrs_num_cilindro_order") != std::string::npos)
      return "Já existe um lançamento nesta mesma OS com este mesmo número de cilindro!";
    return "Já existe um lançamento nesta mesma OS com este mesmo número de patrimônio!";
  }
  return {};
}

}  // namespace services::inspection::values

/*
 * Reads and writes equipment and operator records over the session's connection, turning rows into
 * plain structs and back. A load reads the record first and then one query per link list; a save
 * or delete opens a transaction scope, changes the record, then its links, and commits last.
 * Equipment and operators share the link table Our_Equipments_Techinical_Production, so saving one
 * side changes what the other side loads. equipment_key and operator_key build the keys that the
 * other functions take. The delete functions do not consult equipment_uses or operator_uses, so
 * that check belongs to the caller.
 */
#include "production/routings/equipment_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace production::routings {
namespace {

// Asked of the session on each call, so nothing here keeps a connection from one call to the next.
db::Connection& conn() { return Session().Connection(); }

// Stores an empty optional key as NULL; load_operator turns the NULL back into "", so "" survives
// a save and a load unchanged.
db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

// Shift columns as the lists show them.
constexpr const char* kShiftColumns =
    "turn_pkey, btrim(COALESCE(turn_desc::text, '')), COALESCE(to_char(turn_inicio, 'HH24:MI'),"
    " ''), COALESCE(to_char(turn_fim, 'HH24:MI'), ''), COALESCE(turn_domingo, 0) <> 0,"
    " COALESCE(turn_segunda, 0) <> 0, COALESCE(turn_terca, 0) <> 0, COALESCE(turn_quarta, 0) <> 0,"
    " COALESCE(turn_quinta, 0) <> 0, COALESCE(turn_sexta, 0) <> 0, COALESCE(turn_sabado, 0) <> 0";

// Reads by position, so the column order in kShiftColumns and the indexes here must change
// together. All three shift queries in this file rely on the pair.
Shift shift_of(const db::Recordset& rs) {
  Shift s{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2), core::text_of(rs, 3)};
  // The days follow the four text columns: days[0] is column 4, turn_domingo, and days[6] is
  // column 10, turn_sabado.
  for (int d = 0; d < 7; ++d) s.days[d] = rs.Fields(4 + d).Value().to_bool();
  return s;
}

// One place where a key may be referenced: the table and column to probe, and the caption to
// report if a row is found.
struct Use {
  const char* table;
  const char* column;
  const char* caption;
};

// The captions of the uses whose table holds the key; a table or column this database lacks
// is skipped.
std::vector<std::string> uses_of(const std::string& key, std::initializer_list<Use> uses) {
  std::vector<std::string> out;
  db::Connection& c = conn();
  for (const Use& use : uses) {
    // PostgreSQL keeps unquoted names in lower case, so Process_Flow has to be looked up as
    // process_flow. Without this probe, the query below would fail on a database that lacks the
    // table or column.
    db::Recordset present = c.open(
        "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
        " AND table_name = lower($1) AND column_name = lower($2)",
        {db::Value(use.table), db::Value(use.column)});
    if (present.EOF_()) continue;
    // Names come from the callers' fixed lists, never from input.
    db::Recordset used =
        c.open(std::string("SELECT 1 FROM ") + use.table + " WHERE " + use.column + " = $1 LIMIT 1",
               {db::Value(key)});
    // One row is enough, so a key used a thousand times in a table still adds its caption once.
    // Captions come out in the order of the caller's list.
    if (!used.EOF_()) out.emplace_back(use.caption);
  }
  return out;
}

// Expects a query with the key in the first column and the text to show in the second, and keeps
// the query's row order. It takes no parameters, so it suits fixed statements only.
std::vector<Choice> choices(const std::string& sql) {
  std::vector<Choice> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  }
  return out;
}

}  // namespace

// --- Equipment -----------------------------------------------------------------------------

std::string equipment_key(const std::string& code) {
  // Blanks are trimmed before filling so they do not count towards the four characters: with
  // company code "01", the code " 12 " gives "010012".
  return Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(code), 4);
}

// The lists come through inner joins, so a link whose operator, activity or shift row no longer
// exists is left out. Passing the result to save_equipment then removes such a link for good,
// because the save rewrites the lists from the struct.
std::optional<Equipment> load_equipment(const std::string& key) {
  db::Connection& c = conn();
  // NULLs become "", 0 or false in the SQL, so the conversions below have a value to work on. The
  // amounts are cut to two decimals just as save_equipment cuts them, so loading and saving again
  // does not change them.
  db::Recordset rs = c.open(
      "SELECT COALESCE(ouqu_code::text, ''), btrim(COALESCE(ouqu_desc::text, '')),"
      " btrim(COALESCE(ouqu_memo::text, '')), trunc(COALESCE(ouqu_custo_hora, 0), 2),"
      " trunc(COALESCE(ouqu_tripulacao, 0), 2), COALESCE(ouqu_inativo, 0) <> 0"
      " FROM Our_Equipments WHERE ouqu_pkey = $1",
      {db::Value(key)});
  // An unknown key ends here before any list is read; an equipment without links comes back with
  // empty lists instead.
  if (rs.EOF_()) return std::nullopt;
  Equipment e;
  e.code = core::text_of(rs, 0);
  e.desc = core::text_of(rs, 1);
  e.memo = core::text_of(rs, 2);
  e.hour_cost = rs.Fields(3).Value().to_currency();
  e.crew = rs.Fields(4).Value().to_currency();
  e.inactive = rs.Fields(5).Value().to_bool();
  // The holder flag belongs to the link and not to the operator, so one operator can be holder on
  // one equipment and not on another. A NULL outc_default counts as false.
  for (db::Recordset o =
           c.open("SELECT outc_tcpr_fkey, btrim(COALESCE(tcpr_alia::text, '')),"
                  " COALESCE(outc_default, 0) <> 0 FROM Our_Equipments_Techinical_Production"
                  " INNER JOIN Techinical_Production ON outc_tcpr_fkey = tcpr_pkey"
                  " WHERE outc_ouqu_fkey = $1 ORDER BY outc_pkey",
                  {db::Value(key)});
       !o.EOF_(); o.MoveNext()) {
    e.operators.push_back(
        {core::text_of(o, 0), core::text_of(o, 1), o.Fields(2).Value().to_bool()});
  }
  for (db::Recordset a =
           c.open("SELECT ouop_oper_fkey, btrim(COALESCE(oper_desc::text, ''))"
                  " FROM Our_Equipments_Activities INNER JOIN Operations_And_Activities"
                  " ON ouop_oper_fkey = oper_pkey WHERE ouop_ouqu_fkey = $1 ORDER BY ouop_pkey",
                  {db::Value(key)});
       !a.EOF_(); a.MoveNext()) {
    e.activities.push_back({core::text_of(a, 0), core::text_of(a, 1)});
  }
  // The link row holds only the two keys, so description, times and days come from Turnos and a
  // changed shift shows at the next load.
  for (db::Recordset s = c.open(std::string("SELECT ") + kShiftColumns +
                                    " FROM Our_Equipments_Turnos INNER JOIN Turnos"
                                    " ON outu_turn_fkey = turn_pkey WHERE outu_ouqu_fkey = $1"
                                    " ORDER BY turn_inicio, turn_pkey",
                                {db::Value(key)});
       !s.EOF_(); s.MoveNext()) {
    e.shifts.push_back(shift_of(s));
  }
  return e;
}

// The answer can be outdated by the time of a save; the ON CONFLICT clause in save_equipment still
// catches a key taken in between.
bool equipment_exists(const std::string& key) {
  return !conn().open("SELECT 1 FROM Our_Equipments WHERE ouqu_pkey = $1", {db::Value(key)}).EOF_();
}

// Only whether current_key is empty matters; both branches write under key. The update leaves
// ouqu_ente and ouqu_code alone, so e.code counts only for a new equipment. The three lists
// replace what is stored, so the caller must pass them complete: an empty vector removes all links
// of that kind.
std::int64_t save_equipment(const std::string& current_key, const std::string& key,
                            const Equipment& e) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmCadOurEquipments.VoqSave()");
  const std::string desc = vb::Trim(e.desc);
  const std::string memo = vb::Trim(e.memo);
  std::int64_t changed = 0;
  if (current_key.empty()) {
    // DO NOTHING turns a taken key into a count of 0 instead of an error. The code gets the same
    // trim and fill as in equipment_key, so "12" is stored as "0012" and agrees with the end of a
    // key built there. The amounts are cut, not rounded: 10.999 is stored as 10.99.
    changed = c.execute(
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_ente, ouqu_code, ouqu_desc, ouqu_memo,"
        " ouqu_custo_hora, ouqu_tripulacao, ouqu_inativo) VALUES ($1, $2, $3, $4, $5,"
        " trunc($6::numeric, 2), trunc($7::numeric, 2), $8) ON CONFLICT (ouqu_pkey) DO NOTHING",
        {db::Value(key), db::Value(Session().CompanyCode),
         db::Value(Voq_Proc::ZeroFill(vb::Trim(e.code), 4)), db::Value(desc), db::Value(memo),
         db::Value(e.hour_cost), db::Value(e.crew), db::Value(e.inactive ? 1 : 0)});
  } else {
    changed = c.execute(
        "UPDATE Our_Equipments SET ouqu_desc = $2, ouqu_memo = $3,"
        " ouqu_custo_hora = trunc($4::numeric, 2), ouqu_tripulacao = trunc($5::numeric, 2),"
        " ouqu_inativo = $6 WHERE ouqu_pkey = $1",
        {db::Value(key), db::Value(desc), db::Value(memo), db::Value(e.hour_cost),
         db::Value(e.crew), db::Value(e.inactive ? 1 : 0)});
  }
  // Going on would touch links of a record this call did not write: after a refused insert, the
  // deletes below would wipe the lists of the equipment that already has the key.
  if (changed == 0) {
    tx.rollback();
    return 0;
  }
  // The row written above stays locked until the commit: a second workstation saving the same
  // equipment waits here and then rewrites the whole lists, never half of them.
  c.execute("DELETE FROM Our_Equipments_Techinical_Production WHERE outc_ouqu_fkey = $1",
            {db::Value(key)});
  for (const EquipmentOperator& o : e.operators) {
    // Each save gives the links new keys through NEWID(), so an outc_pkey read earlier must not be
    // kept as a lasting reference.
    c.execute(
        "INSERT INTO Our_Equipments_Techinical_Production (outc_pkey, outc_ouqu_fkey,"
        " outc_tcpr_fkey, outc_default) VALUES (NEWID(), $1, $2, $3)",
        {db::Value(key), db::Value(o.key), db::Value(o.holder ? 1 : 0)});
  }
  c.execute("DELETE FROM Our_Equipments_Activities WHERE ouop_ouqu_fkey = $1", {db::Value(key)});
  for (const EquipmentActivity& a : e.activities) {
    // The parameters are in the opposite order to the operator links above: $1 is the activity and
    // $2 the equipment.
    c.execute(
        "INSERT INTO Our_Equipments_Activities (ouop_pkey, ouop_oper_fkey, ouop_ouqu_fkey)"
        " VALUES (NEWID(), $1, $2)",
        {db::Value(a.key), db::Value(key)});
  }
  c.execute("DELETE FROM Our_Equipments_Turnos WHERE outu_ouqu_fkey = $1", {db::Value(key)});
  for (const Shift& s : e.shifts) {
    // Only the shift's key is stored. Times or days changed in the struct do not reach Turnos.
    c.execute("INSERT INTO Our_Equipments_Turnos (outu_ouqu_fkey, outu_turn_fkey) VALUES ($1, $2)",
              {db::Value(key), db::Value(s.key)});
  }
  // Until this point other connections still see the old record with its old lists.
  tx.commit();
  return changed;
}

// Deletes the record first, so it queues on the same row lock as a concurrent save of that
// equipment. The link deletes and the commit run even when no record was found, which clears
// leftover links of the key. The result counts the record only, not its links.
std::int64_t delete_equipment(const std::string& key) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmCadOurEquipments.VoqDelete()");
  const std::int64_t deleted =
      c.execute("DELETE FROM Our_Equipments WHERE ouqu_pkey = $1", {db::Value(key)});
  c.execute("DELETE FROM Our_Equipments_Techinical_Production WHERE outc_ouqu_fkey = $1",
            {db::Value(key)});
  c.execute("DELETE FROM Our_Equipments_Activities WHERE ouop_ouqu_fkey = $1", {db::Value(key)});
  c.execute("DELETE FROM Our_Equipments_Turnos WHERE outu_ouqu_fkey = $1", {db::Value(key)});
  tx.commit();
  return deleted;
}

// The three link tables are not probed, so an equipment that merely has operators, activities or
// shifts yields an empty list; delete_equipment removes those links itself.
std::vector<std::string> equipment_uses(const std::string& key) {
  return uses_of(
      key, {{"Process_Flow", "prfl_ouqu_fkey", "rotas críticas"},
            {"Process_Flow_Report", "flcr_ouqu_fkey", "fichas circulantes"},
            {"Production_Order_Moviment_Detail", "prmd_ouqu_fkey", "apontamentos de produção"}});
}

// The key as second sort column gives operators with the same alias a fixed order.
std::vector<Choice> operator_choices() {
  return choices(
      "SELECT tcpr_pkey, btrim(COALESCE(tcpr_alia::text, '')) FROM Techinical_Production"
      " ORDER BY tcpr_alia, tcpr_pkey");
}

// Returns whole shifts instead of plain choices, so times and days are at hand without a second
// query. turn_padrao only sorts the rows and is not returned.
std::vector<Shift> shift_choices() {
  std::vector<Shift> out;
  for (db::Recordset rs = conn().open(std::string("SELECT ") + kShiftColumns +
                                      " FROM Turnos ORDER BY turn_padrao, turn_inicio, turn_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(shift_of(rs));
  }
  return out;
}

// Reads the same columns as load_equipment, so the result can go straight into Equipment::shifts.
std::optional<Shift> load_shift(const std::string& key) {
  db::Recordset rs =
      conn().open(std::string("SELECT ") + kShiftColumns + " FROM Turnos WHERE turn_pkey = $1",
                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return shift_of(rs);
}

// --- Operators -----------------------------------------------------------------------------

std::string operator_key(const std::string& employee_code) {
  // With company "01" and site "001", the employee code "45" gives "010010000045".
  return Session().CompanyCode + Session().SiteCode +
         Voq_Proc::ZeroFill(vb::Trim(employee_code), 7);
}

// The counterpart of load_equipment, with the same inner joins and the same loss of links whose
// other end is gone. NULL status and supplier keys come back as "".
std::optional<OperatorRecord> load_operator(const std::string& key) {
  db::Connection& c = conn();
  db::Recordset rs = c.open(
      "SELECT COALESCE(tcpr_alia::text, ''), btrim(COALESCE(tcpr_chave::text, '')),"
      " COALESCE(tcpr_os_apontamento, 0) <> 0, COALESCE(tcpr_os_conferencia, 0) <> 0,"
      " btrim(COALESCE(tcpr_osst_fkey::text, '')), btrim(COALESCE(tcpr_dist_fkey::text, ''))"
      " FROM Techinical_Production WHERE tcpr_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  OperatorRecord r;
  r.alias = core::text_of(rs, 0);
  r.prefix = core::text_of(rs, 1);
  r.work_appointments = rs.Fields(2).Value().to_bool();
  r.check_appointments = rs.Fields(3).Value().to_bool();
  r.status_key = core::text_of(rs, 4);
  r.supplier_key = core::text_of(rs, 5);
  // These are the rows that load_equipment reads as operators, seen from the other side. The dash
  // is added even without a memo, so a name "Forno" alone reads "Forno-".
  for (db::Recordset e =
           c.open("SELECT outc_ouqu_fkey, btrim(COALESCE(ouqu_desc::text, '')) || '-' ||"
                  " btrim(COALESCE(ouqu_memo::text, '')), COALESCE(outc_default, 0) <> 0"
                  " FROM Our_Equipments_Techinical_Production INNER JOIN Our_Equipments"
                  " ON outc_ouqu_fkey = ouqu_pkey WHERE outc_tcpr_fkey = $1 ORDER BY outc_pkey",
                  {db::Value(key)});
       !e.EOF_(); e.MoveNext()) {
    r.equipment.push_back(
        {core::text_of(e, 0), core::text_of(e, 1), e.Fields(2).Value().to_bool()});
  }
  // An operator's activities have their own link table and do not depend on those of the
  // equipment.
  for (db::Recordset a =
           c.open("SELECT oper_pkey, btrim(COALESCE(oper_desc::text, ''))"
                  " FROM Techinical_Production_Activities INNER JOIN Operations_And_Activities"
                  " ON tpop_oper_fkey = oper_pkey WHERE tpop_tcpr_fkey = $1 ORDER BY tpop_pkey",
                  {db::Value(key)});
       !a.EOF_(); a.MoveNext()) {
    r.activities.push_back({core::text_of(a, 0), core::text_of(a, 1)});
  }
  return r;
}

// Employee and operator share one key, so this can name an employee who has no operator record
// yet.
std::optional<EmployeeName> load_employee(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(empl_code::text, ''), COALESCE(empl_desc::text, '') FROM Employee"
      " WHERE empl_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return EmployeeName{core::text_of(rs, 0), core::text_of(rs, 1)};
}

// One upsert serves new and existing operators. Its SELECT yields a row only while the employee
// exists, so without one even an existing operator is not updated. tcpr_expo_date is set to NULL
// on both paths, so no earlier value survives a save. Both lists replace what is stored and must
// be passed complete.
std::int64_t save_operator(const std::string& key, const OperatorRecord& r) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmCadTechinical_Production.VoqSave()");
  // An operator exists only for an employee of the same key; the upsert locks the row, so a
  // second workstation saving the same operator waits and then writes its whole version.
  const std::int64_t changed = c.execute(
      "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia, tcpr_chave, tcpr_os_apontamento,"
      " tcpr_os_conferencia, tcpr_expo_date, tcpr_osst_fkey, tcpr_dist_fkey)"
      " SELECT $1, $2, $3, $4, $5, NULL, $6, $7 FROM Employee WHERE empl_pkey = $1"
      " ON CONFLICT (tcpr_pkey) DO UPDATE SET tcpr_alia = EXCLUDED.tcpr_alia,"
      " tcpr_chave = EXCLUDED.tcpr_chave, tcpr_os_apontamento = EXCLUDED.tcpr_os_apontamento,"
      " tcpr_os_conferencia = EXCLUDED.tcpr_os_conferencia, tcpr_expo_date = NULL,"
      " tcpr_osst_fkey = EXCLUDED.tcpr_osst_fkey, tcpr_dist_fkey = EXCLUDED.tcpr_dist_fkey",
      {db::Value(key), db::Value(vb::Trim(r.alias)), db::Value(vb::Trim(r.prefix)),
       db::Value(r.work_appointments ? 1 : 0), db::Value(r.check_appointments ? 1 : 0),
       text_or_null(r.status_key), text_or_null(r.supplier_key)});
  // Leaves before the deletes, so a refused save keeps the stored links.
  if (changed == 0) {
    tx.rollback();
    return 0;
  }
  // Removes all equipment links of this operator, including those written by save_equipment; links
  // of other operators to the same equipment stay.
  c.execute("DELETE FROM Our_Equipments_Techinical_Production WHERE outc_tcpr_fkey = $1",
            {db::Value(key)});
  for (const OperatorEquipment& e : r.equipment) {
    // The same insert as in save_equipment with the roles swapped: the loop gives the equipment
    // and key is the operator.
    c.execute(
        "INSERT INTO Our_Equipments_Techinical_Production (outc_pkey, outc_ouqu_fkey,"
        " outc_tcpr_fkey, outc_default) VALUES (NEWID(), $1, $2, $3)",
        {db::Value(e.key), db::Value(key), db::Value(e.holder ? 1 : 0)});
  }
  c.execute("DELETE FROM Techinical_Production_Activities WHERE tpop_tcpr_fkey = $1",
            {db::Value(key)});
  for (const EquipmentActivity& a : r.activities) {
    c.execute(
        "INSERT INTO Techinical_Production_Activities (tpop_pkey, tpop_oper_fkey, tpop_tcpr_fkey)"
        " VALUES (NEWID(), $1, $2)",
        {db::Value(a.key), db::Value(key)});
  }
  tx.commit();
  return changed;
}

// Links are cleared even when the record was already gone. save_operator needs only the employee
// row, so the same key can become an operator again later.
std::int64_t delete_operator(const std::string& key) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmCadTechinical_Production.VoqDelete()");
  const std::int64_t deleted =
      c.execute("DELETE FROM Techinical_Production WHERE tcpr_pkey = $1", {db::Value(key)});
  c.execute("DELETE FROM Our_Equipments_Techinical_Production WHERE outc_tcpr_fkey = $1",
            {db::Value(key)});
  c.execute("DELETE FROM Techinical_Production_Activities WHERE tpop_tcpr_fkey = $1",
            {db::Value(key)});
  tx.commit();
  return deleted;
}

// Links to equipment and activities do not count as uses. Where OS_Interna_Apontamentos is absent,
// uses_of passes over it and only production entries can be reported.
std::vector<std::string> operator_uses(const std::string& key) {
  return uses_of(
      key, {{"Production_Order_Moviment_Detail", "prmd_tcpr_fkey", "apontamentos de produção"},
            {"OS_Interna_Apontamentos", "osap_tcpr_fkey",
             "apontamentos de ordens de serviço internas"}});
}

// Builds the same text as load_operator does for a linked equipment, so a picked entry and a
// loaded one read alike; change both together.
std::vector<Choice> equipment_choices() {
  return choices(
      "SELECT ouqu_pkey, btrim(COALESCE(ouqu_desc::text, '')) || '-' ||"
      " btrim(COALESCE(ouqu_memo::text, '')) FROM Our_Equipments ORDER BY ouqu_desc, ouqu_pkey");
}

// The memo is tested before it is joined on, because a NULL operand would make the whole text
// NULL. "Forno" with memo "2" gives "Forno[2]".
std::vector<Choice> route_equipment_choices() {
  return choices(
      "SELECT ouqu_pkey, btrim(COALESCE(ouqu_desc::text, '')) || CASE WHEN"
      " btrim(COALESCE(ouqu_memo::text, '')) <> '' THEN '[' || btrim(ouqu_memo::text) || ']'"
      " ELSE '' END FROM Our_Equipments ORDER BY ouqu_desc, ouqu_pkey");
}

std::vector<Choice> status_choices() {
  return choices(
      "SELECT osst_pkey, COALESCE(osst_desc::text, '') FROM OS_Status ORDER BY osst_desc, "
      "osst_pkey");
}

std::string supplier_name(const std::string& key) {
  // An operator without a supplier has "" as key, which needs no query. An unknown key and a NULL
  // name also give "", so the caller cannot tell these cases apart.
  if (key.empty()) return {};
  db::Recordset rs =
      conn().open("SELECT COALESCE(dist_desc::text, '') FROM Distributor WHERE dist_pkey = $1",
                  {db::Value(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

}  // namespace production::routings

/*
 * Reads and writes the internal service orders, with their time entries and shift copies, and
 * fills the lists used to choose and search them. The lookups, `load` and `list` run on the
 * session's connection, while `save`, `remove` and `number_exists` use the connection the caller
 * passes. A new order gets its number from `propose_number` or `reserve_typed_number` before
 * `save` stores it, and `release_number` gives the reservation up. A shift's `order_key` links
 * loading and saving: `load` sets it on stored copies, and `save` inserts only the shifts where it
 * is empty.
 */
#include "services/internal/osi_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/data/sql_conditions.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace services::internal {

namespace {

// Proposing, moving and releasing a number must all use this same name, or a reservation made by
// one would not be found by the others.
constexpr const char* kNumbering = "OS_INTERNA";

db::Connection& conn() { return Session().Connection(); }

db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}
// Empty text stands for "not chosen" in the order's fields and is stored as NULL.
db::Value text_or_null(const std::string& s) {
  return s.empty() ? db::Value::null() : db::Value(s);
}

// The query must select key, code and description in that order, because the columns are read by
// position. Code "03" with description "Paint" is listed as "03 - Paint".
std::vector<Choice> coded_choices(const std::string& sql) {
  std::vector<Choice> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1) + " - " + core::trimmed(rs, 2)});
  return out;
}

// Reads by position, so the queries in `register_shift` and `load` must keep the same column
// order: key, description, start, end, then the seven days from Sunday at column 4 to Saturday at
// column 10. `order_key` stays empty here; `load` fills it in afterwards.
Shift shift_of(const db::Recordset& rs) {
  Shift s;
  s.turn_key = core::trimmed(rs, 0);
  s.description = core::trimmed(rs, 1);
  // A NULL time becomes a default `DateTime`, since a shift's start and end cannot be absent.
  s.start = core::date_of(rs, 2).value_or(vb::DateTime{});
  s.end = core::date_of(rs, 3).value_or(vb::DateTime{});
  for (int d = 0; d < 7; ++d) s.days[d] = core::flag(rs, 4 + d);
  return s;
}

// Pads to ten digits: 42 becomes "0000000042".
std::string number_text(std::int64_t n) { return Voq_Proc::ZeroFill(std::to_string(n), 10); }

}  // namespace

std::vector<Choice> sectors() {
  return coded_choices("SELECT sres_pkey, sres_code, sres_desc FROM Setores ORDER BY sres_desc");
}

std::vector<Choice> order_types() {
  return coded_choices(
      "SELECT tosi_pkey, tosi_code, tosi_desc FROM Tipo_de_OS_Interna ORDER BY tosi_desc");
}

std::vector<Choice> shift_choices() {
  std::vector<Choice> out;
  for (db::Recordset rs = conn().open(
           "SELECT turn_pkey, turn_desc FROM Turnos ORDER BY turn_padrao, turn_inicio, turn_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::vector<Operator> operators() {
  std::vector<Operator> out;
  for (db::Recordset rs =
           conn().open("SELECT tcpr_pkey, tcpr_alia FROM Techinical_Production ORDER BY tcpr_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    const std::string key = core::trimmed(rs, 0);
    // `Mid` counts from 1, so a key "ABCDE1234567" gives the code "1234567"; a shorter key gives a
    // shorter or empty code.
    out.push_back({key, vb::Mid(key, 6, 7), core::trimmed(rs, 1)});
  }
  return out;
}

// An unknown key gives an empty name, just as an operator with a blank name does.
std::string operator_name(const std::string& tcpr_pkey) {
  db::Recordset rs = conn().open("SELECT tcpr_alia FROM Techinical_Production WHERE tcpr_pkey = $1",
                                 {db::Value(tcpr_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::optional<Equipment> equipment(const std::string& ouqu_pkey) {
  db::Recordset rs = conn().open(
      "SELECT ouqu_pkey, ouqu_code, ouqu_desc, ouqu_memo FROM Our_Equipments WHERE ouqu_pkey = $1",
      {db::Value(ouqu_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return Equipment{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3)};
}

// The LEFT JOIN serves only the ordering by start time: a link whose shift is no longer in the
// register is still returned, after those with a start.
std::vector<std::string> equipment_shifts(const std::string& ouqu_pkey) {
  return core::first_column(conn().open(
      "SELECT o.outu_turn_fkey FROM Our_Equipments_Turnos o LEFT JOIN Turnos t ON t.turn_pkey ="
      " o.outu_turn_fkey WHERE o.outu_ouqu_fkey = $1 ORDER BY t.turn_inicio, o.outu_turn_fkey",
      {db::Value(ouqu_pkey)}));
}

// The shift comes back with an empty `order_key`, so adding it to an order makes `save` insert it
// as a new copy.
std::optional<Shift> register_shift(const std::string& turn_pkey) {
  db::Recordset rs = conn().open(
      "SELECT turn_pkey, turn_desc, turn_inicio, turn_fim, turn_domingo, turn_segunda,"
      " turn_terca, turn_quarta, turn_quinta, turn_sexta, turn_sabado FROM Turnos"
      " WHERE turn_pkey = $1",
      {db::Value(turn_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return shift_of(rs);
}

// The two minute totals are not read back and stay 0 in the result. `save` writes whatever they
// hold, so they have to be set again before a loaded order is saved.
std::optional<InternalOrder> load(const std::string& osin_pkey) {
  db::Recordset rs = conn().open(
      "SELECT osin_pkey, osin_docu_numb, osin_tosi_fkey, osin_sres_fkey, osin_ouqu_fkey,"
      " osin_natureza, osin_descricao_problema, osin_acao_tomada, osin_regi_date,"
      " osin_data_hora_abertura, osin_data_hora_fechamento, osin_parada_inicio,"
      " osin_parada_termino FROM OS_Interna WHERE osin_pkey = $1",
      {db::Value(osin_pkey)});
  if (rs.EOF_()) return std::nullopt;
  InternalOrder o;
  o.key = core::text_of(rs, 0);
  o.number = core::trimmed(rs, 1);
  o.type = core::trimmed(rs, 2);
  o.sector = core::trimmed(rs, 3);
  o.equipment = core::trimmed(rs, 4);
  o.nature = core::trimmed(rs, 5);
  o.description = core::trimmed(rs, 6);
  o.action = core::trimmed(rs, 7);
  o.emission = core::date_of(rs, 8);
  o.opening = core::date_of(rs, 9);
  o.closing = core::date_of(rs, 10);
  o.stop_start = core::date_of(rs, 11);
  o.stop_end = core::date_of(rs, 12);
  for (db::Recordset e = conn().open(
           "SELECT osap_tcpr_fkey, osap_data, osap_tempo FROM OS_Interna_Apontamentos WHERE"
           " osap_osin_fkey = $1 ORDER BY osap_data, osap_pkey",
           {db::Value(o.key)});
       !e.EOF_(); e.MoveNext())
    o.entries.push_back(
        {core::trimmed(e, 0), core::date_of(e, 1).value_or(vb::DateTime{}), core::money_of(e, 2)});
  for (db::Recordset s = conn().open(
           "SELECT ostu_turn_fkey, ostu_turn_desc, ostu_turn_inicio, ostu_turn_fim,"
           " ostu_turn_domingo, ostu_turn_segunda, ostu_turn_terca, ostu_turn_quarta,"
           " ostu_turn_quinta, ostu_turn_sexta, ostu_turn_sabado FROM OS_Interna_Turnos WHERE"
           " ostu_osin_fkey = $1 ORDER BY ostu_turn_inicio, ostu_turn_fkey",
           {db::Value(o.key)});
       !s.EOF_(); s.MoveNext()) {
    Shift shift = shift_of(s);
    // Marks the shift as a stored copy; without this, `save` would delete its row and insert it
    // again.
    shift.order_key = o.key;
    o.shifts.push_back(std::move(shift));
  }
  return o;
}

// The number is compared as given, without trimming or filling, so pass it in the ten-digit form.
bool number_exists(db::Connection& c, const std::string& number) {
  return !c.open("SELECT 1 FROM OS_Interna WHERE osin_docu_numb = $1", {db::Value(number)}).EOF_();
}

std::string propose_number(const Marn_Generic::CodeHolder& holder) {
  db::Recordset rs = holder.conn().open(
      "SELECT COALESCE(MAX(voq_digit_number(btrim(osin_docu_numb::text))), 0) FROM OS_Interna");
  // Numbering continues from the highest stored number, so gaps below it are not reused, and an
  // empty table starts at 1. If the highest is 41 and 42 is already reserved, the loop moves on
  // and reserves 43.
  std::int64_t n = rs.Fields(0).Value().to_long() + 1;
  while (!Marn_Generic::try_reserve_code(kNumbering, number_text(n), holder)) ++n;
  return number_text(n);
}

// Typing " 57 " reserves and returns "0000000057". The order must carry the returned form, because
// `save` stores its number unchanged. Whether a stored order already has the number is not checked
// here but in `save`.
std::string reserve_typed_number(const std::string& typed, const Marn_Generic::CodeHolder& holder) {
  const std::string number = Voq_Proc::ZeroFill(vb::Trim(typed), 10);
  Marn_Generic::ReleaseCode(kNumbering, std::string(), holder);
  Marn_Generic::ReserveCode(kNumbering, number, holder);
  return number;
}

void release_number(const std::string& number, const Marn_Generic::CodeHolder& holder) {
  Marn_Generic::release_own_code(kNumbering, number, holder);
}

// The order passed in is changed only after the commit, so any other outcome leaves it as the
// caller had it.
SaveOutcome save(db::Connection& c, InternalOrder& o, const std::string& user_key) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Interna.Gravar_OS()");
  std::string key = o.key;
  if (key.empty()) {
    // Two workstations saving one number take turns here; the second sees the first's row.
    core::lock_numbering(c, "OS_Interna");
    // The key is still empty on this return, so the caller can pick another number and save again
    // as a new order.
    if (number_exists(c, o.number)) return SaveOutcome::NumberTaken;
    // Only the key and number are inserted; the UPDATE below fills in the remaining columns for
    // new and existing orders alike.
    key = c.open(
               "INSERT INTO OS_Interna (osin_pkey, osin_docu_numb) VALUES (NEWID(), $1)"
               " RETURNING osin_pkey",
               {db::Value(o.number)})
              .Fields(0)
              .Value()
              .text_or_empty();
  } else if (c.open("SELECT 1 FROM OS_Interna WHERE osin_pkey = $1 FOR UPDATE", {db::Value(key)})
                 .EOF_()) {
    // When the row does exist, FOR UPDATE holds it until the transaction ends, so another `save`
    // or a `remove` of the same order waits instead of mixing its entries and shifts with these.
    return SaveOutcome::Gone;
  }
  // The number is deliberately absent from the SET list, so a changed `o.number` has no effect on
  // an existing order. Empty type, sector and nature become NULL, whereas the equipment is sent as
  // it stands.
  c.execute(
      "UPDATE OS_Interna SET osin_tosi_fkey = $2, osin_sres_fkey = $3, osin_ouqu_fkey = $4,"
      " osin_regi_date = $5, osin_data_hora_abertura = $6, osin_data_hora_fechamento = $7,"
      " osin_parada_inicio = $8, osin_parada_termino = $9, osin_descricao_problema = $10,"
      " osin_acao_tomada = $11, osin_tempo_total_os = $12, osin_tempo_total_parada = $13,"
      " osin_cuse_upda_fkey = $14, osin_natureza = $15 WHERE osin_pkey = $1",
      {db::Value(key), text_or_null(o.type), text_or_null(o.sector), db::Value(o.equipment),
       date_or_null(o.emission), date_or_null(o.opening), date_or_null(o.closing),
       date_or_null(o.stop_start), date_or_null(o.stop_end), db::Value(vb::Trim(o.description)),
       db::Value(vb::Trim(o.action)), db::Value(o.total_minutes), db::Value(o.stop_minutes),
       db::Value(user_key), text_or_null(o.nature)});
  // The entries are replaced as a whole: one missing from `o.entries` is deleted, and the rest get
  // new keys. Only the day of each date is kept.
  c.execute("DELETE FROM OS_Interna_Apontamentos WHERE osap_osin_fkey = $1", {db::Value(key)});
  for (const TimeEntry& e : o.entries)
    c.execute(
        "INSERT INTO OS_Interna_Apontamentos (osap_pkey, osap_osin_fkey, osap_tcpr_fkey, osap_data,"
        " osap_tempo) VALUES (NEWID(), $1, $2, $3, $4)",
        {db::Value(key), db::Value(e.operator_key), db::Value(e.date.date_part()),
         db::Value(e.hours)});
  // Stored copies still listed stay as they were; the others go, and shifts added since the
  // order was loaded are copied as the register held them then.
  std::vector<std::string> kept;
  for (const Shift& s : o.shifts)
    if (!s.order_key.empty()) kept.push_back(s.turn_key);
  // With stored shifts A and B, and a list holding the stored A and a new C, this deletes B,
  // leaves A alone, and the loop below inserts C. An empty `kept` matches nothing, so every stored
  // copy goes. Deleting first also lets a shift that was removed and added again replace its old
  // copy.
  c.execute(
      "DELETE FROM OS_Interna_Turnos WHERE ostu_osin_fkey = $1 AND NOT (ostu_turn_fkey::text ="
      " ANY ($2::text[]))",
      {db::Value(key), db::Value(core::text_array(kept))});
  for (const Shift& s : o.shifts) {
    // Stored copies are skipped, so changes made to them in memory are not written.
    if (!s.order_key.empty()) continue;
    std::vector<db::Value> p = {db::Value(key), db::Value(s.turn_key), db::Value(s.description),
                                db::Value(s.start), db::Value(s.end)};
    // Adds $6 to $12 as 1 or 0, Sunday first, matching the column order of the INSERT.
    for (bool d : s.days) p.emplace_back(d ? 1 : 0);
    c.execute(
        "INSERT INTO OS_Interna_Turnos (ostu_osin_fkey, ostu_turn_fkey, ostu_turn_desc,"
        " ostu_turn_inicio, ostu_turn_fim, ostu_turn_domingo, ostu_turn_segunda, ostu_turn_terca,"
        " ostu_turn_quarta, ostu_turn_quinta, ostu_turn_sexta, ostu_turn_sabado) VALUES ($1, $2,"
        " $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
        p);
  }
  tx.commit();
  o.key = key;
  // Once marked as stored, the shifts are not inserted a second time if the same object is saved
  // again.
  for (Shift& s : o.shifts) s.order_key = key;
  return SaveOutcome::Saved;
}

std::vector<ConsoleRow> list(const ConsoleFilter& f, const std::string& order_by) {
  std::vector<db::Value> params;
  core::SqlConditions where(params);
  // The end is the last day's 86,399th second, so a range from one day to the same day covers that
  // day. A NULL date never falls in a range, so filtering by closing date also leaves out open
  // orders.
  const auto range = [&](const std::optional<DateRange>& r, const char* column) {
    if (!r) return;
    where.add(std::string(column) + " BETWEEN " + where.param(db::Value(r->from.date_part())) +
              " AND " +
              where.param(db::Value(
                  vb::DateTime::from_day_number(r->to.day_number(), 86'399 * 1'000'000LL))));
  };
  range(f.emission, "o.osin_regi_date");
  range(f.opening, "o.osin_data_hora_abertura");
  range(f.closing, "o.osin_data_hora_fechamento");
  range(f.stop_start, "o.osin_parada_inicio");
  range(f.stop_end, "o.osin_parada_termino");
  if (f.situation == 1) where.add("o.osin_data_hora_fechamento IS NULL");
  if (f.situation == 2) where.add("o.osin_data_hora_fechamento IS NOT NULL");
  if (!f.type.empty()) where.add("o.osin_tosi_fkey = " + where.param(db::Value(f.type)));
  if (!f.sector.empty()) where.add("o.osin_sres_fkey = " + where.param(db::Value(f.sector)));
  if (!f.equipment.empty()) where.add("o.osin_ouqu_fkey = " + where.param(db::Value(f.equipment)));
  if (!f.nature.empty()) where.add("o.osin_natureza = " + where.param(db::Value(f.nature)));
  // Only the listing's own date columns order it; anything else keeps the emission order.
  std::string order = "o.osin_regi_date";
  std::string direction = "ASC";
  // The caller's text is only compared, never placed in the SQL. "osin_data_hora_abertura desc"
  // matches in any case and gives "o.osin_data_hora_abertura DESC". The column must come first in
  // the text; a leading "o." would not match and would leave the emission order, ascending.
  for (const char* column :
       {"osin_regi_date", "osin_data_hora_abertura", "osin_data_hora_fechamento"}) {
    const std::string upper = vb::UCase(order_by);
    if (upper.rfind(vb::UCase(column), 0) == 0) {
      order = std::string("o.") + column;
      direction = upper.find("DESC") != std::string::npos ? "DESC" : "ASC";
    }
  }
  db::Recordset rs = conn().open(
      "SELECT o.osin_pkey, o.osin_docu_numb, o.osin_regi_date, o.osin_data_hora_abertura,"
      " o.osin_data_hora_fechamento, e.ouqu_desc, e.ouqu_memo, s.sres_desc, t.tosi_desc FROM"
      " OS_Interna o LEFT JOIN Setores s ON s.sres_pkey = o.osin_sres_fkey LEFT JOIN"
      " Tipo_de_OS_Interna t ON t.tosi_pkey = o.osin_tosi_fkey INNER JOIN Our_Equipments e ON"
      " e.ouqu_pkey = o.osin_ouqu_fkey" +
          where.where() + " ORDER BY " + order + " " + direction,
      params);
  std::vector<ConsoleRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ConsoleRow r;
    r.key = core::text_of(rs, 0);
    r.number = core::trimmed(rs, 1);
    r.emission = core::date_of(rs, 2);
    r.opening = core::date_of(rs, 3);
    r.closing = core::date_of(rs, 4);
    r.equipment = core::trimmed(rs, 5);
    // A memo follows the description in brackets, as in "Compressor [Room 2]"; without one, no
    // brackets appear.
    if (const std::string memo = core::trimmed(rs, 6); !memo.empty())
      r.equipment += " [" + memo + "]";
    // The LEFT JOIN yields NULL both when the order has no sector and when its sector is not in
    // the register, so both show the placeholder. The type below works the same way.
    r.sector = rs.Fields(7).Value().is_null() ? "<NÃO DEFINIDO>" : core::trimmed(rs, 7);
    r.type = rs.Fields(8).Value().is_null() ? "<NÃO DEFINIDO>" : core::trimmed(rs, 8);
    out.push_back(std::move(r));
  }
  return out;
}

// Locks the same order row as `save`, so the two take turns, and a `save` that comes second
// returns `Gone`. The entries and shifts are deleted before the order they refer to. A key with no
// order deletes nothing from the order table and is not reported.
void remove(db::Connection& c, const std::string& osin_pkey) {
  Marn_Generic::TransactionScope tx(c, "frmOS_Interna_Maint.tlbAcao_ButtonClick()", "Excluir");
  c.execute("SELECT 1 FROM OS_Interna WHERE osin_pkey = $1 FOR UPDATE", {db::Value(osin_pkey)});
  c.execute("DELETE FROM OS_Interna_Apontamentos WHERE osap_osin_fkey = $1",
            {db::Value(osin_pkey)});
  c.execute("DELETE FROM OS_Interna_Turnos WHERE ostu_osin_fkey = $1", {db::Value(osin_pkey)});
  c.execute("DELETE FROM OS_Interna WHERE osin_pkey = $1", {db::Value(osin_pkey)});
  tx.commit();
}

}  // namespace services::internal

/*
 * Reads and writes production appointments for the forms. The queries lead from an order to its
 * programmings, then to products, activities, equipment and operators, passing string keys from
 * one to the next and returning rows ready for lists. Fields are read by position, so a select
 * list and the indexes below it must change together. The lookups, set_quantity and save_detail
 * run on the caller's connection; record, remove and copy use the session's connection and open a
 * transaction scope, committed as their last step. copy relies on check_copy to refuse a list
 * before anything is written.
 */
#include "production/appointments/appointment_store.h"

#include <algorithm>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/lines/Cls_OP_Appointments.h"

namespace production::appointments {

using core::text_of;
using core::trimmed;

namespace {

// Reads a nullable numeric column, with NULL as 0; the test is needed because converting a Null
// raises.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

}  // namespace

// If several orders carry the same number, the one with the lowest key is taken, so repeated
// lookups agree. The left join still finds an order whose product is missing.
std::optional<OrderRef> order_by_number(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT o.pror_pkey, p.prod_desc FROM Production_Order o LEFT JOIN Product p ON"
      " p.prod_pkey = o.pror_prod_fkey WHERE o.pror_docu_numb = $1 ORDER BY o.pror_pkey LIMIT 1",
      {db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  return OrderRef{text_of(rs, 0), trimmed(rs, 1)};
}

// Lists an order's programmings by date, each as one line of text with its sequence, quantity and
// status. Columns 4 to 6 are computed by the query just to choose the status.
std::vector<Entry> programmings(db::Connection& conn, const std::string& pror) {
  db::Recordset rs = conn.open(
      "SELECT m.prom_pkey, m.prom_regi_date, m.prom_qty_sequencia, m.prom_qty,"
      " m.prom_qty_produzido IS NULL OR m.prom_qty IS NULL,"
      " m.prom_qty_produzido = m.prom_qty, EXISTS (SELECT 1 FROM"
      " Production_Order_Moviment_Detail d WHERE d.prmd_prom_fkey = m.prom_pkey)"
      " FROM Production_Order_Moviment m WHERE m.prom_pror_fkey = $1"
      " ORDER BY m.prom_regi_date, m.prom_pkey",
      {db::Value(pror)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string text = vb::Format(rs.Fields(1).Value(), "dd/mm/yyyy hh:nn");
    text += "  SEQ: " + Voq_Proc::PadText(trimmed(rs, 2), 6, 1);
    text += "  QTDE: " + Voq_Proc::PadText(vb::Format(rs.Fields(3).Value(), "#0.000"), 10, 1);
    // Column 4 is true when either quantity is NULL. It has to be tested first, because column 5
    // is then NULL as well and could not be read as a Boolean; such a line shows no status at all.
    if (!rs.Fields(4).Value().to_bool()) {
      // With 10 planned, 10 produced gives CONCLUÍDO. With 4 produced the line reads EM PRODUÇÃO
      // if the programming has at least one appointment, otherwise PROGRAMADO.
      if (!rs.Fields(5).Value().to_bool())
        text += rs.Fields(6).Value().to_bool() ? "  STATUS: EM PRODUÇÃO" : "  STATUS: PROGRAMADO";
      else
        text += "  STATUS: CONCLUÍDO";
    }
    out.push_back({text_of(rs, 0), text});
  }
  return out;
}

// The products an appointment can name. In free mode they come from the order itself, its own
// product and its items; otherwise only products that have steps in the programming's process flow
// are offered.
std::vector<Entry> components(db::Connection& conn, const std::string& prom, bool free) {
  // grp exists only for sorting: it puts the order's own product ahead of the items, which follow
  // by description. UNION drops repeated rows, so a product entered in several items is listed
  // once among them.
  db::Recordset rs =
      free ? conn.open(
                 "SELECT prod_pkey, prod_desc FROM (SELECT 0 AS grp, p.prod_pkey, p.prod_desc"
                 " FROM Production_Order_Moviment m JOIN Production_Order o ON o.pror_pkey ="
                 " m.prom_pror_fkey JOIN Product p ON p.prod_pkey = o.pror_prod_fkey WHERE"
                 " m.prom_pkey = $1 UNION SELECT 1, p.prod_pkey, p.prod_desc FROM"
                 " Production_Order_Moviment m JOIN Production_Order_Moviment_Itens i ON"
                 " i.poit_pror_fkey = m.prom_pror_fkey JOIN Product p ON p.prod_pkey ="
                 " i.poit_prod_fkey WHERE m.prom_pkey = $1) c ORDER BY grp, prod_desc, prod_pkey",
                 {db::Value(prom)})
           : conn.open(
                 "SELECT DISTINCT p.prod_pkey, p.prod_desc FROM Process_Flow_Report f JOIN"
                 " Product p ON p.prod_pkey = f.flcr_prod_fkey WHERE f.flcr_prom_fkey = $1"
                 " ORDER BY p.prod_desc, p.prod_pkey",
                 {db::Value(prom)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text_of(rs, 0), trimmed(rs, 1)});
  return out;
}

// The meaning of key depends on free: it is the operation's key in free mode and the process flow
// step's key otherwise. The operation field holds the operation's key in both modes, so use that
// one when the operation is wanted.
std::vector<Activity> activities(db::Connection& conn, const std::string& prom,
                                 const std::string& product, bool free) {
  // Both queries return the same seven columns in the same order so that one loop can read either.
  // The free one ignores prom and product and fills in code '00', no equipment, no id and a
  // standard time of 0.
  db::Recordset rs =
      free ? conn.open(
                 "SELECT oper_pkey, '00', oper_desc, oper_pkey, '', '', 0 FROM"
                 " Operations_And_Activities ORDER BY oper_desc, oper_pkey")
           : conn.open(
                 "SELECT f.flcr_pkey, f.flcr_oper_code, o.oper_desc, f.flcr_oper_fkey,"
                 " f.flcr_ouqu_fkey, f.flcr_id, COALESCE(f.flcr_tempo_padrao, 0) FROM"
                 " Process_Flow_Report f LEFT JOIN Operations_And_Activities o ON o.oper_pkey ="
                 " f.flcr_oper_fkey WHERE f.flcr_prom_fkey = $1 AND f.flcr_prod_fkey = $2"
                 " ORDER BY f.flcr_order, COALESCE(f.flcr_sequencia, 0), f.flcr_pkey",
                 {db::Value(prom), db::Value(product)});
  std::vector<Activity> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Activity a;
    a.key = text_of(rs, 0);
    a.code = trimmed(rs, 1);
    a.text = Voq_Proc::PadText(a.code, 4, 1) + " | " + Voq_Proc::PadText(trimmed(rs, 2), 30, 1);
    a.operation = text_of(rs, 3);
    a.equipment = text_of(rs, 4);
    a.id = trimmed(rs, 5);
    // Read without a NULL test because both queries guarantee a number in this column.
    a.standard_time = rs.Fields(6).Value().to_double();
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<Entry> equipment(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT ouqu_pkey, ouqu_desc, ouqu_memo FROM Our_Equipments ORDER BY ouqu_desc,"
      " ouqu_pkey");
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text_of(rs, 0), trimmed(rs, 1) + "-" + trimmed(rs, 2)});
  return out;
}

std::vector<Entry> operations(db::Connection& conn) {
  // rpad both fills short descriptions and cuts long ones, so each text is exactly 30 characters
  // wide.
  db::Recordset rs = conn.open(
      "SELECT oper_pkey, rpad(trim(COALESCE(oper_desc, '')), 30) FROM Operations_And_Activities"
      " ORDER BY oper_desc, oper_pkey");
  std::vector<Entry> out;
  // Column 1 is read with text_of and not trimmed, to keep the padding the query added.
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text_of(rs, 0), text_of(rs, 1)});
  return out;
}

// Lists the programmings of several orders, newest order first and undated orders last. The
// pending figure is the planned quantity less what was recorded for the given operation: 100
// planned with 30 and 20 recorded leaves 50. Recording more than planned makes it negative.
std::vector<OrderProgramming> order_programmings(db::Connection& conn,
                                                 const std::vector<std::string>& orders,
                                                 const std::string& operation) {
  std::string keys;
  // The keys travel as one parameter joined by character 31, which the query splits again with
  // chr(31), so the two must stay the same. An empty list gives an empty string and finds no
  // orders.
  for (const std::string& o : orders) keys += (keys.empty() ? "" : "\x1f") + o;
  db::Recordset rs = conn.open(
      "SELECT m.prom_pkey, o.pror_prod_fkey, o.pror_docu_numb, trim(p.prod_bar__code::text),"
      " p.prod_desc, p.prod_unit, m.prom_qty_sequencia, o.pror_regi_date, COALESCE(m.prom_qty,"
      " 0), COALESCE(m.prom_qty, 0) - COALESCE((SELECT SUM(d.prmd_qtde) FROM"
      " Production_Order_Moviment_Detail d WHERE d.prmd_prom_fkey = m.prom_pkey AND"
      " d.prmd_oper_fkey = $2), 0) FROM Production_Order_Moviment m JOIN Production_Order o ON"
      " o.pror_pkey = m.prom_pror_fkey LEFT JOIN Product p ON p.prod_pkey = o.pror_prod_fkey"
      " WHERE o.pror_pkey = ANY(string_to_array($1, chr(31))) ORDER BY o.pror_regi_date DESC"
      " NULLS LAST, o.pror_pkey, m.prom_regi_date, m.prom_pkey",
      {db::Value(keys), db::Value(operation)});
  std::vector<OrderProgramming> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    OrderProgramming p;
    p.prom = text_of(rs, 0);
    p.product = text_of(rs, 1);
    p.number = trimmed(rs, 2);
    p.code = trimmed(rs, 3);
    p.desc = trimmed(rs, 4);
    p.unit = trimmed(rs, 5);
    p.sequence = trimmed(rs, 6);
    // An order without an issue date gets a default DateTime, so callers cannot tell the two apart
    // by this field.
    p.issued = core::date_of(rs, 7).value_or(vb::DateTime());
    p.quantity = rs.Fields(8).Value().to_double();
    p.pending = rs.Fields(9).Value().to_double();
    out.push_back(std::move(p));
  }
  return out;
}

// An unknown key gives an empty string, not an error.
std::string operator_alias(db::Connection& conn, const std::string& tcpr_pkey) {
  db::Recordset rs = conn.open("SELECT tcpr_alia FROM Techinical_Production WHERE tcpr_pkey = $1",
                               {db::Value(tcpr_pkey)});
  return rs.EOF_() ? std::string() : trimmed(rs, 0);
}

// What is left to record for one operation of one programming. Unlike the figure in
// order_programmings, the planned quantity is first truncated to two decimals and the sum is done
// in numeric: 10.567 planned less 4 recorded gives 6.56.
double pending_quantity(db::Connection& conn, const std::string& prom,
                        const std::string& operation) {
  db::Recordset rs = conn.open(
      "SELECT trunc(COALESCE(m.prom_qty, 0)::numeric, 2) - COALESCE((SELECT"
      " SUM(d.prmd_qtde::numeric) FROM Production_Order_Moviment_Detail d WHERE d.prmd_prom_fkey"
      " = m.prom_pkey AND d.prmd_oper_fkey = $2), 0) FROM Production_Order_Moviment m WHERE"
      " m.prom_pkey = $1",
      {db::Value(prom), db::Value(operation)});
  // A programming that does not exist gives 0, the same as one with nothing left to record.
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_double();
}

// Records a batch of lines as a unit. An empty string means success; any other result is the
// message to show, returned before the first line is added and without a commit.
std::string record(const std::vector<Line>& lines) {
  Marn_Generic::TransactionScope tx("frmApontamentos_Lote.cmdSalvar_Click()");
  db::Connection& conn = Session().Connection();
  std::vector<std::string> keys;
  for (const Line& l : lines) keys.push_back(l.prom);
  // Each programming is locked once, however many lines name it, and in key order, so that
  // overlapping batches take their locks in the same sequence.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const std::string& prom : keys) {
    // FOR SHARE keeps other sessions from deleting or changing the row until this transaction
    // ends. A plain SELECT would leave a gap in which the programming could vanish between this
    // check and the inserts.
    db::Recordset rs =
        conn.open("SELECT 1 FROM Production_Order_Moviment WHERE prom_pkey = $1 FOR SHARE",
                  {db::Value(prom)});
    if (rs.EOF_())
      return "A programação de produção de um dos apontamentos lançados foi excluída em outra "
             "estação. Nenhum apontamento foi registrado.";
  }
  // One builder serves the whole batch, so a value left unset for one line could carry over from
  // the line before. A new field has to be set on each pass.
  Cls_OP_Appointments builder;
  for (const Line& l : lines) {
    builder.Prom_Pkey(l.prom);
    // Read once per line so that hour, minute and second belong to the same instant.
    const vb::DateTime now = vb::Now();
    // With time_of_day the chosen day is kept and the current clock time added: the 5th, saved at
    // 14:32:10, becomes the 5th at 14:32:10 even if today is the 8th. Otherwise only the date is
    // stored.
    builder.Apon_Date(l.time_of_day
                          ? vb::DateTime::from_parts(l.day.year(), l.day.month(), l.day.day(),
                                                     now.hour(), now.minute(), now.second())
                          : l.day.date_part());
    builder.Tcpr_Pkey(l.tcpr);
    builder.Tempo_Producao(l.production_time);
    builder.Tempo_Setup(l.setup_time);
    builder.Prod_Pkey(l.product);
    builder.Oper_Pkey(l.operation);
    builder.Ouqu_Pkey(l.equipment);
    builder.Tempo_Producao_Padrao(l.standard_time);
    builder.Oper_Code(l.code);
    builder.Prmd_concluido = l.concluded;
    builder.Prmd_sequencia = 0;
    builder.Qtde(l.quantity);
    builder.Prmd_id = l.id;
    std::string key;
    builder.Adicionar(key);
  }
  // Reached only when each line was added; an error raised in the loop leaves the batch
  // uncommitted.
  tx.commit();
  return {};
}

// Lists the steps of a programming's process flow as text in fixed columns, in flow order. The
// inner joins leave out a step whose product, operation or equipment is missing.
std::vector<Entry> sheet_operation_lines(db::Connection& conn, const std::string& prom) {
  db::Recordset rs = conn.open(
      "SELECT f.flcr_pkey, p.prod_desc, f.flcr_oper_code, o.oper_desc, e.ouqu_desc,"
      " e.ouqu_memo, COALESCE(f.flcr_tempo_padrao, 0) FROM Process_Flow_Report f JOIN"
      " Operations_And_Activities o ON o.oper_pkey = f.flcr_oper_fkey JOIN Our_Equipments e ON"
      " e.ouqu_pkey = f.flcr_ouqu_fkey JOIN Product p ON p.prod_pkey = f.flcr_prod_fkey WHERE"
      " f.flcr_prom_fkey = $1 ORDER BY f.flcr_order, f.flcr_pkey",
      {db::Value(prom)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string text = Voq_Proc::PadText(trimmed(rs, 1), 26, 1) + " | ";
    text += Voq_Proc::PadText(" " + text_of(rs, 2), 4, 1) + " | ";
    text += Voq_Proc::PadText(trimmed(rs, 3), 30, 1) + " | ";
    // Description and memo are joined before trimming and padding, so the pair shares a single
    // 21-wide column.
    text += Voq_Proc::PadText(vb::Trim(text_of(rs, 4) + "-" + text_of(rs, 5)), 21, 1) + " | ";
    // The cast drops the fraction without rounding, so a standard time of 59.9 shows as 59. The
    // full value is available from sheet_operation.
    text += std::to_string(static_cast<long long>(rs.Fields(6).Value().to_double()));
    out.push_back({text_of(rs, 0), text});
  }
  return out;
}

// Loads one step by the key that sheet_operation_lines puts in its entries. The operation is
// left-joined here, so a step without one is still returned, and nullopt means that the step
// itself no longer exists.
std::optional<SheetOperation> sheet_operation(db::Connection& conn, const std::string& flcr_pkey) {
  db::Recordset rs = conn.open(
      "SELECT f.flcr_prod_fkey, f.flcr_oper_fkey, f.flcr_ouqu_fkey, f.flcr_oper_code,"
      " o.oper_desc, COALESCE(f.flcr_tempo_padrao, 0) FROM Process_Flow_Report f LEFT JOIN"
      " Operations_And_Activities o ON o.oper_pkey = f.flcr_oper_fkey WHERE f.flcr_pkey = $1",
      {db::Value(flcr_pkey)});
  if (rs.EOF_()) return std::nullopt;
  // The values fill SheetOperation by position, so their order has to match the order of its
  // fields.
  return SheetOperation{text_of(rs, 0), text_of(rs, 1), text_of(rs, 2),
                        trimmed(rs, 3), trimmed(rs, 4), rs.Fields(5).Value().to_double()};
}

// With neither filter given, all operators are listed. With at least one, the query goes through
// the links to equipment and to activities, and an empty filter is switched off by its = '' test.
// Both joins still apply, so filtering by equipment alone also requires the operator to have some
// activity linked.
std::vector<Entry> operators(db::Connection& conn, const std::string& equipment,
                             const std::string& operation) {
  db::Recordset rs =
      equipment.empty() && operation.empty()
          ? conn.open(
                "SELECT tcpr_pkey, tcpr_alia FROM Techinical_Production ORDER BY tcpr_alia,"
                " tcpr_pkey")
          : conn.open(
                "SELECT t.tcpr_pkey, t.tcpr_alia FROM Techinical_Production t JOIN"
                " Our_Equipments_Techinical_Production e ON e.outc_tcpr_fkey = t.tcpr_pkey JOIN"
                " Techinical_Production_Activities a ON a.tpop_tcpr_fkey = t.tcpr_pkey WHERE ($1"
                " = '' OR e.outc_ouqu_fkey = $1) AND ($2 = '' OR a.tpop_oper_fkey = $2) ORDER BY"
                " t.tcpr_alia, t.tcpr_pkey, e.outc_pkey, a.tpop_pkey",
                {db::Value(equipment), db::Value(operation)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text_of(rs, 0), trimmed(rs, 1)});
  return out;
}

// Lists a programming's appointments by appointment date, then by registration date. Operator,
// equipment and operation are inner joins, so a row missing one of them does not appear; a missing
// product only leaves its description without a value.
std::vector<Recorded> recorded(db::Connection& conn, const std::string& prom) {
  db::Recordset rs = conn.open(
      "SELECT d.prmd_pkey, d.prmd_apon_date, t.tcpr_alia, d.prmd_oper_code, o.oper_desc,"
      " e.ouqu_desc, e.ouqu_memo, d.prmd_tempo_producao, d.prmd_tempo_setup, d.prmd_prod_fkey,"
      " t.tcpr_pkey, e.ouqu_pkey, o.oper_pkey, p.prod_desc, d.prmd_qtde,"
      " d.prmd_tempo_producao_padrao, m.prom_pror_fkey FROM Production_Order_Moviment_Detail d"
      " LEFT JOIN Product p ON p.prod_pkey = d.prmd_prod_fkey LEFT JOIN Production_Order_Moviment"
      " m ON m.prom_pkey = d.prmd_prom_fkey JOIN"
      " Techinical_Production t ON t.tcpr_pkey = d.prmd_tcpr_fkey JOIN Our_Equipments e ON"
      " e.ouqu_pkey = d.prmd_ouqu_fkey JOIN Operations_And_Activities o ON o.oper_pkey ="
      " d.prmd_oper_fkey WHERE d.prmd_prom_fkey = $1 ORDER BY d.prmd_apon_date,"
      " d.prmd_regi_date, d.prmd_pkey",
      {db::Value(prom)});
  std::vector<Recorded> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Recorded r;
    r.key = text_of(rs, 0);
    // A formatted copy for display; the date itself is kept in apon further down.
    r.date = vb::Format(rs.Fields(1).Value(), "dd/mm/yyyy");
    r.operator_alias = trimmed(rs, 2);
    r.activity = trimmed(rs, 3) + "-" + trimmed(rs, 4);
    r.equipment = trimmed(rs, 5) + "-" + trimmed(rs, 6);
    r.production_time = rs.Fields(7).Value().is_null() ? 0 : rs.Fields(7).Value().to_double();
    r.setup_time = rs.Fields(8).Value().is_null() ? 0 : rs.Fields(8).Value().to_double();
    r.product = text_of(rs, 9);
    r.tcpr = text_of(rs, 10);
    r.ouqu = text_of(rs, 11);
    r.oper = text_of(rs, 12);
    r.product_desc = trimmed(rs, 13);
    r.quantity = number(rs, 14);
    r.standard_time = number(rs, 15);
    r.pror = text_of(rs, 16);
    r.operation_desc = trimmed(rs, 4);
    r.equipment_desc = trimmed(rs, 5);
    r.equipment_memo = trimmed(rs, 6);
    // Column 3 is used twice: as text in the activity label above and as a whole number here, so a
    // code of "05" becomes 5 and NULL becomes 0.
    r.code = static_cast<int>(number(rs, 3));
    // Converting a Null to a date would raise, so an appointment without a date leaves apon as
    // Recorded initialised it.
    if (!rs.Fields(1).Value().is_null()) r.apon = rs.Fields(1).Value().to_date();
    out.push_back(std::move(r));
  }
  return out;
}

// Deletion goes through Cls_OP_Appointments, as adding does in record(). If Delete raises, the
// commit is never reached.
void remove(const std::string& prmd_pkey) {
  Marn_Generic::TransactionScope tx("frmOP_ApontamentoHoras_New.cmdRemover_Click()");
  Cls_OP_Appointments().Delete(prmd_pkey);
  tx.commit();
}

// Goes from a programming back to its order's key; an empty string means that the programming was
// not found.
std::string programming_order(db::Connection& conn, const std::string& prom) {
  db::Recordset rs =
      conn.open("SELECT prom_pror_fkey FROM Production_Order_Moviment WHERE prom_pkey = $1",
                {db::Value(prom)});
  return rs.EOF_() ? std::string() : text_of(rs, 0);
}

// Changes the quantity alone and stores it exactly as given. A key that matches no row is not
// reported, unlike in save_detail.
void set_quantity(db::Connection& conn, const std::string& prmd_pkey, double quantity) {
  conn.execute("UPDATE Production_Order_Moviment_Detail SET prmd_qtde = $2 WHERE prmd_pkey = $1",
               {db::Value(prmd_pkey), db::Value(quantity)});
}

// Tests whether the appointments can be copied to the destination programming, without writing
// anything. It stops at the first one refused, so the outcome describes that one only. Success is
// the untouched CopyOutcome, which therefore has to start out as Done.
CopyOutcome check_copy(const std::vector<std::string>& prmd_pkeys, const std::string& destination) {
  db::Connection& conn = Session().Connection();
  CopyOutcome out;
  for (const std::string& key : prmd_pkeys) {
    db::Recordset rs = conn.open(
        "SELECT COALESCE(p.prod_desc, ''), (SELECT COUNT(f.flcr_prod_fkey) FROM"
        " Process_Flow_Report f WHERE f.flcr_prom_fkey = $2 AND f.flcr_prod_fkey ="
        " d.prmd_prod_fkey), EXISTS (SELECT 1 FROM Production_Order_Moviment_Detail c WHERE"
        " c.prmd_copia_prmd_fkey = d.prmd_pkey AND c.prmd_prom_fkey = $2) FROM"
        " Production_Order_Moviment_Detail d LEFT JOIN Product p ON p.prod_pkey ="
        " d.prmd_prod_fkey WHERE d.prmd_pkey = $1",
        {db::Value(key), db::Value(destination)});
    // An appointment that no longer exists does not block the others; copy() passes over it in the
    // same way.
    if (rs.EOF_()) continue;
    // The count covers steps of the destination's process flow for the appointment's product. An
    // appointment without a product counts 0 as well, and is refused with an empty description.
    if (rs.Fields(1).Value().to_long() <= 0) {
      out.kind = CopyOutcome::Kind::ProductNotInSheet;
      out.product_desc = vb::Trim(text_of(rs, 0));
      return out;
    }
    // Found through the source key that copy() stores in prmd_copia_prmd_fkey. Only copies in this
    // destination count, so the same appointment may still be copied to another programming.
    if (rs.Fields(2).Value().to_bool()) {
      out.kind = CopyOutcome::Kind::AlreadyCopied;
      return out;
    }
  }
  return out;
}

// Copies appointments to another programming together with their time intervals and custom
// attribute values. The source rows are left as they are.
CopyOutcome copy(const std::vector<std::string>& prmd_pkeys, const std::string& destination) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmOP_Apont_Transfer.cmdCopiar_Click()");
  // Holds the destination row for the rest of the transaction, so it cannot be deleted while
  // copies are being attached to it. It has to come before the check, whose answer would otherwise
  // not be protected.
  conn.execute("SELECT 1 FROM Production_Order_Moviment WHERE prom_pkey = $1 FOR SHARE",
               {db::Value(destination)});
  // The whole list is checked before the first insert, so one refused appointment means that none
  // are copied.
  CopyOutcome out = check_copy(prmd_pkeys, destination);
  if (out.kind != CopyOutcome::Kind::Done) return out;
  for (const std::string& key : prmd_pkeys) {
    // The row is copied inside the database under a new key, which RETURNING hands back for the
    // child rows. The registration date becomes the current time while the appointment date is
    // kept. The last column stores the source's key, which check_copy needs to recognise a repeat.
    // NULL amounts become 0 and a blank id becomes NULL.
    db::Recordset rs = conn.open(
        "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
        " prmd_ouqu_fkey, prmd_oper_fkey, prmd_oper_code, prmd_tempo_producao_padrao,"
        " prmd_tempo_producao, prmd_tempo_setup, prmd_prod_fkey, prmd_regi_date, prmd_apon_date,"
        " prmd_qtde, prmd_qtde_parcial_deixada, prmd_qtde_parcial_continuada,"
        " prmd_tempo_retrabalho, prmd_sequencia, prmd_tempo_nao_produtivo, prmd_id,"
        " prmd_concluido, prmd_copia_prmd_fkey) SELECT NEWID(), $2, prmd_tcpr_fkey,"
        " prmd_ouqu_fkey, prmd_oper_fkey, prmd_oper_code, prmd_tempo_producao_padrao,"
        " prmd_tempo_producao, prmd_tempo_setup, prmd_prod_fkey, GETDATE(), prmd_apon_date,"
        " prmd_qtde, COALESCE(prmd_qtde_parcial_deixada, 0), COALESCE("
        "prmd_qtde_parcial_continuada, 0), COALESCE(prmd_tempo_retrabalho, 0),"
        " COALESCE(prmd_sequencia, 0), COALESCE(prmd_tempo_nao_produtivo, 0),"
        " NULLIF(btrim(prmd_id::text), ''), COALESCE(prmd_concluido, 0), prmd_pkey FROM"
        " Production_Order_Moviment_Detail WHERE prmd_pkey = $1 RETURNING prmd_pkey",
        {db::Value(key), db::Value(destination)});
    // No row comes back when the source has been deleted; there is then no new key to attach
    // children to, and nothing is counted.
    if (rs.EOF_()) continue;
    const std::string copied = text_of(rs, 0);
    // The intervals get keys of their own and point to the new appointment, so later changes to
    // one set do not touch the other.
    conn.execute(
        "INSERT INTO Production_Order_Moviment_Detail_Times (pmdt_pkey, pmdt_prmd_fkey,"
        " pmdt_inicio, pmdt_fim, pmdt_total_minutos, pmdt_is_setup, pmdt_is_retrabalho,"
        " pmdt_interrupcao_oper_fkey) SELECT NEWID(), $2, pmdt_inicio, pmdt_fim,"
        " COALESCE(pmdt_total_minutos, 0), COALESCE(pmdt_is_setup, 0),"
        " COALESCE(pmdt_is_retrabalho, 0), pmdt_interrupcao_oper_fkey FROM"
        " Production_Order_Moviment_Detail_Times WHERE pmdt_prmd_fkey = $1 ORDER BY pmdt_pkey",
        {db::Value(key), db::Value(copied)});
    // The customer and product keys are written as NULL, which ties the copied values to the new
    // appointment alone.
    conn.execute(
        "INSERT INTO Custom_Attributes_Values (catv_pkey, catv_cttr_fkey, catv_cust_fkey,"
        " catv_prod_fkey, catv_value_string, catv_value_datetime, catv_value_boolean,"
        " catv_value_numeric, catv_prmd_fkey) SELECT NEWID(), catv_cttr_fkey, NULL, NULL,"
        " catv_value_string, catv_value_datetime, catv_value_boolean, catv_value_numeric, $2"
        " FROM Custom_Attributes_Values WHERE catv_prmd_fkey = $1 ORDER BY catv_pkey",
        {db::Value(key), db::Value(copied)});
    // Counts the rows actually inserted, so the total can be lower than the number of keys passed
    // in.
    ++out.copied;
  }
  tx.commit();
  return out;
}

// Loads one appointment for editing; save_detail takes the same Detail back. The inner joins mean
// that nullopt also covers an appointment whose programming or order is missing.
std::optional<Detail> detail(db::Connection& conn, const std::string& prmd_pkey) {
  db::Recordset rs = conn.open(
      "SELECT d.prmd_pkey, d.prmd_prom_fkey, d.prmd_prod_fkey, d.prmd_oper_fkey,"
      " d.prmd_oper_code, d.prmd_ouqu_fkey, d.prmd_tcpr_fkey, o.pror_docu_numb,"
      " d.prmd_apon_date, d.prmd_tempo_producao, d.prmd_tempo_setup, d.prmd_qtde,"
      " d.prmd_tempo_producao_padrao, COALESCE(d.prmd_concluido, 0) FROM"
      " Production_Order_Moviment_Detail d JOIN Production_Order_Moviment m ON m.prom_pkey ="
      " d.prmd_prom_fkey JOIN Production_Order o ON o.pror_pkey = m.prom_pror_fkey WHERE"
      " d.prmd_pkey = $1",
      {db::Value(prmd_pkey)});
  if (rs.EOF_()) return std::nullopt;
  Detail d;
  d.key = text_of(rs, 0);
  d.prom = text_of(rs, 1);
  d.product = text_of(rs, 2);
  d.operation = text_of(rs, 3);
  d.code = trimmed(rs, 4);
  d.equipment = text_of(rs, 5);
  d.tcpr = trimmed(rs, 6);
  d.order_number = trimmed(rs, 7);
  // A NULL date is skipped because to_date() would raise on it; apon then stays as Detail
  // initialised it.
  if (!rs.Fields(8).Value().is_null()) d.apon = rs.Fields(8).Value().to_date();
  d.production_time = number(rs, 9);
  d.setup_time = number(rs, 10);
  d.quantity = number(rs, 11);
  d.standard_time = number(rs, 12);
  d.concluded = rs.Fields(13).Value().to_long() != 0;
  return d;
}

// Combines the products of the order's items with the order's own product. The IN test returns
// each product once even if it is in both sets, and the list is sorted purely by description, so
// the order's own product gets no special place as it does in components().
std::vector<Entry> order_products(db::Connection& conn, const std::string& prom) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey, MAX(p.prod_desc) FROM Product p WHERE p.prod_pkey IN (SELECT"
      " i.poit_prod_fkey FROM Production_Order_Moviment m JOIN Production_Order_Moviment_Itens i"
      " ON i.poit_pror_fkey = m.prom_pror_fkey WHERE m.prom_pkey = $1 UNION SELECT"
      " o.pror_prod_fkey FROM Production_Order_Moviment m JOIN Production_Order o ON o.pror_pkey"
      " = m.prom_pror_fkey WHERE m.prom_pkey = $1) GROUP BY p.prod_pkey ORDER BY MAX(p.prod_desc),"
      " p.prod_pkey",
      {db::Value(prom)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text_of(rs, 0), trimmed(rs, 1)});
  return out;
}

bool save_detail(db::Connection& conn, const Detail& d) {
  // Applies the same conversion to both times and the quantity, so the three are stored under one
  // rule.
  const auto cut3 = [](double v) { return Marn_Generic::SqlNumberValue(db::Value(v), 3); };
  // Only the fields listed are written: the programming, the product and the standard time keep
  // their stored values even if they were changed in d. The code goes through Val, so "05" is
  // stored as 5 and a blank code as 0.
  db::Recordset rs = conn.open(
      "UPDATE Production_Order_Moviment_Detail SET prmd_apon_date = $2, prmd_tcpr_fkey = $3,"
      " prmd_ouqu_fkey = $4, prmd_oper_fkey = $5, prmd_oper_code = $6, prmd_tempo_producao = $7,"
      " prmd_tempo_setup = $8, prmd_qtde = $9, prmd_concluido = $10 WHERE prmd_pkey = $1"
      " RETURNING 1",
      {db::Value(d.key), db::Value(d.apon), db::Value(d.tcpr), db::Value(d.equipment),
       db::Value(d.operation), db::Value(static_cast<int>(vb::Val(d.code))),
       db::Value(cut3(d.production_time)), db::Value(cut3(d.setup_time)),
       db::Value(cut3(d.quantity)), db::Value(d.concluded ? 1 : 0)});
  // RETURNING 1 yields a row only if the update matched, so false tells the caller that the
  // appointment no longer exists.
  return !rs.EOF_();
}

}  // namespace production::appointments

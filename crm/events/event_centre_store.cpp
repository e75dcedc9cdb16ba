/*
 * Turns the filters into one SQL condition with numbered parameters and runs it for the list
 * (select_rows, then read_rows) and for the calendar, whose notes calendar_notes composes.
 * condition writes the text and fills the value vector together, so the two must reach the
 * connection as a pair. The undated events have a query of their own, which repeats the rule on
 * personal events. The two writes each open a transaction and check the event as it is now: a move
 * locks the row first, the archive toggle compares the state in its WHERE.
 */
#include "crm/events/event_centre_store.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "crm/events/event_sql.h"
#include "crm/events/event_store.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace crm {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A pattern that finds the text anywhere, its own "%", "_" and "\" taken literally.
std::string contains(const std::string& text) {
  // The text 5%_a becomes %5\%\_a%: the outer signs match whatever surrounds it, the escaped ones
  // only themselves. The backslash works here because it is PostgreSQL's default escape for LIKE.
  std::string out = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

// Gives the part of the WHERE for one kind, written on alias f. The texts carry no parameter, so
// they never disturb the numbering of the $n. They test for NULL alone, which relies on empty keys
// being written NULL.
const char* kind_condition(CentreKind kind) {
  switch (kind) {
    case CentreKind::Free:
      // Free: bound to no document nor party (an event of a production order is not free).
      return "f.crmf_oser_fkey IS NULL AND f.crmf_vivi_fkey IS NULL AND f.crmf_sebu_fkey IS NULL"
             " AND f.crmf_fiou_fkey IS NULL AND f.crmf_buyo_fkey IS NULL AND f.crmf_cust_fkey IS"
             " NULL AND f.crmf_dist_fkey IS NULL AND f.crmf_pror_fkey IS NULL";
    case CentreKind::Customer:
      // A customer key doesn't make a customer event by itself: an event of a sales order, for
      // one, takes its customer from that document. So the five document keys named here must be
      // NULL too; the supplier case follows the same rule.
      return "f.crmf_cust_fkey IS NOT NULL AND f.crmf_oser_fkey IS NULL AND f.crmf_vivi_fkey IS"
             " NULL AND f.crmf_sebu_fkey IS NULL AND f.crmf_fiou_fkey IS NULL AND"
             " f.crmf_buyo_fkey IS NULL";
    case CentreKind::Supplier:
      return "f.crmf_dist_fkey IS NOT NULL AND f.crmf_oser_fkey IS NULL AND f.crmf_vivi_fkey IS"
             " NULL AND f.crmf_sebu_fkey IS NULL AND f.crmf_fiou_fkey IS NULL AND"
             " f.crmf_buyo_fkey IS NULL";
    case CentreKind::Invoice:
      return "f.crmf_fiou_fkey IS NOT NULL";
    case CentreKind::Budget:
      return "f.crmf_sebu_fkey IS NOT NULL";
    case CentreKind::ServiceOrder:
      return "f.crmf_oser_fkey IS NOT NULL";
    case CentreKind::ProductionOrder:
      return "f.crmf_pror_fkey IS NOT NULL";
    case CentreKind::SellOrderAll:
      return "f.crmf_vivi_fkey IS NOT NULL";
    case CentreKind::SellOrderPending:
      // One line still open is enough. With seli_qty 10, seli_qty_faturado 6 and
      // seli_qty_cancelado 3, 10 > 9 keeps the order pending; with 4 cancelled, 10 > 10 fails.
      // NULL quantities count as 0.
      return "f.crmf_vivi_fkey IN (SELECT seli_vivi_fkey FROM Sell_Order_Iten WHERE"
             " COALESCE(seli_qty, 0) > COALESCE(seli_qty_faturado, 0) +"
             " COALESCE(seli_qty_cancelado, 0))";
    case CentreKind::BuyOrder:
      return "f.crmf_buyo_fkey IS NOT NULL";
    case CentreKind::All:
      break;
  }
  // Reached for All; condition reads the null as no restriction by kind.
  return nullptr;
}

// The `where` passed in must be a complete condition on f and the joined aliases. The owner comes
// by an inner JOIN, so an event whose owner has no VOQ_User row is not listed, while the LEFT
// JOINs keep events without document, responsible or category. Archived events come along, told
// apart only by their flag. The key at the end of the ORDER BY settles ties of start and number,
// so the order stays the same between readings.
std::string select_rows(const std::string& where) {
  return "SELECT f.crmf_id, " + document_number_sql() + " AS documento, " +
         relation_sql("EVENTO LIVRE") +
         " AS relacao, f.crmf_data_inicio,"
         " f.crmf_data_termino, f.crmf_assunto, btrim(COALESCE(e.empl_desc, '')) AS responsavel,"
         " btrim(COALESCE(cu.cust_alia, '')) AS cliente, COALESCE(c.crmc_desc,"
         " '<NÃO CATEGORIZADO>') AS categoria, btrim(COALESCE(u.cuse_desc, '')) AS dono,"
         " btrim(COALESCE(d.dist_alia, '')) AS fornecedor, f.crmf_memo, f.crmf_concluido,"
         " f.crmf_pkey, COALESCE(c.crmc_color, -1) AS cor, f.crmf_owner_cuse_fkey,"
         " f.crmf_arquivo_morto, btrim(COALESCE(sp.sopo_desc, '')) AS tipo_pedido,"
         " EXISTS (SELECT 1 FROM CRM_Follow_Up_Alert a WHERE a.crma_crmf_fkey = f.crmf_pkey) AS"
         " lembrete"
         " FROM CRM_Follow_Up f"
         " JOIN VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey" +
         std::string(event_joins()) +
         " LEFT JOIN Sell_Order_Position sp ON sp.sopo_pkey = v.vivi_sopo_fkey"
         " LEFT JOIN Employee e ON e.empl_pkey = f.crmf_para_empl_fkey"
         " LEFT JOIN CRM_Categorias c ON c.crmc_pkey = f.crmf_crmc_fkey"
         " WHERE " +
         where +
         " ORDER BY f.crmf_data_inicio, voq_digit_number(btrim(f.crmf_id::text)), f.crmf_pkey";
}

// Tests for NULL and empty before converting, so that a missing date stays "no date" in the row.
std::optional<vb::DateTime> date_of(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

// Reads by the column names and aliases of select_rows, so a column renamed there must be renamed
// here. Those the query trims itself are read with text_of, the raw texts with trimmed.
std::vector<CentreRow> read_rows(db::Recordset rs) {
  std::vector<CentreRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    CentreRow r;
    r.id = core::trimmed(rs, "crmf_id");
    r.document = core::text_of(rs, "documento");
    r.relation = core::text_of(rs, "relacao");
    r.start = date_of(rs.Fields("crmf_data_inicio").Value());
    r.end = date_of(rs.Fields("crmf_data_termino").Value());
    r.subject = core::trimmed(rs, "crmf_assunto");
    r.responsible = core::text_of(rs, "responsavel");
    r.customer_alias = core::text_of(rs, "cliente");
    r.category = core::trimmed(rs, "categoria");
    r.owner_name = core::text_of(rs, "dono");
    r.supplier_alias = core::text_of(rs, "fornecedor");
    r.memo = core::trimmed(rs, "crmf_memo");
    r.concluded = core::flag(rs, "crmf_concluido");
    r.event_key = core::trimmed(rs, "crmf_pkey");
    // Never NULL: select_rows gives -1 for an event without category or a category without colour.
    r.category_color = static_cast<long>(rs.Fields("cor").Value().to_long());
    r.owner_key = core::trimmed(rs, "crmf_owner_cuse_fkey");
    r.archived = core::flag(rs, "crmf_arquivo_morto");
    r.order_type = core::text_of(rs, "tipo_pedido");
    r.reminded = rs.Fields("lembrete").Value().to_bool();
    out.push_back(std::move(r));
  }
  return out;
}

// For queries without parameters. Columns are read by position: the key must come first, the text
// second.
std::vector<ListEntry> entries(const char* sql) {
  db::Recordset rs = conn().open(sql);
  std::vector<ListEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

}  // namespace

std::string EventCentreStore::condition(const CentreFilters& f, const std::string& user,
                                        std::vector<db::Value>& values) {
  // Stores the value first and then uses the new size as its number, since $n counts from 1: with
  // two values already stored, the next one is $3.
  auto param = [&](db::Value v) {
    values.push_back(std::move(v));
    return "$" + std::to_string(values.size());
  };
  // Built before the early return below so that both ways out carry it; the user is therefore $1
  // when the vector comes in empty. The outer parentheses are needed because callers join this
  // with AND, and a NULL flag counts as not personal.
  const std::string personal =
      "(COALESCE(f.crmf_pessoal, 0) = 0 OR f.crmf_owner_cuse_fkey = " + param(db::Value(user)) +
      ")";
  // A search by number drops the other filters, even the default Progress::Open, so a concluded or
  // undated event is found as well.
  if (f.id > 0) return "f.crmf_id = " + param(db::Value(std::to_string(f.id))) + " AND " + personal;
  std::vector<std::string> parts;
  if (const char* kind = kind_condition(f.kind)) parts.emplace_back(kind);
  // Each customer gets a parameter of its own: two of them give IN ($2, $3) after the user's $1.
  // An empty list must add no part, because IN () is not valid SQL.
  if (!f.customers.empty()) {
    std::string list;
    for (const std::string& c : f.customers)
      list += (list.empty() ? "" : ", ") + param(db::Value(c));
    parts.push_back("f.crmf_cust_fkey IN (" + list + ")");
  }
  if (f.from) {
    // The time of day is cut off. From 10 March 14:30 with no `to`, the range runs from 10 March
    // 00:00 up to, but not including, 11 March 00:00, which takes in that whole day.
    const vb::DateTime from =
        vb::DateSerial(vb::Year(*f.from), vb::Month(*f.from), vb::Day(*f.from));
    // Without a last day the period is the first day alone. A `to` without a `from` is never
    // looked at.
    const vb::DateTime to_day = f.to.value_or(*f.from);
    // Whole days: from the first day's start to the start of the day after the last.
    const vb::DateTime after =
        vb::DateAdd("d", 1, vb::DateSerial(vb::Year(to_day), vb::Month(to_day), vb::Day(to_day)));
    const char* column = f.by_end ? "f.crmf_data_termino" : "f.crmf_data_inicio";
    parts.push_back(std::string(column) + " >= " + param(db::Value(from)) + "::timestamp AND " +
                    column + " < " + param(db::Value(after)) + "::timestamp");
  } else {
    // With no period, events without a start are left to recurring().
    parts.emplace_back("f.crmf_data_inicio IS NOT NULL");
  }
  if (f.progress == CentreFilters::Progress::Concluded) parts.emplace_back("f.crmf_concluido = 1");
  if (f.progress == CentreFilters::Progress::Open)
    parts.emplace_back("COALESCE(f.crmf_concluido, 0) = 0");
  if (f.when != CentreFilters::When::All) {
    // Future and Overdue split at the start of the current day, not at the present moment: an
    // event of 08:00 today still counts as Future at 17:00.
    const vb::DateTime now = Marn_Generic::GetServerDate();
    const db::Value today(vb::DateSerial(vb::Year(now), vb::Month(now), vb::Day(now)));
    parts.push_back(std::string("f.crmf_data_inicio ") +
                    (f.when == CentreFilters::When::Future ? ">= " : "< ") + param(today) +
                    "::timestamp");
  }
  if (f.priority == CentreFilters::Priority::High) parts.emplace_back("f.crmf_prioridade = 'A'");
  if (f.priority == CentreFilters::Priority::Low) parts.emplace_back("f.crmf_prioridade = 'B'");
  const std::pair<const std::string*, const char*> texts[] = {
      {&f.subject, "f.crmf_assunto"}, {&f.place, "f.crmf_local"}, {&f.memo, "f.crmf_memo"}};
  // A blank text must add no part: LIKE '%%' would drop the events whose column is NULL. LIKE also
  // tells capitals from small letters.
  for (const auto& [text, column] : texts)
    if (!vb::Trim(*text).empty())
      parts.push_back(std::string(column) + " LIKE " + param(db::Value(contains(vb::Trim(*text)))));
  if (!f.responsible.empty())
    parts.push_back("f.crmf_para_empl_fkey = " + param(db::Value(f.responsible)));
  if (!f.owner.empty()) parts.push_back("f.crmf_owner_cuse_fkey = " + param(db::Value(f.owner)));
  if (!f.category.empty()) parts.push_back("f.crmf_crmc_fkey = " + param(db::Value(f.category)));
  // Added last, though its parameter was numbered first; PostgreSQL binds by number, so the order
  // in the text doesn't matter.
  parts.push_back(personal);
  std::string where;
  for (const std::string& p : parts) where += (where.empty() ? "" : " AND ") + p;
  return where;
}

std::vector<CentreRow> EventCentreStore::events(const CentreFilters& f,
                                                const std::string& user) const {
  std::vector<db::Value> values;
  // In a statement of its own because it fills `values`, which has to be complete when open
  // receives it.
  const std::string where = condition(f, user, values);
  return read_rows(conn().open(select_rows(where), values));
}

std::vector<CentreRow> EventCentreStore::recurring(const std::string& user) const {
  // Both dates must be missing. The test on personal events is the one in condition, written out
  // again; a change to that rule has to be made in both places.
  return read_rows(
      conn().open(select_rows("f.crmf_data_inicio IS NULL AND f.crmf_data_termino IS NULL AND"
                              " (COALESCE(f.crmf_pessoal, 0) = 0 OR f.crmf_owner_cuse_fkey = $1)"),
                  {db::Value(user)}));
}

// The first binding found decides, so the order of the tests matters. The production order comes
// after customer and supplier here, while document_number_sql puts it before them: an event with
// both keys reads CLIENTE in the calendar and ORDEM DE PRODUÇÃO in the list.
std::string calendar_notes(const CalendarLinks& l) {
  // Appended to the five documents with a customer: service order os-12 of customer Loja gives
  // "OS: OS-12", then "CLIENTE: Loja" on the next line. Only the number is put in capitals.
  const std::string customer = "\r\nCLIENTE: " + l.customer_alias;
  if (l.has_oser) return "OS: " + vb::UCase(l.oser) + customer;
  if (l.has_vivi) return "PEDIDO VENDA: " + vb::UCase(l.vivi) + customer;
  if (l.has_sebu) return "ORÇAMENTO: " + vb::UCase(l.sebu) + customer;
  if (l.has_fiou) return "NF EMITIDA: " + vb::UCase(l.fiou) + customer;
  if (l.has_buyo)
    return "PEDIDO COMPRA: " + vb::UCase(l.buyo) + "\r\nFORNECEDOR: " + l.supplier_alias;
  if (l.has_cust) return "CLIENTE: " + l.customer_alias;
  if (l.has_dist) return "FORNECEDOR: " + l.supplier_alias;
  if (l.has_pror)
    return "OP: " + vb::UCase(l.pror) + "\r\nPRODUTO: [" + l.product_code + "]-[" + l.product_text +
           "]";
  return vb::UCase(l.memo);
}

std::vector<CalendarRow> EventCentreStore::calendar(const CentreFilters& f,
                                                    const std::string& user) const {
  std::vector<db::Value> values;
  const std::string where = condition(f, user, values);
  // The b_ columns tell whether a key is set, apart from the number: a bound document whose number
  // is blank or whose row is gone still decides the notes. condition numbers the parameters from
  // $1, so this query may not add one of its own without continuing that count.
  db::Recordset rs = conn().open(
      "SELECT f.crmf_pkey, f.crmf_assunto, f.crmf_local, f.crmf_data_inicio, f.crmf_data_termino,"
      " f.crmf_particular, f.crmf_memo, f.crmf_owner_cuse_fkey,"
      " btrim(COALESCE(f.crmf_para_empl_fkey, '')) AS responsavel,"
      " btrim(COALESCE(f.crmf_oser_fkey, '')) <> '' AS b_oser, o.oser_docu_numb,"
      " btrim(COALESCE(f.crmf_vivi_fkey, '')) <> '' AS b_vivi, v.vivi_docu_numb,"
      " btrim(COALESCE(f.crmf_sebu_fkey, '')) <> '' AS b_sebu, b.sebu_docu_numb,"
      " btrim(COALESCE(f.crmf_fiou_fkey, '')) <> '' AS b_fiou, n.fiou_docu_numb,"
      " btrim(COALESCE(f.crmf_buyo_fkey, '')) <> '' AS b_buyo, p.buyo_docu_numb,"
      " btrim(COALESCE(f.crmf_cust_fkey, '')) <> '' AS b_cust,"
      " btrim(COALESCE(f.crmf_dist_fkey, '')) <> '' AS b_dist,"
      " btrim(COALESCE(f.crmf_pror_fkey, '')) <> '' AS b_pror, r.pror_docu_numb,"
      " cu.cust_alia, d.dist_alia, pp.prod_bar__code, pp.prod_desc,"
      " EXISTS (SELECT 1 FROM CRM_Follow_Up_Alert a WHERE a.crma_crmf_fkey = f.crmf_pkey) AS"
      " lembrete"
      " FROM CRM_Follow_Up f"
      " JOIN VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey" +
          std::string(event_joins()) +
          " LEFT JOIN Product pp ON pp.prod_pkey = r.pror_prod_fkey"
          " WHERE f.crmf_data_inicio IS NOT NULL AND " +
          where +
          " ORDER BY responsavel, f.crmf_data_inicio, voq_digit_number(btrim(f.crmf_id::text)),"
          " f.crmf_pkey",
      values);
  std::vector<CalendarRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    CalendarRow row;
    row.key = core::trimmed(rs, "crmf_pkey");
    row.subject = vb::UCase(core::trimmed(rs, "crmf_assunto"));
    row.place = core::trimmed(rs, "crmf_local");
    // Converted without a test because the query demands a start. condition alone does not
    // guarantee it: a search by number or a period on the end lets undated starts through.
    row.start = rs.Fields("crmf_data_inicio").Value().to_date();
    const std::optional<vb::DateTime> end = date_of(rs.Fields("crmf_data_termino").Value());
    // A missing end, or one before the start, becomes the start, so the calendar never receives an
    // item of negative length.
    row.end = end && end->micros() >= row.start.micros() ? *end : row.start;
    row.particular = core::flag(rs, "crmf_particular");
    row.owner_key = core::trimmed(rs, "crmf_owner_cuse_fkey");
    row.responsible_key = core::text_of(rs, "responsavel");
    row.reminded = rs.Fields("lembrete").Value().to_bool();
    CalendarLinks l;
    const auto bound = [&](const char* name) { return rs.Fields(name).Value().to_bool(); };
    l.has_oser = bound("b_oser");
    l.has_vivi = bound("b_vivi");
    l.has_sebu = bound("b_sebu");
    l.has_fiou = bound("b_fiou");
    l.has_buyo = bound("b_buyo");
    l.has_cust = bound("b_cust");
    l.has_dist = bound("b_dist");
    l.has_pror = bound("b_pror");
    l.oser = core::trimmed(rs, "oser_docu_numb");
    l.vivi = core::trimmed(rs, "vivi_docu_numb");
    l.sebu = core::trimmed(rs, "sebu_docu_numb");
    l.fiou = core::trimmed(rs, "fiou_docu_numb");
    l.buyo = core::trimmed(rs, "buyo_docu_numb");
    l.pror = core::trimmed(rs, "pror_docu_numb");
    l.customer_alias = core::trimmed(rs, "cust_alia");
    l.supplier_alias = core::trimmed(rs, "dist_alia");
    l.product_code = core::trimmed(rs, "prod_bar__code");
    l.product_text = core::trimmed(rs, "prod_desc");
    l.memo = core::trimmed(rs, "crmf_memo");
    row.notes = calendar_notes(l);
    out.push_back(std::move(row));
  }
  return out;
}

std::string EventCentreStore::move_event(const std::string& event_key, vb::DateTime start,
                                         vb::DateTime end, const std::string& user) const {
  Marn_Generic::TransactionScope tx("frmCRM_Maintenance.Mover_Evento()");
  // Must run inside the transaction: the row lock it takes lasts until the end of it, so nobody
  // can archive the event between this check and the UPDATE. For an event that is gone the answer
  // is empty too, and the UPDATE then matches no row.
  const std::string refusal = EventStore().lock_for_change(event_key, user);
  if (!refusal.empty()) return refusal;
  conn().execute(
      "UPDATE CRM_Follow_Up SET crmf_data_inicio = $2, crmf_data_termino = $3 WHERE crmf_pkey ="
      " $1",
      {db::Value(event_key), db::Value(start), db::Value(end)});
  tx.commit();
  return {};
}

std::vector<ListEntry> EventCentreStore::active_employees() const {
  return entries(
      "SELECT empl_pkey, empl_desc FROM Employee WHERE COALESCE(empl_inativo, 0) = 0 ORDER BY"
      " empl_desc, empl_pkey");
}

std::vector<ListEntry> EventCentreStore::active_users() const {
  // A NULL cuse_stat counts as 0, hence as active.
  return entries(
      "SELECT cuse_pkey, cuse_desc FROM VOQ_User WHERE btrim(COALESCE(cuse_stat::text, '0')) ="
      " '0' ORDER BY cuse_desc, cuse_pkey");
}

std::vector<ListEntry> EventCentreStore::categories() const {
  return entries("SELECT crmc_pkey, crmc_desc FROM CRM_Categorias ORDER BY crmc_desc, crmc_pkey");
}

long EventCentreStore::toggle_archive(
    const std::vector<std::pair<std::string, bool>>& shown) const {
  long changed = 0;
  Marn_Generic::TransactionScope tx("frmCRM_Maintenance.Alternar_Arquivo_Morto()");
  // The WHERE repeats the state the user saw. For a pair shown as archived, $2 is 0 and $3 is 1:
  // the row changes only if it is still archived, and otherwise adds 0 to the count. A pair listed
  // twice is inverted once, since the second pass no longer matches.
  for (const auto& [key, archived] : shown)
    changed += conn().execute(
        "UPDATE CRM_Follow_Up SET crmf_arquivo_morto = $2 WHERE crmf_pkey = $1 AND"
        " COALESCE(crmf_arquivo_morto, 0) = $3",
        {db::Value(key), db::Value(archived ? 0 : 1), db::Value(archived ? 1 : 0)});
  tx.commit();
  return changed;
}

}  // namespace crm

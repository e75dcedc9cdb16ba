/*
 * Serves the posting of a programming: reads what the posting needs to show and check, and writes
 * the components' final figures. Most functions are single queries that turn a missing row into an
 * empty optional, false or blank fields, so callers decide what absence means. Average costs are
 * read from the kardex as of the end of a given day, either joined to the component rows or for a
 * free list of products. The component figures are written by one shared routine, used alone
 * inside a caller's transaction or wrapped in one that first locks the programming and checks that
 * it is still open.
 */
#include "production/programming/posting_store.h"

#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "production/orders/op_sql.h"

namespace production::posting {

namespace {

double num(const db::Recordset& rs, int field) { return sql::number(rs, field); }
// The end of the day, as the kardex look-ups take it.
std::string day_end(vb::DateTime at) {
  // Any time on 5 March 2024 gives "2024-03-05 23:59:59", so movements made later on the same day
  // still count towards the average.
  return at.date_part().to_sql_text().substr(0, 10) + " 23:59:59";
}

}  // namespace

// The order and product are left joins: a programming whose order is gone still yields a head,
// with those fields blank. The requested quantity sums only RQD rows for the order's own product
// that aren't flagged as an occurrence. It feeds pending(): 100 programmed, 40 produced, 5 lost
// and 10 requested leave 45.
std::optional<Head> load_head(db::Connection& conn, const std::string& prom_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(o.pror_prod_fkey, '')), m.prom_pror_fkey,"
      " btrim(COALESCE(o.pror_docu_numb, '')), btrim(COALESCE(o.pror_pa_almx_fkey, '')),"
      " btrim(COALESCE(o.pror_wip_almx_fkey, '')), btrim(COALESCE(o.pror_mp_almx_fkey, '')),"
      " COALESCE(m.prom_entrada_almx_moty_fkey, ''), COALESCE(m.prom_saida_almx_moty_fkey, ''),"
      " btrim(COALESCE(m.prom_qty_sequencia, '')), COALESCE(m.prom_qty, 0),"
      " COALESCE(m.prom_qty_produzido, 0), COALESCE(m.prom_qty_perdido, 0),"
      " (SELECT COALESCE(SUM(r.rrqd_qtde), 0) FROM RQD r WHERE r.rrqd_origem_prom_fkey ="
      "  m.prom_pkey AND r.rrqd_prod_fkey = o.pror_prod_fkey AND"
      "  COALESCE(r.rrqd_registro_ocorrencia, 0) = 0),"
      " COALESCE(m.prom_custo_unitario_manual, 0), m.prom_end__date,"
      " btrim(COALESCE(p.prod_desc, '')), btrim(COALESCE(p.prod_unit, ''))"
      " FROM Production_Order_Moviment m LEFT JOIN Production_Order o ON o.pror_pkey ="
      " m.prom_pror_fkey LEFT JOIN Product p ON p.prod_pkey = o.pror_prod_fkey"
      " WHERE m.prom_pkey = $1",
      {db::Value(prom_pkey)});
  if (rs.EOF_()) return std::nullopt;
  Head h;
  h.product = core::text_of(rs, 0);
  h.order = core::trimmed(rs, 1);
  h.order_number = core::text_of(rs, 2);
  h.pa = core::text_of(rs, 3);
  h.wip = core::text_of(rs, 4);
  h.mp = core::text_of(rs, 5);
  h.entry_type = core::text_of(rs, 6);
  h.exit_type = core::text_of(rs, 7);
  h.sequence = core::text_of(rs, 8);
  h.programmed = num(rs, 9);
  h.produced = num(rs, 10);
  h.lost = num(rs, 11);
  h.in_rqd = num(rs, 12);
  h.manual_cost = num(rs, 13);
  const db::Value end = rs.Fields(14).Value();
  // Left unset when there is no end date, so an open programming can be told from a concluded one.
  if (!end.is_null()) h.finished = end.as_date();
  h.product_desc = core::text_of(rs, 15);
  h.product_unit = core::text_of(rs, 16);
  return h;
}

// Production, setup and rework times are in minutes and are divided by 60 before being multiplied
// by the hourly cost. For example, 50 minutes at 20.00 an hour come to 16.666..., returned as
// 16.67. Appointments without equipment, or on equipment with no positive hourly cost, add
// nothing.
double appointments_cost(db::Connection& conn, const std::string& prom_pkey) {
  const double total = sql::number(
      conn.open("SELECT COALESCE(SUM((COALESCE(d.prmd_tempo_producao, 0) / 60.0 +"
                " COALESCE(d.prmd_tempo_setup, 0) / 60.0 + COALESCE(d.prmd_tempo_retrabalho, 0) /"
                " 60.0) * e.ouqu_custo_hora), 0) FROM Production_Order_Moviment_Detail d JOIN"
                " Our_Equipments e ON e.ouqu_pkey = d.prmd_ouqu_fkey WHERE d.prmd_prom_fkey = $1"
                " AND e.ouqu_custo_hora > 0",
                {db::Value(prom_pkey)}),
      0);
  return std::round(total * 100.0) / 100.0;
}

// The lateral join takes the latest kardex row up to the end of the day, with kard_orde deciding
// between equal dates. Being a left join, it keeps a component that has no movement, with an
// average of 0. Picking mode leaves out services and products whose prod_fal3_fkey is '01999999'.
// The skip_services flag counts only outside that mode, since picking already excludes services.
std::vector<Component> load_components(db::Connection& conn, const ComponentQuery& q) {
  db::Recordset rs = conn.open(
      "SELECT h.prhy_prod_fkey, btrim(COALESCE(p.prod_bar__code, '')), btrim(COALESCE(p.prod_desc,"
      " '')), btrim(h.prhy_pkey), btrim(COALESCE(h.prhy_poit_fkey, '')),"
      " btrim(COALESCE(h.prhy_tipo_valorizacao, '')), COALESCE(p.prod_service, 0) <> 0,"
      " COALESCE(p.prod_op_auto_desvio, 0) <> 0, COALESCE(p.prod_buy__pric, 0),"
      " COALESCE(h.prhy_saldo_alocado, 0), COALESCE(h.prhy_saldo_utilizado, 0),"
      " COALESCE(h.prhy_saldo_desvio, 0), COALESCE(h.prhy_custo, 0),"
      " (SELECT COALESCE(SUM(k.pomhp_qtde), 0) FROM Production_Order_Moviment_History_Picking k"
      "  WHERE k.pomhp_prhy_id = h.prhy_id),"
      " COALESCE(a.kard_custo_medio, 0)"
      " FROM Production_Order_Moviment_History h JOIN Product p ON p.prod_pkey = h.prhy_prod_fkey"
      " LEFT JOIN LATERAL (SELECT kard_custo_medio FROM Kardex WHERE kard_prod_fkey ="
      "  h.prhy_prod_fkey AND kard_almx_fkey = $2 AND kard_data <= $3::text::timestamp ORDER BY"
      "  kard_data DESC, kard_orde DESC LIMIT 1) a ON true"
      " WHERE h.prhy_prom_fkey = $1"
      " AND ($4 = 0 OR (COALESCE(p.prod_service, 0) = 0 AND btrim(COALESCE(p.prod_fal3_fkey, ''))"
      "  <> '01999999'))"
      " AND ($5 = 0 OR COALESCE(p.prod_service, 0) = 0)"
      " ORDER BY p.prod_desc, h.prhy_pkey",
      {db::Value(q.programming), db::Value(q.wip), db::Value(day_end(q.at)),
       db::Value(q.picking ? 1 : 0), db::Value(q.skip_services && !q.picking ? 1 : 0)});
  std::vector<Component> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Component c;
    // Fields are read by position, so a column added to or moved in the query must be matched
    // here.
    c.product = core::trimmed(rs, 0);
    c.code = core::text_of(rs, 1);
    c.desc = core::text_of(rs, 2);
    c.history = core::text_of(rs, 3);
    c.line = core::text_of(rs, 4);
    c.valuation = vb::UCase(core::text_of(rs, 5));
    c.service = rs.Fields(6).Value().to_bool();
    c.auto_deviation = rs.Fields(7).Value().to_bool();
    c.buy_price = num(rs, 8);
    c.allocated = num(rs, 9);
    c.used = num(rs, 10);
    c.deviation = num(rs, 11);
    c.cost = num(rs, 12);
    c.picking = num(rs, 13);
    c.average = num(rs, 14);
    out.push_back(std::move(c));
  }
  return out;
}

// The map's keys are trimmed and upper-cased, so look-ups must use the same form. A product
// without a movement up to that day has no entry at all, and the reader has to supply the zero.
std::map<std::string, double> average_costs(db::Connection& conn,
                                            const std::vector<std::string>& products,
                                            const std::string& warehouse, vb::DateTime at) {
  std::map<std::string, double> out;
  if (products.empty()) return out;
  std::string list = "{";
  for (size_t i = 0; i < products.size(); ++i) {
    if (i) list += ",";
    // Builds a PostgreSQL array literal, so that one parameter carries the whole list: keys A1 and
    // B2 become {"A1","B2"}. Backslashes are doubled before quotes are escaped; the other way
    // round, the backslashes added for the quotes would be doubled too.
    list += "\"" + vb::Replace(vb::Replace(products[i], "\\", "\\\\"), "\"", "\\\"") + "\"";
  }
  list += "}";
  // DISTINCT ON keeps the first row of each product, so the sort must begin with the product and
  // then put the newest movement first.
  db::Recordset rs = conn.open(
      "SELECT DISTINCT ON (kard_prod_fkey) kard_prod_fkey, COALESCE(kard_custo_medio, 0) FROM"
      " Kardex WHERE kard_prod_fkey = ANY($1::citext[]) AND kard_almx_fkey = $2 AND kard_data <="
      " $3::text::timestamp ORDER BY kard_prod_fkey, kard_data DESC, kard_orde DESC",
      {db::Value(list), db::Value(warehouse), db::Value(day_end(at))});
  for (; !rs.EOF_(); rs.MoveNext()) out[vb::UCase(core::trimmed(rs, 0))] = num(rs, 1);
  return out;
}

bool product_is_service(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(prod_service, 0) <> 0 FROM Product WHERE prod_pkey = $1",
                {db::Value(product)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// An order without an exit type, or one whose type doesn't exist, finds no row and so doesn't
// block.
bool blocks_negative(db::Connection& conn, const std::string& pror_pkey) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(t.moty_op_negative_block, 0) <> 0 FROM Production_Order o JOIN"
      " Moviment_Type t ON t.moty_pkey = o.pror_saida_moty_fkey WHERE o.pror_pkey = $1",
      {db::Value(pror_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// One concluded appointment is enough to clear an operation, while unconcluded ones don't count.
// The description may be blank even when an operation is outstanding, so test the optional rather
// than its text.
std::optional<std::string> unreported_operation(db::Connection& conn,
                                                const std::string& prom_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(a.oper_desc, '')) FROM Process_Flow_Report f JOIN"
      " Operations_and_Activities a ON a.oper_pkey = f.flcr_oper_fkey WHERE f.flcr_prom_fkey = $1"
      " AND COALESCE(a.oper_restringe_conclusao_op, 0) = 1 AND NOT EXISTS (SELECT 1 FROM"
      " Production_Order_Moviment_Detail d WHERE d.prmd_prom_fkey = $1 AND d.prmd_oper_fkey ="
      " a.oper_pkey AND COALESCE(d.prmd_concluido, 0) = 1) ORDER BY f.flcr_pkey LIMIT 1",
      {db::Value(prom_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

// What decides is whether a dependency names a sales item, not whether that item has a price. The
// first such dependency by key wins, and the product's own price is read only when there is none.
double manual_cost_proposal(db::Connection& conn, const std::string& pror_pkey,
                            const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT (SELECT s.seli_unit_pric FROM sell_order_iten s WHERE s.seli_pkey ="
      " btrim(d.podp_seli_fkey)) FROM Production_Order_Dependency d WHERE d.podp_pror_fkey = $1"
      " AND btrim(COALESCE(d.podp_seli_fkey, '')) <> '' ORDER BY d.podp_pkey LIMIT 1",
      {db::Value(pror_pkey)});
  if (!rs.EOF_()) return num(rs, 0);
  return sql::number(
      conn.open("SELECT COALESCE(prod_buy__pric, 0) FROM Product WHERE prod_pkey = $1",
                {db::Value(product)}),
      0);
}

SubAssembly sub_assembly(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(prod_prmo_fkey, '')) <> '', COALESCE(prod_service, 0) <> 0 FROM"
      " Product WHERE prod_pkey = $1",
      {db::Value(product)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().to_bool(), rs.Fields(1).Value().to_bool()};
}

// The valuation is upper-cased, as in the component rows, so the two can be compared directly.
std::optional<ParentOrder> parent_order(db::Connection& conn, const std::string& prom_pkey) {
  db::Recordset rs = conn.open(
      "SELECT o.pror_pkey, COALESCE(o.pror_entrada_moty_fkey, ''), COALESCE(o.pror_saida_moty_fkey,"
      " ''), COALESCE(o.pror_mp_almx_fkey, ''), COALESCE(o.pror_pa_almx_fkey, ''),"
      " COALESCE(o.pror_wip_almx_fkey, ''), btrim(COALESCE(o.pror_custo_sugerido, '')),"
      " btrim(COALESCE(o.pror_poty_fkey, '')) FROM Production_Order_Moviment m JOIN"
      " Production_Order o ON o.pror_pkey = m.prom_pror_fkey WHERE m.prom_pkey = $1",
      {db::Value(prom_pkey)});
  if (rs.EOF_()) return std::nullopt;
  ParentOrder p;
  p.key = core::trimmed(rs, 0);
  p.entry_type = core::text_of(rs, 1);
  p.exit_type = core::text_of(rs, 2);
  p.mp = core::text_of(rs, 3);
  p.pa = core::text_of(rs, 4);
  p.wip = core::text_of(rs, 5);
  p.valuation = vb::UCase(core::text_of(rs, 6));
  p.type = core::text_of(rs, 7);
  return p;
}

// Values replace what is stored instead of adding to it, so applying the same rows twice gives the
// same result. It opens no transaction: without one around it, a failure halfway would leave the
// earlier rows updated.
void apply_history(db::Connection& conn, const std::vector<PostingHistoryRow>& rows) {
  for (const PostingHistoryRow& r : rows) {
    conn.execute(
        "UPDATE Production_Order_Moviment_History SET prhy_saldo_utilizado = $2,"
        " prhy_saldo_desvio = $3, prhy_custo = $4, prhy_tipo_valorizacao = $5 WHERE prhy_pkey ="
        " $1",
        {db::Value(r.history), db::Value(r.used), db::Value(r.deviation), db::Value(r.cost),
         db::Value(r.valuation)});
  }
}

bool write_history(db::Connection& conn, const std::string& prom_pkey,
                   const std::vector<PostingHistoryRow>& rows) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Moviment_Down_New.cmdSalvar_Click()");
  // The row lock makes a second workstation wait here until the first one finishes, and then see
  // its result.
  db::Recordset rs = conn.open(
      "SELECT prom_end__date IS NOT NULL OR COALESCE(prom_qty_produzido, 0) > 0 FROM"
      " Production_Order_Moviment WHERE prom_pkey = $1 FOR UPDATE",
      {db::Value(prom_pkey)});
  // An end date or any produced quantity counts as posted. This function sets neither, so the
  // check keeps passing until the posting itself records them.
  if (rs.EOF_() || rs.Fields(0).Value().to_bool()) return false;
  apply_history(conn, rows);
  tx.commit();
  return true;
}

}  // namespace production::posting

/*
 * Reads orders, stock and programmings through SQL and saves a new programming with its allocation
 * rows. The reading functions share no state: each runs one statement on the caller's connection
 * and returns plain values. Saving depends on figures read earlier, namely the balance and
 * programmed total held in NewProgramming and the lines in the form material_list returns.
 * insert_programming locks the order, sums its programmings again and refuses the save if the
 * balance has shrunk below the quantity asked for. Otherwise it writes the programming, then its
 * allocations, and commits before it touches the process-flow rows.
 */
#include "production/programming/programming_store.h"

#include <algorithm>
#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "production/orders/op_sql.h"

namespace production::programming {

namespace {

double num(const db::Recordset& rs, int field) { return sql::number(rs, field); }
// Goes through the VB conversion so that the text follows the regional number convention, and a
// whole value carries no decimals: 36.0 becomes 36.
std::string plain(double v) { return vb::Trim(vb::CStr(vb::Variant(v))); }
// Halves round away from zero, so a share of 63.3333 becomes 63.33 and one of 66.6667 becomes
// 66.67.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

// Both variants require an active type that moves stock. A warehouse transfer type must also have
// moty_gera_nota at zero or null, while a picking type is taken whatever that column holds.
std::vector<TransferType> transfer_types(db::Connection& conn, bool picking) {
  // The condition is one of two fixed texts picked by the flag, so no caller data is joined into
  // the statement.
  const char* filter =
      picking ? "COALESCE(moty_transf_picking, 0) = 1"
              : "COALESCE(moty_gera_nota, 0) = 0 AND COALESCE(moty_transf_almx, 0) = 1";
  db::Recordset rs = conn.open(
      std::string("SELECT moty_pkey, COALESCE(btrim(moty_code), '') || ' - ' ||"
                  " COALESCE(btrim(moty_desc), ''), btrim(COALESCE(moty_tipo, '')) FROM"
                  " Moviment_Type WHERE COALESCE(moty_movi_esto, 0) = 1 AND COALESCE(moty_stat, 0)"
                  " = 0 AND ") +
      filter + " ORDER BY moty_pkey");
  // The kind is put in upper case so that callers can compare it with "E" or "S" however it was
  // stored.
  std::vector<TransferType> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1), vb::UCase(core::text_of(rs, 2))});
  return out;
}

// Free and locked stock are cut separately before they are added: 1.239 free and 1.239 locked give
// 1.23 + 1.23 = 2.46, not 2.47. The outstanding requirement multiplies each component line by what
// every programming of its order has yet to produce. A line of 2 per unit, with programmings of 10
// (4 produced) and 5 (none produced), requires 2 × 6 + 2 × 5 = 22. The left joins keep a component
// that has no stock or no requirement, with zero for the figure it lacks.
std::vector<MaterialLine> material_list(db::Connection& conn, const std::string& pror_pkey,
                                        double quantity) {
  // Stock in the order's raw-material warehouse (every warehouse without one), each balance
  // cut to two decimals, less what the programmings of the orders consuming in that warehouse
  // still require: one statement for the whole list.
  db::Recordset rs = conn.open(
      "WITH o AS (SELECT btrim(COALESCE(pror_mp_almx_fkey, '')) AS mp FROM Production_Order"
      " WHERE pror_pkey = $1),"
      " st AS (SELECT s.stoc_prod_fkey, trunc(SUM(s.stoc_actu_qty), 2) AS free,"
      "  trunc(SUM(s.stoc_lock_qty), 2) AS locked FROM Stock s CROSS JOIN o WHERE (o.mp = '' OR"
      "  s.stoc_almx_fkey = o.mp) GROUP BY s.stoc_prod_fkey),"
      " rq AS (SELECT l.poit_prod_fkey, SUM((COALESCE(m.prom_qty, 0) -"
      "  COALESCE(m.prom_qty_produzido, 0)) * COALESCE(l.poit_qty_estrutura, 0)) AS required"
      "  FROM Production_Order_Moviment_Itens l JOIN Production_Order r ON l.poit_pror_fkey ="
      "  r.pror_pkey JOIN Production_Order_Moviment m ON m.prom_pror_fkey = r.pror_pkey CROSS"
      "  JOIN o WHERE (o.mp = '' OR r.pror_wip_almx_fkey = o.mp) GROUP BY l.poit_prod_fkey)"
      " SELECT btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''),"
      " COALESCE(p.prod_unit, ''), i.poit_prod_fkey, i.poit_pkey, COALESCE(i.poit_qty_estrutura,"
      " 0), COALESCE(p.prod_service, 0) <> 0,"
      " COALESCE(st.free, 0) + COALESCE(st.locked, 0) - COALESCE(rq.required, 0)"
      " FROM Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey = i.poit_prod_fkey"
      " LEFT JOIN st ON st.stoc_prod_fkey = i.poit_prod_fkey"
      " LEFT JOIN rq ON rq.poit_prod_fkey = i.poit_prod_fkey"
      " WHERE i.poit_pror_fkey = $1 AND (i.poit_prom_fkey IS NULL OR btrim(i.poit_prom_fkey) = '')"
      " ORDER BY p.prod_bar__code, i.poit_pkey",
      {db::Value(pror_pkey)});
  std::vector<MaterialLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    MaterialLine l;
    l.code = core::text_of(rs, 0);
    l.desc = core::text_of(rs, 1);
    l.unit = core::text_of(rs, 2);
    l.product = core::trimmed(rs, 3);
    l.line = core::trimmed(rs, 4);
    l.per_unit = num(rs, 5);
    l.service = rs.Fields(6).Value().to_bool();
    l.required = l.per_unit * quantity;
    // A service has no stock to wait for, so it counts as fully covered, and its available and
    // shortage figures stay at zero.
    if (l.service) {
      l.coverage = 100;
    } else {
      l.available = num(rs, 7);
      // With 1.5 per unit and a quantity of 10, 15 are required; 9.5 available leaves a shortage
      // of 5.5 and a coverage of 63.33. If nothing is required but the available balance is -3,
      // the shortage is 3 and the coverage keeps its initial 0, because the test on the required
      // quantity avoids a division by zero.
      l.shortage = l.required > l.available ? l.required - l.available : 0;
      // A negative available balance covers nothing: the share never goes below zero.
      if (l.shortage == 0)
        l.coverage = 100;
      else if (l.required > 0)
        l.coverage = std::max(0.0, round2(l.available / l.required * 100));
    }
    out.push_back(std::move(l));
  }
  return out;
}

// The order asked for is in the group through the first half of the UNION, even when it has no
// dependency row or both links of that row are blank; the group is then that order alone. UNION
// also drops duplicates, so an order found again by the second half, or through several dependency
// rows, is summed once. Two orders of 60 and 40 with 25 and 10 programmed give 35 programmed out
// of 100.
GroupFigures group_figures(db::Connection& conn, const std::string& pror_pkey) {
  // The group: orders sharing the first dependency row's sales item and parent order, that
  // make the same product and are no rework order of a quality disposition.
  db::Recordset rs = conn.open(
      "WITH d AS (SELECT btrim(COALESCE(podp_seli_fkey, '')) AS seli,"
      "  btrim(COALESCE(podp_dep_pror_fkey, '')) AS dep FROM Production_Order_Dependency WHERE"
      "  podp_pror_fkey = $1 ORDER BY podp_pkey LIMIT 1),"
      " g AS (SELECT $1::citext AS pror_pkey UNION SELECT o.pror_pkey FROM Production_Order o"
      "  JOIN Production_Order_Dependency x ON x.podp_pror_fkey = o.pror_pkey CROSS JOIN d"
      "  WHERE (d.seli <> '' OR d.dep <> '')"
      "  AND btrim(COALESCE(x.podp_seli_fkey, '')) = d.seli"
      "  AND btrim(COALESCE(x.podp_dep_pror_fkey, '')) = d.dep"
      "  AND o.pror_prod_fkey = (SELECT pror_prod_fkey FROM Production_Order WHERE pror_pkey ="
      "  $1) AND NOT EXISTS (SELECT 1 FROM RQD_Disposicao q WHERE q.rqdd_pror_fkey = o.pror_pkey"
      "  AND COALESCE(q.rqdd_sequencia_retrabalho, -1) = -1))"
      " SELECT (SELECT COALESCE(SUM(m.prom_qty), 0) FROM Production_Order_Moviment m WHERE"
      "  m.prom_pror_fkey IN (SELECT pror_pkey FROM g)),"
      " (SELECT COALESCE(SUM(o.pror_qty), 0) FROM Production_Order o WHERE o.pror_pkey IN"
      "  (SELECT pror_pkey FROM g))",
      {db::Value(pror_pkey)});
  GroupFigures g;
  if (!rs.EOF_()) {
    g.programmed = num(rs, 0);
    g.total = num(rs, 1);
  }
  return g;
}

// The range starts one unit after those already programmed: 35 programmed, a quantity of 5 and a
// total of 100 give "36-40/100". The end is not limited to the total, so a group programmed beyond
// its orders shows an end above it.
std::string sequence_text(const GroupFigures& g, double quantity) {
  return plain(g.programmed + 1) + "-" + plain(g.programmed + quantity) + "/" + plain(g.total);
}

// An aggregate without grouping returns one row even for an order with no programmings, so the
// value is read without an end test. No kind is filtered out, but shipping lists are inserted with
// quantity 0 and add nothing.
double programmed_total(db::Connection& conn, const std::string& pror_pkey) {
  return sql::number(conn.open("SELECT COALESCE(SUM(prom_qty), 0) FROM Production_Order_Moviment"
                               " WHERE prom_pror_fkey = $1",
                               {db::Value(pror_pkey)}),
                     0);
}

// Only the order's quantity is cut, not the programmed sum: an order of 10.019 with 4 programmed
// leaves 6.01. The result is negative when more was programmed than ordered.
double pending_to_programme(db::Connection& conn, const std::string& pror_pkey) {
  db::Recordset rs = conn.open(
      "SELECT trunc(COALESCE(pror_qty, 0), 2) - (SELECT COALESCE(SUM(prom_qty), 0) FROM"
      " Production_Order_Moviment WHERE prom_pror_fkey = pror_pkey) FROM Production_Order WHERE"
      " pror_pkey = $1",
      {db::Value(pror_pkey)});
  return rs.EOF_() ? 0 : sql::number(rs, 0);
}

// An order with no observation returns an empty text, which differs from the empty optional of a
// missing order. If several orders carry the number, the one with the lowest key answers.
std::optional<std::string> order_memo(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(pror_memo, '') FROM Production_Order WHERE pror_docu_numb = $1 ORDER BY"
      " pror_pkey LIMIT 1",
      {db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

std::string user_name(db::Connection& conn, const std::string& cuse_pkey) {
  db::Recordset rs =
      conn.open("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", {db::Value(cuse_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// The inner join returns no row for a missing order or one without an exit type, and both count as
// not moving stock. insert_programming uses this answer to decide whether to write allocations.
bool order_moves_stock(db::Connection& conn, const std::string& pror_pkey) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(t.moty_movi_esto, 0) <> 0 FROM Production_Order o JOIN Moviment_Type t ON"
      " t.moty_pkey = o.pror_saida_moty_fkey WHERE o.pror_pkey = $1",
      {db::Value(pror_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// The EXISTS test does not depend on the lot, so it lets through the whole list or none of it. For
// an order numbered 0000012345 it looks for an order numbered 00012345/1.
std::vector<std::string> planned_lots(db::Connection& conn, const std::string& pror_pkey) {
  return core::first_column(conn.open(
      "SELECT DISTINCT btrim(k.klot_lote_numero_fkey) FROM Kardex_Lote k JOIN"
      " Production_Order_Moviment m ON m.prom_pkey = k.klot_prom_fkey WHERE m.prom_pror_fkey = $1"
      " AND k.klot_tipo = 'E' AND EXISTS (SELECT 1 FROM Production_Order o, Production_Order p"
      " WHERE p.pror_pkey = $1 AND o.pror_docu_numb = right(btrim(p.pror_docu_numb), 8) || '/1')"
      " AND btrim(COALESCE(k.klot_lote_numero_fkey, '')) <> '' ORDER BY 1",
      {db::Value(pror_pkey)}));
}

SaveResult insert_programming(db::Connection& conn, const NewProgramming& p,
                              const std::vector<MaterialLine>& lines) {
  SaveResult result;
  Marn_Generic::TransactionScope tx(conn, "frmOP_Moviment.VoqSave()");
  // The order is locked so that programmings of it are saved one at a time; what others
  // programmed since the dialog opened comes off the balance the caller allowed.
  db::Recordset order =
      conn.open("SELECT pror_pkey FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(p.order)});
  if (order.EOF_()) throw std::runtime_error("A Ordem de Produção não foi encontrada.");
  // The sum must be read after the order is locked; read earlier, another save could add to it
  // before the insert. With a maximum of 50, 20 programmed at opening and 50 now, 30 were taken
  // meanwhile and 20 are left: 25 is refused and 20 passes. The small tolerance absorbs
  // floating-point noise. If nothing was added meanwhile, the quantity is not compared with the
  // maximum here, so the caller must have done that.
  const double meanwhile = programmed_total(conn, p.order) - p.programmed_at_open;
  if (meanwhile > 0.000001 && p.checked_quantity > p.maximum - meanwhile + 0.000001) {
    // The key stays empty and nothing has been inserted yet; the caller gets the reduced balance
    // to show.
    result.refused_balance = p.maximum - meanwhile;
    return result;
  }
  // The server generates the key and RETURNING hands it back, because the allocations and the
  // process-flow rows refer to it. The quantity stored keeps all its decimals, unlike the cut one
  // used in the balance check.
  result.key = core::trimmed(
      conn.open(
          "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_regi_date,"
          " prom_prev_date, prom_start_date, prom_qty, prom_qty_produzido, prom_qty_sequencia,"
          " prom_cuse_fkey, prom_memo, prom_tipo, prom_entrada_almx_moty_fkey,"
          " prom_saida_almx_moty_fkey, prom_baseado_custo_medio, prom_lote_previsto) VALUES"
          " (NEWID(), $1, GETDATE(), $2, $3, $4, 0, $5, $6, $7, $8, $9, $10, 1, $11)"
          " RETURNING prom_pkey",
          {db::Value(p.order), db::Value(p.forecast), db::Value(p.start), db::Value(p.quantity),
           db::Value(vb::Trim(p.sequence)), db::Value(p.user), db::Value(vb::Trim(p.memo)),
           db::Value(p.kind), db::Value(p.entry_type), db::Value(p.exit_type),
           db::Value(vb::Trim(p.lot))}),
      0);
  // The required quantities are stored as they arrive, so the lines must have been computed for
  // the same quantity as the programming. Services get a row as well. Selecting from the order
  // copies its pror_custo_sugerido into each allocation.
  if (order_moves_stock(conn, p.order)) {
    for (const MaterialLine& l : lines) {
      conn.execute(
          "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey,"
          " prhy_prod_fkey, prhy_poit_fkey, prhy_saldo_alocado, prhy_saldo_utilizado,"
          " prhy_saldo_desvio, prhy_tipo_valorizacao) SELECT NEWID(), $1, $2, $3, $4, 0, 0,"
          " pror_custo_sugerido FROM Production_Order WHERE pror_pkey = $5",
          {db::Value(result.key), db::Value(l.product), db::Value(l.line), db::Value(l.required),
           db::Value(p.order)});
    }
  }
  // Committing releases the order's lock, so a save waiting for it goes on to check its own
  // balance.
  tx.commit();
  if (p.link_process_flow) {
    // Outside the programming's transaction: a failure here keeps the programming.
    conn.execute(
        "UPDATE Process_Flow_Report SET flcr_prom_fkey = $2 WHERE flcr_pror_fkey = $1 AND"
        " btrim(COALESCE(flcr_prom_fkey, '')) = ''",
        {db::Value(p.order), db::Value(result.key)});
  }
  return result;
}

}  // namespace production::programming

/*
 * Builds shipping lists from an order's component lines and lets a pending list be corrected. A
 * list is a row of Production_Order_Moviment with kind 3, and its items are history rows that hold
 * a loaded and a cancelled quantity. Cancelled quantities are stored negative and turned positive
 * when read, so callers see only the positive form. order_lines gives the lines and totals,
 * insert_list stores a list under the order's lock, and the two functions that change a row first
 * lock its list and go on only while it is pending.
 */
#include "production/programming/shipping_list_store.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "production/orders/op_sql.h"

namespace production::shipping {

// The history is summed per line before the join, so a line with three history rows still appears
// once, with their totals. A line never loaded shows zeros, and services are left out.
std::vector<Line> order_lines(db::Connection& conn, const std::string& pror_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''),"
      " COALESCE(p.prod_unit, ''), i.poit_prod_fkey, i.poit_pkey, COALESCE(i.poit_qty_estrutura,"
      " 0), COALESCE(i.poit_qty_requisitado, 0), COALESCE(h.loaded, 0), COALESCE(h.cancelled, 0)"
      " FROM Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey = i.poit_prod_fkey"
      " LEFT JOIN (SELECT prhy_poit_fkey, SUM(prhy_saldo_alocado) AS loaded,"
      "  SUM(prhy_saldo_desvio) * -1 AS cancelled FROM Production_Order_Moviment_History GROUP BY"
      "  prhy_poit_fkey) h ON h.prhy_poit_fkey = i.poit_pkey"
      " WHERE i.poit_pror_fkey = $1 AND i.poit_prom_fkey IS NULL AND COALESCE(p.prod_service, 0)"
      " = 0 ORDER BY p.prod_bar__code, i.poit_pkey",
      {db::Value(pror_pkey)});
  std::vector<Line> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Line l;
    l.code = core::text_of(rs, 0);
    l.desc = core::text_of(rs, 1);
    l.unit = core::text_of(rs, 2);
    l.product = core::trimmed(rs, 3);
    l.line = core::trimmed(rs, 4);
    l.per_unit = sql::number(rs, 5);
    l.total = sql::number(rs, 6);
    l.loaded = sql::number(rs, 7);
    l.cancelled = sql::number(rs, 8);
    out.push_back(std::move(l));
  }
  return out;
}

// The number is the order's count of programmings plus one, whatever their kind: order 00001234
// with two of them gives 00001234/3. It is final only under the order's lock, as in insert_list;
// without it, another save may take the same number.
std::string next_sequence(db::Connection& conn, const std::string& pror_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(o.pror_docu_numb, '')) || '/' || ((SELECT COUNT(*) FROM"
      " Production_Order_Moviment m WHERE m.prom_pror_fkey = o.pror_pkey) + 1) FROM"
      " Production_Order o WHERE o.pror_pkey = $1",
      {db::Value(pror_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// Averages the loaded share of each line, all lines weighing the same whatever their quantity.
// Totals of 10 and 4 with loads of 5 and 6 give 0.5 and 1, since a share is capped at 1, and the
// result is 75 percent. A negative load counts as zero.
double finished_share(const std::vector<Line>& lines, const std::vector<double>& load) {
  double sum = 0;
  int counted = 0;
  for (size_t i = 0; i < lines.size() && i < load.size(); ++i) {
    // A line without a positive total has no share to compute; it is left out of the divisor too,
    // so it does not lower the average.
    if (!(lines[i].total > 0)) continue;
    sum += std::min(1.0, std::max(0.0, load[i]) / lines[i].total);
    ++counted;
  }
  return counted == 0 ? 0 : Voq_Proc::RoundValue(sum / counted * 100.0, 2);
}

// load and cancel run parallel to lines by index and must have the same length. The result is
// empty when no line has a positive load or cancellation; that is decided before the transaction,
// so no empty list is created.
std::optional<SavedList> insert_list(db::Connection& conn, const NewList& list) {
  bool any = false;
  for (size_t i = 0; i < list.lines.size(); ++i)
    any = any || list.load.at(i) > 0 || list.cancel.at(i) > 0;
  if (!any) return std::nullopt;
  Marn_Generic::TransactionScope tx(conn, "frmOP_Moviment_Romaneio.VoqSave()");
  // The order's lock numbers the lists of an order one at a time.
  if (conn.open("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(list.order)})
          .EOF_())
    throw std::runtime_error("A Ordem de Produção não foi encontrada.");
  SavedList saved;
  // Counted after the order is locked, so two lists saved at the same moment do not get the same
  // number.
  saved.sequence = next_sequence(conn, list.order);
  // The quantity is stored as 0 because a list programmes no units; programmed_total and the
  // balance of the order therefore stay unchanged.
  saved.key = core::trimmed(
      conn.open(
          "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_regi_date,"
          " prom_prev_date, prom_start_date, prom_qty, prom_qty_produzido, prom_qty_sequencia,"
          " prom_cuse_fkey, prom_memo, prom_tipo, prom_baseado_custo_medio, prom_lote_previsto,"
          " prom_perc_produto_acabado) VALUES (NEWID(), $1, GETDATE(), GETDATE(), GETDATE(), 0,"
          " 0, $2, $3, $4, 3, 1, '', $5) RETURNING prom_pkey",
          {db::Value(list.order), db::Value(saved.sequence), db::Value(list.user),
           db::Value(list.memo), db::Value(list.percent)}),
      0);
  // Lines with neither quantity get no row. A load of 3 with 1 cancelled is stored as
  // prhy_saldo_alocado 3 and prhy_saldo_desvio -1.
  for (size_t i = 0; i < list.lines.size(); ++i) {
    if (!(list.load[i] > 0) && !(list.cancel[i] > 0)) continue;
    conn.execute(
        "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey,"
        " prhy_prod_fkey, prhy_poit_fkey, prhy_saldo_alocado, prhy_saldo_utilizado,"
        " prhy_saldo_desvio, prhy_tipo_valorizacao) SELECT NEWID(), $1, $2, $3, $4, 0, $5,"
        " pror_custo_sugerido FROM Production_Order WHERE pror_pkey = $6",
        {db::Value(saved.key), db::Value(list.lines[i].product), db::Value(list.lines[i].line),
         db::Value(list.load[i]), db::Value(-list.cancel[i]), db::Value(list.order)});
  }
  tx.commit();
  return saved;
}

// Each row carries its history key, the one set_row_quantity and remove_row expect. The warehouse
// is that of the order, so it is the same for the whole list.
std::vector<DetailRow> list_rows(db::Connection& conn, const std::string& prom_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''),"
      " COALESCE(p.prod_unit, ''), p.prod_pkey, COALESCE(o.pror_mp_almx_fkey, ''), h.prhy_pkey,"
      " COALESCE(h.prhy_saldo_alocado, 0), COALESCE(h.prhy_saldo_desvio, 0) * -1"
      " FROM Production_Order_Moviment_History h JOIN Product p ON h.prhy_prod_fkey = p.prod_pkey"
      " JOIN Production_Order_Moviment m ON h.prhy_prom_fkey = m.prom_pkey JOIN Production_Order o"
      " ON m.prom_pror_fkey = o.pror_pkey WHERE h.prhy_prom_fkey = $1 ORDER BY p.prod_bar__code,"
      " h.prhy_pkey",
      {db::Value(prom_pkey)});
  std::vector<DetailRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    DetailRow r;
    r.code = core::text_of(rs, 0);
    r.desc = core::text_of(rs, 1);
    r.unit = core::text_of(rs, 2);
    r.product = core::trimmed(rs, 3);
    r.warehouse = core::trimmed(rs, 4);
    r.history = core::trimmed(rs, 5);
    r.loaded = sql::number(rs, 6);
    r.cancelled = sql::number(rs, 7);
    out.push_back(std::move(r));
  }
  return out;
}

// A missing list gives an empty text, the same answer as a list without a sequence.
std::string list_sequence(db::Connection& conn, const std::string& prom_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(prom_qty_sequencia, '')) FROM Production_Order_Moviment WHERE"
      " prom_pkey = $1",
      {db::Value(prom_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string list_order(db::Connection& conn, const std::string& prom_pkey) {
  db::Recordset rs =
      conn.open("SELECT prom_pror_fkey FROM Production_Order_Moviment WHERE prom_pkey = $1",
                {db::Value(prom_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

namespace {

// Locks the list of the history row; Gone without the row, NotPending once the list was
// linked to a document or cancelled.
RowChange lock_pending_list(db::Connection& conn, const std::string& prhy_pkey,
                            std::string& order) {
  // FOR UPDATE OF m locks the list's row and not the history row. Linking locks the same row, so a
  // change and a link of one list run one after the other, and the later one sees the list as the
  // earlier left it.
  db::Recordset rs = conn.open(
      "SELECT m.prom_pror_fkey, m.prom_romaneio_fiou_fkey IS NULL AND COALESCE("
      "m.prom_romaneio_cancelado, 0) = 0 AND m.prom_end__date IS NULL FROM"
      " Production_Order_Moviment m JOIN Production_Order_Moviment_History h ON h.prhy_prom_fkey ="
      " m.prom_pkey WHERE h.prhy_pkey = $1 FOR UPDATE OF m",
      {db::Value(prhy_pkey)});
  if (rs.EOF_()) return RowChange::Gone;
  // The order is filled in for a list that is no longer pending as well; only when the row is gone
  // does the caller's text stay untouched.
  order = core::trimmed(rs, 0);
  // Done means here that the change may go ahead; nothing has been written yet.
  return rs.Fields(1).Value().to_bool() ? RowChange::Done : RowChange::NotPending;
}

}  // namespace

// The new quantity replaces the old one and is not added to it. The flag picks both the column and
// the sign: 2 as cancelled is stored as -2 in prhy_saldo_desvio, 2 as loaded as 2 in
// prhy_saldo_alocado, and the other column keeps its value.
RowChange set_row_quantity(db::Connection& conn, const std::string& prhy_pkey, bool cancelled,
                           double quantity, std::string& order) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Moviment_Romaneio_Detalhe.rptMateriais()");
  const RowChange state = lock_pending_list(conn, prhy_pkey, order);
  // Gone and NotPending are passed on as they are, before the update.
  if (state != RowChange::Done) return state;
  conn.execute(cancelled ? "UPDATE Production_Order_Moviment_History SET prhy_saldo_desvio = $2"
                           " WHERE prhy_pkey = $1"
                         : "UPDATE Production_Order_Moviment_History SET prhy_saldo_alocado = $2"
                           " WHERE prhy_pkey = $1",
               {db::Value(prhy_pkey), db::Value(cancelled ? -quantity : quantity)});
  tx.commit();
  return RowChange::Done;
}

// Only the item's row is deleted. The list stays even when it was the last item, and linking such
// a list then ends as Empty.
RowChange remove_row(db::Connection& conn, const std::string& prhy_pkey, std::string& order) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Moviment_Romaneio_Detalhe.cmdRemover_Click()");
  const RowChange state = lock_pending_list(conn, prhy_pkey, order);
  if (state != RowChange::Done) return state;
  conn.execute("DELETE FROM Production_Order_Moviment_History WHERE prhy_pkey = $1",
               {db::Value(prhy_pkey)});
  // The list's lock is held until this commit, so the list cannot be linked between the pending
  // test and the delete.
  tx.commit();
  return RowChange::Done;
}

}  // namespace production::shipping

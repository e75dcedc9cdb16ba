/*
 * Finds an order with its shipping lists and links one of those lists to an outbound document,
 * issuing the loaded stock. find_order supplies the list keys from which a LinkRequest is made,
 * and document_date gives a date for the document. link first takes its locks, then checks that
 * the list is pending, loaded and covered by stock; only then does it post row by row, mark the
 * rows as used and close the list. Each early outcome before posting leaves the data as it was.
 */
#include "production/programming/shipping_link_store.h"

#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "stock/posting/Cls_Stock.h"

namespace production::shipping_link {

// An order without matching lists is still returned, with an empty list, so the caller can tell it
// from an unknown number. If several orders share the number, the one with the lowest key is
// taken.
std::optional<OrderFound> find_order(db::Connection& conn, const std::string& number, bool closed) {
  db::Recordset rs = conn.open(
      "SELECT o.pror_pkey, '[' || btrim(COALESCE(p.prod_bar__code, '')) || ']-[' ||"
      " COALESCE(p.prod_desc, '') || ']', o.pror_regi_date, COALESCE(o.pror_qty, 0) FROM"
      " Production_Order o LEFT JOIN Product p ON p.prod_pkey = o.pror_prod_fkey WHERE"
      " o.pror_docu_numb = $1 ORDER BY o.pror_pkey LIMIT 1",
      {db::Value(vb::Trim(number))});
  if (rs.EOF_()) return std::nullopt;
  OrderFound o;
  o.key = core::trimmed(rs, 0);
  o.product_caption = core::text_of(rs, 1);
  // An order without an issue date gets a default DateTime, because a null is not converted.
  o.issued = rs.Fields(2).Value().is_null() ? vb::DateTime{} : rs.Fields(2).Value().as_date();
  o.quantity = sql::number(rs, 3);
  // Shipping lists are the programmings of kind 3. An end date separates closed lists from pending
  // ones, and a pending list must also not be cancelled.
  db::Recordset lists = conn.open(
      closed ? "SELECT prom_pkey, btrim(COALESCE(prom_qty_sequencia, '')) FROM"
               " Production_Order_Moviment WHERE prom_pror_fkey = $1 AND prom_tipo = 3 AND"
               " prom_end__date IS NOT NULL ORDER BY prom_qty_sequencia, prom_pkey"
             : "SELECT prom_pkey, btrim(COALESCE(prom_qty_sequencia, '')) FROM"
               " Production_Order_Moviment WHERE prom_pror_fkey = $1 AND prom_tipo = 3 AND"
               " prom_end__date IS NULL AND COALESCE(prom_romaneio_cancelado, 0) = 0 ORDER BY"
               " prom_qty_sequencia, prom_pkey",
      {db::Value(o.key)});
  for (; !lists.EOF_(); lists.MoveNext())
    o.lists.push_back({core::trimmed(lists, 0), core::text_of(lists, 1)});
  return o;
}

// If the document has several extension rows, the latest real exit date wins; null dates sort
// last, so they count only when there is no other. The optional is also empty when the document
// exists but has neither date.
std::optional<vb::DateTime> document_date(db::Connection& conn, const std::string& fiou_pkey) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(x.fiex_data_saida_real, f.fiou_date) FROM Fiscal_Document_Out f LEFT JOIN"
      " Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = f.fiou_pkey WHERE f.fiou_pkey = $1 ORDER"
      " BY x.fiex_data_saida_real DESC NULLS LAST LIMIT 1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return std::nullopt;
  return rs.Fields(0).Value().as_date();
}

namespace {

// One loaded item of the list with what its posting needs. Warehouse, movement type and sequence
// come from the list and its order, so they are equal in all rows of one list; link relies on this
// when it takes them from the first row.
struct Row {
  std::string history, product, warehouse, type, sequence, code, desc;
  double allocated = 0;
};

}  // namespace

LinkResult link(db::Connection& conn, const LinkRequest& r) {
  LinkResult result;
  Marn_Generic::TransactionScope tx(conn, "frmNota_Fiscal_OP_Romaneio.Movimentar_Estoque()");
  // The lock on the list's row makes a second link of the same list wait. Once the first has
  // committed, the list has an end date and a document and no longer passes the pending test.
  db::Recordset head = conn.open(
      "SELECT prom_pror_fkey, prom_tipo = 3 AND prom_end__date IS NULL AND prom_romaneio_fiou_fkey"
      " IS NULL AND COALESCE(prom_romaneio_cancelado, 0) = 0 FROM Production_Order_Moviment WHERE"
      " prom_pkey = $1 FOR UPDATE",
      {db::Value(r.programming)});
  if (head.EOF_() || !head.Fields(1).Value().to_bool()) {
    result.outcome = LinkOutcome::NotPending;
    return result;
  }
  result.order = core::trimmed(head, 0);
  std::vector<Row> rows;
  db::Recordset rs = conn.open(
      "SELECT h.prhy_pkey, h.prhy_prod_fkey, replace(replace(COALESCE(o.pror_mp_almx_fkey, ''),"
      " '{', ''), '}', ''), COALESCE(o.pror_saida_moty_fkey, ''), btrim(COALESCE("
      "m.prom_qty_sequencia, '')), btrim(COALESCE(p.prod_bar__code, '')), btrim(COALESCE("
      "p.prod_desc, '')), trunc(COALESCE(h.prhy_saldo_alocado, 0), 2)"
      " FROM Production_Order_Moviment_History h JOIN Production_Order_Moviment m ON m.prom_pkey ="
      " h.prhy_prom_fkey JOIN Production_Order o ON o.pror_pkey = m.prom_pror_fkey JOIN Product p"
      " ON p.prod_pkey = h.prhy_prod_fkey WHERE h.prhy_prom_fkey = $1 ORDER BY p.prod_bar__code,"
      " h.prhy_pkey",
      {db::Value(r.programming)});
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2),
                    core::trimmed(rs, 3), core::text_of(rs, 4), core::text_of(rs, 5),
                    core::text_of(rs, 6), sql::number(rs, 7)});
  // A list with nothing loaded issues nothing: linking it would close it for nothing.
  if (rows.empty()) {
    result.outcome = LinkOutcome::Empty;
    return result;
  }
  std::vector<stock::ProductWarehouse> pairs;
  for (const Row& row : rows) pairs.push_back({row.product, row.warehouse});
  // The stock must be locked before a balance is read; otherwise another posting could use the
  // quantity between the check and the issue.
  stock::lock_postings(pairs);
  stock::Cls_Stock stock;
  const bool negative_allowed =
      core::flag(conn.open("SELECT moty_stock_negative FROM Moviment_Type WHERE moty_pkey = $1",
                           {db::Value(rows.front().type)}),
                 0);
  // A movement type that allows negative stock skips the whole check, so Short cannot occur for
  // it.
  if (!negative_allowed) {
    // The rows of one product are checked together against its balance, under the lock.
    std::map<std::string, double> need;
    std::map<std::string, std::string> caption;
    // Two rows of 6 and 5 of one product would each fit a balance of 10, but together they need 11
    // and are short. The caption is kept from the product's first row, so the product is reported
    // once.
    for (const Row& row : rows) {
      need[row.product] += row.allocated;
      caption.emplace(row.product, "[" + row.code + "]-[" + row.desc + "]");
    }
    for (const auto& [product, qty] : need) {
      double cost = 0, average = 0;
      const double balance = stock.GetTotal_Qty_Retroative(
          product, r.moment, rows.front().warehouse, cost, average, "", "23:59:59");
      // All products are checked before returning, so the user gets the full list of shortages at
      // once. A need equal to the balance passes, and the tolerance hides rounding noise in the
      // sums.
      if (balance - qty < -0.000001) result.shortages.push_back(caption[product]);
    }
    if (!result.shortages.empty()) {
      result.outcome = LinkOutcome::Short;
      return result;
    }
  }
  // The server's time is read once, so all rows of the list carry the same stamp in their memo.
  const std::string stamp = vb::Format(conn.server_now(), "dd/mm/yyyy hh:nn:ss");
  for (const Row& row : rows) {
    // This call is made for the average cost that goes into the movement; the returned balance and
    // the last cost are not used here.
    double last = 0, average = 0;
    stock.GetTotal_Qty_Retroative(row.product, r.moment, row.warehouse, last, average, "",
                                  "23:59:59");
    stock::StockMovement m;
    m.dData_Movimento = r.moment;
    m.sMovimentType = row.type;
    m.sProd_Pkey = row.product;
    m.sFiou_Pkey = r.document;
    m.dQtdeRef = row.allocated;
    m.sDocument_Number = row.sequence;
    m.dCusto = vb::Currency::from_double(average);
    m.sKardex_Memo = "ROMANEIO: " + row.sequence +
                     " [Baixa por vinculação Nota Fiscal x OP de Romaneio de Embarque por " +
                     r.user_alias + " às " + stamp + "]";
    m.sAlmx_Pkey = row.warehouse;
    bool posted = false;
    // An exception from the stock engine and a plain refusal lead to the same outcome, so the
    // caller has one case to handle.
    try {
      posted = stock.Make_Moviment_New(m);
    } catch (const std::exception&) {
      posted = false;
    }
    // Rows handled in earlier turns of the loop have already been marked as used, so the
    // transaction is rolled back: a list is issued whole or not at all.
    if (!posted) {
      result.outcome = LinkOutcome::Refused;
      result.refused_item = "[" + row.code + "]-[" + row.desc + "]";
      tx.rollback();
      return result;
    }
    // A product the engine does not move (a service) is shipped all the same: its row is
    // marked used, without cost or kardex row.
    const bool moved = !vb::Trim(m.sKardPkey).empty();
    // The kardex key arrives as text and is stored as a number; a row that was not moved gets a
    // null key and a cost of 0.
    conn.execute(
        "UPDATE Production_Order_Moviment_History SET prhy_saldo_utilizado = prhy_saldo_alocado,"
        " prhy_custo = $2, prhy_baixa_kard_fkey = $3 WHERE prhy_pkey = $1",
        {db::Value(row.history), db::Value(moved ? average : 0.0),
         moved ? db::Value(vb::CDbl(vb::Variant(m.sKardPkey))) : db::Value{}});
  }
  // The end date and the document are set only after all rows have gone through, and they are what
  // takes the list out of the pending ones.
  conn.execute(
      "UPDATE Production_Order_Moviment SET prom_end__date = GETDATE(), prom_romaneio_fiou_fkey ="
      " $2 WHERE prom_pkey = $1",
      {db::Value(r.programming), db::Value(r.document)});
  tx.commit();
  result.outcome = LinkOutcome::Linked;
  return result;
}

}  // namespace production::shipping_link

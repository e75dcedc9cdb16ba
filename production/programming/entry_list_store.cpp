/*
 * Reads what a shipping list issued and writes the list that enters those items back into stock
 * under a fiscal document. The look-ups are plain queries that change nothing. The save calls two
 * of them again, the check for an earlier list and the numbering, after it has taken the numbering
 * lock, so answers obtained before the save are only provisional. From there the list row comes
 * first, then for each item a stock movement and a row tying the resulting kardex key to the list,
 * all in one transaction.
 */
#include "production/programming/entry_list_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/op_sql.h"
#include "stock/posting/Cls_Stock.h"

namespace production::entry_list {

// With document number "000123456789" and two lists already stored, the result is "0123456789/3".
// A document that isn't found, or has no number, gives just "/" and the count plus one. The count
// includes stored lists only, so two callers can be shown the same number until one of them saves.
std::string proposed_number(db::Connection& conn, const Document& d) {
  db::Recordset rs = conn.open(
      d.inbound ? "SELECT right(btrim(COALESCE((SELECT fiin_code FROM Fiscal_Document_In WHERE"
                  " fiin_pkey = $1 ORDER BY fiin_pkey LIMIT 1), '')), 10) || '/' || ((SELECT"
                  " COUNT(*) FROM Romaneio_Entrada WHERE rment_fiin_fkey = $1) + 1)"
                : "SELECT right(btrim(COALESCE((SELECT fiou_docu_numb FROM Fiscal_Document_Out"
                  " WHERE fiou_pkey = $1 ORDER BY fiou_pkey LIMIT 1), '')), 10) || '/' ||"
                  " ((SELECT COUNT(*) FROM Romaneio_Entrada WHERE rment_fiou_fkey = $1) + 1)",
      {db::Value(d.key)});
  return core::text_of(rs, 0);
}

// Quantity, cost and warehouse come from the kardex row of the issue, not from the history row.
// The inner join on that kardex key drops history rows that were never issued. Rows aren't
// grouped, so a product issued by two history rows appears twice.
std::vector<Item> issued_items(db::Connection& conn, const std::string& prom_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''),"
      " COALESCE(p.prod_unit, ''), k.kard_almx_fkey, k.kard_prod_fkey, COALESCE(k.kard_qtde, 0),"
      " COALESCE(k.kard_custo, 0) FROM Production_Order_Moviment_History h JOIN Product p ON"
      " h.prhy_prod_fkey = p.prod_pkey JOIN Kardex k ON h.prhy_baixa_kard_fkey = k.kard_pkey"
      " WHERE h.prhy_prom_fkey = $1 ORDER BY btrim(p.prod_bar__code), h.prhy_pkey",
      {db::Value(prom_pkey)});
  std::vector<Item> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::trimmed(rs, 3), core::trimmed(rs, 4), sql::number(rs, 5),
                   sql::number(rs, 6)});
  return out;
}

// A stored list with a blank number comes back as an empty string, which still means the items
// were entered. Callers must test the optional, not the text.
std::optional<std::string> entered_by(db::Connection& conn, const std::string& prom_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(rment_documento, '')) FROM Romaneio_Entrada WHERE rment_prom_fkey ="
      " $1 ORDER BY rment_id LIMIT 1",
      {db::Value(prom_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

std::string movement_type(db::Connection& conn, const Document& d) {
  db::Recordset rs = conn.open(
      d.inbound ? "SELECT fiit_moty_fkey FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1"
                  " ORDER BY fiit_pkey LIMIT 1"
                : "SELECT fiou_moty_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(d.key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

vb::DateTime outbound_date(db::Connection& conn, const std::string& fiou_pkey) {
  db::Recordset rs = conn.open("SELECT fiou_date FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                               {db::Value(fiou_pkey)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return {};
  return rs.Fields(0).Value().as_date();
}

SaveResult save(db::Connection& conn, const NewList& list) {
  SaveResult result;
  // A list of nothing enters nothing: it is not recorded.
  if (list.items.empty()) {
    result.outcome = SaveOutcome::Empty;
    return result;
  }
  Marn_Generic::TransactionScope tx(conn, "frmRomaneio_Entrada.Movimentar_Estoque()");
  // One document's lists are numbered one at a time, and one shipping list is entered once.
  core::lock_numbering(conn, "Romaneio_Entrada");
  if (!list.programming.empty()) {
    if (const std::optional<std::string> earlier = entered_by(conn, list.programming)) {
      result.outcome = SaveOutcome::AlreadyEntered;
      result.number = *earlier;
      return result;
    }
  }
  // Computed under the lock and before the insert, so the new list isn't counted in its own
  // number.
  result.number = proposed_number(conn, list.document);
  // Exactly one of the two document keys is filled and the other stays null, which is what the
  // count by document relies on. A blank programming is stored as null.
  const std::string id = core::text_of(
      conn.open("INSERT INTO Romaneio_Entrada (rment_documento, rment_data_criacao,"
                " rment_criacao_sessa_id, rment_fiin_fkey, rment_fiou_fkey, rment_prom_fkey)"
                " VALUES ($1, GETDATE(), NULLIF($2, '')::bigint, $3, $4, NULLIF($5, ''))"
                " RETURNING rment_id",
                {db::Value(result.number), db::Value(list.session),
                 list.document.inbound ? db::Value(list.document.key) : db::Value{},
                 list.document.inbound ? db::Value{} : db::Value(list.document.key),
                 db::Value(list.programming)}),
      0);
  const std::string memo = "[Entrada por vinculação Nota Fiscal x Romaneio de Entrada por " +
                           list.user_login + " às " +
                           vb::Format(conn.server_now(), "dd/mm/yyyy hh:nn:ss") + "]";
  stock::Cls_Stock stock;
  for (const Item& item : list.items) {
    stock::StockMovement m;
    m.dData_Movimento = list.moment;
    m.sMovimentType = list.type;
    m.sProd_Pkey = item.product;
    (list.document.inbound ? m.sFiin_Pkey : m.sFiou_Pkey) = list.document.key;
    m.dQtdeRef = item.quantity;
    m.sDocument_Number = result.number;
    m.dCusto = vb::Currency::from_double(item.cost);
    m.sKardex_Memo = memo;
    m.sAlmx_Pkey = item.warehouse;
    m.bIgnorar_Recalculo_Custo = true;
    bool posted = false;
    try {
      // Success needs both a true answer and a kardex key, because that key is what the item row
      // below stores.
      posted = stock.Make_Moviment_New(m) && !vb::Trim(m.sKardPkey).empty();
    } catch (const std::exception&) {
      // An exception from the posting is treated like a refusal, so the caller learns which item
      // stopped the list.
      posted = false;
    }
    if (!posted) {
      // One refused item undoes the list row and every item entered before it. The number left in
      // the result then belongs to no stored list.
      tx.rollback();
      result.outcome = SaveOutcome::Refused;
      result.item = "[" + item.code + "]-[" + item.desc + "]";
      return result;
    }
    conn.execute(
        "INSERT INTO Romaneio_Entrada_Itens (rmeit_rment_id, rmeit_kard_fkey) VALUES ($1::bigint,"
        " $2::bigint)",
        {db::Value(id), db::Value(vb::Trim(m.sKardPkey))});
  }
  tx.commit();
  result.outcome = SaveOutcome::Saved;
  return result;
}

}  // namespace production::entry_list

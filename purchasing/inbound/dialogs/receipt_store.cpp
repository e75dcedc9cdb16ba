/*
 * Lists what an inbound document can receive and posts the receipt into stock. The caller takes
 * lines from receivable_items and a warehouse, and passes both to receive, which works on the
 * session's connection. There the locks come first; then each line lowers its pending quantity,
 * has its cost chosen, is posted and is linked to its kardex row. All of that shares one
 * transaction, and an exception anywhere in it turns into a failed result with a message.
 */
#include "purchasing/inbound/dialogs/receipt_store.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace purchasing::inbound::dialogs {

namespace {

using db::Value;

// Null becomes an empty string and padding is removed, so keys can be compared and tested for
// emptiness directly.
std::string text(const db::Recordset& rs, int i) {
  return vb::Trim(rs.Fields(i).Value().text_or_empty());
}

// The defaults matter: a movement type that is not found yields all false, so receive passes its
// line over.
struct MovementFlags {
  bool moves_stock = false, average_cost = false, zero_cost = false;
};

MovementFlags movement_flags(db::Connection& conn, const std::string& moty) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(moty_movi_esto, 0) <> 0, COALESCE(moty_forcar_custo_medio, 0) <> 0,"
      " COALESCE(moty_forcar_custo_zero, 0) <> 0 FROM Moviment_Type WHERE moty_pkey = $1",
      {Value(moty)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().to_bool(), rs.Fields(1).Value().to_bool(),
          rs.Fields(2).Value().to_bool()};
}

}  // namespace

// Items with nothing pending are listed too; receive skips them later. The inner join leaves out
// an item whose product is not in the register.
std::vector<ReceiptLine> receivable_items(db::Connection& conn, const std::string& fiin_pkey) {
  std::vector<ReceiptLine> out;
  for (db::Recordset rs = conn.open(
           "SELECT btrim(prod_bar__code), prod_desc, prod_unit,"
           " COALESCE(fiit_qtde_pend, 0)::float8, fiit_prod_fkey, fiit_pkey, fiit_moty_fkey"
           " FROM Fiscal_Document_In_Item INNER JOIN Product ON fiit_prod_fkey = prod_pkey"
           " WHERE fiit_fiin_fkey = $1 AND COALESCE(prod_service, 0) = 0"
           " AND COALESCE(prod_fal3_fkey, '') <> '01999999' ORDER BY fiit_pkey",
           {Value(fiin_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1), text(rs, 2), rs.Fields(3).Value().to_double(),
                   text(rs, 4), text(rs, 5), text(rs, 6)});
  return out;
}

std::vector<Warehouse> warehouses(db::Connection& conn) {
  std::vector<Warehouse> out;
  for (db::Recordset rs = conn.open(
           "SELECT almx_pkey, almx_desc FROM Almoxarifados ORDER BY almx_desc, almx_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1)});
  return out;
}

// Empty both when the document does not exist and when it names no warehouse.
std::string document_warehouse(db::Connection& conn, const std::string& fiin_pkey) {
  db::Recordset rs = conn.open("SELECT fiin_almx_fkey FROM Fiscal_Document_In WHERE fiin_pkey = $1",
                               {Value(fiin_pkey)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

// The outer query gives a row only if the chosen warehouse exists and requires quarantine; the
// inner one then supplies the first quarantine warehouse, or null. receive does not call this, so
// the substitution must be made before the warehouse is passed to it.
std::string receiving_warehouse(db::Connection& conn, const std::string& chosen) {
  db::Recordset rs = conn.open(
      "SELECT (SELECT almx_pkey FROM Almoxarifados WHERE almx_quarentena ORDER BY almx_pkey"
      " LIMIT 1) FROM Almoxarifados WHERE almx_pkey = $1 AND almx_exige_quarentena",
      {Value(chosen)});
  if (rs.EOF_()) return chosen;
  const std::string quarantine = text(rs, 0);
  return quarantine.empty() ? chosen : quarantine;
}

// The negated test also sends a NaN to 0, which a plain "pending <= 0" would let through.
double receivable_quantity(double pending) {
  // Cut, never rounded; the small allowance keeps 0,29 (stored as 0,28999...) at 0,29.
  if (!(pending > 0)) return 0;
  // For 0.29 the product is about 28.999999999999996; the allowance lifts it over 29, giving 0.29.
  // For 1.239 it is 123.9, cut to 123, giving 1.23.
  return std::floor(pending * 100 + 1e-7) / 100;
}

// Several lines may be sent at once, and they stand or fall together. A success with posted at 0
// is possible: it means each line was passed over.
ReceiptResult receive(const std::string& fiin_pkey, const std::string& warehouse,
                      const std::vector<ReceiptLine>& lines) {
  db::Connection& conn = Session().Connection();
  ReceiptResult result;
  // With the setting at "1" the movements carry the server's date; otherwise they carry the
  // document's entry date.
  const bool now = Marn_Generic::GetSetting("STOCK_LOCK_RETR", &conn) == "1";
  try {
    Marn_Generic::TransactionScope tx("frm_Fiscal_Document_In_Receive.Receber()");
    vb::DateTime date;
    if (now) {
      date = Marn_Generic::GetServerDate();
    } else {
      // The row lock keeps the document from being changed or deleted until the transaction ends;
      // no row means it is already gone.
      db::Recordset rs =
          conn.open("SELECT fiin_in___date FROM Fiscal_Document_In WHERE fiin_pkey = $1 FOR UPDATE",
                    {Value(fiin_pkey)});
      if (rs.EOF_()) throw std::runtime_error("A nota fiscal não existe mais.");
      if (!rs.Fields(0).Value().is_null()) date = rs.Fields(0).Value().as_date();
    }
    // The items' pending quantities decide the receipt: locked in key order, so that two
    // workstations receiving the same document take turns.
    conn.execute(
        "SELECT 1 FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1 ORDER BY fiit_pkey"
        " FOR UPDATE",
        {Value(fiin_pkey)});
    // Every line's product is locked, even one passed over later, so that all posting locks are
    // requested together before the first posting.
    std::vector<stock::ProductWarehouse> pairs;
    for (const ReceiptLine& l : lines) pairs.push_back({l.product, warehouse});
    stock::lock_postings(pairs);
    // Switches on the automatic consignment return below, only in databases whose name starts with
    // this text.
    const bool consignment = vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI";
    stock::Cls_Stock stock;
    for (const ReceiptLine& l : lines) {
      const MovementFlags flags = movement_flags(conn, l.movement_type);
      if (!flags.moves_stock) continue;
      // A remainder under one hundredth stays pending: 5.678 receives 5.67 and leaves 0.008, which
      // a later receipt skips because it cuts to 0.
      const double quantity = receivable_quantity(l.pending);
      if (!(quantity > 0)) continue;
      // The pending quantity read when the list was shown must still be there.
      if (conn.execute(
              "UPDATE Fiscal_Document_In_Item SET fiit_qtde_pend = fiit_qtde_pend - $2::numeric"
              " WHERE fiit_pkey = $1 AND fiit_qtde_pend >= $2::numeric",
              {Value(l.item), Value(fmt::format("{:.2f}", quantity))}) == 0)
        throw std::runtime_error("O produto " + l.code +
                                 " já foi recebido em outra estação. Nada foi recebido.");
      // Average cost is tested first and wins if both flags are set. With only the zero flag the
      // cost stays 0; with neither, the item's own unit cost is used.
      double cost = 0;
      if (flags.average_cost) {
        double last = 0;
        stock.GetCusto(l.product, warehouse, cost, last);
      } else if (!flags.zero_cost) {
        db::Recordset rs = conn.open(
            "SELECT COALESCE(fiit_unit_cust, 0)::text FROM Fiscal_Document_In_Item"
            " WHERE fiit_pkey = $1",
            {Value(l.item)});
        if (!rs.EOF_()) cost = vb::Val(rs.Fields(0).Value().text_or_empty());
      }
      stock::StockMovement m;
      m.dData_Movimento = date;
      m.sMovimentType = l.movement_type;
      m.sProd_Pkey = l.product;
      m.sFiin_Pkey = fiin_pkey;
      m.sFiit_Pkey = l.item;
      m.dQtdeRef = quantity;
      m.dCusto = vb::Currency::from_double(cost);
      m.sAlmx_Pkey = warehouse;
      // The engine reports a refusal by returning false, so it has to be turned into an exception
      // here to undo the lines already posted.
      if (!stock.Make_Moviment_New(m))
        throw std::runtime_error("O produto " + l.code +
                                 " não pôde ser recebido no estoque. Nada foi recebido.");
      // The posting fills in the kardex key on the same object; a blank one leaves the item's link
      // as it was.
      if (!vb::Trim(m.sKardPkey).empty())
        conn.execute("UPDATE Fiscal_Document_In_Item SET fiit_kard_fkey = $2 WHERE fiit_pkey = $1",
                     {Value(l.item), Value(vb::Trim(m.sKardPkey))});
      if (consignment && l.movement_type != "010076") {
        db::Recordset fam = conn.open("SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1",
                                      {Value(l.product)});
        if (!fam.EOF_() && text(fam, 0) == "01460101") {
          // Copied after the posting, so it repeats the same product, quantity, cost and
          // warehouse. The key of the first kardex row came along and is cleared. The item stays
          // linked to that first row, not to this second movement.
          stock::StockMovement back = m;
          back.sKardPkey.clear();
          back.sMovimentType = "010079";
          back.sKardex_Memo = "SISTEMA: RETORNO AUTOMÁTICO DE CONSIGNAÇÃO";
          if (!stock.Make_Moviment_New(back))
            throw std::runtime_error("O retorno de consignação do produto " + l.code +
                                     " não pôde ser lançado. Nada foi recebido.");
        }
      }
      // Counts lines, so the extra consignment movement does not add to it.
      ++result.posted;
    }
    tx.commit();
    result.ok = true;
  } catch (const std::exception& e) {
    result.ok = false;
    // The counter went up inside the transaction that was just undone, so it goes back to 0.
    result.posted = 0;
    result.message = e.what();
  }
  return result;
}

}  // namespace purchasing::inbound::dialogs

/*
 * Checks stock reservations against what their origins still need and corrects those that differ.
 * Each walk copies the keys or items it needs out of a query first, then reports a step and works
 * on one at a time. Production lines are corrected through a function installed in the session,
 * sales items through Stock_Reservations, and service products by a direct update.
 * Auditar_Empenhos hands each row to Clear_Lost_Lock, the single-row check, and then closes orders
 * according to the rows left, so that order must be kept.
 */
#include "stock/reservation/reservation_audit.h"

#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"

namespace stock {

namespace {

// Null reads as 0, so a row with no quantity stored is compared as one that holds nothing.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

// The function is looked for at each call, not when a walk starts, so a walk raises at the first
// key that needs it and service rows handled before that stay corrected.
void re_reserve_production(const std::string& order, const std::string& line) {
  const auto& adjust = production_reservation_services().Ajustar_Empenho;
  if (!adjust)
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "O ajuste de empenhos das ordens de produção não está disponível.",
                           "Cls_Stock.OP_Lock_Audit()");
  adjust(order, line);
}

// The progress of a walk: the bar from 0 to count + 1, the caption and, when asked, the main
// window's status text; the window repaints after each step.
class Progress {
 public:
  // The maximum is one above the count so that the bar is not yet full while the last key is being
  // worked on: with 3 keys it runs to 4 and the last step sets it to 3.
  Progress(const AuditProgress& sink, std::size_t count, bool reset) : sink_(sink), count_(count) {
    if (sink_.start) sink_.start(static_cast<double>(count + 1), reset);
  }
  // Called before the key is worked on, with positions from 1: the second of five keys gives a
  // caption ending in "2 de 5".
  void step(std::size_t position, const std::string& text, bool status_too = false) {
    if (sink_.value) sink_.value(static_cast<double>(position));
    const std::string caption = text + std::to_string(position) + " de " + std::to_string(count_);
    if (sink_.caption) sink_.caption(caption);
    // Nothing here ends the work, so a caller that asks for the status text must end it itself, as
    // Auditar_Empenhos does with its BusyWork.
    if (status_too) Marn_Generic::BeginWork(caption);
    // Without a desktop (a batch run) there is no window to repaint.
    if (vb::current_interaction() != nullptr) vb::DoEvents();
  }

 private:
  // Kept by reference: the caller's AuditProgress must outlive this object.
  const AuditProgress& sink_;
  std::size_t count_;
};

}  // namespace

// Gives the session's own instance, so what is installed through this reference is what the audits
// of the same session call.
ProductionReservationServices& production_reservation_services() {
  return Session().State<ProductionReservationServices>();
}

// The origin is tested in a fixed order: service product, production line, sales item. The first
// match ends the method, so a service product's row is zeroed even when it belongs to a production
// line. A row whose Stock record is gone drops out of the inner join and is treated as missing,
// while a missing product or production line only yields nulls.
void Clear_Lost_Lock(const std::string& sStol_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset row = conn.open(
      "SELECT s.stoc_prod_fkey, s.stoc_almx_fkey, p.prod_service, l.stol_seli_fkey,"
      " l.stol_poit_fkey, l.stol_qty, i.poit_pror_fkey FROM Stock_Lock l"
      " INNER JOIN Stock s ON s.stoc_pkey = l.stol_stoc_fkey"
      " LEFT JOIN Product p ON p.prod_pkey = s.stoc_prod_fkey"
      " LEFT JOIN Production_Order_Moviment_Itens i ON i.poit_pkey = l.stol_poit_fkey"
      " WHERE l.stol_pkey = $1",
      {db::Value(sStol_Pkey)});
  if (row.EOF_()) return;
  const std::string product = core::text_of(row, 0);
  const std::string warehouse = core::text_of(row, 1);
  if (core::flag(row, 2)) {
    // Reaches every reservation of the product, in all warehouses and of all origins, not just the
    // row asked for. The test on stol_qty keeps rows already at 0 from being written again when
    // another row of the same product comes up.
    conn.execute(
        "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_qty <> 0 AND stol_stoc_fkey IN"
        " (SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = $1)",
        {db::Value(product)});
    return;
  }
  if (!core::trimmed(row, 4).empty()) {
    // A line whose order is gone has nothing left to re-reserve.
    const std::string order = core::trimmed(row, 6);
    if (!order.empty()) re_reserve_production(order, core::trimmed(row, 4));
    return;
  }
  const std::string item = core::text_of(row, 3);
  if (vb::Trim(item).empty()) return;
  // This row's own quantity; SellOrder_Lock_Audit compares with the product's whole reserved
  // quantity instead.
  const double reserved = number(row, 5);

  // The pending quantity is worked out by the server, in exact decimals, so that it compares
  // equal with a reservation of the same quantity.
  db::Recordset sold = conn.open(
      "SELECT seli_qty, GREATEST(seli_qty - (COALESCE(seli_qty_faturado, 0) +"
      " COALESCE(seli_qty_cancelado, 0)), 0) FROM Sell_Order_Iten WHERE seli_pkey = $1",
      {db::Value(item)});
  if (sold.EOF_()) return;
  const double ordered = number(sold, 0);
  // With 10 ordered, 4 invoiced and 1 cancelled, 5 are pending; with 12 invoiced the difference is
  // negative and becomes 0.
  const double pending = number(sold, 1);
  Stock_Reservations locks;
  std::string serial;
  // A negative order is tested separately because its pending quantity can still be positive: -5
  // ordered with -8 invoiced gives 3.
  if (pending == 0 || ordered < 0) {
    locks.Clear_Lock(product, serial, "", "", item, "", "", warehouse);
  } else if (reserved != pending) {
    // The old reservation is released and a new one written for the whole pending quantity, not
    // for the difference: 8 reserved against 5 pending is released and reserved again as 5.
    locks.Clear_Lock(product, serial, "", "", item, "", "", warehouse);
    // Emptied so that whatever the release may have left in it does not reach the new reservation.
    serial.clear();
    locks.Add_Lock(product, pending, serial, "", "", item, "", warehouse, "");
  }
}

// Only rows tied to a production line are walked. The closing update runs even when there are
// none, since an order without reservation rows is just what it looks for.
void Auditar_Empenhos(const AuditProgress& sink) {
  const std::string finding = "Localizando empenhos...";
  if (sink.caption) sink.caption(finding);
  Marn_Generic::BusyWork busy(finding);  // ended however the walk ends

  // Collected before the walk because Clear_Lost_Lock changes the table this query reads. A key
  // deleted in the meantime is simply not found there.
  std::vector<std::string> keys;
  {
    db::Recordset rs = Session().Connection().open(
        "SELECT stol_pkey FROM Stock_Lock WHERE stol_poit_fkey IS NOT NULL ORDER BY stol_pkey");
    for (; !rs.EOF_(); rs.MoveNext()) keys.push_back(core::text_of(rs, 0));
  }
  if (!keys.empty()) {
    Progress progress(sink, keys.size(), false);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      progress.step(i + 1, "Auditando empenho ", true);
      Clear_Lost_Lock(keys[i]);
    }
  }
  // A row at 0 still counts as a row: its line may be reserved again.
  Session().Connection().execute(
      "UPDATE Production_Order p SET pror_romaneio_concluido = 1"
      " WHERE COALESCE(p.pror_romaneio_concluido, 0) <> 1"
      " AND EXISTS (SELECT 1 FROM Production_Order_Moviment m WHERE m.prom_pror_fkey = p.pror_pkey"
      " AND (m.prom_romaneio_fiou_fkey IS NOT NULL OR COALESCE(m.prom_romaneio_cancelado, 0) = 1))"
      " AND NOT EXISTS (SELECT 1 FROM Stock_Lock l INNER JOIN Production_Order_Moviment_Itens i"
      " ON i.poit_pkey = l.stol_poit_fkey WHERE i.poit_pror_fkey = p.pror_pkey)");
}

// The query keeps only items with something left, so there is no test for a pending quantity of 0
// here. An item with a negative quantity can still pass it, as -5 ordered is greater than -8
// invoiced, and is then released.
void SellOrder_Lock_Audit(const AuditProgress& sink) {
  struct Item {
    std::string key, product, warehouse;
    double ordered = 0, pending = 0;
    // Also false when the movement type has no value stored, which leads to a release.
    bool moves_stock = false;
  };
  std::vector<Item> items;
  {
    db::Recordset rs = Session().Connection().open(
        "SELECT i.seli_pkey, i.seli_prod_fkey, i.seli_almx_fkey, i.seli_qty,"
        " GREATEST(i.seli_qty - (COALESCE(i.seli_qty_faturado, 0) +"
        " COALESCE(i.seli_qty_cancelado, 0)), 0), COALESCE(m.moty_movi_esto, 0) <> 0"
        " FROM Sell_Order_Iten i INNER JOIN Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey"
        " INNER JOIN Moviment_Type m ON m.moty_pkey = o.vivi_moty_fkey"
        " WHERE i.seli_qty > COALESCE(i.seli_qty_faturado, 0) + COALESCE(i.seli_qty_cancelado, 0)"
        " ORDER BY i.seli_pkey");
    for (; !rs.EOF_(); rs.MoveNext())
      items.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                       number(rs, 3), number(rs, 4), core::flag(rs, 5)});
  }
  if (items.empty()) return;

  Progress progress(sink, items.size(), true);
  Cls_Stock stock;
  Stock_Reservations locks;
  for (std::size_t n = 0; n < items.size(); ++n) {
    const Item& item = items[n];
    progress.step(n + 1, "Auditando item de pedido pendente ");
    // Declared inside the loop so that no serial carries over from the item before.
    std::string serial;
    if (!item.moves_stock || item.ordered < 0) {
      locks.Clear_Lock(item.product, serial, "", "", item.key, "", "", item.warehouse);
      continue;
    }
    // Compared with all the product holds reserved there, whatever the origin: an item that
    // shares its product and warehouse with another is always written again.
    if (item.pending == stock.GetLock_Qty(item.product, "", item.warehouse)) continue;
    locks.Clear_Lock(item.product, serial, "", "", item.key, "", "", item.warehouse);
    // Tested after the release, so a direct-sale product that gets this far loses the item's
    // reservation and receives no new one.
    if (stock.IsVendaDireta(item.product)) continue;
    serial.clear();
    locks.Add_Lock(item.product, item.pending, serial, "", "", item.key, "", item.warehouse, "");
  }
}

// What is pending is the ordered quantity less net production and less the order's own product
// held in RQD: 100 ordered, 60 produced with 5 of them deviated, and 10 held leave 35. Both sums
// are grouped before the join, so each order stays a single row and no quantity is counted twice.
// Orders that Auditar_Empenhos has marked complete are left out.
void OP_Lock_Audit(const AuditProgress& sink) {
  std::vector<std::string> orders;
  {
    db::Recordset rs = Session().Connection().open(
        "WITH produced AS (SELECT prom_pror_fkey, SUM(COALESCE(prom_qty_produzido, 0)) -"
        " SUM(COALESCE(prom_qty_desvio, 0)) AS qty FROM Production_Order_Moviment"
        " GROUP BY prom_pror_fkey),"
        " held AS (SELECT m.prom_pror_fkey, r.rrqd_prod_fkey, SUM(COALESCE(r.rrqd_qtde, 0)) AS qty"
        " FROM RQD r INNER JOIN Production_Order_Moviment m ON m.prom_pkey = "
        "r.rrqd_origem_prom_fkey"
        " WHERE COALESCE(r.rrqd_registro_ocorrencia, 0) = 0"
        " GROUP BY m.prom_pror_fkey, r.rrqd_prod_fkey),"
        " pending AS (SELECT p.pror_pkey AS Pror_ID, COALESCE(p.pror_qty, 0) -"
        " COALESCE(d.qty, 0) - COALESCE(h.qty, 0) AS OP_Qtde_Pendente,"
        " p.pror_romaneio_concluido FROM Production_Order p"
        " LEFT JOIN produced d ON d.prom_pror_fkey = p.pror_pkey"
        " LEFT JOIN held h ON h.prom_pror_fkey = p.pror_pkey AND h.rrqd_prod_fkey = "
        "p.pror_prod_fkey)"
        " SELECT Pror_ID, OP_Qtde_Pendente FROM pending WHERE OP_Qtde_Pendente > 0"
        " AND COALESCE(pror_romaneio_concluido, 0) = 0 ORDER BY Pror_ID");
    for (; !rs.EOF_(); rs.MoveNext()) orders.push_back(core::text_of(rs, 0));
  }
  if (orders.empty()) return;

  Progress progress(sink, orders.size(), true);
  for (std::size_t n = 0; n < orders.size(); ++n) {
    progress.step(n + 1, "Auditando OP pendente ");
    re_reserve_production(orders[n], "");
  }
}

}  // namespace stock

/*
 * Corrects a single reservation row according to its origin. Service products are zeroed by a
 * direct update, sales items go through Stock_Reservations, and production rows are left
 * unchanged. Sales items are handled only when the database has the quantity columns; otherwise
 * the call returns without a change.
 */
#include "stock/reservation_audit.h"

#include <algorithm>

#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "stock/reservation.h"

namespace stock {

namespace {

// The sales-order item columns the audit reads, present once the sales area installs them.
bool sell_item_quantities_installed(db::Connection& conn) {
  // The catalog is asked first because a select that names a missing column fails. Limiting it to
  // current_schema() keeps a table of the same name in another schema out of the count.
  db::Recordset rs = conn.open(
      "SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema()"
      " AND table_name = 'sell_order_iten' AND column_name IN ('seli_qty', 'seli_qty_faturado',"
      " 'seli_qty_cancelado')");
  return rs.Fields(0).Value().to_long() == 3;
}

double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

}  // namespace

// The service test comes first, so it also zeroes rows that belong to a production line or a sales
// item.
void Clear_Lost_Lock(const std::string& sStol_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset row = conn.open(
      "SELECT s.stoc_prod_fkey, s.stoc_almx_fkey, p.prod_service, l.stol_seli_fkey,"
      " l.stol_poit_fkey, l.stol_qty FROM Stock_Lock l"
      " INNER JOIN Stock s ON s.stoc_pkey = l.stol_stoc_fkey"
      " LEFT JOIN Product p ON p.prod_pkey = s.stoc_prod_fkey WHERE l.stol_pkey = $1",
      {db::Value(sStol_Pkey)});
  if (row.EOF_()) return;
  const std::string product = core::text_of(row, 0);
  const std::string warehouse = core::text_of(row, 1);
  if (core::flag(row, 2)) {
    conn.execute(
        "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_qty <> 0 AND stol_stoc_fkey IN"
        " (SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = $1)",
        {db::Value(product)});
    return;
  }
  if (!core::trimmed(row, 4).empty()) return;  // the production order core's to re-reserve
  const std::string item = core::text_of(row, 3);
  // The catalog query runs only for a row that has an item, as the empty test comes first.
  if (vb::Trim(item).empty() || !sell_item_quantities_installed(conn)) return;
  const double reserved = number(row, 5);

  db::Recordset sold = conn.open(
      "SELECT seli_qty_cancelado, seli_qty_faturado, seli_qty FROM Sell_Order_Iten"
      " WHERE seli_pkey = $1",
      {db::Value(item)});
  if (sold.EOF_()) return;
  const double ordered = number(sold, 2);
  // With 10 ordered, 7 invoiced and 4 cancelled the difference is -1, which becomes 0 and leads to
  // a release.
  const double pending = std::max(0.0, ordered - (number(sold, 1) + number(sold, 0)));
  Stock_Reservations locks;
  std::string serial;
  if (pending == 0 || ordered < 0) {
    locks.Clear_Lock(product, serial, "", "", item, "", "", warehouse);
  } else if (reserved != pending) {
    locks.Clear_Lock(product, serial, "", "", item, "", "", warehouse);
    // Emptied so that nothing left by the release is passed on to the new reservation.
    serial.clear();
    locks.Add_Lock(product, pending, serial, "", "", item, "", warehouse, "");
  }
}

}  // namespace stock

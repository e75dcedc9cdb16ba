#include "sales/sell_orders/billed_quantities.h"

#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "stock/cancellation/cancellation_outgoing.h"
#include "stock/reservation/reservation.h"

namespace sales {
namespace {

db::Value val(const std::string& s) { return db::Value(s); }

std::string first(db::Connection& conn, const std::string& sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {val(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

void give_back(db::Connection& conn, const std::string& doc, bool moves_stock,
               std::string& sVivi_PKey) {
  struct Link {
    std::string seli, product, warehouse, qty, vivi;
  };
  std::vector<Link> links;
  // The quantity billed in order units: divided by length and width when they are given; an
  // order item of negative quantity gets it back with its sign.
  for (db::Recordset rs = conn.open(
           "SELECT fise_seli_fkey, seli_prod_fkey, seli_almx_fkey, (CASE WHEN"
           " COALESCE(seli_qty, 0) < 0 THEN -1 ELSE 1 END * COALESCE(fise_qty, 0) /"
           " (CASE WHEN COALESCE(seli_comprimento, 0) > 0 THEN seli_comprimento ELSE 1 END *"
           " CASE WHEN COALESCE(seli_largura, 0) > 0 THEN seli_largura ELSE 1 END))::text,"
           " fise_vivi_fkey FROM Fiscal_Document_Out_Sell_Order INNER JOIN Sell_Order_Iten ON"
           " fise_seli_fkey = seli_pkey WHERE fise_fiou_fkey = $1 ORDER BY fise_seli_fkey",
           {val(doc)});
       !rs.EOF_(); rs.MoveNext())
    links.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                     core::text_of(rs, 3), core::text_of(rs, 4)});
  if (!links.empty()) sVivi_PKey = links.front().vivi;
  stock::Stock_Reservations reservations;
  for (const Link& l : links) {
    conn.execute(
        "UPDATE Sell_Order_Iten SET seli_qty_faturado = seli_qty_faturado - $1::numeric WHERE"
        " seli_pkey = $2",
        {val(l.qty), val(l.seli)});
    if (!moves_stock || (l.product.size() >= 8 && l.product.substr(2, 6) == "999999")) continue;
    const std::string open = first(conn,
                                   "SELECT (COALESCE(seli_qty_total, 0) - (COALESCE("
                                   "seli_qty_faturado, 0) + COALESCE(seli_qty_cancelado, 0)))"
                                   "::text FROM Sell_Order_Iten WHERE seli_pkey = $1",
                                   l.seli);
    std::string serial;
    reservations.Clear_Lock(l.product, serial, "", "", l.seli, "", "", l.warehouse);
    const double qty = open.empty() ? 0 : std::stod(open);
    if (qty > 0) {
      serial.clear();
      reservations.Add_Lock(l.product, qty, serial, "", "", l.seli, "", l.warehouse, "");
    }
  }
}

}  // namespace

void Give_Back_Billed_Quantities(const std::string& sFiou_Pkey, bool bMoves_Stock,
                                 std::string& sVivi_PKey) {
  give_back(Session().Connection(), sFiou_Pkey, bMoves_Stock, sVivi_PKey);
}

void install_billed_quantities() {
  stock::outgoing_cancellation_services().give_back_sell_orders = &Give_Back_Billed_Quantities;
}

}  // namespace sales

#include "sales/order_changes/warehouse_change_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "stock/reservation/reservation.h"

namespace sales::order_changes {
namespace {

constexpr const char* kMoveSource = "frmPedvenda_Almx.cmdAlterar_Click()";

db::Connection& conn() { return Session().Connection(); }

vb::Currency money(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency{} : v.to_currency();
}

// A warehouse key as stored: without braces; keys compare in capitals.
std::string bare_key(const std::string& key) {
  return vb::Trim(vb::Replace(vb::Replace(key, "{", ""), "}", ""));
}

}  // namespace

std::vector<WarehouseItem> untouched_items(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(seli_prod_bar__code), seli_prod_desc, seli_prod_unit, seli_qty_total,"
      " almx_desc, seli_pkey, seli_almx_fkey, seli_prod_fkey, COALESCE(seli_qty_total, 0) -"
      " (COALESCE(seli_qty_faturado, 0) + COALESCE(seli_qty_cancelado, 0)) FROM"
      " Sell_Order_Iten JOIN Almoxarifados ON seli_almx_fkey = almx_pkey WHERE seli_vivi_fkey ="
      " $1 AND COALESCE(seli_qty_faturado, 0) = 0 AND COALESCE(seli_qty_cancelado, 0) = 0"
      " ORDER BY seli_orde, seli_pkey",
      {db::Value(vivi_pkey)});
  std::vector<WarehouseItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    WarehouseItem i;
    i.code = core::text_of(rs, 0);
    i.description = core::text_of(rs, 1);
    i.unit = core::text_of(rs, 2);
    i.qty = money(rs, 3);
    i.warehouse = core::text_of(rs, 4);
    i.seli_pkey = core::text_of(rs, 5);
    i.almx_pkey = core::text_of(rs, 6);
    i.prod_pkey = core::text_of(rs, 7);
    i.pending = money(rs, 8);
    out.push_back(std::move(i));
  }
  return out;
}

std::string branch_warehouse(const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT site_almx_padrao FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(site)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

Moved move_to_warehouse(const std::string& vivi_pkey, const std::vector<WarehouseItem>& chosen,
                        const std::string& destination) {
  Moved moved;
  db::Recordset rs = conn().open(
      "SELECT COALESCE(moty_movi_esto, 0) FROM Sell_Order JOIN Moviment_Type ON vivi_moty_fkey ="
      " moty_pkey WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  const bool reserves = !rs.EOF_() && rs.Fields(0).Value().to_double() != 0;
  const std::string target = bare_key(destination);
  Marn_Generic::TransactionScope tx(kMoveSource);
  std::vector<stock::LockRelease> releases;
  std::vector<stock::LockRequest> requests;
  std::vector<const WarehouseItem*> requested;
  for (const WarehouseItem& i : chosen) {
    if (vb::UCase(bare_key(i.almx_pkey)) == vb::UCase(target)) continue;
    stock::ReservationOrigin origin;
    origin.sSeli_Pkey = i.seli_pkey;
    releases.push_back({i.prod_pkey, origin, ""});
    if (reserves && i.pending > vb::Currency{}) {
      requests.push_back({i.prod_pkey, i.pending.to_double(), "", origin, target});
      requested.push_back(&i);
    }
    conn().execute("UPDATE Sell_Order_Iten SET seli_almx_fkey = $1 WHERE seli_pkey = $2",
                   {db::Value(target), db::Value(i.seli_pkey)});
    ++moved.items;
  }
  stock::Stock_Reservations reservations;
  reservations.Clear_Locks(releases);
  reservations.Add_Locks(requests);
  for (std::size_t r = 0; r < requests.size(); ++r)
    if (!requests[r].bReserved) moved.unreserved.push_back(requested[r]->code);
  if (moved.items > 0) {
    conn().execute(
        "UPDATE Sell_Order SET vivi_cuse_fkey = $1, vivi_upda_date_time = GETDATE() WHERE"
        " vivi_pkey = $2",
        {db::Value(Session().UserKey), db::Value(vivi_pkey)});
  }
  tx.commit();
  return moved;
}

}  // namespace sales::order_changes

#include "stock/reservation.h"

#include <cmath>
#include <vector>

#include "core/marn_generic_sql.h"
#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "stock/Cls_Stock.h"

namespace stock {

namespace {

bool given(const std::string& key) { return !vb::Trim(key).empty(); }

// The column and key of the first origin given, in the fixed order; null column for none.
struct Origin {
  const char* column = nullptr;
  std::string key;
};
Origin first_origin(const ReservationOrigin& o) {
  if (given(o.sCard_Pkey)) return {"stol_card_fkey", o.sCard_Pkey};
  if (given(o.sClci_Pkey)) return {"stol_clci_fkey", o.sClci_Pkey};
  if (given(o.sSeli_Pkey)) return {"stol_seli_fkey", o.sSeli_Pkey};
  if (given(o.sPoit_Pkey)) return {"stol_poit_fkey", o.sPoit_Pkey};
  if (given(o.sOsit_Pkey)) return {"stol_osit_fkey", o.sOsit_Pkey};
  return {};
}

struct ProductKind {
  bool direct_sale = false;
  bool service = false;
};
ProductKind product_kind(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT prod_fal3_fkey, prod_service FROM Product WHERE prod_pkey = $1",
                {db::Value(product)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "prod_fal3_fkey") == kDirectSaleFamily, core::flag(rs, "prod_service")};
}

std::string stock_row(db::Connection& conn, const std::string& product, const std::string& serial,
                      const std::string& warehouse) {
  db::Recordset rs = conn.open(
      "SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = $1 AND stoc_seri_numb = $2"
      " AND stoc_almx_fkey = $3 ORDER BY stoc_pkey LIMIT 1",
      {db::Value(product), db::Value(serial), db::Value(warehouse)});
  return rs.EOF_() ? std::string() : core::text_of(rs, "stoc_pkey");
}

// Creates the serial "0" balance row of the session's company and branch, as the balance rows
// are created elsewhere; a row another workstation created meanwhile counts as created. Not in
// a warehouse that belongs to a production order, nor in one that does not exist.
bool create_stock_row(db::Connection& conn, const std::string& product,
                      const std::string& warehouse) {
  db::Recordset rs = conn.open("SELECT almx_pror_fkey FROM Almoxarifados WHERE almx_pkey = $1",
                               {db::Value(warehouse)});
  if (rs.EOF_() || !core::trimmed(rs, "almx_pror_fkey").empty()) return false;
  conn.execute(
      "INSERT INTO Stock (stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb,"
      " stoc_actu_qty, stoc_lock_qty) VALUES ($1, $2, $3, $4, '0', 0, 0) ON CONFLICT DO NOTHING",
      {db::Value(Session().CompanyCode), db::Value(Session().BranchCode), db::Value(product),
       db::Value(warehouse)});
  return true;
}

// The quantity with every decimal it has, as exact number text.
std::string quantity_text(double q) {
  return Marn_Generic::sql_number_text(db::Value(q), 0, Marn_Generic::DecimalsRule::KeepAll)
      .value_or("0");
}

}  // namespace

bool Stock_Reservations::Add_Lock(const std::string& sProd_Pkey, double dQtde,
                                  std::string& sSeri_Numb, const std::string& sCard_Pkey,
                                  const std::string& sClci_Pkey, const std::string& sSeli_Pkey,
                                  const std::string& sPoit_Pkey, const std::string& sAlmx_Pkey,
                                  const std::string& sOsit_Pkey) {
  db::Connection& conn = Session().Connection();
  const ProductKind kind = product_kind(conn, sProd_Pkey);
  if (kind.direct_sale || kind.service) return true;
  // A reservation lowered below zero would hand the free stock more than the warehouse holds.
  if (!std::isfinite(dQtde) || dQtde < 0)
    throw vb::RuntimeError(vb::kOverflow, "A quantidade a reservar não pode ser negativa.",
                           "Cls_Stock.Add_Lock()");

  // The posting lock before the balance row that the reservation's rule moves (see
  // lock_postings).
  lock_product_warehouse(sProd_Pkey, sAlmx_Pkey);
  std::string stock_key;
  const bool no_serial = vb::Trim(sSeri_Numb).empty();
  if (no_serial) sSeri_Numb = "0";
  stock_key = stock_row(conn, sProd_Pkey, sSeri_Numb, sAlmx_Pkey);
  if (stock_key.empty() && no_serial) {
    if (!create_stock_row(conn, sProd_Pkey, sAlmx_Pkey)) return false;
    stock_key = stock_row(conn, sProd_Pkey, sSeri_Numb, sAlmx_Pkey);
  }
  // A serial's balance row is never created here: without it nothing can hold the reservation.
  if (stock_key.empty()) return false;

  const Origin origin = first_origin({sCard_Pkey, sClci_Pkey, sSeli_Pkey, sPoit_Pkey, sOsit_Pkey});
  const std::string qty = quantity_text(dQtde);
  if (origin.column == nullptr) {
    conn.execute(
        "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
        " stol_comp_name) VALUES (NEWID(), $1, GETDATE(), $2::numeric, $3)",
        {db::Value(stock_key), db::Value(qty), db::Value(Session().Computer)});
    return true;
  }
  // One statement finds or makes the origin's row, so two workstations never make two.
  const std::string column = origin.column;
  conn.execute(
      "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
      " stol_comp_name, " +
          column +
          ") VALUES (NEWID(), $1, GETDATE(), $2::numeric, $3, $4)"
          " ON CONFLICT (stol_stoc_fkey, " +
          column + ") WHERE " + column +
          " IS NOT NULL DO UPDATE SET stol_qty = Stock_Lock.stol_qty + EXCLUDED.stol_qty",
      {db::Value(stock_key), db::Value(qty), db::Value(Session().Computer), db::Value(origin.key)});
  return true;
}

bool Stock_Reservations::Clear_Lock(const std::string& sProd_Pkey, std::string& sSeri_Numb,
                                    const std::string& sCard_Pkey, const std::string& sClci_Pkey,
                                    const std::string& sSeli_Pkey, const std::string& sPoit_Pkey,
                                    const std::string& sOsit_Pkey, const std::string& sAlmx_Pkey) {
  db::Connection& conn = Session().Connection();
  if (product_kind(conn, sProd_Pkey).direct_sale) return true;

  const bool one_warehouse = !sAlmx_Pkey.empty();
  std::vector<std::string> warehouses;
  {
    db::Recordset rs = one_warehouse
                           ? conn.open("SELECT almx_pkey FROM Almoxarifados WHERE almx_pkey = $1",
                                       {db::Value(sAlmx_Pkey)})
                           : conn.open("SELECT almx_pkey FROM Almoxarifados ORDER BY almx_pkey");
    for (; !rs.EOF_(); rs.MoveNext()) warehouses.push_back(core::text_of(rs, "almx_pkey"));
  }
  std::vector<ProductWarehouse> pairs;
  for (const std::string& warehouse : warehouses) pairs.push_back({sProd_Pkey, warehouse});
  lock_postings(pairs);
  const Origin origin = first_origin({sCard_Pkey, sClci_Pkey, sSeli_Pkey, sPoit_Pkey, sOsit_Pkey});
  for (const std::string& warehouse : warehouses) {
    if (vb::Trim(sSeri_Numb).empty()) sSeri_Numb = "0";
    const std::string stock_key = stock_row(conn, sProd_Pkey, sSeri_Numb, warehouse);
    if (stock_key.empty()) continue;
    bool released = false;
    if (origin.column != nullptr) {
      // Found and released in one statement: a row gone meanwhile is simply not there.
      const std::string column = origin.column;
      db::Recordset rs =
          conn.open("UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_stoc_fkey = $1 AND " + column +
                        " = $2 RETURNING stol_pkey",
                    {db::Value(stock_key), db::Value(origin.key)});
      released = !rs.EOF_();
    }
    // With every warehouse asked, a warehouse without the origin's row is no failure.
    if (!released && one_warehouse) return false;
  }
  return true;
}

vb::Currency Stock_Reservations::GetLock_Qty_SellOrder_Specific(
    const std::string& sVivi_Pkey, const std::string& sProd_Pkey, const std::string& sSeri_Numb,
    const std::string& sAlmx_Pkey, std::optional<vb::CollectionOf<std::string>>& colSeli_Pkey) {
  if (!colSeli_Pkey) colSeli_Pkey.emplace();
  std::vector<db::Value> params{db::Value(sVivi_Pkey), db::Value(sProd_Pkey),
                                db::Value(sAlmx_Pkey)};
  std::string sql =
      "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND seli_prod_fkey = $2"
      " AND seli_almx_fkey = $3";
  if (colSeli_Pkey->Count() > 0) {
    sql += " AND seli_seri_numb IS NULL AND seli_pkey NOT IN (";
    for (long n = 1; n <= colSeli_Pkey->Count(); ++n) {
      params.emplace_back(colSeli_Pkey->Item(n));
      sql += (n > 1 ? ", $" : "$") + std::to_string(params.size());
    }
    sql += ")";
  } else if (!sSeri_Numb.empty()) {
    params.emplace_back(sSeri_Numb);
    sql += " AND seli_seri_numb = $4";
  } else {
    sql += " AND seli_seri_numb IS NULL";
  }
  db::Connection& conn = Session().Connection();
  db::Recordset item = conn.open(sql + " ORDER BY seli_pkey LIMIT 1", params);
  if (item.EOF_()) return {};
  db::Recordset held = conn.open(
      "SELECT stol_qty::text FROM Stock_Lock WHERE stol_seli_fkey = $1 ORDER BY stol_pkey LIMIT 1",
      {db::Value(core::text_of(item, 0))});
  if (held.EOF_() || held.Fields(0).Value().is_null()) return {};
  return vb::Currency::parse(core::text_of(held, 0)).value_or(vb::Currency());
}

double Stock_Reservations::GetLock_Qty_SellOrder_Iten_Specific(const std::string& sSeli_Pkey,
                                                               const std::string& /*sProd_Pkey*/,
                                                               const std::string& /*sAlmx_Pkey*/) {
  if (sSeli_Pkey.empty()) return 0;
  db::Recordset rs = Session().Connection().open(
      "SELECT stol_qty FROM Stock_Lock WHERE stol_seli_fkey = $1 ORDER BY stol_pkey LIMIT 1",
      {db::Value(sSeli_Pkey)});
  if (rs.EOF_()) return 0;
  const db::Value v = rs.Fields("stol_qty").Value();
  return v.is_null() ? 0 : v.to_double();
}

}  // namespace stock

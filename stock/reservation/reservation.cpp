#include "stock/reservation/reservation.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"
#include "stock/posting/Cls_Stock.h"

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

void refuse_negative(double q) {
  // A reservation lowered below zero would hand the free stock more than the warehouse holds.
  if (!std::isfinite(q) || q < 0)
    throw vb::RuntimeError(vb::kOverflow, "A quantidade a reservar não pode ser negativa.",
                           "Cls_Stock.Add_Lock()");
}

// An array literal of the texts, every element quoted, for a "$n::text::citext[]" parameter.
std::string array_of(const std::vector<std::string>& items) {
  std::string out = "{";
  for (const std::string& item : items) {
    if (out.size() > 1) out += ',';
    out += '"';
    for (char c : item) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

std::string lower_key(const std::string& key) { return vb::LCase(key); }

// The kinds of the products of a batch, by lower-cased key; a product not registered is none.
std::map<std::string, ProductKind> product_kinds(db::Connection& conn,
                                                 const std::vector<LockRequest>& requests) {
  std::vector<std::string> keys;
  for (const LockRequest& r : requests) keys.push_back(r.sProd_Pkey);
  std::map<std::string, ProductKind> out;
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_fal3_fkey, prod_service FROM Product"
      " JOIN (SELECT DISTINCT unnest($1::text::citext[]) AS k) u ON prod_pkey = u.k",
      {db::Value(array_of(keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out[lower_key(core::text_of(rs, "prod_pkey"))] = {
        core::trimmed(rs, "prod_fal3_fkey") == kDirectSaleFamily, core::flag(rs, "prod_service")};
  }
  return out;
}

// The balance row of each request (by its index in `wanted`), as stock_row finds it one by one.
void find_stock_rows(db::Connection& conn, const std::vector<LockRequest>& requests,
                     const std::vector<std::size_t>& wanted, std::vector<std::string>& rows) {
  if (wanted.empty()) return;
  std::vector<std::string> products, serials, warehouses;
  for (std::size_t n : wanted) {
    products.push_back(requests[n].sProd_Pkey);
    serials.push_back(requests[n].sSeri_Numb);
    warehouses.push_back(requests[n].sAlmx_Pkey);
  }
  db::Recordset rs = conn.open(
      "SELECT u.n, (SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = u.p AND stoc_seri_numb ="
      " u.s AND stoc_almx_fkey = u.a ORDER BY stoc_pkey LIMIT 1) FROM unnest($1::text::citext[],"
      " $2::text::citext[], $3::text::citext[]) WITH ORDINALITY AS u(p, s, a, n)",
      {db::Value(array_of(products)), db::Value(array_of(serials)),
       db::Value(array_of(warehouses))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto at = static_cast<std::size_t>(rs.Fields(0).Value().to_double()) - 1;
    if (!rs.Fields(1).Value().is_null()) rows[wanted[at]] = core::text_of(rs, 1);
  }
}

// The serial "0" balance rows the requests without a serial lack, made as create_stock_row
// makes them: only in warehouses that exist and belong to no production order.
void create_stock_rows(db::Connection& conn, const std::vector<LockRequest>& requests,
                       const std::vector<std::size_t>& missing) {
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<std::string> products, warehouses;
  for (std::size_t n : missing) {
    if (!seen.insert({lower_key(requests[n].sProd_Pkey), lower_key(requests[n].sAlmx_Pkey)}).second)
      continue;
    products.push_back(requests[n].sProd_Pkey);
    warehouses.push_back(requests[n].sAlmx_Pkey);
  }
  conn.execute(
      "INSERT INTO Stock (stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb,"
      " stoc_actu_qty, stoc_lock_qty) SELECT $1, $2, u.p, w.almx_pkey, '0', 0, 0"
      " FROM unnest($3::text::citext[], $4::text::citext[]) AS u(p, a)"
      " JOIN Almoxarifados w ON w.almx_pkey = u.a"
      " WHERE COALESCE(btrim(w.almx_pror_fkey), '') = '' ON CONFLICT DO NOTHING",
      {db::Value(Session().CompanyCode), db::Value(Session().BranchCode),
       db::Value(array_of(products)), db::Value(array_of(warehouses))});
}

}  // namespace

void Stock_Reservations::Add_Locks(std::vector<LockRequest>& requests) {
  if (requests.empty()) return;
  db::Connection& conn = Session().Connection();
  const std::map<std::string, ProductKind> kinds = product_kinds(conn, requests);
  std::vector<std::size_t> reserving;
  for (std::size_t n = 0; n < requests.size(); ++n) {
    LockRequest& r = requests[n];
    r.bReserved = false;
    const auto kind = kinds.find(lower_key(r.sProd_Pkey));
    if (kind != kinds.end() && (kind->second.direct_sale || kind->second.service)) {
      r.bReserved = true;
      continue;
    }
    refuse_negative(r.dQtde);
    reserving.push_back(n);
  }
  if (reserving.empty()) return;

  std::vector<ProductWarehouse> pairs;
  for (std::size_t n : reserving) pairs.push_back({requests[n].sProd_Pkey, requests[n].sAlmx_Pkey});
  lock_postings(pairs);
  std::vector<bool> no_serial(requests.size(), false);
  for (std::size_t n : reserving) {
    if (vb::Trim(requests[n].sSeri_Numb).empty()) {
      requests[n].sSeri_Numb = "0";
      no_serial[n] = true;
    }
  }
  std::vector<std::string> rows(requests.size());
  find_stock_rows(conn, requests, reserving, rows);
  // A serial's balance row is never created here: without it nothing can hold the reservation.
  std::vector<std::size_t> missing;
  for (std::size_t n : reserving) {
    if (rows[n].empty() && no_serial[n]) missing.push_back(n);
  }
  if (!missing.empty()) {
    create_stock_rows(conn, requests, missing);
    find_stock_rows(conn, requests, missing, rows);
  }

  // One insert per origin column; the rows of one origin on one balance row are summed first,
  // as one statement may not change a row twice (a new row takes the first request's key).
  std::map<std::string, std::vector<std::size_t>> by_column;  // "" for no origin
  for (std::size_t n : reserving) {
    if (rows[n].empty()) continue;
    const Origin origin = first_origin(requests[n].origin);
    by_column[origin.column == nullptr ? std::string() : std::string(origin.column)].push_back(n);
    requests[n].bReserved = true;
  }
  for (const auto& [column, members] : by_column) {
    std::vector<std::string> stock_keys, quantities, origins;
    for (std::size_t n : members) {
      stock_keys.push_back(rows[n]);
      quantities.push_back(quantity_text(requests[n].dQtde));
      if (!column.empty()) origins.push_back(first_origin(requests[n].origin).key);
    }
    if (column.empty()) {
      conn.execute(
          "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
          " stol_comp_name) SELECT NEWID(), u.s, GETDATE(), u.q, $3"
          " FROM unnest($1::text::citext[], $2::text::numeric[]) AS u(s, q)",
          {db::Value(array_of(stock_keys)), db::Value(array_of(quantities)),
           db::Value(Session().Computer)});
      continue;
    }
    conn.execute(
        "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
        " stol_comp_name, " +
            column +
            ") SELECT NEWID(), u.s, GETDATE(), SUM(u.q), $4, (array_agg(u.o ORDER BY u.n))[1]"
            " FROM unnest($1::text::citext[], $2::text::numeric[], $3::text::citext[])"
            " WITH ORDINALITY AS u(s, q, o, n) GROUP BY u.s, u.o ON CONFLICT (stol_stoc_fkey, " +
            column + ") WHERE " + column +
            " IS NOT NULL DO UPDATE SET stol_qty = Stock_Lock.stol_qty + EXCLUDED.stol_qty",
        {db::Value(array_of(stock_keys)), db::Value(array_of(quantities)),
         db::Value(array_of(origins)), db::Value(Session().Computer)});
  }
}

bool Stock_Reservations::Add_Lock(const std::string& sProd_Pkey, double dQtde,
                                  std::string& sSeri_Numb, const std::string& sCard_Pkey,
                                  const std::string& sClci_Pkey, const std::string& sSeli_Pkey,
                                  const std::string& sPoit_Pkey, const std::string& sAlmx_Pkey,
                                  const std::string& sOsit_Pkey) {
  db::Connection& conn = Session().Connection();
  const ProductKind kind = product_kind(conn, sProd_Pkey);
  if (kind.direct_sale || kind.service) return true;
  refuse_negative(dQtde);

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

void Stock_Reservations::Clear_Locks(const std::vector<LockRelease>& releases) {
  db::Connection& conn = Session().Connection();
  std::vector<std::string> every_warehouse;
  bool all_read = false;
  std::vector<ProductWarehouse> pairs;
  // Per origin column: the products, warehouses and origin keys of its releases.
  std::map<std::string, std::array<std::vector<std::string>, 3>> by_column;
  for (const LockRelease& r : releases) {
    const Origin origin = first_origin(r.origin);
    if (r.sAlmx_Pkey.empty() && !all_read) {
      db::Recordset rs = conn.open("SELECT almx_pkey FROM Almoxarifados ORDER BY almx_pkey");
      for (; !rs.EOF_(); rs.MoveNext()) every_warehouse.push_back(core::text_of(rs, "almx_pkey"));
      all_read = true;
    }
    const std::vector<std::string> one{r.sAlmx_Pkey};
    for (const std::string& warehouse : r.sAlmx_Pkey.empty() ? every_warehouse : one) {
      pairs.push_back({r.sProd_Pkey, warehouse});
      if (origin.column == nullptr) continue;
      auto& lists = by_column[origin.column];
      lists[0].push_back(r.sProd_Pkey);
      lists[1].push_back(warehouse);
      lists[2].push_back(origin.key);
    }
  }
  lock_postings(pairs);
  for (const auto& [column, lists] : by_column) {
    // The first serial "0" balance row of each product and warehouse, as Clear_Lock finds it;
    // direct-sale products hold no reservation.
    conn.execute(
        "UPDATE Stock_Lock l SET stol_qty = 0 FROM (SELECT u.k, (SELECT stoc_pkey FROM Stock"
        " WHERE stoc_prod_fkey = u.p AND stoc_seri_numb = '0' AND stoc_almx_fkey = u.w ORDER BY"
        " stoc_pkey LIMIT 1) AS stoc_pkey FROM unnest(string_to_array($1::text, chr(31))::citext[],"
        " string_to_array($2::text, chr(31))::citext[], string_to_array($3::text,"
        " chr(31))::citext[]) AS u(p, w, k) WHERE NOT EXISTS (SELECT 1 FROM Product WHERE prod_pkey"
        " = u.p AND btrim(COALESCE(prod_fal3_fkey, '')) = $4::text)) AS r WHERE"
        " l.stol_stoc_fkey = r.stoc_pkey AND l." +
            column + " = r.k",
        {db::Value(products::pack_list(lists[0])), db::Value(products::pack_list(lists[1])),
         db::Value(products::pack_list(lists[2])), db::Value(kDirectSaleFamily)});
  }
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

/*
 * Answers which purchase orders of a supplier still have something to receive, and which items and
 * quantities those are. A caller goes from open_orders to open_items with the chosen key, while
 * order looks up one order's heading whether or not it is open. Both lists share one definition of
 * "open", so a listed order has an open item at the time it is read. The statements only select.
 */
#include "purchasing/inbound/xml_import/order_link_store.h"

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"

namespace purchasing::xml_import::order_links {
namespace {

using core::trimmed;

// Strictly greater: 10 ordered, 6 delivered and 4 cancelled is closed, while 10, 6 and 1 is open
// with 3 pending. Nulls count as zero. The text needs the item table to be aliased i.
constexpr const char* kOpen =
    "COALESCE(i.buoi_qty, 0) > COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty, 0)";

}  // namespace

std::vector<OpenOrder> open_orders(db::Connection& conn, const std::string& supplier) {
  // One row per order with an open item; EXISTS stops at the first such item.
  db::Recordset rs = conn.open(
      std::string("SELECT o.buyo_pkey, o.buyo_docu_numb, o.buyo_regi_date FROM Buy_Order o"
                  " WHERE o.buyo_dist_fkey = $1 AND COALESCE(o.buyo_impo, 0) = 0 AND EXISTS"
                  " (SELECT 1 FROM Buy_Order_Iten i WHERE i.buoi_buyo_fkey = o.buyo_pkey AND ") +
          kOpen + ") ORDER BY o.buyo_regi_date, o.buyo_pkey",
      {db::Value(supplier)});
  std::vector<OpenOrder> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, 0), trimmed(rs, 1), rs.Fields(2).Value()});
  return out;
}

std::vector<OpenItem> open_items(db::Connection& conn, const std::string& order) {
  // The pending column is the kOpen comparison written as a subtraction, so a returned quantity is
  // above zero. The inner join leaves out items whose product row does not exist.
  db::Recordset rs = conn.open(
      std::string("SELECT i.buoi_pkey, i.buoi_sequ, i.buoi_prod_fkey, p.prod_bar__code,"
                  " p.prod_desc, p.prod_unit, COALESCE(i.buoi_qty, 0) - COALESCE(i.buoi_deli_qty,"
                  " 0) - COALESCE(i.buoi_canc_qty, 0) FROM Buy_Order_Iten i JOIN Product p ON"
                  " p.prod_pkey = i.buoi_prod_fkey WHERE i.buoi_buyo_fkey = $1 AND ") +
          // Sequences and keys are digits and hex: byte order is their order, and much cheaper
          // to sort than the case-blind one.
          kOpen + " ORDER BY i.buoi_sequ::text COLLATE \"C\", i.buoi_pkey::text COLLATE \"C\"",
      {db::Value(order)});
  std::vector<OpenItem> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3), trimmed(rs, 4),
                   trimmed(rs, 5), rs.Fields(6).Value().to_double()});
  return out;
}

std::optional<OrderHeader> order(db::Connection& conn, const std::string& order_key) {
  // The left join keeps an order without a movement type; its type columns then come back null.
  db::Recordset rs = conn.open(
      "SELECT o.buyo_docu_numb, o.buyo_moty_fkey, m.moty_desc FROM Buy_Order o"
      " LEFT JOIN Moviment_Type m ON m.moty_pkey = o.buyo_moty_fkey WHERE o.buyo_pkey = $1",
      {db::Value(order_key)});
  if (rs.EOF_()) return std::nullopt;
  return OrderHeader{trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2)};
}

}  // namespace purchasing::xml_import::order_links

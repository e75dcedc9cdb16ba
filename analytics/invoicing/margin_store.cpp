/*
 * Reads the data for a margin calculation in steps, the key from one result leading to the next.
 * The order's key selects its items, an item's product key selects the product, and that product's
 * sheet selects the components. Prices and costs are passed on as db::Value, so a caller can still
 * tell a null from a real 0.
 */
#include "analytics/invoicing/margin_store.h"

#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace analytics::invoicing_reports {

// The inner join means that an order without a matching customer is not found. A null order date
// becomes a default vb::DateTime.
std::optional<MarginOrder> find_margin_order(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT vivi_pkey, vivi_regi_date, vivi_valu, cust_alia FROM Sell_Order INNER JOIN"
      " Customer ON vivi_cust_fkey = cust_pkey WHERE vivi_docu_numb = $1 ORDER BY vivi_pkey"
      " LIMIT 1",
      {db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  const db::Value date = rs.Fields(1).Value();
  return MarginOrder{rs.Fields(0).Value().text_or_empty(),
                     date.is_null() ? vb::DateTime() : date.to_date(), rs.Fields(2).Value(),
                     vb::Trim(rs.Fields(3).Value().text_or_empty())};
}

// Items come in key order, and one whose product does not exist is left out by the inner join. An
// unknown order gives an empty vector.
std::vector<MarginItem> margin_order_items(db::Connection& conn, const std::string& order_key) {
  std::vector<MarginItem> items;
  for (db::Recordset rs =
           conn.open("SELECT seli_prod_fkey, seli_qty_total, prod_buy__pric, seli_unit_pric,"
                     " seli_almx_fkey FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey ="
                     " prod_pkey WHERE seli_vivi_fkey = $1 ORDER BY seli_pkey",
                     {db::Value(order_key)});
       !rs.EOF_(); rs.MoveNext())
    items.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()), rs.Fields(1).Value(),
                     rs.Fields(2).Value(), rs.Fields(3).Value(),
                     vb::Trim(rs.Fields(4).Value().text_or_empty())});
  return items;
}

// The left join keeps a product that has no technical sheet; its phantom flag is then false
// through the COALESCE.
std::optional<MarginProduct> margin_product(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey, prod_unit,"
      " COALESCE(prmo_use_child, 0) FROM Product LEFT JOIN Product_Mount ON prod_prmo_fkey ="
      " prmo_pkey WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  auto text = [&](int i) { return vb::Trim(rs.Fields(i).Value().text_or_empty()); };
  return MarginProduct{text(0), text(1), text(2),
                       text(3), text(4), rs.Fields(5).Value().to_double() != 0};
}

// A null quantity is read as 0, while the costs and prices keep their nulls. The stored values
// come from the sheet's line and the other two from the component's product, so they may differ.
std::vector<SheetComponent> sheet_components(db::Connection& conn, const std::string& sheet) {
  std::vector<SheetComponent> out;
  for (db::Recordset rs = conn.open(
           "SELECT prmi_prod_fkey, COALESCE(prmi_qty, 0), prmi_unit_cust, prod_buy__pric,"
           " prmi_sell_price, prod_sell_price FROM Product_Mount_Iten INNER JOIN Product ON"
           " prmi_prod_fkey = prod_pkey WHERE prmi_prmo_fkey = $1 ORDER BY prmi_pkey",
           {db::Value(sheet)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()), rs.Fields(1).Value().to_double(),
                   rs.Fields(2).Value(), rs.Fields(3).Value(), rs.Fields(4).Value(),
                   rs.Fields(5).Value()});
  return out;
}

}  // namespace analytics::invoicing_reports

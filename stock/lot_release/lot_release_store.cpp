/*
 * Runs the SQL behind two grids of lots, one by production order and one by warehouse stock, and
 * writes the release of lot quantities to sales orders. The two reads change nothing; the stock
 * one is a fixed text extended by the chosen origin. release_lots works from rows that were read
 * earlier, so it checks them again under lock before it writes. A lot row belongs to an order's
 * current release by carrying the same tag as the order, which is why a release has to move both.
 * Lists of keys reach the database as one parameter, built by key_list and split again by kKeys.
 */
#include "stock/lot_release/lot_release_store.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "platform/db/connection.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace stock::lot_release {

namespace {

// Keys travel as one text parameter, separated by the unit separator.
std::string key_list(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) {
    // The separator is character 31, the same one kKeys splits on with chr(31), so the two must
    // change together. An empty list gives an empty text, which string_to_array turns into an
    // empty array that matches no row.
    if (!out.empty()) out += '\x1f';
    out += k;
  }
  return out;
}
// The list is always $1, so a statement using this fragment must bind its key list first; a second
// list has to spell out its own parameter. The cast to citext makes the key comparison ignore
// case, in line with the upper-casing done in release_lots.
constexpr const char* kKeys = "string_to_array($1::text, chr(31))::citext[]";

// The lot quantities a production order made, each movement once; the exits of the lot over
// every warehouse; the one order item of the production order whose columns are shown.
constexpr const char* kProductionLots =
    "WITH made AS (SELECT k.klot_prod_fkey AS prod, k.klot_lote_numero_fkey AS lote,"
    " m.prom_pror_fkey AS pror, SUM(k.klot_qtde) AS qty FROM Kardex_Lote k"
    " JOIN Production_Order_Moviment m ON k.klot_prom_fkey = m.prom_pkey"
    " WHERE k.klot_kard_fkey IS NOT NULL GROUP BY 1, 2, 3)"
    " SELECT ''::text AS \"S\", btrim(p.prod_bar__code)::text AS \"Código\","
    " p.prod_desc::text AS \"Produto\", l.lote_numero::text AS \"Lote/Corrida\","
    " l.lote_saldo AS \"Saldo Total Lote\", o.pror_docu_numb::text AS \"OP\","
    " o.pror_regi_date AS \"OP Emissão\", made.qty AS \"OP Saldo Fabricado\","
    " made.qty - COALESCE(x.qty, 0) AS \"OP Pendente Faturamento\", 0::numeric AS \"Faturar\","
    " d.vivi_docu_numb::text AS \"Nosso Pedido\", d.seli_cust_invo::text AS \"Pedido Cliente\","
    " d.seli_qty AS \"PV Qtde\", d.pendente AS \"PV Qtde Pend\","
    " btrim(d.cust_alia)::text AS \"Cliente\", l.lote_prod_fkey::text AS lote_prod_fkey,"
    " d.seli_pkey::text AS seli_pkey, COALESCE(d.vivi_seri, '')::text AS vivi_seri,"
    " COALESCE(d.vivi_moty_fkey, '')::text AS vivi_moty_fkey,"
    " COALESCE(d.seli_vivi_fkey, '')::text AS seli_vivi_fkey"
    " FROM made JOIN Lote l ON l.lote_prod_fkey = made.prod AND l.lote_numero = made.lote"
    " JOIN Production_Order o ON o.pror_pkey = made.pror"
    " JOIN Product p ON p.prod_pkey = l.lote_prod_fkey"
    " LEFT JOIN LATERAL (SELECT SUM(e.klot_qtde) AS qty FROM Kardex_Lote e"
    " WHERE e.klot_prod_fkey = l.lote_prod_fkey AND e.klot_lote_numero_fkey = l.lote_numero"
    " AND e.klot_tipo = 'S') x ON true"
    " LEFT JOIN LATERAL (SELECT i.seli_pkey, i.seli_vivi_fkey, i.seli_cust_invo, i.seli_qty,"
    " COALESCE(i.seli_qty, 0) - (COALESCE(i.seli_qty_faturado, 0)"
    " + COALESCE(i.seli_qty_cancelado, 0)) AS pendente, v.vivi_docu_numb, v.vivi_seri,"
    " v.vivi_moty_fkey, c.cust_alia FROM Production_Order_Dependency dp"
    " JOIN Sell_Order_Iten i ON dp.podp_seli_fkey = i.seli_pkey"
    " LEFT JOIN Sell_Order v ON i.seli_vivi_fkey = v.vivi_pkey"
    " LEFT JOIN Customer c ON v.vivi_cust_fkey = c.cust_pkey"
    " WHERE dp.podp_pror_fkey = o.pror_pkey ORDER BY i.seli_pkey DESC LIMIT 1) d ON true"
    " WHERE l.lote_saldo > 0 AND o.pror_poty_fkey = '002'"
    " ORDER BY l.lote_prod_fkey, l.lote_numero, o.pror_pkey";

// The stock rows of one warehouse with their lots there, each lot's first production and first
// inbound posting, and the first order item tied to the origin (the production order when the
// lot has one).
constexpr const char* kStockLots =
    "SELECT btrim(p.prod_bar__code)::text AS \"Código\", p.prod_desc::text AS \"Produto\","
    " COALESCE(s.stoc_actu_qty, 0) + COALESCE(s.stoc_lock_qty, 0) AS \"Saldo Físico\","
    " l.lote_numero::text AS \"Lote/Corrida\","
    " COALESCE(btrim(g.pror_docu_numb), '')::text AS \"Nossa OP\","
    " COALESCE(btrim(g.fiin_code), '')::text AS \"NF Entrada\","
    " l.lote_saldo AS \"Saldo Total Lote\", 0::numeric AS \"Faturar\","
    " COALESCE(btrim(g.vivi_docu_numb), '')::text AS \"Nosso Pedido\","
    " COALESCE(btrim(g.seli_cust_invo), '')::text AS \"Pedido Cliente\","
    " CASE WHEN g.found THEN g.seli_qty ELSE 0 END AS \"PV Qtde\","
    " CASE WHEN g.found THEN g.seli_qty_faturado ELSE 0 END AS \"PV Faturado\","
    " CASE WHEN g.found THEN g.pendente ELSE 0 END AS \"PV Qtde Pendente\","
    " COALESCE(btrim(g.cust_alia), '')::text AS cliente, p.prod_pkey::text AS prod_pkey,"
    " COALESCE(btrim(g.seli_pkey), '')::text AS seli_pkey,"
    " COALESCE(btrim(g.vivi_seri), '')::text AS vivi_seri,"
    " COALESCE(btrim(g.vivi_moty_fkey), '')::text AS vivi_moty_fkey,"
    " COALESCE(btrim(g.seli_vivi_fkey), '')::text AS seli_vivi_fkey,"
    " COALESCE(op.pror, '')::text AS prom_pror_fkey, COALESCE(ni.fiit, '')::text AS"
    " klot_fiit_fkey"
    " FROM Stock s JOIN Product p ON s.stoc_prod_fkey = p.prod_pkey"
    " LEFT JOIN Lote l ON l.lote_prod_fkey = s.stoc_prod_fkey AND l.lote_saldo > 0"
    " AND EXISTS (SELECT 1 FROM Lote_Almoxarifado a WHERE a.loax_prod_fkey = l.lote_prod_fkey"
    " AND a.loax_numero = l.lote_numero AND a.loax_almx_fkey = s.stoc_almx_fkey"
    " AND a.loax_saldo > 0)"
    " LEFT JOIN LATERAL (SELECT m.prom_pror_fkey AS pror FROM Kardex_Lote k"
    " JOIN Production_Order_Moviment m ON m.prom_pkey = k.klot_prom_fkey"
    " WHERE k.klot_prod_fkey = l.lote_prod_fkey AND k.klot_lote_numero_fkey = l.lote_numero"
    " AND COALESCE(k.klot_prom_fkey, '') <> '' ORDER BY k.klot_data, k.klot_pkey LIMIT 1) op"
    " ON true"
    " LEFT JOIN LATERAL (SELECT k.klot_fiit_fkey AS fiit FROM Kardex_Lote k"
    " WHERE k.klot_prod_fkey = l.lote_prod_fkey AND k.klot_lote_numero_fkey = l.lote_numero"
    " AND COALESCE(k.klot_fiit_fkey, '') <> '' ORDER BY k.klot_data, k.klot_pkey LIMIT 1) ni"
    " ON true"
    " LEFT JOIN LATERAL (SELECT * FROM ("
    " SELECT true AS found, o.pror_docu_numb, ''::citext AS fiin_code, v.vivi_docu_numb,"
    " i.seli_cust_invo, COALESCE(i.seli_qty, 0) AS seli_qty,"
    " COALESCE(i.seli_qty_faturado, 0) AS seli_qty_faturado,"
    " COALESCE(i.seli_qty - (COALESCE(i.seli_qty_faturado, 0)"
    " + COALESCE(i.seli_qty_cancelado, 0)), 0) AS pendente, c.cust_alia, i.seli_pkey,"
    " v.vivi_seri, v.vivi_moty_fkey, i.seli_vivi_fkey"
    " FROM Production_Order o LEFT JOIN Production_Order_Dependency dp"
    " ON dp.podp_pror_fkey = o.pror_pkey"
    " LEFT JOIN Sell_Order_Iten i ON dp.podp_seli_fkey = i.seli_pkey"
    " LEFT JOIN Sell_Order v ON i.seli_vivi_fkey = v.vivi_pkey"
    " LEFT JOIN Customer c ON v.vivi_cust_fkey = c.cust_pkey"
    " WHERE op.pror IS NOT NULL AND o.pror_pkey = op.pror"
    " UNION ALL"
    " SELECT true, ''::citext, f.fiin_code, v.vivi_docu_numb, i.seli_cust_invo, i.seli_qty,"
    " i.seli_qty_faturado, i.seli_qty - (COALESCE(i.seli_qty_faturado, 0)"
    " + COALESCE(i.seli_qty_cancelado, 0)), c.cust_alia, i.seli_pkey, v.vivi_seri,"
    " v.vivi_moty_fkey, i.seli_vivi_fkey"
    " FROM Fiscal_Document_In_Item it JOIN Fiscal_Document_In f ON it.fiit_fiin_fkey = f.fiin_pkey"
    " LEFT JOIN Fiscal_Document_In_Item_Buy_Order_Item fo ON fo.fioi_fiit_fkey = it.fiit_pkey"
    " LEFT JOIN Buy_Order_Iten b ON fo.fioi_buoi_fkey = b.buoi_pkey"
    " LEFT JOIN Sell_Order_Iten i ON i.seli_cust_invo = b.buoi_sell_code"
    " AND i.seli_prod_fkey = fo.fioi_prod_fkey"
    " LEFT JOIN Sell_Order v ON i.seli_vivi_fkey = v.vivi_pkey"
    " LEFT JOIN Customer c ON v.vivi_cust_fkey = c.cust_pkey"
    " WHERE op.pror IS NULL AND ni.fiit IS NOT NULL AND it.fiit_pkey = ni.fiit) u"
    " ORDER BY u.seli_pkey NULLS LAST LIMIT 1) g ON true"
    " WHERE s.stoc_almx_fkey = $1"
    " AND COALESCE(s.stoc_actu_qty, 0) + COALESCE(s.stoc_lock_qty, 0) > 0";

}  // namespace

// The CTE sums the movements per product, lot and production order before anything else is joined,
// so an order serving two items cannot double the quantity. The lateral join then takes the item
// with the highest key: of I1 and I2 it shows I2. With 10 made and 3 gone out of the lot, the
// pending column shows 7.
db::Recordset production_lots(db::Connection& conn) { return conn.open(kProductionLots); }
const char* production_lots_statement() { return kProductionLots; }

// The base text ends inside its WHERE clause, so conditions can be added with AND and the ordering
// must come last. op and ni are the lot's earliest production order and earliest inbound item, by
// date and then key. When a lot has both, the order columns come from the production order, yet
// the lot passes either filter.
std::string stock_lots_statement(LotOrigin origin) {
  std::string sql = kStockLots;
  // Stock rows without a lot have neither origin, so both filters drop them and only Any, which
  // adds no condition, keeps them.
  if (origin == LotOrigin::Inbound) sql += " AND ni.fiit IS NOT NULL";
  if (origin == LotOrigin::Production) sql += " AND op.pror IS NOT NULL";
  return sql + " ORDER BY s.stoc_prod_fkey, l.lote_numero, s.stoc_pkey";
}

db::Recordset stock_lots(db::Connection& conn, const std::string& warehouse, LotOrigin origin) {
  return conn.open(stock_lots_statement(origin), {db::Value(warehouse)});
}

std::vector<MovementType> order_movement_types(db::Connection& conn) {
  std::vector<MovementType> out;
  // Types that no sales order uses are left out. In SQL a null code or description makes the whole
  // caption null, hence text_or_empty below.
  db::Recordset rs = conn.open(
      "SELECT moty_pkey::text, btrim(moty_code) || ' - ' || btrim(moty_desc) FROM Moviment_Type"
      " WHERE moty_pkey IN (SELECT DISTINCT vivi_moty_fkey FROM Sell_Order)"
      " ORDER BY moty_desc, moty_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()});
  return out;
}

// The order of steps matters: normalise the keys, lock the orders, check the items, carry over the
// other items' lot rows, zero the released items, add the new quantities, and stamp the orders
// last.
Release release_lots(db::Connection& conn, const std::vector<ReleaseLine>& lines) {
  Release out;
  std::vector<std::string> items, orders;
  for (const ReleaseLine& l : lines) {
    // Keys may arrive in braces or lower case; "{ab1}" becomes "AB1", the form the keys read from
    // the database are compared in below.
    std::string order = vb::UCase(l.order);
    order.erase(
        std::remove_if(order.begin(), order.end(), [](char c) { return c == '{' || c == '}'; }),
        order.end());
    // out.orders stays parallel to lines, repeats included, because the check below reads both
    // with the same index. The local orders list is the copy that gets sorted and stripped of
    // repeats.
    out.orders.push_back(order);
    items.push_back(l.item);
    orders.push_back(order);
  }
  // unique only drops neighbours that are equal, so the sort must come first: V2, V1, V1 becomes
  // V1, V2.
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());

  Marn_Generic::TransactionScope tx(conn, "frmLiberaFat_Lote.cmdLiberar_Click()");
  // The orders in key order, so two workstations releasing the same orders queue up.
  db::Recordset locked =
      conn.open(std::string("SELECT vivi_pkey::text, COALESCE(vivi_selected_tag, '')"
                            " FROM Sell_Order WHERE vivi_pkey = ANY(") +
                    kKeys + ") ORDER BY vivi_pkey FOR UPDATE",
                {db::Value(key_list(orders))});
  // Only orders that still exist come back from the locking query, so a deleted order shows up as
  // a key absent from this set.
  std::set<std::string> found;
  for (; !locked.EOF_(); locked.MoveNext())
    found.insert(vb::UCase(locked.Fields(0).Value().text_or_empty()));
  // Every item must still be on the order its row names.
  std::map<std::string, std::string> item_order;
  db::Recordset rs = conn.open(std::string("SELECT seli_pkey::text, seli_vivi_fkey::text FROM"
                                           " Sell_Order_Iten WHERE seli_pkey = ANY(") +
                                   kKeys + ")",
                               {db::Value(key_list(items))});
  for (; !rs.EOF_(); rs.MoveNext())
    item_order[vb::UCase(rs.Fields(0).Value().text_or_empty())] =
        vb::UCase(rs.Fields(1).Value().text_or_empty());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto it = item_order.find(vb::UCase(lines[i].item));
    // A line fails if its order is gone, its item is gone, or the item now sits on another order,
    // such as I3 of V2 sent with V1. The whole list is checked before the first write, so one bad
    // line stops all of them.
    if (found.count(out.orders[i]) == 0 || it == item_order.end() || it->second != out.orders[i])
      throw std::runtime_error("O item do pedido de venda do lote " + vb::Trim(lines[i].lot) +
                               " não existe mais. Atualize a grade e tente novamente.");
  }
  // One tag serves every order of the call. The update that follows carries over lot rows only for
  // items with a quantity above zero that are not being released now. The old lot rows of the
  // released items keep the old tag and so drop out of the order's current release.
  out.tag = conn.open("SELECT NEWID()::text").Fields(0).Value().text_or_empty();
  // The other released items of the orders keep their lots under the new tag.
  conn.execute(
      std::string("UPDATE Sell_Order_Iten_Fat_Series f SET sift_selected_tag = $3"
                  " FROM Sell_Order_Iten i JOIN Sell_Order v ON i.seli_vivi_fkey ="
                  " v.vivi_pkey WHERE f.sift_seli_fkey = i.seli_pkey"
                  " AND f.sift_selected_tag = v.vivi_selected_tag AND v.vivi_pkey = ANY(") +
          kKeys +
          ") AND i.seli_qty_faturar > 0 AND NOT (i.seli_pkey = ANY(string_to_array($2::text,"
          " chr(31))::citext[]))",
      {db::Value(key_list(orders)), db::Value(key_list(items)), db::Value(out.tag)});
  // Zeroing once, ahead of the loop, makes a repeated release replace the earlier one while
  // several lines of one item still add up: 3 and 2.51 end as 5.51. Done inside the loop, it would
  // lose the 3.
  conn.execute(std::string("UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_qty_conferido = 0"
                           " WHERE seli_pkey = ANY(") +
                   kKeys + ")",
               {db::Value(key_list(items))});
  for (const ReleaseLine& l : lines) {
    // Quantities are cut, never rounded, to the two decimals the release keeps.
    const std::string q = Marn_Generic::SqlNumber(
        db::Value(vb::round_by_rule(l.quantity, 2, vb::RoundingRule::Cut)), 2);
    // The item and its lot row get the same cut text, so the item's total equals the sum of its
    // lot rows. For example, 2.519 is stored as 2.51 in both, where rounding would give 2.52.
    conn.execute(
        "UPDATE Sell_Order_Iten SET seli_qty_faturar = COALESCE(seli_qty_faturar, 0) + $2::numeric,"
        " seli_qty_conferido = COALESCE(seli_qty_conferido, 0) + $2::numeric WHERE seli_pkey = $1",
        {db::Value(l.item), db::Value(q)});
    conn.execute(
        "INSERT INTO Sell_Order_Iten_Fat_Series (sift_pkey, sift_selected_tag, sift_seli_fkey,"
        " sift_lote_numero_fkey, sift_qtde, sift_regi_date) VALUES (NEWID(), $1, $2, $3,"
        " $4::numeric, GETDATE())",
        {db::Value(out.tag), db::Value(l.item), db::Value(l.lot), db::Value(q)});
  }
  // This must follow the carry-over above, which finds the lot rows to move by comparing them with
  // the order's old tag; stamping first would leave nothing to match.
  conn.execute(std::string("UPDATE Sell_Order SET vivi_selected_tag = $2 WHERE vivi_pkey = ANY(") +
                   kKeys + ")",
               {db::Value(key_list(orders)), db::Value(out.tag)});
  // The order locks last until here, so a second workstation waiting on them goes on only after
  // these writes are complete, and then replaces them.
  tx.commit();
  return out;
}

}  // namespace stock::lot_release

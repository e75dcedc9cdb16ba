/*
 * Explodes a product's sheet into a depth-first list of components and reads the figures and
 * pending lists shown for them. The tree is built in two phases: products and sheets are loaded
 * level by level into maps, then a recursion over those maps emits the nodes without touching the
 * database. The figures come from one separate statement over a whole list of keys. The maps hold
 * keys upper-cased, to agree with the citext casts of the statements that take lists.
 */
#include "stock/kardex/product_detail_store.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"

namespace stock {

namespace {

std::string trimmed(const db::Recordset& rs, int field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

double number(const db::Value& v) { return v.is_null() ? 0.0 : v.to_double(); }

struct Product {
  std::string code, description, unit, sheet;
};
struct Item {
  std::string component;
  double quantity;
};

}  // namespace

std::vector<DetailNode> product_detail_tree(db::Connection& conn, const std::string& product_key) {
  // The products and sheets met so far (keys upper-cased, as the keys compare), read level by
  // level: one statement per level for the products, one for their sheets' items.
  std::map<std::string, Product> products;
  // A key present here means the sheet has been asked for, even when its item list is empty.
  std::map<std::string, std::vector<Item>> sheets;
  std::vector<std::string> wanted{product_key};
  while (!wanted.empty()) {
    db::Recordset rs = conn.open(
        "SELECT prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_prmo_fkey FROM Product"
        " WHERE prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
        {db::Value(products::pack_list(wanted))});
    std::vector<std::string> new_sheets;
    for (; !rs.EOF_(); rs.MoveNext()) {
      Product p{trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3), trimmed(rs, 4)};
      if (!p.sheet.empty() && !sheets.count(vb::UCase(p.sheet))) {
        // The bare lookup creates that empty entry at once. Without it a sheet shared by two
        // products would be asked for twice and its items could be appended twice.
        sheets[vb::UCase(p.sheet)];
        new_sheets.push_back(p.sheet);
      }
      products[vb::UCase(trimmed(rs, 0))] = p;
    }
    wanted.clear();
    // Each further round needs a sheet not met before, so sheets that lead back to each other
    // cannot keep the loop running.
    if (new_sheets.empty()) break;
    db::Recordset items = conn.open(
        "SELECT prmi_prmo_fkey, prmi_prod_fkey, prmi_qty FROM Product_Mount_Iten"
        " WHERE prmi_prmo_fkey = ANY(string_to_array($1::text, chr(31))::citext[])"
        " ORDER BY prmi_prmo_fkey, prmi_order, prmi_pkey",
        {db::Value(products::pack_list(new_sheets))});
    std::set<std::string> asked;
    for (; !items.EOF_(); items.MoveNext()) {
      const std::string component = trimmed(items, 1);
      sheets[vb::UCase(trimmed(items, 0))].push_back({component, number(items.Fields(2).Value())});
      const std::string k = vb::UCase(component);
      if (!products.count(k) && asked.insert(k).second) wanted.push_back(component);
    }
  }
  std::vector<DetailNode> out;
  const auto product_of = [&](const std::string& key) -> const Product* {
    const auto it = products.find(vb::UCase(key));
    return it == products.end() ? nullptr : &it->second;
  };
  const Product* root = product_of(product_key);
  // An unknown product and a product without a sheet both give an empty tree.
  if (!root || root->sheet.empty()) return out;
  // The products from the root down to the one being exploded; the root is there from the start,
  // so a component leading back to it is caught.
  std::vector<std::string> path{vb::UCase(product_key)};
  std::function<void(const std::string&, int)> add = [&](const std::string& sheet, int depth) {
    for (const Item& item : sheets[vb::UCase(sheet)]) {
      const Product* p = product_of(item.component);
      if (!p) continue;
      DetailNode n;
      n.depth = depth;
      n.key = item.component;
      n.code = p->code;
      n.description = p->description;
      // The 1e-9 in the cut below makes up for binary rounding: 0.29 * 100 gives
      // 28.999999999999996, which would otherwise be cut to 0.28, while 1.239 still gives 1.23.
      n.unit = p->unit;
      // The first level's quantities are cut to two decimals, the deeper ones kept whole.
      n.quantity = depth == 0 ? std::trunc(item.quantity * 100 + 1e-9) / 100 : item.quantity;
      n.has_sheet = !p->sheet.empty();
      const std::string k = vb::UCase(item.component);
      // Only ancestors count, so a component used in two branches is exploded in both. With A made
      // of B and B made of A, the list is B at depth 0, then A at depth 1, flagged and not
      // entered.
      n.cycle = n.has_sheet && std::find(path.begin(), path.end(), k) != path.end();
      out.push_back(n);
      if (n.has_sheet && !n.cycle) {
        path.push_back(k);
        add(p->sheet, depth + 1);
        path.pop_back();
      }
    }
  };
  add(root->sheet, 0);
  return out;
}

std::map<std::string, DetailFigures> product_detail_figures(db::Connection& conn,
                                                            const std::vector<std::string>& keys,
                                                            const std::string& warehouse) {
  std::map<std::string, DetailFigures> out;
  if (keys.empty()) return out;
  for (const std::string& k : keys) out[k];
  // Each figure is aggregated in its own subquery before the join: joined directly, 2 stock rows
  // and 3 purchase items would count the reserved quantity three times. DISTINCT in `k` likewise
  // keeps a key listed twice from doubling its sums. Quarantine adds up the warehouses flagged
  // almx_quarentena, whatever `warehouse` is. A purchase item of 10 with 4 delivered and 1
  // cancelled is pending 5.
  const db::Value packed(products::pack_list(keys));
  // Each figure is summed per product over the keys joined once (the server hashes both
  // sides), rather than looked up key by key: a table scanned once for every key compares
  // case-blind texts some ten thousand times.
  db::Recordset rs = conn.open(
      "WITH k AS MATERIALIZED (SELECT DISTINCT prod FROM"
      " unnest(string_to_array($1::text, chr(31))::citext[]) AS x(prod))"
      " SELECT u.prod, COALESCE(s.lock, 0), COALESCE(s.actu, 0), COALESCE(q.qty, 0),"
      " COALESCE(b.pending, 0), b.delivery"
      " FROM unnest(string_to_array($1::text, chr(31))::citext[]) AS u(prod)"
      " LEFT JOIN (SELECT k.prod, SUM(stoc_lock_qty) AS lock, SUM(stoc_actu_qty) AS actu"
      "  FROM k INNER JOIN Stock ON stoc_prod_fkey = k.prod WHERE stoc_almx_fkey = $2"
      "  GROUP BY k.prod) s ON s.prod = u.prod"
      " LEFT JOIN (SELECT k.prod, SUM(COALESCE(stoc_lock_qty, 0) + COALESCE(stoc_actu_qty, 0))"
      "  AS qty FROM k INNER JOIN Stock ON stoc_prod_fkey = k.prod"
      "  INNER JOIN Almoxarifados ON almx_pkey = stoc_almx_fkey WHERE almx_quarentena"
      "  GROUP BY k.prod) q ON q.prod = u.prod"
      " LEFT JOIN (SELECT k.prod, SUM(buoi_qty - (COALESCE(buoi_deli_qty, 0) +"
      "  COALESCE(buoi_canc_qty, 0))) AS pending, MIN(buoi_deli_date) AS delivery"
      "  FROM k INNER JOIN Buy_Order_Iten ON buoi_prod_fkey = k.prod WHERE buoi_qty -"
      "  (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0)) > 0 GROUP BY k.prod) b"
      "  ON b.prod = u.prod",
      {packed, db::Value(warehouse)});
  const vb::DateTime none = vb::DateTime::from_parts(1900, 1, 1);
  std::map<std::string, std::string> by_upper;
  // Leads each row back to the caller's own spelling of the key, by which `out` is looked up.
  for (const std::string& k : keys) by_upper[vb::UCase(k)] = k;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto it = by_upper.find(vb::UCase(trimmed(rs, 0)));
    if (it == by_upper.end()) continue;
    DetailFigures& f = out[it->second];
    f.reserved = number(rs.Fields(1).Value());
    f.free = number(rs.Fields(2).Value());
    f.physical = f.reserved + f.free;
    f.quarantine = number(rs.Fields(3).Value());
    f.on_order = number(rs.Fields(4).Value());
    const db::Value d = rs.Fields(5).Value();
    f.expected = d.is_null() ? none : d.to_date();
  }
  return out;
}

std::pair<double, double> product_warehouse_balance(db::Connection& conn, const std::string& key,
                                                    const std::string& warehouse) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(SUM(stoc_lock_qty), 0), COALESCE(SUM(stoc_actu_qty), 0) FROM Stock"
      " WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2",
      {db::Value(key), db::Value(warehouse)});
  // An aggregate without GROUP BY returns one row even when nothing matches, so no EOF test is
  // needed and a product without stock gives 0 and 0.
  return {number(rs.Fields(0).Value()), number(rs.Fields(1).Value())};
}

// The LEFT JOIN keeps an item whose order has no matching supplier row, with a NULL name. A NULL
// delivered or cancelled quantity counts as 0.
db::Recordset pending_purchase_items(db::Connection& conn, const std::string& key) {
  return conn.open(
      "SELECT o.buyo_docu_numb AS \"Pedido\", d.dist_desc AS \"Fornecedor\", i.buoi_qty AS"
      " \"Encomendado\", i.buoi_qty - (COALESCE(i.buoi_canc_qty, 0) + COALESCE(i.buoi_deli_qty,"
      " 0)) AS \"Pendente\", i.buoi_deli_date AS \"Entrega\" FROM Buy_Order_Iten i"
      " INNER JOIN Buy_Order o ON o.buyo_pkey = i.buoi_buyo_fkey"
      " LEFT JOIN Distributor d ON d.dist_pkey = o.buyo_dist_fkey"
      " WHERE i.buoi_prod_fkey = $1 AND i.buoi_qty > COALESCE(i.buoi_canc_qty, 0) +"
      " COALESCE(i.buoi_deli_qty, 0) ORDER BY i.buoi_deli_date, i.buoi_pkey",
      {db::Value(key)});
}

// Both laterals are aggregates giving one row per order. An order without movements therefore
// counts 0 produced and stays listed, and one tied to several sales orders is not repeated.
// Without any dependency the MAX is NULL and the outer COALESCE supplies the text. An order of 100
// with 30 and 20 produced has 50 pending; at 100 produced it drops out. The inner joins also leave
// out an order whose product has no Factory row.
db::Recordset open_production_orders(db::Connection& conn, const std::string& key) {
  return conn.open(
      "SELECT p.pror_docu_numb AS \"OP\", COALESCE(links.numb, '') AS \"Pedido Venda\","
      " COALESCE(links.customer, '<OP PARA ESTOQUE>') AS \"Cliente\","
      " p.pror_prev_date AS \"Previsão\", p.pror_qty AS \"Solicitado\", made.qty AS"
      " \"Produzido\", p.pror_qty - made.qty AS \"Pendente\""
      " FROM Production_Order p INNER JOIN Product pr ON pr.prod_pkey = p.pror_prod_fkey"
      " INNER JOIN Factory f ON f.fact_pkey = pr.prod_fact_fkey"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM(m.prom_qty_produzido), 0) AS qty"
      "  FROM Production_Order_Moviment m WHERE m.prom_pror_fkey = p.pror_pkey) made"
      " LEFT JOIN LATERAL (SELECT MAX(v.vivi_docu_numb::text) AS numb,"
      "  MAX(COALESCE(NULLIF(btrim(c.cust_alia::text), ''), '<OP PARA ESTOQUE>')) AS customer"
      "  FROM Production_Order_Dependency dp LEFT JOIN Sell_Order v ON v.vivi_pkey ="
      "  dp.podp_vivi_fkey LEFT JOIN Customer c ON c.cust_pkey = v.vivi_cust_fkey"
      "  WHERE dp.podp_pror_fkey = p.pror_pkey) links ON true"
      " WHERE p.pror_prod_fkey = $1 AND p.pror_qty > made.qty ORDER BY p.pror_docu_numb,"
      " p.pror_pkey",
      {db::Value(key)});
}

}  // namespace stock

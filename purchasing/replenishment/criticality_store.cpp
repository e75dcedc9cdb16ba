/*
 * Reads the pending orders, their reservations and dependencies from PostgreSQL, and writes, ranks
 * and reads back the lines of a run. The rows of a run are tied together by its tag: insert stamps
 * it, rank numbers the products within it and grid selects by it, so they are called in that
 * order. Lists travel as one text parameter with the unit separator, character 31, between values,
 * and the statements split them again with string_to_array. No function opens a transaction here;
 * that is left to the caller.
 */
#include "purchasing/replenishment/criticality_store.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace purchasing::replenishment::criticality {

namespace {

// A NULL column counts as zero.
double num(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// The separator must stay equal to the chr(31) in the statements that split this text. An empty
// list gives an empty text, which PostgreSQL splits into an array of no elements, so ANY matches
// nothing.
std::string packed(const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "\x1f" : "") + values[i];
  return out;
}

// Both pending queries return the same column names, with typed NULLs for the document they do not
// have, so one reader serves the two.
std::vector<PendingOrder> read_orders(db::Recordset rs) {
  std::vector<PendingOrder> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PendingOrder o;
    o.product = core::trimmed(rs, "product");
    o.code = core::trimmed(rs, "code");
    o.lead_time = static_cast<int>(num(rs, "lead_time"));
    o.order = core::trimmed(rs, "production_order");
    o.purchase = core::trimmed(rs, "purchase");
    o.purchase_item = core::trimmed(rs, "purchase_item");
    o.pending = num(rs, "pending");
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

std::vector<PendingOrder> pending_production(db::Connection& conn,
                                             const std::optional<std::string>& type) {
  std::vector<db::Value> params;
  std::string condition;
  // An empty type has to become IS NULL, because an equality test in SQL does not match NULL keys.
  if (type && type->empty()) {
    condition = " AND pror_poty_fkey IS NULL";
  } else if (type) {
    params.push_back(db::Value(*type));
    condition = " AND pror_poty_fkey = $1";
  }
  // The inner query exists so that the computed pending quantity can be filtered by name. An order
  // of 100 with movements of 30 and 20 whose produced quantity is above zero has 50 pending; one
  // moved in full, or beyond, drops out.
  return read_orders(
      conn.open("SELECT * FROM (SELECT pror_prod_fkey AS product, btrim(prod_bar__code) AS code,"
                " COALESCE(prod_lead_time, 0) AS lead_time, pror_pkey AS production_order,"
                " NULL::text AS purchase, NULL::text AS purchase_item, COALESCE(pror_qty, 0) -"
                " COALESCE((SELECT SUM(COALESCE(prom_qty, 0)) FROM Production_Order_Moviment WHERE"
                " prom_pror_fkey = pror_pkey AND prom_qty_produzido > 0), 0) AS pending FROM"
                " Production_Order INNER JOIN Product ON pror_prod_fkey = prod_pkey WHERE true" +
                    condition + ") o WHERE pending > 0 ORDER BY production_order",
                params));
}

std::vector<PendingOrder> pending_purchases(db::Connection& conn) {
  // Delivered and cancelled quantities both reduce what is pending: 50 ordered, 20 delivered and 5
  // cancelled leave 25. The WHERE clause repeats the sum, so items with nothing left are not
  // returned.
  return read_orders(
      conn.open("SELECT buoi_prod_fkey AS product, btrim(prod_bar__code) AS code,"
                " COALESCE(prod_lead_time, 0) AS lead_time, NULL::text AS production_order,"
                " buoi_buyo_fkey AS purchase, buoi_pkey AS purchase_item, COALESCE(buoi_qty, 0) -"
                " (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0)) AS pending FROM"
                " Buy_Order_Iten INNER JOIN Product ON buoi_prod_fkey = prod_pkey WHERE"
                " COALESCE(buoi_qty, 0) > COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0)"
                " ORDER BY buoi_pkey"));
}

std::vector<std::pair<std::string, std::string>> order_types(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT poty_pkey, poty_desc FROM Production_Order_Type ORDER BY poty_desc, poty_pkey");
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::trimmed(rs, 0), core::trimmed(rs, 1));
  return out;
}

std::string product_of_code(db::Connection& conn, const std::string& code) {
  // The order by key makes a code shared by several products resolve to the same one on each call.
  db::Recordset rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::multimap<std::string, Reservation> reservations(db::Connection& conn,
                                                     const std::vector<std::string>& products) {
  // The links to sales items, production movements and consuming orders are left joins, so a
  // reservation that has none of them is still returned and the caller decides what to do with it.
  // A product listed twice in the parameter does not double its rows.
  db::Recordset rs = conn.open(
      "SELECT stol_pkey, stoc_prod_fkey, stol_qty, stol_seli_fkey, stol_poit_fkey,"
      " stol_osit_fkey, seli_deli_date, poit_pror_fkey, COALESCE(CP.prod_lead_time, 0) AS"
      " consuming_lead FROM Stock_Lock INNER JOIN Stock ON stol_stoc_fkey = stoc_pkey"
      " LEFT JOIN Sell_Order_Iten ON stol_seli_fkey = seli_pkey"
      " LEFT JOIN Production_Order_Moviment_Itens ON stol_poit_fkey = poit_pkey"
      " LEFT JOIN Production_Order CO ON poit_pror_fkey = CO.pror_pkey"
      " LEFT JOIN Product CP ON CO.pror_prod_fkey = CP.prod_pkey"
      " WHERE stoc_prod_fkey = ANY(string_to_array($1::text, chr(31))::citext[])"
      " ORDER BY stoc_prod_fkey, stol_pkey",
      {db::Value(packed(products))});
  std::multimap<std::string, Reservation> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Reservation r;
    r.key = core::trimmed(rs, "stol_pkey");
    r.product = core::trimmed(rs, "stoc_prod_fkey");
    r.quantity = num(rs, "stol_qty");
    r.item = core::trimmed(rs, "stol_seli_fkey");
    r.line = core::trimmed(rs, "stol_poit_fkey");
    r.service_item = core::trimmed(rs, "stol_osit_fkey");
    r.item_delivery = core::date_of(rs, "seli_deli_date");
    r.consuming_order = core::trimmed(rs, "poit_pror_fkey");
    r.consuming_lead_time = static_cast<int>(num(rs, "consuming_lead"));
    // The key is copied out of the reservation before the rest is moved, since a pair builds its
    // first member before its second. Equal keys keep their insertion order in a multimap, which
    // preserves the order of the query.
    out.emplace(r.product, std::move(r));
  }
  return out;
}

std::vector<Dependency> dependencies(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT podp_seli_fkey, seli_deli_date, podp_dep_pror_fkey FROM"
      " Production_Order_Dependency LEFT JOIN Sell_Order_Iten ON podp_seli_fkey = seli_pkey"
      " WHERE podp_pror_fkey = $1 ORDER BY podp_pkey",
      {db::Value(order)});
  std::vector<Dependency> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Dependency d;
    // Taken from the key and not from the joined date, so an item without a delivery date is still
    // recognised as an item.
    d.item = !core::trimmed(rs, "podp_seli_fkey").empty();
    d.delivery = core::date_of(rs, "seli_deli_date");
    d.dependent_order = core::trimmed(rs, "podp_dep_pror_fkey");
    out.push_back(std::move(d));
  }
  return out;
}

void clear(db::Connection& conn, const std::string& previous) {
  // The age condition looks at rows of any tag, which also removes runs whose screen did not come
  // back to replace them. A run left open for more than seven days loses its lines when another
  // one starts.
  conn.execute(
      "DELETE FROM Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = $1 OR rcrr_regi_date"
      " < GETDATE() - interval '7 days'",
      {db::Value(previous)});
}

void insert(db::Connection& conn, const std::string& tag, const std::vector<Line>& lines) {
  if (lines.empty()) return;
  constexpr int kColumns = 15;
  std::vector<std::string> cols(kColumns);
  bool first = true;
  // The separator depends on the line being the first, not on the text being empty: an empty value
  // in the first line must still hold its place, or the later values of that column would move up
  // by one line.
  auto add = [&](int c, const std::string& v) {
    if (!first) cols[c] += '\x1f';
    cols[c] += v;
  };
  for (const Line& l : lines) {
    add(0, l.product);
    add(1, l.order);
    add(2, l.purchase);
    add(3, l.purchase_item);
    add(4, l.reservation);
    add(5, l.pair);
    // The fixed format writes a point as the decimal mark whatever the locale, which the cast to
    // numeric needs.
    add(6, fmt::format("{:.3f}", l.critical));
    add(7, fmt::format("{:.3f}", l.total));
    add(8, l.delivery.to_sql_text());
    add(9, l.limit.to_sql_text());
    add(10, l.start.to_sql_text());
    add(11, std::to_string(l.lead_time));
    add(12, std::to_string(l.deadline));
    add(13, std::to_string(l.own_lead_time));
    add(14, "");
    first = false;
  }
  std::vector<db::Value> params;
  for (int c = 0; c < kColumns - 1; ++c) params.push_back(db::Value(cols[c]));
  params.push_back(db::Value(tag));
  // Parameters are numbered from 1, so column 0 reads $1. The third argument turns empty elements
  // into NULL, which stores absent documents, reservations and pairs as NULL; the grid relies on
  // that when it tests for them.
  auto col = [](int i, const char* type) {
    return fmt::format("string_to_array(${}::text, chr(31), '')::{}", i + 1, type);
  };
  // Unnest puts the arrays side by side, so element n of each one forms line n, and the aliases
  // must follow the order of the col calls and of the add calls above. A single line with an empty
  // value gives an empty array, which unnest fills up with NULL. The tag comes after the fourteen
  // arrays, as $15.
  conn.execute(
      "INSERT INTO Report_Criticidade_Reposicao (rcrr_pkey, rcrr_tag_cliente, rcrr_regi_date,"
      " rcrr_prod_fkey, rcrr_pror_fkey, rcrr_buyo_fkey, rcrr_buoi_fkey, rcrr_stol_fkey,"
      " rcrr_bruto_interm_prod_fkey, rcrr_qtde_critica, rcrr_qtde_total, rcrr_data_entrega,"
      " rcrr_data_limite, rcrr_data_start, rcrr_lead_time, rcrr_deadline, rcrr_meu_lead_time)"
      " SELECT NEWID(), $15, GETDATE(), p, o, b, bi, s, pr, qc, qt, de, dl, ds, lt, dd, ml FROM"
      " unnest(" +
          col(0, "citext[]") + ", " + col(1, "citext[]") + ", " + col(2, "citext[]") + ", " +
          col(3, "citext[]") + ", " + col(4, "citext[]") + ", " + col(5, "citext[]") + ", " +
          col(6, "numeric[]") + ", " + col(7, "numeric[]") + ", " + col(8, "timestamp[]") + ", " +
          col(9, "timestamp[]") + ", " + col(10, "timestamp[]") + ", " + col(11, "integer[]") +
          ", " + col(12, "integer[]") + ", " + col(13, "integer[]") +
          ") AS x(p, o, b, bi, s, pr, qc, qt, de, dl, ds, lt, dd, ml)",
      params);
}

void rank(db::Connection& conn, const std::string& tag) {
  // A product takes the smallest deadline among its lines, so one with deadlines 40 and 3 goes
  // before one with 5, and a product that has nothing but stock lines goes to the end. The key
  // settles equal deadlines and descriptions, so two products do not share a number. Both tag
  // conditions are needed to keep other runs out of the count and out of the update.
  conn.execute(
      "UPDATE Report_Criticidade_Reposicao R SET rcrr_grupo_produto_ordem = g.n FROM (SELECT"
      " rcrr_prod_fkey, row_number() OVER (ORDER BY MIN(rcrr_deadline), MAX(prod_desc),"
      " rcrr_prod_fkey) AS n FROM Report_Criticidade_Reposicao INNER JOIN Product ON"
      " rcrr_prod_fkey = prod_pkey WHERE rcrr_tag_cliente = $1 GROUP BY rcrr_prod_fkey) g"
      " WHERE R.rcrr_tag_cliente = $1 AND R.rcrr_prod_fkey = g.rcrr_prod_fkey",
      {db::Value(tag)});
}

db::Recordset grid(db::Connection& conn, const std::string& tag, const GridFilter& f) {
  // The tag and the warehouse must stay first, because the texts below name them as $1 and $2.
  // Optional filters take the numbers from $3 on in the order they are added.
  std::vector<db::Value> params = {db::Value(tag), db::Value(f.warehouse)};
  auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  // Sums the stock of the product and of its pair together. The text is used as a column and, on
  // request, as a filter, both times with the same warehouse parameter.
  const std::string balance =
      "(SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey IN (rcrr_prod_fkey,"
      " COALESCE(rcrr_bruto_interm_prod_fkey, '')) AND ($2 = '' OR stoc_almx_fkey = $2))";
  std::string condition;
  if (!f.product_types.empty())
    condition += " AND Product.prod_tipr_fkey = ANY(string_to_array(" +
                 param(db::Value(packed(f.product_types))) + "::text, chr(31))::citext[])";
  // A filter of blanks alone counts as no filter.
  if (!vb::Trim(f.code).empty())
    condition +=
        " AND Product.prod_bar__code LIKE " + param(db::Value("%" + vb::Trim(f.code) + "%"));
  if (!vb::Trim(f.description).empty())
    condition +=
        " AND Product.prod_desc LIKE " + param(db::Value("%" + vb::Trim(f.description) + "%"));
  if (f.only_without_balance) condition += " AND " + balance + " <= 0";
  // The order of the CASE matters: a stock line has no reservation key and must be caught before
  // the test for a reservation deleted since the run, as the joined key is NULL in both. Rows come
  // by limit date, then by product priority, with the line key last so that ties keep a fixed
  // order.
  return conn.open(
      "SELECT COALESCE(OP.pror_docu_numb, buyo_docu_numb, '') AS \"Documento\", CASE WHEN"
      " rcrr_buyo_fkey IS NOT NULL THEN 'Pedido Compra' ELSE 'Ordem Produção' END AS"
      " \"Tipo\", btrim(Product.prod_bar__code) AS \"Código\", Product.prod_desc AS"
      " \"Produto\", rcrr_qtde_total AS \"Pendente\", CASE WHEN rcrr_stol_fkey IS NULL THEN"
      " 'ESTOQUE' WHEN stol_pkey IS NULL THEN 'EMPENHO EXCLUÍDO' WHEN stol_seli_fkey IS NOT"
      " NULL THEN '[PV] ' || COALESCE(btrim(vivi_docu_numb), '') WHEN stol_poit_fkey IS NOT"
      " NULL THEN '[OP] ' || COALESCE(btrim(CO.pror_docu_numb), '') WHEN stol_osit_fkey IS"
      " NOT NULL THEN '[OS] ' || COALESCE(btrim(oser_docu_numb), '') ELSE 'SEM ORIGEM' END AS"
      " \"Requisitante\", rcrr_qtde_critica AS \"Qtde\", rcrr_data_entrega AS"
      " \"Entrega PV/OP\", rcrr_lead_time AS \"Lead Time Seg\", rcrr_data_limite AS"
      " \"Data Limite\", rcrr_deadline AS \"Deadline\", buoi_deli_date AS \"PC Entrega\","
      " COALESCE(dist_desc, '') AS \"PC Fornecedor\", " +
          balance +
          " AS \"Saldo Disponivel\", rcrr_meu_lead_time AS \"Meu Lead Time\", rcrr_data_start"
          " AS \"Data Start\", rcrr_grupo_produto_ordem AS \"Prioridade por Produto\", 0::numeric"
          " AS \"Disponivel + Em Prod\", rcrr_buyo_fkey, rcrr_pror_fkey, rcrr_prod_fkey,"
          " COALESCE(rcrr_bruto_interm_prod_fkey, '') AS rcrr_bruto_interm_prod_fkey FROM"
          " Report_Criticidade_Reposicao INNER JOIN Product ON rcrr_prod_fkey = Product.prod_pkey"
          " LEFT JOIN Production_Order OP ON rcrr_pror_fkey = OP.pror_pkey"
          " LEFT JOIN Buy_Order ON rcrr_buyo_fkey = buyo_pkey"
          " LEFT JOIN Distributor ON buyo_dist_fkey = dist_pkey"
          " LEFT JOIN Buy_Order_Iten ON rcrr_buoi_fkey = buoi_pkey"
          " LEFT JOIN Stock_Lock ON rcrr_stol_fkey = stol_pkey"
          " LEFT JOIN Sell_Order_Iten ON stol_seli_fkey = seli_pkey"
          " LEFT JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
          " LEFT JOIN Production_Order_Moviment_Itens ON stol_poit_fkey = poit_pkey"
          " LEFT JOIN Production_Order CO ON poit_pror_fkey = CO.pror_pkey"
          " LEFT JOIN OS_Itens ON stol_osit_fkey = osit_pkey"
          " LEFT JOIN OS ON osit_oser_fkey = oser_pkey WHERE rcrr_tag_cliente = $1" +
          condition + " ORDER BY rcrr_data_limite, rcrr_grupo_produto_ordem, rcrr_pkey",
      params);
}

}  // namespace purchasing::replenishment::criticality

/*
 * Reads and repairs the data behind the sales summary: order, item, product, budget and invoice
 * lists, the user's page rights, and the entries for the seller and position filters. For the
 * order and budget lists a filter becomes a Condition that gathers SQL terms and their values
 * together, and the query text then embeds the terms and passes the values along. The shared term
 * builders rely on column names, so each query must join the tables those terms mention. Results
 * go back as open recordsets or as small structs, and the share repair is the one routine that
 * writes.
 */
#include "custom/quenda/summary/quenda_summary_store.h"

#include "analytics/start_panel/panel_condition.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace custom::quenda_summary {

using analytics::start_panel::Condition;

namespace {

// The sale movement type of the firm's orders that the order list counts.
constexpr const char* kOrderMovement = "010001";
// The product family whose items must all have a confirmed purchase order for "CONF".
constexpr const char* kConfirmedFamily = "01010101";

// The terms every list shares: the whole days of the period, the customer and its line of
// business; with `whole_orders` a product keeps the orders holding it, otherwise its items.
Condition common_terms(const SalesFilter& f, bool whole_orders) {
  // Terms and parameters grow together in this object, so a placeholder is valid only with the
  // params of the same Condition. The statement using these terms must join Customer for
  // cust_ramo_fkey, and Sell_Order_Iten too when whole_orders is false.
  Condition c;
  c.days("vivi_regi_date", f.start, f.end);
  if (!f.product.empty()) {
    // The subquery keeps an order's other items in its total. Filtering the items directly would
    // cut the order's value down to the chosen product alone.
    if (whole_orders)
      c.add("vivi_pkey IN (SELECT seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_prod_fkey = " +
            c.param(db::Value(f.product)) + ")");
    else
      c.equals("seli_prod_fkey", f.product);
  }
  if (!f.customer.empty()) c.equals("vivi_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  return c;
}

// Lets callers write WHERE unconditionally, since an empty condition would otherwise leave invalid
// SQL.
std::string where_of(const Condition& c) { return c.text.empty() ? "TRUE" : c.text; }

// Builds the list in stages: the orders in the period, their item totals and work-table amounts,
// one row per seller's share, then one row per document number. Orders with the same number are
// merged, and the key returned is the highest among them. An item with any cancelled quantity is
// left out of the order's total.
db::Recordset open_orders(const SalesFilter& f) {
  Condition c = common_terms(f, true);
  c.add(std::string("vivi_moty_fkey = '") + kOrderMovement + "'");
  // The seller filter is kept out of the orders stage, because a chosen seller may be first or
  // second on an order. The value is bound once and its placeholder text is used in both halves of
  // the union.
  const std::string sellers = f.sellers.empty() ? std::string() : c.any_of(f.sellers);
  // Bound after the seller list but before the SQL is put together, so that its placeholder can be
  // placed in the middle of the text.
  const std::string family = c.param(db::Value(kConfirmedFamily));
  // One row per seller's share: the first seller's and, where there is one, the second's.
  auto share = [&](const char* seller_column, const char* share_column) {
    // An order of 1000 shared 70 and 30 gives rows of 700 and 300. Filtering on the second seller
    // leaves just the 300, so the list shows that seller's part and not the whole order. The inner
    // join to Seller drops the second row when the order has no second seller.
    return std::string(
               "SELECT TRIM(sell_alia) AS vendedor, o.k, o.numb, o.cliente, o.sopo, bo.k IS NOT"
               " NULL AS bought, COALESCE(i.total, 0) * COALESCE(o.") +
           share_column +
           ", 0) / 100.0 AS total_prod, COALESCE(w.v, 0) AS v, COALESCE(w.c, 0) AS c,"
           " COALESCE(w.rt, 0) AS rt FROM orders o JOIN Seller ON sell_pkey = o." +
           seller_column +
           " LEFT JOIN items i ON i.k = o.k LEFT JOIN work w ON w.k = o.k AND w.seller ="
           " sell_pkey::text LEFT JOIN bought bo ON bo.k = o.k" +
           (sellers.empty() ? std::string()
                            : " WHERE o." + std::string(seller_column) + " = " + sellers);
  };
  // The amounts are read once per order and seller, and the purchase status once per number
  // over the work table, which holds only the period its routine last rebuilt;
  // the rows read are matched and grouped by their keys' plain text.
  const std::string sql =
      "WITH orders AS (SELECT vivi_pkey, vivi_pkey::text AS k, vivi_docu_numb,"
      " vivi_docu_numb::text AS numb, vivi_sell_fkey, vivi_sell2_fkey,"
      " vivi_sell_1_participacao_perc, vivi_sell_2_participacao_perc,"
      " COALESCE(vivi_sopo_fkey::text, '') AS sopo, TRIM(cust_alia)::text AS cliente FROM"
      " Sell_Order JOIN Customer ON vivi_cust_fkey = cust_pkey WHERE " +
      where_of(c) +
      "), items AS (SELECT seli_vivi_fkey::text AS k, CAST(SUM(seli_unit_pric * (seli_qty -"
      " seli_qty_cancelado)) AS NUMERIC(15,2)) AS total FROM Sell_Order_Iten WHERE seli_vivi_fkey"
      " IN (SELECT vivi_pkey FROM orders) AND seli_qty_cancelado = 0 GROUP BY 1),"
      " work AS (SELECT rpar_vivi_fkey::text AS k, rpar_sell_fkey::text AS seller,"
      " SUM(rpar_venda_total_vp) AS v, SUM(rpar_compra_total_vp) AS c,"
      " SUM(rpar_valor_rt_rateado) AS rt, bool_or(rpar_buoi_fkey IS NOT NULL) AS bought FROM"
      " Report_Quenda_Rentabilidade WHERE rpar_vivi_fkey IN (SELECT vivi_pkey FROM orders) GROUP"
      " BY 1, 2), bought AS (SELECT k FROM work GROUP BY 1 HAVING bool_or(bought)),"
      " family AS (SELECT vivi_docu_numb::text AS numb, COUNT(*) AS items, COUNT(*) FILTER (WHERE"
      " buyo_confirmado_data IS NOT NULL AND buyo_confirmado_data <> '1900-01-01'::timestamp) AS"
      " confirmed FROM Report_Quenda_Rentabilidade JOIN Sell_Order ON rpar_vivi_fkey = vivi_pkey"
      " JOIN Product ON rpar_prod_fkey = prod_pkey LEFT JOIN Buy_Order ON rpar_buyo_fkey ="
      " buyo_pkey WHERE prod_fal3_fkey = " +
      family +
      " GROUP BY 1),"
      " shares AS (" +
      share("vivi_sell_fkey", "vivi_sell_1_participacao_perc") + " UNION ALL " +
      share("vivi_sell2_fkey", "vivi_sell_2_participacao_perc") +
      "), numbers AS (SELECT MAX(vendedor) AS vendedor, numb, MAX(cliente) AS cliente,"
      " SUM(total_prod) AS total_prod, CASE WHEN SUM(v) > 0 THEN SUM(CASE WHEN v > 0 THEN v - c"
      " - rt ELSE 0 END) / SUM(v) * 100.0 ELSE 0 END AS rent, MAX(k) AS vivi_pkey,"
      " MAX(sopo) AS sopo, SUM(v) AS v, SUM(c) AS c, SUM(rt) AS rt, bool_or(bought) AS bought"
      " FROM shares GROUP BY numb)"
      // Bought orders are "CONF" when every item of the family, in every order of the number,
      // has a confirmed purchase order.
      " SELECT n.vendedor AS \"Vendedor\", CASE WHEN NOT n.bought THEN 'NÃO' WHEN"
      " COALESCE(f.items, 0) = COALESCE(f.confirmed, 0) THEN 'CONF' ELSE 'SIM' END AS"
      " \"Compra\", n.numb AS \"Pedido\", n.cliente AS \"Cliente\", n.total_prod AS"
      " \"Total Prod\", n.rent AS \"Rentabilidade\", n.vivi_pkey, n.sopo AS vivi_sopo_fkey, n.v"
      " AS rpar_venda_total_vp, n.c AS rpar_compra_total_vp, n.rt AS rpar_valor_rt_rateado FROM"
      " numbers n LEFT JOIN family f ON f.numb = n.numb ORDER BY n.total_prod, n.numb";
  // Profitability is sales less purchases less rt, over sales: v = 1000, c = 700 and rt = 50 give
  // 25. Rows without a positive v add nothing to the margin, and a total v of zero or less gives 0
  // instead of a division error. A bought number with no item of the family compares 0 with 0 and
  // so reads as CONF. A confirmation dated 1900-01-01 counts as not confirmed.
  return Marn_Generic::ExecuteSQL(sql, c.params);
}

// The items lists' terms: sale movement types, the first seller only.
Condition item_terms(const SalesFilter& f) {
  // Takes the item form of the product filter, so these terms fit only statements that read from
  // kItemsFrom.
  Condition c = common_terms(f, false);
  c.add("moty_venda = 1");
  // Unlike in open_orders, a seller who is second on an order does not bring its items in here, so
  // the lists can differ for the same filter.
  if (!f.sellers.empty()) c.add("vivi_sell_fkey = " + c.any_of(f.sellers));
  return c;
}

// Customer and Moviment_Type are joined because item_terms tests columns of both, even where the
// select list uses neither.
constexpr const char* kItemsFrom =
    " FROM Sell_Order_Iten JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey JOIN Customer ON"
    " vivi_cust_fkey = cust_pkey JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey";

db::Recordset open_items(const SalesFilter& f) {
  const Condition c = item_terms(f);
  // Sorting by order value and then order key keeps the items of one order together even when two
  // orders have the same value. The order key is also returned as the last column, so a reader can
  // tell where one order ends.
  return Marn_Generic::ExecuteSQL(
      std::string("SELECT TRIM(seli_prod_bar__code) AS \"Código\", seli_prod_desc AS"
                  " \"Produto\", seli_prod_unit AS \"UN\", seli_qty_total AS \"Qtde\","
                  " seli_unit_pric AS \"Unitário\", seli_qty_total * seli_unit_pric AS \"Total\","
                  " seli_vivi_fkey") +
          kItemsFrom + " WHERE " + where_of(c) +
          " ORDER BY vivi_valu, vivi_pkey, seli_orde, seli_pkey",
      c.params);
}

db::Recordset open_products(const SalesFilter& f) {
  const Condition c = item_terms(f);
  // The average price is weighted by quantity: 10 units at 5 and 30 at 7 give 260 / 40 = 6.5. A
  // net quantity of zero or less gives 0 instead of dividing. ORDER BY 4 means the sales total, so
  // moving a column changes the ranking. The occurrences count item rows, not orders, and grouping
  // by product key keeps two products with the same description apart.
  return Marn_Generic::ExecuteSQL(
      std::string("SELECT TRIM(prod_bar__code) || '-' || prod_desc AS \"Produto\","
                  " SUM(seli_qty - seli_qty_cancelado) AS \"Qtde Total\", CASE WHEN SUM(seli_qty"
                  " - seli_qty_cancelado) > 0 THEN SUM((seli_qty - seli_qty_cancelado) *"
                  " seli_unit_pric) / SUM(seli_qty - seli_qty_cancelado) ELSE 0 END AS \"Preço"
                  " Médio\", SUM((seli_qty - seli_qty_cancelado) * seli_unit_pric) AS \"Venda"
                  " Total\", 0.0 AS \"%Participação\", COUNT(*) AS \"Ocorrencias\"") +
          kItemsFrom + " JOIN Product ON seli_prod_fkey = prod_pkey WHERE " + where_of(c) +
          " GROUP BY seli_prod_fkey, prod_bar__code, prod_desc ORDER BY 4 DESC, 1",
      c.params);
}

// The budgets' terms: the whole days of the period, the sellers, the customer and its line of
// business, a sale movement type; a product keeps its items, or with `whole` the budgets holding
// it.
Condition budget_terms(const SalesFilter& f, bool whole) {
  // Needs Customer and Moviment_Type in the statement, and the budget items as well when whole is
  // false.
  Condition c;
  c.days("sebu_regi_date", f.start, f.end);
  if (!f.sellers.empty()) c.add("sebu_sell_fkey = " + c.any_of(f.sellers));
  // With whole set, a budget holding the product keeps its full value; without it, only that
  // product's items are counted.
  if (!f.product.empty()) {
    if (whole)
      c.add(
          "sebu_pkey IN (SELECT sebi_sebu_fkey FROM Sell_Order_Budget_Iten WHERE"
          " sebi_prod_fkey = " +
          c.param(db::Value(f.product)) + ")");
    else
      c.equals("sebi_prod_fkey", f.product);
  }
  if (!f.customer.empty()) c.equals("sebu_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  c.add("moty_venda = 1");
  return c;
}

// The test for an open position sits in the join and not in the WHERE. A budget whose position is
// closed therefore stays in the results, but with no description, and shows as '<SEM POSIÇÃO>'.
constexpr const char* kBudgetItemsFrom =
    " FROM Sell_Order_Budget_Iten JOIN Sell_Order_Budget ON sebi_sebu_fkey = sebu_pkey JOIN"
    " Customer ON sebu_cust_fkey = cust_pkey JOIN Moviment_Type ON sebu_moty_fkey = moty_pkey"
    " LEFT JOIN Budget_Position ON (sebu_bupo_fkey = bupo_pkey AND bupo_sebu_fechado = 0)";

}  // namespace

db::Recordset open_budgets(BudgetView view, const SalesFilter& f, const std::string& position) {
  // The list is handled first because it reads one row per budget and has its own joins, while the
  // other views read one row per item.
  if (view == BudgetView::List) {
    // This statement has no item columns in its outer FROM, so the product filter must take the
    // whole-budget form. Value and latest follow-up come from separate lateral subqueries, so
    // several follow-ups can't multiply the total. A budget without a follow-up gets 2100-01-01 as
    // its next action and so sorts after nearer dates within its position.
    Condition c = budget_terms(f, true);
    // The marker for no position is tested before the general case, or it would be compared as if
    // it were a key. An empty position adds no term and lists every position.
    if (position == kNoPosition)
      c.add("sebu_bupo_fkey IS NULL");
    else if (!position.empty())
      c.equals("sebu_bupo_fkey", position);
    // The budget's value and its latest follow-up, read per budget by the index of each.
    return Marn_Generic::ExecuteSQL(
        "SELECT TRIM(sell_alia) AS \"Vendedor\", COALESCE(bupo_desc, '<SEM POSIÇÃO>') AS"
        " \"Posição\", sebu_docu_numb AS \"Numero\", sebu_regi_date AS \"Emissão\","
        " cust_code || '-' || TRIM(cust_alia) AS \"Cliente\", COALESCE(t.total, 0) AS"
        " \"Total\", COALESCE(h.next, '2100-01-01'::timestamp) AS \"Data Prox Ação\" FROM"
        " Sell_Order_Budget LEFT JOIN Seller ON sebu_sell_fkey = sell_pkey JOIN Customer ON"
        " sebu_cust_fkey = cust_pkey JOIN Moviment_Type ON sebu_moty_fkey = moty_pkey LEFT JOIN"
        " Budget_Position ON sebu_bupo_fkey = bupo_pkey LEFT JOIN LATERAL (SELECT"
        " SUM(sebi_qty * sebi_unit_pric) AS total FROM Sell_Order_Budget_Iten WHERE"
        " sebi_sebu_fkey = sebu_pkey) t ON TRUE LEFT JOIN LATERAL (SELECT"
        " sbpo_data_proxima_acao AS next FROM Sell_Order_Budget_History WHERE sbpo_sebu_fkey ="
        " sebu_pkey ORDER BY sbpo_regi_date DESC LIMIT 1) h ON TRUE WHERE " +
            where_of(c) + " ORDER BY 2, 7, sebu_regi_date, sebu_pkey",
        c.params);
  }
  // From here on the position argument has no effect; these views cover all positions.
  const Condition c = budget_terms(f, false);
  // Holds the FROM clause as well as the WHERE, so each select list below is followed directly by
  // this text.
  const std::string where = std::string(kBudgetItemsFrom) + " WHERE " + where_of(c);
  switch (view) {
    // Budgets with a NULL position form one group whose key column stays NULL. Grouping by key
    // rather than description keeps apart positions that show the same text.
    case BudgetView::Chart:
      return Marn_Generic::ExecuteSQL(
          "SELECT COALESCE(MAX(bupo_desc), '<SEM POSIÇÃO>') AS \"Posicao\","
          " COALESCE(SUM(sebi_qty_total * sebi_unit_pric), 0) AS \"Total\", sebu_bupo_fkey" +
              where + " GROUP BY sebu_bupo_fkey ORDER BY 1, 3",
          c.params);
    // Same totals as the chart, but a NULL position is turned into empty text before grouping, so
    // the key column is never NULL for the reader.
    case BudgetView::Positions:
      return Marn_Generic::ExecuteSQL(
          "SELECT COALESCE(MAX(bupo_desc), '<SEM POSIÇÃO>') AS \"Posição\","
          " COALESCE(SUM(sebi_qty_total * sebi_unit_pric), 0) AS \"Total\","
          " COALESCE(sebu_bupo_fkey, '') AS bupo_pkey" +
              where + " GROUP BY COALESCE(sebu_bupo_fkey, '') ORDER BY 1, 3",
          c.params);
    // The remaining view is the item list, returned after the switch so that every path ends in a
    // return.
    default:
      break;
  }
  // Quantity and total here use sebi_qty, while the chart and the positions use sebi_qty_total, so
  // their sums can differ where the two columns do.
  return Marn_Generic::ExecuteSQL(
      "SELECT COALESCE(bupo_desc, '<SEM POSIÇÃO>') AS \"Posição\", sebu_docu_numb AS"
      " \"Numero\", cust_code || '-' || TRIM(cust_alia) AS \"Cliente\","
      " TRIM(sebi_prod_bar__code) || '-' || sebi_prod_desc AS \"Produto\", sebi_qty AS"
      " \"Qtde\", sebi_unit_pric AS \"Unitário\", sebi_qty * sebi_unit_pric AS \"Total\"" +
          where + " ORDER BY 1, sebu_regi_date, sebu_pkey, sebi_pkey",
      c.params);
}

// Joins sales, returns issued and returns received in one list. Returns are negative, so a sale of
// 500 and a return of 80 add up to 420. The three conditions share one parameter list and must be
// numbered against it together. None may be empty, since no TRUE is put in its place here.
db::Recordset open_billed(const analytics::start_panel::BillingListParts& parts) {
  constexpr const char* kOutgoing =
      " FROM Fiscal_Document_Out JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey JOIN Customer"
      " ON fiou_cust_fkey = cust_pkey WHERE ";
  // Sorting by type in descending order puts the V rows before the D rows. For received returns
  // the name is the customer's when the distributor key is '01000000' and the distributor's
  // otherwise, so both are left joined and neither is required.
  return Marn_Generic::ExecuteSQL(
      std::string("SELECT * FROM (SELECT 'V' AS \"T\", fiou_docu_numb AS \"Nota\","
                  " TRIM(cust_alia) AS \"Destinatário/Emitente\", COALESCE(fiou_prod_valu, 0) AS"
                  " \"Total Prod\", fiou_pkey") +
          kOutgoing + parts.sales +
          " UNION ALL SELECT 'D', fiou_docu_numb, TRIM(cust_alia), -COALESCE(fiou_prod_valu, 0),"
          " fiou_pkey" +
          kOutgoing + parts.returns_issued +
          " UNION ALL SELECT 'D', fiin_code, TRIM(CASE WHEN fiin_dist_fkey = '01000000' THEN"
          " cust_alia ELSE dist_alia END), -COALESCE(fiin_prod_valu, 0), fiin_pkey FROM"
          " Fiscal_Document_In JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey LEFT JOIN"
          " Distributor ON fiin_dist_fkey = dist_pkey LEFT JOIN Customer ON fiin_cust_fkey ="
          " cust_pkey WHERE " +
          parts.returns_received + ") AS list ORDER BY \"T\" DESC, \"Total Prod\", fiou_pkey",
      parts.params);
}

// Without a second seller, shares of 60 and 40 become 100 and 0. If a commission customer is set,
// the first share is kept and only the second is cleared, giving 60 and 0. Orders that are already
// right don't match and aren't written, so a repeated run changes nothing. A NULL share fails the
// <> tests and by itself doesn't select an order.
long fix_seller_shares(db::Connection& conn) {
  Marn_Generic::TransactionScope tx(conn, "frmResumo_QUENDA.Form_Load()");
  // The rows are locked in key order, and each one's condition is read again once locked.
  const std::int64_t fixed = conn.execute(
      "UPDATE Sell_Order SET vivi_sell_1_participacao_perc = CASE WHEN"
      " vivi_emitente_comissao_cust_fkey IS NULL AND vivi_sell_1_participacao_perc <> 100 THEN"
      " 100 ELSE vivi_sell_1_participacao_perc END, vivi_sell_2_participacao_perc = CASE WHEN"
      " vivi_sell_2_participacao_perc <> 0 THEN 0 ELSE vivi_sell_2_participacao_perc END"
      " WHERE vivi_pkey IN (SELECT vivi_pkey FROM Sell_Order WHERE vivi_sell2_fkey IS NULL AND"
      " ((vivi_emitente_comissao_cust_fkey IS NULL AND vivi_sell_1_participacao_perc <> 100) OR"
      " vivi_sell_2_participacao_perc <> 0) ORDER BY vivi_pkey FOR UPDATE) AND vivi_sell2_fkey"
      " IS NULL");
  tx.commit();
  // The count is of orders updated, not of single shares changed.
  return static_cast<long>(fixed);
}

std::optional<SummaryUser> load_summary_user(const std::string& user_key) {
  // The casts to int give the flag columns one numeric form under short aliases, which the reads
  // below use.
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cuse_empl_fkey, cuse_alternar_filial::int AS b, cuse_bom_dia_vendas::int AS v,"
      " cuse_bom_dia_faturamento::int AS f, cuse_bom_dia_compras::int AS c,"
      " cuse_bom_dia_producao::int AS p, cuse_bom_dia_financeiro::int AS n FROM VOQ_User WHERE"
      " cuse_pkey = $1",
      {db::Value(user_key)});
  if (rs.EOF_()) return std::nullopt;
  // The fields are filled by position, so the order of these flags must follow the struct's
  // declaration; a swap would compile and show the wrong pages.
  return SummaryUser{core::trimmed(rs, "cuse_empl_fkey"),
                     core::flag(rs, "b"),
                     core::flag(rs, "v"),
                     core::flag(rs, "f"),
                     core::flag(rs, "c"),
                     core::flag(rs, "p"),
                     core::flag(rs, "n")};
}

// Without a branch every active seller is listed. A seller must also have an employee row with the
// same key, and both must be active; a NULL inactive mark counts as active.
std::vector<SummarySeller> summary_sellers(const std::optional<std::string>& branch) {
  std::string sql =
      "SELECT sell_pkey, sell_alia FROM Seller JOIN Employee ON sell_pkey = empl_pkey WHERE"
      " COALESCE(sell_inativo::int, 0) = 0 AND COALESCE(empl_inativo::int, 0) = 0";
  std::vector<db::Value> params;
  if (branch) {
    // EXISTS lists a seller once even if several users of the branch point to the same employee,
    // where a join would repeat the entry.
    sql +=
        " AND EXISTS (SELECT 1 FROM VOQ_User WHERE cuse_empl_fkey = sell_pkey AND"
        " cuse_filial_default = $1)";
    // Added only together with the $1 term, so the number of values matches the placeholders in
    // both forms of the query.
    params.emplace_back(*branch);
  }
  std::vector<SummarySeller> out;
  // The sort uses the alias as stored, and upper-casing happens afterwards, so the order can
  // differ from that of the text shown. The key breaks ties between equal aliases.
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(sql + " ORDER BY sell_alia, sell_pkey", params);
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "sell_pkey"), vb::UCase(core::trimmed(rs, "sell_alia"))});
  return out;
}

std::vector<BudgetPositionEntry> active_budget_positions() {
  std::vector<BudgetPositionEntry> out;
  // Sorted by key, not by code or description, so changing a position's text doesn't move it in
  // the list.
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(
           "SELECT bupo_pkey, bupo_code, bupo_desc FROM Budget_Position WHERE"
           " COALESCE(bupo_inativo::int, 0) = 0 ORDER BY bupo_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "bupo_pkey"), core::text_of(rs, "bupo_code"),
                   core::text_of(rs, "bupo_desc")});
  return out;
}

db::Recordset open_sales_list(SalesList list, const SalesFilter& filter) {
  switch (list) {
    case SalesList::Orders:
      return open_orders(filter);
    case SalesList::Items:
      return open_items(filter);
    // Products leaves the switch for the final return, which also serves any value outside the
    // three cases.
    case SalesList::Products:
      break;
  }
  return open_products(filter);
}

}  // namespace custom::quenda_summary

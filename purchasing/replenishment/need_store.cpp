/*
 * Works out what one warehouse should buy by rewriting a work table in place: stock and open
 * purchases are listed, open production is added, and a need is computed, exploded into sheet
 * components and computed again once their reservations are taken off. Data passes between the
 * steps through two work tables, so the functions share just the connection and the run's scope.
 * Several steps add to a column instead of setting it, so repeating or reordering them changes the
 * result.
 */
#include "purchasing/replenishment/need_store.h"

#include <fmt/format.h>

#include "platform/vb/strings.h"
#include "purchasing/production_link.h"

namespace purchasing::replenishment::store {

namespace {

constexpr const char* kNeedTable = "Report_Necessidade_Compra";
constexpr const char* kIndirectTable = "Report_Necessidade_Compra_Empenho_Indireto";

// What is still on order of the product `product` (an SQL expression): each item's quantity
// less what was delivered or cancelled, never below 0, of orders whose movement moves stock;
// $2 true counts only the orders into warehouse $1.
std::string on_order(const std::string& product) {
  // Delivered plus cancelled is capped at the ordered quantity: 10 ordered, 4 delivered and 3
  // cancelled count 3, while 12 delivered of 10 counts 0, not -2. An order without a movement type
  // falls to ELSE 0, and a product without items gives 0 instead of null.
  return "COALESCE((SELECT SUM(CASE WHEN M.moty_movi_esto = 1 AND (NOT $2::boolean OR"
         " B.buyo_almx_fkey = $1) THEN COALESCE(I.buoi_qty, 0) - CASE WHEN "
         "COALESCE(I.buoi_deli_qty,"
         " 0) + COALESCE(I.buoi_canc_qty, 0) > COALESCE(I.buoi_qty, 0) THEN COALESCE(I.buoi_qty, 0)"
         " ELSE COALESCE(I.buoi_deli_qty, 0) + COALESCE(I.buoi_canc_qty, 0) END ELSE 0 END)"
         " FROM Buy_Order_Iten I LEFT JOIN Buy_Order B ON I.buoi_buyo_fkey = B.buyo_pkey"
         " LEFT JOIN Moviment_Type M ON B.buyo_moty_fkey = M.moty_pkey"
         " WHERE I.buoi_prod_fkey = " +
         product + "), 0)";
}

// The products a need is computed for: active, stocked, neither services nor direct-sale
// products (a product without family or service flag counts as stocked).
constexpr const char* kProductConditions =
    "COALESCE(P.prod_fal3_fkey, '') <> '01999999' AND P.prod_type = '2'"
    " AND COALESCE(P.prod_service, 0) = 0";

// on_order reads these as $1 and $2, so their order is fixed and further parameters start at $3.
std::vector<db::Value> order_params(const RunScope& scope) {
  return {db::Value(scope.warehouse), db::Value(scope.on_order_of_warehouse)};
}

}  // namespace

void prepare(db::Connection& conn) {
  // EXCLUSIVE mode holds off other writers until the transaction ends, while plain reads go on. It
  // precedes the deletes so that two runs cannot mix their rows.
  conn.execute(
      "LOCK TABLE Report_Necessidade_Compra, Report_Necessidade_Compra_Empenho_Indireto"
      " IN EXCLUSIVE MODE");
  conn.execute("DELETE FROM Stock_Lock WHERE stol_qty = 0");
  conn.execute("DELETE FROM Report_Necessidade_Compra_Empenho_Indireto");
  conn.execute("DELETE FROM Report_Necessidade_Compra");
}

void list_stock(db::Connection& conn, const RunScope& scope) {
  std::vector<db::Value> params = order_params(scope);
  std::string restriction;
  if (!scope.products.empty()) {
    std::string packed;
    // The keys travel as one text parameter joined by character 31, which the SQL splits again, so
    // a key must not contain that character. The citext cast makes the match ignore case.
    for (std::size_t i = 0; i < scope.products.size(); ++i)
      packed += (i ? "\x1f" : "") + scope.products[i];
    params.push_back(db::Value(packed));
    restriction = " AND P.prod_pkey = ANY(string_to_array($3::text, chr(31))::citext[])";
  }
  // stoc_almx_fkey is left out of the columns here but filled by add_indirect;
  // add_indirect_production tells the two kinds of row apart by it. Quarantined stock is summed
  // over all quarantine warehouses, free plus locked.
  conn.execute(
      "INSERT INTO Report_Necessidade_Compra (stoc_pkey, prod_pkey, prod_fact_fkey,"
      " prod_fal3_fkey, prod_bar__code, prod_desc, prod_type, prod_prmo_fkey, prod_prco_fkey,"
      " stoc_actu_qty, stoc_lock_qty, Encomendado, prod_min__qty, prod_max__qty, Necessidade,"
      " Prod_Unit, prod_tipr_fkey, em_producao, dist_preferencial_fkey, Empenho_Indireto,"
      " em_quarentena) SELECT S.stoc_pkey, P.prod_pkey, P.prod_fact_fkey, P.prod_fal3_fkey,"
      " P.prod_bar__code, P.prod_desc, P.prod_type, LEFT(P.prod_prmo_fkey::text, 36),"
      " LEFT(P.prod_prco_fkey::text, 36), COALESCE(S.stoc_actu_qty, 0),"
      " COALESCE(S.stoc_lock_qty, 0), " +
          on_order("P.prod_pkey") +
          ", COALESCE(P.prod_min__qty, 0), COALESCE(P.prod_max__qty, 0), 0, P.prod_unit,"
          " P.prod_tipr_fkey, 0, NULL, 0, COALESCE((SELECT SUM(COALESCE(Q.stoc_actu_qty, 0) +"
          " COALESCE(Q.stoc_lock_qty, 0)) FROM Stock Q JOIN Almoxarifados A ON"
          " Q.stoc_almx_fkey = A.almx_pkey WHERE Q.stoc_prod_fkey = P.prod_pkey AND"
          " A.almx_quarentena), 0) FROM Product P JOIN Stock S ON S.stoc_prod_fkey = P.prod_pkey"
          " WHERE S.stoc_almx_fkey = $1 AND " +
          kProductConditions + restriction,
      params);
}

void add_in_production(db::Connection& conn, const RunScope& scope, bool indirect_table) {
  // The open production orders' statement of the production area, for every product of the
  // work table at once.
  constexpr const char* kMarker = "#########";
  // The statement is requested for a marker product, then its condition is swapped for a subquery
  // over the work table. The swap depends on that exact condition text; worded otherwise, the
  // query would still ask for the marker.
  std::string statement = production_link().in_production_statement(
      kMarker, scope.production_of_warehouse ? scope.warehouse : "");
  const std::string table = indirect_table ? kIndirectTable : kNeedTable;
  const std::string column = indirect_table ? "Em_Producao" : "em_producao";
  statement = vb::Replace(statement, std::string("pror_prod_fkey = '") + kMarker + "'",
                          "pror_prod_fkey IN (SELECT prod_pkey FROM " + table + ")");
  // The pending sum is cut to 2 decimals, divided and cut again: 100.559 at 25 percent gives
  // 100.55 / 1.25 = 80.44. Being added, it would count twice on a second call. In the indirect
  // table every row of a component gets the full balance.
  conn.execute(
      fmt::format("UPDATE {0} W SET {1} = {1} + trunc(trunc(p.pendente, 2) / (1 + $1::numeric /"
                  " 100), 2) FROM (SELECT pror_prod_fkey, SUM(qtde_pendente) AS pendente FROM ({2})"
                  " open_orders GROUP BY pror_prod_fkey) p WHERE W.prod_pkey = p.pror_prod_fkey",
                  table, column, statement),
      {db::Value(scope.depreciation)});
}

void merge_intermediates(db::Connection& conn) {
  // Intermediates are summed per raw product first, because UPDATE ... FROM applies just one
  // joined row to a target, and a second intermediate would be lost. If the raw code repeats, the
  // lowest key takes the sums. Minimum and maximum stay the raw product's own.
  conn.execute(
      "UPDATE Report_Necessidade_Compra R SET stoc_actu_qty = R.stoc_actu_qty + s.a,"
      " stoc_lock_qty = R.stoc_lock_qty + s.l, Encomendado = R.Encomendado + s.e,"
      " em_producao = R.em_producao + s.p, em_quarentena = R.em_quarentena + s.q"
      " FROM (SELECT m.raw, SUM(I.stoc_actu_qty) AS a, SUM(I.stoc_lock_qty) AS l,"
      " SUM(I.Encomendado) AS e, SUM(I.em_producao) AS p, SUM(I.em_quarentena) AS q"
      " FROM Report_Necessidade_Compra I CROSS JOIN LATERAL (SELECT X.prod_pkey AS raw"
      " FROM Report_Necessidade_Compra X WHERE X.prod_bar__code = btrim(substr(I.prod_bar__code,"
      " 2)) ORDER BY X.prod_pkey LIMIT 1) m WHERE I.prod_bar__code LIKE '*%' GROUP BY m.raw) s"
      " WHERE R.prod_pkey = s.raw");
  // Has to follow the update, which reads the rows deleted here.
  conn.execute(
      "DELETE FROM Report_Necessidade_Compra I WHERE I.prod_bar__code LIKE '*%' AND EXISTS"
      " (SELECT 1 FROM Report_Necessidade_Compra X WHERE X.prod_bar__code ="
      " btrim(substr(I.prod_bar__code, 2)))");
}

void compute_need(db::Connection& conn, NeedKind kind) {
  // Overwrites any earlier need. Maximum 100 with 20 in stock, 10 on order and 5 in production
  // gives 65 for kind 1. Kind 3 gives a need only from a negative sum: stock 10 less 25 reserved
  // is -15, so 15.
  conn.execute(
      "UPDATE Report_Necessidade_Compra SET Necessidade = GREATEST(0, CASE $1::integer"
      " WHEN 1 THEN prod_max__qty - (stoc_actu_qty + Encomendado + em_producao + em_quarentena)"
      " WHEN 2 THEN prod_min__qty - (stoc_actu_qty + Encomendado + em_producao + em_quarentena)"
      " WHEN 3 THEN -(stoc_actu_qty + Encomendado + em_producao + em_quarentena) ELSE 0 END)",
      {db::Value(static_cast<int>(kind))});
}

void explode_indirect(db::Connection& conn) {
  // walk descends through components that have a sheet of their own; the final SELECT lists those
  // without one. A need of 10, with 0.333 of a part that takes 2 of a leaf, gives 3.33, then 6.66,
  // with multiplier 0.666. Quantities are cut at each level, the multiplier is not. A leaf reached
  // by two routes gets two rows, which add_indirect sums.
  conn.execute(
      "WITH RECURSIVE walk (top, sheet, qty, mult, path) AS ("
      " SELECT N.prod_pkey::text, P.prod_prmo_fkey::text, N.Necessidade::numeric, 1::numeric,"
      " ARRAY[P.prod_prmo_fkey::text] FROM Report_Necessidade_Compra N"
      " JOIN Product P ON P.prod_pkey = N.prod_pkey"
      " WHERE COALESCE(btrim(P.prod_prmo_fkey::text), '') <> '' AND N.Necessidade > 0"
      " UNION ALL"
      " SELECT w.top, C.prod_prmo_fkey::text, trunc(w.qty * I.prmi_qty, 2)::numeric,"
      " (w.mult * I.prmi_qty)::numeric,"
      " w.path || C.prod_prmo_fkey::text FROM walk w"
      " JOIN Product_Mount_Iten I ON I.prmi_prmo_fkey = w.sheet"
      " JOIN Product C ON C.prod_pkey = I.prmi_prod_fkey"
      " WHERE COALESCE(btrim(C.prod_prmo_fkey::text), '') <> ''"
      " AND NOT (C.prod_prmo_fkey::text = ANY(w.path)))"
      " INSERT INTO Report_Necessidade_Compra_Empenho_Indireto (Pkey, Necessidade_prod_pkey_fkey,"
      " prod_pkey, Empenho_Indireto, Em_Producao, Multiplicador)"
      " SELECT NEWID(), w.top, I.prmi_prod_fkey, trunc(w.qty * I.prmi_qty, 2), 0,"
      " w.mult * I.prmi_qty FROM walk w JOIN Product_Mount_Iten I ON I.prmi_prmo_fkey = w.sheet"
      " LEFT JOIN Product C ON C.prod_pkey = I.prmi_prod_fkey"
      " WHERE COALESCE(btrim(C.prod_prmo_fkey::text), '') = ''");
}

void add_indirect(db::Connection& conn, const RunScope& scope) {
  // Components without a stock row in the warehouse drop out at the join. The run's product list
  // is not applied, so components outside it can gain rows.
  const std::string components =
      "(SELECT E.prod_pkey, SUM(E.Empenho_Indireto) AS total FROM"
      " Report_Necessidade_Compra_Empenho_Indireto E GROUP BY E.prod_pkey) c"
      " JOIN Product P ON P.prod_pkey = c.prod_pkey"
      " JOIN Stock S ON S.stoc_prod_fkey = P.prod_pkey AND S.stoc_almx_fkey = $1";
  // Runs before the insert; afterwards it would also match the new rows and add their total twice.
  conn.execute(
      "UPDATE Report_Necessidade_Compra R SET Empenho_Indireto = R.Empenho_Indireto +"
      " trunc(x.total, 2) FROM (SELECT c.prod_pkey, c.total FROM " +
          components + " WHERE " + kProductConditions + ") x WHERE R.prod_pkey = x.prod_pkey",
      {db::Value(scope.warehouse)});
  conn.execute(
      "INSERT INTO Report_Necessidade_Compra (stoc_pkey, prod_pkey, prod_fact_fkey,"
      " prod_fal3_fkey, prod_bar__code, prod_desc, prod_type, prod_prmo_fkey, prod_prco_fkey,"
      " stoc_actu_qty, stoc_lock_qty, Encomendado, prod_min__qty, prod_max__qty, Necessidade,"
      " Prod_Unit, prod_tipr_fkey, em_producao, dist_preferencial_fkey, Empenho_Indireto,"
      " em_quarentena, stoc_almx_fkey) SELECT S.stoc_pkey, P.prod_pkey, P.prod_fact_fkey,"
      " P.prod_fal3_fkey, P.prod_bar__code, P.prod_desc, P.prod_type,"
      " LEFT(P.prod_prmo_fkey::text, 36), LEFT(P.prod_prco_fkey::text, 36),"
      " COALESCE(S.stoc_actu_qty, 0), COALESCE(S.stoc_lock_qty, 0), " +
          on_order("P.prod_pkey") +
          ", COALESCE(P.prod_min__qty, 0), COALESCE(P.prod_max__qty, 0), 0, P.prod_unit,"
          " P.prod_tipr_fkey, 0, NULL, c.total, 0, $1 FROM " +
          components + " WHERE " + kProductConditions +
          " AND NOT EXISTS (SELECT 1 FROM Report_Necessidade_Compra R WHERE R.prod_pkey ="
          " P.prod_pkey)",
      order_params(scope));
}

void add_indirect_production(db::Connection& conn) {
  // MAX, not SUM, since each row of a component carries the same full balance: 3 rows of 40 mean
  // 40. Rows from list_stock already had theirs from the work table's own pass.
  conn.execute(
      "UPDATE Report_Necessidade_Compra R SET em_producao = R.em_producao + trunc(d.e, 2)"
      " FROM (SELECT prod_pkey, MAX(Em_Producao) AS e FROM"
      " Report_Necessidade_Compra_Empenho_Indireto WHERE Em_Producao > 0 GROUP BY prod_pkey) d"
      " WHERE R.prod_pkey = d.prod_pkey AND R.stoc_almx_fkey IS NOT NULL");
}

void reserve_indirect(db::Connection& conn) {
  // The stock may turn negative here, which is how compute_need then sees a reservation as a need.
  // A second call would subtract again.
  conn.execute(
      "UPDATE Report_Necessidade_Compra SET stoc_actu_qty = stoc_actu_qty - Empenho_Indireto"
      " WHERE Empenho_Indireto <> 0");
}

void apply_minimum_lot(db::Connection& conn) {
  // With a lot of 10, a need of 25 becomes 2 * 10 + 10 = 30; a need of 30 is left out, as the
  // formula would lift it to 40. A later compute_need would undo this.
  conn.execute(
      "UPDATE Report_Necessidade_Compra R SET Necessidade = floor(R.Necessidade /"
      " P.prod_lote_minimo) * P.prod_lote_minimo + P.prod_lote_minimo FROM Product P"
      " WHERE P.prod_pkey = R.prod_pkey AND R.Necessidade > 0 AND P.prod_lote_minimo > 0"
      " AND mod(R.Necessidade, P.prod_lote_minimo) <> 0");
}

void name_preferred_supplier(db::Connection& conn) {
  // A descending sort in PostgreSQL puts nulls first, so without NULLS LAST an undated quotation
  // would win; proq_id settles equal dates. Products without a preferred quotation keep their
  // value.
  conn.execute(
      "UPDATE Report_Necessidade_Compra R SET dist_preferencial_fkey = q.proq_dist_fkey"
      " FROM (SELECT DISTINCT ON (proq_prod_fkey) proq_prod_fkey, proq_dist_fkey"
      " FROM Product_Quotation WHERE proq_preferencial ORDER BY proq_prod_fkey,"
      " proq_data_cotacao DESC NULLS LAST, proq_id DESC NULLS LAST) q"
      " WHERE R.prod_pkey = q.proq_prod_fkey");
}

}  // namespace purchasing::replenishment::store

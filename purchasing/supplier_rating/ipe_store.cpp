/*
 * Reads back what one run of the index calculation wrote to its three report tables, plus two
 * lists that need no run. A read by run key finds rows only once the `ipe_level_*` statement for
 * its table has run under that key. The keys chain the reads: a supplier key from the first list
 * narrows the orders, an order key narrows the products, and all three narrow the level-1 rows.
 */
#include "purchasing/supplier_rating/ipe_store.h"

namespace purchasing {

db::Recordset ipe_supplier_types(db::Connection& conn) {
  return conn.open(
      "SELECT btrim(dity_desc), dity_pkey FROM Distributor_Type ORDER BY dity_desc, dity_pkey");
}

// Sorted by label for display, while `IpeClasses` tests the ranges by descending upper end, so the
// order here doesn't show which of two overlapping ranges wins.
db::Recordset ipe_class_rows(db::Connection& conn) {
  return conn.open(
      "SELECT ripe_pkey, ripe_classificacao_inicio, ripe_classificacao_fim, ripe_classificacao"
      " FROM Report_IPE_Classification ORDER BY ripe_classificacao, ripe_pkey");
}

db::Recordset ipe_run_suppliers(db::Connection& conn, const std::string& run) {
  return conn.open(
      "SELECT btrim(d.dist_code) || ' - ' || btrim(d.dist_desc), btrim(n.rip3_dist_fkey)"
      " FROM Report_IPE_N3 n JOIN Distributor d ON d.dist_pkey = n.rip3_dist_fkey"
      " WHERE n.rip3_run = $1 ORDER BY d.dist_desc, n.rip3_dist_fkey",
      {db::Value(run)});
}

// EXISTS rather than a join, because level 1 holds a row per receipt: an order with three receipts
// still appears once.
db::Recordset ipe_run_orders(db::Connection& conn, const std::string& run,
                             const std::string& supplier_key) {
  return conn.open(
      "SELECT btrim(o.buyo_docu_numb), btrim(o.buyo_pkey) FROM Buy_Order o WHERE EXISTS"
      " (SELECT 1 FROM Report_IPE_N1 n WHERE n.rip1_run = $1 AND n.rip1_buyo_fkey = o.buyo_pkey"
      " AND ($2 = '' OR n.rip1_dist_fkey = $2::citext)) ORDER BY o.buyo_regi_date, o.buyo_pkey",
      {db::Value(run), db::Value(supplier_key)});
}

// The order key has no "any" case here, unlike the supplier key of `ipe_run_orders`.
db::Recordset ipe_run_order_products(db::Connection& conn, const std::string& run,
                                     const std::string& order_key) {
  return conn.open(
      "SELECT btrim(p.prod_bar__code) || ' - ' || btrim(p.prod_desc), btrim(p.prod_pkey)"
      " FROM Product p WHERE EXISTS (SELECT 1 FROM Report_IPE_N1 n WHERE n.rip1_run = $1 AND"
      " n.rip1_buyo_fkey = $2::citext AND n.rip1_prod_fkey = p.prod_pkey)"
      " ORDER BY p.prod_desc, p.prod_pkey",
      {db::Value(run), db::Value(order_key)});
}

// Same join and order as `ipe_run_suppliers`, so the rows and the supplier list run in step.
db::Recordset ipe_level_3_rows(db::Connection& conn, const std::string& run) {
  return conn.open(
      "SELECT d.dist_desc, n.rip3_ipe, n.rip3_ipe_classificacao, n.rip3_dist_fkey"
      " FROM Report_IPE_N3 n JOIN Distributor d ON d.dist_pkey = n.rip3_dist_fkey"
      " WHERE n.rip3_run = $1 ORDER BY d.dist_desc, n.rip3_dist_fkey",
      {db::Value(run)});
}

db::Recordset ipe_level_2_rows(db::Connection& conn, const std::string& run,
                               const std::string& supplier_key) {
  return conn.open(
      "SELECT o.buyo_docu_numb, p.prod_bar__code, p.prod_desc, n.rip2_buoi_qty,"
      " n.rip2_buoi_deli_date::date, n.rip2_ipe, n.rip2_ipe_ponderado, n.rip2_dist_fkey,"
      " n.rip2_prod_fkey, n.rip2_buyo_fkey FROM Report_IPE_N2 n"
      " JOIN Product p ON p.prod_pkey = n.rip2_prod_fkey"
      " JOIN Buy_Order o ON o.buyo_pkey = n.rip2_buyo_fkey"
      " WHERE n.rip2_run = $1 AND ($2 = '' OR n.rip2_dist_fkey = $2::citext)"
      " ORDER BY p.prod_desc, n.rip2_buoi_fkey",
      {db::Value(run), db::Value(supplier_key)});
}

// Open-balance rows of level 1 carry no inbound document or item, so the LEFT JOIN keeps them with
// an empty `fiin_code`, and NULLS LAST puts them after the receipts of the same order number and
// product. The share is stored as a fraction: 40 received of 100 ordered is 0.4 and comes out as
// 40.
db::Recordset ipe_level_1_rows(db::Connection& conn, const std::string& run,
                               const std::string& supplier_key, const std::string& order_key,
                               const std::string& product_key) {
  return conn.open(
      "SELECT o.buyo_docu_numb, p.prod_desc, n.rip1_buoi_qty, n.rip1_buoi_deli_date,"
      " n.rip1_fiin_date, n.rip1_fiit_qty, f.fiin_code, n.rip1_atraso, n.rip1_ipe,"
      " n.rip1_participacao * 100, n.rip1_ipe_ponderado, n.rip1_dist_fkey, n.rip1_prod_fkey,"
      " n.rip1_buyo_fkey, n.rip1_fiin_fkey FROM Report_IPE_N1 n"
      " JOIN Buy_Order o ON o.buyo_pkey = n.rip1_buyo_fkey"
      " JOIN Product p ON p.prod_pkey = n.rip1_prod_fkey"
      " LEFT JOIN Fiscal_Document_In f ON f.fiin_pkey = n.rip1_fiin_fkey"
      " WHERE n.rip1_run = $1 AND ($2 = '' OR n.rip1_dist_fkey = $2::citext)"
      " AND ($3 = '' OR n.rip1_buyo_fkey = $3::citext) AND ($4 = '' OR n.rip1_prod_fkey = "
      "$4::citext)"
      " ORDER BY o.buyo_docu_numb, p.prod_desc, n.rip1_fiit_fkey NULLS LAST, n.rip1_pkey",
      {db::Value(run), db::Value(supplier_key), db::Value(order_key), db::Value(product_key)});
}

}  // namespace purchasing

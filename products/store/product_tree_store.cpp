#include "products/store/product_tree_store.h"

#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"

namespace products {

std::vector<SheetEdge> read_sheet_edges(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey, p.prod_bar__code, c.prod_pkey, c.prod_bar__code,"
      " NULLIF(btrim(c.prod_prmo_fkey), '') IS NOT NULL"
      " FROM Product p"
      " INNER JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = p.prod_prmo_fkey"
      " INNER JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
      " WHERE NULLIF(btrim(p.prod_prmo_fkey), '') IS NOT NULL");
  std::vector<SheetEdge> edges;
  for (; !rs.EOF_(); rs.MoveNext()) {
    edges.push_back(
        {rs.Fields(0).Value().text_or_empty(), vb::Trim(rs.Fields(1).Value().text_or_empty()),
         rs.Fields(2).Value().text_or_empty(), vb::Trim(rs.Fields(3).Value().text_or_empty()),
         rs.Fields(4).Value().to_bool()});
  }
  return edges;
}

void write_tree_levels(db::Connection& conn, const std::vector<std::string>& keys,
                       const std::vector<std::string>& levels) {
  conn.execute(
      "UPDATE Product SET prod_nivel_arvore = 0 WHERE prod_nivel_arvore IS DISTINCT FROM 0"
      " AND prod_pkey <> ALL(string_to_array($1::text, chr(31))::citext[])",
      {db::Value(pack_list(keys))});
  conn.execute(
      "UPDATE Product p SET prod_nivel_arvore = v.l::smallint"
      " FROM unnest(string_to_array($1::text, chr(31)), string_to_array($2::text, chr(31)))"
      " AS v(k, l) WHERE p.prod_pkey = v.k::citext"
      " AND p.prod_nivel_arvore IS DISTINCT FROM v.l::smallint",
      {db::Value(pack_list(keys)), db::Value(pack_list(levels))});
}

std::vector<std::pair<int, long>> tree_levels_to_cost(db::Connection& conn, int start_level) {
  db::Recordset rs = conn.open(
      "SELECT prod_nivel_arvore, count(*) FROM Product"
      " INNER JOIN Product_Mount ON prod_prmo_fkey = prmo_pkey"
      " WHERE prod_nivel_arvore >= $1 AND COALESCE(prmo_ignorar_reprocesso, 0) = 0"
      " GROUP BY prod_nivel_arvore ORDER BY prod_nivel_arvore DESC",
      {db::Value(start_level)});
  std::vector<std::pair<int, long>> levels;
  for (; !rs.EOF_(); rs.MoveNext()) {
    levels.emplace_back(static_cast<int>(rs.Fields(0).Value().to_long()),
                        static_cast<long>(rs.Fields(1).Value().to_long()));
  }
  return levels;
}

void roll_up_tree_level(db::Connection& conn, int level, const TreeLevelRollUp& options) {
  const db::Value lvl(level);
  conn.execute(
      "UPDATE Product_Mount_Iten i SET prmi_unit_cust = c.prod_buy__pric"
      " FROM Product k, Product_Mount m, Product c"
      " WHERE k.prod_nivel_arvore = $1 AND m.prmo_pkey = k.prod_prmo_fkey"
      " AND COALESCE(m.prmo_ignorar_reprocesso, 0) = 0 AND i.prmi_prmo_fkey = k.prod_prmo_fkey"
      " AND c.prod_pkey = i.prmi_prod_fkey",
      {lvl});
  conn.execute(
      "WITH sums AS ("
      " SELECT k.prod_pkey AS key,"
      " round(SUM(COALESCE(c.prod_buy__pric, 0) * COALESCE(i.prmi_qty, 0)), 4) AS s"
      " FROM Product k INNER JOIN Product_Mount m ON m.prmo_pkey = k.prod_prmo_fkey"
      " INNER JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = k.prod_prmo_fkey"
      " INNER JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
      " WHERE k.prod_nivel_arvore = $1 AND COALESCE(m.prmo_ignorar_reprocesso, 0) = 0"
      " AND (NOT $2 OR COALESCE(c.prod_service, 0) = 0)"
      " AND (NOT $3 OR c.prod_fal3_fkey IS DISTINCT FROM '01999999')"
      " GROUP BY k.prod_pkey),"
      " upd AS (UPDATE Product p SET prod_buy__pric = trunc(sums.s, 3),"
      " prod_sell_price = CASE WHEN $4 THEN trunc(sums.s, 2) * (1 + COALESCE(p.prod_gain_perc, 0)"
      " / 100.0) ELSE p.prod_sell_price END,"
      " prod_sell_pric2 = CASE WHEN $4 THEN trunc(sums.s, 2) * (1 + COALESCE(p.prod_gain_per2, 0)"
      " / 100.0) ELSE p.prod_sell_pric2 END,"
      " prod_sell_pric3 = CASE WHEN $4 THEN trunc(sums.s, 2) * (1 + COALESCE(p.prod_gain_per3, 0)"
      " / 100.0) ELSE p.prod_sell_pric3 END,"
      " prod_sell_pric4 = CASE WHEN $4 THEN trunc(sums.s, 2) * (1 + COALESCE(p.prod_gain_per4, 0)"
      " / 100.0) ELSE p.prod_sell_pric4 END"
      " FROM sums WHERE p.prod_pkey = sums.key AND (NOT $5 OR sums.s > 0)"
      " RETURNING p.prod_pkey, sums.s)"
      " INSERT INTO Produto_Custo_Log (prclg_prod_fkey, prclg_data, prclg_cuse_fkey, prclg_custo,"
      " prclg_fonte, prclg_build, prclg_observacoes)"
      " SELECT prod_pkey, GETDATE(), $6, trunc(s, 2), $7, $8, $9 FROM upd ORDER BY prod_pkey",
      {lvl, db::Value(options.skip_services), db::Value(options.skip_direct_sale),
       db::Value(options.sale_price), db::Value(options.skip_zero_cost),
       db::Value(options.user_key), db::Value("Reprocesso de Custo (Atualização Kits)"),
       db::Value(options.build), db::Value("Cls_Product.Calculate_Tree_Level_Cust()")});
}

void clear_unset_tree_levels(db::Connection& conn) {
  conn.execute("UPDATE Product SET prod_nivel_arvore = 0 WHERE prod_nivel_arvore IS NULL");
}

}  // namespace products

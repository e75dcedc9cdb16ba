// The tree level and the cost roll-up of assembled products (members of Cls_Product).
#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "core/app_title.h"
#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/price_logs.h"
#include "products/pricing/product_sheets.h"

namespace products {

namespace {

void report(const ProgressReport& progress, int percent, const std::string& status) {
  if (progress.percent) progress.percent(percent);
  if (progress.status) progress.status(status);
  ui::DoEvents();
}

// The products of the technical sheets as a graph: an edge from each assembled product to each
// component of its sheet.
struct SheetGraph {
  std::vector<std::string> keys;
  std::vector<std::string> codes;
  std::vector<bool> has_sheet;
  std::vector<std::vector<int>> components;
  std::unordered_map<std::string, int> index;

  int node(const std::string& key, const std::string& code, bool sheet) {
    const auto [it, added] = index.try_emplace(fold_key(key), static_cast<int>(keys.size()));
    if (added) {
      keys.push_back(vb::Trim(key));
      codes.push_back(code);
      has_sheet.push_back(sheet);
      components.emplace_back();
    }
    return it->second;
  }
};

SheetGraph read_graph(db::Connection& conn) {
  SheetGraph g;
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey, p.prod_bar__code, c.prod_pkey, c.prod_bar__code,"
      " NULLIF(btrim(c.prod_prmo_fkey), '') IS NOT NULL"
      " FROM Product p"
      " INNER JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = p.prod_prmo_fkey"
      " INNER JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
      " WHERE NULLIF(btrim(p.prod_prmo_fkey), '') IS NOT NULL");
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int parent = g.node(rs.Fields(0).Value().text_or_empty(),
                              vb::Trim(rs.Fields(1).Value().text_or_empty()), true);
    const int child =
        g.node(rs.Fields(2).Value().text_or_empty(), vb::Trim(rs.Fields(3).Value().text_or_empty()),
               rs.Fields(4).Value().to_bool());
    g.components[parent].push_back(child);
  }
  return g;
}

// Longest-path levels in topological order: each product is visited once, whatever the number
// of paths that reach it. An assembled component is one level below its assembly; a plain
// component gets a level only below an assembled component. Nodes left unvisited lie on a
// cycle (or below one): `cycle` gets one of them.
std::vector<int> levels_of(const SheetGraph& g, int* cycle) {
  const int n = static_cast<int>(g.keys.size());
  std::vector<int> indegree(n, 0), level(n, 0);
  for (const std::vector<int>& cs : g.components) {
    for (int c : cs) ++indegree[c];
  }
  std::deque<int> ready;
  for (int i = 0; i < n; ++i) {
    if (indegree[i] == 0) ready.push_back(i);
  }
  int visited = 0;
  while (!ready.empty()) {
    const int p = ready.front();
    ready.pop_front();
    ++visited;
    for (int c : g.components[p]) {
      if (level[p] >= 1 || g.has_sheet[c]) level[c] = std::max(level[c], level[p] + 1);
      if (--indegree[c] == 0) ready.push_back(c);
    }
  }
  *cycle = -1;
  if (visited < n) {
    // Every product left has a predecessor left: walk up through them until one repeats,
    // which lies on the cycle.
    std::vector<int> parent(n, -1);
    for (int p = 0; p < n; ++p) {
      if (indegree[p] == 0) continue;
      for (int c : g.components[p]) {
        if (indegree[c] > 0) parent[c] = p;
      }
    }
    int at = 0;
    while (indegree[at] == 0) ++at;
    std::vector<bool> seen(n, false);
    while (!seen[at]) {
      seen[at] = true;
      at = parent[at];
    }
    *cycle = at;
  }
  return level;
}

}  // namespace

bool Cls_Product::Calculate_Tree_Level(const ProgressReport& progress) {
  report(progress, 0, "Preparando...");
  db::Connection& conn = Session().Connection();
  const SheetGraph graph = read_graph(conn);
  int cycle = -1;
  const std::vector<int> level = levels_of(graph, &cycle);
  if (cycle >= 0) {
    const std::string& code = graph.codes[cycle].empty() ? graph.keys[cycle] : graph.codes[cycle];
    ui::MsgBox("A ficha técnica do produto [" + code +
                   "] contém o próprio produto, diretamente ou através de seus componentes. "
                   "Corrija a ficha técnica; os níveis da árvore não foram recalculados.",
               ui::vbExclamation, core::kAppTitle);
    return false;
  }
  std::vector<std::string> keys, levels;
  for (std::size_t i = 0; i < graph.keys.size(); ++i) {
    if (level[i] > 0) {
      keys.push_back(graph.keys[i]);
      levels.push_back(std::to_string(level[i]));
    }
  }
  report(progress, 50, "Finalizando...");
  Marn_Generic::TransactionScope tx("Cls_Product.Calculate_Tree_Level()");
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
  tx.commit();
  report(progress, 100, "Concluído!");
  return true;
}

void Cls_Product::Calculate_Tree_Level_Cust(const ProgressReport& progress,
                                            const TreeCostOptions& options) {
  report(progress, 0, "Preparando...");
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Product.Calculate_Tree_Level_Cust()");
  db::Recordset rs = conn.open(
      "SELECT prod_nivel_arvore, count(*) FROM Product"
      " INNER JOIN Product_Mount ON prod_prmo_fkey = prmo_pkey"
      " WHERE prod_nivel_arvore >= $1 AND COALESCE(prmo_ignorar_reprocesso, 0) = 0"
      " GROUP BY prod_nivel_arvore ORDER BY prod_nivel_arvore DESC",
      {db::Value(options.start_level)});
  std::vector<std::pair<int, long>> levels;
  long total = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    levels.emplace_back(static_cast<int>(rs.Fields(0).Value().to_long()),
                        static_cast<long>(rs.Fields(1).Value().to_long()));
    total += levels.back().second;
  }
  long done = 0;
  for (const auto& [level, count] : levels) {
    if (!options.replacement_cost) break;
    const db::Value lvl(level);
    // Each item keeps the cost its component has now; components of a level are all deeper,
    // so they were costed before it.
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
         db::Value(Session().UserKey), db::Value("Reprocesso de Custo (Atualização Kits)"),
         db::Value(log_build_text()), db::Value("Cls_Product.Calculate_Tree_Level_Cust()")});
    done += count;
    report(progress, static_cast<int>(done * 100 / std::max(total, 1L)),
           "Processando estrutura " + std::to_string(done) + " de " + std::to_string(total));
  }
  report(progress, 100, "Finalizando...");
  conn.execute("UPDATE Product SET prod_nivel_arvore = 0 WHERE prod_nivel_arvore IS NULL");
  tx.commit();
  report(progress, 100, "Concluído!");
}

}  // namespace products

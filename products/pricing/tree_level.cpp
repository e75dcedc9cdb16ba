// The tree level and the cost roll-up of assembled products (members of Cls_Product).
#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/store/price_logs.h"
#include "products/store/product_sheets.h"
#include "products/store/product_tree_store.h"

namespace products {

namespace {

void report(const ProgressReport& progress, int percent, const std::string& status) {
  if (progress.percent) progress.percent(percent);
  if (progress.status) progress.status(status);
  vb::DoEvents();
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
  for (const SheetEdge& e : read_sheet_edges(conn)) {
    const int parent = g.node(e.parent_key, e.parent_code, true);
    const int child = g.node(e.child_key, e.child_code, e.child_has_sheet);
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
    vb::MsgBox("A ficha técnica do produto [" + code +
                   "] contém o próprio produto, diretamente ou através de seus componentes. "
                   "Corrija a ficha técnica; os níveis da árvore não foram recalculados.",
               vb::vbExclamation, core::kAppTitle);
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
  write_tree_levels(conn, keys, levels);
  tx.commit();
  report(progress, 100, "Concluído!");
  return true;
}

void Cls_Product::Calculate_Tree_Level_Cust(const ProgressReport& progress,
                                            const TreeCostOptions& options) {
  report(progress, 0, "Preparando...");
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Product.Calculate_Tree_Level_Cust()");
  const std::vector<std::pair<int, long>> levels = tree_levels_to_cost(conn, options.start_level);
  long total = 0;
  for (const auto& entry : levels) total += entry.second;
  TreeLevelRollUp roll_up{options.skip_services,  options.skip_direct_sale, options.sale_price,
                          options.skip_zero_cost, Session().UserKey,        log_build_text()};
  long done = 0;
  for (const auto& [level, count] : levels) {
    if (!options.replacement_cost) break;
    roll_up_tree_level(conn, level, roll_up);
    done += count;
    report(progress, static_cast<int>(done * 100 / std::max(total, 1L)),
           "Processando estrutura " + std::to_string(done) + " de " + std::to_string(total));
  }
  report(progress, 100, "Finalizando...");
  clear_unset_tree_levels(conn);
  tx.commit();
  report(progress, 100, "Concluído!");
}

}  // namespace products

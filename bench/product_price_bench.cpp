// The product cost core's goals, on 10,000 products of which 2,000 are kits four levels deep,
// each kit above the lowest holding four kits of the level below (shared by many kits, so the
// number of paths grows as 4^depth) and four plain products, and an inbound document of 500
// items:
// - UpdatePrice for the document's 500 entries (cost, ten prices from the markups, eleven log
//   rows each, the items' flag) within 2x of the same rows written batched in one transaction;
//   UpdatePrice itself sends a fixed handful of statements for the whole list (two reads, the
//   cost and price logs, one UPDATE per repetition of a product, the items' flag), far below
//   4 per entry;
// - the tree level of every product within 2x of a recursive CTE over (product, level) pairs
//   and one bulk UPDATE, whose cost does not grow with the number of paths.
// Every case runs inside a transaction that is rolled back, so each iteration sees the same rows.
// The readjustment preview and the price-list decision are in product_price_readjust_cases.cpp.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "products/pricing/Cls_Product.h"

namespace {

constexpr int kItems = 500;

struct Fixture {
  ui_test::TestHost host;

  Fixture() {
    bench_support::use_database(bench_support::new_database());
    Session().UserKey = "0000000001";
    Session().BuildText = "13/01/2026 - 12:30 - VERSÃO: 5.0.1";
    db::Connection& c = Session().Connection();
    c.execute_script(
        // 8,000 plain products P1..P8000 with ten markups.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric,"
        " prod_gain_perc, prod_gain_per2, prod_gain_per3, prod_gain_per4, prod_gain_per5,"
        " prod_gain_per6, prod_gain_per7, prod_gain_per8, prod_gain_per9, prod_gain_per10)"
        " SELECT 'P' || n, 'P' || n, 'Produto ' || n, n % 97 + 1, 10, 20, 30, 40, 50, 60, 70,"
        " 80, 90, 100 FROM generate_series(1, 8000) n;"
        // 2,000 kits K<level>_<n>, 500 per level 0 (top) to 3 (lowest).
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey)"
        " SELECT 'K' || l || '_' || n, 'K' || l || '_' || n, 'Kit', 'S' || l || '_' || n"
        " FROM generate_series(0, 3) l, generate_series(1, 500) n;"
        "INSERT INTO Product_Mount (prmo_pkey) SELECT 'S' || l || '_' || n"
        " FROM generate_series(0, 3) l, generate_series(1, 500) n;"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) SELECT 'I' || l || '_' || n || '_' || j, 'S' || l || '_' || n,"
        " CASE WHEN l < 3 AND j <= 4 THEN 'K' || (l + 1) || '_' || ((n * 7 + j * 131) % 500 + 1)"
        " ELSE 'P' || ((l * 500 + n) * 4 + j) % 8000 + 1 END, 2, j"
        " FROM generate_series(0, 3) l, generate_series(1, 500) n, generate_series(1, 8) j;"
        // The inbound document: one item per product P1..P500.
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('DOC', '1');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_qty)"
        " SELECT 'DOC', 'P' || n, 1 FROM generate_series(1, 500) n;"
        "ANALYZE;");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_UpdatePrice_BareBatched(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    c.execute(
        "UPDATE Product SET prod_last_fiin_cust = 12.5 + n % 10, prod_last_fiin_date = now(),"
        " prod_buy__pric = 12.5 + n % 10, prod_upda_date = now(), prod_cuse_fkey = '0000000001',"
        " prod_expo_date = NULL, prod_sell_price = (12.5 + n % 10) * 1.1,"
        " prod_sell_pric2 = (12.5 + n % 10) * 1.2, prod_sell_pric3 = (12.5 + n % 10) * 1.3,"
        " prod_sell_pric4 = (12.5 + n % 10) * 1.4, prod_sell_pric5 = (12.5 + n % 10) * 1.5,"
        " prod_sell_pric6 = (12.5 + n % 10) * 1.6, prod_sell_pric7 = (12.5 + n % 10) * 1.7,"
        " prod_sell_pric8 = (12.5 + n % 10) * 1.8, prod_sell_pric9 = (12.5 + n % 10) * 1.9,"
        " prod_sell_pric10 = (12.5 + n % 10) * 2"
        " FROM generate_series(1, 500) n WHERE prod_pkey = 'P' || n");
    c.execute(
        "INSERT INTO Produto_Custo_Log (prclg_prod_fkey, prclg_data, prclg_cuse_fkey, prclg_custo,"
        " prclg_fonte, prclg_build, prclg_observacoes) SELECT 'P' || n, now(), '0000000001',"
        " 12.5 + n % 10, 'Tela de Entrada de Documentos', 'VoqMarn - 13/01/2026 - 12:30',"
        " 'Cls_Product_Price.UpdatePrice()' FROM generate_series(1, 500) n");
    c.execute(
        "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_data, prplg_cuse_fkey, prplg_preco,"
        " prplg_lista, prplg_fonte, prplg_build, prplg_observacoes) SELECT 'P' || n, now(),"
        " '0000000001', (12.5 + n % 10) * (1 + l / 10.0), l, 'Tela de Entrada de Documentos',"
        " 'VoqMarn - 13/01/2026 - 12:30', 'Cls_Product_Price.UpdatePrice()'"
        " FROM generate_series(1, 500) n, generate_series(1, 10) l");
    c.execute("UPDATE Fiscal_Document_In_Item SET fiit_upda_cust = 1 WHERE fiit_fiin_fkey = 'DOC'");
    c.rollback();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_UpdatePrice_BareBatched)->Unit(benchmark::kMillisecond);

void BM_UpdatePrice(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    products::Cls_Product product;
    products::Cls_Product_Price& list = product.Product_Price;
    list.Last_Fiin_Date(vb::DateTime::from_parts(2026, 3, 2));
    for (int n = 1; n <= kItems; ++n) {
      list.AddProduct("P" + std::to_string(n), vb::Currency::from_raw(125000 + n % 10 * 10000), 1,
                      "DOC", true, true);
    }
    list.UpdatePrice(false, "Tela de Entrada de Documentos");
    c.rollback();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_UpdatePrice)->Unit(benchmark::kMillisecond);

void BM_TreeLevel_RecursiveCte(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    c.execute(
        "WITH RECURSIVE edges AS ("
        " SELECT p.prod_pkey AS parent, c.prod_pkey AS child,"
        " c.prod_prmo_fkey IS NOT NULL AS child_sheet FROM Product p"
        " JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = p.prod_prmo_fkey"
        " JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey WHERE p.prod_prmo_fkey IS NOT NULL),"
        " lv(k, l) AS (SELECT child, 1 FROM edges WHERE child_sheet"
        " UNION SELECT e.child, lv.l + 1 FROM lv JOIN edges e ON e.parent = lv.k),"
        " m AS (SELECT k, max(l) AS l FROM lv GROUP BY k)"
        " UPDATE Product p SET prod_nivel_arvore = COALESCE(m.l, 0) FROM Product q"
        " LEFT JOIN m ON m.k = q.prod_pkey WHERE p.prod_pkey = q.prod_pkey");
    c.rollback();
  }
}
BENCHMARK(BM_TreeLevel_RecursiveCte)->Unit(benchmark::kMillisecond);

void BM_TreeLevel(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    products::Cls_Product product;
    if (!product.Calculate_Tree_Level()) state.SkipWithError("levels refused");
    c.rollback();
  }
}
BENCHMARK(BM_TreeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

// The session on the benchmark database, for the cases of the other files.
void product_price_fixture() { fixture(); }

BENCHMARK_MAIN();

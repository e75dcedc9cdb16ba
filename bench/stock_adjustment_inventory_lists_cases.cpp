// The inventory's lists of 5,000 products, each against one statement prepared once through
// libpq and read whole:
// - the count detail of a posted count (its lines beside the posting's figures), loaded into
//   the screen's grid, against its bare SELECT: goal 1.5x;
// - the differences of those lines against today's stock, against one LATERAL query of each
//   product's last kardex row: goal 1.5x;
// - the comparison of two counts and two warehouses, tabulated into the query's grid, against
//   one set-based pivot of the same figures: goal 2x.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "stock/inventory/inventory_store.h"
#include "stock/screens/adjustment/frmInventory_Qry.h"
#include "stock/screens/inventory/frmInventory_Detail.h"

namespace {

constexpr int kListed = 5000;

db::ConnectionParams g_list_params;
std::string g_first, g_second;  // two processes over the products L1 .. L5000

std::string listed_process(const std::string& name, double qty) {
  db::Connection& conn = Session().Connection();
  const std::string key = stock::inventory::create_process(
      conn, {name, vb::DateTime::from_parts(2026, 1, 1), "LW1", "M", false});
  // Counted and posted: the posting's balance, movement and the reset row recorded.
  conn.execute(
      "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_coun_qty, ivt1_custo,"
      " ivt1_memo, ivt1_cuse_fkey, ivt1_data_regi, ivt1_coun_date, ivt1_upda_date,"
      " ivt1_upda_qty, ivt1_upda_moty_fkey) SELECT $1, 'L' || n, $2::numeric + n % 5, 2, '',"
      " '0000000001', timestamp '2026-01-02', timestamp '2026-01-02', timestamp '2026-01-03',"
      " n % 7, '01LINV' FROM generate_series(1, $3::int) n",
      {db::Value(key), db::Value(qty), db::Value(kListed)});
  return key;
}

struct ListFixture {
  ListFixture() {
    g_list_params = bench_support::new_database();
    bench_support::use_database(g_list_params);
    bench_support::sign_in();
    const std::string n = std::to_string(kListed);
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('LW1', 'Principal'),"
        " ('LW2', 'Filial');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_inventario) VALUES ('01LINV', 'LINV', 'Inventário', 'E', 1, 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) SELECT 'L' || g,"
        " 'L' || g, 'Produto ' || g, '2' FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'L' || g, w, g % 9, g % 2 FROM generate_series(1, " +
        n +
        ") g, (VALUES ('LW1'), ('LW2')) v(w);"
        // Each product's history in the warehouse: four rows, the last one today's balance.
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
        " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
        " kard_cuse_fkey) SELECT timestamp '2025-06-01' + k * interval '20 days', '01LINV', 'E',"
        " 'L' || g, 1, k + g % 3, 0, 2, 2 + k, 'LW1', '0000000001' FROM generate_series(1, " +
        n + ") g, generate_series(1, 4) k;");
    g_first = listed_process("Listas A", 3);
    g_second = listed_process("Listas B", 4);
    Session().Connection().execute("ANALYZE");
  }
};

void list_fixture() {
  static ListFixture f;
  bench_support::use_database(g_list_params);
}

// The count detail's grid, as the console opens it on the first process.
stock::frmInventory_Detail& detail(ui_test::TestHost&) {
  auto* f = new stock::frmInventory_Detail();
  f->Load();
  f->SetInv_Pkey(g_first);
  f->optContagem[0].SetValue(true);
  f->chkAtivo.SetValue(0);
  f->chkDescartavel.SetValue(0);
  f->Show();
  return *f;
}

void BM_CountDetail5000(benchmark::State& state) {
  list_fixture();
  ui_test::TestHost host;
  stock::frmInventory_Detail& f = detail(host);
  bench_support::measure_against_statement(
      state, g_list_params,
      "SELECT btrim(pr.prod_bar__code), btrim(pr.prod_desc), c.ivt1_coun_qty, c.ivt1_custo,"
      " c.ivt1_coun_qty * c.ivt1_custo, c.ivt1_data_regi, c.ivt1_coun_date, c.ivt1_upda_date,"
      " c.ivt1_upda_qty, c.ivt1_upda_qty - c.ivt1_coun_qty, (c.ivt1_coun_qty * c.ivt1_custo) -"
      " (c.ivt1_upda_qty * (SELECT k.kard_custo_medio FROM Kardex k WHERE k.kard_pkey = CASE WHEN"
      " btrim(c.ivt1_reset_kard_fkey) ~ '^[0-9]{1,18}$' THEN btrim(c.ivt1_reset_kard_fkey)::bigint"
      " END)), m.moty_tipo, COALESCE(c.ivt1_memo, ''), c.ivt1_pkey,"
      " pr.prod_pkey FROM Inventory_Count_1 c JOIN Product pr ON pr.prod_pkey = c.ivt1_prod_fkey"
      " JOIN VOQ_User u ON u.cuse_pkey = c.ivt1_cuse_fkey LEFT JOIN Moviment_Type m ON"
      " m.moty_pkey = c.ivt1_upda_moty_fkey WHERE c.ivt1_inve_fkey = $1 ORDER BY pr.prod_desc,"
      " pr.prod_pkey",
      {db::Value(g_first)}, [&] { f.Load_Grid(); });
  if (f.rptProduct.Records().Count() != kListed) state.SkipWithError("the detail is not whole");
  f.Unload();
}
BENCHMARK(BM_CountDetail5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CountDifferences5000(benchmark::State& state) {
  list_fixture();
  ui_test::TestHost host;
  stock::frmInventory_Detail& f = detail(host);
  f.Load_Grid();
  bench_support::measure_against_statement(
      state, g_list_params,
      "SELECT c.ivt1_prod_fkey, k.kard_custo_medio, k.balance FROM Inventory_Count_1 c CROSS"
      " JOIN LATERAL (SELECT kard_custo_medio, kard_actu_qtde + kard_lock_qtde AS balance FROM"
      " Kardex WHERE kard_prod_fkey = c.ivt1_prod_fkey AND kard_almx_fkey = 'LW1' AND kard_data"
      " <= now() ORDER BY kard_data DESC, kard_orde DESC LIMIT 1) k WHERE c.ivt1_inve_fkey = $1",
      {db::Value(g_first)}, [&] {
        host.answer(ui::vbYes);
        f.cmdDiferencas_Click();
      });
  f.Unload();
}
BENCHMARK(BM_CountDifferences5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Comparison5000(benchmark::State& state) {
  list_fixture();
  ui_test::TestHost host;
  auto* f = new stock::frmInventory_Qry();
  f->Show();
  for (const std::string& key : {g_first, g_second})
    ui::add_keyed(f->cboInvt_Selecionado, key, key);
  for (const char* w : {"LW1", "LW2"}) ui::add_keyed(f->cboAlmx_Selecionado, w, w);
  bench_support::measure_against_statement(
      state, g_list_params,
      "WITH c AS (SELECT ivt1_prod_fkey AS prod, MAX(ivt1_coun_qty) FILTER (WHERE"
      " ivt1_inve_fkey = $1) AS c1, MAX(ivt1_coun_qty) FILTER (WHERE ivt1_inve_fkey = $2) AS c2"
      " FROM Inventory_Count_1 WHERE ivt1_inve_fkey IN ($1, $2) GROUP BY 1), s AS (SELECT"
      " stoc_prod_fkey AS prod, SUM(stoc_lock_qty) AS r, SUM(stoc_actu_qty) FILTER (WHERE"
      " stoc_almx_fkey = 'LW1') AS a1, SUM(stoc_actu_qty) FILTER (WHERE stoc_almx_fkey = 'LW2')"
      " AS a2 FROM Stock WHERE stoc_almx_fkey IN ('LW1', 'LW2') GROUP BY 1) SELECT"
      " btrim(p.prod_bar__code), p.prod_desc, p.prod_pkey, COALESCE(s.r, 0), COALESCE(c.c1, 0),"
      " COALESCE(c.c2, 0), COALESCE(s.a1, 0), COALESCE(s.a2, 0) FROM Product p LEFT JOIN c ON"
      " c.prod = p.prod_pkey LEFT JOIN s ON s.prod = p.prod_pkey WHERE c.prod IS NOT NULL OR"
      " s.a1 <> 0 OR s.a2 <> 0 ORDER BY p.prod_desc, p.prod_pkey",
      {db::Value(g_first), db::Value(g_second)}, [&] { f->Tabular_Comparativo(); });
  if (f->rptInv.Records().Count() != kListed) state.SkipWithError("the comparison is not whole");
  f->Unload();
}
BENCHMARK(BM_Comparison5000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The cost-centre tree of 2,000 classified cost centres: the tree's one ordered query with the
// parents found and inactivity carried down (store), and the same with the tree view filled
// (dialog), against one bare ordered SELECT of the same rows with every value read. Goal: the
// store within 1.5x of the bare SELECT. Adding a node (its code under the numbering lock, then
// one insert computing classification and order: three statements in one transaction) is
// measured against one bare INSERT of a row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/cost_centre/cost_centre_store.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico_Add.h"

namespace {

constexpr const char* kBareSelect =
    "SELECT acco_pkey, acco_classificacao, acco_desc, acco_inativo FROM Account"
    " WHERE acco_classificacao IS NOT NULL ORDER BY acco_classificacao_ordem NULLS FIRST,"
    " acco_pkey";

struct Fixture {
  ui_test::TestHost host;

  Fixture() {
    bench_support::use_database(bench_support::new_database());
    Session().CompanyCode = "01";
    Session().SiteCode = "001";
    // 20 top-level centres, 10 children each, 9 grandchildren under each child but the last
    // twenty, which get 8: 20 + 200 + 1,780 = 2,000 rows, parents before children; every 50th
    // inactive.
    Session().Connection().execute_script(
        "CREATE TEMP TABLE seed AS"
        " SELECT t::text AS c, 1 AS lvl, t AS a, 0 AS b, 0 AS g FROM generate_series(1, 20) t"
        " UNION ALL SELECT t || '.' || s, 2, t, s, 0 FROM generate_series(1, 20) t,"
        " generate_series(1, 10) s"
        " UNION ALL SELECT t || '.' || s || '.' || g, 3, t, s, g FROM generate_series(1, 20) t,"
        " generate_series(1, 10) s, generate_series(1, 9) g WHERE (t - 1) * 10 + s <= 180 OR g <= "
        "8;"
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_classificacao,"
        " acco_classificacao_ordem, acco_inativo)"
        " SELECT '01001' || lpad(n::text, 4, '0'), lpad(n::text, 4, '0'), 'Centro ' || c, c, n,"
        " CASE WHEN n % 50 = 0 THEN 1 ELSE 0 END"
        " FROM (SELECT c, row_number() OVER (ORDER BY lvl, a, b, g) AS n FROM seed) x"
        " WHERE n <= 2000;"
        "ANALYZE Account;");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_BareOrderedSelect(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    db::Recordset rs = Session().Connection().open(kBareSelect);
    long n = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(rs.Fields(i).Value().text_or_empty());
      ++n;
    }
    state.counters["rows"] = static_cast<double>(n);
  }
}
BENCHMARK(BM_BareOrderedSelect)->Unit(benchmark::kMillisecond);

void BM_TreeStoreLoad(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    auto rows = registers::cost_centres::load_tree(false);
    state.counters["rows"] = static_cast<double>(rows.size());
  }
}
BENCHMARK(BM_TreeStoreLoad)->Unit(benchmark::kMillisecond);

void BM_TreeDialogLoad(benchmark::State& state) {
  fixture();
  frmAccount_Hierarquico form;
  form.SetShowModal(true);
  form.Load();
  for (auto _ : state) {
    form.Load_Tree();
    state.counters["nodes"] = form.trvNodes.Count();
  }
}
BENCHMARK(BM_TreeDialogLoad)->Unit(benchmark::kMillisecond);

void BM_AddNode(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    registers::cost_centres::add_node("3.4", "Novo", "");
  }
}
BENCHMARK(BM_AddNode)->Unit(benchmark::kMillisecond)->Iterations(200);

long bare_rows = 0;  // keys of the bare inserts, across repetitions

void BM_BareInsert(benchmark::State& state) {
  fixture();
  long& n = bare_rows;
  for (auto _ : state) {
    Session().Connection().execute(
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc) VALUES ($1, 'X', 'Novo')",
        {db::Value("BARE" + std::to_string(++n))});
  }
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

// The product mass change's goals: 1,000 products given the same register columns and a price
// list with its markup recomputed, their price log written, in one transaction, within 2x of
// the same UPDATE and log INSERT prepared through libpq and run per product in one transaction.
// Every iteration is rolled back, so each sees the same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "products/store/product_mass_change_store.h"

namespace {

constexpr int kProducts = 1000;

db::ConnectionParams fixture() {
  static db::ConnectionParams params = [] {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_pre_preco_venda)"
        " SELECT 'M' || n, 'M' || n, 'Produto ' || n, n % 50 + 1 FROM generate_series(1, 1000) n;"
        "ANALYZE Product;");
    return p;
  }();
  bench_support::use_database(params);
  return params;
}

void BM_MassChange_1000(benchmark::State& state) {
  const db::ConnectionParams params = fixture();
  std::vector<std::string> keys;
  for (int n = 1; n <= kProducts; ++n) keys.push_back("M" + std::to_string(n));
  products::mass_change::Change change;
  change.product_group = true;
  change.columns = {{"prod_memo", products::mass_change::ColumnValue::Kind::Text, "nota"},
                    {"prod_defa_tax1", products::mass_change::ColumnValue::Kind::Number, "18"}};
  change.prices = {{1, vb::Currency::from_double(12.5), true}};
  db::Connection& c = Session().Connection();
  bench_support::BareConnection bare(params);
  bare.prepare("upd",
               "UPDATE Product SET prod_expo_date = NULL, prod_upda_date = now(), prod_cuse_fkey"
               " = $2, prod_memo = $3, prod_defa_tax1 = $4::numeric, prod_sell_price = $5::numeric,"
               " prod_gain_perc = CASE WHEN prod_pre_preco_venda > 0 THEN (($5::numeric /"
               " prod_pre_preco_venda) - 1) * 100.0 ELSE 0 END WHERE prod_pkey = $1");
  bare.prepare("log",
               "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_data, prplg_cuse_fkey,"
               " prplg_preco, prplg_lista, prplg_fonte, prplg_build, prplg_observacoes)"
               " VALUES ($1, now(), $2, $3::numeric, 1, 'x', 'x', 'x')");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        products::mass_change::apply(c, keys, change);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        for (const std::string& k : keys) {
          PQclear(
              bare.exec("upd", {k.c_str(), "0000000001", "nota", "18", "12.5"}, PGRES_COMMAND_OK));
          PQclear(bare.exec("log", {k.c_str(), "0000000001", "12.5"}, PGRES_COMMAND_OK));
        }
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_MassChange_1000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The situation check reads the 1,000 listed products' codes and descriptions in one SELECT,
// in list order, against the same statement prepared through libpq.
void BM_SituationCheck_1000(benchmark::State& state) {
  const db::ConnectionParams params = fixture();
  std::vector<std::string> keys;
  std::string list = "{";
  for (int n = 1; n <= kProducts; ++n) {
    keys.push_back("M" + std::to_string(n));
    list += (n > 1 ? "," : "") + keys.back();
  }
  list += "}";
  bench_support::measure_against_statement(
      state, params,
      "SELECT p.prod_pkey, p.prod_bar__code, p.prod_desc FROM unnest($1::citext[]) WITH"
      " ORDINALITY AS k(key, o) JOIN Product p ON p.prod_pkey = k.key ORDER BY k.o",
      {db::Value(list)}, [&] {
        benchmark::DoNotOptimize(
            products::mass_change::product_labels(Session().Connection(), keys));
      });
}
BENCHMARK(BM_SituationCheck_1000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// The supplier benchmarks. Here: the delivery-time index over a year on 50,000 suppliers and
// 1,000,000 purchase-order lines (each received once, one in five short), as the index window
// runs it (its last run replaced by the new one in one transaction, three levels written),
// within 2x of the same computation as one set-based statement prepared through bare libpq.
// The record and browser cases live in supplier_*_cases.cpp beside this file.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"
#include "platform/vb/dates.h"
#include "purchasing/supplier_rating/ipe_calculation.h"

namespace {

// The data's size; VOQ_BENCH_IPE_LINES sets a smaller one (suppliers in proportion) for a
// machine short of disk.
int ipe_lines() {
  const char* lines = std::getenv("VOQ_BENCH_IPE_LINES");
  return lines && std::atoi(lines) >= 1000 ? std::atoi(lines) : 1000000;
}
const int kIpeLines = ipe_lines();
const int kIpeSuppliers = kIpeLines / 20;

// The index of every supplier as one statement: receipts in the period, the other receipts of
// the same items, the open balances, then items and suppliers; written to a temporary table.
constexpr const char* kBareIpe = R"(
INSERT INTO bare_ipe (dist, ipe)
WITH rec AS (
  SELECT o.buyo_dist_fkey AS dist, i.buoi_pkey AS buoi, i.buoi_qty - i.buoi_canc_qty AS q,
    i.buoi_data_entrega_orig_forn AS deli, fi.fiit_pkey AS fiit, fi.fiit_qty AS qty,
    f.fiin_in___date AS entered,
    GREATEST(COALESCE(f.fiin_date::date - i.buoi_data_entrega_orig_forn::date, 0), 0) AS delay
  FROM Fiscal_Document_In_Item_Buy_Order_Item l
  JOIN Fiscal_Document_In_Item fi ON fi.fiit_pkey = l.fioi_fiit_fkey
  JOIN Fiscal_Document_In f ON f.fiin_pkey = fi.fiit_fiin_fkey
  JOIN Buy_Order_Iten i ON i.buoi_pkey = l.fioi_buoi_fkey
  JOIN Buy_Order o ON o.buyo_pkey = i.buoi_buyo_fkey
  JOIN Distributor d ON d.dist_pkey = f.fiin_dist_fkey
  WHERE i.buoi_qty - i.buoi_canc_qty > 0),
scored AS (SELECT DISTINCT buoi FROM rec WHERE entered >= $1::date AND entered < $2::date + 1),
l1 AS (SELECT r.* FROM rec r JOIN scored s ON s.buoi = r.buoi),
items AS (
  SELECT buoi, max(dist) AS dist, max(q) AS q, max(deli) AS deli, sum(qty) AS delivered,
    sum((qty::float8 / q::float8) * (100 - $3::float8 * delay)) AS receipts
  FROM l1 GROUP BY buoi),
l2 AS (
  SELECT dist, q, LEAST(receipts + CASE WHEN q > delivered THEN ((q - delivered)::float8 /
    q::float8) * (100 - $3::float8 * GREATEST(COALESCE(CURRENT_DATE - deli::date, 0), 0))
    ELSE 0 END, 100) AS ipe FROM items)
SELECT dist, round(sum(q::float8 * ipe / total)::numeric, 2)
FROM (SELECT l2.*, sum(q) OVER (PARTITION BY dist)::float8 AS total FROM l2) x GROUP BY dist)";

struct IpeFixture {
  db::ConnectionParams params;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  purchasing::IpeParameters year;
  std::string run;

  IpeFixture() {
    auto& cluster = voq::test::TestCluster::current();
    params = cluster.params(cluster.create_database());
    use();
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_stat)"
        " SELECT '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'FORNECEDOR ' || n, 'SP'"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey)"
        " SELECT 'PO' || n, n::text, '01' || lpad((n % {0} + 1)::text, 6, '0')"
        " FROM generate_series(1, {1} / 5) n;"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_date,"
        " fiin_in___date) SELECT 'NF' || n, n::text, '01' || lpad((n % {0} + 1)::text, 6, '0'),"
        " CURRENT_DATE - (n % 360) - (n % 3), CURRENT_DATE - (n % 360)"
        " FROM generate_series(1, {1} / 5) n;"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_canc_qty, buoi_data_entrega_orig_forn) SELECT 'BI' || n, 'PO' || (n / 5 + 1),"
        " 'P' || (n % 1000), 10, 0, CURRENT_DATE - ((n / 5 + 1) % 360) - 4 + (n / 5 + 1) % 9"
        " FROM generate_series(0, {1} - 1) n;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_qty)"
        " SELECT 'FI' || n, 'NF' || (n / 5 + 1), CASE WHEN n % 5 = 0 THEN 8 ELSE 10 END"
        " FROM generate_series(0, {1} - 1) n;"
        "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey)"
        " SELECT 'FI' || n, 'BI' || n FROM generate_series(0, {1} - 1) n;"
        "CREATE TABLE bare_ipe (dist citext, ipe numeric(19,2));"
        "ANALYZE;",
        kIpeSuppliers, kIpeLines));
    year.start = vb::DateAdd("d", -365, vb::Date());
    year.end = vb::Date();
    year.points_per_day = 2;
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
    PGresult* r = PQprepare(raw, "bare_ipe", kBareIpe, 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
      std::abort();
    }
    PQclear(r);
  }
  void use() {
    if (Session().has_connection() && Session().Connection().params().database == params.database)
      return;
    Session().set_connection(std::make_unique<db::Connection>(params));
  }
  void command(const char* sql) { PQclear(PQexec(raw, sql)); }
};

IpeFixture& ipe_fixture() {
  static IpeFixture f;
  f.use();
  return f;
}

void BM_SupplierIpeYear_BareSql(benchmark::State& state) {
  IpeFixture& f = ipe_fixture();
  const std::string start = f.year.start.to_sql_text(), end = f.year.end.to_sql_text();
  for (auto _ : state) {
    f.command("BEGIN");
    f.command("TRUNCATE bare_ipe");
    const char* values[] = {start.c_str(), end.c_str(), "2"};
    PGresult* r = PQexecPrepared(f.raw, "bare_ipe", 3, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK ||
        std::string(PQcmdTuples(r)) != std::to_string(kIpeSuppliers))
      state.SkipWithError(PQresultErrorMessage(r));
    PQclear(r);
    f.command("COMMIT");
  }
}
BENCHMARK(BM_SupplierIpeYear_BareSql)->Unit(benchmark::kMillisecond)->Iterations(3);

// The time of each step of a run, printed when VOQ_BENCH_IPE_STEPS is set.
struct Steps {
  bool on = std::getenv("VOQ_BENCH_IPE_STEPS") != nullptr;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  void lap(const char* step) {
    const auto now = std::chrono::steady_clock::now();
    if (on)
      std::fprintf(stderr, "  %-8s %7.0f ms\n", step,
                   std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
};

void BM_SupplierIpeYear_Window(benchmark::State& state) {
  IpeFixture& f = ipe_fixture();
  db::Connection& conn = Session().Connection();
  for (auto _ : state) {
    purchasing::IpeClasses classes;
    // VOQ_BENCH_IPE_STEPS=1 prints the time of each step.
    Steps steps;
    conn.begin_transaction();
    const std::string run = purchasing::new_ipe_run(conn);
    if (!f.run.empty()) purchasing::discard_ipe_run(conn, f.run);
    steps.lap("discard");
    purchasing::ipe_level_1(conn, run, f.year);
    steps.lap("level 1");
    purchasing::ipe_level_2(conn, run);
    steps.lap("level 2");
    purchasing::ipe_level_3(conn, run, classes);
    steps.lap("level 3");
    conn.commit();
    steps.lap("commit");
    f.run = run;
  }
  const long suppliers =
      conn.open("SELECT count(*) FROM Report_IPE_N3 WHERE rip3_run = $1", {db::Value(f.run)})
          .Fields(0)
          .Value()
          .to_long();
  if (suppliers != kIpeSuppliers) state.SkipWithError("wrong supplier count");
}
BENCHMARK(BM_SupplierIpeYear_Window)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

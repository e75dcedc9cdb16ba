// The next free code of a register.
//
// How it scales: NextCode on registers of 1,000, 100,000 and 1,000,000 keys, beside the same
// statements prepared through bare libpq, the read of the highest code alone, and one indexed
// MAX of the key, all in one run. Each register has the index its owner declares for its code
// (company, then the code as a number), so the highest code is read from the end of the index
// and the figures stay flat as the register grows; the pair of the highest-code read and the
// indexed MAX, timed call by call on one connection, gives their ratio on a busy machine. The
// scanning read of the highest code that an unindexed expression needs is shown for comparison.
//
// As workstations use it: propose a code (NextCode), save the record under it, release the
// reservation. One workstation, then four at once, each on its own connection. A code handed
// out twice would fail the save on the table's key, so the benchmark stops with an error; at
// the end every record saved is checked to be there once.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/numbering/marn_generic_codes.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"

namespace {

// Registers of each size: table "Bench_Keys_<n>", alias "bk<n>", keys "01" and eight digits.
std::string table_of(long n) { return fmt::format("Bench_Keys_{}", n); }
std::string alias_of(long n) { return fmt::format("bk{}", n); }

struct Fixture {
  db::ConnectionParams params;
  std::atomic<long> saved{0};
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  std::map<long, bool> filled;
  std::set<std::string> prepared;

  Fixture() {
    auto& cluster = voq::test::TestCluster::current();
    params = cluster.params(cluster.create_database());
    db::Connection c(params);
    c.execute_script(
        "CREATE TABLE Bench_Register (bere_pkey citext PRIMARY KEY, bere_ente citext, "
        "bere_name citext);"
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, "
        "tabi_site) VALUES ('Bench_Register', 'bere', 8, 'Registro', 0);");
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
  }
  // The register of n keys, made on first use.
  void register_of(long n) {
    if (filled[n]) return;
    const std::string t = table_of(n), a = alias_of(n);
    db::Connection c(params);
    c.execute_script(fmt::format(
        "CREATE TABLE {0} ({1}_pkey citext PRIMARY KEY, {1}_ente citext, {1}_name citext);"
        "INSERT INTO {0} SELECT '01' || lpad(g::text, 8, '0'), '01', 'registro ' || g "
        "FROM generate_series(1, {2}) g;"
        "CREATE INDEX {0}_code ON {0} (lower({1}_ente::text), "
        "voq_digit_number(right({1}_pkey::text, 8))) "
        "INCLUDE ({1}_pkey);"
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, "
        "tabi_site) VALUES ('{0}', '{1}', 8, 'Registro', 0);",
        t, a, n));
    c.execute("VACUUM ANALYZE " + t);
    filled[n] = true;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

Marn_Generic::CodeHolder holder_on(db::Connection& conn, int workstation) {
  Marn_Generic::CodeHolder holder;
  holder.connection = &conn;
  holder.user_key = fmt::format("{:010}", workstation);
  holder.workstation = fmt::format("ESTACAO{}", workstation);
  holder.company = "01";
  holder.branch = "001";
  return holder;
}

// The statements NextCode runs for a register of the benchmark, in order: the table's
// information, the highest code, the holder's earlier reservation dropped, the code reserved,
// the key looked for among the stored ones.
struct NextCodeStatements {
  std::string info, highest, drop, reserve, stored;
};

NextCodeStatements statements_of(long n) {
  const std::string t = table_of(n), a = alias_of(n);
  const std::string number = fmt::format("voq_digit_number(right({}_pkey::text, 8))", a);
  return {
      "SELECT tabi_alia, tabi_code_size, tabi_site, "
      "(SELECT taac_code FROM voq_TableActualCode WHERE taac_tabl = $1 AND taac_prefix = $2), "
      "EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass($1::text) AND attnum > 0 "
      "AND NOT attisdropped AND attname = lower(tabi_alia::text) || '_ente'), "
      "EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass($1::text) AND attnum > 0 "
      "AND NOT attisdropped AND attname = lower(tabi_alia::text) || '_site') "
      "FROM voq_tableinfo WHERE tabi_pkey = $1",
      fmt::format("SELECT right({2}_pkey::text, 8) FROM {1} WHERE {0} IS NOT NULL AND "
                  "lower(left({2}_pkey::text, length($1::text))) = lower($1::text) AND "
                  "lower({2}_ente::text) = lower($2::text) ORDER BY {0} DESC LIMIT 1",
                  number, t, a),
      "DELETE FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_cuse_fkey = $2 "
      "AND coda_comp_name = $3",
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey) "
      "VALUES ($1, $2, $3, $4) ON CONFLICT (coda_tabl, coda_code) DO NOTHING",
      fmt::format("SELECT 1 FROM {} WHERE {}_pkey = $1", t, a)};
}

// Runs a prepared statement and returns its first value (empty when no row).
std::string run_prepared(PGconn* c, const std::string& name, std::vector<const char*> values) {
  PGresult* r = PQexecPrepared(c, name.c_str(), static_cast<int>(values.size()), values.data(),
                               nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
    std::abort();
  }
  std::string first = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
  PQclear(r);
  return first;
}

// Prepares the statement once on the bare connection; a benchmark runs more than once.
void prepare(const std::string& name, const std::string& sql) {
  Fixture& f = fixture();
  if (!f.prepared.insert(name).second) return;
  PGresult* r = PQprepare(f.raw, name.c_str(), sql.c_str(), 0, nullptr);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
    std::abort();
  }
  PQclear(r);
}

void BM_NextCode(benchmark::State& state) {
  const long n = state.range(0);
  Fixture& f = fixture();
  f.register_of(n);
  db::Connection conn(f.params);
  const Marn_Generic::CodeHolder holder = holder_on(conn, 1);
  const std::string expected = fmt::format("{:08}", n + 1);
  for (auto _ : state) {
    const std::string code = Marn_Generic::NextCode(table_of(n), "01", "", holder);
    if (code != expected) {
      state.SkipWithError(("unexpected code " + code).c_str());
      break;
    }
  }
  Marn_Generic::ReleaseCode(table_of(n), "", holder);
}

void BM_NextCode_StatementsLibpq(benchmark::State& state) {
  const long n = state.range(0);
  Fixture& f = fixture();
  f.register_of(n);
  const NextCodeStatements s = statements_of(n);
  const std::string p = fmt::format("nc{}_", n);
  prepare(p + "info", s.info);
  prepare(p + "highest", s.highest);
  prepare(p + "drop", s.drop);
  prepare(p + "reserve", s.reserve);
  prepare(p + "stored", s.stored);
  const std::string table = table_of(n);
  for (auto _ : state) {
    run_prepared(f.raw, p + "info", {table.c_str(), "01"});
    const std::string highest = run_prepared(f.raw, p + "highest", {"01", "01"});
    const std::string key = fmt::format("01{:08}", std::atoll(highest.c_str()) + 1);
    run_prepared(f.raw, p + "drop", {table.c_str(), "0000000009", "ESTACAO9"});
    run_prepared(f.raw, p + "reserve", {table.c_str(), key.c_str(), "ESTACAO9", "0000000009"});
    benchmark::DoNotOptimize(run_prepared(f.raw, p + "stored", {key.c_str()}));
  }
  run_prepared(f.raw, p + "drop", {table.c_str(), "0000000009", "ESTACAO9"});
}

void BM_HighestCode_Libpq(benchmark::State& state) {
  const long n = state.range(0);
  Fixture& f = fixture();
  f.register_of(n);
  const std::string name = fmt::format("highest{}", n);
  prepare(name, statements_of(n).highest);
  for (auto _ : state) benchmark::DoNotOptimize(run_prepared(f.raw, name, {"01", "01"}));
}

void BM_IndexedMax_Libpq(benchmark::State& state) {
  const long n = state.range(0);
  Fixture& f = fixture();
  f.register_of(n);
  const std::string name = fmt::format("max{}", n);
  prepare(name, fmt::format("SELECT max({}_pkey) FROM {}", alias_of(n), table_of(n)));
  for (auto _ : state) benchmark::DoNotOptimize(run_prepared(f.raw, name, {}));
}

// The highest code read by an expression no index holds: every key of the prefix is read.
void BM_HighestCodeByScan_Libpq(benchmark::State& state) {
  const long n = state.range(0);
  Fixture& f = fixture();
  f.register_of(n);
  const std::string name = fmt::format("scan{}", n);
  const std::string a = alias_of(n);
  prepare(name,
          fmt::format("SELECT floor(MAX(right({0}_pkey::text, 8)::numeric))::bigint FROM {1} "
                      "WHERE lower(left({0}_pkey::text, length($1::text))) = lower($1::text) AND "
                      "right({0}_pkey::text, 8) ~ '^[0-9]{{1,18}}$' AND {0}_ente = $2",
                      a, table_of(n)));
  for (auto _ : state) benchmark::DoNotOptimize(run_prepared(f.raw, name, {"01", "01"}));
}

// The highest-code read and the indexed MAX on one connection, call by call, the order swapped
// every call, compared by their medians: both meet the same server process and load.
void BM_HighestCodeAgainstIndexedMax_Pair(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const long n = state.range(0);
  Fixture& f = fixture();
  f.register_of(n);
  const std::string highest = fmt::format("highest{}", n), max = fmt::format("max{}", n);
  prepare(highest, statements_of(n).highest);
  prepare(max, fmt::format("SELECT max({}_pkey) FROM {}", alias_of(n), table_of(n)));
  std::vector<double> highest_us, max_us;
  bool highest_first = false;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool run_highest = (side == 0) == highest_first;
      const auto start = Clock::now();
      if (run_highest) {
        benchmark::DoNotOptimize(run_prepared(f.raw, highest, {"01", "01"}));
      } else {
        benchmark::DoNotOptimize(run_prepared(f.raw, max, {}));
      }
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      (run_highest ? highest_us : max_us).push_back(us);
    }
    highest_first = !highest_first;
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double h = median(highest_us), m = median(max_us);
  state.counters["max_us"] = m;
  state.counters["highest_us"] = h;
  state.counters["ratio"] = h / m;
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

// Interleaved per size, so each group meets the same server state.
BENCHMARK(BM_IndexedMax_Libpq)->Apply(sizes);
BENCHMARK(BM_HighestCode_Libpq)->Apply(sizes);
BENCHMARK(BM_HighestCodeAgainstIndexedMax_Pair)->Apply(sizes);
BENCHMARK(BM_NextCode_StatementsLibpq)->Apply(sizes);
BENCHMARK(BM_NextCode)->Apply(sizes);
BENCHMARK(BM_HighestCodeByScan_Libpq)->Apply(sizes)->Iterations(5);

void BM_NextCode_ProposeSaveRelease(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection conn(f.params);
  const Marn_Generic::CodeHolder holder = holder_on(conn, state.thread_index() + 1);
  if (state.thread_index() == 0) conn.execute("TRUNCATE Bench_Register");

  for (auto _ : state) {
    try {
      const std::string key = "01" + Marn_Generic::NextCode("Bench_Register", "01", "", holder);
      conn.execute(
          "INSERT INTO Bench_Register (bere_pkey, bere_ente, bere_name) "
          "VALUES ($1, '01', 'registro')",
          {key});
      Marn_Generic::ReleaseCode("Bench_Register", key, holder);
      ++f.saved;
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// The same number of records in both runs, so the table each search reads is alike.
BENCHMARK(BM_NextCode_ProposeSaveRelease)->Threads(1)->Iterations(1000)->UseRealTime();
BENCHMARK(BM_NextCode_ProposeSaveRelease)->Threads(4)->Iterations(250)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // What the last run of the workstations saved must all be there, each code once.
  Fixture& f = fixture();
  if (f.saved == 0) return 0;
  db::Connection c(f.params);
  const long rows =
      c.open("SELECT count(DISTINCT bere_pkey) FROM Bench_Register").Fields(0).Value().as_integer();
  if (rows != 1000) {
    std::fprintf(stderr, "expected 1000 distinct records of the last run, found %ld\n", rows);
    return 1;
  }
  std::printf("no code handed out twice (%ld records saved in all)\n", f.saved.load());
  return 0;
}

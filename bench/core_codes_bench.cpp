// The next free code of a register as workstations use it: propose a code (NextCode), save
// the record under it, release the reservation. One workstation, then four at once, each on
// its own connection. A code handed out twice would fail the save on the table's key, so the
// benchmark stops with an error; at the end every record saved is checked to be there once.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "core/marn_generic_codes.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"

namespace {

struct Fixture {
  db::ConnectionParams params;
  std::atomic<long> saved{0};

  Fixture() {
    auto& cluster = voq::test::TestCluster::current();
    params = cluster.params(cluster.create_database());
    db::Connection c(params);
    c.execute_script(
        "CREATE TABLE Bench_Register (bere_pkey citext PRIMARY KEY, bere_ente citext, "
        "bere_name citext);"
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, "
        "tabi_site) VALUES ('Bench_Register', 'bere', 8, 'Registro', 0);");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_NextCode_ProposeSaveRelease(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection conn(f.params);
  Marn_Generic::CodeHolder holder;
  holder.connection = &conn;
  holder.user_key = fmt::format("{:010}", state.thread_index() + 1);
  holder.workstation = fmt::format("ESTACAO{}", state.thread_index() + 1);
  holder.company = "01";
  holder.branch = "001";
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

  // What the last run saved must all be there, each code once.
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

// The simple registers: loading a budget position into its form (Enter on its code) and saving
// it again, against the same statements prepared through bare libpq on a register of 2,000
// positions (three companies). Goal: within 1.5x of the bare statements, p95 under 30 ms (counter
// p95_ms). Further cases of the registers are in bench/registers_*_cases.cpp, linked into this
// program.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/sales_position/frmCad_Budget_Position.h"

namespace {

constexpr int kPositions = 2000;
constexpr const char* kCode = "555";
constexpr const char* kKey = "01555";

struct RegistersFixture {
  db::ConnectionParams params;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  ui_test::TestHost host;
  std::unique_ptr<registers::frmCad_Budget_Position> form;

  RegistersFixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    Session().CompanyCode = "01";
    Session().UserKey = "0000000001";
    Session().Computer = "BENCH";
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name)"
        " SELECT 'G' || g, 'GRUPO ' || g FROM generate_series(1, 40) g;"
        "INSERT INTO Budget_Position (bupo_pkey, bupo_ente, bupo_code, bupo_desc, bupo_color,"
        " bupo_sebu_aberto, bupo_cgrp_fkey)"
        " SELECT e || lpad(g::text, 3, '0'), e, lpad(g::text, 3, '0'), 'POSIÇÃO ' || g, g * 97,"
        " (g % 2)::smallint, 'G' || (g % 40 + 1)"
        " FROM generate_series(1, {}) g, (VALUES ('01'), ('02'), ('03')) c(e);"
        "ANALYZE Budget_Position;",
        kPositions / 3));
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
    prepare("load", "SELECT * FROM Budget_Position WHERE bupo_pkey = $1");
    prepare("save",
            "UPDATE Budget_Position SET bupo_desc = $1, bupo_color = $2, bupo_sebu_fechado = $3,"
            " bupo_sebu_parcial = $4, bupo_sebu_aberto = $5, bupo_cgrp_fkey = $6"
            " WHERE bupo_pkey = $7");
    form = std::make_unique<registers::frmCad_Budget_Position>();
    form->Show();
  }
  void prepare(const char* name, const char* sql) { bare_->prepare(name, sql); }
};

RegistersFixture& registers_fixture() {
  static RegistersFixture f;
  return f;
}

// Runs a prepared statement on the bare connection; every value of its rows is read.
std::size_t run(PGconn* c, const char* name, const std::vector<const char*>& values) {
  PGresult* r =
      PQexecPrepared(c, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
    std::abort();
  }
  std::size_t bytes = 0;
  for (int row = 0; row < PQntuples(r); ++row) {
    for (int col = 0; col < PQnfields(r); ++col)
      bytes += std::string(PQgetvalue(r, row, col)).size();
  }
  PQclear(r);
  return bytes;
}

// Runs the bare statement and the form's step by turns, call by call, so that a busy machine
// weighs on both alike; reports each one's mean, their ratio and the form's 95th percentile.
template <class Bare, class Form>
void paired(benchmark::State& state, Bare bare, Form form) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> form_ms;
  double bare_total = 0;
  double form_total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bare();
    const auto t1 = Clock::now();
    form();
    const auto t2 = Clock::now();
    bare_total += std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double ms = std::chrono::duration<double, std::milli>(t2 - t1).count();
    form_total += ms;
    form_ms.push_back(ms);
  }
  if (form_ms.empty()) return;
  std::sort(form_ms.begin(), form_ms.end());
  const double n = static_cast<double>(form_ms.size());
  state.counters["bare_us"] = bare_total * 1000 / n;
  state.counters["form_us"] = form_total * 1000 / n;
  state.counters["ratio"] = bare_total > 0 ? form_total / bare_total : 0;
  state.counters["p95_ms"] = form_ms[std::min(form_ms.size() - 1, form_ms.size() * 95 / 100)];
}

// Enter on the code: the row read and shown in the form.
void BM_BudgetPosition_Load(benchmark::State& state) {
  RegistersFixture& f = registers_fixture();
  paired(
      state, [&] { benchmark::DoNotOptimize(run(f.raw, "load", {kKey})); },
      [&] {
        if (!f.form->Search(kCode)) state.SkipWithError("not found");
      });
}
BENCHMARK(BM_BudgetPosition_Load)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The record shown saved again.
void BM_BudgetPosition_Save(benchmark::State& state) {
  RegistersFixture& f = registers_fixture();
  if (!f.form->Search(kCode)) state.SkipWithError("not found");
  paired(
      state,
      [&] {
        benchmark::DoNotOptimize(
            run(f.raw, "save", {"POSIÇÃO 555", "53835", "0", "0", "1", "G36", kKey}));
      },
      [&] {
        if (!f.form->VoqSave()) state.SkipWithError("not saved");
      });
}
BENCHMARK(BM_BudgetPosition_Save)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

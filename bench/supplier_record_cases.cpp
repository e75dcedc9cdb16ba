// The supplier record on 50,000 suppliers: reading one supplier's row (the store's read, and
// the window's whole VoqLoad into its controls), and saving it (the store's UPDATE in its
// transaction, and a new supplier with its sequential code from the core's numbering). Goal:
// loading and saving a record p95 under 50 ms; the bare statements through libpq stand beside
// the store's read and update for comparison.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/supplier/supplier_store.h"

namespace {

namespace store = registers::supplier_record;

constexpr const char* kSupplierKey = "01025000";
constexpr int kSuppliers = 50000;

struct SupplierRecordFixture {
  ui_test::TestHost host;
  db::ConnectionParams params;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  store::SupplierSaveRequest update;

  SupplierRecordFixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().SiteCode = "001";
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_FORNECEDORES', 'HIEDP',"
        " 'frmDistributor');"
        "INSERT INTO Distributor (dist_pkey, dist_ente, dist_code, dist_desc, dist_alia,"
        " dist_docu_01, dist_status, dist_coun, dist_stat, dist_city, dist_inet_mail,"
        " dist_criticidade, dist_icms_padrao, dist_regi_date, dist_cuse_fkey)"
        " SELECT '01' || lpad(n::text, 6, '0'), '01', lpad(n::text, 6, '0'),"
        " 'Fornecedor ' || n, 'F' || n, lpad((n * 7919)::text, 14, '0'), '2', 'BRASIL', 'SP',"
        " 'São Paulo', 'compras' || n || '@exemplo.com.br', n % 4, 18, GETDATE(), '0000000001'"
        " FROM generate_series(1, " +
        std::to_string(kSuppliers) +
        ") n;"
        "ANALYZE;");
    const auto row = store::read_supplier(kSupplierKey);
    for (const auto& column : store::supplier_columns())
      update.values[column.name] = (*row)[column.name];
    update.current_key = kSupplierKey;
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
    PGresult* r = PQprepare(raw, "supplier_row", "SELECT * FROM Distributor WHERE dist_pkey = $1",
                            0, nullptr);
    PQclear(r);
  }
};

SupplierRecordFixture& supplier_record_fixture() {
  static SupplierRecordFixture f;
  return f;
}

class SupplierPercentile {
 public:
  void start() { t0_ = std::chrono::steady_clock::now(); }
  void stop() {
    times_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_).count());
  }
  void report(benchmark::State& state) {
    if (times_.empty()) return;
    std::sort(times_.begin(), times_.end());
    state.counters["p95_ms"] = times_[std::min(times_.size() - 1, times_.size() * 95 / 100)];
  }

 private:
  std::chrono::steady_clock::time_point t0_;
  std::vector<double> times_;
};

void BM_SupplierRecordRead(benchmark::State& state) {
  supplier_record_fixture();
  SupplierPercentile p95;
  for (auto _ : state) {
    p95.start();
    auto row = store::read_supplier(kSupplierKey);
    p95.stop();
    if (!row) {
      state.SkipWithError("supplier not read");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_SupplierRecordRead)->Unit(benchmark::kMillisecond);

void BM_SupplierRecordRead_Libpq(benchmark::State& state) {
  SupplierRecordFixture& f = supplier_record_fixture();
  const char* params[] = {kSupplierKey};
  SupplierPercentile p95;
  for (auto _ : state) {
    p95.start();
    PGresult* r = PQexecPrepared(f.raw, "supplier_row", 1, params, nullptr, nullptr, 0);
    for (int col = 0; col < PQnfields(r); ++col) benchmark::DoNotOptimize(PQgetvalue(r, 0, col));
    PQclear(r);
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_SupplierRecordRead_Libpq)->Unit(benchmark::kMillisecond);

void BM_SupplierRecordWindowLoad(benchmark::State& state) {
  supplier_record_fixture();
  registers::frmDistributor window;
  window.Show();
  SupplierPercentile p95;
  for (auto _ : state) {
    p95.start();
    const bool loaded = window.VoqLoad(kSupplierKey);
    p95.stop();
    if (!loaded) {
      state.SkipWithError("supplier not shown");
      break;
    }
  }
  p95.report(state);
  window.Unload();
}
BENCHMARK(BM_SupplierRecordWindowLoad)->Unit(benchmark::kMillisecond);

void BM_SupplierRecordSaveChanged(benchmark::State& state) {
  SupplierRecordFixture& f = supplier_record_fixture();
  SupplierPercentile p95;
  for (auto _ : state) {
    p95.start();
    Marn_Generic::TransactionScope tx("bench.SupplierRecordSaveChanged");
    const std::string key =
        store::write_supplier(Session().Connection(), f.update, "01", "0000000001");
    tx.commit();
    p95.stop();
    if (key != kSupplierKey) {
      state.SkipWithError("supplier not saved");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_SupplierRecordSaveChanged)->Unit(benchmark::kMillisecond);

void BM_SupplierRecordSaveNew(benchmark::State& state) {
  SupplierRecordFixture& f = supplier_record_fixture();
  store::SupplierSaveRequest request = f.update;
  request.current_key.clear();
  SupplierPercentile p95;
  for (auto _ : state) {
    p95.start();
    Marn_Generic::TransactionScope tx("bench.SupplierRecordSaveNew");
    const std::string key =
        store::write_supplier(Session().Connection(), request, "01", "0000000001");
    tx.commit();
    p95.stop();
    if (key.empty()) {
      state.SkipWithError("supplier not created");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_SupplierRecordSaveNew)->Unit(benchmark::kMillisecond);

}  // namespace

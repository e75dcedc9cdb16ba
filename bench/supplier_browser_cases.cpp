// The supplier browser and the mass change on 50,000 suppliers, against their statements
// prepared through bare libpq with every value read:
// - the browser's first page (the opening condition, the 33 columns, 100 rows) within 1.5x of
//   the same statement;
// - a mass change of 1,000 suppliers (status, criticality and lead time) within 1.5x of one
//   set-based UPDATE of the same rows.
// The cases keep their own database; each sets the session's connection to it before timing.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/supplier/supplier_browser_query.h"
#include "registers/supplier/supplier_mass_change_store.h"

namespace {

namespace sb = registers::supplier_browser;
namespace mc = registers::supplier_mass_change;

constexpr int kSuppliers = 50000;
constexpr int kFirstPage = 100;
constexpr int kChanged = 1000;

struct BrowserFixture {
  ui_test::TestHost host;
  db::ConnectionParams params = bench_support::new_database();
  std::unique_ptr<bench_support::BareConnection> bare;
  std::vector<std::string> keys;
  std::string key_array;

  BrowserFixture() {
    use();
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000001', 'ANA',"
        " 'Ana');"
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_FORNECEDORES', 'HIEDP',"
        " 'frmDistributor');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Bia');"
        "INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ('T1', 'Matéria-prima');"
        "INSERT INTO Ramos (ramo_pkey, ramo_desc) VALUES ('R1', 'Metalurgia');"
        "INSERT INTO Distributor (dist_pkey, dist_ente, dist_code, dist_desc, dist_alia,"
        " dist_docu_01, dist_stat, dist_city, dist_coun, dist_is___ente, dist_status,"
        " dist_dity_fkey, dist_ramo_fkey, dist_sell_fkey, dist_criticidade, dist_regi_date)"
        " SELECT '01' || lpad(n::text, 6, '0'), '01', lpad(n::text, 6, '0'),"
        " 'FORNECEDOR ' || md5(n::text), 'F' || n, lpad(n::text, 14, '0'), 'SP', 'CAMPINAS',"
        " 'BRASIL', n % 2, CASE WHEN n % 5 = 0 THEN '10' ELSE '2' END, 'T1', 'R1', 'S1', n % 4,"
        " now() FROM generate_series(1, {}) n;"
        "ANALYZE;",
        kSuppliers));
    for (int i = 1; i <= kChanged; ++i) keys.push_back(fmt::format("01{:06}", i * 37));
    key_array = sb::text_array(keys);
    bare = std::make_unique<bench_support::BareConnection>(params);
    prepare("supplier_first_page", sb::grid_statement(opening_where().text, kFirstPage));
    prepare("supplier_mass_update",
            "UPDATE Distributor SET dist_upda_date = now(), dist_cuse_fkey = $2,"
            " dist_expo_date = NULL, dist_status = $3, dist_criticidade = $4,"
            " dist_lead_time = $5 WHERE dist_pkey = ANY(CAST($1 AS citext[]))");
  }
  // The session works on this fixture's database (another program case may have moved it).
  void use() {
    bench_support::use_database(params);
    bench_support::sign_in(bench_support::UserRow::Left);
  }
  static sb::Where opening_where() {
    sb::Filters f;
    f.status = "2";
    return sb::make_where(f);
  }
  void prepare(const char* name, const std::string& sql) { bare->prepare(name, sql); }
  PGresult* exec(const char* name, std::vector<const char*> values, ExecStatusType expected) {
    return bare->exec(name, values, expected);
  }
  void command(const char* sql) { bare->command(sql); }
};

BrowserFixture& browser_fixture() {
  static BrowserFixture f;
  f.use();
  return f;
}

void BM_SupplierFirstPage_Bare(benchmark::State& state) {
  BrowserFixture& f = browser_fixture();
  for (auto _ : state) {
    PGresult* r = f.exec("supplier_first_page", {"2"}, PGRES_TUPLES_OK);
    std::size_t bytes = 0;
    for (int row = 0; row < PQntuples(r); ++row)
      for (int col = 0; col < PQnfields(r); ++col)
        bytes += std::string(PQgetvalue(r, row, col)).size();
    benchmark::DoNotOptimize(bytes);
    if (PQntuples(r) != kFirstPage || PQnfields(r) != 33) state.SkipWithError("wrong page");
    PQclear(r);
  }
}
BENCHMARK(BM_SupplierFirstPage_Bare)->Unit(benchmark::kMillisecond);

void BM_SupplierFirstPage_Browser(benchmark::State& state) {
  browser_fixture();
  for (auto _ : state) {
    db::Recordset rs = sb::open_grid(BrowserFixture::opening_where(), kFirstPage);
    long values = 0;
    for (; !rs.EOF_(); rs.MoveNext())
      for (int col = 0; col < rs.field_count(); ++col) {
        benchmark::DoNotOptimize(rs.Fields(col).Value());
        ++values;
      }
    if (values != kFirstPage * 33) state.SkipWithError("wrong page");
  }
}
BENCHMARK(BM_SupplierFirstPage_Browser)->Unit(benchmark::kMillisecond);

void BM_SupplierMassChange_BareUpdate(benchmark::State& state) {
  BrowserFixture& f = browser_fixture();
  int i = 0;
  for (auto _ : state) {
    const char* status = (i++ % 2) ? "10" : "2";
    f.command("BEGIN");
    PGresult* r = f.exec("supplier_mass_update",
                         {f.key_array.c_str(), "0000000001", status, "2", "15"}, PGRES_COMMAND_OK);
    if (std::string(PQcmdTuples(r)) != std::to_string(kChanged)) state.SkipWithError("rows");
    PQclear(r);
    f.command("COMMIT");
  }
}
BENCHMARK(BM_SupplierMassChange_BareUpdate)->Unit(benchmark::kMillisecond);

void BM_SupplierMassChange_Apply(benchmark::State& state) {
  BrowserFixture& f = browser_fixture();
  int i = 0;
  for (auto _ : state) {
    mc::Changes changes;
    changes.status = (i++ % 2) ? "10" : "2";
    changes.criticality = 2;
    changes.lead_time = 15;
    if (mc::apply(changes, f.keys, "0000000001") != kChanged) state.SkipWithError("rows");
  }
}
BENCHMARK(BM_SupplierMassChange_Apply)->Unit(benchmark::kMillisecond);

}  // namespace

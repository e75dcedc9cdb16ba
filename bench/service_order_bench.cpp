// The service orders' goals, each a ratio of two cases of one run:
// - the console refresh of 20,000 orders against the same statement prepared through libpq and
//   read whole (both with the server's compilation to machine code off, as the console runs it):
//   goal 1.5x, p95 under 2 s; the grid pass (refresh less the layer's fetch) under half the
//   fetch;
// - reserving an order of 200 items (Empenhar) against the same statements prepared in one
//   transaction (zeroing the items' reservations and one upsert per item): goal 2x, p95 under
//   500 ms;
// - the number of a new order under its lock among 20,000 orders: p95 under 50 ms.
// The writing cases run inside a transaction that is rolled back, so each iteration sees the
// same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "services/console/os_console_store.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace {

// Times the console refresh of service orders, the reservation of one large order and the
// numbering of a new one, against a single database filled once per process. A shared fixture
// writes the rows through the session's connection and prepares the baseline statements on a
// second, bare connection to the same database, so both sides work on the same data. Each case
// obtains the fixture before its loop, which keeps the filling out of the measured times. The
// cases that reserve or number open a transaction and roll it back inside the measured span, so
// the rollback counts as part of their time.
constexpr int kOrders = 20000;
constexpr int kItems = 200;

// Member order matters: `bare` is initialised through init(), which makes the database, selects it
// and signs in, so the session's connection is already usable when the constructor's body runs.
struct Fixture {
  Fixture() : bare(init()) {
    db::Connection& c = Session().Connection();
    // Remainders spread the orders over the master rows: order 500 gets customer 01000001 (500 %
    // 500 + 1), type 001, product P101 and status AB, since 500 % 3 is 2. The counts are written
    // out in the SQL, so a change of kOrders needs the same change here.
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('ALMX-OS', 'Assistência');"
        "UPDATE Site SET site_almx_padrao = 'ALMX-OS' WHERE site_site = '001';"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) SELECT"
        " '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'Cliente ' || n, 'C' || n"
        " FROM generate_series(1, 500) n;"
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'Assistência'),"
        " ('002', 'Instalação');"
        "INSERT INTO OS_Status (osst_pkey, osst_desc, osst_color) VALUES ('AB', 'Aberta', 65280),"
        " ('FE', 'Fechada', 255);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service) SELECT"
        " 'P' || n, 'P' || n, 'Peça ' || n, 0 FROM generate_series(1, 400) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'P' || n, 'ALMX-OS', 100000, 0 FROM generate_series(1, 400) n;"
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_osti_fkey,"
        " oser_osst_fkey, oser_prod_fkey, oser_abertura, oser_valu, oser_diag_sintoma)"
        " SELECT 'OS' || n, lpad(n::text, 10, '0'), '001', '01' || lpad((n % 500 + 1)::text, 6,"
        " '0'), '00' || (n % 2 + 1), CASE WHEN n % 3 = 0 THEN 'FE' ELSE 'AB' END, 'P' || (n % 400"
        " + 1), '2026-01-01'::timestamp + (n || ' minutes')::interval, n % 1000, 'Sintoma ' || n"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_unit_price, osit_movi_estoque, osit_sai_nota) SELECT 'I' || n || '-' || j,"
        " 'OS' || n, 'P' || ((n + j) % 400 + 1), 2, 10, 1, j % 2 FROM generate_series(1, 20000) n,"
        " generate_series(1, 2) j;"
        // The order reserved: 200 items of 200 products.
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_osti_fkey,"
        " oser_osst_fkey) VALUES ('BIG', 'BIG', '001', '01000001', '001', 'AB');"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_movi_estoque, osit_sai_nota) SELECT 'BIG-' || lpad(n::text, 3, '0'), 'BIG', 'P' ||"
        " n, 3, 1, 0 FROM generate_series(1, 200) n;"
        "ANALYZE");
    // An empty filter gives the same statement that the fetch and refresh cases run with `{}`, so
    // all three read the same rows.
    statement = services::console::console_statement_text({});
    bare.prepare("console", statement);
    bare.prepare("zero",
                 "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_qty <> 0 AND stol_osit_fkey IN"
                 " (SELECT osit_pkey FROM OS_Itens WHERE osit_oser_fkey = $1)");
    // The conflict target repeats the condition on stol_osit_fkey because PostgreSQL matches a
    // partial unique index only when its predicate is given. The update adds to the quantity held,
    // so "zero" must run first: a row holding 3 goes to 0 and back to 3, not to 6.
    bare.prepare("upsert",
                 "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
                 " stol_comp_name, stol_osit_fkey) VALUES (NEWID(), $1, GETDATE(), $2::numeric,"
                 " 'BENCH', $3) ON CONFLICT (stol_stoc_fkey, stol_osit_fkey) WHERE stol_osit_fkey"
                 " IS NOT NULL DO UPDATE SET stol_qty = Stock_Lock.stol_qty + EXCLUDED.stol_qty");
    // Pairs each item of the order with its product's stock row in the one warehouse, so that the
    // baseline's timed loop looks up no keys.
    db::Recordset rs = c.open(
        "SELECT i.osit_pkey, s.stoc_pkey FROM OS_Itens i JOIN Stock s ON s.stoc_prod_fkey ="
        " i.osit_prod_fkey AND s.stoc_almx_fkey = 'ALMX-OS' WHERE i.osit_oser_fkey = 'BIG'"
        " ORDER BY i.osit_pkey");
    for (; !rs.EOF_(); rs.MoveNext())
      items.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()});
  }
  static db::ConnectionParams init() {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    return p;
  }
  struct Item {
    std::string key, stock;
  };
  bench_support::BareConnection bare;
  std::string statement;
  std::vector<Item> items;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Refresh_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.bare.command("BEGIN");
    // SET LOCAL lasts until the transaction ends, so it needs the BEGIN before it and leaves the
    // connection's own setting as it was.
    f.bare.command("SET LOCAL jit = off");
    f.bare.exec_and_read("console", {});
    f.bare.command("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Refresh_Bare)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Refresh_Fetch(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    db::Recordset rs = services::console::console_rows({});
    // The one row above kOrders is the order BIG, which the fixture adds for the reservation
    // cases.
    if (rs.RecordCount() != kOrders + 1) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rs);
  }
}
BENCHMARK(BM_Refresh_Fetch)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Refresh(benchmark::State& state) {
  fixture();
  // The host is declared before the form and its controls, so it exists when they are built and is
  // destroyed after them.
  ui_test::TestHost host;
  ui::Form form{"frmOS_Maintenance"};
  ui::ReportControl grid{&form, "rptOS"};
  ui::ImageList icons{&form, "imgList_16"};
  icons.Add(-1, "Print");
  icons.Add(-1, "CRM");
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    const long rows = mod_frmOS_Maintenance::OS_RefreshGrid(grid, true, &icons, form, {});
    if (rows != kOrders + 1) state.SkipWithError("wrong row count");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Reserve200_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.bare.command("BEGIN");
    PQclear(f.bare.exec("zero", {"BIG"}, PGRES_COMMAND_OK));
    // One round trip per item: with the zeroing that makes 201 statements between BEGIN and
    // ROLLBACK.
    for (const Fixture::Item& i : f.items)
      PQclear(f.bare.exec("upsert", {i.stock.c_str(), "3", i.key.c_str()}, PGRES_COMMAND_OK));
    f.bare.command("ROLLBACK");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Reserve200_Bare)->Unit(benchmark::kMillisecond);

void BM_Reserve200(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    c.begin_transaction();
    if (!services::Cls_Ordem_Servico().Empenhar("BIG")) state.SkipWithError("nothing reserved");
    // Undoing the reservation lets the next iteration start again from an order with nothing
    // reserved, instead of measuring a second reservation of the same items.
    c.rollback();
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Reserve200)->Unit(benchmark::kMillisecond);

void BM_Numbering(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    c.begin_transaction();
    // The number is only obtained and no order is inserted with it, so each iteration searches the
    // same 20,001 orders.
    benchmark::DoNotOptimize(services::Cls_Ordem_Servico().GetDocu_Number("001", ""));
    c.rollback();
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Numbering)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

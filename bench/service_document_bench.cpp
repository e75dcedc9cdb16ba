// The service order document's goals, each a ratio of two cases of one run:
// - loading an order of 300 items and 100 appointments (header and lists through the store)
//   against the same SELECTs prepared through libpq and read whole: goal 1.5x, p95 under 500 ms;
// - saving the lists of that order (300 item rows updated) against the same statements prepared
//   through libpq in one transaction: goal 2x;
// - the cost totals of 300 rows in the form after an edit (kinds read once, then cached):
//   p95 under 50 ms;
// - a revision of an order of 300 cost items against the same inserts prepared through libpq
//   in one transaction: goal 2x, p95 under 1 s;
// - the reservation check of 200 stock rows against the bare look-ups: goal 2x, p95 under 1 s.
// Writing cases run inside a transaction that is rolled back, so each iteration sees the same
// rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "services/orders/os_document_store.h"
#include "services/screens/orders/frmOrdemServico.h"

namespace {

namespace ds = services::document_store;
namespace document = services::document;

constexpr int kItems = 300;

// The rows, statements and item list shared by the cases. Setup follows a fixed path: init() makes
// the database, the seed fills it, the baseline's statements are prepared on bare, and the items
// are read back through the store.
struct Fixture {
  Fixture() : bare(init()) {
    db::Connection& c = Session().Connection();
    // Products with n % 5 = 0 are services, so 60 of the order's 300 items are services and 240
    // are goods. Item keys are zero-padded, which makes their text order the numeric one: BIG-002
    // comes before BIG-010. The appointments rotate over ten employees through n % 10 + 1, so
    // entry 10 belongs to employee 0100001.
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('ALMX-OS', 'Assistência');"
        "UPDATE Site SET site_almx_padrao = 'ALMX-OS' WHERE site_site = '001';"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_status) VALUES"
        " ('01000001', '000001', 'Cliente 1', 'C1', '2');"
        "INSERT INTO Employee (empl_pkey, empl_desc) SELECT '01' || lpad(n::text, 5, '0'),"
        " 'Técnico ' || n FROM generate_series(1, 10) n;"
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'Assistência');"
        "INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('AB', 'Aberta');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service) SELECT"
        " 'P' || n, 'P' || n, 'Peça ' || n, (n % 5 = 0)::int FROM generate_series(1, 400) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'P' || n, 'ALMX-OS', 100000, 0 FROM generate_series(1, 400) n;"
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_osti_fkey,"
        " oser_osst_fkey, oser_abertura) VALUES ('BIG', '0000000001', '001', '01000001', '001',"
        " 'AB', '2026-01-01');"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_unit_price, osit_qtde_prev, osit_unit_price_prev, osit_movi_estoque,"
        " osit_sai_nota, osit_sai_impresso) SELECT 'BIG-' || lpad(n::text, 3, '0'), 'BIG',"
        " 'P' || n, 3, 10, 3, 10, 1, 0, 1 FROM generate_series(1, 300) n;"
        "INSERT INTO OS_Apontamentos (osap_pkey, osap_oser_fkey, osap_empl_fkey, osap_date,"
        " osap_horas, osap_unitario) SELECT 'AP-' || n, 'BIG', '01' || lpad((n % 10 + 1)::text,"
        " 5, '0'), '2026-01-01'::timestamp + (n || ' hours')::interval, 1.5, 40"
        " FROM generate_series(1, 100) n;"
        "ANALYZE");
    // The same statements the store sends, prepared once through libpq.
    bare.prepare("header",
                 "SELECT OS.*, OS.xmin::text AS os_row_version, Customer.cust_is___ente FROM OS"
                 " INNER JOIN Customer ON oser_cust_fkey = cust_pkey WHERE oser_pkey = $1");
    // The two sums are taken per item in subqueries, so several shipments or reservations of one
    // item cannot multiply its row. COALESCE turns the missing sum of an item with neither into 0.
    // The seeded items have osit_sai_nota = 0 and so pass the filter whatever their product's
    // kind.
    bare.prepare("items",
                 "SELECT i.*, p.prod_bar__code, p.prod_desc, p.prod_service,"
                 " COALESCE((SELECT SUM(f.fiot_qty) FROM Fiscal_Document_Out_Item f"
                 "   WHERE f.fiot_osit_fkey = i.osit_pkey), 0) AS qtde_remetida,"
                 " COALESCE((SELECT SUM(s.stol_qty) FROM Stock_Lock s WHERE s.stol_osit_fkey ="
                 " i.osit_pkey), 0) AS qtde_empenhada"
                 " FROM OS_Itens i INNER JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
                 " WHERE i.osit_oser_fkey = $1 AND i.osit_sai_nota IS NOT NULL"
                 " AND (i.osit_sai_nota = 0 OR p.prod_service IS NOT NULL)"
                 " ORDER BY i.osit_ordem, i.osit_pkey");
    bare.prepare("labour",
                 "SELECT a.osap_pkey, a.osap_empl_fkey, a.osap_date, a.osap_horas, a.osap_unitario,"
                 " a.osap_memo, e.empl_desc FROM OS_Apontamentos a INNER JOIN Employee e"
                 " ON a.osap_empl_fkey = e.empl_pkey WHERE a.osap_oser_fkey = $1"
                 " ORDER BY a.osap_ordem, a.osap_pkey");
    // The seed gives BIG no withdrawals, so this returns no rows, yet its round trip still counts
    // in the load on the baseline's side.
    bare.prepare("withdrawals",
                 "SELECT r.osrt_pkey, r.osrt_prod_fkey, r.osrt_qtde, r.osrt_qtde_retirada,"
                 " p.prod_bar__code, p.prod_desc FROM OS_Itens_Retirada r INNER JOIN Product p"
                 " ON p.prod_pkey = r.osrt_prod_fkey WHERE r.osrt_oser_fkey = $1"
                 " ORDER BY r.osrt_ordem, r.osrt_pkey");
    // Shares the store's own SQL constant, so a change to that query reaches the baseline as well.
    bare.prepare("need", ds::kStockNeedSql);
    // $2 and $3 are each used twice, setting the quantity and price together with their _prev
    // counterparts.
    bare.prepare("update_item",
                 "UPDATE OS_Itens SET osit_qtde = $2, osit_unit_price = $3, osit_qtde_prev = $2,"
                 " osit_unit_price_prev = $3, osit_movi_estoque = 1, osit_sai_nota = 0,"
                 " osit_sai_impresso = 1, osit_garantia = 0, osit_memo = '' WHERE osit_pkey = $1");
    // Takes just the product from the source item. The quantity 3 and price 10 are written as
    // constants because the seeded items all have those values.
    bare.prepare("copy_item",
                 "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
                 " osit_unit_price, osit_qtde_prev, osit_unit_price_prev, osit_movi_estoque,"
                 " osit_sai_impresso, osit_garantia, osit_sai_nota) VALUES (NEWID(), 'REV', $1, 3,"
                 " 10, 3, 10, 1, 1, 0, 0)");
    // An empty $2 switches the warehouse filter off and sums the product's stock everywhere. The
    // case passes ALMX-OS, so the filter applies.
    bare.prepare("stock",
                 "SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey = $1::citext"
                 " AND ($2::citext = '' OR stoc_almx_fkey = $2::citext)");
    // Read through the store after the seed, so the rows have the form its save expects. The other
    // cases take their keys and products from this list.
    for (const document::LoadedItem& it : ds::load_items(c, "BIG")) items.push_back(it.row);
  }
  // Runs before the constructor's body, which needs the session to be connected already, and
  // returns the parameters that bare connects with.
  static db::ConnectionParams init() {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    return p;
  }
  bench_support::BareConnection bare;
  std::vector<services::document::CostItemRow> items;
};

// Created on first use and then shared. The cases call it before measuring, so the setup is not
// part of a timing.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// Two callables go to the helper: the first does the store's work, the second runs the baseline
// and returns its own time in milliseconds. DoNotOptimize keeps the loaded values from being
// discarded as unused.
void BM_Load(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::measure_against_bare(
      state,
      [&] {
        benchmark::DoNotOptimize(ds::load_header(c, "BIG"));
        benchmark::DoNotOptimize(ds::load_items(c, "BIG"));
        benchmark::DoNotOptimize(ds::load_labour(c, "BIG"));
        benchmark::DoNotOptimize(ds::load_withdrawals(c, "BIG"));
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // The four statements take the order's key as their single parameter, and their rows are
        // read as well as fetched.
        for (const char* q : {"header", "items", "labour", "withdrawals"})
          f.bare.exec_and_read(q, {"BIG"});
        return bench_support::ms_since(t0);
      });
}
// The fixed count replaces the library's own choice of how many iterations to run.
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(20);

// The store's side sends a whole save request, including a header field and the version, while the
// baseline repeats the item updates alone.
void BM_SaveLists(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  ds::SaveContext ctx;
  ctx.user_key = Session().UserKey;
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        ds::SaveRequest req;
        req.key = "BIG";
        // Read again in each iteration and inside the same transaction, so the request carries the
        // version the order has at that moment.
        req.version = ds::current_version(c, "BIG");
        req.site = "001";
        req.header = {{"oser_memo", db::Value("bench")}};
        // A copy, so the request has its own rows and the fixture's list remains as it was for the
        // next iteration and the later cases.
        req.lists.items = f.items;
        // A refused save would write little and look fast, so it is reported as an error.
        if (!ds::save(c, ctx, req).saved) state.SkipWithError("not saved");
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare.command("BEGIN");
        // The values equal the seeded ones, 3 and 10, but PostgreSQL writes a new row version for
        // an UPDATE even when nothing changes, so the 300 writes are real.
        for (const document::CostItemRow& r : f.items)
          PQclear(f.bare.exec("update_item", {r.key.c_str(), "3", "10"}, PGRES_COMMAND_OK));
        f.bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SaveLists)->Unit(benchmark::kMillisecond)->Iterations(20);

// The order is loaded once before the loop, so the samples cover the totals and not the reading of
// the 300 rows. There is no baseline here, just the percentile.
void BM_CostTotals(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  services::frmOrdemServico form;
  form.Load();
  form.VoqLoad("BIG");
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    form.Totalizar_Custos();
    p95.stop();
  }
  p95.report(state);
  // Done while the host still exists; being declared first, it is destroyed after the form.
  form.Unload();
}
BENCHMARK(BM_CostTotals)->Unit(benchmark::kMillisecond)->Iterations(50);

// Both sides write a copy of the order's items and roll it back. Without the rollback the copies
// would pile up and later iterations would work on larger tables.
void BM_Revision(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        benchmark::DoNotOptimize(ds::write_revision(c, "BIG", Session().UserKey));
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare.command("BEGIN");
        // One insert per source item, 300 in all, inside one transaction so that no insert pays
        // for a commit of its own.
        for (const document::CostItemRow& r : f.items)
          PQclear(f.bare.exec("copy_item", {r.product.c_str()}, PGRES_COMMAND_OK));
        f.bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Revision)->Unit(benchmark::kMillisecond)->Iterations(20);

// Uses the first 200 of the 300 items, so the index stays in range as long as the fixture loads at
// least 200. The baseline needs two look-ups per item, 400 statements in all.
void BM_ReservationCheck(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::measure_against_bare(
      state,
      [&] {
        for (int i = 0; i < 200; ++i)
          benchmark::DoNotOptimize(
              ds::stock_need(c, "BIG", f.items[i].key, f.items[i].product, f.items[i].qty, "001"));
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) {
          // Points into the fixture's list, which stays unchanged during the loop, so both
          // look-ups can use it.
          const char* product = f.items[i].product.c_str();
          f.bare.exec_and_read("need", {f.items[i].key.c_str(), "BIG", product, "001"});
          // ALMX-OS is named directly because the seed makes it the default warehouse of site 001,
          // the site given to the check.
          f.bare.exec_and_read("stock", {product, "ALMX-OS"});
        }
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ReservationCheck)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

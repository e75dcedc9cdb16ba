// The billing, consumption, counter and time entries of service orders, each against the same
// work through statements prepared in libpq in the same run:
// - the grouped invoicing load of 20 orders with 1,000 items (the form's whole load: header,
//   recipient, grid) against its GROUP BY prepared bare: goal 1.5x, p95 under 500 ms;
// - one consumption (the item and its stock exit) against the bare INSERT of the item, its
//   kardex row, lot movement and balance update: goal 2x, p95 under 300 ms;
// - a counter withdrawal on an order of 50 items with reservations (the posting, the order's
//   value and the reservations redone) against the bare statements: goal 2x, p95 under 500 ms;
// - the time entries grid of 200 entries against the bare SELECT: goal 1.5x, p95 under 200 ms.
// The writing cases run inside a transaction that is rolled back, so each iteration sees the
// same rows; the counter runs before the consumptions, whose rolled-back updates of one stock
// row would otherwise slow every later read of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "services/billing/os_consumption_store.h"
#include "services/billing/os_counter_store.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/screens/billing/frmOS_Apontamentos.h"
#include "services/screens/billing/frmOS_Faturamento.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"

namespace {

using namespace services::billing;

// Shared state of the cases: one database, the seeded rows, the order keys, and two ways in. The
// measured code goes through Session().Connection(), the baseline through bare with statements
// prepared here once. The order of construction matters: the database first, then rows, prepared
// statements, the lot and the reservations.
struct Fixture {
  // init() runs while bare is being initialised, so the database exists and the session is signed
  // in before the body first asks for Session().Connection().
  Fixture() : bare(init()) {
    // Installed ahead of the stock entry at the end of this constructor, which carries a lot
    // number.
    stock::install_lot_posting();
    db::Connection& c = Session().Connection();
    // The products of neighbouring orders overlap by design of the formulas, so grouping has rows
    // to merge. Item 8 of G01 gives (7 + 8) % 200 + 1 = P16, quantity 4, price 11; item 1 of G02
    // gives (14 + 1) % 200 + 1 = P16 too, quantity 2, price 11. The time entries start an hour
    // apart, and those with n % 4 = 0 stay without an end, 50 of the 200. ANALYZE gives the
    // planner statistics on the freshly loaded rows before anything is timed.
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('ALMX-OS', 'Assistência');"
        "UPDATE Site SET site_almx_padrao = 'ALMX-OS' WHERE site_site = '001';"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_status) VALUES"
        " ('01000001', '000001', 'Cliente', 'CLIENTE', '2');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stat, moty_gera_nota, moty_venda, moty_producao) VALUES ('01VEND', 'VEND',"
        " 'VENDA', 'S', 1, 0, 1, 1, 0), ('BXMP', 'BXMP', 'BAIXA MP', 'S', 1, 0, 0, 0, 1);"
        "INSERT INTO Department (dept_pkey, dept_desc) VALUES ('D1', 'OFICINA');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_fal3_fkey,"
        " prod_sell_price) SELECT 'P' || n, 'P' || n, 'Peça ' || n, 0, '01010101', 10"
        " FROM generate_series(1, 200) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) SELECT 'P' || n, 'ALMX-OS', '0', 100000, 0 FROM generate_series(1, 200) n;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
        " ('ENTRA', 'ENTRADA', 'E', 1);"
        // Twenty orders of one customer, fifty items each.
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_osti_fkey,"
        " oser_osst_fkey, oser_faturamento_moty_fkey) SELECT 'G' || lpad(n::text, 2, '0'),"
        " lpad(n::text, 10, '0'), '001', '01000001', '001', 'AB', '01VEND'"
        " FROM generate_series(1, 20) n;"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_unit_price, osit_movi_estoque, osit_sai_nota) SELECT 'GI' || n || '-' || j,"
        " 'G' || lpad(n::text, 2, '0'), 'P' || ((n * 7 + j) % 200 + 1), j % 5 + 1, 10 + j % 7, 1,"
        " 1 FROM generate_series(1, 20) n, generate_series(1, 50) j;"
        // The counter's order: fifty items, reserved.
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey) VALUES"
        " ('C1', '0000009999', '001', '01000001');"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_unit_price, osit_movi_estoque, osit_sai_nota) SELECT 'CI' || lpad(n::text, 2, '0'),"
        " 'C1', 'P' || n, 3, 10, 1, 0 FROM generate_series(1, 50) n;"
        // Two hundred time entries.
        "INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('E1', 'Bruno');"
        "INSERT INTO OS_Apontamentos (osap_pkey, osap_oser_fkey, osap_empl_fkey, osap_data_inicio,"
        " osap_data_termino, osap_horas, osap_memo, osap_cuse_fkey) SELECT 'A' || n, 'C1', 'E1',"
        " '2026-01-01'::timestamp + (n || ' hours')::interval, CASE WHEN n % 4 = 0 THEN NULL ELSE"
        " '2026-01-01'::timestamp + (n || ' hours')::interval + interval '50 minutes' END, 0.83,"
        " 'Atividade ' || n, '0000000001' FROM generate_series(1, 200) n;"
        "ANALYZE");
    // Builds the same zero-padded keys as the lpad in the seed: 1 gives G01, 20 gives G20. A
    // different padding would match no order.
    for (int n = 1; n <= 20; ++n)
      orders.push_back("G" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    // The SQL comes from the billing code's own builder, so the baseline follows a change made to
    // that statement.
    bare.prepare("grouped", grouped_invoice_statement(Selection::Goods));
    // NEWID() makes the key on the server, so RETURNING is needed to hand it to the kardex and lot
    // rows that follow.
    bare.prepare("item",
                 "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
                 " osit_unit_price, osit_movi_estoque, osit_sai_nota, osit_consumo, osit_dept_fkey)"
                 " VALUES (NEWID(), 'C1', 'P1', 1, 10, 1, 0, 1, 'D1') RETURNING osit_pkey");
    // $1 is the key of the new item. The returned kard_pkey links the lot movement to this row.
    bare.prepare("kardex",
                 "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey,"
                 " kard_qtde, kard_almx_fkey, kard_osit_fkey) VALUES (now(), 'BXMP', 'S', 'P1', 1,"
                 " 'ALMX-OS', $1) RETURNING kard_pkey");
    // Needs the keys of both earlier inserts: $1 is the kardex row, cast because values are sent
    // as text, and $2 the item.
    bare.prepare("lot",
                 "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo,"
                 " klot_data, klot_qtde, klot_kard_fkey, klot_osit_fkey) VALUES ('P1', 'L1', 'S',"
                 " now(), 1, $1::bigint, $2)");
    bare.prepare("balance",
                 "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty - 1 WHERE stoc_prod_fkey = 'P1'"
                 " AND stoc_almx_fkey = 'ALMX-OS'");
    // An UPDATE that matches no row still succeeds, so this statement does its share of work only
    // because the constructor enters lot L1 below.
    bare.prepare("lot_balance",
                 "UPDATE Lote_Almoxarifado SET loax_saldo = loax_saldo - 1 WHERE loax_prod_fkey ="
                 " 'P1' AND loax_almx_fkey = 'ALMX-OS' AND loax_numero = 'L1'");
    // CI01 is the seeded item of order C1 that holds P1, so the withdrawal refers to an existing
    // row.
    bare.prepare("withdrawn",
                 "INSERT INTO OS_Itens_Retirada (osrt_oser_fkey, osrt_prod_fkey, osrt_qtde,"
                 " osrt_qtde_retirada, osrt_osit_fkey, osrt_cuse_fkey, osrt_data_registro) VALUES"
                 " ('C1', 'P1', 1, 1, 'CI01', '0000000001', now())");
    // Recomputes the value from the items instead of adding a difference. With the seeded rows
    // that is 50 items x 3 x 10 = 1500.
    bare.prepare("value",
                 "UPDATE OS SET oser_valu = (SELECT SUM(osit_qtde * osit_unit_price) FROM OS_Itens"
                 " WHERE osit_oser_fkey = 'C1') WHERE oser_pkey = 'C1'");
    // Reservations are set to zero, not deleted, so the upsert that follows can meet the existing
    // rows and update them. Rows already at zero are left out to avoid writing them again.
    bare.prepare("zero",
                 "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_qty <> 0 AND stol_osit_fkey IN"
                 " (SELECT osit_pkey FROM OS_Itens WHERE osit_oser_fkey = 'C1')");
    // The WHERE after the conflict columns lets PostgreSQL match a partial unique index that
    // covers rows with an item key. Without that predicate such an index could not be chosen for
    // the conflict.
    bare.prepare("upsert",
                 "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
                 " stol_comp_name, stol_osit_fkey) VALUES (NEWID(), $1, GETDATE(), $2::numeric,"
                 " 'BENCH', $3) ON CONFLICT (stol_stoc_fkey, stol_osit_fkey) WHERE stol_osit_fkey"
                 " IS NOT NULL DO UPDATE SET stol_qty = EXCLUDED.stol_qty");
    // The LEFT JOIN keeps an entry whose user is not found, while the join to Employee requires
    // the employee. Entries with no end are still returned; those with no start are not.
    bare.prepare("entries",
                 "SELECT e.empl_desc, a.osap_data_inicio, a.osap_data_termino, a.osap_conferencia,"
                 " u.cuse_alia, a.osap_memo, a.osap_pkey FROM OS_Apontamentos a JOIN Employee e ON"
                 " e.empl_pkey = a.osap_empl_fkey LEFT JOIN VOQ_User u ON u.cuse_pkey ="
                 " a.osap_cuse_fkey WHERE a.osap_oser_fkey = 'C1' AND a.osap_data_inicio IS NOT"
                 " NULL ORDER BY a.osap_data_inicio");
    // The seed gives no stoc_pkey, so the stock keys are read back here. Each of the 50 items
    // finds one stock row, as the seed puts each product once in ALMX-OS.
    db::Recordset rs = c.open(
        "SELECT i.osit_pkey, s.stoc_pkey FROM OS_Itens i JOIN Stock s ON s.stoc_prod_fkey ="
        " i.osit_prod_fkey AND s.stoc_almx_fkey = 'ALMX-OS' WHERE i.osit_oser_fkey = 'C1'"
        " ORDER BY i.osit_pkey");
    for (; !rs.EOF_(); rs.MoveNext())
      counter_items.push_back(
          {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()});
    // The lot the consumptions take, entered through the kardex; the counter's order reserved.
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 1, 2, 9, 0, 0);
    // The movement type seeded above with moty_tipo 'E'; it has to exist before this posting.
    m.sMovimentType = "ENTRA";
    m.sProd_Pkey = "P1";
    // Far more than the cases take: a consumption uses one unit and is rolled back.
    m.dQtdeRef = 100000;
    m.dCusto = vb::Currency::from_units(5);
    m.sAlmx_Pkey = "ALMX-OS";
    m.sLote = "L1";
    stock::Cls_Stock().Make_Moviment_New(m);
    // Comes last because it needs the items and their stock. The counter cases then start from an
    // order that already has its reservations.
    services::Cls_Ordem_Servico().Empenhar("C1");
  }
  // Static because it runs before any member of the fixture has been constructed. The session is
  // pointed at the new database before signing in, and the same parameters go on to bare.
  static db::ConnectionParams init() {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    return p;
  }
  // An item of the counter's order with the key of its stock row, the pair that identifies a
  // reservation in the upsert.
  struct Item {
    std::string key, stock;
  };
  bench_support::BareConnection bare;
  std::vector<std::string> orders;
  std::vector<Item> counter_items;
};

// Built on the first call and shared afterwards. The cases call it ahead of their loops, so the
// seeding stays out of the timings whichever case runs first.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// Writes a PostgreSQL array literal: G01 and G02 give {G01,G02}, and no keys give {}. Nothing is
// quoted or escaped, so it suits plain keys like these but not ones with commas, braces, quotes or
// backslashes.
std::string array_of(const std::vector<std::string>& keys) {
  std::string a = "{";
  for (std::size_t i = 0; i < keys.size(); ++i) a += (i ? "," : "") + keys[i];
  return a + "}";
}

void BM_GroupedLoad_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  // Kept in a variable of its own because the loop passes its c_str() pointer.
  const std::string keys = array_of(f.orders);
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.bare.exec_and_read("grouped", {keys.c_str()});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_GroupedLoad_Bare)->Unit(benchmark::kMillisecond);

// The form is created and loaded once, outside the timed part, so the samples hold the load of the
// orders alone. The host is declared before the form and therefore outlives it.
void BM_GroupedLoad(benchmark::State& state) {
  Fixture& f = fixture();
  ui_test::TestHost host;
  frmOS_Faturamento form;
  form.Load();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    form.VoqLoad_Faturamento("", f.orders);
    // Reports an empty grid as an error, since a load that found nothing would otherwise show up
    // as a very good time.
    if (form.rptProdutos.Records().Count() == 0) state.SkipWithError("no rows");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_GroupedLoad)->Unit(benchmark::kMillisecond);

// The transaction's BEGIN and ROLLBACK are timed here as they are in BM_CounterPosting, so the two
// cases stay comparable. Each result is released with PQclear, or it would leak once per statement
// and iteration.
void BM_CounterPosting_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.bare.command("BEGIN");
    PQclear(f.bare.exec("withdrawn", {}, PGRES_COMMAND_OK));
    PQclear(f.bare.exec("value", {}, PGRES_COMMAND_OK));
    PQclear(f.bare.exec("zero", {}, PGRES_COMMAND_OK));
    // One execution per item, 50 in all, restoring the quantity 3 that the seed gives each item
    // after "zero" has cleared the reservations.
    for (const Fixture::Item& i : f.counter_items)
      PQclear(f.bare.exec("upsert", {i.stock.c_str(), "3", i.key.c_str()}, PGRES_COMMAND_OK));
    f.bare.command("ROLLBACK");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CounterPosting_Bare)->Unit(benchmark::kMillisecond);

void BM_CounterPosting(benchmark::State& state) {
  // Called for its effect: it creates the database and signs in before the session's connection is
  // used.
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    c.begin_transaction();
    if (counter_post("C1", "P1", 1, "0000000001", "bench").kind != CounterOutcome::Kind::Posted)
      state.SkipWithError("not posted");
    // Reached after a failed posting too, so the transaction does not stay open and hold row locks
    // that the bare connection would wait for.
    c.rollback();
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CounterPosting)->Unit(benchmark::kMillisecond);

// The steps depend on one another: the item's key goes into the kardex row, and both keys go into
// the lot movement. The two balance updates take nothing from the earlier steps.
void BM_Consumption_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.bare.command("BEGIN");
    PGresult* item = f.bare.exec("item", {}, PGRES_TUPLES_OK);
    // Copied into a string because PQgetvalue points into the result, which the next line frees.
    const std::string osit = PQgetvalue(item, 0, 0);
    PQclear(item);
    PGresult* kardex = f.bare.exec("kardex", {osit.c_str()}, PGRES_TUPLES_OK);
    const std::string kard = PQgetvalue(kardex, 0, 0);
    PQclear(kardex);
    PQclear(f.bare.exec("lot", {kard.c_str(), osit.c_str()}, PGRES_COMMAND_OK));
    PQclear(f.bare.exec("balance", {}, PGRES_COMMAND_OK));
    PQclear(f.bare.exec("lot_balance", {}, PGRES_COMMAND_OK));
    f.bare.command("ROLLBACK");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Consumption_Bare)->Unit(benchmark::kMillisecond);

void BM_Consumption(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  // Describes the same work as the bare statements: one unit of P1 from lot L1 in ALMX-OS at a
  // price of 10, on order C1 for department D1.
  Consumption one{"C1", "D1", "P1", "ALMX-OS", "BXMP", "L1", 1, vb::Currency::from_units(10)};
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    c.begin_transaction();
    if (add_consumption(one, "bench").kind != ConsumptionOutcome::Kind::Posted)
      state.SkipWithError("not posted");
    // Puts the stock and lot balances back, so the lot's quantity does not shrink with the number
    // of iterations.
    c.rollback();
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Consumption)->Unit(benchmark::kMillisecond);

// Reads the result as well as running the query, since the form has to fetch the same rows to fill
// its grid.
void BM_TimeEntries_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.bare.exec_and_read("entries", {});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_TimeEntries_Bare)->Unit(benchmark::kMillisecond);

void BM_TimeEntries(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frmOS_Apontamentos form;
  form.Load();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    form.VoqLoad("C1");
    // 200 is the full seed for C1, including the 50 entries without an end. A load that dropped
    // those would be reported as an error, not as a faster time.
    if (form.rptApontamentos.Records().Count() != 200) state.SkipWithError("wrong row count");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_TimeEntries)->Unit(benchmark::kMillisecond);

}  // namespace

// Runs the registered cases. The database is created when a case first calls fixture(), so merely
// listing the cases does not build it.
BENCHMARK_MAIN();

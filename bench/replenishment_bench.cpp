// The replenishment goals, each a ratio of two measures of one run:
// - the need run of a warehouse of 10,000 stock rows (reservations, purchase and production
//   orders, quarantine) against its statements prepared once through libpq in one
//   transaction: goal 2x;
// - the requirement breakdown of 50,000 reservations against one prepared insert per
//   requirement row in one transaction: goal 2x;
// - the needs grid of 10,000 products loaded into the screen against its own SELECT run bare:
//   goal 1.5x, p95 1 s;
// - the criticality run of 5,000 production orders against one prepared insert per line in
//   one transaction with the replaced lines' delete and the ranking update: goal 2x; its grid of
//   those 5,000 lines against the bare SELECT of the same columns and joins: 1.5x, p95 1 s;
// - the quotation request console's two pages over 1,000 requests of 5,000 items, each page
//   loaded whole against its own SELECT run bare: goal 1.5x, p95 1 s;
// - the supplier quotation browse of 20,000 quotations (the request and the order of each
//   looked up per row) against its own SELECT run bare: goal 1.5x, p95 1 s.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/production_services.h"
#include "purchasing/quotations/quotation_store.h"
#include "purchasing/quotations/request_browse_store.h"
#include "purchasing/replenishment/Cls_Necessidade_Compra.h"
#include "purchasing/replenishment/criticality_processing.h"
#include "purchasing/replenishment/need_screen_store.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_Maint.h"
#include "purchasing/screens/quotations/frmSC_Maintenance.h"
#include "purchasing/screens/replenishment/frmCriticidade_Reposicao.h"
#include "purchasing/screens/replenishment/frmNecessidade_Reposicao.h"

namespace {

namespace rp = purchasing::replenishment;

// Sets the number of products, of their W1 stock rows and of the lines expected in the needs grid.
// Other statements here write their ranges out as numbers that assume 10,000: the production
// orders reach P10000 (2 * 5000), the reservations P9999 (2 * 4999 + 1), and the request items use
// g % 10000. A new value has to be carried into those as well.
constexpr int kProducts = 10000;

// Filled by the Fixture constructor and read when a case opens its bare connection, so fixture()
// has to be called before a BareConnection is made from it.
db::ConnectionParams g_params;

// Loads the one database that the cases of this program share. What a case commits stays there for
// the cases after it, so a new case must either tolerate those rows or keep its own apart, as the
// bare criticality lines do with their 'bench' tag.
struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    production::install_production_engine_services();
    const std::string n = std::to_string(kProducts);
    // The ranges overlap in known ways. Items on order cover P2 to P5001, production orders the
    // even products, reservations the odd ones, ten to each. The ten of one product ask for the
    // same 1 to 4 pieces, at most 40 in sum, below the lowest W1 stock of 100. Stock_Lock is
    // filled through a join with Stock because it needs stoc_pkey, which the stock inserts leave
    // to the database. The closing ANALYZE gives the planner statistics on the fresh rows before
    // anything is timed.
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena) VALUES ('W1',"
        " 'Principal', false), ('Q1', 'Quarentena', true);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_movi_esto) VALUES ('ENT', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_min__qty,"
        " prod_max__qty, prod_fal3_fkey, prod_type, prod_service, prod_lead_time)"
        " SELECT 'P' || g, 'C' || g, 'Produto ' || g, 'UN', 20 + g % 50, 400, '01000001', '2', 0,"
        " g % 9 FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) SELECT 'P' || g,"
        " 'W1', 100 + g % 30 FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) SELECT 'P' || g,"
        " 'Q1', 1 FROM generate_series(1, " +
        n +
        ", 7) g;"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_moty_fkey, buyo_almx_fkey) SELECT 'B' || g,"
        " 'ENT', 'W1' FROM generate_series(1, 1000) g;"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_deli_qty, buoi_canc_qty) SELECT 'BI' || g, 'B' || (g % 1000 + 1), 'P' || (g % " +
        n +
        " + 1), 10, g % 4, 0 FROM generate_series(1, 5000) g;"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_entrada_moty_fkey, pror_pa_almx_fkey) SELECT 'OP' || g, 'OP' || g, 'P' || (g * 2),"
        " 7, 'ENT', 'W1' FROM generate_series(1, 5000) g;"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '000001');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_deli_date) SELECT 'I' ||"
        " g, 'V1', date '2026-03-01' + (g % 90) FROM generate_series(1, 50000) g;"
        "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey) SELECT s.stoc_pkey,"
        " 1 + g % 4, 'I' || g FROM generate_series(1, 50000) g JOIN Stock s ON s.stoc_prod_fkey"
        " = 'P' || (2 * (g % 5000) + 1) AND s.stoc_almx_fkey = 'W1';"
        "ANALYZE;");
  }
};

Fixture& fixture() {
  // Built on the first call and kept until the program ends, so a run that filters the cases still
  // loads the data, and loads it once.
  static Fixture f;
  return f;
}

// The same options feed the timed need run and the runs that prepare the breakdown and the needs
// grid. Warehouse W1 and the maximum as target have to agree with the bare statements of
// BM_NeedRun10000, which pass W1 to "list" and subtract from prod_max__qty.
rp::NeedOptions options() {
  rp::NeedOptions o;
  o.kind = rp::store::NeedKind::Maximum;
  o.raw_intermediate = true;
  o.warehouse = "W1";
  o.restrict_production = true;
  o.restrict_on_order = true;
  return o;
}

// The need run against its own set-based statements, prepared once and run in one
// transaction on the bare connection.
void BM_NeedRun10000(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("clear", "DELETE FROM Report_Necessidade_Compra");
  // Takes one row per stock row of the given warehouse. SUM over no rows is NULL, which would make
  // the whole supply sum NULL, and GREATEST, which skips NULLs, would then give a need of 0;
  // COALESCE prevents that. P8 gets stock 108, on order 10 - 3 = 7 and quarantine 1, being one of
  // the products 1, 8, 15 and so on with a row in Q1.
  bare.prepare("list",
               "INSERT INTO Report_Necessidade_Compra (stoc_pkey, prod_pkey, prod_bar__code,"
               " prod_desc, stoc_actu_qty, stoc_lock_qty, Encomendado, prod_min__qty,"
               " prod_max__qty, em_quarentena) SELECT S.stoc_pkey, P.prod_pkey,"
               " P.prod_bar__code, P.prod_desc, S.stoc_actu_qty, S.stoc_lock_qty,"
               " COALESCE((SELECT SUM(buoi_qty - buoi_deli_qty) FROM Buy_Order_Iten WHERE"
               " buoi_prod_fkey = P.prod_pkey), 0), P.prod_min__qty, P.prod_max__qty,"
               " COALESCE((SELECT SUM(q.stoc_actu_qty) FROM Stock q JOIN Almoxarifados a ON"
               " q.stoc_almx_fkey = a.almx_pkey WHERE q.stoc_prod_fkey = P.prod_pkey AND"
               " a.almx_quarentena), 0) FROM Product P JOIN Stock S ON S.stoc_prod_fkey ="
               " P.prod_pkey WHERE S.stoc_almx_fkey = $1");
  // Totals the orders per product before the join, since an UPDATE that meets several matching
  // rows applies just one of them.
  bare.prepare("produce",
               "UPDATE Report_Necessidade_Compra W SET em_producao = p.q FROM (SELECT"
               " pror_prod_fkey, SUM(pror_qty) AS q FROM Production_Order GROUP BY"
               " pror_prod_fkey) p WHERE W.prod_pkey = p.pror_prod_fkey");
  // Reads the columns that "list" and "produce" have stored, so it has to run after both. For P8,
  // with a production order of 7: 400 - (108 + 7 + 7 + 1) = 277. GREATEST holds the need at 0
  // where the supply exceeds the maximum.
  bare.prepare("need",
               "UPDATE Report_Necessidade_Compra SET Necessidade = GREATEST(0, prod_max__qty -"
               " (stoc_actu_qty + Encomendado + em_producao + em_quarentena))");
  bench_support::measure_against_bare(
      state,
      [] {
        // A new object on each call keeps the members of one run from reaching the next.
        Cls_Necessidade_Compra need;
        need.Gera_Necessidade(options());
      },
      [&] {
        // The bare side takes its own time and returns it in milliseconds; the clock starts before
        // BEGIN, so opening and ending the transaction are counted.
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        // Only "list" has a parameter, and the count passed must match the prepared statement,
        // hence the empty vector for the others. The name is compared as a std::string because ==
        // between two const char* compares addresses.
        for (const char* step : {"clear", "list", "produce", "need"})
          PQclear(bare.exec(step,
                            std::string(step) == "list" ? std::vector<const char*>{"W1"}
                                                        : std::vector<const char*>{},
                            PGRES_COMMAND_OK));
        // Undoes the four steps, so the table keeps the rows it had before the bare pass.
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
// With a fixed count the library does not call the function again with growing counts until the
// time suffices, which would repeat the setup each time.
BENCHMARK(BM_NeedRun10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The breakdown of the 50,000 reservations against one prepared insert per requirement.
void BM_Breakdown50000(benchmark::State& state) {
  fixture();
  {
    // The breakdown needs a finished need run. This object ends with the block and Processar_MRP_1
    // is called on new ones, so nothing passes between them through members.
    Cls_Necessidade_Compra need;
    need.Gera_Necessidade(options());
  }
  bench_support::BareConnection bare(g_params);
  // $3 fills both dates and is cast in each place, so the server takes the text as a timestamp.
  bare.prepare("row",
               "INSERT INTO MRP_1 (mrp1_prod_fkey, mrp1_requisitante_direto_seli_fkey,"
               " mrp1_data_entrega, mrp1_data_limite, mrp1_saldo_empenhado) VALUES ($1, $2,"
               " $3::timestamp, $3::timestamp, $4)");
  bench_support::measure_against_bare(
      state,
      [] {
        Cls_Necessidade_Compra need;
        need.Processar_MRP_1();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        for (int g = 1; g <= 50000; ++g) {
          // Repeats the product formula of the fixture's reservations, so row g names the same
          // pair as reservation g: g = 1 gives P3 and I1, g = 5000 gives P1 and I5000. Date and
          // quantity are constants, as the number of inserts is what weighs here.
          const std::string product = "P" + std::to_string(2 * (g % 5000) + 1);
          const std::string item = "I" + std::to_string(g);
          PQclear(bare.exec("row", {product.c_str(), item.c_str(), "2026-03-01", "2"},
                            PGRES_COMMAND_OK));
        }
        // Without the rollback each pass would leave 50,000 more rows in MRP_1 and the next one
        // would work on a larger table.
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Breakdown50000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The needs grid of every product of the run, no display filter, against the bare SELECT.
void BM_NeedsGrid10000(benchmark::State& state) {
  fixture();
  {
    Cls_Necessidade_Compra need;
    need.Gera_Necessidade(options());
  }
  // Declared before the form is fetched, so it is still alive when the form is unloaded at the
  // end.
  ui_test::TestHost host;
  rp::frmNecessidade_Reposicao& f = Forms().get<rp::frmNecessidade_Reposicao>();
  f.Show();
  // These three settings go before the refresh, as the grid must hold all products for the count
  // check below to pass.
  f.chkNecessidade_Superior_Zero.SetValue(0);
  f.chkMinimo_Abaixo.SetValue(0);
  f.optIgnorados_Mesclar.SetValue(true);
  f.cmdRefreshGrid_Click();
  // A shorter grid would make the ratio look better than it is. SkipWithError marks the case as
  // failed but does not leave the function, so the unload at the end is still reached.
  if (f.rptNecessidade.Records().Count() != kProducts) state.SkipWithError("the grid is not whole");
  // The screen's own statement, with the filters the screen set, run bare.
  std::vector<db::Value> params;
  // Built after the controls are set, because MakeWhere takes the filter from the form. The
  // statement and params belong together and have to come from the same call.
  const std::string statement = rp::screen::current_needs_statement(f.MakeWhere(), params);
  bench_support::measure_against_statement(state, g_params, statement, params,
                                           [&] { f.cmdRefreshGrid_Click(); });
  // Comes last, since f refers to a form held by the registry and must not be used afterwards.
  Forms().unload<rp::frmNecessidade_Reposicao>();
}
BENCHMARK(BM_NeedsGrid10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The criticality run of the 5,000 pending production orders against one prepared insert per
// line, and its grid against the bare SELECT of those lines.
void BM_CriticalityRun5000(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  // The fixed tag 'bench' marks the lines of the bare side, so its delete and ranking leave the
  // lines of the form's runs alone.
  bare.prepare("line",
               "INSERT INTO Report_Criticidade_Reposicao (rcrr_tag_cliente, rcrr_prod_fkey,"
               " rcrr_pror_fkey, rcrr_qtde_critica, rcrr_data_entrega, rcrr_data_limite) VALUES"
               " ('bench', $1, $2, 1, '2026-03-01', '2026-03-01')");
  // Outlives the single calls: each run is told the tag of the one before it, whose lines it
  // replaces, and stores its own tag here for the next.
  std::string tag;
  bench_support::measure_against_bare(
      state,
      [&] {
        rp::criticality::RunOptions o;
        o.previous_tag = tag;
        tag = rp::criticality::process(o);
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        // From the second pass on, this removes the 5,000 lines that the pass before it committed.
        bare.command("DELETE FROM Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = 'bench'");
        for (int g = 1; g <= 5000; ++g) {
          // Pairs each order with its product as the fixture does: g = 1 gives P2 and OP1, g =
          // 5000 gives P10000 and OP5000.
          const std::string product = "P" + std::to_string(g * 2), order = "OP" + std::to_string(g);
          PQclear(bare.exec("line", {product.c_str(), order.c_str()}, PGRES_COMMAND_OK));
        }
        // Numbers the products by their earliest deadline and gives all lines of a product the
        // same number. The product key settles ties, so equal deadlines are numbered alike on each
        // pass.
        bare.command(
            "UPDATE Report_Criticidade_Reposicao R SET rcrr_grupo_produto_ordem = g.n FROM"
            " (SELECT rcrr_prod_fkey, row_number() OVER (ORDER BY MIN(rcrr_deadline),"
            " rcrr_prod_fkey) AS n FROM Report_Criticidade_Reposicao WHERE rcrr_tag_cliente ="
            " 'bench' GROUP BY rcrr_prod_fkey) g WHERE R.rcrr_tag_cliente = 'bench' AND"
            " R.rcrr_prod_fkey = g.rcrr_prod_fkey");
        // Committed, unlike the other bare passes, so that the next pass has lines to delete. The
        // last pass leaves its lines behind under 'bench'.
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CriticalityRun5000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CriticalityGrid(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  // Given before the form is shown and its run started, so the reply is in place if either of them
  // asks.
  host.answer(6);
  rp::frmCriticidade_Reposicao& f = Forms().get<rp::frmCriticidade_Reposicao>();
  f.Show();
  f.cmdProcessar_Click();
  // Reported as a counter, so the ratio can be read against the size of the grid.
  state.counters["rows"] = f.rptCriticidade.Records().Count();
  // The tag is read after cmdProcessar_Click, so the bare SELECT covers the lines of that run and
  // not those tagged 'bench'. Orders, order items and locks are joined with LEFT JOIN to keep
  // lines that lack one of them.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT O.pror_docu_numb, P.prod_bar__code, P.prod_desc, rcrr_qtde_total, stol_seli_fkey,"
      " rcrr_qtde_critica, rcrr_data_entrega, rcrr_lead_time, rcrr_data_limite, rcrr_deadline,"
      " buoi_deli_date, (SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey IN"
      " (rcrr_prod_fkey, COALESCE(rcrr_bruto_interm_prod_fkey, ''))), rcrr_meu_lead_time,"
      " rcrr_data_start, rcrr_grupo_produto_ordem, rcrr_prod_fkey FROM"
      " Report_Criticidade_Reposicao JOIN Product P ON rcrr_prod_fkey = P.prod_pkey LEFT JOIN"
      " Production_Order O ON rcrr_pror_fkey = O.pror_pkey LEFT JOIN Buy_Order_Iten ON"
      " rcrr_buoi_fkey = buoi_pkey LEFT JOIN Stock_Lock ON rcrr_stol_fkey = stol_pkey WHERE"
      " rcrr_tag_cliente = $1 ORDER BY rcrr_data_limite",
      {db::Value(f.run_tag())}, [&] { f.cmdRefreshGrid_Click(); });
  Forms().unload<rp::frmCriticidade_Reposicao>();
}
BENCHMARK(BM_CriticalityGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 quotation requests of five items each, a third of them partly bought.
void quotation_requests() {
  // Three cases call this function and the keys below are fixed, so a second load would insert the
  // same keys again.
  static bool made = false;
  if (made) return;
  made = true;
  Session().Connection().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_criticidade) SELECT '01' ||"
      " lpad(g::text, 6, '0'), lpad(g::text, 6, '0'), 'Fornecedor ' || g, g % 4 FROM"
      " generate_series(1, 50) g;"
      "INSERT INTO Quotation_Distributor (qudi_pkey, qudi_ente, qudi_site, qudi_code,"
      " qudi_docu_numb, qudi_dist_fkey, qudi_regi_date, qudi_tota_valu) SELECT 'Q' || g, '01',"
      " '001', lpad(g::text, 6, '0'), 'SC010326' || g, '01' || lpad((g % 50 + 1)::text, 6, '0'),"
      " timestamp '2026-03-01' + g * interval '1 minute', 100 FROM generate_series(1, 1000) g;"
      "INSERT INTO Quotation_Distributor_Iten (qdit_pkey, qdit_qudi_fkey, qdit_sequ,"
      " qdit_prod_fkey, qdit_prod_desc, qdit_qty, qdit_unit_pric, qdit_type, qdit_deli_date,"
      " qdit_tax1_redu) SELECT 'QI' || g, 'Q' || (g % 1000 + 1), lpad((g / 1000 + 1)::text, 3,"
      " '0'), 'P' || (g % 10000 + 1), 'Produto', 10, 2.5, 'E', date '2026-03-10', 0 FROM"
      " generate_series(0, 4999) g;"
      "INSERT INTO Buy_Order (buyo_pkey, buyo_site) VALUES ('BQ', '001');"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
      " buoi_canc_qty, buoi_sc_atendida) SELECT 'BQ' || g, 'BQ', 'P' || (g % 10000 + 1), 4, 0,"
      " 'SC010326' || (g % 1000 + 1) FROM generate_series(0, 4999, 3) g;"
      "ANALYZE;");
}

// One page of the quotation request console, every request, against its own SELECT run bare.
void request_page(benchmark::State& state, int page) {
  fixture();
  // Comes after fixture(), which creates the database and the products P1 to P10000 that the
  // request items name.
  quotation_requests();
  ui_test::TestHost host;
  using purchasing::quotations::frmSC_Maintenance;
  frmSC_Maintenance& f = Forms().get<frmSC_Maintenance>();
  f.Show();
  // Clears the start of the period, so that no request is left out for its date; they are
  // registered from 2026-03-01 on.
  f.dtrPeriodo.SetStartDate(std::nullopt);
  // The tab is chosen before the refresh, and the grid and statement picked below have to belong
  // to the same page.
  f.tabSC.SetTab(page);
  f.cmdRefreshGrid_Click();
  ui::ReportControl& grid = page == 0 ? f.rptSC_Sintetico : f.rptSC_Analitico;
  // Page 0 holds one record per request, page 1 one per request item.
  if (grid.Records().Count() != (page == 0 ? 1000 : 5000))
    state.SkipWithError("the page is not whole");
  namespace rq = purchasing::quotations::requests;
  // Montar_Filtro is read after the period has been cleared, so the bare statement runs with the
  // filter the grid was loaded with.
  const rq::Statement st = page == 0
                               ? rq::synthetic_statement(f.Montar_Filtro(), rq::CriticalityLabels{})
                               : rq::analytic_statement(f.Montar_Filtro(), rq::CriticalityLabels{});
  bench_support::measure_against_statement(state, g_params, st.sql, st.params,
                                           [&] { f.cmdRefreshGrid_Click(); });
  Forms().unload<frmSC_Maintenance>();
}
void BM_RequestsSynthetic1000(benchmark::State& state) { request_page(state, 0); }
void BM_RequestsAnalytic5000(benchmark::State& state) { request_page(state, 1); }
BENCHMARK(BM_RequestsSynthetic1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RequestsAnalytic5000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The supplier quotation browse over 20,000 quotations, a request item answering every third
// and an order item every fifth, against its own SELECT run bare.
void BM_QuotationBrowse20000(benchmark::State& state) {
  fixture();
  quotation_requests();
  // QI0 to QI4999 answer quotations 3, 6 and so on up to 15000. The order update has no WHERE and
  // also reaches the fixture's BI items; both prefixes have two letters, so substr from 3 yields
  // the number. The division is an integer one: BQ3 gives 5 * (3 / 3 + 1) = 10, and so does BI4.
  // Several order items may thus answer one quotation.
  Session().Connection().execute_script(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey,"
      " proq_unit_pric, proq_regi_date, proq_data_cotacao, proq_qty) SELECT 'PQ' || g, g, 'P' ||"
      " (g % 10000 + 1), '01' || lpad((g % 50 + 1)::text, 6, '0'), g % 3, timestamp"
      " '2026-03-01', date '2026-03-01', 1 FROM generate_series(1, 20000) g;"
      "UPDATE Quotation_Distributor_Iten SET qdit_proq_id_atendido = 3 * (substr(qdit_pkey, 3)::int"
      " + 1);"
      "UPDATE Buy_Order_Iten SET buoi_proq_id_atendido = 5 * (substr(buoi_pkey, 3)::int / 3 + 1);"
      "ANALYZE;");
  ui_test::TestHost host;
  using purchasing::quotations::frmProduct_Quotation_Maint;
  frmProduct_Quotation_Maint& f = Forms().get<frmProduct_Quotation_Maint>();
  f.Show();
  f.drgCadastro.SetStartDate(std::nullopt);
  f.optPosicao_Todas.SetValue(true);
  f.optSC_Todas.SetValue(true);
  f.optPC_Todas.SetValue(true);
  f.cmdRefreshGrid_Click();
  // Also shows that quotations answered by several order items still appear once.
  if (f.rptCotacao.Records().Count() != 20000) state.SkipWithError("the grid is not whole");
  // Filled by hand, not taken from the screen as in the needs grid and the request pages, so it
  // has to select the same rows as the three options set above.
  purchasing::quotations::store::BrowseFilter filter;
  filter.price = 2;
  filter.request = 2;
  filter.order = 2;
  const auto st = purchasing::quotations::store::browse_statement(filter);
  bench_support::measure_against_statement(state, g_params, st.sql, st.params,
                                           [&] { f.cmdRefreshGrid_Click(); });
  Forms().unload<frmProduct_Quotation_Maint>();
}
// The fixed count matters here for the data too: another call of the function would insert the PQ
// keys a second time.
BENCHMARK(BM_QuotationBrowse20000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Cases run in the order of their registration by default, so the need run and the breakdown are
// measured before quotation_requests adds its order items.
BENCHMARK_MAIN();

// The sales information centre against the same work through statements prepared in libpq
// with every value read, in the same run (counter "ratio"; "p95_ms"):
// - the customer and product lists, 20,000 rows each, one query with no row limit, filled into
//   the window's list (goal 1.2x, p95 under 500 ms); the customer list's over a year's data
//   (1,000,000 invoice items of 257,500 documents);
// - the order items (three look-ups a row) and invoice items (one a line) of one product,
//   2,000 rows each, filled into the analysis window (goal 1.5x the one joined query, 1 s);
//   the invoice items' query reads the columns and joins the window's list reads, in its
//   order;
// - the analytic budget grid, two look-ups a budget, 5,000 budgets (1.5x, 1.5 s);
// - the monthly synthetic billing grid over 10,000 documents (1.5x, 2 s) and the order-type
//   chart (1.5x the grouped SELECT).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/sales/Cls_Grafics_Qry_Faturamento.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"

namespace {

constexpr int kRows = 20000;

// The database of the running case.
db::ConnectionParams g_params;

// One prepared database: where it is and whether it has been filled. Each fixture function keeps
// its own in a static, so the two sets of data never mix.
struct Database {
  db::ConnectionParams params;
  bool ready = false;
};

// A year's invoicing beside the cases' own documents: 990,000 more items of 247,500 documents
// of the year before, of other products.
constexpr const char* kYearItems =
    "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
    " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_valu) SELECT 'Y' || n,"
    " lpad(n::text, 9, '0'), '01' || lpad((n % 20000 + 1)::text, 6, '0'), '010010000001',"
    " timestamp '2025-01-01' + (n % 365) * interval '1 day', '01VEND', '4', 100 FROM"
    " generate_series(1, 247500) n;"
    "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
    " fiot_unit_pric) SELECT 'YI' || n, 'Y' || (n % 247500 + 1), 'P' || (n % 3000 + 3), 2, 50"
    " FROM generate_series(1, 990000) n;"
    "ANALYZE;";

// Fills d on the first call, then on every call makes it the session's database and copies its
// parameters to g_params, from which the cases open their bare connections. The copy is needed
// each time because cases on different databases run in one process. year_items has an effect on
// the first call only; later ones find d ready.
void open_database(Database& d, bool year_items) {
  if (!d.ready) {
    d.params = bench_support::new_database();
    bench_support::use_database(d.params);
    bench_support::sign_in();
    // One set of rows serves all the cases. Documents and budgets are spread over the first 500
    // customers (n % 500 + 1). P1 has all 2,000 order items and the first 2,000 invoice items, and
    // P2 the other 8,000. Invoices are dated from 1 January to 1 March 2026, orders and budgets
    // from 1 to 28 March. {0} is kRows and {1} the signed-in user, who is granted the functions of
    // mnuSellHistorico; that is why sign_in has to come before the script is formatted.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_phon) SELECT"
        " '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'CLIENTE ' || n, 'FANTASIA ' ||"
        " n, '11' || n FROM generate_series(1, {0}) n;"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010001', '0001', 'ACME');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey, prod_unit,"
        " prod_type, prod_sc_produto, prod_sell_price, prod_sell_pric2, prod_sell_pric3,"
        " prod_defa_tax2, prod_buy__pric) SELECT 'P' || n, lpad(n::text, 7, '0'), 'PRODUTO ' ||"
        " n, '010001', 'UN', '2', 0, n, n, n, 5, n FROM generate_series(1, {0}) n;"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota, moty_venda,"
        " moty_devo) VALUES ('01VEND', 'VEND', 'VENDA', 1, 1, 0);"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
        " vivi_regi_date, vivi_moty_fkey, vivi_valu) SELECT 'O' || n, lpad(n::text, 8, '0'),"
        " '01' || lpad((n % 500 + 1)::text, 6, '0'), '010010000001', timestamp '2026-03-01' +"
        " (n % 28) * interval '1 day', '01VEND', 100 FROM generate_series(1, 2000) n;"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_faturado, seli_qty_cancelado, seli_comprimento, seli_largura, seli_unit_pric)"
        " SELECT 'I' || n, 'O' || n, 'P1', 10, 4, 1, 2, 3, 1.5 FROM generate_series(1, 2000) n;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_valu) SELECT 'F' || n,"
        " lpad(n::text, 8, '0'), '01' || lpad((n % 500 + 1)::text, 6, '0'), '010010000001',"
        " timestamp '2026-01-01' + (n % 60) * interval '1 day', '01VEND', '4', 100 FROM"
        " generate_series(1, 10000) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
        " fiot_unit_pric) SELECT 'FI' || n, 'F' || n, CASE WHEN n <= 2000 THEN 'P1' ELSE 'P2' END,"
        " 2, 50 FROM generate_series(1, 10000) n;"
        "INSERT INTO Budget_Position (bupo_pkey, bupo_code, bupo_desc, bupo_color) VALUES"
        " ('01A', 'A', 'ABERTO', 255), ('01F', 'F', 'FECHADO', 65280);"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_cust_fkey,"
        " sebu_sell_fkey, sebu_regi_date, sebu_bupo_fkey, sebu_valu) SELECT 'B' || n,"
        " lpad(n::text, 10, '0'), '01' || lpad((n % 500 + 1)::text, 6, '0'), '010010000001',"
        " timestamp '2026-03-01' + (n % 28) * interval '1 day', CASE WHEN n % 2 = 0 THEN '01A'"
        " ELSE '01F' END, 100 FROM generate_series(1, 5000) n;"
        "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_qty,"
        " sebi_qty_converted, sebi_comprimento, sebi_largura, sebi_unit_pric) SELECT 'BI' || n,"
        " 'B' || n, 3, 1, 0, 0, 10 FROM generate_series(1, 5000) n;"
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
        " '{1}', fuse_pkey FROM VOQ_Function_Security WHERE fuse_menu = 'mnuSellHistorico';"
        "ANALYZE;",
        kRows, Session().UserKey));
    // Has to follow the first script, whose customers, seller, movement type and products these
    // rows refer to. The products are P3 to P3002 (n % 3000 + 3), so the row counts of P1 and P2
    // stay as they are. It ends with an ANALYZE of its own, the first one having run before these
    // rows existed.
    if (year_items) Session().Connection().execute_script(kYearItems);
    // Set after both scripts, so a failure that throws in either leaves d to be built anew on the
    // next call.
    d.ready = true;
  }
  g_params = d.params;
  bench_support::use_database(g_params);
}

void fixture() {
  // Created on first use, so a run filtered to a few cases builds only the databases those cases
  // ask for.
  static Database d;
  open_database(d, false);
}

void year_fixture() {
  static Database d;
  open_database(d, true);
}

// The sales centre window for the length of one case. The fixture must have run first, so that the
// form opens on that case's database. host is the first member and is destroyed last, after the
// destructor body has unloaded the form.
struct Window {
  ui_test::TestHost host;
  // Points at the instance that Forms() keeps; it is ended through unload and never deleted here.
  analytics::sales_centre::frmEstatistica_Fat* form = nullptr;
  Window() {
    // Drops an instance left from earlier, so that get() returns a new form and not one that
    // carries another case's state or database.
    Forms().unload<analytics::sales_centre::frmEstatistica_Fat>();
    form = &Forms().get<analytics::sales_centre::frmEstatistica_Fat>();
    form->Show();
  }
  ~Window() { Forms().unload<analytics::sales_centre::frmEstatistica_Fat>(); }
};

void BM_CustomerList(benchmark::State& state) {
  year_fixture();
  Window w;
  // The tab is chosen once, before the measured calls, so the switch is not part of any of them.
  w.form->tabAnalise.SetTab(analytics::sales_centre::frmEstatistica_Fat::kTabCliente);
  bench_support::BareConnection bare(g_params);
  bare.prepare("list",
               "SELECT cust_pkey, cust_code, cust_desc, cust_alia, cust_phon FROM Customer");
  // The two sides alternate call by call and are compared by their medians: the machine's
  // stalls, which a few milliseconds' calls feel whole, fall outside the middle.
  bench_support::Percentile p95;
  // The bare query and the button's handler are both passed as callables that take an int neither
  // of them uses.
  bench_support::measure_pair_medians(
      state, 1, "bare", [&](int) { bare.exec_and_read("list", {}); }, "list",
      [&](int) {
        // The percentile brackets the window's call alone; the bare side stays out of it.
        p95.start();
        w.form->cmdCust_Refresh_Click();
        p95.stop();
      });
  // Reported once the measuring has ended, when all the samples are in.
  p95.report(state);
}
BENCHMARK(BM_CustomerList)->Unit(benchmark::kMillisecond)->Iterations(60);
// The customer list's statement alone, read by the store without filling the list: where the
// list's time goes.
void BM_CustomerStore(benchmark::State& state) {
  year_fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("list",
               "SELECT cust_pkey, cust_code, cust_desc, cust_alia, cust_phon FROM Customer");
  // The two callables differ in form: the first just does the work, while the second times itself
  // and returns its milliseconds. The other cases that use this helper follow the same pattern.
  bench_support::measure_against_bare(
      state, [&] { analytics::sales_centre::find_customers(Session().Connection(), {}); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("list", {});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CustomerStore)->Unit(benchmark::kMillisecond)->Iterations(50);

// The bare product list: the statement, and one run of it read whole and timed.
constexpr const char* kBareProducts =
    "SELECT prod_pkey, prod_bar__code, prod_desc, fact_desc, prod_unit, prod_sell_price,"
    " prod_sell_pric2, prod_sell_pric3, prod_defa_tax2, prod_buy__pric FROM Product INNER JOIN"
    " Factory ON prod_fact_fkey = fact_pkey WHERE prod_sc_produto = 0 AND prod_desc LIKE $1"
    " ORDER BY prod_bar__code";
double read_products(bench_support::BareConnection& bare) {
  const auto t0 = std::chrono::steady_clock::now();
  // Expects kBareProducts to be prepared as "list" on this connection. The pattern matches all
  // 20,000 rows, as each description is 'PRODUTO ' and a number, and the inner join loses none
  // because every product has factory 010001.
  bare.exec_and_read("list", {"%PRODUTO%"});
  return bench_support::ms_since(t0);
}

void BM_ProductList(benchmark::State& state) {
  fixture();
  Window w;
  // The window is given the plain word, while the bare statement gets it with the wildcards
  // already around it.
  w.form->txtProd_Descricao.SetText("PRODUTO");
  bench_support::BareConnection bare(g_params);
  bare.prepare("list", kBareProducts);
  bench_support::measure_against_bare(
      state, [&] { w.form->cmdProduct_Refresh_Click(); }, [&] { return read_products(bare); });
}
BENCHMARK(BM_ProductList)->Unit(benchmark::kMillisecond)->Iterations(50);
// The product list's statement alone, read by the store without filling the list.
void BM_ProductStore(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("list", kBareProducts);
  analytics::sales_centre::ProductFilter filter;
  // kind says which field the text is looked for in, here the description, as in the window case
  // above.
  filter.kind = analytics::sales_centre::ProductFilter::Kind::Description;
  filter.text = "PRODUTO";
  bench_support::measure_against_bare(
      state, [&] { analytics::sales_centre::find_products(Session().Connection(), filter); },
      [&] { return read_products(bare); });
}
BENCHMARK(BM_ProductStore)->Unit(benchmark::kMillisecond)->Iterations(50);

// The reads of one bare run, timed.
template <class F>
double timed(F&& f) {
  // Only the call itself lies between the two clock readings; whatever f returns is dropped.
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return bench_support::ms_since(t0);
}

// Opens the product analysis window on P1. Unlike Window above it owns the form as a member, so
// there is nothing to unload; host is declared first and therefore outlives it.
struct ProductWindow {
  ui_test::TestHost host;
  analytics::sales_centre::frmProduct_Analise_VendasFat window;
  ProductWindow() {
    // The key is set before Show, so the window already has its product when it opens.
    window.CurrentKey("P1");
    window.Show();
    // Both pairs of dates get the same range, 1 January to 31 March 2026, which is also what the
    // bare statements are given. All 2,000 order items and 2,000 invoice items of P1 fall inside
    // it, so neither list is cut short.
    window.dtpEmissaoInicio_0.SetValue(vb::DateSerial(2026, 1, 1));
    window.dtpEmissaoFinal_0.SetValue(vb::DateSerial(2026, 3, 31));
    window.dtpEmissaoInicio_1.SetValue(vb::DateSerial(2026, 1, 1));
    window.dtpEmissaoFinal_1.SetValue(vb::DateSerial(2026, 3, 31));
  }
};

void BM_OrderItems(benchmark::State& state) {
  fixture();
  ProductWindow w;
  bench_support::BareConnection bare(g_params);
  // The two computed columns are the invoiced and the open area. A fixture item has 10 ordered, 4
  // invoiced, 1 cancelled and measures of 2 by 3, which gives 4 * 2 * 3 = 24 and (10 - 4 - 1) * 2
  // * 3 = 30. The inner joins drop an order that lacks a customer or a seller; each fixture order
  // has both.
  bare.prepare("list",
               "SELECT vivi_docu_numb, vivi_regi_date, seli_deli_date, cust_desc, seli_qty_faturado"
               " * seli_comprimento * seli_largura, (seli_qty - seli_qty_faturado -"
               " seli_qty_cancelado) * seli_comprimento * seli_largura, seli_unit_pric, sell_alia,"
               " seli_pkey, vivi_pkey FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey"
               " = vivi_pkey INNER JOIN Customer ON vivi_cust_fkey = cust_pkey INNER JOIN Seller ON"
               " vivi_sell_fkey = sell_pkey WHERE seli_prod_fkey = $1 AND vivi_regi_date BETWEEN"
               " $2::timestamp AND $3::timestamp ORDER BY vivi_regi_date");
  bench_support::measure_against_bare(
      state, [&] { w.window.cmdRefreshGridPedido_Click(); },
      [&] {
        return timed([&] {
          // BETWEEN includes its upper bound, but a bare date would mean midnight and lose the
          // rest of 31 March, so the time is written out.
          bare.exec_and_read("list", {"P1", "2026-01-01", "2026-03-31 23:59:59"});
        });
      });
}
BENCHMARK(BM_OrderItems)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_InvoiceItems(benchmark::State& state) {
  fixture();
  ProductWindow w;
  bench_support::BareConnection bare(g_params);
  // Planned for each call's values, as the window's list is.
  bare.command("SET plan_cache_mode = force_custom_plan");
  // NULL::text holds the place of a column that has no source here. Many invoices share a day, so
  // fiot_pkey in the ORDER BY makes the order of the rows definite.
  bare.prepare("list",
               "SELECT fiou_pkey, fiot_pkey, fiou_docu_numb, fiou_date, cust_desc, cust_alia,"
               " prod_bar__code, prod_desc, NULL::text, fiot_qty, fiot_unit_pric, fiot_qty *"
               " fiot_unit_pric, sell_alia FROM Fiscal_Document_Out_Item INNER JOIN"
               " Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey LEFT JOIN Customer ON"
               " fiou_cust_fkey = cust_pkey LEFT JOIN Product ON fiot_prod_fkey = prod_pkey LEFT"
               " JOIN Seller ON fiou_sell_fkey = sell_pkey WHERE fiot_prod_fkey = $1 AND fiou_date"
               " BETWEEN $2::timestamp AND $3::timestamp ORDER BY fiou_date, fiot_pkey");
  bench_support::measure_against_bare(
      state, [&] { w.window.cmdRefreshGridNota_Click(); },
      [&] {
        return timed([&] {
          bare.exec_and_read("list", {"P1", "2026-01-01", "2026-03-31 23:59:59"});
        });
      });
}
BENCHMARK(BM_InvoiceItems)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BudgetGrid(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  ui::Form owner("owner");
  // The grid stands on a plain form without the sales window, so only the filling of the grid is
  // measured. owner is declared first because the grid keeps to it for its whole life.
  ui::FlexGrid grid(&owner, "grid");
  bench_support::BareConnection bare(g_params);
  // Only sebu_pkey is grouped, so the other columns go through MAX, which changes nothing as each
  // has one value per budget. The three sums are the total, the converted and the open amount.
  // Each multiplies by a measure only where it is above zero, so an item sold by the piece is not
  // reduced to nothing: fixture items have both measures at 0, take the ELSE branch and give 3 *
  // 10 = 30, 1 * 10 = 10 and 2 * 10 = 20. A budget without items is left out by the inner join.
  bare.prepare(
      "list",
      "SELECT sebu_pkey, MAX(sebu_docu_numb), MAX(sebu_regi_date), MAX(sebu_bupo_fkey),"
      " MAX(bupo_color), MAX(cust_alia), MAX(sell_alia), MAX(sebu_valu),"
      " SUM(CASE WHEN sebi_comprimento > 0 AND sebi_largura = 0 THEN (sebi_qty * sebi_comprimento) "
      "*"
      " sebi_unit_pric WHEN sebi_comprimento = 0 AND sebi_largura > 0 THEN (sebi_qty *"
      " sebi_largura) * sebi_unit_pric WHEN sebi_comprimento > 0 AND sebi_largura > 0 THEN"
      " (sebi_qty * sebi_comprimento * sebi_largura) * sebi_unit_pric ELSE sebi_qty *"
      " sebi_unit_pric END),"
      " SUM(CASE WHEN sebi_comprimento > 0 AND sebi_largura = 0 THEN (sebi_qty_converted * "
      "sebi_comprimento) *"
      " sebi_unit_pric WHEN sebi_comprimento = 0 AND sebi_largura > 0 THEN (sebi_qty_converted *"
      " sebi_largura) * sebi_unit_pric WHEN sebi_comprimento > 0 AND sebi_largura > 0 THEN"
      " (sebi_qty_converted * sebi_comprimento * sebi_largura) * sebi_unit_pric ELSE "
      "sebi_qty_converted *"
      " sebi_unit_pric END),"
      " SUM(CASE WHEN sebi_comprimento > 0 AND sebi_largura = 0 THEN ((sebi_qty - "
      "sebi_qty_converted) * sebi_comprimento) *"
      " sebi_unit_pric WHEN sebi_comprimento = 0 AND sebi_largura > 0 THEN ((sebi_qty - "
      "sebi_qty_converted) *"
      " sebi_largura) * sebi_unit_pric WHEN sebi_comprimento > 0 AND sebi_largura > 0 THEN"
      " ((sebi_qty - sebi_qty_converted) * sebi_comprimento * sebi_largura) * sebi_unit_pric ELSE "
      "(sebi_qty - sebi_qty_converted) *"
      " sebi_unit_pric END)"
      " FROM Sell_Order_Budget_Iten INNER JOIN Sell_Order_Budget ON sebi_sebu_fkey ="
      " sebu_pkey LEFT JOIN Budget_Position ON sebu_bupo_fkey = bupo_pkey LEFT JOIN Customer"
      " ON sebu_cust_fkey = cust_pkey LEFT JOIN Seller ON sebu_sell_fkey = sell_pkey GROUP BY"
      " sebu_pkey ORDER BY MAX(sebu_regi_date), sebu_pkey");
  bench_support::measure_against_bare(
      state,
      [&] {
        // Constructed inside the measured call, so its cost counts. The grid is the same one each
        // time, refilled over the rows of the previous call.
        analytics::sales_centre::Cls_Grafics_Qry facade;
        facade.Budget.MontaGrid_Analitico(grid, {});
      },
      [&] { return timed([&] { bare.exec_and_read("list", {}); }); });
}
BENCHMARK(BM_BudgetGrid)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BillingGrid(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  ui::Form owner("owner");
  ui::FlexGrid grid(&owner, "grid");
  bench_support::BareConnection bare(g_params);
  // Each document counts by its movement type and status: sales need status '4', returns '4' or
  // '5'. All fixture documents are sales of 100 with status '4', so three rows come back: 5,176
  // documents and 517,600 for January, 4,658 and 465,800 for February, 166 and 16,600 for March,
  // with returns at 0.
  bare.prepare("list",
               "SELECT date_trunc('month', fiou_date), SUM(CASE WHEN moty_venda = 1 AND fiou_stat ="
               " '4' THEN fiou_valu ELSE 0 END), SUM(CASE WHEN moty_devo = 1 AND fiou_stat IN ('4',"
               " '5') THEN fiou_valu ELSE 0 END) FROM Fiscal_Document_Out INNER JOIN Moviment_Type"
               " ON fiou_moty_fkey = moty_pkey WHERE fiou_date >= $1::timestamp AND fiou_date <"
               " $2::timestamp GROUP BY 1 ORDER BY 1");
  analytics::sales_centre::BillingFilter filter;
  filter.start = vb::DateSerial(2026, 1, 1);
  // The filter names the last day of the period, while the bare statement takes the first day
  // after it, 1 April, with an exclusive comparison; both describe the same three months.
  filter.end = vb::DateSerial(2026, 3, 31);
  bench_support::measure_against_bare(
      state,
      [&] {
        analytics::sales_centre::Cls_Grafics_Qry_Faturamento billing;
        billing.MontaGrid_Sintetico(analytics::sales_centre::PeriodLayout::Month, grid, filter);
      },
      [&] { return timed([&] {
              bare.exec_and_read("list", {"2026-01-01", "2026-04-01"});
            }); });
}
BENCHMARK(BM_BillingGrid)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OrderTypeChart(benchmark::State& state) {
  fixture();
  ui::Form owner("owner");
  ui::Chart chart(&owner, "chart");
  bench_support::BareConnection bare(g_params);
  // EXISTS asks only whether an order has an item. A join in its place would repeat the order for
  // each item and inflate both SUM and COUNT. The LEFT JOIN keeps orders whose vivi_sopo_fkey
  // matches no position, and GROUP BY gathers those where it is null into one group.
  bare.prepare("list",
               "SELECT vivi_sopo_fkey, MAX(sopo_desc), MAX(sopo_color), SUM(vivi_valu), COUNT(0)"
               " FROM Sell_Order LEFT JOIN Sell_Order_Position ON sopo_pkey = vivi_sopo_fkey WHERE"
               " EXISTS (SELECT 1 FROM Sell_Order_Iten WHERE seli_vivi_fkey = vivi_pkey) GROUP BY"
               " vivi_sopo_fkey");
  bench_support::measure_against_bare(
      state,
      [&] {
        analytics::sales_centre::Cls_Grafics_Qry facade;
        // The chart is handed over before ShowGraph, which takes only the filter and so has to
        // know already where to draw.
        facade.Sell_Order.ChartControl(&chart);
        facade.Sell_Order.ShowGraph({});
      },
      [&] { return timed([&] { bare.exec_and_read("list", {}); }); });
}
BENCHMARK(BM_OrderTypeChart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
// Supplies main, which runs the cases registered above; a --benchmark_filter argument picks single
// ones.
BENCHMARK_MAIN();

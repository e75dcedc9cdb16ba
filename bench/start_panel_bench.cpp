// The personal start panel against the same work through statements prepared in libpq with
// every value read, in the same run (counter "ratio"; "p95_ms"):
// - the sales tab's refresh over 12 months of 50,000 order items: goal 1.5x the panels'
//   statements prepared and run in one transaction, p95 under 2 s;
// - the monthly sales chart of 12 months: one statement with the server's series of months in
//   place of a count and an insert per month; 1.5x the bare monthly aggregate, p95 under 500 ms;
// - the seller goals: the goals and the five periods' sales; 1.5x the goal query and five
//   sales queries, p95 under 300 ms;
// - the manufacturer panel of 10 manufacturers and 200 sheets: one set read in place of a sheet
//   and a value query per sheet; 2x those statements prepared, p95 under 2 s;
// - the last contacts of 20,000 customers: 1.5x the bare UNION, p95 under 1 s.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "analytics/screens/start_panel/Cls_Charts.h"
#include "analytics/screens/start_panel/frmResumo.h"
#include "analytics/start_panel/maker_analysis.h"
#include "analytics/start_panel/seller_goals.h"
#include "analytics/start_panel/start_panel_store.h"
#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/chart.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"

namespace {

using namespace analytics::start_panel;

// Filled by the first call of fixture(); the cases read it afterwards to open their bare
// connections on the same database the session uses.
db::ConnectionParams g_params;
bool g_ready = false;

// Read when the cases run: the date routines are not ready while statics are made.
vb::DateTime start_day() { return vb::DateSerial(2025, 1, 1); }
// The last day itself, for code that takes whole days; the baselines' SQL takes the following
// midnight with a less-than instead, so both cover the same 365 days.
vb::DateTime end_day() { return vb::DateSerial(2025, 12, 31); }
// Bounds of a half-open range: the second is the first moment outside the year. They are literals,
// so the pointers stay valid for as long as a statement needs them, and unlike the dates above
// they can be made with the statics.
const std::vector<const char*> kYear = {"2025-01-01 00:00:00", "2026-01-01 00:00:00"};

// Each case calls this first, and the first call alone does the work, so the cases share one
// database and can run in any order or singly through a filter. The cases only read the seeded
// rows; one that changed them would alter the figures of those after it.
void fixture() {
  if (g_ready) return;
  g_params = bench_support::new_database();
  bench_support::use_database(g_params);
  bench_support::sign_in();
  // The modulo of the row number spreads the rows evenly. Orders fall on day n % 365, so all are
  // in 2025. Item n goes to order n % 10000 + 1, five items per order, and to product n % 2000 +
  // 1, so the five share one product. An item is 2 x 10.5 = 21, an order's items 105. Each mount
  // sheet has six items, all of one manufacturer since 200 is a multiple of 10, and two products
  // that point to it (M2: P1 and P201). ANALYZE comes last so that the planner has statistics of
  // the full tables before anything is timed.
  Session().Connection().execute_script(
      "UPDATE VOQ_User SET cuse_bom_dia_vendas = 1, cuse_bom_dia_faturamento = 1;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota, moty_venda)"
      " VALUES ('VEND', 'VEND', 'VENDA', 1, 1);"
      "INSERT INTO Employee (empl_pkey, empl_desc) SELECT 'S' || n, 'VENDEDOR ' || n FROM"
      " generate_series(1, 20) n;"
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_grupo, sell_meta_mes_1, sell_meta_mes_6)"
      " SELECT 'S' || n, 'VENDEDOR ' || n, 'G' || (n % 3), 1000, 2000 FROM generate_series(1, 20)"
      " n;"
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) SELECT '01F' || n, 'F' || n,"
      " 'FABRICANTE ' || n FROM generate_series(1, 10) n;"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey, prod_buy__pric)"
      " SELECT 'P' || n, lpad(n::text, 7, '0'), 'PRODUTO ' || n, '01F' || (n % 10 + 1), 1 + n % 7"
      " FROM generate_series(1, 2000) n;"
      "UPDATE Product SET prod_prmo_fkey = 'M' || (substr(prod_pkey, 2)::int % 200 + 1) WHERE"
      " substr(prod_pkey, 2)::int <= 400;"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
      " SELECT 'MI' || n, 'M' || (n % 200 + 1), 'P' || (n % 2000 + 1), 1 + n % 3 FROM"
      " generate_series(1, 1200) n;"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_sell_fkey, cust_regi_date)"
      " SELECT '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'CLIENTE ' || n, 'S' ||"
      " (n % 20 + 1), timestamp '2025-01-01' + (n % 365) * interval '1 day' FROM"
      " generate_series(1, 20000) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
      " vivi_regi_date, vivi_moty_fkey, vivi_valu, vivi_ipi_valo) SELECT 'V' || n, lpad(n::text,"
      " 8, '0'), '01' || lpad((n % 20000 + 1)::text, 6, '0'), 'S' || (n % 20 + 1), timestamp"
      " '2025-01-01' + (n % 365) * interval '1 day', 'VEND', 100, 0 FROM generate_series(1,"
      " 10000) n;"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_qty_total, seli_qty_cancelado, seli_unit_pric) SELECT 'VI' || n, 'V' || (n % 10000"
      " + 1), 'P' || (n % 2000 + 1), 2, 2, 0, 10.5 FROM generate_series(1, 50000) n;"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_cust_fkey, sebu_sell_fkey,"
      " sebu_regi_date, sebu_moty_fkey, sebu_valu) SELECT 'B' || n, lpad(n::text, 8, '0'), '01'"
      " || lpad((n % 20000 + 1)::text, 6, '0'), 'S' || (n % 20 + 1), timestamp '2025-01-01' +"
      " (n % 365) * interval '1 day', 'VEND', 50 FROM generate_series(1, 5000) n;"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey, sebi_qty,"
      " sebi_qty_total, sebi_unit_pric) SELECT 'BI' || n, 'B' || (n % 5000 + 1), 'P' || (n %"
      " 2000 + 1), 1, 1, 25 FROM generate_series(1, 10000) n;"
      "ANALYZE;");
  // Set after the script, so the data counts as ready only once it has all been loaded.
  g_ready = true;
}

// The sales tab's refresh over the year, through the window the program opens.
void BM_SalesTabRefresh(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frmResumo& form = Forms().get<frmResumo>();
  form.Show();
  // Four starts but three ends: dtpL3_Inicio is given no end here, as the "contacts" statement
  // below takes no upper bound.
  for (ui::DatePicker* d :
       {&form.dtpV_L0_Inicio, &form.dtpL1_Inicio, &form.dtpR1_Inicio, &form.dtpL3_Inicio})
    d->SetValue(start_day());
  for (ui::DatePicker* d : {&form.dtpV_L0_Fim, &form.dtpL1_Fim, &form.dtpR1_Fim})
    d->SetValue(end_day());
  // The baseline has a connection of its own, and its statements are prepared here, outside the
  // timed functions, so that parsing them is not counted.
  bench_support::BareConnection bare(g_params);
  bare.prepare("chart",
               "SELECT EXTRACT(YEAR FROM vivi_regi_date), EXTRACT(MONTH FROM vivi_regi_date),"
               " SUM(seli_unit_pric * (seli_qty - seli_qty_cancelado)) FROM Sell_Order_Iten JOIN"
               " Sell_Order ON seli_vivi_fkey = vivi_pkey JOIN Customer ON vivi_cust_fkey ="
               " cust_pkey JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE vivi_regi_date"
               " >= $1::timestamp AND vivi_regi_date < $2::timestamp AND moty_venda = 1 GROUP BY"
               " 1, 2 ORDER BY 1, 2");
  // Seller and Installmenting are left joins so that an order without either still gives its row.
  // The seed gives no vivi_tall_fkey, which is the case the COALESCE text covers.
  bare.prepare("orders",
               "SELECT TRIM(sell_alia), vivi_docu_numb, TRIM(cust_alia), COALESCE(tall_desc,"
               " '<CUSTOMIZADA>'), vivi_valu - vivi_ipi_valo, vivi_pkey FROM Sell_Order LEFT JOIN"
               " Seller ON vivi_sell_fkey = sell_pkey JOIN Moviment_Type ON vivi_moty_fkey ="
               " moty_pkey JOIN Customer ON vivi_cust_fkey = cust_pkey LEFT JOIN Installmenting"
               " ON vivi_tall_fkey = tall_pkey WHERE vivi_regi_date >= $1::timestamp AND"
               " vivi_regi_date < $2::timestamp AND moty_venda = 1 ORDER BY vivi_valu");
  bare.prepare("goals", "SELECT SUM(sell_meta_mes_1), SUM(sell_meta_mes_6) FROM Seller");
  bare.prepare("sold",
               "SELECT COALESCE(SUM(seli_unit_pric * seli_qty_total), 0) FROM Sell_Order_Iten"
               " JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey JOIN Moviment_Type ON"
               " vivi_moty_fkey = moty_pkey WHERE vivi_regi_date >= $1::timestamp AND"
               " vivi_regi_date < $2::timestamp AND moty_venda = 1");
  // The constant in the third column keeps a customer's order and budget as two rows through the
  // UNION. The seed has 10,000 customers with one order each and 5,000 with one budget each, so
  // this reads 15,000 rows.
  bare.prepare("contacts",
               "SELECT vivi_cust_fkey, MAX(vivi_regi_date), 'VIVI' FROM Sell_Order WHERE"
               " vivi_regi_date >= $1::timestamp GROUP BY 1 UNION SELECT sebu_cust_fkey,"
               " MAX(sebu_regi_date), 'SEBU' FROM Sell_Order_Budget WHERE sebu_regi_date >="
               " $1::timestamp GROUP BY 1 ORDER BY 2 DESC");
  // Grouping is by the key, so the description has to be an aggregate; MAX picks the single one of
  // the group. Budgets without a position form one group with a null key, which the COALESCE
  // names.
  bare.prepare("budgets",
               "SELECT COALESCE(MAX(bupo_desc), '<SEM POSIÇÃO>'), SUM(sebi_qty_total *"
               " sebi_unit_pric) FROM Sell_Order_Budget_Iten JOIN Sell_Order_Budget ON"
               " sebi_sebu_fkey = sebu_pkey JOIN Customer ON sebu_cust_fkey = cust_pkey JOIN"
               " Moviment_Type ON sebu_moty_fkey = moty_pkey LEFT JOIN Budget_Position ON"
               " sebu_bupo_fkey = bupo_pkey WHERE sebu_regi_date >= $1::timestamp AND"
               " sebu_regi_date < $2::timestamp AND moty_venda = 1 GROUP BY sebu_bupo_fkey");
  // The first function is the program's side; the second times itself and returns its
  // milliseconds.
  bench_support::measure_against_bare(
      state,
      [&] {
        form.Atualizar_Painel_Vendas();
        // A state label with text counts as a failure: without this check a refresh that showed an
        // error in place of its rows could pass for a fast one.
        if (!form.lblV_L0_Estado.Caption().empty() || !form.lblL1_Estado.Caption().empty())
          state.SkipWithError("a panel failed");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // One transaction around all ten statements spares the baseline a commit per statement.
        // Nothing is written, so it ends in a rollback.
        bare.command("BEGIN");
        bare.exec_and_read("chart", kYear);
        bare.exec_and_read("orders", kYear);
        bare.exec_and_read("goals", {});
        for (int i = 0; i < 5; ++i) bare.exec_and_read("sold", kYear);
        bare.exec_and_read("contacts", {kYear[0]});
        bare.exec_and_read("budgets", kYear);
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
  // Read before the unload below, since the form reference must not be used after it.
  state.SetLabel(std::to_string(form.rptL1.Records().Count()) + " pedidos");
  Forms().unload<frmResumo>();
}
BENCHMARK(BM_SalesTabRefresh)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MonthlySalesChart(benchmark::State& state) {
  fixture();
  // Declared before the chart, which holds its address, so that it is also destroyed after it.
  ui::Form owner{"owner"};
  ui::Chart chart{&owner, "chart"};
  const Condition where = frmResumo::sales_chart_condition({}, start_day(), end_day());
  // The seller is joined through the customer, not the order. Every seeded order has the one
  // movement type with both flags set, so no row is filtered out and twelve months come back.
  // January, for example, has 867 orders of 105 each, 91,035 in all.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT EXTRACT(YEAR FROM vivi_regi_date), EXTRACT(MONTH FROM vivi_regi_date),"
      " SUM(CASE WHEN moty_venda = 1 THEN seli_unit_pric * (seli_qty - seli_qty_cancelado) ELSE"
      " 0 END) FROM Sell_Order_Iten JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey JOIN Customer"
      " ON vivi_cust_fkey = cust_pkey LEFT JOIN Seller ON cust_sell_fkey = sell_pkey JOIN"
      " Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE vivi_regi_date >= $1::timestamp AND"
      " vivi_regi_date < $2::timestamp AND moty_gera_nota = 1 AND moty_venda = 1 GROUP BY 1, 2"
      " ORDER BY 1, 2",
      {db::Value("2025-01-01 00:00:00"), db::Value("2026-01-01 00:00:00")}, [&] {
        Cls_Charts().Chart_Ven_Mes_Barras_Linhas(chart, where, "", start_day(), end_day(), 0);
      });
  // What was drawn, so that a figure of an empty chart is seen for what it is.
  state.SetLabel(chart.Title());
}
BENCHMARK(BM_MonthlySalesChart)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SellerGoals(benchmark::State& state) {
  fixture();
  // A fixed day keeps the periods, and so the rows read, the same on every run. It is a Wednesday
  // in the middle of a week, a month and a quarter.
  const vb::DateTime today = vb::DateSerial(2025, 6, 18);
  bench_support::BareConnection bare(g_params);
  bare.prepare("goals",
               "SELECT SUM(sell_meta_mes_1 + sell_meta_mes_2 + sell_meta_mes_3 + sell_meta_mes_4 +"
               " sell_meta_mes_5 + sell_meta_mes_6 + sell_meta_mes_7 + sell_meta_mes_8 +"
               " sell_meta_mes_9 + sell_meta_mes_10 + sell_meta_mes_11 + sell_meta_mes_12),"
               " SUM(sell_meta_mes_6) FROM Seller");
  // BETWEEN includes its upper bound, so the caller passes the day's last second, not the next
  // midnight as in the sales tab's statement.
  bare.prepare("sold",
               "SELECT COALESCE(SUM(seli_unit_pric * seli_qty_total), 0) FROM Sell_Order_Iten"
               " JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey JOIN Moviment_Type ON"
               " vivi_moty_fkey = moty_pkey WHERE vivi_regi_date BETWEEN $1::timestamp AND"
               " $2::timestamp AND moty_venda = 1");
  // First days of the five periods for 18 June: the Sunday before, the month, the quarter, and two
  // that both begin on 1 January. The repeated date is deliberate work: the query runs once per
  // period.
  const std::vector<const char*> firsts = {"2025-06-15", "2025-06-01", "2025-04-01", "2025-01-01",
                                           "2025-01-01"};
  bench_support::measure_against_bare(
      state,
      [&] {
        // The goals come first because they make the five rows; load_achieved then fills the sales
        // into those same rows.
        std::array<GoalRow, 5> rows = goal_rows(today, load_goals({}, {}));
        load_achieved(rows, today, {}, {});
        benchmark::DoNotOptimize(rows);
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("goals", {});
        for (const char* first : firsts) bare.exec_and_read("sold", {first, "2025-06-18 23:59:59"});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SellerGoals)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MakersPanel(benchmark::State& state) {
  fixture();
  std::vector<std::string> keys;
  for (int n = 1; n <= 10; ++n) keys.push_back("01F" + std::to_string(n));
  bench_support::BareConnection bare(g_params);
  // All the keys travel as one comma-separated parameter, split by the server, so a key must not
  // contain a comma. With the seed each manufacturer sums 5,000 items of 21, which is 105,000.
  bare.prepare("direct",
               "SELECT MAX(fact_code), SUM(seli_qty * seli_unit_pric), p.prod_fact_fkey FROM"
               " Sell_Order_Iten JOIN Product p ON seli_prod_fkey = p.prod_pkey JOIN Factory ON"
               " p.prod_fact_fkey = fact_pkey JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey JOIN"
               " Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE p.prod_fact_fkey ="
               " ANY(string_to_array($1, ',')::citext[]) AND vivi_regi_date >= $2::timestamp AND"
               " vivi_regi_date < $3::timestamp AND moty_venda = 1 GROUP BY p.prod_fact_fkey");
  // One row per sheet holding an item of the manufacturer: its share of the sheet's cost, with
  // NULLIF turning a zero cost into null instead of a division error. MAX picks one of the two
  // products of the sheet, P201 for M2.
  bare.prepare("sheets",
               "SELECT MAX(f.prod_pkey), SUM(prmi_qty * i.prod_buy__pric) / NULLIF((SELECT"
               " SUM(s.prmi_qty * ps.prod_buy__pric) FROM Product_Mount_Iten s JOIN Product ps ON"
               " s.prmi_prod_fkey = ps.prod_pkey WHERE s.prmi_prmo_fkey ="
               " Product_Mount_Iten.prmi_prmo_fkey), 0) FROM Product_Mount_Iten JOIN Product i ON"
               " prmi_prod_fkey = i.prod_pkey JOIN Product f ON prmi_prmo_fkey = f.prod_prmo_fkey"
               " WHERE i.prod_fact_fkey = $1 GROUP BY prmi_prmo_fkey");
  // Run once per sheet: 20 sheets for each of 10 manufacturers make 200 runs, each summing 25
  // items to 525.
  bare.prepare("value",
               "SELECT COALESCE(SUM(seli_qty * seli_unit_pric), 0) FROM Sell_Order_Iten JOIN"
               " Sell_Order ON seli_vivi_fkey = vivi_pkey JOIN Moviment_Type ON vivi_moty_fkey ="
               " moty_pkey WHERE vivi_regi_date >= $1::timestamp AND vivi_regi_date <"
               " $2::timestamp AND moty_venda = 1 AND seli_prod_fkey = $3");
  std::string list;
  for (const std::string& k : keys) list += (list.empty() ? "" : ",") + k;
  const MakerPeriod period{false, start_day(), end_day(), {}};
  bench_support::measure_against_bare(
      state, [&] { benchmark::DoNotOptimize(maker_figures(keys, period)); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        bare.exec_and_read("direct", {list.c_str(), kYear[0], kYear[1]});
        for (const std::string& k : keys) {
          // The result is ours to clear. The product key passed to "value" points into it, so
          // PQclear has to wait until the inner loop is done.
          PGresult* sheets = bare.exec("sheets", {k.c_str()}, PGRES_TUPLES_OK);
          for (int r = 0; r < PQntuples(sheets); ++r)
            bare.exec_and_read("value", {kYear[0], kYear[1], PQgetvalue(sheets, r, 0)});
          PQclear(sheets);
        }
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_MakersPanel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LastContacts(benchmark::State& state) {
  fixture();
  // Each source is capped at now(), so the rows read depend on the clock until 2025 is over. The
  // seed script fills orders and budgets but neither CRM_Follow_Up nor Seller_Inspection.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT vivi_cust_fkey, MAX(vivi_regi_date) AS d, 'VIVI' FROM Sell_Order WHERE"
      " vivi_regi_date BETWEEN $1::timestamp AND now() GROUP BY 1 UNION SELECT sebu_cust_fkey,"
      " MAX(sebu_regi_date), 'SEBU' FROM Sell_Order_Budget WHERE sebu_regi_date BETWEEN"
      " $1::timestamp AND now() GROUP BY 1 UNION SELECT crmf_cust_fkey, MAX(crmf_data_inicio),"
      " 'CRM' FROM CRM_Follow_Up WHERE crmf_cust_fkey IS NOT NULL AND crmf_data_inicio BETWEEN"
      " $1::timestamp AND now() GROUP BY 1 UNION SELECT sein_cust_fkey, MAX(sein_date), 'SEIN'"
      " FROM Seller_Inspection WHERE sein_date BETWEEN $1::timestamp AND now() GROUP BY 1"
      " ORDER BY 2 DESC",
      {db::Value("2025-01-01 00:00:00")}, [&] {
        db::Recordset rs = open_last_contacts({}, {}, start_day());
        // Walks to the end and reads a value of every row, so that fetching the rows is timed and
        // not just opening the set.
        for (; !rs.EOF_(); rs.MoveNext()) benchmark::DoNotOptimize(rs.Fields(0).Value());
      });
}
BENCHMARK(BM_LastContacts)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

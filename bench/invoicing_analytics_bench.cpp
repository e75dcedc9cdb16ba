// The invoicing reports' work tables against the same work through statements prepared in
// libpq, in the same run (counter "ratio"; "p95_ms"):
// - the cash and term sales of 50,000 documents, one INSERT ... SELECT (goal 1.5x, p95 2 s);
// - a seller's closing over 500 customers (2x the statements prepared in one transaction, 3 s);
// - the last purchase cost of 10,000 items sold (2x the prepared UPDATEs in one transaction);
// - the invoicing analysis over a year of 100,000 invoice items: the per-seller chart of 100
//   sellers by month (1.5x one grouped query, 1 s), the family grid of 62 days by 300 families
//   (2x, 1.5 s) and the top products of 2,000 products (2x one LATERAL query, 2 s).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "analytics/invoicing/invoicing_work_tables.h"
#include "analytics/screens/sales/Cls_Grafics_Qry_Faturamento.h"
#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/ui/chart.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui_test/test_host.h"

namespace {

using analytics::invoicing_reports::Period;

db::ConnectionParams g_params;
bool g_ready = false;

vb::DateTime day(int y, int m, int d) { return vb::DateTime::from_parts(y, m, d); }

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
        " moty_compra) VALUES ('01VEND', 'VEND', 'VENDA', 1, 0, 0), ('01DEVO', 'DEVO',"
        " 'DEVOLUCAO', 0, 1, 0), ('01COMP', 'COMP', 'COMPRA', 0, 0, 1) ON CONFLICT (moty_pkey) DO"
        " NOTHING;"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_sell_fkey, cust_status)"
        " SELECT '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'CLIENTE ' || n,"
        " CASE WHEN n <= 500 THEN '01001S1' ELSE '01001S2' END, '2' FROM generate_series(1, 2000) "
        "n;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_valu, fiou_prod_valu,"
        " fiou_serv_valu, fiou_seri) SELECT 'F' || n, lpad(n::text, 8, '0'), '01' || lpad((n %"
        " 2000 + 1)::text, 6, '0'), '01001S1', timestamp '2024-01-01 10:00' + (n % 365) *"
        " interval '1 day', CASE WHEN n % 10 = 0 THEN '01DEVO' ELSE '01VEND' END, '4', 100, 100,"
        " 0, '1' FROM generate_series(1, 50000) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_due__date) SELECT 'T' ||"
        " n, 'F' || n, timestamp '2024-01-01' + (n % 365 + (n % 3) * 30) * interval '1 day'"
        " FROM generate_series(1, 50000) n WHERE n % 4 <> 0;"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey, fiin_date,"
        " fiin_in___date) VALUES ('E1', '1', '01COMP', '2023-12-01', '2023-12-01');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_unit_cust, fiit_qty) SELECT 'EI' || n, 'E1', 'P' || n, 5 + n % 7, 1 FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_custo_ultima_entrada) SELECT 'FI' || n, 'F' || n, 'P'"
        " || (n % 200 + 1), 1, 10, 0 FROM generate_series(1, 10000) n;"
        // The analysis year: 2025, 100 sellers, 2,000 products of 300 families, 20,000
        // documents of five items each.
        "INSERT INTO Seller (sell_pkey, sell_alia) SELECT '01001' || lpad(n::text, 7, '0'),"
        " 'VENDEDOR ' || n FROM generate_series(1, 100) n;"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc) SELECT '01F' || n, 'FAMILIA ' || n FROM"
        " generate_series(1, 300) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) SELECT 'Q' ||"
        " n, lpad(n::text, 7, '0'), 'PRODUTO ' || n, '01F' || (n % 300 + 1) FROM"
        " generate_series(1, 2000) n;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_valu) SELECT 'G' || n, 'G' ||"
        " n, '01' || lpad((n % 2000 + 1)::text, 6, '0'), '01001' || lpad((n % 100 + 1)::text, 7,"
        " '0'), timestamp '2025-01-01 10:00' + (n % 365) * interval '1 day', CASE WHEN n % 20 = 0"
        " THEN '01DEVO' ELSE '01VEND' END, '4', 250 FROM generate_series(1, 20000) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_prod_buy__pric) SELECT 'GI' || n, 'G' || (n % 20000 + 1),"
        " 'Q' || (n % 2000 + 1), 1, 50, 30 FROM generate_series(1, 100000) n;"
        "ANALYZE;");
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

void BM_CashAndTermSales(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("del", "DELETE FROM Rel_Vendas_Vista_Prazo WHERE comp_name = $1");
  bare.prepare(
      "ins",
      "INSERT INTO Rel_Vendas_Vista_Prazo (rvvp_pkey, fiou_pkey, fiou_moty_fkey, fiou_date,"
      " fiou_valu, Tipo_Mov, Tipo, fiou_seri, fiou_cust_fkey, fiou_clas_fkey, fiou_sell_fkey,"
      " comp_name, fiou_tran_valu, fiou_disc_valu) SELECT gen_random_uuid()::text, d.fiou_pkey,"
      " d.fiou_moty_fkey, d.fiou_date, d.fiou_valu, k.mov, k.tipo, d.fiou_seri, d.fiou_cust_fkey,"
      " d.fiou_clas_fkey, d.fiou_sell_fkey, $1, d.fiou_tran_valu, d.fiou_disc_valu FROM"
      " Fiscal_Document_Out d JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " LEFT JOIN LATERAL (SELECT COUNT(*) FILTER (WHERE t.tore_due__date::date <>"
      " d.fiou_date::date) AS later, COUNT(*) FILTER (WHERE t.tore_due__date::date ="
      " d.fiou_date::date) AS same, COUNT(*) AS every FROM Account_ToReceive t WHERE"
      " t.tore_fiou_fkey = d.fiou_pkey) r ON true CROSS JOIN LATERAL (VALUES ('VENDA', 'FAT',"
      " m.moty_venda = 1 AND d.fiou_stat = '4' AND r.later > 0), ('VENDA', 'AV', m.moty_venda ="
      " 1 AND d.fiou_stat = '4' AND (r.same = 1 OR r.every = 0)), ('DEVOLUCAO', '',"
      " m.moty_devo = 1 AND d.fiou_stat <> '6')) k(mov, tipo, keep) WHERE k.keep AND"
      " d.fiou_date >= $2 AND d.fiou_date < $3");
  bench_support::measure_against_bare(
      state,
      [&] {
        analytics::invoicing_reports::Gerar_Rel_Vendas_Vista_Prazo(
            Session().Connection(), Period{day(2024, 1, 1), day(2024, 12, 31)}, "BENCH");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("del", {"BARE"}, PGRES_COMMAND_OK));
        PQclear(bare.exec("ins", {"BARE", "2024-01-01", "2025-01-01"}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CashAndTermSales)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SellerClosing(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("header",
               "SELECT COALESCE(SUM(d.fiou_prod_valu + d.fiou_serv_valu) FILTER (WHERE"
               " m.moty_venda = 1), 0), COALESCE(SUM(d.fiou_prod_valu) FILTER (WHERE m.moty_devo ="
               " 1), 0) FROM Fiscal_Document_Out d JOIN Moviment_Type m ON m.moty_pkey ="
               " d.fiou_moty_fkey JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey WHERE"
               " d.fiou_stat = '4' AND d.fiou_date >= $1 AND d.fiou_date < $2");
  bare.prepare("customers",
               "SELECT d.fiou_cust_fkey, SUM(d.fiou_prod_valu) FROM Fiscal_Document_Out d JOIN"
               " Customer c ON c.cust_pkey = d.fiou_cust_fkey WHERE c.cust_sell_fkey = $1 AND"
               " d.fiou_stat = '4' AND d.fiou_date >= $2 AND d.fiou_date < $3 GROUP BY 1");
  bare.prepare("detail",
               "INSERT INTO Report_Fechamento_Detail (rtfi_pkey, rtfi_rptf_fkey, rtfi_cust_fkey,"
               " rtfi_faturamento) VALUES (gen_random_uuid()::text, $1, $2, $3::numeric)");
  bare.prepare("head_ins",
               "INSERT INTO Report_Fechamento (rptf_pkey, rptf_sell_fkey, rptf_comp_name) VALUES"
               " ($1, $2, 'BARE')");
  bare.prepare("del", "DELETE FROM Report_Fechamento WHERE rptf_comp_name = 'BARE'");
  const analytics::invoicing_reports::ClosingFilter filter{
      Period{day(2024, 1, 1), day(2024, 12, 31)}, {}};
  int run = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        analytics::invoicing_reports::Gerar_Report_Fechamento(
            Session().Connection(), "01001S1", filter, {day(2024, 1, 1), day(2024, 12, 31)},
            "BENCH");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string key = fmt::format("BARE{}", ++run);
        bare.command("BEGIN");
        PQclear(bare.exec("del", {}, PGRES_COMMAND_OK));
        PQclear(bare.exec("header", {"2024-01-01", "2025-01-01"}, PGRES_TUPLES_OK));
        PQclear(bare.exec("head_ins", {key.c_str(), "01001S1"}, PGRES_COMMAND_OK));
        PGresult* rows =
            bare.exec("customers", {"01001S1", "2024-01-01", "2025-01-01"}, PGRES_TUPLES_OK);
        for (int i = 0; i < PQntuples(rows); ++i)
          PQclear(bare.exec("detail", {key.c_str(), PQgetvalue(rows, i, 0), PQgetvalue(rows, i, 1)},
                            PGRES_COMMAND_OK));
        PQclear(rows);
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SellerClosing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LastEntryCost(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("reset", "UPDATE Fiscal_Document_Out_Item SET fiot_custo_ultima_entrada = 0");
  bare.prepare("items",
               "SELECT i.fiot_pkey, i.fiot_prod_fkey, d.fiou_date FROM Fiscal_Document_Out_Item i"
               " JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey JOIN Moviment_Type m"
               " ON m.moty_pkey = d.fiou_moty_fkey WHERE m.moty_venda = 1 AND d.fiou_stat <> '6'"
               " AND i.fiot_custo_ultima_entrada = 0 AND d.fiou_date >= '2024-01-01' AND"
               " d.fiou_date < '2025-01-01'");
  bare.prepare("cost",
               "SELECT trunc(fiit_unit_cust, 2) FROM Fiscal_Document_In_Item JOIN"
               " Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey WHERE fiit_prod_fkey = $1 AND"
               " fiin_in___date <= $2 ORDER BY fiin_date DESC LIMIT 1");
  bare.prepare("update",
               "UPDATE Fiscal_Document_Out_Item SET fiot_custo_ultima_entrada = $2::numeric WHERE"
               " fiot_pkey = $1");
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    PQclear(bare.exec("reset", {}, PGRES_COMMAND_OK));
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    analytics::invoicing_reports::Calcular_Custo_Ultima_Entrada(
        Session().Connection(), {day(2024, 1, 1), day(2024, 12, 31)});
    ours_ms += bench_support::ms_since(t0);
    p95.stop();
    PQclear(bare.exec("reset", {}, PGRES_COMMAND_OK));
    t0 = std::chrono::steady_clock::now();
    PGresult* items = bare.exec("items", {}, PGRES_TUPLES_OK);
    bare.command("BEGIN");
    for (int i = 0; i < PQntuples(items); ++i) {
      PGresult* cost =
          bare.exec("cost", {PQgetvalue(items, i, 1), PQgetvalue(items, i, 2)}, PGRES_TUPLES_OK);
      if (PQntuples(cost) > 0)
        PQclear(bare.exec("update", {PQgetvalue(items, i, 0), PQgetvalue(cost, 0, 0)},
                          PGRES_COMMAND_OK));
      PQclear(cost);
    }
    bare.command("COMMIT");
    PQclear(items);
    bare_ms += bench_support::ms_since(t0);
  }
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_LastEntryCost)->Unit(benchmark::kMillisecond)->Iterations(3);

analytics::sales_centre::BillingFilter year_2025(int last_month, int last_day) {
  analytics::sales_centre::BillingFilter f;
  f.start = day(2025, 1, 1);
  f.end = day(2025, last_month, last_day);
  return f;
}

struct Screen {
  ui_test::TestHost host;
  ui::Form owner{"bench"};
  ui::FlexGrid grid{&owner, "grid"};
  ui::Chart chart{&owner, "chart"};
};

void BM_SellerChart(benchmark::State& state) {
  fixture();
  Screen s;
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT date_trunc('month', fiou_date), fiou_sell_fkey, SUM(CASE WHEN moty_venda = 1 THEN"
      " fiou_valu ELSE 0 END), SUM(CASE WHEN moty_devo = 1 THEN fiou_valu ELSE 0 END) FROM"
      " Fiscal_Document_Out JOIN Moviment_Type ON moty_pkey = fiou_moty_fkey WHERE fiou_stat IN"
      " ('4', '5') AND fiou_date >= $1 AND fiou_date < $2 GROUP BY 1, 2 ORDER BY 1, 2",
      {db::Value(day(2025, 1, 1)), db::Value(day(2026, 1, 1))}, [&] {
        analytics::sales_centre::Cls_Grafics_Qry_Faturamento billing;
        billing.ChartControl(&s.chart);
        billing.TipoGrafico(4);
        billing.ShowGraph(true, true, true, year_2025(12, 31));
      });
}
BENCHMARK(BM_SellerChart)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FamilyGrid(benchmark::State& state) {
  fixture();
  Screen s;
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT prod_fal3_fkey, date_trunc('day', fiou_date), SUM(fiot_unit_pric * fiot_qty) FROM"
      " Fiscal_Document_Out_Item JOIN Fiscal_Document_Out ON fiou_pkey = fiot_fiou_fkey JOIN"
      " Moviment_Type ON moty_pkey = fiou_moty_fkey JOIN Product ON prod_pkey = fiot_prod_fkey"
      " WHERE fiou_stat IN ('4', '5') AND fiou_date >= $1 AND fiou_date < $2 GROUP BY 1, 2",
      {db::Value(day(2025, 1, 1)), db::Value(day(2025, 3, 4))}, [&] {
        analytics::sales_centre::Cls_Grafics_Qry_Faturamento billing;
        billing.MontaGrid_porFamilia(analytics::sales_centre::PeriodLayout::Day, s.grid,
                                     year_2025(3, 3));
      });
}
BENCHMARK(BM_FamilyGrid)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TopProducts(benchmark::State& state) {
  fixture();
  Screen s;
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT p.prod_desc, p.prod_bar__code, t.*, (SELECT round(AVG(fiit_unit_pric), 2) FROM"
      " Fiscal_Document_In_Item WHERE fiit_prod_fkey = p.prod_pkey) AS average FROM Product p"
      " CROSS JOIN LATERAL (SELECT SUM(fiot_qty) AS qty, SUM(fiot_unit_pric * fiot_qty) AS sold"
      " FROM Fiscal_Document_Out_Item JOIN Fiscal_Document_Out ON fiou_pkey = fiot_fiou_fkey"
      " WHERE fiot_prod_fkey = p.prod_pkey AND fiou_stat = '4' AND fiou_date >= $1 AND fiou_date"
      " < $2) t WHERE t.qty > 0 ORDER BY t.sold DESC",
      {db::Value(day(2025, 1, 1)), db::Value(day(2026, 1, 1))}, [&] {
        analytics::sales_centre::Cls_Grafics_Qry_Faturamento billing;
        billing.MontaGrid_TopN(s.grid, year_2025(12, 31));
      });
}
BENCHMARK(BM_TopProducts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

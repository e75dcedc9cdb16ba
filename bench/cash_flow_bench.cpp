// The cash flow's goals over a year's data (50,000 receivables and 50,000 payables, 100,000
// bank movements, 250,000 cost-centre shares), each a ratio or a percentile of one run; the
// ratios compare with the same work done the plainest fast way through statements prepared
// once in libpq, the two run in turn and compared by their medians:
// - the realised work set refilled from 100,000 movements of a year (its delete and its one
//   INSERT ... SELECT, in one transaction) against the same DELETE and INSERT ... SELECT
//   prepared in one transaction: 1.5x, p95 under 2 s;
// - the projection of the year's 100,000 open titles (its view, the rows read in date order,
//   written with running balances in one statement) against the titles read in the same
//   order by one prepared SELECT and written by one prepared INSERT ... SELECT over arrays
//   summing the balances, in one transaction rolled back: 2x, p95 under 5 s;
// - the planning screen's daily synthetic grid of that projection (365 days, 200 accounts)
//   and its grid by groups by month: p95 under 1 s each;
// - the cost-centre summary against the same SELECT prepared: 1.5x, p95 under 500 ms; its
//   analytic list of one group (20,000 shares): p95 under 300 ms;
// - the daily model-1 spreadsheet of that year with the balances of five bank accounts before
//   and after each day, and the monthly model-2 spreadsheet: p95 under 2 s and 1 s.
// The machine may be shared: read the ratios, which a busy machine moves little.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "finance/cash_flow/cost_centre_flow_store.h"
#include "finance/cash_flow/projection_store.h"
#include "finance/cash_flow/realised_flow_store.h"
#include "finance/cash_flow/realised_sheet.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/cash_flow/Cls_Grafics_Qry_Financeiro.h"
#include "platform/db/connection.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/vb/format.h"

namespace {

db::ConnectionParams g_params;
constexpr const char* kWorkstation = "BENCH";

struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute(bench_support::kIssueAndSettlementTypes);
    c.execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_code, bacc_site) SELECT 'C' ||"
        " n, '01001', n::text, '1234' FROM generate_series(1, 5) n;"
        "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('D1', 'FORNECEDOR');"
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('K1', 'CLIENTE');"
        "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) SELECT 'G' || n, 'GRUPO ' || n FROM"
        " generate_series(1, 10) n;"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_cfgr_fkey) SELECT"
        " 'F' || n, lpad(n::text, 4, '0'), 'CONTA ' || n, CASE WHEN n % 4 = 0 THEN 'I' ELSE 'D'"
        " END, 'G' || (n % 10 + 1) FROM generate_series(1, 200) n;"
        "INSERT INTO Account_ToPay (topa_pkey, topa_dist_fkey, topa_cafl_fkey, topa_site,"
        " topa_docu_numb, topa_desc, topa_valu, topa_valu_liqu, topa_due__date) SELECT 'P' || n,"
        " 'D1', 'F' || (n % 200 + 1), '001', n::text, 'TÍTULO ' || n, 100, 90, timestamp"
        " '2025-01-01' + (n % 365) * interval '1 day' FROM generate_series(1, 50000) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_cafl_fkey, tore_site,"
        " tore_docu_numb, tore_desc, tore_valu, tore_valu_liqu, tore_due__date) SELECT 'R' || n,"
        " 'K1', 'F' || (n % 50 * 4 + 4), '001', n::text, 'TÍTULO ' || n, 100, 95, timestamp"
        " '2025-01-01' + (n % 365) * interval '1 day' FROM generate_series(1, 50000) n;"
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_sald,"
        " bamo_sald_conc, bamo_conc, bamo_data_refe, bamo_sequ_refe) SELECT 'M' || n, 'C' ||"
        " (n % 5 + 1), 10, 10 * n, 10 * n, '1', timestamp '2025-01-01' + (n % 365) * interval"
        " '1 day', n / 365 + 1 FROM generate_series(1, 100000) n;"
        "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_mofi_fkey,"
        " pamo_valu, pamo_movi_date, pamo_bamo_fkey) SELECT 'PM' || n, 'P' || n, '010002',"
        " 10.125, timestamp '2025-01-01' + (n % 365) * interval '1 day', 'M' || n FROM"
        " generate_series(1, 50000) n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
        " remo_valu, remo_movi_date, remo_bamo_fkey) SELECT 'RM' || n, 'R' || n, '010002', 20,"
        " timestamp '2025-01-01' + (n % 365) * interval '1 day', 'M' || (n + 50000) FROM"
        " generate_series(1, 50000) n;"
        // Every payable split over two cost centres of 1.1, and 30,000 more shares.
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_classificacao) VALUES"
        " ('A1', '11', 'ADMINISTRAÇÃO', '1.1'), ('A2', '112', 'COMPRAS', '1.1.2'), ('A3', '2',"
        " 'VENDAS', '2');"
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
        " toac_percent) SELECT 'S' || n || c, 'P' || n, c, CASE c WHEN 'A1' THEN 40 WHEN 'A2' THEN"
        " 35 ELSE 25 END FROM generate_series(1, 50000) n, (VALUES ('A1'), ('A2'), ('A3')) v(c);"
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
        " toac_percent) SELECT 'T' || n || c, 'P' || n, c, 0 FROM generate_series(1, 50000) n,"
        " (VALUES ('A1'), ('A2')) v(c);"
        "ANALYZE;");
  }
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

finance::cash_flow::RealisedFilter year() {
  finance::cash_flow::RealisedFilter f;
  f.first_day = vb::DateTime::from_parts(2025, 1, 1);
  f.last_day = vb::DateTime::from_parts(2025, 12, 31);
  f.settlements = {"010002"};
  return f;
}

void BM_RealisedFill(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(g_params);
  b.prepare("delete", "DELETE FROM Report_Flow_Account_Past WHERE flpa_comp_name = $1");
  const std::string columns =
      "INSERT INTO Report_Flow_Account_Past (flpa_pkey, flpa_pamo_fkey, flpa_remo_fkey,"
      " flpa_regi_date, flpa_topa_fkey, flpa_tore_fkey, flpa_sacado, flpa_docu_numb, flpa_desc,"
      " flpa_cafl_fkey, flpa_tipo, flpa_natureza, flpa_valor, flpa_comp_name, flpa_bamo_fkey,"
      " flpa_mofi_fkey, flpa_vencimento, flpa_emissao, flpa_acpa_fkey, flpa_valor_emissao,"
      " flpa_valor_acrescimo, flpa_valor_decrescimo) ";
  b.prepare(
      "insert",
      columns +
          "SELECT NEWID(), m.pamo_pkey, '', m.pamo_movi_date, t.topa_pkey, '', d.dist_desc,"
          " t.topa_docu_numb, t.topa_desc, t.topa_cafl_fkey, 'DESPESAS', 'BAIXA', m.pamo_valu,"
          " $1, m.pamo_bamo_fkey, m.pamo_mofi_fkey, t.topa_due__date, t.topa_prin_date,"
          " t.topa_acpa_fkey, t.topa_valu, t.topa_othe_tax__valu, t.topa_disc_valu FROM"
          " Account_ToPay t JOIN Account_ToPay_Moviment m ON t.topa_pkey = m.pamo_topa_fkey JOIN"
          " Distributor d ON t.topa_dist_fkey = d.dist_pkey LEFT JOIN Bank_Account_Moviment b ON"
          " m.pamo_bamo_fkey = b.bamo_pkey WHERE m.pamo_mofi_fkey = '010002' AND"
          " m.pamo_movi_date >= '2025-01-01' AND m.pamo_movi_date < '2026-01-01'"
          " UNION ALL SELECT NEWID(), '', m.remo_pkey, m.remo_movi_date, '', t.tore_pkey,"
          " c.cust_desc, t.tore_docu_numb, t.tore_desc, t.tore_cafl_fkey, 'RECEITAS', 'BAIXA',"
          " m.remo_valu, $1, m.remo_bamo_fkey, m.remo_mofi_fkey, t.tore_due__date,"
          " t.tore_prin_date, t.tore_acpa_fkey, t.tore_valu, t.tore_othe_tax__valu,"
          " t.tore_disc_valu FROM Account_ToReceive t LEFT JOIN Fiscal_Document_Out o ON"
          " o.fiou_pkey = t.tore_fiou_fkey JOIN Account_ToReceive_Moviment m ON t.tore_pkey ="
          " m.remo_tore_fkey JOIN Customer c ON t.tore_cust_fkey = c.cust_pkey LEFT JOIN"
          " Bank_Account_Moviment b ON m.remo_bamo_fkey = b.bamo_pkey WHERE m.remo_mofi_fkey ="
          " '010002' AND m.remo_movi_date >= '2025-01-01' AND m.remo_movi_date < '2026-01-01'");
  finance::cash_flow::RealisedFlowStore store(c, kWorkstation);
  bench_support::measure_pairs(
      state,
      [&] {
        if (store.refill(year()) != 100000) state.SkipWithError("not 100,000 rows");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        PQclear(b.exec("delete", {"BARE"}, PGRES_COMMAND_OK));
        PQclear(b.exec("insert", {"BARE"}, PGRES_COMMAND_OK));
        b.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_RealisedFill)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Projection(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(g_params);
  // The open titles of the year in due order, each with its flow account and its position's
  // delay, as the projection reads them.
  b.prepare("titles",
            "SELECT k, d, v, a, t FROM (SELECT t.tore_pkey::text AS k, t.tore_due__date +"
            " COALESCE(p.acpo_dias_fluxo, 0) * interval '1 day' AS d, t.tore_valu_liqu AS v,"
            " t.tore_cafl_fkey::text AS a, 'R' AS t FROM Account_ToReceive t LEFT JOIN"
            " Account_Position p ON p.acpo_pkey = t.tore_acpo_fkey WHERE t.tore_valu_liqu > 0"
            " AND t.tore_due__date >= $1 AND t.tore_due__date < $2 UNION ALL SELECT"
            " t.topa_pkey::text, t.topa_due__date + COALESCE(p.acpo_dias_fluxo, 0) * interval"
            " '1 day', -t.topa_valu_liqu, t.topa_cafl_fkey::text, 'P' FROM Account_ToPay t LEFT"
            " JOIN Account_Position p ON p.acpo_pkey = t.topa_acpo_fkey WHERE t.topa_valu_liqu >"
            " 0 AND t.topa_due__date >= $1 AND t.topa_due__date < $2) x ORDER BY d::date, v, t,"
            " k");
  b.prepare("clear", "DELETE FROM Report_Flow_Account WHERE flac_comp_name = 'BARE'");
  b.prepare("rows",
            "INSERT INTO Report_Flow_Account (flac_comp_name, flac_data_venc, flac_cafl_fkey,"
            " flac_bacc_fkey, flac_tore_fkey, flac_topa_fkey, flac_valor, flac_saldo_anterior,"
            " flac_saldo_atual, flac_order) SELECT 'BARE', d, a, 'C1', NULLIF(r, ''), NULLIF(p,"
            " ''), v, SUM(v) OVER w - v, SUM(v) OVER w, o FROM unnest($1::timestamp[],"
            " $2::text[], $3::text[], $4::text[], $5::numeric[]) WITH ORDINALITY AS x(d, a, r, p,"
            " v, o) WINDOW w AS (ORDER BY o) ORDER BY o");
  finance::cash_flow::ProjectionStore store(c, kWorkstation);
  finance::cash_flow::ProjectionFilter f;
  f.first_day = vb::DateTime::from_parts(2025, 1, 1);
  f.last_day = vb::DateTime::from_parts(2025, 12, 31);
  f.analysed_accounts = {"C1", "C2"};
  bench_support::measure_pairs(
      state,
      [&] {
        if (!store.run(f)) state.SkipWithError("nothing projected");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        PGresult* r = b.exec("titles", {"2025-01-01", "2026-01-01"}, PGRES_TUPLES_OK);
        // The rows in that order, their running balances summed as they are written.
        std::string due = "{", account = "{", tore = "{", topa = "{", value = "{";
        for (int i = 0; i < PQntuples(r); ++i) {
          const char* sep = i ? "," : "";
          const bool receivable = PQgetvalue(r, i, 4)[0] == 'R';
          due += sep + std::string("\"") + PQgetvalue(r, i, 1) + "\"";
          account += sep + std::string(PQgetvalue(r, i, 3));
          tore += sep + std::string(receivable ? PQgetvalue(r, i, 0) : "\"\"");
          topa += sep + std::string(receivable ? "\"\"" : PQgetvalue(r, i, 0));
          value += sep + std::string(PQgetvalue(r, i, 2));
        }
        PQclear(r);
        PQclear(b.exec("clear", {}, PGRES_COMMAND_OK));
        const std::string arrays[] = {due + "}", account + "}", tore + "}", topa + "}",
                                      value + "}"};
        PQclear(b.exec("rows",
                       {arrays[0].c_str(), arrays[1].c_str(), arrays[2].c_str(), arrays[3].c_str(),
                        arrays[4].c_str()},
                       PGRES_COMMAND_OK));
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");  // the work table stays as the program's runs leave it
        return ms;
      });
}
BENCHMARK(BM_Projection)->Unit(benchmark::kMillisecond)->Iterations(6);

struct GridForm : ui::Form {
  GridForm() : ui::Form("frmBenchGrid") {}
  ui::FlexGrid grid{this, "grid"};
};

void BM_PlanningGrid(benchmark::State& state, int layout) {
  fixture();
  finance::cash_flow::ProjectionFilter f;
  f.first_day = vb::DateTime::from_parts(2025, 1, 1);
  f.last_day = vb::DateTime::from_parts(2025, 12, 31);
  f.analysed_accounts = {"C1", "C2"};
  finance::cash_flow::ProjectionStore(Session().Connection(), kWorkstation).run(f);
  // The earlier cases' runs left dead rows in the work table: vacuumed, as the server's
  // autovacuum keeps a working database.
  Session().Connection().execute("VACUUM ANALYZE Report_Flow_Account");
  Session().Computer = kWorkstation;
  GridForm form;
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    Cls_Grafics_Qry_Financeiro().MontaGrid_Futuro_Layout_New(
        layout, form.grid, 7, f.first_day, f.first_day, f.last_day, false, true, false, false,
        f.analysed_accounts, 0, false);
    p95.stop();
  }
  state.counters["rows"] = form.grid.Rows();
  state.counters["cols"] = form.grid.Cols();
  p95.report(state);
}
BENCHMARK_CAPTURE(BM_PlanningGrid, DailySynthetic, 1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PlanningGrid, MonthlyByGroups, 6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

finance::cash_flow::CostCentreQuery centre_query() {
  finance::cash_flow::CostCentreQuery q;
  q.centre = "A1";
  q.classification = "1.1";
  q.from = vb::DateTime::from_parts(2025, 1, 1);
  q.to = vb::DateTime::from_parts(2025, 12, 31);
  return q;
}

void BM_CostCentreSummary(benchmark::State& state) {
  fixture();
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT SUM(CAST(m.pamo_valu * a.toac_percent / 100.0 AS numeric(19,4))), t.topa_cafl_fkey"
      " FROM Account_ToPay_Moviment m JOIN Moviment_Finance_Type f ON m.pamo_mofi_fkey ="
      " f.mofi_pkey JOIN Account_ToPay_Account a ON a.toac_topa_fkey = m.pamo_topa_fkey JOIN"
      " Account cc ON a.toac_acco_fkey = cc.acco_pkey JOIN Account_ToPay t ON m.pamo_topa_fkey ="
      " t.topa_pkey JOIN Cash_Flow c ON t.topa_cafl_fkey = c.cafl_pkey WHERE m.pamo_movi_date >="
      " $1 AND m.pamo_movi_date < $2 AND f.mofi_quit AND (cc.acco_classificacao = '1.1' OR"
      " cc.acco_classificacao LIKE '1.1.%') GROUP BY c.cafl_cfgr_fkey, t.topa_cafl_fkey",
      {db::Value(vb::DateTime::from_parts(2025, 1, 1)),
       db::Value(vb::DateTime::from_parts(2026, 1, 1))},
      [] {
        benchmark::DoNotOptimize(finance::cash_flow::CostCentreFlowStore().summary(centre_query()));
      });
}
BENCHMARK(BM_CostCentreSummary)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CostCentreList(benchmark::State& state) {
  fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    benchmark::DoNotOptimize(
        finance::cash_flow::CostCentreFlowStore().movements(centre_query(), "G3", ""));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CostCentreList)->Unit(benchmark::kMillisecond)->Iterations(10);

// The spreadsheet of a view as the screen builds it from the work set.
void build_view(int code, bool banks) {
  using namespace finance::cash_flow;
  RealisedFlowStore store(Session().Connection(), kWorkstation);
  const Granularity g = granularity_of(code);
  SheetSource source;
  source.periods = store.periods(g);
  source.accounts = store.accounts(true, {}, {}, is_model2(code) ? "D" : "");
  source.sums = store.sums(g);
  finance::Cls_FinanceMoviment engine(Session().Connection());
  if (banks) {
    source.banks = store.bank_captions({"C1", "C2", "C3", "C4", "C5"});
    source.balance = [&engine](const std::string& bank, const vb::DateTime& day) {
      return engine.GetSaldo(bank, 1, vb::Format(vb::Variant(day), "yyyy-mm-dd"));
    };
  }
  const Sheet sheet = is_model2(code) ? build_model2(code, source) : build_model1(code, source);
  benchmark::DoNotOptimize(sheet.rows.size());
}

void BM_Sheet(benchmark::State& state, int code, bool banks) {
  fixture();
  finance::cash_flow::RealisedFlowStore(Session().Connection(), kWorkstation).refill(year());
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    build_view(code, banks);
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK_CAPTURE(BM_Sheet, DailyModel1FiveBanks, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Sheet, MonthlyModel2, 5, false)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

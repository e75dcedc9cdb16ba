// The financial reports, credit-bureau file and repeatable titles against the same work
// through statements prepared in libpq, in the same run (counters "ratio", "p95_ms"):
// - the movement summary over 20,000 movements, filled into its grid (goal 1.5x the bare
//   SELECT, p95 under 2 s);
// - the Relato file of 5,000 titles, written and logged in one transaction (2x the prepared
//   statements in one transaction, p95 under 5 s);
// - the repeatable titles run of 600 templates for one month, one transaction a title (2x the
//   same statements prepared, one transaction each);
// - the positive-data file of 50,000 titles (1.5x its statement prepared through libpq).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/bureau/Cls_Relato_Equifax.h"
#include "finance/bureau/Cls_Relato_Serasa.h"
#include "finance/recurring/recurring_store.h"
#include "finance/screens/reports/frmAccount_Moviment_Resume.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/clock.h"
#include "platform/vb/dates.h"

namespace {

constexpr int kMovements = 20000;
constexpr int kRelatoTitles = 5000;
constexpr int kTemplates = 600;
constexpr int kEquifaxTitles = 50000;

db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::finance_database();
    Session().Connection().execute_script(fmt::format(
        "{2}"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_docu_01,"
        " cust_is___ente) SELECT '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'CLIENTE '"
        " || n, 'C' || n, '12345678000190', 1 FROM generate_series(1, 500) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_site,"
        " tore_prin_date, tore_due__date, tore_valu, tore_valu_liqu) SELECT 'T' || n, '01' ||"
        " lpad((n % 500 + 1)::text, 6, '0'), 'NF ' || n, '001', '2026-03-01', '2026-03-20', 100,"
        " 100 FROM generate_series(1, {0}) n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
        " remo_movi_date, remo_regi_date, remo_valu) SELECT 'T' || n || '001', 'T' || n,"
        " CASE WHEN n % 2 = 0 THEN '010001' ELSE '010002' END, '2026-03-10', '2026-03-10', 100"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES ('01001100',"
        " '100', 'RECEITAS', 'I');"
        "INSERT INTO Pre_Account (prac_pkey, prac_tipo, prac_cust_fkey, prac_desc, prac_docu_numb,"
        " prac_cafl_fkey, prac_emissao_dias, prac_vencto_dias, prac_vencto_dias_tipo, prac_valor,"
        " prac_site) SELECT 'PR' || n, 'R', '01' || lpad((n % 500 + 1)::text, 6, '0'),"
        " 'ALUGUEL @MMMM', 'ALUG @MM/@ANO', '01001100', 0, 10, 'D', 1500, '001' FROM"
        " generate_series(1, {1}) n;"
        "UPDATE Customer SET cust_docu_01 = '11.222.333/0001-81';"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_site,"
        " tore_prin_date, tore_due__date, tore_valu, tore_valu_liqu) SELECT 'E' || n, '01' ||"
        " lpad((n % 500 + 1)::text, 6, '0'), 'NF ' || n, '001', '2028-05-10', '2028-06-10', 100,"
        " 100 FROM generate_series(1, {3}) n;"
        "ANALYZE;",
        kMovements, kTemplates, bench_support::kIssueAndSettlementTypes, kEquifaxTitles));
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

double timed(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return bench_support::ms_since(t0);
}

void BM_MovementSummary(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Forms().unload<finance::reports::frmAccount_Moviment_Resume>();
  auto& f = Forms().get<finance::reports::frmAccount_Moviment_Resume>();
  f.Show();
  f.optReceber.user_click();
  f.dtpInicio.SetValue(std::nullopt);
  bench_support::BareConnection bare(g_params);
  bare.prepare("list",
               "SELECT x.tore_docu_numb, x.tore_due__date, d.cust_desc, mv.remo_movi_date,"
               " f.mofi_code, f.mofi_quit, f.mofi_estorno, f.mofi_desc, mv.remo_valu, x.tore_pkey,"
               " mv.remo_pkey, b.bamo_data_refe, a.bacc_bank_code, a.bacc_code FROM"
               " Account_ToReceive_Moviment mv JOIN Account_ToReceive x ON x.tore_pkey ="
               " mv.remo_tore_fkey JOIN Customer d ON d.cust_pkey = x.tore_cust_fkey JOIN"
               " Moviment_Finance_Type f ON f.mofi_pkey = mv.remo_mofi_fkey LEFT JOIN"
               " Bank_Account_Moviment b ON b.bamo_pkey = mv.remo_bamo_fkey LEFT JOIN Bank_Account"
               " a ON a.bacc_pkey = b.bamo_bacc_fkey ORDER BY mv.remo_valu, mv.remo_pkey");
  bench_support::measure_against_bare(
      state, [&] { f.cmdRefreshGrid_Click(); },
      [&] { return timed([&] { bare.exec_and_read("list", {}); }); });
  Forms().unload<finance::reports::frmAccount_Moviment_Resume>();
}
BENCHMARK(BM_MovementSummary)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RelatoFile(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("relato_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  bench_support::BareConnection bare(g_params);
  bare.prepare("titles",
               "SELECT t.tore_pkey, t.tore_cust_fkey, c.cust_docu_01, t.tore_prin_date,"
               " t.tore_due__date, t.tore_docu_numb, t.tore_valu, (SELECT sum(m.remo_valu) FROM"
               " Account_ToReceive_Moviment m JOIN Moviment_Finance_Type f ON f.mofi_pkey ="
               " m.remo_mofi_fkey WHERE m.remo_tore_fkey = t.tore_pkey AND f.mofi_quit) FROM"
               " Account_ToReceive t JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE"
               " t.tore_pkey = ANY($1::text[])");
  bare.prepare("item",
               "INSERT INTO Serasa_File_Send_Itens (sfit_pkey, sfit_sefs_fkey, sfit_tore_fkey,"
               " sfit_cust_fkey, sfit_regi_date) VALUES (NEWID(), 'X', $1, $2, now())");
  std::string array = "{";
  for (int n = 1; n <= kRelatoTitles; ++n) array += (n > 1 ? "," : "") + fmt::format("T{}", n);
  array += "}";
  int second = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        finance::bureau::Cls_Relato_Serasa writer;
        for (int n = 1; n <= kRelatoTitles; ++n) writer.Add(fmt::format("T{}", n));
        writer.Data_Inicial(vb::DateSerial(2026, 3, 1));
        writer.Data_Final(vb::DateSerial(2026, 3, 31));
        std::string path = folder.string(), name;
        // A new second for every file, so that no run replaces another's file.
        vb::ManualClock clock(vb::DateTime::from_parts(2026, 3, 15, 10, 0, second++));
        vb::ClockScope scope(clock);
        writer.GerarArquivo(path, name, false);
      },
      [&] {
        return timed([&] {
          bare.command("BEGIN");
          bare.exec_and_read("titles", {array.c_str()});
          for (int n = 1; n <= kRelatoTitles; ++n) {
            const std::string key = fmt::format("T{}", n);
            PQclear(bare.exec("item", {key.c_str(), "01000001"}, PGRES_COMMAND_OK));
          }
          bare.command("ROLLBACK");
        });
      });
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_RelatoFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The baseline does the same work a title of the run does, prepared: the template and its
// shares read, the issuing code, the month taken, the title numbered under its lock and
// written, its issue movement sequenced, written and applied, the month given its title.
void BM_RepeatableRun(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("template", "SELECT * FROM Pre_Account WHERE prac_pkey = $1");
  bare.prepare("shares",
               "SELECT a.praa_acco_fkey, c.acco_desc, a.praa_percent FROM Pre_Account_Account a"
               " JOIN Account c ON c.acco_pkey = a.praa_acco_fkey WHERE a.praa_prac_fkey = $1");
  bare.prepare("issue",
               "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_emissao::int = 1 ORDER BY"
               " mofi_pkey LIMIT 1");
  bare.prepare("month",
               "INSERT INTO Pre_Account_Run (prar_prac_fkey, prar_month, prar_tipo) VALUES ($1,"
               " $2::date, 'R') ON CONFLICT DO NOTHING");
  bare.prepare("lock", "SELECT pg_advisory_xact_lock(hashtext('Account_ToReceive'))");
  bare.prepare("code",
               "SELECT max(tore_code) FROM Account_ToReceive WHERE tore_ente = '01' AND tore_year"
               " = '2026'");
  bare.prepare("title",
               "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb,"
               " tore_desc, tore_prin_date, tore_due__date, tore_regi_date, tore_valu,"
               " tore_valu_liqu, tore_site, tore_stat, tore_sequ) VALUES ($1, '01000001', 'ALUG',"
               " 'ALUGUEL', '2026-01-01', '2026-01-10', now(), 0, 0, '001', '2', '0001')");
  bare.prepare("sequence",
               "SELECT max(remo_sequ) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1");
  bare.prepare("movement",
               "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
               " remo_movi_date, remo_regi_date, remo_valu) VALUES ($1 || '001', $1, '010001',"
               " now(), now(), 1500)");
  bare.prepare("factors", "SELECT * FROM Moviment_Finance_Type WHERE mofi_pkey = '010001'");
  bare.prepare("apply",
               "UPDATE Account_ToReceive SET tore_valu = tore_valu + 1500, tore_valu_liqu ="
               " tore_valu_liqu + 1500 WHERE tore_pkey = $1");
  bare.prepare("given",
               "UPDATE Pre_Account_Run SET prar_title_fkey = $3 WHERE prar_prac_fkey = $1 AND"
               " prar_month = $2::date");
  int month = 0, run = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        const vb::DateTime base = vb::DateAdd("m", month++, vb::DateSerial(2027, 1, 1));
        for (int n = 1; n <= kTemplates; ++n)
          finance::recurring::generate(fmt::format("PR{}", n), base);
      },
      [&] {
        ++run;
        const std::string day = fmt::format("{:04}-{:02}-01", 2100 + run / 12, run % 12 + 1);
        return timed([&] {
          for (int n = 1; n <= kTemplates; ++n) {
            const std::string pattern = fmt::format("PR{}", n);
            const std::string key = fmt::format("B{}_{}", run, n);
            bare.exec_and_read("template", {pattern.c_str()});
            bare.exec_and_read("shares", {pattern.c_str()});
            bare.exec_and_read("issue", {});
            bare.command("BEGIN");
            PQclear(bare.exec("month", {pattern.c_str(), day.c_str()}, PGRES_COMMAND_OK));
            bare.exec_and_read("lock", {});
            bare.exec_and_read("code", {});
            PQclear(bare.exec("title", {key.c_str()}, PGRES_COMMAND_OK));
            bare.exec_and_read("sequence", {key.c_str()});
            PQclear(bare.exec("movement", {key.c_str()}, PGRES_COMMAND_OK));
            bare.exec_and_read("factors", {});
            PQclear(bare.exec("apply", {key.c_str()}, PGRES_COMMAND_OK));
            PQclear(
                bare.exec("given", {pattern.c_str(), day.c_str(), key.c_str()}, PGRES_COMMAND_OK));
            bare.command("COMMIT");
          }
        });
      });
}
BENCHMARK(BM_RepeatableRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EquifaxFile(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("equifax_bench_" + std::to_string(::getpid()));
  bench_support::BareConnection bare(g_params);
  // The same titles, customers, first sales and payments the file is written from.
  bare.prepare("rows", finance::bureau::equifax_selection_sql());
  bench_support::measure_against_bare(
      state,
      [&] {
        finance::bureau::Cls_Relato_Equifax writer;
        writer.MakeFile(file.string(), vb::DateSerial(2028, 5, 1), vb::DateSerial(2028, 5, 31),
                        false);
      },
      [&] { return timed([&] {
              bare.exec_and_read("rows", {"2028-05-01", "2028-06-01"});
            }); });
  std::error_code ec;
  std::filesystem::remove(file, ec);
}
BENCHMARK(BM_EquifaxFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

// The bank file exchange's goals, each a ratio of two cases of one run:
// - 10,000 boleto bar codes and digitable lines: under 50 ms;
// - the listing of a 2,000-record CNAB 400 return file against the same look-ups (title,
//   customer, occurrence) prepared through libpq: 1.5x, p95 under 2 s;
// - the run of that file, 500 of its titles settled, against the statements it writes (file
//   line, bank credit, settlement movement and title update) prepared through libpq in one
//   transaction: 2x, p95 under 10 s.
// - 10,000 boletos of the connector's five banks (2,000 each, by their layouts): under 100 ms,
//   and as a ratio to 10,000 of a bank built in (Itaú);
// - a 10,000-line CNAB 240 return of Caixa (4,998 titles, a quarter of them paid) read by the
//   connector program and settled, as a ratio to the run of the same titles in the CNAB 400
//   return of a bank built in; this case runs last, once, and keeps what it wrote (the
//   connector reads the request the run commits).
// Every other writing case runs inside a transaction that is rolled back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/bench_support.h"
#include "connector/bank_files.h"
#include "connector/boleto_layouts.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/banking/Cls_Boleto.h"
#include "finance/banking/cls_Bank_Services.h"
#include "platform/db/connection.h"

namespace {

db::ConnectionParams g_params;
std::string g_file;
constexpr int kRecords = 2000;
constexpr int kSettled = 500;

std::string record(char kind, std::initializer_list<std::pair<size_t, std::string>> fields) {
  std::string r(400, ' ');
  r[0] = kind;
  for (const auto& [column, text] : fields) r.replace(column - 1, text.size(), text);
  return r;
}

struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute_script(bench_support::kIssueAndSettlementTypes);
    c.execute_script(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_acresc,"
        " mofi_valo_liquid, mofi_juros) VALUES ('010004', '0004', 'JUROS', 1, 1, 1);"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01341', '341', 'ITAU');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_site) VALUES ('01341ITAU', '01341', '341', '56789-7', '1234');"
        "INSERT INTO Bank_ReturnValue (barv_pkey, barv_bank_fkey, barv_type_cnab, barv_code,"
        " barv_desc, barv_quit) VALUES ('0134140002', '01341', '400', '02', 'ENTRADA', false),"
        " ('0134140006', '01341', '400', '06', 'LIQUIDACAO', true);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) SELECT 'C' || n,"
        " lpad(n::text, 5, '0'), 'CLIENTE ' || n, 'C' || n FROM generate_series(1, 200) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_valu,"
        " tore_valu_liqu, tore_due__date) SELECT 'T' || lpad(n::text, 6, '0'), 'C' || (n % 200 +"
        " 1), 'D' || n, 100, 100, timestamp '2026-04-01' FROM generate_series(1, 2000) n;"
        "ANALYZE;");
    Marn_Generic::SaveSetting("CNAB_MOFI_BAIXA", "S", "010002", "", "FINANCE");
    Marn_Generic::SaveSetting("CNAB_MOFI_JUROS", "S", "010004", "", "FINANCE");
    g_file = record('0', {{33, "56789"}, {38, "7"}, {77, "341"}}) + "\r\n";
    for (int n = 1; n <= kRecords; ++n) {
      std::string key = std::to_string(n);
      key = "T" + std::string(6 - key.size(), '0') + key;
      const bool paid = n <= kSettled;
      g_file += record('1', {{38, key},
                             {109, paid ? "06" : "02"},
                             {153, "0000000010000"},
                             {176, "0000000000000"},
                             {254, paid ? "0000000010000" : "0000000000000"},
                             {267, "0000000000000"},
                             {296, "150326"}}) +
                "\r\n";
    }
    g_file += record('9', {}) + "\r\n";
  }
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_BarCodes(benchmark::State& state) {
  finance::banking::BoletoSource s;
  s.bank_code = "341";
  s.due = vb::DateTime::from_parts(2026, 4, 10);
  s.net = *vb::Currency::parse("150.00");
  s.account_code = "56789-7";
  s.agency = "1234";
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    for (int n = 0; n < 10000; ++n) {
      const std::string our = std::to_string(10000000 + n);
      benchmark::DoNotOptimize(finance::banking::Cls_Boleto::Itau(s, "109", our));
    }
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_BarCodes)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ListReturnFile(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("title",
            "SELECT t.tore_pkey, t.tore_docu_numb, c.cust_alia FROM Account_ToReceive t LEFT JOIN"
            " Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey = $1");
  b.prepare("occurrence",
            "SELECT barv_pkey, barv_desc, barv_quit FROM Bank_ReturnValue WHERE barv_bank_fkey ="
            " '01341' AND barv_type_cnab = '400' AND barv_code = $1");
  std::size_t rows = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        finance::banking::cls_Bank_Services services(Session().Connection());
        rows = services.list_content(g_file).rows.size();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 1; n <= kRecords; ++n) {
          std::string key = std::to_string(n);
          key = "T" + std::string(6 - key.size(), '0') + key;
          b.exec_and_read("title", {key.c_str()});
          b.exec_and_read("occurrence", {n <= kSettled ? "06" : "02"});
        }
        return bench_support::ms_since(t0);
      });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ListReturnFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReceiveReturnFile(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(g_params);
  b.prepare("line",
            "INSERT INTO CNAB_File_Tore (cnft_pkey, cnft_cnfi_fkey, cnft_tore_fkey, cnft_sequ,"
            " cnft_payvalue) VALUES ($1, 'F', $1, '01', 100)");
  b.prepare(
      "bank",
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_data_refe,"
      " bamo_data_regi, bamo_hist, bamo_conc) VALUES ($1, '01341ITAU', 100, now(), now(),"
      " 'BAIXA', 1)");
  b.prepare("movement",
            "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
            " remo_mofi_fkey, remo_valu, remo_bamo_fkey) VALUES ($1 || 'M', $1, '002', '010002',"
            " 100, $1)");
  b.prepare("title",
            "UPDATE Account_ToReceive SET tore_valu_liqu = tore_valu_liqu - 100 WHERE tore_pkey ="
            " $1");
  int settled = 0;
  std::int64_t statements = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        const std::int64_t before = c.statements_run();
        c.begin_transaction();
        finance::banking::cls_Bank_Services services(c);
        std::string account = "01341ITAU";
        const finance::banking::ReceiveOutcome out = services.receive_content(g_file, account);
        if (!out.ok) state.SkipWithError(out.message.c_str());
        settled = out.settled;
        c.rollback();
        statements = c.statements_run() - before;
      },
      [&] {
        b.command("BEGIN");
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 1; n <= kRecords; ++n) {
          std::string key = std::to_string(n);
          key = "T" + std::string(6 - key.size(), '0') + key;
          PQclear(b.exec("line", {key.c_str()}, PGRES_COMMAND_OK));
          if (n > kSettled) continue;
          PQclear(b.exec("bank", {key.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("movement", {key.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("title", {key.c_str()}, PGRES_COMMAND_OK));
        }
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");
        return ms;
      });
  state.counters["settled"] = settled;
  // Ours against the bare case's 2,000 file lines and 3 statements of each settled title.
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["bare_statements"] = kRecords + 3.0 * kSettled;
}
BENCHMARK(BM_ReceiveReturnFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConnectorBoletos(benchmark::State& state) {
  using connector::BoletoBank;
  const std::map<std::string, std::string> params = {{"caixa_240_CodigoBeneficiario", "123456"},
                                                     {"sicoob_400_Carteira", "1"},
                                                     {"sicoob_400_Modalidade", "01"},
                                                     {"sicoob_400_CodigoBenef", "4567"},
                                                     {"sicredi_240_CodigoBeneficiario", "12345"},
                                                     {"sicredi_240_UA_Posto", "05"},
                                                     {"Day_400_NumeroCarteira", "121"},
                                                     {"Day_400_Operacao", "7654321"},
                                                     {"sofisa_240_CodigoCarteira", "121"},
                                                     {"sofisa_240_CodigoBeneficiario", "1234567"}};
  const connector::Parameters param = [&](const std::string& k) {
    const auto it = params.find(k);
    return it == params.end() ? std::string() : it->second;
  };
  const BoletoBank banks[] = {BoletoBank::Caixa, BoletoBank::Sicoob, BoletoBank::Sicredi,
                              BoletoBank::Daycoval, BoletoBank::Sofisa};
  finance::banking::BoletoSource s;
  s.due = vb::DateTime::from_parts(2026, 4, 10);
  s.net = *vb::Currency::parse("150.00");
  s.account_code = "56789-7";
  s.agency = "1234";
  int built = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        built = 0;
        for (int n = 0; n < 10000; ++n) {
          const BoletoBank bank = banks[n % 5];
          connector::BoletoInput in{s, "2026", 1 + n};
          in.source.bank_code = connector::bank_code(bank);
          built += connector::build_boleto(bank, in, param).boleto ? 1 : 0;
        }
      },
      [&] {
        finance::banking::BoletoSource itau = s;
        itau.bank_code = "341";
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 0; n < 10000; ++n)
          benchmark::DoNotOptimize(
              finance::banking::Cls_Boleto::Itau(itau, "109", std::to_string(10000000 + n)));
        return bench_support::ms_since(t0);
      });
  state.counters["built"] = built;
}
BENCHMARK(BM_ConnectorBoletos)->Unit(benchmark::kMillisecond)->Iterations(20);

// The Caixa titles of the return and its 10,000 lines, and the same titles paid in a CNAB 400
// return of the bank built in.
constexpr int kReturnTitles = 4998;
constexpr int kReturnPaid = kReturnTitles / 4;

void BM_ConnectorReturn240(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  c.execute_script(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01104', '104', 'CAIXA');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
      " bacc_site) VALUES ('01104CEF', '01104', '104', '9876-5', '1234');"
      "INSERT INTO Bank_Account_CNABParameters (bacp_bacc_fkey, bacp_cnpa_fkey, bacp_valu)"
      " VALUES ('01104CEF', 'caixa_240_CodigoBeneficiario', '123456');"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_valu,"
      " tore_valu_liqu, tore_due__date, tore_boleto_bacc_fkey, tore_boleto_nosso_numero)"
      " SELECT 'K' || lpad(n::text, 6, '0'), 'C' || (n % 200 + 1), 'D' || n, 100, 100,"
      " timestamp '2026-04-01', '01104CEF', '14' || lpad(n::text, 15, '0') || '0'"
      " FROM generate_series(1, 4998) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_valu,"
      " tore_valu_liqu, tore_due__date) SELECT 'I' || lpad(n::text, 6, '0'), 'C' || (n % 200"
      " + 1), 'D' || n, 100, 100, timestamp '2026-04-01' FROM generate_series(1, 4998) n;"
      "ANALYZE;");
  using connector::Record;
  std::string caixa;
  const auto add = [&](const std::string& line) { caixa += line + "\r\n"; };
  add(Record(240)
          .num(1, 3, "104")
          .num(4, 4, 0)
          .num(8, 1, 0)
          .num(59, 7, "123456")
          .num(143, 1, 2)
          .text());
  add(Record(240).num(1, 3, "104").num(4, 4, 1).num(8, 1, 1).text());
  std::string itau = record('0', {{33, "56789"}, {38, "7"}, {77, "341"}}) + "\r\n";
  long long seq = 0;
  for (int n = 1; n <= kReturnTitles; ++n) {
    const bool paid = n <= kReturnPaid;
    const std::string number =
        "14" + std::string(15 - std::to_string(n).size(), '0') + std::to_string(n) + "0";
    add(Record(240)
            .num(1, 3, "104")
            .num(4, 4, 1)
            .num(8, 1, 3)
            .num(9, 5, ++seq)
            .alpha(14, 1, "T")
            .num(16, 2, paid ? "06" : "02")
            .num(38, 20, number)
            .num(82, 15, 10000)
            .num(199, 15, 0)
            .text());
    add(Record(240)
            .num(1, 3, "104")
            .num(4, 4, 1)
            .num(8, 1, 3)
            .num(9, 5, ++seq)
            .alpha(14, 1, "U")
            .num(16, 2, paid ? "06" : "02")
            .num(18, 15, 0)
            .num(33, 15, 0)
            .num(48, 15, 0)
            .num(63, 15, 0)
            .num(78, 15, paid ? 10000 : 0)
            .num(138, 8, "14032026")
            .num(146, 8, "15032026")
            .text());
    std::string key = std::to_string(n);
    key = "I" + std::string(6 - key.size(), '0') + key;
    itau += record('1', {{38, key},
                         {109, paid ? "06" : "02"},
                         {153, "0000000010000"},
                         {176, "0000000000000"},
                         {254, paid ? "0000000010000" : "0000000000000"},
                         {267, "0000000000000"},
                         {296, "150326"}}) +
            "\r\n";
  }
  add(Record(240).num(1, 3, "104").num(4, 4, 1).num(8, 1, 5).num(18, 6, seq + 2).text());
  add(Record(240)
          .num(1, 3, "104")
          .num(4, 4, 9999)
          .num(8, 1, 9)
          .num(18, 6, 1)
          .num(24, 6, seq + 4)
          .text());
  itau += record('9', {}) + "\r\n";
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("retorno_caixa_" + std::to_string(::getpid()) + ".ret");
  std::ofstream(path, std::ios::binary) << caixa;
  int settled = 0, lines = static_cast<int>(seq + 4);
  bench_support::measure_against_bare(
      state,
      [&] {
        finance::banking::cls_Bank_Services services(c);
        std::string account = "01104CEF";
        const auto out = services.receive_content(caixa, account, path.string());
        if (!out.ok) state.SkipWithError(out.message.c_str());
        settled = out.settled;
      },
      [&] {
        c.begin_transaction();
        const auto t0 = std::chrono::steady_clock::now();
        finance::banking::cls_Bank_Services services(c);
        std::string account = "01341ITAU";
        const auto out = services.receive_content(itau, account);
        const double ms = bench_support::ms_since(t0);
        if (!out.ok) state.SkipWithError(out.message.c_str());
        c.rollback();
        return ms;
      });
  std::filesystem::remove(path);
  state.counters["lines"] = lines;
  state.counters["settled"] = settled;
}
BENCHMARK(BM_ConnectorReturn240)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

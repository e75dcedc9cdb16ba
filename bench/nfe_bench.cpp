// The NF-e pipeline's speed goals, each against a bare baseline in the same run:
// - the return pass over 10 branches whose transmitter folders are empty (every workbench
//   reload runs it): under 50 ms;
// - the pass over 1,000 authorisation answers, against taking the same files to the log folder,
//   parsing them and one prepared indexed UPDATE each through libpq: within 2x (the "ratio" of
//   BM_ReturnPass_1000Answers_Pair, which runs the two in turn);
// - the next number of a series with 1,000 and with 1,000,000 numbered documents: flat
//   (within 1.2x);
// - building and checking the XML of a 100-item NF-e (nfe_xml_cases.cpp): under 50 ms, its
//   "ratio" against the same document made by plain concatenation and put through the same
//   schema check (and signature), the stored one's rows read through prepared statements.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/nfe_numbering.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/return_pass.h"
#include "fiscal/nfe/transmitter_files.h"
#include "platform/db/connection.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;

struct Fixture {
  db::ConnectionParams params;
  fs::path root;
  std::vector<std::string> branches;
  ~Fixture() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

db::Connection& conn() { return Session().Connection(); }

Fixture& fixture() {
  static Fixture f = [] {
    Fixture x;
    x.params = bench_support::new_database();
    bench_support::use_database(x.params);
    bench_support::sign_in();
    x.root = fs::temp_directory_path() / ("nfe_bench_" + std::to_string(::getpid()));
    fs::remove_all(x.root);
    for (int b = 0; b < 10; ++b) {
      const std::string site = "F" + std::to_string(b);
      fiscal::nfe::TransmitterFolder t{x.root / site};
      t.create(true);
      Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", t.root.string(), "", "NFe", "", site);
      x.branches.push_back(site);
    }
    // The documents the answers name, among others of the same series.
    conn().execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55'), ('BIG', '55'),"
        " ('SMALL', '55');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_date, fiou_nfe_chave_acesso)"
        " SELECT 'R' || g, '1', '2019-05-10', lpad(g::text, 44, '0')"
        " FROM generate_series(1, 20000) g;"
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) SELECT fiou_pkey FROM"
        " Fiscal_Document_Out;"
        "ANALYZE Fiscal_Document_Out;");
    return x;
  }();
  return f;
}

std::string key(int i) {
  std::string k = std::to_string(i);
  return std::string(44 - k.size(), '0') + k;
}

// 1,000 receipt answers in the first branch's return folder, for the documents from `first` on.
std::vector<fs::path> write_answers(const Fixture& f, int first = 1) {
  std::vector<fs::path> files;
  for (int i = first; i < first + kFiles; ++i) {
    const fs::path p = f.root / "F0" / "Retorno" / ("R" + std::to_string(i) + "-pro-rec.xml");
    std::ofstream(p) << fiscal::nfe::transmitter::receipt_result_xml(
        "R", {{key(i), "100", "Autorizado o uso da NF-e", "2019-05-10T10:20:30-03:00",
               "1351900000" + std::to_string(i), "DV" + std::to_string(i)}});
    files.push_back(p);
  }
  return files;
}

void BM_ReturnPass_TenEmptyBranches(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(fiscal::nfe::Processar_Retornos_UniNFE(f.branches));
}
BENCHMARK(BM_ReturnPass_TenEmptyBranches)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ReturnPass_1000Answers(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    write_answers(f);
    const std::int64_t before = conn().statements_run();
    state.ResumeTiming();
    const fiscal::nfe::ReturnPassResult r = fiscal::nfe::Processar_Retornos_UniNFE({"F0"});
    if (r.applied != kFiles) state.SkipWithError("nem todos os arquivos foram aplicados");
    state.counters["statements"] = static_cast<double>(conn().statements_run() - before);
  }
}
BENCHMARK(BM_ReturnPass_1000Answers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline's work on one answer: parse the file and run one prepared UPDATE by its key.
void prepare_bare_update(bench_support::BareConnection& bare) {
  bare.prepare("upd",
               "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_protocolo = $3,"
               " fiou_nfe_digest_value = $4 WHERE fiou_nfe_chave_acesso = $1");
}
void bare_apply(bench_support::BareConnection& bare, const fs::path& file) {
  const fiscal::nfe::XmlDocument doc = fiscal::nfe::XmlDocument::load_file(file);
  const std::size_t at = doc.find("chNFe").value_or(0);
  const std::string k = doc.value_or_empty("chNFe"), s = doc.value_or_empty("cStat", at),
                    n = doc.value_or_empty("nProt", at), d = doc.value_or_empty("digVal", at);
  PQclear(bare.exec("upd", {k.c_str(), s.c_str(), n.c_str(), d.c_str()}, PGRES_COMMAND_OK));
}

// The pass and its baseline in turn, the order swapped every iteration, each on its own
// documents: the baseline takes each file out to the log folder as the pass does, parses it and
// runs one prepared indexed UPDATE, all in one transaction; "ratio" is the pass's median time
// over the baseline's.
void BM_ReturnPass_1000Answers_Pair(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::BareConnection bare(f.params);
  prepare_bare_update(bare);
  const fiscal::nfe::TransmitterFolder folder{f.root / "F0"};
  using Clock = std::chrono::steady_clock;
  std::vector<double> pass_ms, bare_ms;
  int n = 0;
  const auto run_pass = [&] {
    write_answers(f, 1);
    const auto t0 = Clock::now();
    const fiscal::nfe::ReturnPassResult r = fiscal::nfe::Processar_Retornos_UniNFE({"F0"});
    pass_ms.push_back(bench_support::ms_since(t0));
    if (r.applied != kFiles) state.SkipWithError("nem todos os arquivos foram aplicados");
  };
  const auto run_bare = [&] {
    const std::vector<fs::path> files = write_answers(f, kFiles + 1);
    const auto t0 = Clock::now();
    bare.command("BEGIN");
    fs::create_directories(folder.log());
    for (const fs::path& p : files) {
      const fs::path taken = folder.log() / p.filename();
      fs::rename(p, taken);
      bare_apply(bare, taken);
    }
    bare.command("COMMIT");
    bare_ms.push_back(bench_support::ms_since(t0));
  };
  for (auto _ : state) {
    if (n++ % 2 == 0) {
      run_pass();
      run_bare();
    } else {
      run_bare();
      run_pass();
    }
  }
  // Medians: the file system's write-back of the answers just written stalls either side now
  // and then, by hundreds of milliseconds.
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double pass = median(pass_ms), bare_median = median(bare_ms);
  state.counters["pass_ms"] = pass;
  state.counters["bare_ms"] = bare_median;
  state.counters["ratio"] = pass / bare_median;
}
BENCHMARK(BM_ReturnPass_1000Answers_Pair)->Unit(benchmark::kMillisecond)->Iterations(12);

// The next number of a series holding `state.range(0)` numbered documents.
void BM_NextNumber(benchmark::State& state) {
  fixture();
  const std::string series = state.range(0) > 100000 ? "BIG" : "SMALL";
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb)"
      " SELECT $1 || g, $1, lpad(g::text, 10, '0') FROM generate_series(1, $2::int) g",
      {db::Value(series), db::Value(static_cast<long long>(state.range(0)))});
  conn().execute("ANALYZE Fiscal_Document_Out");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string pkey = "N" + series + std::to_string(++n);
    conn().execute("INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri) VALUES ($1, $2)",
                   {db::Value(pkey), db::Value(series)});
    state.ResumeTiming();
    if (!fiscal::nfe::number_nfe(pkey)) state.SkipWithError("não numerou");
  }
}
BENCHMARK(BM_NextNumber)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();

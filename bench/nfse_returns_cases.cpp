// The NFS-e returns and lists: 500 batch receipts read by the TIPLAN reader against the same
// file reads, look-ups and updates prepared through libpq, one transaction a file; an empty
// pass of the DSF wait; and the RPS and remittance lists of 5,000 documents filled into their
// grids against the bare SELECT of the same statement reading every value.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/nfse/mod_NFSe.h"
#include "invoicing/nfse/nfse_store.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Vinhedo.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_RPS.h"
#include "invoicing/tests/nfse_samples.h"
#include "platform/db/connection.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFiles = 500, kDocuments = 5000;

fs::path transmitter() {
  static const fs::path root =
      fs::temp_directory_path() / ("nfse_bench_" + std::to_string(::getpid()));
  return root;
}
fs::path returns() { return transmitter() / "nfse" / "Retorno"; }

// 5,000 pending RPS of branch 001 (a GINFES series) and 5,000 documents of a VINHEDO series
// of branch 002 still to be sent.
void prepare() {
  static const bool ready = [] {
    bench_support::use_database(bench_support::new_database());
    bench_support::sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code) VALUES"
        " ('01002', '01', '002', '002') ON CONFLICT DO NOTHING;"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_filial, seri_padrao_nfse)"
        " VALUES ('S1', 'NFSE', '001', 'GINFES'), ('S2', 'NFSE', '002', 'VINHEDO');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date,"
        " fiou_docu_numb, fiou_cust_desc, fiou_valu, fiou_nfe_situacao, fiou_nfe_danfe)"
        " SELECT 'D' || g, CASE WHEN g <= 5000 THEN '001' ELSE '002' END,"
        " CASE WHEN g <= 5000 THEN 'S1' ELSE 'S2' END, '2024-03-05', lpad(g::text, 10, '0'),"
        " 'Cliente ' || g, 100 + g, CASE WHEN g % 3 = 0 THEN 'E001 - erro' END, 0"
        " FROM generate_series(1, 10000) g;"
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_numero_rps,"
        " fiex_nfse_lote_interno) SELECT 'D' || g, g, g % 7 FROM generate_series(1, 10000) g;"
        "ANALYZE Fiscal_Document_Out; ANALYZE Fiscal_Document_Out_Ex;");
    Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", transmitter().string(), "", "NFe", "", "001");
    fs::create_directories(returns());
    return true;
  }();
  (void)ready;
}

// The receipts of RPS 1..500 of branch 001.
void write_receipts() {
  for (int i = 1; i <= kFiles; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "%06d-ret-loterps.xml", i);
    std::ofstream(returns() / name, std::ios::binary) << invoicing::nfse::samples::tiplan_receipt(
        "P" + std::to_string(i), "2015-03-02T14:05:09.27");
  }
}

void BM_NfseReader_500Receipts(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    state.PauseTiming();
    write_receipts();
    state.ResumeTiming();
    invoicing::nfse::ReturnReport report;
    mod_NFSe::Processar_Retorno_TIPLAN(transmitter(), "001", report);
  }
}
BENCHMARK(BM_NfseReader_500Receipts)->Unit(benchmark::kMillisecond)->Iterations(5);

// The baseline: each file read, its document looked up and updated in a transaction of its
// own, then removed, with prepared statements.
void BM_Baseline_NfseReceiptsPrepared(benchmark::State& state) {
  prepare();
  bench_support::BareConnection bare(Session().Connection().params());
  bare.prepare("doc",
               "SELECT x.fiex_fiou_fkey FROM Fiscal_Document_Out_Ex x JOIN Fiscal_Document_Out d"
               " ON d.fiou_pkey = x.fiex_fiou_fkey WHERE x.fiex_nfse_numero_rps = $1::numeric"
               " AND d.fiou_site = $2 ORDER BY x.fiex_fiou_fkey LIMIT 1");
  bare.prepare("receipt",
               "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_lote_recibo = $3,"
               " fiou_nfe_lote_datetime = COALESCE($4::timestamp, fiou_nfe_lote_datetime)"
               " WHERE fiou_pkey = $1");
  for (auto _ : state) {
    state.PauseTiming();
    write_receipts();
    state.ResumeTiming();
    for (int i = 1; i <= kFiles; ++i) {
      char name[40];
      std::snprintf(name, sizeof name, "%06d-ret-loterps.xml", i);
      const fs::path file = returns() / name;
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      const std::string rps = std::to_string(i);
      bare.command("BEGIN");
      PGresult* r = bare.exec("doc", {rps.c_str(), "001"}, PGRES_TUPLES_OK);
      const std::string doc = PQntuples(r) ? PQgetvalue(r, 0, 0) : "";
      PQclear(r);
      const std::string status = "RPS Nº " + rps + " enviado com sucesso (Protocolo: P" + rps +
                                 "). Consulte a situação do RPS para confirmar emissão da NFS-e";
      const std::string protocol = "P" + rps;
      PQclear(bare.exec("receipt",
                        {doc.c_str(), status.c_str(), protocol.c_str(), "2015-03-02 14:05:09"},
                        PGRES_COMMAND_OK));
      bare.command("COMMIT");
      fs::remove(file);
      benchmark::DoNotOptimize(text.size());
    }
  }
}
BENCHMARK(BM_Baseline_NfseReceiptsPrepared)->Unit(benchmark::kMillisecond)->Iterations(5);

// One pass of the DSF wait with nothing in the folder.
void BM_NfseWait_EmptyPass(benchmark::State& state) {
  prepare();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    std::string result;
    invoicing::nfse::ReturnReport report;
    mod_NFSe::Processar_Retorno_DSF(transmitter(), result, "001", report);
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_NfseWait_EmptyPass)->Unit(benchmark::kMillisecond)->Iterations(50);

// Fills the form's list as its refresh does, timed.
template <class F>
void time_list(benchmark::State& state, F& form) {
  form.RefreshGrid();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    form.RefreshGrid();
    p95.stop();
  }
  p95.report(state);
  state.counters["rows"] = form.rptNotas.Records().Count();
}

void BM_NfseRpsList_5000(benchmark::State& state) {
  prepare();
  invoicing::nfse::frmFaturamento_Envio_RPS form;
  mod_Shared::FillBranchCombo(form.cboFilial);
  time_list(state, form);
}
BENCHMARK(BM_NfseRpsList_5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Baseline_NfseRpsListSelect(benchmark::State& state) {
  prepare();
  bench_support::BareConnection bare(Session().Connection().params());
  bare.prepare("list", invoicing::nfse::store::kPendingRpsQuery);
  for (auto _ : state) bare.exec_and_read("list", {"001"});
}
BENCHMARK(BM_Baseline_NfseRpsListSelect)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_NfseRemittanceList_5000(benchmark::State& state) {
  prepare();
  invoicing::nfse::frmFaturamento_Envio_NFSE_Vinhedo form;
  time_list(state, form);
}
BENCHMARK(BM_NfseRemittanceList_5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Baseline_NfseRemittanceListSelect(benchmark::State& state) {
  prepare();
  bench_support::BareConnection bare(Session().Connection().params());
  bare.prepare("list", invoicing::nfse::store::kRemittanceQuery);
  for (auto _ : state) bare.exec_and_read("list", {"VINHEDO"});
}
BENCHMARK(BM_Baseline_NfseRemittanceListSelect)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

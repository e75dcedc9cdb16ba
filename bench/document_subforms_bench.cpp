// The outgoing document sub-forms' goals, each a ratio against a bare libpq baseline in the
// same run: the contents of a 300-item document (what each item and batch leaves free) within
// 1.5x of one bare aggregate over the same rows, and a packing generation (the removal of the
// old packing and 1,200 volumes with their lines, in one transaction) within 2x of the same
// statements prepared once in libpq. A redefinition of a document's duplicates (three old
// titles replaced by a cash title, a cash part, a card part of three instalments and three
// instalments, each settled) is timed for its p95 (goal: under 1 s).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "invoicing/subforms/redefinition_store.h"
#include "invoicing/subforms/volume_store.h"
#include "platform/db/connection.h"

namespace {

constexpr int kItems = 300;

// Document D with 300 items of 10 units (every other one with a batch of 6), a packaging of
// 3 per product, and 300 volumes holding 2 units of one item each.
void seed_document() {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat) VALUES ('D', '1');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
      " fiot_prod_fkey, fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_qty)"
      " SELECT 'I' || n, 'D', lpad(n::text, 3, '0'), 'P' || n, 'C' || n, 'Produto ' || n,"
      " 'UN', 10 FROM generate_series(1, {0}) n;"
      "INSERT INTO Kardex_Lote (klot_fiot_fkey, klot_lote_numero_fkey, klot_qtde)"
      " SELECT 'I' || n, 'L' || n, 6 FROM generate_series(1, {0}, 2) n;"
      "INSERT INTO Produto_Embalagem (prem_prod_fkey, prem_unidade, prem_fator_conversao)"
      " SELECT 'P' || n, 'CX', 3 FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Volumes (fiov_pkey, fiov_fiou_fkey, fiov_desc, fiov_memo)"
      " SELECT 'V' || n, 'D', 'Caixa ' || n, '' FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Volumes_Detail (fivd_pkey, fivd_fiov_fkey,"
      " fivd_fiot_fkey, fivd_qty, fivd_lote_numero, fivd_memo) SELECT 'L' || n, 'V' || n,"
      " 'I' || n, 2, '', '' FROM generate_series(1, {0}) n;"
      "ANALYZE;",
      kItems));
}

void BM_VolumeContents(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_document();
  bench_support::BareConnection bare(params);
  // The bare aggregate: every item with what all volumes hold of it.
  bare.prepare("aggregate",
               "SELECT i.fiot_pkey, i.fiot_prod_bar__code, i.fiot_prod_desc, i.fiot_prod_unit,"
               " i.fiot_qty, SUM(d.fivd_qty) FROM Fiscal_Document_Out_Item i"
               " LEFT JOIN Fiscal_Document_Out_Volumes_Detail d ON d.fivd_fiot_fkey = i.fiot_pkey"
               " WHERE i.fiot_fiou_fkey = $1 GROUP BY i.fiot_pkey ORDER BY i.fiot_sequ");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  size_t rows = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    rows += invoicing::subforms::content_rows("D", "V1").size();
    ours += bench_support::ms_since(t0);
    p95.stop();
    const auto t1 = std::chrono::steady_clock::now();
    bare.exec_and_read("aggregate", {"D"});
    base += bench_support::ms_since(t1);
  }
  if (rows == 0) state.SkipWithError("no contents rows");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_VolumeContents)->Unit(benchmark::kMillisecond)->Iterations(50);

// The same generation written by hand: the removal, then per volume its insert returning the
// key and its line, in one transaction.
double bare_generation(bench_support::BareConnection& bare,
                       const std::vector<invoicing::subforms::PlannedVolume>& plan) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.command("BEGIN");
  PQclear(bare.exec("remove_lines", {"D"}, PGRES_COMMAND_OK));
  PQclear(bare.exec("remove_volumes", {"D"}, PGRES_COMMAND_OK));
  for (const invoicing::subforms::PlannedVolume& v : plan) {
    PGresult* key = bare.exec("volume", {"D", v.desc.c_str()}, PGRES_TUPLES_OK);
    const std::string qty = v.line->qty.to_string();
    PQclear(bare.exec("line", {PQgetvalue(key, 0, 0), v.line->item_key.c_str(), qty.c_str()},
                      PGRES_COMMAND_OK));
    PQclear(key);
  }
  bare.command("ROLLBACK");
  return bench_support::ms_since(t0);
}

void BM_VolumeGeneration(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_document();
  bench_support::BareConnection bare(params);
  bare.prepare("remove_lines",
               "DELETE FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_fiov_fkey IN"
               " (SELECT fiov_pkey FROM Fiscal_Document_Out_Volumes WHERE fiov_fiou_fkey = $1)");
  bare.prepare("remove_volumes",
               "DELETE FROM Fiscal_Document_Out_Volumes WHERE fiov_fiou_fkey = $1");
  bare.prepare("volume",
               "INSERT INTO Fiscal_Document_Out_Volumes (fiov_pkey, fiov_fiou_fkey, fiov_desc,"
               " fiov_memo) VALUES (NEWID(), $1, $2, '') RETURNING fiov_pkey");
  bare.prepare("line",
               "INSERT INTO Fiscal_Document_Out_Volumes_Detail (fivd_pkey, fivd_fiov_fkey,"
               " fivd_fiot_fkey, fivd_qty, fivd_lote_numero, fivd_memo, fivd_prod_desc)"
               " VALUES (NEWID(), $1, $2, $3, '', '', '')");
  const std::vector<invoicing::subforms::ItemPackagings> items =
      invoicing::subforms::items_with_packagings("D");
  std::vector<std::optional<vb::Currency>> factors;
  for (const auto& item : items) factors.push_back(item.packagings.front().factor);
  const std::vector<invoicing::subforms::PlannedVolume> plan =
      invoicing::subforms::plan_from_packagings(items, factors);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    {
      // The outer level keeps the generation's own transaction from committing.
      Marn_Generic::TransactionScope pass("bench");
      invoicing::subforms::replace_packing("D", plan);
      pass.rollback();
    }
    ours += bench_support::ms_since(t0);
    p95.stop();
    base += bare_generation(bare, plan);
  }
  if (plan.size() != 4 * kItems) state.SkipWithError("unexpected plan");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_VolumeGeneration)->Unit(benchmark::kMillisecond)->Iterations(10);

// The finance set-up a redefinition posts through, document R of 300.00 with three old titles.
void seed_redefinition() {
  Session().Connection().execute_script(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
      " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
      " mofi_emissao, mofi_credito, mofi_juros, mofi_multa, mofi_stat, mofi_gera_banco,"
      " mofi_renegociacao) VALUES"
      " ('B01', 'B01', 'EMISSÃO', 1, 1, 0, 0, false, 0, 1, 0, 0, 0, 0, false, 0),"
      " ('B02', 'B02', 'QUITAÇÃO', 0, -1, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 0),"
      " ('B07', 'B07', 'BAIXA BANCO', 0, -1, 0, 0, true, 0, 0, 0, 0, 0, 0, true, 0),"
      " ('B09', 'B09', 'RENEGOCIAÇÃO', 0, -1, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 1);"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code) VALUES ('BCX', 'BCX');"
      "DELETE FROM VOQ_Setting WHERE sett_pkey = 'SELLER_CODFIN_EMISSAO';"
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('SELLER_CODFIN_EMISSAO', 'B01');"
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso, acpa_cartao,"
      " acpa_baixa_mofi_fkey) VALUES ('BDN', 'DINHEIRO', 1, false, 'B02'),"
      " ('BCR', 'CARTÃO', 3, true, 'B02'), ('BBL', 'BOLETO', 2, false, 'B07');"
      "INSERT INTO Account_Payment_Type_Detail (aptd_acpa_fkey, aptd_sequ, aptd_perc,"
      " aptd_dias_compensacao) VALUES ('BCR', 1, 33.3333, 30), ('BCR', 2, 33.3333, 60),"
      " ('BCR', 3, 33.3333, 90);"
      "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01BENCH', 'CLIENTE');"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_cash_mofi_fkey) VALUES ('B', 'B02');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_cust_fkey,"
      " fiou_site, fiou_seri, fiou_valu) VALUES ('R', '000777', '2024-03-10', '01BENCH', '001',"
      " 'B', 300);");
  for (int n = 1; n <= 3; ++n) {
    finance::Cls_FinanceMoviment fm(Session().Connection());
    fm.Account_ToReceive.Mofi_Fkey = "B01";
    fm.Account_ToReceive.ValorEmissao = vb::Currency::from_units(100);
    fm.Account_ToReceive.Nota_Fkey = "R";
    fm.Account_ToReceive.Documento = fmt::format("{}/000777", n);
    std::string key;
    fm.Account_ToReceive.Add(true, key);
  }
}

void BM_DuplicatesRedefinition(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_redefinition();
  using namespace invoicing::subforms;
  Redefinition r;
  r.document = *redefined_document("R");
  r.bank_account = "BCX";
  r.cash.push_back({vb::Currency::from_units(100), "BDN", std::nullopt});
  r.cash.push_back({vb::Currency::from_units(50), "BCR",
                    card_split("BCR", vb::Currency::from_units(50), r.document.date)});
  for (long days : {30L, 60L, 90L}) r.later.push_back({days, vb::Currency::from_units(50), "BBL"});
  bench_support::Percentile p95;
  bool failed = false;
  for (auto _ : state) {
    p95.start();
    {
      // The outer level rolls every pass back, so each replaces the same three old titles.
      Marn_Generic::TransactionScope pass("bench");
      std::string error;
      failed = failed || !redefine_duplicates(r, error);
      pass.rollback();
    }
    p95.stop();
  }
  if (failed) state.SkipWithError("the redefinition failed");
  p95.report(state);
}
BENCHMARK(BM_DuplicatesRedefinition)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();

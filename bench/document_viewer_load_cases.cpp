// The document viewer's load, totals refresh and recalculation against their bare baselines.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/saved_document/nota_fiscal_recalc.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

using Clock = std::chrono::steady_clock;
using invoicing::viewer::frm_ConsultaNotaFiscal;

// Document D of `items` items with its extension row, four receivables, two events, a sales
// order link and the registers it names.
void seed(int items) {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Site (site_pkey, site_code, site_site, site_alia, site_stat) VALUES"
      " ('01001', '001', '001', 'Matriz', 'SP') ON CONFLICT DO NOTHING;"
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat) VALUES ('01000001', 'Cliente',"
      " 'SP');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_tipo) VALUES ('VENDA',"
      " 'Venda', 1, 'S') ON CONFLICT (moty_pkey) DO NOTHING;"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo) VALUES ('1', 'NF-e', '55')"
      " ON CONFLICT DO NOTHING;"
      "INSERT INTO Product (prod_pkey, prod_desc, prod_bar__code, prod_unit, prod_fisc_clas,"
      " prod_service) SELECT 'P' || n, 'Produto ' || n, '789' || n, 'UN', '7318.15.00', 0"
      " FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_moty_fkey,"
      " fiou_valu, fiou_prod_valu, fiou_stat, fiou_seri, fiou_cust_fkey, fiou_site,"
      " fiou_deli_stat, fiou_deli_coun, fiou_cust_desc) VALUES ('D', '0000000123',"
      " '2024-03-01', 'VENDA', 1000, 1000, '2', '1', '01000001', '001', 'SP', 'BRASIL',"
      " 'Cliente');"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ('D');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_clas_fkey,"
      " fiot_sequ, fiot_tax1_rate, fiot_icms_valor_base, fiot_icms_valor) SELECT 'I' || n, 'D',"
      " 'P' || n, '789' || n, 'Produto ' || n, 2, 10, '5.102', n, 18, 20, 3.6"
      " FROM generate_series(1, {0}) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_docu_numb,"
      " tore_orig_due__date, tore_valu, tore_valu_liqu) SELECT 'T' || n, 'D', '123/' || n,"
      " '2024-04-01'::timestamp + n * interval '30 days', 250, 250 FROM generate_series(1, 4) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '555');"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) VALUES"
      " ('D', 'V1');"
      "ANALYZE;",
      items));
}

struct Setup {
  explicit Setup(int items) : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    seed(items);
    Forms().unload<frm_ConsultaNotaFiscal>();
    form = &Forms().get<frm_ConsultaNotaFiscal>();
    form->Load();
    form->SetDocumentChange(true);
    form->CarregaNotaFiscal("D");
  }
  ~Setup() { Forms().unload<frm_ConsultaNotaFiscal>(); }
  db::ConnectionParams params;
  ui_test::TestHost host;
  frm_ConsultaNotaFiscal* form = nullptr;
};

// What a load reads, written by hand: the header with its extension and delivery rows, the
// items with their products, and the lists.
void prepare_load(bench_support::BareConnection& bare) {
  bare.prepare("header",
               "SELECT f.*, x.*, dl.*, c.cust_is___ente FROM Fiscal_Document_Out f LEFT JOIN"
               " Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = f.fiou_pkey LEFT JOIN"
               " Fiscal_Document_Out_Delivery dl ON dl.fdodl_fiou_fkey = f.fiou_pkey LEFT JOIN"
               " Customer c ON c.cust_pkey = f.fiou_cust_fkey WHERE f.fiou_pkey = $1");
  bare.prepare("items",
               "SELECT i.*, p.prod_fisc_clas, p.prod_type, p.prod_prmo_fkey, p.prod_prco_fkey"
               " FROM Fiscal_Document_Out_Item i JOIN Product p ON p.prod_pkey = i.fiot_prod_fkey"
               " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_sequ");
  bare.prepare("receivables",
               "SELECT tore_docu_numb, tore_orig_due__date, tore_valu, tore_valu_liqu, tore_pkey"
               " FROM Account_ToReceive WHERE tore_fiou_fkey = $1 ORDER BY tore_docu_numb,"
               " tore_orig_due__date");
  bare.prepare("events",
               "SELECT * FROM Fiscal_Document_Out_Events WHERE fdov_fiou_fkey = $1 ORDER BY 1");
  bare.prepare("orders",
               "SELECT vivi_docu_numb, vivi_pkey FROM Fiscal_Document_Out_Sell_Order JOIN"
               " Sell_Order ON vivi_pkey = fise_vivi_fkey WHERE fise_fiou_fkey = $1");
}
void bare_load(bench_support::BareConnection& bare) {
  for (const char* s : {"header", "items", "receivables", "events", "orders"})
    bare.exec_and_read(s, {"D"});
}

void BM_ViewerLoad(benchmark::State& state) {
  Setup setup(50);
  bench_support::BareConnection bare(setup.params);
  prepare_load(bare);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    auto t0 = Clock::now();
    setup.form->CarregaNotaFiscal("D");
    ours += bench_support::ms_since(t0);
    p95.stop();
    t0 = Clock::now();
    bare_load(bare);
    base += bench_support::ms_since(t0);
  }
  if (setup.form->rptItens.Records().Count() != 50) state.SkipWithError("not every item shown");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_ViewerLoad)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TotalsRefresh(benchmark::State& state) {
  Setup setup(50);
  invoicing::viewer::viewer_dialogs().new_item = [](const std::string&) { return true; };
  bench_support::BareConnection bare(setup.params);
  prepare_load(bare);
  bare.prepare("sums",
               "SELECT SUM(fiot_icms_valor_base), SUM(fiot_icms_valor), SUM(fiot_ipi_valor),"
               " SUM(CASE WHEN prod_service = 0 THEN ROUND(fiot_qty * fiot_unit_pric, 2) END)"
               " FROM Fiscal_Document_Out_Item JOIN Product ON fiot_prod_fkey = prod_pkey"
               " WHERE fiot_fiou_fkey = $1");
  bare.prepare("write",
               "UPDATE Fiscal_Document_Out SET fiou_tax1_basi_valo = 1, fiou_prod_valu = 1000,"
               " fiou_valu = fiou_prod_valu + fiou_serv_valu WHERE fiou_pkey = $1");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    auto t0 = Clock::now();
    setup.form->cmdAdicionar_Click();
    ours += bench_support::ms_since(t0);
    p95.stop();
    t0 = Clock::now();
    bare.command("BEGIN");
    bare.exec_and_read("sums", {"D"});
    PQclear(bare.exec("write", {"D"}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    bare_load(bare);
    base += bench_support::ms_since(t0);
  }
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_TotalsRefresh)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_Recalculation(benchmark::State& state) {
  Setup setup(100);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    setup.host.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
    p95.start();
    auto t0 = Clock::now();
    const bool done = setup.form->LocalRecalculate_New(false);
    ours += bench_support::ms_since(t0);
    p95.stop();
    if (!done) state.SkipWithError("the recalculation was refused");
    t0 = Clock::now();
    fiscal::Cls_NotaFiscal model;
    if (!model.Recalcular("D", true, true, nullptr, false, false))
      state.SkipWithError("the bare recalculation was refused");
    base += bench_support::ms_since(t0);
  }
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_Recalculation)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

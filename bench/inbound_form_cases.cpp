// The inbound document form's goals, each a ratio of two cases of one run:
// - adding the 500th item through Insert_Item with the grid repainted, against a bare row
//   append of the same 68 cells to a grid: goal 2x, p95 under 30 ms;
// - the form's VoqLoad of a saved 300-item document (store load, grid rows, fields, titles)
//   against the store's load alone: p95 under 500 ms;
// - the form's apportionment and totals over 200 items: p95 under 150 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/save/inbound_save.h"

namespace {

namespace pi = purchasing::inbound;

// Set by the FormFixture constructor and selected again by form_fixture() for each case.
db::ConnectionParams g_form_params;
// Key of the 300-item document, shared by the two load cases so that both read the same rows.
std::string g_saved_key;

// The values depend on n alone, so every case gets identical rows. For n = 499 the product is
// P199, the quantity 1 + 499 % 7 = 3, the total 7.50 and cst_b "00".
pi::InboundItemValues bench_item(int n) {
  pi::InboundItemValues i;
  // The remainder keeps the key within the seeded products P0 to P299, so row 300 uses P0 again.
  // The bar code below must follow the same remainder.
  i.produto = "P" + std::to_string(n % 300);
  i.codigo = "789" + std::to_string(n % 300);
  i.descricao = "PRODUTO " + std::to_string(n);
  i.qtde = 1 + n % 7;
  i.unitario = 2.5;
  i.total = vb::Currency::from_double(i.qtde * i.unitario);
  i.cfop = "1.102";
  i.cst_a = "0";
  i.cst_b = n % 3 == 0 ? "10" : "00";
  // This is the key of the seeded Moviment_Type row, not its code 0001.
  i.moviment_type = "COMPRA";
  i.icms_rate = 18;
  i.ipi_rate = 5;
  i.cst_pis = "50";
  i.cst_cofins = "50";
  return i;
}

// The host is a member with its own initializer, so it exists before the constructor body creates
// the database and saves the document. Being part of a static fixture, it serves all the cases
// until the program ends.
struct FormFixture {
  FormFixture() {
    g_form_params = bench_support::new_database();
    bench_support::use_database(g_form_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    // The document built below refers to these rows by value: distributor code 000001, warehouse
    // W1, movement COMPRA and products P0 to P299. A key changed here must be changed there too.
    Session().Connection().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia) VALUES"
        " ('01000001', '000001', 'FORNECEDOR', 'FORNECEDOR');"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto)"
        " VALUES ('COMPRA', '0001', 'Compra', 'E', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit,"
        " prod_buy__pric) SELECT 'P' || n, '789' || n, 'PRODUTO ' || n, 'PROD ' || n, 'UN', 2"
        " FROM generate_series(0, 299) n;"
        "ANALYZE;");
    pi::InboundDocument doc;
    doc.values.emitente_fornecedor = true;
    doc.values.emitente_codigo = "000001";
    doc.values.filial = "001";
    doc.serie = "1";
    doc.numero = "0000000300";
    doc.data_emissao = vb::DateTime::from_parts(2024, 3, 14);
    doc.data_entrada = vb::DateTime::from_parts(2024, 3, 15);
    doc.almoxarifado = "W1";
    doc.modelo = "55";
    doc.frete_embutido = true;
    for (int n = 0; n < 300; ++n) doc.values.items.push_back(bench_item(n));
    pi::save::VoqSave(doc, {.receive = false});
    // Taken after VoqSave, since no key is set on the document before that call.
    g_saved_key = doc.key;
  }
  ui_test::TestHost host;
};

// The data is created once, but the database is selected on every call, so a case still gets this
// one if another was selected in between.
FormFixture& form_fixture() {
  static FormFixture f;
  bench_support::use_database(g_form_params);
  return f;
}

// A new document of `rows` items typed on the form (no draft rows: read as from an XML).
void fill(pi::frm_Fiscal_Document_In& form, int rows) {
  for (int n = 0; n < rows; ++n) {
    pi::InboundItemValues item = bench_item(n);
    form.Insert_Item(item, {.leitura_xml = true});
  }
  // One repaint after all the rows, where the timed case repaints after each insertion. The
  // preparation thus avoids a full repaint for each of its rows.
  form.Formata_Itens();
}

// The grid holds 499 rows at the start of each iteration, so what is timed is always the 500th.
// The sample covers building the item, inserting it and repainting.
void BM_InboundFormInsertItemAt500(benchmark::State& state) {
  form_fixture();
  pi::frm_Fiscal_Document_In form;
  form.Show();
  fill(form, 499);
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    pi::InboundItemValues item = bench_item(499);
    form.Insert_Item(item, {.leitura_xml = true});
    form.Formata_Itens();
    p95.stop();
    // Undoing the insertion stays outside both clocks. With 500 items the row removed is index
    // 499; without this step the grid would reach 599 rows after 100 iterations.
    state.PauseTiming();
    form.rptItens.Records().RemoveAt(form.item_count() - 1);
    form.rptItens.Populate();
    state.ResumeTiming();
  }
  p95.report(state);
  form.Unload();
}
BENCHMARK(BM_InboundFormInsertItemAt500)->Unit(benchmark::kMillisecond)->Iterations(100);

// Starts from the same form with the same 499 rows, so grid size and columns are equal and the
// difference left is the work of Insert_Item and Formata_Itens.
void BM_InboundFormInsertItemAt500_BareRow(benchmark::State& state) {
  form_fixture();
  pi::frm_Fiscal_Document_In form;
  form.Show();
  fill(form, 499);
  ui::ReportControl& grid = form.rptItens;
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    ui::ReportRecord& record = grid.Records().Add();
    // The column number serves as cell value. The loop follows kColumnCount, so the bare row stays
    // as wide as the form's when columns are added.
    for (int c = 0; c < pi::frm_Fiscal_Document_In::kColumnCount; ++c)
      record.AddItem(vb::Variant(c));
    grid.Populate();
    p95.stop();
    state.PauseTiming();
    grid.Records().RemoveAt(grid.Records().Count() - 1);
    grid.Populate();
    state.ResumeTiming();
  }
  p95.report(state);
  form.Unload();
}
BENCHMARK(BM_InboundFormInsertItemAt500_BareRow)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_InboundFormVoqLoad300(benchmark::State& state) {
  form_fixture();
  pi::frm_Fiscal_Document_In form;
  form.Show();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    // The form is reused, so from the second iteration on the load replaces a document that is
    // already shown.
    form.SetCurrentKey(g_saved_key);
    // A load that found nothing would be quick and flatter the result, so it is reported as an
    // error.
    if (!form.VoqLoad()) state.SkipWithError("the saved document was not loaded");
    p95.stop();
  }
  p95.report(state);
  form.Unload();
}
BENCHMARK(BM_InboundFormVoqLoad300)->Unit(benchmark::kMillisecond)->Iterations(30);

// Reads the same key without any form. Subtracting its time from the form's case leaves the cost
// of filling grid, fields and titles.
void BM_InboundFormVoqLoad300_StoreOnly(benchmark::State& state) {
  form_fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    auto doc = pi::store::load(Session().Connection(), g_saved_key);
    benchmark::DoNotOptimize(doc);
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_InboundFormVoqLoad300_StoreOnly)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_InboundFormTotals200(benchmark::State& state) {
  form_fixture();
  pi::frm_Fiscal_Document_In form;
  form.Show();
  fill(form, 200);
  // Typed once, before timing, with a decimal comma. The timed calls then work with an amount in
  // this field rather than an untouched one.
  form.txtTran_Valu.SetText("150,00");
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    // The two calls form one sample. They add no rows, so nothing has to be undone between
    // iterations.
    form.Atualiza_Rateio();
    form.Calcula_Total();
    p95.stop();
  }
  p95.report(state);
  form.Unload();
}
BENCHMARK(BM_InboundFormTotals200)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

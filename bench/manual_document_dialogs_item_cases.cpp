// The item dialog's goals, each a ratio of one run: the product fill with its tax calculation
// (a typed code resolved, the product and its prices read, the one-item invoice-model document
// computed, the price list chosen) within 1.5x of the same look-ups prepared through libpq plus
// a bare CalculateBuffer of the same document, p95 under 150 ms; and the item check of a valid
// item within 1.5x of its SELECTs prepared through libpq, p95 under 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace {

using invoicing::frmManual_Document;
using invoicing::frmManual_Document_Add;

constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

// A sale of 01VEND from São Paulo to customer 01000001 of Rio de Janeiro with 2,000 products.
void seed() {
  bench_support::order_entry_registers(1, 2000, kWarehouse);
  Session().Connection().execute_script(
      "UPDATE Moviment_Type SET moty_gera_nota = 1, moty_inclusao_manual = 1, moty_stat = 0,"
      " moty_calc_icms = 1, moty_movi_esto = 1, moty_cfop_code = '5102', moty_cfop_oust = '6102';"
      "INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES"
      " ('5102', '5102', 'Venda'), ('6102', '6102', 'Venda fora do estado')"
      " ON CONFLICT DO NOTHING;"
      "UPDATE Customer SET cust_code = '000001';"
      "UPDATE Product SET prod_defa_tax1_base = 100, Prod_Trib_Situ_A = '0',"
      " Prod_Trib_Situ = '00', prod_fisc_clas = '73181500';"
      "ANALYZE;");
}

// A database of the case's own, seeded, with the document window's header chosen and the
// dialog loaded on it.
frmManual_Document_Add& dialog_on_document(const db::ConnectionParams& params) {
  bench_support::use_database(params);
  bench_support::sign_in();
  Session().SiteCode = "001";
  seed();
  frmManual_Document& f = Forms().get<frmManual_Document>();
  f.Load();
  for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i)
    if (f.cboTipoMovimento.List(i).rfind("VEND", 0) == 0) f.cboTipoMovimento.SetListIndex(i);
  f.perCliente.SetCode("000001");
  f.perCliente.RaiseLookup(ui::kLookupCode);
  frmManual_Document_Add& d = Forms().get<frmManual_Document_Add>();
  d.Load();
  d.Opener(f);
  d.Stock_Rules(true, true);
  return d;
}

// The case's counters (its ratio to the bare figures and its p95); the windows close.
void report(benchmark::State& state, double ours, double base, bench_support::Percentile& p95) {
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
  Forms().unload<frmManual_Document_Add>();
  Forms().unload<frmManual_Document>();
}

void prepare_fill(bench_support::BareConnection& bare) {
  bare.prepare("by_code",
               "SELECT prod_pkey, prod_desc FROM Product WHERE prod_bar__code = $1"
               " ORDER BY prod_pkey LIMIT 1");
  bare.prepare("product",
               "SELECT p.*, (SELECT cupr_pric FROM Customer_Price WHERE cupr_prod_fkey ="
               " p.prod_pkey AND cupr_cust_fkey = $2 LIMIT 1), c.cust_lista_padrao,"
               " c.cust_consumidor_final FROM Product p LEFT JOIN Customer c ON c.cust_pkey = $2"
               " WHERE p.prod_pkey = $1");
  bare.prepare("price", "SELECT prod_sell_price FROM Product WHERE prod_pkey = $1");
}

// The same look-ups prepared once and the same document computed bare.
double bare_fill(bench_support::BareConnection& bare, const frmManual_Document& f,
                 const std::string& code) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.exec_and_read("by_code", {code.c_str()});
  bare.exec_and_read("product", {code.c_str(), "01000001"});
  bare.exec_and_read("by_code", {code.c_str()});
  bare.exec_and_read("price", {code.c_str()});
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(f.moviment_type_key());
  doc.Estado_Destino(f.cboDeli_Stat.Text());
  doc.Pais_Destino(f.txtDeli_Country.Text());
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(code);
  item->ICMS_Aliquota(vb::Currency::from_units(18));
  item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
  item->IPI_Aliquota(vb::Currency::from_units(5));
  item->Quantidade(vb::Currency::from_units(1));
  item->Situacao_Tributaria_A("0");
  item->Situacao_Tributaria_B("00");
  doc.Add_Item(item);
  doc.CalculateBuffer(true, false, f.recipient_key(), vb::Currency(), true, f.branch_code());
  return bench_support::ms_since(t0);
}

void BM_ItemProductFill(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  ui_test::TestHost host;
  frmManual_Document_Add& d = dialog_on_document(params);
  bench_support::BareConnection bare(params);
  prepare_fill(bare);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string code = "P" + std::to_string(1 + (n++ % 2000));
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    d.perItem.SetCode(code);
    d.perItem.RaiseLookup(ui::kLookupCode);
    ours += bench_support::ms_since(t0);
    p95.stop();
    if (d.txtCFOP.Text().empty()) state.SkipWithError("the product was not filled");
    base += bare_fill(bare, Forms().get<frmManual_Document>(), code);
  }
  report(state, ours, base, p95);
}
BENCHMARK(BM_ItemProductFill)->Unit(benchmark::kMillisecond)->Iterations(100);

// The check's look-ups one by one, as single-value reads of each register would send them.
void prepare_check(bench_support::BareConnection& bare) {
  bare.prepare("service", "SELECT prod_service FROM Product WHERE prod_pkey = $1");
  bare.prepare("type",
               "SELECT prod_type FROM Product WHERE prod_pkey = $1 AND prod_fal3_fkey <>"
               " '01999999' AND prod_sc_produto = 0");
  bare.prepare("a", "SELECT stra_pkey FROM Situacao_Tributaria_A WHERE stra_pkey = $1");
  bare.prepare("b", "SELECT sitr_pkey FROM Situacao_Tributaria WHERE sitr_pkey = $1");
  bare.prepare("ipi", "SELECT csti_pkey FROM Situacao_Tributaria_IPI WHERE csti_pkey = $1");
  bare.prepare("pis", "SELECT cstp_pkey FROM Situacao_Tributaria_PIS WHERE cstp_pkey = $1");
  bare.prepare("cofins", "SELECT cstc_pkey FROM Situacao_Tributaria_COFINS WHERE cstc_pkey = $1");
}

double bare_check(bench_support::BareConnection& bare, const std::string& product) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.exec_and_read("service", {product.c_str()});
  bare.exec_and_read("type", {product.c_str()});
  bare.exec_and_read("a", {"0"});
  bare.exec_and_read("b", {"00"});
  bare.exec_and_read("ipi", {"50"});
  bare.exec_and_read("pis", {"01"});
  bare.exec_and_read("cofins", {"01"});
  return bench_support::ms_since(t0);
}

void BM_ItemValidation(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  ui_test::TestHost host;
  frmManual_Document_Add& d = dialog_on_document(params);
  d.perItem.SetCode("P1");
  d.perItem.RaiseLookup(ui::kLookupCode);
  d.txtSit_Trib_A.SetText("0");
  d.txtSit_Trib.SetText("00");
  d.txtCST_IPI.SetText("50");
  d.txtCST_PIS.SetText("01");
  d.txtCST_Cofins.SetText("01");
  bench_support::BareConnection bare(params);
  prepare_check(bare);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    const bool valid = d.Validar_Item();
    ours += bench_support::ms_since(t0);
    p95.stop();
    if (!valid) state.SkipWithError("the item was refused");
    base += bare_check(bare, "P1");
  }
  report(state, ours, base, p95);
}
BENCHMARK(BM_ItemValidation)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

// The manual document's imports, fill and checks against bare libpq in the same run: a text
// import of 1,000 lines within 2x (counter ratio) of the product SELECTs prepared through libpq
// plus a bare CalculateBuffer per line; the fill from a 200-item staged NF-e within 1.5x of
// one SELECT per staging table (p95 under 500 ms); the total to bill and the weights over 500
// rows within 1.5x of their two batched queries (p95 under 50 ms); the values validation
// within 1.5x of its SELECTs (p95 under 200 ms).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"

namespace {

using invoicing::frmManual_Document;

constexpr int kLines = 1000;
constexpr int kStaged = 200;
constexpr int kRows = 500;

// One database, its registers and the form, shared by the cases of this file.
struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(1, kLines, "W1");
    Session().Connection().execute_script(fmt::format(
        "UPDATE Moviment_Type SET moty_gera_nota = 1, moty_inclusao_manual = 1, moty_movi_esto"
        " = 1 WHERE moty_pkey = '01VEND';"
        "UPDATE Product SET prod_peso_bruto = 1.5, prod_peso_liquido = 1.25;"
        "INSERT INTO Fiscal_Classification (clas_pkey, clas_desc, clas_faturamento) VALUES"
        " ('5102', 'VENDA', 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO NFE_IDE (ide_id) VALUES (500);"
        "INSERT INTO NFE_Prod (prod_id, prod_ide_id, prod_nItem, prod_pkey, prod_CFOP, prod_qCom,"
        " prod_vUnCom) SELECT n, 500, n, 'P' || n, '5102', 2, 10 FROM generate_series(1, {0}) n;"
        "INSERT INTO NFE_ICMS (icms_prod_id, icms_orig, icms_cst, icms_vBc, icms_pIcms,"
        " icms_vIcms) SELECT n, '0', '00', 20, 18, 3.6 FROM generate_series(1, {0}) n;"
        "INSERT INTO NFE_IPI (ipi_prod_id, IPI_CST, ipi_vBc, ipi_pIpi, ipi_vIpi) SELECT n, '50',"
        " 20, 5, 1 FROM generate_series(1, {0}) n;"
        "INSERT INTO NFE_PIS (pis_prod_id, PIS_CST) SELECT n, '01' FROM generate_series(1, {0}) n;"
        "INSERT INTO NFE_COFINS (cofins_prod_id, COFINS_CST) SELECT n, '01' FROM"
        " generate_series(1, {0}) n;"
        "INSERT INTO NFE_DI (di_id, di_prod_id, di_nDI) SELECT n, n, 'DI' || n FROM"
        " generate_series(1, 20) n;"
        "INSERT INTO NFE_ADI (adi_di_id, adi_nAdicao) SELECT n, '1' FROM generate_series(1, 20) n;"
        "ANALYZE;",
        kStaged));
    security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
    form = std::make_unique<frmManual_Document>();
    form->Load();
    form->cboTipoMovimento.SetListIndex(1);
    form->perCliente.SetCode("000001");
    form->perCliente.RaiseLookup(ui::kLookupCode);
    form->optRecalcular_Itens_NAO.SetValue(true);
  }
  // `rows` rows of products P1.. in the list.
  void fill(int rows) {
    form->Criar_Colunas_Itens();
    for (int n = 1; n <= rows; ++n) {
      invoicing::manual::ItemLine l;
      l.product = l.code = "P" + std::to_string(n);
      l.description = "Produto " + std::to_string(n);
      l.cfop = "5102";
      l.quantity = 2;
      l.unit_price = 10;
      l.list_price = 20;
      form->add_item_row(invoicing::manual::item_row(l));
    }
    form->rptItens.Populate();
  }

  ui_test::TestHost host;
  db::ConnectionParams params;
  std::vector<std::string> pending;
  std::unique_ptr<frmManual_Document> form;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

template <class Ours, class Bare>
void measure(benchmark::State& state, Ours&& ours, Bare&& bare) {
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    ours();
    ours_ms += bench_support::ms_since(t0);
    p95.stop();
    bare_ms += bare();
  }
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
  p95.report(state);
}

void BM_TextImportOfAThousandLines(benchmark::State& state) {
  Fixture& f = fixture();
  std::vector<std::string> lines;
  for (int n = 1; n <= kLines; ++n) {
    const std::string code = "P" + std::to_string(n);
    lines.push_back(code + std::string(30 - code.size(), ' ') + "00002");
  }
  bench_support::BareConnection bare(f.params);
  bare.prepare("product",
               "SELECT prod_pkey, prod_desc, prod_bar__code, prod_buy__pric, prod_fisc_clas,"
               " prod_desc_tecn, prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2,"
               " prod_defa_tax3, prod_sell_price, prod_trib_situ_a, prod_trib_situ, prod_unit,"
               " prod_prmo_fkey FROM Product WHERE prod_bar__code = $1");
  long imported = 0;
  measure(
      state,
      [&] {
        f.form->Criar_Colunas_Itens();
        imported = f.form->import_text_lines(lines, 1).imported;
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 1; n <= kLines; ++n) {
          const std::string code = "P" + std::to_string(n);
          bare.exec_and_read("product", {code.c_str()});
          fiscal::Cls_NotaFiscal doc;
          doc.Moty_Pkey("01VEND");
          doc.Estado_Destino("RJ");
          auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
          item->Prod_Pkey(code);
          item->Quantidade(vb::Currency::from_units(2));
          item->Unitario(10 + n);
          doc.Add_Item(item);
          doc.CalculateBuffer(true, false, "01000001", vb::Currency(), true, "001");
        }
        return bench_support::ms_since(t0);
      });
  if (imported != kLines) state.SkipWithError("the import did not take every line");
}
BENCHMARK(BM_TextImportOfAThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillFromAStagedNfeOf200Items(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::BareConnection bare(f.params);
  const char* const tables[][2] = {
      {"ide", "SELECT * FROM NFE_IDE WHERE ide_id = $1::bigint"},
      {"prod", "SELECT * FROM NFE_Prod WHERE prod_ide_id = $1::bigint ORDER BY prod_nItem"},
      {"icms",
       "SELECT c.* FROM NFE_ICMS c JOIN NFE_Prod p ON p.prod_id = c.icms_prod_id WHERE"
       " p.prod_ide_id = $1::bigint"},
      {"ipi",
       "SELECT c.* FROM NFE_IPI c JOIN NFE_Prod p ON p.prod_id = c.ipi_prod_id WHERE"
       " p.prod_ide_id = $1::bigint"},
      {"pis",
       "SELECT c.* FROM NFE_PIS c JOIN NFE_Prod p ON p.prod_id = c.pis_prod_id WHERE"
       " p.prod_ide_id = $1::bigint"},
      {"cofins",
       "SELECT c.* FROM NFE_COFINS c JOIN NFE_Prod p ON p.prod_id = c.cofins_prod_id"
       " WHERE p.prod_ide_id = $1::bigint"},
      {"ii",
       "SELECT c.* FROM NFE_II c JOIN NFE_Prod p ON p.prod_id = c.ii_prod_id WHERE"
       " p.prod_ide_id = $1::bigint"},
      {"ibscbs",
       "SELECT c.* FROM NFE_IBSCBS c JOIN NFE_Prod p ON p.prod_id = c.ibscbs_prod_id"
       " WHERE p.prod_ide_id = $1::bigint"},
      {"di",
       "SELECT d.* FROM NFE_DI d JOIN NFE_Prod p ON p.prod_id = d.di_prod_id WHERE"
       " p.prod_ide_id = $1::bigint"},
      {"adi",
       "SELECT a.* FROM NFE_ADI a JOIN NFE_DI d ON d.di_id = a.adi_di_id JOIN NFE_Prod p"
       " ON p.prod_id = d.di_prod_id WHERE p.prod_ide_id = $1::bigint"},
      {"total", "SELECT * FROM NFE_Total WHERE total_ide_id = $1::bigint"}};
  for (const auto& t : tables) bare.prepare(t[0], t[1]);
  measure(
      state,
      [&] {
        f.form->Criar_Colunas_Itens();
        f.form->Preencher_Nota_XML("500");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& t : tables) bare.exec_and_read(t[0], {"500"});
        return bench_support::ms_since(t0);
      });
  if (f.form->rptItens.Records().Count() != kStaged) state.SkipWithError("items missing");
}
BENCHMARK(BM_FillFromAStagedNfeOf200Items)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TotalToBillAndWeightsOf500Rows(benchmark::State& state) {
  Fixture& f = fixture();
  f.fill(kRows);
  bench_support::BareConnection bare(f.params);
  bare.prepare("cfops",
               "SELECT clas_pkey FROM Fiscal_Classification WHERE clas_pkey = ANY($1::text[])"
               " AND COALESCE(clas_faturamento, 0) <> 0");
  bare.prepare("weights",
               "SELECT prod_pkey, prod_peso_bruto, prod_peso_liquido FROM Product WHERE"
               " prod_pkey = ANY($1::text[])");
  std::string keys = "{";
  for (int n = 1; n <= kRows; ++n) keys += (n > 1 ? ",P" : "P") + std::to_string(n);
  keys += "}";
  measure(
      state,
      [&] {
        f.form->Total_Faturar();
        f.host.answer(ui::vbYes);
        f.form->cmdCalc_Peso_Click();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("cfops", {"{5102}"});
        bare.exec_and_read("weights", {keys.c_str()});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_TotalToBillAndWeightsOf500Rows)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ValuesValidation(benchmark::State& state) {
  Fixture& f = fixture();
  f.fill(kRows);
  bench_support::BareConnection bare(f.params);
  bare.prepare("facts",
               "SELECT (SELECT count(*) FROM Moviment_Type_User WHERE mtyu_moty_fkey = $1 AND"
               " mtyu_nota = 1), (SELECT moty_controle_remessas FROM Moviment_Type WHERE"
               " moty_pkey = $1), (SELECT cust_is___ente FROM Customer WHERE cust_pkey = $2),"
               " (SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = '1'), (SELECT"
               " city_ibge_code FROM Cities WHERE city_desc = 'Rio' LIMIT 1), (SELECT"
               " coun_codigo_bacen FROM Country WHERE coun_desc = 'BRASIL' LIMIT 1), EXISTS"
               " (SELECT 1 FROM State_Province WHERE stap_alia = 'RJ')");
  bare.prepare("setting", "SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = $1");
  measure(
      state,
      [&] {
        f.pending.clear();
        f.form->ValuesValidation();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("facts", {"01VEND", "01000001"});
        bare.exec_and_read("setting", {"SELLER_CODFIN_EMISSAO"});
        bare.exec_and_read("setting", {"ACCOUNT_DEFAULT"});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ValuesValidation)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

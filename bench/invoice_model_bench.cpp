// The outgoing document model's goals, on a sale of 300 items over 40 products into another
// state, under a movement type that calculates ICMS, IPI, ISS, PIS and COFINS, with a fiscal
// history, exceptions and product histories:
// - CalculateBuffer (items created and calculated) within 3x of the bare cost of its distinct
//   look-ups, each prepared once through libpq and sent once (BM_InvoiceModel_BareLookups);
// - at most 10 + 4 x items round trips (counter round_trips, with round_trip_goal);
// - reading every total afterwards sends no query (counter totals_queries).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"

namespace {

constexpr int kItems = 300;
constexpr int kProducts = 40;
const char* const kMoty = "01VEND";

std::string product_of(int n) { return "P" + std::to_string(n % kProducts + 1); }

struct InvoiceFixture {
  db::ConnectionParams params;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  bool prepared = false;

  InvoiceFixture() {
    auto& cluster = voq::test::TestCluster::current();
    params = cluster.params(cluster.create_database());
    use();
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_fisc_clas,"
        " prod_aliquota_pis, prod_aliquota_cofins, prod_defa_tax1, prod_fabricado, prod_perc_iva)"
        " SELECT 'P' || n, 'P' || n, 'Produto ' || n, CASE WHEN n % 8 = 0 THEN 1 ELSE 0 END,"
        " '847130' || lpad((n % 20)::text, 2, '0'), 1.65, 7.6, 18, n % 2, 30"
        " FROM generate_series(1, 40) n;"
        "INSERT INTO Product (prod_pkey, prod_desc) SELECT 'X' || n, 'Outro'"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
        " alqit_aliquota, alqit_aliquota_fecp)"
        " SELECT o, d, '', CASE WHEN o = d THEN 18 ELSE 12 END, 0"
        " FROM unnest(ARRAY['SP','MG','RJ','AM']) o, unnest(ARRAY['SP','MG','RJ','AM']) d;"
        "INSERT INTO Historicos_Fiscais (hifs_id, hifs_nome, hifs_desc, hifs_trib_situ_b, "
        "hifs_icms)"
        " VALUES (1, 'Venda', 'Venda de mercadoria', '00', 12),"
        " (2, 'Excecao MG', 'Reducao MG', '20', 12), (3, 'Excecao NCM', 'NCM especial', '00', 7);"
        "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso)"
        " SELECT 'P' || n, 1, 'S' FROM generate_series(1, 40, 4) n;"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat) VALUES ('01000001', 'Cliente', "
        "'MG');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda, moty_calc_icms, moty_calc_ipi,"
        " moty_calc_iss, moty_calc_pis, moty_calc_cofins, moty_hifs_id, moty_cfop_code,"
        " moty_cfop_oust) VALUES ('01VEND', 1, 1, 1, 1, 1, 1, 1, '5102', '6102');"
        "INSERT INTO Moviment_Type_Exception (mtex_moty_fkey, mtex_hifs_id, mtex_uf, mtex_sn,"
        " mtex_cf, mtex_pf, mtex_ncm) VALUES ('01VEND', 2, 'MG', 'I', 'I', 'I', ''),"
        " ('01VEND', 3, 'F', 'I', 'I', 'I', '84713005'), ('01VEND', 3, 'S', 'S', 'I', 'I', '');"
        "ANALYZE;");
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
  }
  void use() {
    if (Session().has_connection() && Session().Connection().params().database == params.database)
      return;
    Session().set_connection(std::make_unique<db::Connection>(params));
  }
  void prepare(const char* name, const char* sql) { bare_->prepare(name, sql); }
  void exec(const char* name, std::vector<const char*> values) {
    PGresult* r = PQexecPrepared(raw, name, static_cast<int>(values.size()), values.data(), nullptr,
                                 nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
      std::abort();
    }
    benchmark::DoNotOptimize(PQntuples(r));
    PQclear(r);
  }
};

InvoiceFixture& invoice_fixture() {
  static InvoiceFixture f;
  f.use();
  return f;
}

std::unique_ptr<fiscal::Cls_NotaFiscal> calculated_document() {
  auto doc = std::make_unique<fiscal::Cls_NotaFiscal>();
  doc->Moty_Pkey(kMoty);
  doc->Estado_Destino("MG");
  doc->Pais_Destino("BRASIL");
  doc->Frete_Valor(vb::Currency::from_units(150));
  doc->Desconto_Nota_Valor(vb::Currency::from_units(40));
  for (int n = 0; n < kItems; ++n) {
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc->Item_Document());
    item->Prod_Pkey(product_of(n));
    item->Quantidade(vb::Currency::from_units(n % 7 + 1));
    item->Unitario(10.25 + n % 13);
    item->Situacao_Tributaria_A(n % 9 == 0 ? "1" : "0");
    doc->Add_Item(item);
  }
  doc->CalculateBuffer(true, false, "01000001", {}, true, "001");
  return doc;
}

// Every total of the document, read once.
vb::Currency read_totals(const fiscal::Cls_NotaFiscal& d) {
  vb::Currency sum =
      d.Total_Nota() + d.Total_Produto() + d.Total_Servico() + d.Total_Produto_CST_00() +
      d.IPI_Valor() + d.PIS_Valor() + d.COFINS_Valor() + d.ICMS_Valor() +
      d.ICMS_Valor_Substituicao() + d.ICMS_Valor_FCPST() + d.ISS_Valor() +
      d.ISS_Valor_Retido_Fonte() + d.PIS_Valor_Retido_Fonte() + d.COFINS_Valor_Retido_Fonte() +
      d.CSLL_Valor_Retido_Fonte() + d.Base_ICMS_Valor() + d.Base_ICMS_Substituicao_Valor() +
      d.Base_IPI_Valor() + d.Base_PIS_Valor() + d.Base_COFINS_Valor() + d.Base_ISS_Valor() +
      d.Total_Desconto_ZFM_ICMS() + d.Total_Desconto_ZFM_PIS() + d.Total_Desconto_ZFM_COFINS();
  return sum + vb::Currency::from_double(
                   d.Pegar_Total_Produto_CSOSN_Tans_Credito() + d.Total_ICMS_Partilha_vFCPUFDest() +
                   d.Total_ICMS_Partilha_vICMSUFDest() + d.Total_ICMS_Partilha_vICMSUFRemet());
}

// What the calculation needs to know, each fact read once: the movement type, its history and
// exceptions with theirs, the site, the customer, each product with its fiscal histories, the
// rate pairs of the sale and the settings.
void BM_InvoiceModel_BareLookups(benchmark::State& state) {
  InvoiceFixture& f = invoice_fixture();
  if (!f.prepared) {
    f.prepared = true;
    f.prepare("moty", "SELECT * FROM Moviment_Type WHERE moty_pkey = $1");
    f.prepare("hifs", "SELECT * FROM Historicos_Fiscais WHERE hifs_id = $1::integer");
    f.prepare("mtex",
              "SELECT e.*, h.* FROM Moviment_Type_Exception e JOIN Historicos_Fiscais h"
              " ON h.hifs_id = e.mtex_hifs_id WHERE mtex_moty_fkey = $1");
    f.prepare("site", "SELECT * FROM Site WHERE site_code = $1");
    f.prepare("cust", "SELECT * FROM Customer WHERE cust_pkey = $1");
    f.prepare("prod", "SELECT * FROM Product WHERE prod_pkey = $1");
    f.prepare("prhi",
              "SELECT h.* FROM Product_Historicos_Fiscais p JOIN Historicos_Fiscais h"
              " ON h.hifs_id = p.prhi_hifs_id WHERE prhi_prod_fkey = $1");
    f.prepare("rate",
              "SELECT alqit_aliquota, alqit_aliquota_fecp FROM Aliquota_Interestadual"
              " WHERE alqit_uf_origem = $1 AND alqit_uf_destino = $2"
              " ORDER BY alqit_ncm DESC LIMIT 1");
    f.prepare("sett", "SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = $1");
  }
  std::set<std::string> products;
  for (int n = 0; n < kItems; ++n) products.insert(product_of(n));
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"SP", "MG"}, {"MG", "MG"}, {"SP", "SP"}, {"SP", "AM"}};
  const char* const settings[] = {"ERP_ADD_DA_BASE_PIS_COFINS", "ERP_ADD_FCPST_BASE_PIS_COFINS",
                                  "ERP_NOT_ICMS_BASE_PIS_COFINS", "ERP_NFE_XML_RT"};
  for (auto _ : state) {
    f.exec("moty", {kMoty});
    f.exec("hifs", {"1"});
    f.exec("mtex", {kMoty});
    f.exec("site", {"001"});
    f.exec("cust", {"01000001"});
    for (const std::string& p : products) {
      f.exec("prod", {p.c_str()});
      f.exec("prhi", {p.c_str()});
    }
    for (const auto& [o, d] : pairs) f.exec("rate", {o, d});
    for (const char* s : settings) f.exec("sett", {s});
  }
  state.counters["lookups"] = static_cast<double>(5 + 2 * products.size() + pairs.size() + 4);
}
BENCHMARK(BM_InvoiceModel_BareLookups)->Unit(benchmark::kMillisecond);

void BM_InvoiceModel_CalculateBuffer(benchmark::State& state) {
  invoice_fixture();
  long round_trips = 0, totals_queries = 0;
  for (auto _ : state) {
    auto doc = calculated_document();
    round_trips = doc->Calculation_Queries() + doc->Item_Document()->queries();
    state.PauseTiming();
    benchmark::DoNotOptimize(read_totals(*doc));
    totals_queries = doc->Item_Document()->queries() + doc->Calculation_Queries() - round_trips;
    state.ResumeTiming();
  }
  state.counters["round_trips"] = static_cast<double>(round_trips);
  state.counters["round_trip_goal"] = 10.0 + 4.0 * kItems;
  state.counters["totals_queries"] = static_cast<double>(totals_queries);
}
BENCHMARK(BM_InvoiceModel_CalculateBuffer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The item tax model's goals, on a document of 300 items of mixed tax situations (own ICMS,
// ST with the adjusted margin, reduced base, CST 60, services with ISS and withholdings,
// DIFAL for non-contributors, Free Trade Zone relief) over 40 products and five destination
// states:
// - the full tax computation of the 300 items (every base and value read once) within 3x of
//   the bare cost of their distinct look-ups (the products, the rate pairs, the DIFAL table, the
//   branch, the three settings and the server's year, each sent once through libpq with the
//   engine's own statement, prepared once): "ratio" of BM_ItemTaxes_Document;
// - at most 5 round trips per item (counter queries_per_item), and a second read of every
//   total sends none (counter second_read_queries).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "platform/db/connection.h"

namespace {

constexpr int kItems = 300;
constexpr int kProducts = 40;
const char* const kStates[] = {"SP", "MG", "RJ", "BA", "AM"};

struct Fixture {
  db::ConnectionParams params;
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_fisc_clas,"
        " prod_aliquota_pis, prod_aliquota_cofins, prod_defa_tax1)"
        " SELECT 'P' || n, 'P' || n, 'Produto ' || n, CASE WHEN n % 8 = 0 THEN 1 ELSE 0 END,"
        " '8471.30.' || lpad((n % 20)::text, 2, '0'), 1.65, 7.6, 18"
        " FROM generate_series(1, 40) n;"
        "INSERT INTO Product (prod_pkey, prod_desc) SELECT 'X' || n, 'Outro'"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
        " alqit_aliquota, alqit_aliquota_fecp)"
        " SELECT o, d, '', CASE WHEN o = d THEN 18 ELSE 12 END, CASE WHEN o = d THEN 2 ELSE 0 END"
        " FROM unnest(ARRAY['SP','MG','RJ','BA','AM','PR','SC','RS','GO','PE']) o,"
        " unnest(ARRAY['SP','MG','RJ','BA','AM','PR','SC','RS','GO','PE']) d;"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
        " alqit_aliquota, alqit_aliquota_fecp) VALUES ('SP', 'MG', '8471.30.05', 4, 0);"
        "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'ERP_NOT_ICMS_BASE_PIS_COFINS';"
        "ANALYZE;");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

std::string product_of(int n) { return "P" + std::to_string(n % kProducts + 1); }
std::string ncm_of(int n) {
  const int p = n % kProducts + 1;
  return "847130" + std::string(p % 20 < 10 ? "0" : "") + std::to_string(p % 20);
}
std::string state_of(int n) { return kStates[n % 5]; }

bool partilha(int n) { return n % 3 == 0 && n % 5 != 1; }

void fill(fiscal::Cls_NotaFiscal_Item& i, int n) {
  using vb::Currency;
  i.Prod_Pkey(product_of(n));
  i.Quantidade(Currency::from_units(n % 7 + 1));
  i.Unitario(10.25 + n % 13);
  i.Filial("001");
  i.NCM(ncm_of(n));
  i.UF_Origem("SP");
  i.UF_Destino(state_of(n));
  i.ICMS_Aliquota(Currency::from_units(n % 5 == 0 ? 18 : 12));
  static const char* const csts[] = {"00", "10", "20", "60", "90"};
  i.Situacao_Tributaria_B(csts[n % 5]);
  if (n % 5 == 2) i.ICMS_Reducao_Aliquota(Currency::from_units(20));
  i.IVA_Aliquota(Currency::from_units(40));
  i.Calcular_ICMS_ST_Padrao(n % 5 == 1);
  i.Calcular_ICMS_ST_Diferencial_Especial_1(n % 5 == 4);
  i.Calcular_Partilha_Nao_Contribuinte(partilha(n));
  i.MOTY_Desconto_ZFM_ICMS(n % 5 == 4);
  i.MOTY_Desconto_ZFM_COFINS(n % 5 == 4);
  i.IPI_Aliquota(Currency::from_units(n % 2 ? 5 : 0));
  i.PIS_Aliquota(*Currency::parse("1.65"));
  i.COFINS_Aliquota(*Currency::parse("7.6"));
  i.ISS_Aliquota(Currency::from_units(5));
  i.Retem_ISSQN_Fonte(n % 2 == 0);
  i.PIS_Aliquota_Fonte(*Currency::parse("0.65"));
  i.Retem_PIS_Fonte_Servico(true);
  i.Desconto_Rateado(Currency::from_units(n % 4));
  i.Frete_Rateado(Currency::from_units(n % 3));
  i.MOTY_FRETE_na_Base_ICMS(n % 2 == 0);
  i.MOTY_Calcular_IBS("True");
  i.MOTY_Calcular_CBS("True");
}

// Every base and value of the item, read once.
vb::Currency read_all(fiscal::Cls_NotaFiscal_Item& i) {
  vb::Currency sum = i.Total_Produto() + i.Total_Servico() + i.ICMS_Valor_Base() + i.ICMS_Valor() +
                     i.ICMS_Valor_Isento() + i.ICMS_Valor_Base_Subst_Tributaria() +
                     i.ICMS_Valor_Subst_Tributaria() + i.IPI_Valor() + i.PIS_Valor() +
                     i.COFINS_Valor() + i.ISS_Valor() + i.ISS_Valor_Retido_Fonte() +
                     i.PIS_Valor_Retido_Fonte() + i.Desconto_ZFM_ICMS() + i.Desconto_ZFM_COFINS();
  sum +=
      vb::Currency::from_double(i.ICMS_pICMSST() + i.ICMS_pFCP() + i.ICMS_Partilha_vICMSUFDest() +
                                i.ICMS_Partilha_vFCPUFDest() + i.ICMS_Partilha_vICMSUFRemet() +
                                i.IBSCBS_vIBS() + i.IBSCBS_vCBS());
  return sum;
}

// The distinct look-ups the 300 items make, each sent once through libpq with the statement the
// engine sends for it (prepared once): the products, the rate pairs the items' rules ask for,
// the DIFAL table, the branch's ICMS switch, the three PIS/COFINS settings and the server's
// year.
class BareLookups {
 public:
  explicit BareLookups(const db::ConnectionParams& params) : bare_(params) {
    bare_.prepare("product",
                  "SELECT prod_fisc_clas, prod_service, prod_defa_tax1, prod_aliquota_pis,"
                  " prod_aliquota_cofins FROM Product WHERE prod_pkey = $1::citext");
    bare_.prepare("rate",
                  "SELECT alqit_aliquota, alqit_aliquota_fecp FROM Aliquota_Interestadual"
                  " WHERE alqit_uf_origem = $1::text AND alqit_uf_destino = $2::text"
                  " AND (alqit_ncm = '' OR dbo.Fc_QIX_Pegar_Numeros(alqit_ncm::text) = $3::text)"
                  " ORDER BY alqit_ncm DESC NULLS LAST, alqit_id LIMIT 1");
    bare_.prepare("difal", "SELECT dfuf_uf, dfuf_base_dupla FROM DIFAL_Base_UF");
    bare_.prepare("site",
                  "SELECT site_icms_simples FROM site WHERE site_code = $1::citext ORDER BY"
                  " site_pkey LIMIT 1");
    bare_.prepare("setting",
                  "SELECT sett_valu FROM VOQ_Setting WHERE (upper(sett_pkey::text) = $1::text OR"
                  " sett_parametro = $1::citext) AND RTRIM(LTRIM(ISNULL(sett_site, ''))) = ''"
                  " ORDER BY sett_id LIMIT 1");
    bare_.prepare("now", "SELECT GETDATE()");
    for (int n = 0; n < kItems; ++n) {
      products_.insert(product_of(n));
      // The rate pairs the items' rules ask for (see fill): the FCP of a sale inside SP, the
      // destination's internal rate for ST, and both rates of the DIFAL and the relief to AM.
      const std::string d = state_of(n), ncm = ncm_of(n);
      if (d == "SP") pairs_.insert({"SP", "SP", ncm});
      if (n % 5 == 1 || n % 5 == 4) pairs_.insert({d, d, ncm});
      if (partilha(n)) {
        pairs_.insert({d, d, ncm});
        pairs_.insert({"SP", d, ncm});
      }
      if (n % 5 == 4) pairs_.insert({"SP", "AM", ncm});
    }
  }
  std::size_t count() const { return products_.size() + pairs_.size() + 6; }
  // The milliseconds the look-ups took.
  double run() {
    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& p : products_) bare_.exec_and_read("product", {p.c_str()});
    for (const auto& [o, d, ncm] : pairs_)
      bare_.exec_and_read("rate", {o.c_str(), d.c_str(), ncm.c_str()});
    bare_.exec_and_read("difal", {});
    bare_.exec_and_read("site", {"001"});
    for (const char* key : {"ERP_ADD_DA_BASE_PIS_COFINS", "ERP_ADD_FCPST_BASE_PIS_COFINS",
                            "ERP_NOT_ICMS_BASE_PIS_COFINS"})
      bare_.exec_and_read("setting", {key});
    bare_.exec_and_read("now", {});
    return bench_support::ms_since(t0);
  }

 private:
  bench_support::BareConnection bare_;
  std::set<std::string> products_;
  std::set<std::tuple<std::string, std::string, std::string>> pairs_;
};

void BM_ItemTaxes_BareLookups(benchmark::State& state) {
  BareLookups bare(fixture().params);
  for (auto _ : state) bare.run();
  state.counters["lookups"] = static_cast<double>(bare.count());
}
BENCHMARK(BM_ItemTaxes_BareLookups)->Unit(benchmark::kMillisecond);

// The document's computation and the bare look-ups in turn: "ratio" (goal 3), the engine's
// statements ("queries", as many as the bare "lookups" when it asks each fact once).
void BM_ItemTaxes_Document(benchmark::State& state) {
  BareLookups bare(fixture().params);
  long queries = 0, second = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        auto doc = std::make_shared<fiscal::ItemTaxDocument>();
        std::vector<fiscal::Cls_NotaFiscal_Item> items;
        items.reserve(kItems);
        vb::Currency total;
        for (int n = 0; n < kItems; ++n) {
          items.emplace_back(doc);
          fill(items.back(), n);
          total += read_all(items.back());
        }
        queries = doc->queries();
        for (auto& i : items) benchmark::DoNotOptimize(read_all(i));
        second = doc->queries() - queries;
        benchmark::DoNotOptimize(total);
      },
      [&] { return bare.run(); });
  state.counters["queries"] = static_cast<double>(queries);
  state.counters["lookups"] = static_cast<double>(bare.count());
  state.counters["queries_per_item"] = static_cast<double>(queries) / kItems;
  state.counters["second_read_queries"] = static_cast<double>(second);
}
BENCHMARK(BM_ItemTaxes_Document)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

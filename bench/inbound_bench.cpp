// The inbound document's goals, each a ratio of two cases of one run:
// - saving a new 200-item document (header, items numbered inside the transaction, product
//   NCM and weight, supplier XML rows) against the same statements prepared through bare libpq
//   in one transaction: goal 2x; the 50-item save's p95 under 1 s;
// - loading a saved 300-item document (header, items with their XML rows and products, the
//   purchase-order links in one query, titles, references, packing lists) against the bare
//   item join plus the batched links: goal 2x, p95 under 500 ms;
// - filling a document from a 500-item staged NF-e against the same item query through bare
//   libpq plus building the rows from its fields: goal 2x.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "purchasing/inbound/inbound_document.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/inbound/store/staged_nfe_store.h"
#include "purchasing/screens/inbound/commands/inbound_nfe_fill.h"
#include "purchasing/screens/inbound/save/inbound_save.h"

namespace {

// The fixture inserts P0 to P300, and the documents and the staged items take their product as a
// number modulo 300, so each key they use exists. A document of up to 300 items has no product
// twice.
constexpr int kProducts = 300;

// Set by the Fixture constructor and read again by fixture(), which points the session at this
// database.
db::ConnectionParams g_params;

// The description, unit, barcode and manufacturer key come from the Product row, so one statement
// both reads the product and inserts the item. If $3 is not a product, the SELECT is empty and
// nothing is inserted, without an error. $4 fills both quantity columns, and $5 both the price and
// the cost.
constexpr const char* kBareItem =
    "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
    " fiit_prod_desc, fiit_prod_alia, fiit_prod_unit, fiit_prod_bar__code, fiit_prod_fact_fkey,"
    " fiit_qtde_pend, fiit_prod_sell_price, fiit_suge_sell_price, fiit_clas_fkey,"
    " fiit_prod_trib_situ_a, fiit_prod_trib_situ, fiit_qty, fiit_tamanho, fiit_unit_pric,"
    " fiit_buoi_fkey, fiit_tax1_rate, fiit_tax2_rate, fiit_unit_cust, fiit_upda_cust,"
    " fiit_icms_valor, fiit_ipi_valor, fiit_cstp_fkey, fiit_cstc_fkey, fiit_moty_fkey)"
    " SELECT $1, $2, $3, left(btrim(prod_desc), 120), left(btrim(prod_alia), 80),"
    " btrim(prod_unit), btrim(prod_bar__code), btrim(prod_fact_fkey), $4, 0, 0, '1.102', '0',"
    " '00', $4, 0, $5, NULL, 18, 0, $5, 1, 0, 0, '50', '50', 'COMPRA' FROM Product"
    " WHERE prod_pkey = $3";

// Holds what the cases share: the seeded database, a separate bare connection with its statements
// already prepared, and the counters and keys that tie one case to the next. Preparing here keeps
// the parsing of the bare statements out of the timed loops.
struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    // The same branch that document_of puts in filial and that bare_header writes to fiin_site.
    Session().BranchCode = "001";
    db::Connection& c = Session().Connection();
    // The earlier documents come to 2,000 * 20 = 40,000 item rows. The staged NF-e has 500 items
    // of 2 * 3.5 = 7 each, with 18% of that, 1.26, as ICMS, and a total of 500 * 7 = 3,500.
    // ANALYZE comes last so that the planner's statistics cover all of these rows.
    c.execute_script(fmt::format(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000001', '000001',"
        " 'FORNECEDOR');"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)"
        " VALUES ('COMPRA', 'Compra', 'E', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit,"
        " prod_buy__pric) SELECT 'P' || n, '789' || n, 'PRODUTO ' || n, 'PROD ' || n, 'UN', 2"
        " FROM generate_series(0, {0}) n;"
        // Earlier documents, so that numbering and reads work over a filled table.
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) SELECT 'OLD' || n, n::text"
        " FROM generate_series(1, 2000) n;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty)"
        " SELECT 'OLD' || n || '-' || i, 'OLD' || n, 'P' || i, 1"
        " FROM generate_series(1, 2000) n, generate_series(1, 20) i;"
        // A staged NF-e of 500 items, each linked to a product and a movement type.
        "INSERT INTO NFE_IDE (ide_id, ide_serie, ide_nNf, ide_dEmi, ide_chave_acesso)"
        " VALUES (1, '1', '555', '2024-03-14', '35240300000000000100550010000005551000000011');"
        "INSERT INTO NFE_Prod (prod_id, prod_ide_id, prod_nItem, prod_cProd, prod_xProd,"
        " prod_qCom, prod_vUnCom, prod_vProd, prod_pkey, Moty_Pkey)"
        " SELECT n, 1, n, 'C' || n, 'ITEM ' || n, 2, 3.5, 7, 'P' || (n % {0}), 'COMPRA'"
        " FROM generate_series(1, 500) n;"
        "INSERT INTO NFE_ICMS (icms_prod_id, icms_cst, icms_orig, icms_vBc, icms_pIcms,"
        " icms_vIcms) SELECT n, '00', '0', 7, 18, 1.26 FROM generate_series(1, 500) n;"
        "INSERT INTO NFE_Total (total_ide_id, total_vNF) VALUES (1, 3500);"
        "ANALYZE;",
        kProducts));
    // Opened only after the script, because the statements prepared below need the tables to be
    // there. It is a connection of its own, so its transactions are apart from those of the
    // session.
    bare = std::make_unique<bench_support::BareConnection>(g_params);
    // Only the key and the number vary from one document to the next. The other values are
    // constants, many of them the same as in document_of: series 1, warehouse W1, model 55.
    bare->prepare("bare_header",
                  "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_ente, fiin_site, fiin_dist_code,"
                  " fiin_type, fiin_code, fiin_dist_fkey, fiin_moty_fkey, fiin_creation_date,"
                  " fiin_creation_cuse_fkey, fiin_clas_fkey, fiin_date, fiin_in___date,"
                  " fiin_prod_valu, fiin_valu, fiin_almx_fkey, fiin_fimo_fkey, fiin_upda_date,"
                  " fiin_upda_cuse_fkey) VALUES ($1, '01', '001', '000001', '1', $2,"
                  " '01000001', 'COMPRA', GETDATE(), '0000000001', '1.102', GETDATE(),"
                  " GETDATE(), 1000, 1000, 'W1', '55', GETDATE(), '0000000001')");
    bare->prepare("bare_item", kBareItem);
    bare->prepare("bare_product", "UPDATE Product SET prod_fisc_clas = $1 WHERE prod_pkey = $2");
    bare->prepare("bare_source",
                  "INSERT INTO Fiscal_Document_In_Item_Source (fitsr_fiit_pkey, fitsr_nItem,"
                  " fitsr_cProd, fitsr_qCom) VALUES ($1, 0, '', 0)");
    bare->prepare("bare_items",
                  "SELECT i.*, s.*, p.prod_fisc_clas, p.prod_buy__pric"
                  " FROM Fiscal_Document_In_Item i"
                  " LEFT JOIN Fiscal_Document_In_Item_Source s ON s.fitsr_fiit_pkey = i.fiit_pkey"
                  " LEFT JOIN Product p ON p.prod_pkey = i.fiit_prod_fkey"
                  " WHERE i.fiit_fiin_fkey = $1 ORDER BY i.fiit_pkey");
    // Uses the store's own query text, so a change to that query reaches both sides of the
    // comparison.
    bare->prepare("bare_staged", purchasing::inbound::store::kStagedItemsQuery);
    // Must follow the script, as it looks up the distributor inserted there. It is worked out
    // once, so the bare fill does not pay for it in each pass.
    staged_state = purchasing::inbound::store::issuer_state(Session().Connection(), "01000001", "");
    // Filters by document and not by item, so the links of all 300 items come back in one round
    // trip.
    bare->prepare("bare_links",
                  "SELECT fioi_fiit_fkey, fioi_buyo_fkey, fioi_buoi_fkey, fioi_qty"
                  " FROM Fiscal_Document_In_Item_Buy_Order_Item WHERE fioi_fiin_fkey = $1");
  }
  // A pointer because the connection can only be opened once the constructor has the parameters
  // and the data in place.
  std::unique_ptr<bench_support::BareConnection> bare;
  // The last document number given out. The saving cases, bare ones included, increment it before
  // use, so no two passes share a number, whichever cases run.
  long documents = 0;
  // The key of the document that both load cases read. It stays empty until saved_300() first
  // saves it.
  std::string saved_300;
  std::string staged_state;  // the issuer's state the fill passes to the item query
};

// The data is built on the first call only, but the session is pointed at this database on each
// call.
Fixture& fixture() {
  static Fixture f;
  bench_support::use_database(g_params);
  return f;
}

// Builds the document in memory only and leaves its key to the save. Each line is consistent, with
// 3 * 3.5 = 10.5, but the two document totals are one constant for any item count and not a sum of
// the lines.
purchasing::inbound::InboundDocument document_of(int items, long number) {
  purchasing::inbound::InboundDocument d;
  d.values.emitente_fornecedor = true;
  d.values.emitente_codigo = "000001";
  d.values.filial = "001";
  d.serie = "1";
  d.numero = std::to_string(number);
  d.data_emissao = vb::DateTime::from_parts(2024, 3, 14);
  d.data_entrada = vb::DateTime::from_parts(2024, 3, 15);
  d.almoxarifado = "W1";
  d.modelo = "55";
  for (int i = 0; i < items; ++i) {
    purchasing::inbound::InboundItemValues it;
    it.produto = "P" + std::to_string(i % kProducts);
    it.qtde = 3;
    it.unitario = 3.5;
    it.total = *vb::Currency::parse("10.5");
    it.custo_unit = 3.5;
    it.cfop = "1.102";
    it.cst_a = "0";
    it.cst_b = "00";
    it.icms_rate = 18;
    it.moviment_type = "COMPRA";
    it.ncm = "7318.15.00";
    it.cst_pis = "50";
    it.cst_cofins = "50";
    d.values.items.push_back(std::move(it));
  }
  d.values.total_produtos = vb::Currency::from_units(1000);
  d.values.total_documento = vb::Currency::from_units(1000);
  return d;
}

// Shared by the 200-item and 50-item cases. Receiving and apportioning are switched off, so that
// the time is that of writing the document, which is what the bare statements do.
void save_case(benchmark::State& state, int items) {
  Fixture& f = fixture();
  purchasing::inbound::save::SaveOptions options;
  options.receive = false;
  options.apportion = false;
  bench_support::Percentile p95;
  for (auto _ : state) {
    state.PauseTiming();
    // A new document for each pass, because VoqSave works on the object it is given and leaves the
    // key in it; a second save of the same object would not be the save of a new document.
    // Building it is kept out of both the benchmark's time and the p95.
    auto doc = document_of(items, ++f.documents);
    state.ResumeTiming();
    p95.start();
    const auto r = purchasing::inbound::save::VoqSave(doc, options);
    p95.stop();
    if (r.status != purchasing::inbound::save::SaveStatus::Saved) {
      // SkipWithError only marks the run as failed and does not leave the loop, so the break is
      // needed.
      state.SkipWithError(r.message.c_str());
      break;
    }
  }
  p95.report(state);
}

void BM_InboundSave200(benchmark::State& state) { save_case(state, 200); }
BENCHMARK(BM_InboundSave200)->Unit(benchmark::kMillisecond)->Iterations(30);

// The bare counterpart of the 200-item save: one header and then three statements for each item,
// which makes 601 between BEGIN and COMMIT. They go one at a time, each a round trip of its own.
void BM_InboundSave200_BareSql(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    // Padded to ten digits, so document 7 becomes 0000000007 and its key BARE0000000007. The
    // prefix keeps these keys apart from the seeded OLD ones.
    const std::string code = fmt::format("{:010d}", ++f.documents);
    const std::string key = "BARE" + code;
    p95.start();
    f.bare->command("BEGIN");
    f.bare->exec_and_read("bare_header", {key.c_str(), code.c_str()});
    for (int i = 0; i < 200; ++i) {
      // The item key is the document's key, a hyphen and the item's number from 1 padded to 36
      // digits, so that sorting by key as text gives the order of the items.
      const std::string item = key + fmt::format("-{:036d}", i + 1);
      const std::string product = "P" + std::to_string(i % kProducts);
      f.bare->exec_and_read("bare_item", {item.c_str(), key.c_str(), product.c_str(), "3", "3.5"});
      f.bare->exec_and_read("bare_product", {"7318.15.00", product.c_str()});
      f.bare->exec_and_read("bare_source", {item.c_str()});
    }
    f.bare->command("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_InboundSave200_BareSql)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_InboundSave50(benchmark::State& state) { save_case(state, 50); }
BENCHMARK(BM_InboundSave50)->Unit(benchmark::kMillisecond)->Iterations(50);

// Saves the 300-item document the first time it is asked for and then returns the same key. Both
// load cases call it before their loops, so the save is not timed and the two sides read the same
// rows.
const std::string& saved_300() {
  Fixture& f = fixture();
  if (f.saved_300.empty()) {
    // The number is far above what the counter reaches, as one run of the three saving cases uses
    // 30 + 30 + 50 = 110 numbers.
    auto doc = document_of(300, 900000);
    purchasing::inbound::save::SaveOptions options;
    options.receive = false;
    purchasing::inbound::save::VoqSave(doc, options);
    f.saved_300 = doc.key;
  }
  return f.saved_300;
}

// Reads the document back through the store on the session's connection. The count is checked
// after the clock stops, and a missing document or one without its 300 items ends the case with an
// error.
void BM_InboundLoad300(benchmark::State& state) {
  const std::string key = saved_300();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    auto doc = purchasing::inbound::store::load(Session().Connection(), key);
    p95.stop();
    if (!doc || doc->values.items.size() != 300) {
      state.SkipWithError("the document did not load whole");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_InboundLoad300)->Unit(benchmark::kMillisecond)->Iterations(50);

// Two round trips stand for the load: the items with their source rows and products, and the
// links. The header, titles, references and packing lists are not read here, so their cost shows
// up in the ratio.
void BM_InboundLoad300_BareSql(benchmark::State& state) {
  const std::string key = saved_300();
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.bare->exec_and_read("bare_items", {key.c_str()});
    f.bare->exec_and_read("bare_links", {key.c_str()});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_InboundLoad300_BareSql)->Unit(benchmark::kMillisecond)->Iterations(50);

// Fills a document from the staged NF-e with ide_id 1. Each pass starts from an empty document, so
// the check for exactly 500 items tells whether this one fill was complete.
void BM_InboundNfeFill500(benchmark::State& state) {
  fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    purchasing::inbound::InboundDocument doc;
    p95.start();
    const auto r = purchasing::inbound::Preenche_Nota_XML(Session().Connection(), doc, 1,
                                                          "01000001", "", "", "");
    p95.stop();
    if (!r.filled || doc.values.items.size() != 500) {
      state.SkipWithError("the NF-e did not fill the document");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_InboundNfeFill500)->Unit(benchmark::kMillisecond)->Iterations(30);

// The fields the fill reads of each staged item, read bare: the numbers parsed from their
// text once, the texts copied.
constexpr const char* kStagedNumbers[] = {
    "prod_nitem",     "prod_qcom",        "prod_vuncom",  "prod_peso_liquido", "ipi_pipi",
    "ipi_vipi",       "ipi_vbc",          "prod_vfrete",  "prod_vdesc",        "prod_voutro",
    "prod_vseg",      "icms_vbcst",       "icms_vicmsst", "icms_pmvast",       "prod_buy__pric",
    "icms_pcredsn",   "icms_vcredicmssn", "icms_vredbc",  "icms_picms",        "icms_vicms",
    "icms_vbc",       "prod_qtrib",       "prod_vuntrib", "prod_vprod",        "icms_vbcstret",
    "icms_vicmsstret"};
// Looked up by name in the result, so each entry must be a column of the staged item query. The
// position in this list is also the position of the value in Row::texts.
constexpr const char* kStagedTexts[] = {
    "prod_cprod",     "prod_xprod",     "product_key",    "prod_progr_id",
    "prod_bar__code", "prod_desc",      "cfop",           "icms_orig",
    "prod_fisc_clas", "ipi_cst",        "pis_cst",        "cofins_cst",
    "moty_pkey",      "prod_nfci",      "icms_csosn",     "cson_cst_correspondente",
    "icms_cst",       "prod_buoi_pkey", "prod_buyo_pkey", "prod_cean",
    "prod_ncm",       "prod_cfop",      "prod_ucom",      "prod_utrib"};

// Does by hand the least a fill has to do: run the store's item query, find the columns, and turn
// each row into numbers and strings of its own. What the screen's fill takes beyond this is the
// cost of its rules.
void BM_InboundNfeFill500_BareSql(benchmark::State& state) {
  Fixture& f = fixture();
  // Kept in a local string so that the pointer passed to exec stays valid in each pass.
  const std::string company = Session().CompanyCode;
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    PGresult* res = f.bare->exec("bare_staged", {"1", f.staged_state.c_str(), company.c_str()},
                                 PGRES_TUPLES_OK);
    // The column positions are found once per result and reused for the 500 rows, so the search by
    // name is not repeated for each cell.
    std::vector<int> numbers, texts;
    for (const char* n : kStagedNumbers) numbers.push_back(PQfnumber(res, n));
    for (const char* t : kStagedTexts) texts.push_back(PQfnumber(res, t));
    // PQfnumber gives -1 for a name that is not in the result. Without this check such a column
    // would be read as if it were empty, and the comparison would silently cover fewer fields.
    if (std::find(numbers.begin(), numbers.end(), -1) != numbers.end() ||
        std::find(texts.begin(), texts.end(), -1) != texts.end()) {
      // The result has no owner that frees it, so it has to be cleared by hand before leaving the
      // loop.
      PQclear(res);
      state.SkipWithError("a field the fill reads is not in the item query");
      break;
    }
    struct Row {
      std::vector<double> numbers;
      std::vector<std::string> texts;
    };
    std::vector<Row> rows;
    const int n = PQntuples(res);
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      Row row;
      row.numbers.reserve(numbers.size());
      row.texts.reserve(texts.size());
      // The values arrive as text. libpq gives an empty string for a NULL, and atof turns that
      // into 0.
      for (int c : numbers) row.numbers.push_back(std::atof(PQgetvalue(res, i, c)));
      // The text is copied because the pointer from PQgetvalue belongs to the result and is gone
      // after PQclear.
      for (int c : texts) row.texts.emplace_back(PQgetvalue(res, i, c));
      rows.push_back(std::move(row));
    }
    // Cleared before the clock stops, so releasing the result counts as part of the bare side's
    // work.
    PQclear(res);
    p95.stop();
    if (rows.size() != 500) {
      state.SkipWithError("the staged NF-e does not have 500 items");
      break;
    }
    // Nothing else uses the values in the rows, so this keeps the compiler from dropping the work
    // that built them.
    benchmark::DoNotOptimize(rows);
  }
  p95.report(state);
}
BENCHMARK(BM_InboundNfeFill500_BareSql)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// The cases run in the order they are registered. The numbers of a goal come from two separate
// cases here, so a filter has to let both through for their ratio to be worked out.
BENCHMARK_MAIN();

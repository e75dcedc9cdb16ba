// The supplier NF-e XML import's goals, each a ratio of two cases of one run:
// - loading a staged NF-e of 500 items into the import form (header, issuer, totals, the item
//   query and one reference look-up per row, the grid filled and drawn once) against the same
//   item query plus one prepared look-up per row through bare libpq: goal 1.5x, p95 under 1 s;
// - importing 500 checked rows (staged items, the issuer's references, the NCM of all-zero
//   products) in one transaction against the same statements prepared through libpq in one
//   transaction: goal 2x, p95 under 2 s;
// - linking 500 rows by equal codes against one joined SELECT of the same codes: goal 1.5x,
//   p95 under 500 ms;
// - registering 200 items as products (product, reference, stock rows, one transaction each,
//   the defaults read once) against prepared INSERTs in one transaction per item: goal 2x,
//   p95 under 100 ms per item;
// - linking the 500 rows to the items of one whole purchase order of 500 items against one
//   joined SELECT of the rows and the order's open items: goal 1.5x, p95 under 500 ms;
// - the start's clean-up of 200 staged NF-e older than a day (50 items each, with their taxes)
//   against the same DELETEs prepared through libpq: goal 1.5x.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "core/session/startup_housekeeping.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/xml_import/auto_registration_store.h"
#include "purchasing/inbound/xml_import/xml_import_store.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Vincular_PC.h"
#include "registers/party/party_services_install.h"

namespace {

namespace xi = purchasing::xml_import;

// Sets the size of NF-e 1, its products, references and purchase order through {0}, and the length
// of the loops that rebuild the keys P1 to P500 and C1 to C500. The loops and the script must
// agree, or the look-ups would miss.
constexpr int kItems = 500;
// Filled by the Fixture constructor, so it is valid only once fixture() has been called.
db::ConnectionParams g_params;

// The tax tables are joined with LEFT JOIN because an item may lack any of them: the fixture gives
// NF-e 1 only ICMS rows, and inner joins to the others would return nothing. With one ICMS row per
// item the result stays at 500 rows.
constexpr const char* kBareItems =
    "SELECT p.*, i.*, ip.*, ps.*, c.*, ii.*, b.* FROM NFE_Prod p"
    " LEFT JOIN NFE_ICMS i ON i.icms_prod_id = p.prod_id"
    " LEFT JOIN NFE_IPI ip ON ip.ipi_prod_id = p.prod_id"
    " LEFT JOIN NFE_PIS ps ON ps.pis_prod_id = p.prod_id"
    " LEFT JOIN NFE_COFINS c ON c.cofins_prod_id = p.prod_id"
    " LEFT JOIN NFE_II ii ON ii.ii_prod_id = p.prod_id"
    " LEFT JOIN NFE_IBSCBS b ON b.ibscbs_prod_id = p.prod_id"
    " WHERE p.prod_ide_id = $1 ORDER BY p.prod_nItem";
constexpr const char* kBareReference =
    "SELECT r.disp_prod_fkey, p.prod_bar__code, p.prod_desc, r.disp_moty_fkey,"
    " r.disp_fator_conversao FROM Distributor_Product r JOIN Product p ON p.prod_pkey ="
    " r.disp_prod_fkey WHERE r.disp_dist_fkey = $1 AND r.disp_refe = $2 AND p.prod_type = '2'"
    " LIMIT 1";

// Creates the shared data once for the process. The steps depend on each other: the database is
// selected and the user signed in before the session's connection is used, and the statements are
// prepared last because PostgreSQL resolves their tables when it prepares them.
struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    db::Connection& c = Session().Connection();
    // NF-e 1 is made to match: item n carries code Cn, product Pn has that bar code, the
    // supplier's reference has it too, and order BO1 has one line of 10 pieces for it. Even
    // references start with a factor of 12 and odd ones with none. NF-e 2 holds 4,000 items with
    // ids 100001 to 104000 and codes N1 to N4000, of which ten runs of 200 registrations use
    // 2,000. The ICMS figures fit the items: 2 * 3.5 = 7, and 18 percent of 7 is 1.26.
    c.execute_script(fmt::format(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_docu_01) VALUES"
        " ('01000001', '000001', 'FORNECEDOR', '11222333000181');"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO familyl3 (fal3_pkey, fal3_desc) VALUES ('01000001', 'FAMILIA');"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('01000002', '000002', 'F');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,"
        " prod_fisc_clas) SELECT 'P' || n, 'C' || n, 'PRODUTO ' || n, 'UN', '2', '0000.00.00'"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_fator_conversao) SELECT 'P' || n, '01000001', 'C' || n, CASE WHEN n % 2 = 0"
        " THEN 12 END FROM generate_series(1, {0}) n;"
        "INSERT INTO NFE_IDE (ide_id, ide_regi_date, ide_nNf, ide_serie, ide_tpNf) VALUES"
        " (1, now(), '1', '1', '1'), (2, now(), '2', '1', '1');"
        "INSERT INTO NFE_Emit (emit_ide_id, emit_CNPJ_CPF, emit_xNome) VALUES"
        " (1, '11222333000181', 'FORNECEDOR'), (2, '11222333000181', 'FORNECEDOR');"
        "INSERT INTO NFE_Total (total_ide_id, total_vNF) VALUES (1, 1000), (2, 1000);"
        "INSERT INTO NFE_Prod (prod_id, prod_ide_id, prod_nItem, prod_cProd, prod_xProd,"
        " prod_uCom, prod_uTrib, prod_qCom, prod_vUnCom, prod_NCM) SELECT n, 1, n, 'C' || n,"
        " 'ITEM ' || n, 'CX', 'CX', 2, 3.5, '84713012' FROM generate_series(1, {0}) n;"
        // The NF-e whose items are registered as products: codes no product has.
        "INSERT INTO NFE_Prod (prod_id, prod_ide_id, prod_nItem, prod_cProd, prod_xProd,"
        " prod_uCom, prod_uTrib, prod_qCom, prod_vUnCom, prod_NCM) SELECT 100000 + n, 2, n,"
        " 'N' || n, 'NOVO ' || n, 'UN', 'UN', 1, 1, '84713012' FROM generate_series(1, 4000) n;"
        "INSERT INTO NFE_ICMS (icms_prod_id, icms_cst, icms_orig, icms_vBc, icms_pIcms,"
        " icms_vIcms) SELECT n, '00', '0', 7, 18, 1.26 FROM generate_series(1, {0}) n;"
        // The whole purchase order the 500 rows are linked to.
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_regi_date) VALUES"
        " ('BO1', '0000000001', '01000001', now());"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_sequ,"
        " buoi_qty, buoi_deli_qty, buoi_canc_qty) SELECT 'BI' || n, 'BO1', 'P' || n, n, 10, 0, 0"
        " FROM generate_series(1, {0}) n;"
        "ANALYZE;",
        kItems));
    // A libpq connection apart from the session's, so the baselines see only what the session has
    // committed, and the session only what they have committed.
    bare = std::make_unique<bench_support::BareConnection>(g_params);
    bare->prepare("items", kBareItems);
    bare->prepare("reference", kBareReference);
    bare->prepare("by_codes",
                  "SELECT n.prod_id, p.prod_pkey, p.prod_desc FROM NFE_Prod n JOIN Product p"
                  " ON p.prod_bar__code = n.prod_cProd WHERE n.prod_ide_id = $1 AND"
                  " p.prod_type = '2' ORDER BY n.prod_nItem");
    // Also clears both purchase order columns, so an item linked to an order before this statement
    // is no longer tied to it afterwards.
    bare->prepare("update_item",
                  "UPDATE NFE_Prod SET prod_pkey = $2, moty_pkey = $3, prod_qCom = $4,"
                  " prod_vUnCom = $5, prod_buoi_pkey = NULL, prod_buyo_pkey = NULL"
                  " WHERE prod_id = $1");
    bare->prepare("update_reference",
                  "UPDATE Distributor_Product SET disp_moty_fkey = $3, disp_fator_conversao = $4"
                  " WHERE disp_prod_fkey = $1 AND disp_dist_fkey = '01000001' AND disp_refe = $2");
    // Finds the products through n.prod_pkey, which update_item writes, so it has to run after the
    // item updates. The fixture's products start with 0000.00.00; once they hold 84713012 the last
    // condition no longer picks them, and later runs change no rows.
    bare->prepare("classification",
                  "UPDATE Product p SET prod_fisc_clas = n.prod_NCM FROM NFE_Prod n WHERE"
                  " n.prod_ide_id = 1 AND n.prod_pkey = p.prod_pkey AND"
                  " dbo.Fc_QIX_Pegar_Numeros(p.prod_fisc_clas) = '00000000'");
    bare->prepare("product",
                  "INSERT INTO Product (prod_pkey, prod_ente, prod_bar__code, prod_desc,"
                  " prod_unit, prod_type, prod_fal3_fkey, prod_fact_fkey, prod_codigo_resumido)"
                  " VALUES ($1, '01', $2, $3, 'UN', '2', '01000001', '01000002',"
                  " dbo.Fc_VOQ_GetProd_Codigo_Resumido())");
    bare->prepare("new_reference",
                  "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe,"
                  " disp_prod_desc) VALUES ($1, '01000001', $2, $3)");
    // The open quantity is ordered minus delivered minus cancelled, here 10 - 0 - 0 = 10. Rows are
    // matched by bar code as in by_codes, so this baseline does not need the items to be linked to
    // products first.
    bare->prepare("order_items",
                  "SELECT n.prod_id, i.buoi_pkey, i.buoi_sequ, COALESCE(i.buoi_qty, 0) -"
                  " COALESCE(i.buoi_deli_qty, 0) - COALESCE(i.buoi_canc_qty, 0) FROM NFE_Prod n"
                  " JOIN Product p ON p.prod_bar__code = n.prod_cProd JOIN Buy_Order_Iten i ON"
                  " i.buoi_prod_fkey = p.prod_pkey AND i.buoi_buyo_fkey = $2 WHERE"
                  " n.prod_ide_id = $1 ORDER BY n.prod_nItem");
    bare->prepare("stock",
                  "INSERT INTO Stock (stoc_pkey, stoc_ente, stoc_site, stoc_prod_fkey,"
                  " stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty, stoc_in___date, stoc_lock_qty)"
                  " VALUES (NEWID(), '01', '001', $1, 'W1', '0', 0, GETDATE(), 0)"
                  " ON CONFLICT DO NOTHING");
  }
  std::unique_ptr<bench_support::BareConnection> bare;
  // Both counters live as long as the fixture, not as long as one benchmark call, so an item
  // number is not handed out twice even when the function is entered again.
  int registered = 0, bare_registered = 0;
};

// The function-local static is built on the first call and kept until the program ends. Its
// constructor fills g_params before use_database reads it, which is why the static stands first.
Fixture& fixture() {
  static Fixture f;
  bench_support::use_database(g_params);
  return f;
}

// The import form with the 500-item NF-e loaded.
struct LoadedForm {
  // Members are built in this order and destroyed in reverse, so the host exists before the form
  // and outlives it.
  ui_test::TestHost host;
  xi::frm_Fiscal_Document_In_XML form;
  LoadedForm() {
    form.set_Modo_Emitente(1);
    form.set_Origem_Importacao(0);
    form.Show();
    form.Load_Staged_NFe("1");
  }
};

// Costs 501 statements: one for the items and one reference look-up for each of the 500 codes. The
// look-ups are sent one by one on purpose of comparison with a form that makes one per row; a
// single joined query would set a different yardstick.
double bare_load(Fixture& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f.bare->exec_and_read("items", {"1"});
  for (int n = 1; n <= kItems; ++n) {
    // Kept in a named string because the parameter list holds only a pointer, which must stay
    // valid during the call.
    const std::string code = "C" + std::to_string(n);
    f.bare->exec_and_read("reference", {"01000001", code.c_str()});
  }
  return bench_support::ms_since(t0);
}

// The form has already been shown and loaded once by LoadedForm, so the measured work is loading
// the NF-e again into an open, filled form. Creating the form is not counted.
void BM_XmlImportLoad500(benchmark::State& state) {
  Fixture& f = fixture();
  LoadedForm loaded;
  bench_support::measure_against_bare(
      state, [&] { loaded.form.Load_Staged_NFe("1"); }, [&] { return bare_load(f); });
}
BENCHMARK(BM_XmlImportLoad500)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_XmlImportImport500(benchmark::State& state) {
  Fixture& f = fixture();
  std::vector<xi::store::ImportRow> rows;
  // The rows are built once and both sides read them, so each run writes the same values again and
  // the amount of work does not drift. The factor of 1 replaces the 12 or null the fixture gave
  // the references.
  for (int n = 1; n <= kItems; ++n) {
    xi::store::ImportRow r;
    r.prod_id = n;
    r.product = "P" + std::to_string(n);
    r.moty = "COMPRA";
    r.quantity = 2;
    r.unit_price = 3.5;
    r.factor = 1;
    r.refe = "C" + std::to_string(n);
    r.position = n;
    rows.push_back(r);
  }
  bench_support::measure_against_bare(
      state,
      [&] {
        xi::store::import_rows(Session().Connection(), 1, xi::store::Issuer::Supplier, "01000001",
                               rows);
      },
      [&] {
        // The baseline returns its own time, while the side above is timed by the helper. It sends
        // two updates per row and one for the classification, 1,001 statements in a single
        // transaction.
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->command("BEGIN");
        for (const auto& r : rows) {
          const std::string id = std::to_string(r.prod_id);
          // The literals repeat the quantity, unit price, movement type and factor set in the rows
          // above; change them together, or the two sides will write different data.
          f.bare->exec_and_read("update_item",
                                {id.c_str(), r.product.c_str(), "COMPRA", "2", "3.5"});
          f.bare->exec_and_read("update_reference",
                                {r.product.c_str(), r.refe.c_str(), "COMPRA", "1"});
        }
        // Runs after the loop because it reaches the products through the keys the loop has just
        // written to the items.
        f.bare->exec_and_read("classification", {});
        f.bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_XmlImportImport500)->Unit(benchmark::kMillisecond)->Iterations(15);

// One form is reused for all runs, so only the linking is measured, not the load. The baseline
// finds the same pairs, C7 with P7 for example, but only reads them.
void BM_XmlImportLinkByCode500(benchmark::State& state) {
  Fixture& f = fixture();
  LoadedForm loaded;
  bench_support::measure_against_bare(
      state, [&] { loaded.form.Link_By_Equal_Code(false); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->exec_and_read("by_codes", {"1"});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_XmlImportLinkByCode500)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_XmlImportRegister200(benchmark::State& state) {
  Fixture& f = fixture();
  // Read once outside the measure and passed to each registration, so the figure per item does not
  // include reading them.
  const auto defaults = xi::auto_registration::read_defaults(true);
  xi::auto_registration::ItemRequest request;
  request.family = "01000001";
  request.factory = "01000002";
  request.issuer_key = "01000001";
  bench_support::measure_against_bare(
      state,
      [&] {
        for (int i = 0; i < 200; ++i) {
          // The number leads to a row the fixture staged: the first is id 100001 with code N1. Id
          // and code must move together, since both describe the same item of NF-e 2.
          const int n = ++f.registered;
          request.prod_id = 100000 + n;
          request.code = "N" + std::to_string(n);
          xi::auto_registration::register_item(Session().Connection(), request, defaults);
        }
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) {
          const std::string n = std::to_string(++f.bare_registered);
          // The BARE keys and B codes keep the baseline's products apart from those the other side
          // registers in the same tables, so neither side runs into the other's rows.
          const std::string key = "BARE" + n, code = "B" + n;
          // One transaction per item, as on the measured side; a single one around the loop would
          // save 199 commits and make the baseline cheaper than the work it stands for.
          f.bare->command("BEGIN");
          f.bare->exec_and_read("product", {key.c_str(), code.c_str(), "NOVO"});
          f.bare->exec_and_read("new_reference", {key.c_str(), code.c_str(), "NOVO"});
          f.bare->exec_and_read("stock", {key.c_str()});
          f.bare->command("COMMIT");
        }
        return bench_support::ms_since(t0);
      });
  // Has to follow the measuring call, which sets p95_ms. That value covers a run of 200 items, so
  // a run of 400 ms gives 2 ms per item.
  state.counters["per_item_ms"] = state.counters["p95_ms"] / 200;
}
BENCHMARK(BM_XmlImportRegister200)->Unit(benchmark::kMillisecond)->Iterations(10);

// Keeps its own clocks instead of using measure_against_bare because each run needs a newly loaded
// form, prepared while the timing is paused. The benchmark's own time includes the baseline query
// and the form's destruction; the ratio and the percentile do not.
void BM_XmlImportLinkWholeOrder500(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each run starts from rows matched to their products and tied to no order.
    LoadedForm loaded;
    loaded.form.Link_By_Equal_Code(false);
    // The answer to the picker must be registered before the click below, which opens it. Row 0 is
    // BO1, the only purchase order the fixture creates. The handler runs inside the click, so
    // choosing the order and importing it are part of the measured time.
    loaded.host.on_modal<xi::frm_Fiscal_Document_In_XML_Vincular_PC>(
        [](xi::frm_Fiscal_Document_In_XML_Vincular_PC& picker) {
          picker.rptPedido.user_select(picker.rptPedido.Rows().Row(0));
          picker.cmdImportar_Click();
        });
    state.ResumeTiming();
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    loaded.form.cmdVinvular_Pedido_Click();
    ours_ms += bench_support::ms_since(t0);
    p95.stop();
    const auto t1 = std::chrono::steady_clock::now();
    f.bare->exec_and_read("order_items", {"1", "BO1"});
    bare_ms += bench_support::ms_since(t1);
  }
  // A ratio of the summed times, not a mean of ratios, so one unusually short baseline run cannot
  // dominate it: 1,500 ms against 1,000 ms over ten runs gives 1.5.
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_XmlImportLinkWholeOrder500)->Unit(benchmark::kMillisecond)->Iterations(10);

// 200 staged NF-e registered two days ago, 50 items each with their ICMS rows.
void stage_old_documents(db::Connection& c) {
  // Ids are fixed, so a set must be deleted before the next is staged. Items get 200000 + d * 100
  // + n, from 200101 to 220050: the step of 100 leaves room for the 50 items of each document, and
  // the range stays clear of the fixture's items. The date is past the one-day limit, while the
  // fixture's own two NF-e are registered now and are kept.
  c.execute_script(
      "INSERT INTO NFE_IDE (ide_id, ide_regi_date, ide_nNf, ide_serie, ide_tpNf) SELECT"
      " 1000 + d, now() - interval '2 days', d::text, '1', '1' FROM generate_series(1, 200) d;"
      "INSERT INTO NFE_Emit (emit_ide_id, emit_CNPJ_CPF, emit_xNome) SELECT 1000 + d,"
      " '11222333000181', 'F' FROM generate_series(1, 200) d;"
      "INSERT INTO NFE_Total (total_ide_id, total_vNF) SELECT 1000 + d, 1 FROM"
      " generate_series(1, 200) d;"
      "INSERT INTO NFE_Prod (prod_id, prod_ide_id, prod_nItem, prod_cProd, prod_xProd) SELECT"
      " 200000 + d * 100 + n, 1000 + d, n, 'X', 'X' FROM generate_series(1, 200) d,"
      " generate_series(1, 50) n;"
      "INSERT INTO NFE_ICMS (icms_prod_id, icms_cst) SELECT 200000 + d * 100 + n, '00' FROM"
      " generate_series(1, 200) d, generate_series(1, 50) n;");
}

void BM_XmlImportHousekeeping(benchmark::State& state) {
  fixture();
  // The start's registers are created by the first run, outside the measure.
  registers::install_party_services();
  mod_Shared::StartupHousekeeping();
  bench_support::BareConnection bare(g_params);
  // The three subqueries build on each other, from documents to items to import declarations. Each
  // is evaluated when its DELETE runs, and now() is taken then too, so documents staged after the
  // statements were prepared are still found.
  const std::string ides =
      "(SELECT ide_id FROM NFE_IDE WHERE ide_regi_date <= now() - interval '1 day')";
  const std::string items = "(SELECT prod_id FROM NFE_Prod WHERE prod_ide_id IN " + ides + ")";
  const std::string decls = "(SELECT di_id FROM NFE_DI WHERE di_prod_id IN " + items + ")";
  // The order matters: children go before the rows their subquery reads. NFE_ADI is cleared before
  // NFE_DI, the item tables before NFE_Prod; with NFE_Prod emptied first, the item subquery would
  // find nothing and the tax rows would stay behind. Each text ends in the column to compare, so
  // the loop only adds IN and the subquery.
  const std::vector<std::pair<const char*, std::string>> steps = {
      {"NFE_ISSQNTOT WHERE isstot_ide_id", ides}, {"NFE_II WHERE ii_prod_id", items},
      {"NFE_IPI WHERE ipi_prod_id", items},       {"NFE_PIS WHERE pis_prod_id", items},
      {"NFE_COFINS WHERE cofins_prod_id", items}, {"NFE_ICMS WHERE icms_prod_id", items},
      {"NFE_IBSCBS WHERE ibscbs_prod_id", items}, {"NFE_ADI WHERE adi_di_id", decls},
      {"NFE_DI WHERE di_prod_id", items},         {"NFE_ISSQN WHERE issqn_prod_id", items},
      {"NFE_Prod WHERE prod_ide_id", ides},       {"NFE_Total WHERE total_ide_id", ides},
      {"NFE_TRANSP WHERE transp_ide_id", ides},   {"NFE_NFREF WHERE nfref_ide_id", ides},
      {"NFE_REFNF WHERE refnf_ide_id", ides},     {"NFE_Dest WHERE dest_ide_id", ides},
      {"NFE_Emit WHERE emit_ide_id", ides}};
  std::vector<std::string> names;
  for (const auto& [table, parents] : steps) {
    // The size before the push numbers the statement, so the seventeen steps become clean0 to
    // clean16 and the final one clean17.
    names.push_back("clean" + std::to_string(names.size()));
    bare.prepare(names.back().c_str(), std::string("DELETE FROM ") + table + " IN " + parents);
  }
  names.push_back("clean" + std::to_string(names.size()));
  // Prepared last and so run last, because the subqueries of all the other deletes select from
  // NFE_IDE.
  bare.prepare(names.back().c_str(),
               "DELETE FROM NFE_IDE WHERE ide_regi_date <= now() - interval '1 day'");
  double ours_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each side deletes what it is given, so the same 200 documents, with 10,000 items and as many
    // ICMS rows, are staged again before the other side's turn. Staging is paused out of the
    // benchmark's time and lies outside both clocks.
    stage_old_documents(Session().Connection());
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    mod_Shared::StartupHousekeeping();
    ours_ms += bench_support::ms_since(t0);
    state.PauseTiming();
    stage_old_documents(Session().Connection());
    state.ResumeTiming();
    const auto t1 = std::chrono::steady_clock::now();
    bare.command("BEGIN");
    // Follows the order of preparation, children first, within one transaction.
    for (const std::string& name : names) PQclear(bare.exec(name.c_str(), {}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    bare_ms += bench_support::ms_since(t1);
  }
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_XmlImportHousekeeping)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

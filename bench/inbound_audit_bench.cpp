// The fiscal audit's goals, each a ratio of two cases of one run, on a 500-item document:
// - loading it into the audit screen (header, emitter, items with their credits, the grid's
//   cells and footer) against the bare item join via libpq, by their medians: goal 1.5x, p95
//   under 1 s;
// - recalculating every item's credits from the movement types against the one joined query of
//   their facts prepared via libpq: goal 1.5x, p95 under 500 ms; a cell edit's p95 under 50 ms;
// - saving the audit against the same 500 UPDATEs prepared via libpq in one transaction: 2x;
// - loading 2,000 open import purchase-order items into the nationalisation screen against
//   the one joined query of those items via libpq: goal 1.5x, p95 under 1 s.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/audit/audit_store.h"
#include "purchasing/screens/inbound/audit/audit_cells.h"
#include "purchasing/screens/inbound/audit/frmNacionalizacao_New.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"

namespace {

using purchasing::audit::frm_Fiscal_Document_In_SPED;

// Both the number of products the fixture inserts and the number of items of document D1, so the
// item numbered i can point at product P followed by i. The load check, the row wrap in the cell
// edit and the products of the import order depend on it too.
constexpr int kItems = 500;
// Filled by the Fixture constructor. A case must call fixture() before it opens a BareConnection
// from it.
db::ConnectionParams g_params;

// The inner joins drop an item that has no product or movement type. The fixture gives each item
// both, so D1 yields all 500 rows, the same number the grid is checked for.
constexpr const char* kBareItems =
    "SELECT fiit_pkey, moty_code || ' - ' || moty_desc, fiit_clas_fkey, fiit_prod_bar__code,"
    " fiit_prod_desc, replace(prod_fisc_clas, '.', ''), fiit_prod_unit, fiit_qty, fiit_unit_pric,"
    " fiit_prod_trib_situ_a, fiit_prod_trib_situ, fiit_icms_credito_valor_base,"
    " fiit_icms_credito_aliquota, fiit_icms_credito_valor, fiit_csti_fkey,"
    " fiit_ipi_credito_valor_base, fiit_ipi_credito_aliquota, fiit_ipi_credito_valor,"
    " fiit_cstp_fkey, fiit_pis_credito_base_valor, fiit_pis_credito_aliquota,"
    " fiit_pis_credito_valor, fiit_cstc_fkey, fiit_cofins_credito_base_valor,"
    " fiit_cofins_credito_aliquota, fiit_cofins_credito_valor FROM Fiscal_Document_In_Item"
    " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
    " INNER JOIN Product ON fiit_prod_fkey = prod_pkey"
    " INNER JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey WHERE fiin_pkey = $1";

// Situacao_Tributaria is joined with LEFT JOIN so that an item whose code has no row there still
// comes back, with a null sitr_credito. The btrim lets a code stored with padding match its key.
constexpr const char* kBareFacts =
    "SELECT fiit_pkey, moty_cfop_code, moty_cfop_oust, moty_cfop_ouco, moty_calc_icms,"
    " moty_calc_ipi, moty_calc_pis, moty_calc_cofins, moty_ipi_base_icms, moty_sitr_fkey,"
    " moty_csti_fkey, moty_cstp_fkey, moty_cstc_fkey, prod_trib_situ, prod_csti_fkey,"
    " prod_cstp_fkey, prod_cstc_fkey, fiit_prod_trib_situ, sitr_credito, fiit_qty,"
    " fiit_unit_pric, fiit_tax1_rate, fiit_tax1_redu, fiit_tax2_rate, fiit_ipi_valor,"
    " fiit_pis_aliquota, fiit_cofins_aliquota FROM Fiscal_Document_In_Item"
    " INNER JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey"
    " INNER JOIN Product ON fiit_prod_fkey = prod_pkey"
    " LEFT JOIN Situacao_Tributaria ON sitr_pkey = btrim(fiit_prod_trib_situ)"
    " WHERE fiit_fiin_fkey = $1";

// $1 is the item's key and $20 the document's, so a row is written only if it belongs to that
// document. The numbering is the contract with the value list in BM_AuditSave500: a column added
// here needs its value in the same place there.
constexpr const char* kBareUpdate =
    "UPDATE Fiscal_Document_In_Item SET fiit_clas_fkey = $2, fiit_prod_trib_situ_a = $3,"
    " fiit_prod_trib_situ = $4, fiit_icms_credito_valor_base = $5,"
    " fiit_icms_credito_aliquota = $6, fiit_icms_credito_valor = $7, fiit_csti_fkey = $8,"
    " fiit_ipi_credito_valor_base = $9, fiit_ipi_credito_aliquota = $10,"
    " fiit_ipi_credito_valor = $11, fiit_cstp_fkey = $12, fiit_pis_credito_base_valor = $13,"
    " fiit_pis_credito_aliquota = $14, fiit_pis_credito_valor = $15, fiit_cstc_fkey = $16,"
    " fiit_cofins_credito_base_valor = $17, fiit_cofins_credito_aliquota = $18,"
    " fiit_cofins_credito_valor = $19 WHERE fiit_pkey = $1 AND fiit_fiin_fkey = $20";

// Builds the one database that the cases of this program share. The order matters: the parameters
// come first, then the session is pointed at that database and signed in, and only then can the
// script run through Session().Connection().
struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    // The branch is in SP and the distributor in MG, so the document crosses a state border. The
    // items therefore carry 2.102, the movement type's moty_cfop_oust, and not its 1.102.
    Session().BranchState = "SP";
    // D1 gets 500 items and each of the other 199 documents only 20, through the filter d = 1 OR i
    // <= 20. That makes 500 + 199 * 20 = 4,480 rows, so a lookup by document has to pick D1 out of
    // a larger table. The item figures agree with each other: 3 * 12.5 = 37.5, of which 18% is
    // 6.75 and 5% is 1.88 after rounding. ANALYZE gives the planner statistics on the new rows
    // before anything is timed.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_ESTOQUE_MANUTENCAO_FIIN', 'HIEDP',"
        " 'frm_Fiscal_Document_In_Maint');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_stat) VALUES"
        " ('01000001', '000001', 'FORNECEDOR', 'MG');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_cfop_code,"
        " moty_cfop_oust, moty_calc_icms, moty_calc_ipi, moty_calc_pis, moty_calc_cofins,"
        " moty_ipi_base_icms, moty_csti_fkey, moty_cstp_fkey, moty_cstc_fkey) VALUES"
        " ('110201', '1102', 'COMPRA', '1.102', '2.102', 1, 1, 1, 1, 1, '00', '50', '50');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fisc_clas)"
        " SELECT 'P' || n, '789' || n, 'PRODUTO ' || n, 'UN', '7318.15.00'"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, "
        "fiin_fiscal_validado)"
        " SELECT 'D' || n, n::text, '01000001', 1 FROM generate_series(1, 200) n;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_moty_fkey, fiit_clas_fkey, fiit_prod_bar__code, fiit_prod_desc, fiit_prod_unit,"
        " fiit_qty, fiit_unit_pric, fiit_tax1_rate, fiit_tax1_redu, fiit_tax2_rate, fiit_ipi_valor,"
        " fiit_pis_aliquota, fiit_cofins_aliquota, fiit_prod_trib_situ_a, fiit_prod_trib_situ,"
        " fiit_icms_credito_valor_base, fiit_icms_credito_aliquota, fiit_icms_credito_valor)"
        " SELECT 'D' || d || '-' || lpad(i::text, 4, '0'), 'D' || d, 'P' || i, '110201', '2.102',"
        " '789' || i, 'PRODUTO ' || i, 'UN', 3, 12.5, 18, 0, 5, 1.88, 1.65, 7.6, '0', '00',"
        " 37.5, 18, 6.75 FROM generate_series(1, 200) d, generate_series(1, {1}) i"
        " WHERE d = 1 OR i <= 20;"
        "ANALYZE;",
        kItems, kItems));
  }
};

// The function-local static runs the constructor on the first call only, so a case can run alone
// under a filter or after others without inserting the data twice.
void fixture() { static Fixture f; }

// A fresh screen, shown under the case's own Host.
frm_Fiscal_Document_In_SPED& screen() {
  // Unloading first drops the form that an earlier case left in the registry, along with its rows
  // and edits. The reference returned below belongs to the registry and must not be used after the
  // next unload. The caller must already have its TestHost, since Show runs here.
  Forms().unload<frm_Fiscal_Document_In_SPED>();
  frm_Fiscal_Document_In_SPED& f = Forms().get<frm_Fiscal_Document_In_SPED>();
  f.Show();
  return f;
}

// Measures the whole path of VoqLoad for D1 against the bare join. The bare connection and its
// prepared statement are set up before the measurement, so neither side pays for setup inside it.
void BM_AuditLoad500(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frm_Fiscal_Document_In_SPED& f = screen();
  // Loaded once untimed, so that its statements are prepared as the bare one is before the
  // timing. The two sides alternate call by call and are compared by their medians: the
  // machine's stalls, which a few milliseconds' calls feel whole, fall outside the middle.
  f.VoqLoad("D1");
  bench_support::BareConnection bare(g_params);
  bare.prepare("items", kBareItems);
  bench_support::Percentile p95;
  bench_support::measure_pair_medians(
      state, 1, "bare", [&](int) { bare.exec_and_read("items", {"D1"}); }, "load",
      [&](int) {
        // The percentile wraps the screen's load alone. The bare call runs in its own lambda and
        // does not enter the p95.
        p95.start();
        f.VoqLoad("D1");
        p95.stop();
      });
  p95.report(state);
  // Looks at the grid as the last load left it. A load that lost rows would otherwise look fast,
  // so a count other than 500 turns the case into an error.
  if (f.rptImpostos.Records().Count() != kItems) state.SkipWithError("the grid is not whole");
}
// A fixed iteration count replaces the library's own choice by elapsed time, so that runs compare
// the same amount of work.
BENCHMARK(BM_AuditLoad500)->Unit(benchmark::kMillisecond)->Iterations(60);

// The document is loaded once, outside the measurement, and each pass recalculates the same loaded
// rows. Passes after the first therefore start from credits already calculated. The bare side only
// fetches the facts for D1 and computes nothing, so the ratio includes the cost of the rules
// themselves.
void BM_AuditRecalculation500(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frm_Fiscal_Document_In_SPED& f = screen();
  f.VoqLoad("D1");
  bench_support::measure_against_statement(state, g_params, kBareFacts, {db::Value("D1")},
                                           [&] { f.Recalcular_Tributos(true, true, true, true); });
}
BENCHMARK(BM_AuditRecalculation500)->Unit(benchmark::kMillisecond)->Iterations(20);

// The look-ups the rules make for one row, each prepared once through libpq.
constexpr const char* kBareLookups[][2] = {
    {"l_item", "SELECT fiit_prod_fkey FROM fiscal_document_in_item WHERE fiit_pkey = $1"},
    {"l_service", "SELECT prod_service FROM product WHERE prod_pkey = $1"},
    {"l_sped", "SELECT prod_spti_fkey FROM product WHERE prod_pkey = $1"},
    {"l_account", "SELECT prod_cc_bloco_h FROM product WHERE prod_pkey = $1"},
    {"l_origin", "SELECT prod_trib_situ_a FROM product WHERE prod_pkey = $1"},
    {"l_cfop", "SELECT clas_pkey FROM fiscal_classification WHERE clas_pkey = $1"},
    {"l_stra", "SELECT stra_pkey FROM situacao_tributaria_a WHERE stra_pkey = $1"},
    {"l_sitr", "SELECT sitr_credito FROM situacao_tributaria WHERE sitr_pkey = $1"},
    {"l_csti",
     "SELECT csti_credito, csti_entrada FROM situacao_tributaria_ipi WHERE csti_pkey = $1"},
    {"l_cstp",
     "SELECT cstp_credito, cstp_entrada FROM situacao_tributaria_pis WHERE cstp_pkey = $1"},
    {"l_cstc",
     "SELECT cstc_credito, cstc_entrada FROM situacao_tributaria_cofins WHERE cstc_pkey = $1"},
};

// Compares Validar_Nota over the loaded grid with the same kind of look-ups sent one by one. For
// each row the bare side runs the 11 statements of kBareLookups and then 2 of them again, which is
// 13 round trips a row and 6,500 for the 500 rows.
void BM_AuditValidation500(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frm_Fiscal_Document_In_SPED& f = screen();
  f.VoqLoad("D1");
  bench_support::BareConnection bare(g_params);
  for (const auto& [name, sql] : kBareLookups) bare.prepare(name, sql);
  // The keys are copied out of the grid before the measurement, so the bare side does not spend
  // its time reading report records.
  std::vector<std::string> keys;
  for (int r = 0; r < f.rptImpostos.Records().Count(); ++r)
    keys.push_back(f.rptImpostos.Records()
                       .Record(r)
                       .Item(purchasing::audit::kFiitPkey)
                       .Value()
                       .text_or_empty());
  // The bare lambda times itself and returns its milliseconds, while the screen's lambda returns
  // nothing.
  bench_support::measure_against_bare(
      state, [&] { f.Validar_Nota(); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (const std::string& key : keys) {
          // One existing product serves for all the rows. The product look-ups are all by primary
          // key, so each finds one row.
          const std::string product = "P1";
          // Matched to kBareLookups by position: the key for l_item, the product for the next
          // four, then one code for each of the remaining six. A look-up added or moved there
          // needs the same change here, or it gets another's argument or reads past the end of
          // this array.
          const char* args[] = {key.c_str(),
                                product.c_str(),
                                product.c_str(),
                                product.c_str(),
                                product.c_str(),
                                "2.102",
                                "0",
                                "00",
                                "00",
                                "50",
                                "50"};
          int i = 0;
          for (const auto& [name, sql] : kBareLookups) bare.exec_and_read(name, {args[i++]});
          // The all-services scan reads the item's product and its flag once more.
          bare.exec_and_read("l_item", {key.c_str()});
          bare.exec_and_read("l_service", {product.c_str()});
        }
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_AuditValidation500)->Unit(benchmark::kMillisecond)->Iterations(10);

// Times a single edit as the user makes it, through user_edit on the grid, so whatever the screen
// does in answer to the edit is inside the p95. There is no bare counterpart, since the goal is an
// absolute time.
void BM_AuditCellEdit(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frm_Fiscal_Document_In_SPED& f = screen();
  f.VoqLoad("D1");
  bench_support::Percentile p95;
  int n = 0;
  for (auto _ : state) {
    // Each pass takes the next row and wraps after 500. With 200 passes, rows 0 to 199 are each
    // edited once.
    ui::ReportRow& row = f.rptImpostos.Rows().Row(n++ % kItems);
    p95.start();
    // n has already been advanced above, so the first pass edits row 0 with n = 1 and types 12,
    // and the second edits row 1 with n = 2 and types 18. The column is the one right after
    // kIcmsBase, so a change in the order of the cells moves this edit to another column.
    f.rptImpostos.user_edit(row, *f.rptImpostos.Columns().Find(purchasing::audit::kIcmsBase + 1),
                            vb::Variant(n % 2 ? "12" : "18"));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_AuditCellEdit)->Unit(benchmark::kMillisecond)->Iterations(200);

// Both sides write the same values to the same 500 rows. They are read from the grid once, before
// the measurement, so reading the cells is not part of the save's time.
void BM_AuditSave500(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frm_Fiscal_Document_In_SPED& f = screen();
  f.VoqLoad("D1");
  purchasing::audit::AuditSave save;
  save.fiin_pkey = "D1";
  save.validado = true;
  for (int r = 0; r < f.rptImpostos.Records().Count(); ++r)
    save.items.push_back(purchasing::audit::read_item(f.rptImpostos.Records().Record(r)));
  bench_support::BareConnection bare(g_params);
  bare.prepare("bare_update", kBareUpdate);
  bench_support::measure_against_bare(
      state,
      [&] {
        // Read again on each pass, so that the save carries the header's present fingerprint and
        // not one taken before an earlier pass wrote to the document. The read is inside the
        // lambda, so it counts towards the save's time. The result is dereferenced unchecked,
        // which relies on D1 being in the fixture.
        save.fingerprint = purchasing::audit::read_header("D1")->fingerprint;
        if (purchasing::audit::save_audit(save) != purchasing::audit::SaveResult::Saved)
          state.SkipWithError("the audit was not saved");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // One transaction around the 500 updates means one commit. Without it each UPDATE would
        // commit by itself, and the bare side would pay for 500 commits that the goal does not
        // count.
        bare.command("BEGIN");
        for (const purchasing::audit::AuditSave::Item& i : save.items) {
          // The parameters travel as text with two decimals, so 37.5 is sent as 37.50.
          const auto txt = [](double v) { return fmt::format("{:.2f}", v); };
          // The first entry is $1 of kBareUpdate and the last is $20. The vector owns the strings,
          // so it must outlive the pointers taken from it below.
          const std::vector<std::string> v = {i.fiit_pkey,
                                              i.cfop,
                                              i.origin,
                                              i.icms.cst,
                                              txt(i.icms.base),
                                              txt(i.icms.rate),
                                              txt(i.icms.credit),
                                              i.ipi.cst,
                                              txt(i.ipi.base),
                                              txt(i.ipi.rate),
                                              txt(i.ipi.credit),
                                              i.pis.cst,
                                              txt(i.pis.base),
                                              txt(i.pis.rate),
                                              txt(i.pis.credit),
                                              i.cofins.cst,
                                              txt(i.cofins.base),
                                              txt(i.cofins.rate),
                                              txt(i.cofins.credit),
                                              "D1"};
          std::vector<const char*> p;
          for (const std::string& s : v) p.push_back(s.c_str());
          // exec hands back a PGresult that the caller has to clear. The expected status is
          // PGRES_COMMAND_OK because an UPDATE without RETURNING gives no rows.
          PQclear(bare.exec("bare_update", p, PGRES_COMMAND_OK));
        }
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_AuditSave500)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// The number of items in order BO1. All of them are open, so it is also the number of records the
// grid must hold.
constexpr int kOrderItems = 2000;

// An item is open while its quantity exceeds what was delivered plus what was cancelled: the
// fixture's 10 > 1 + 0 qualifies, and the quantity returned is 10 - 1 = 9. The conversion is
// joined with LEFT JOIN because three items in four have none and must still be listed.
constexpr const char* kBareOpenItems =
    "SELECT i.buoi_buyo_fkey, i.buoi_pkey, p.prod_pkey, o.buyo_docu_numb, p.prod_bar__code,"
    " i.buoi_prod_desc, p.prod_unit, i.buoi_qty - i.buoi_deli_qty, i.buoi_unit_pric,"
    " i.buoi_pumc_fkey, c.pumc_dest_unme_fkey, c.pumc_orig_qtde, c.pumc_dest_qtde"
    " FROM buy_order_iten i INNER JOIN product p ON i.buoi_prod_fkey = p.prod_pkey"
    " LEFT JOIN buy_order o ON o.buyo_pkey = i.buoi_buyo_fkey"
    " LEFT JOIN product_unit_conversion c ON c.pumc_pkey = i.buoi_pumc_fkey"
    " WHERE i.buoi_buyo_fkey = $1 AND i.buoi_qty > i.buoi_deli_qty + i.buoi_canc_qty"
    " ORDER BY p.prod_pkey, i.buoi_pkey";

// Needs fixture() to have run, since it uses that database's session, products and distributor.
// The static initialiser makes the insert happen once per process, and only if the nationalisation
// case runs.
void import_order() {
  static const bool made = [] {
    // The product number 1 + n % 500 stays within P1 to P500: n = 499 gives P500 and n = 500 gives
    // P1, so each product appears in 4 items. Every fourth item, 500 in all, has the conversion
    // M12 from 1 CX to 12 UN.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Product_Unit_Conversion (pumc_pkey, pumc_orig_unme_fkey, pumc_orig_qtde,"
        " pumc_dest_unme_fkey, pumc_dest_qtde) VALUES ('M12', 'CX', 1, 'UN', 12);"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey) VALUES"
        " ('BO1', '000001', '01000001');"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_prod_desc,"
        " buoi_qty, buoi_deli_qty, buoi_canc_qty, buoi_unit_pric, buoi_pumc_fkey)"
        " SELECT 'BI' || lpad(n::text, 5, '0'), 'BO1', 'P' || (1 + n % {0}), 'PRODUTO ' || n,"
        " 10, 1, 0, 3.25, CASE WHEN n % 4 = 0 THEN 'M12' END FROM generate_series(1, {1}) n;"
        "ANALYZE;",
        kItems, kOrderItems));
    return true;
  }();
  (void)made;
}

// Loads order BO1 into the screen through VoqLoad and compares it with the joined query for the
// same order. The form is made anew and its Load is run before the measurement, so only the
// filling of the grid is timed.
void BM_NationalisationLoad2000(benchmark::State& state) {
  fixture();
  import_order();
  ui_test::TestHost host;
  using purchasing::nationalisation::frmNacionalizacao_New;
  Forms().unload<frmNacionalizacao_New>();
  frmNacionalizacao_New& f = Forms().get<frmNacionalizacao_New>();
  f.Load();
  f.chkMask.SetValue(1);
  bench_support::measure_against_statement(state, g_params, kBareOpenItems, {db::Value("BO1")},
                                           [&] { f.VoqLoad({"BO1"}, ""); });
  if (f.rptNacion.Records().Count() != kOrderItems) state.SkipWithError("the grid is not whole");
  // The form is unloaded while the host is still alive, since the host is destroyed when this
  // function returns.
  Forms().unload<frmNacionalizacao_New>();
}
BENCHMARK(BM_NationalisationLoad2000)->Unit(benchmark::kMillisecond)->Iterations(20);

// Cases run in the order they are registered, but none relies on that: each calls the fixture it
// needs, so a filter can pick any one of them.
BENCHMARK_MAIN();

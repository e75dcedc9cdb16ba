// The sales flow screen's order command goals:
// - the command states of the order bar for each new selection (the user's blocking rights
//   asked anew), p95 under 30 ms, against the same rights' statements prepared through libpq
//   (ratio);
// - the deletion of an order of 200 items within 2x (ratio) of its statements prepared
//   through libpq in one transaction;
// - the renumbering of a directly invoiced "CI" document with 12 receivables within 2x (ratio)
//   of its statements prepared through libpq in one transaction.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace {

using Clock = std::chrono::steady_clock;
using sales::frmFluxoVendas_New;

// Each of these orders gets exactly one item in the seed, which keeps the grid long and the rows
// light for the selection case.
constexpr int kOrders = 2000;
// Used both to seed the order and to drive the baseline's loop of stock locks, so the two stay in
// step.
constexpr int kDeletedItems = 200;
constexpr int kTitles = 12;

// Loads what the three cases share: the orders for the selection grid, plus the customer, seller,
// series, movement type and products that the deleted order and the renumbered document refer to.
void seed() {
  // The families are inserted from the top level down because each level refers to the one above,
  // and the products refer to the third. The last insert grants user 0000000001 the right that
  // blocks the new-order button. It copies the right's key from VOQ_Function_Security, so it adds
  // nothing if that name is not there. BM_CommandStatesPerSelection relies on this grant for its
  // final check.
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Vera');"
      "INSERT INTO Customer (cust_pkey, cust_alia, cust_desc) VALUES ('C1', 'Alfa', 'Alfa');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_tipo,"
      " moty_gera_nota) VALUES ('010001', '1', 'VENDA', 1, 'S', 1) ON CONFLICT DO NOTHING;"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_serie) VALUES ('1', 'UNICA', 'CI')"
      " ON CONFLICT DO NOTHING;"
      "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('L1', 'Um');"
      "INSERT INTO FamilyL2 (fal2_pkey, fal2_desc, fal2_fal1_fkey) VALUES ('L2', 'Dois', 'L1');"
      "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc, fal3_fal2_fkey) VALUES ('L3', 'Tres', 'L2');"
      "INSERT INTO Product (prod_pkey, prod_desc, prod_bar__code, prod_fal3_fkey) SELECT 'P' || n,"
      " 'Produto ' || n, lpad(n::text, 6, '0'), 'L3' FROM generate_series(1, 100) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
      " vivi_seri, vivi_moty_fkey, vivi_regi_date, vivi_valu, vivi_site) SELECT 'V' || n,"
      " lpad(n::text, 10, '0'), 'C1', 'S1', '1', '010001', '2024-01-01', 100, '001' FROM"
      " generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_qty_total, seli_unit_pric, seli_qty_cancelado, seli_qty_faturar, seli_qty_faturado,"
      " seli_almx_fkey, seli_orde) SELECT 'I' || n, 'V' || n, 'P' || (1 + n % 100), 2, 2, 10, 0,"
      " 0, 0, 'A1', 1 FROM generate_series(1, {0}) n;"
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
      " '0000000001', fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name ="
      " 'PEDIDO: BLOQUEAR BOTÃO NOVO';"
      "ANALYZE;",
      kOrders));
}

// The order to delete: 200 items on two shipping lists, with their CRM events and steps.
void seed_deleted_order(db::Connection& conn) {
  // The keys are fixed, so the previous copy of the order must be gone before this runs again.
  // Item n goes to shipping list 1 + n % 2: odd items to RDEL2 and even ones to RDEL1, 100 each.
  // Item n also takes product 1 + n % 100, a formula the baseline repeats for its stock locks.
  conn.execute_script(fmt::format(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
      " vivi_seri, vivi_moty_fkey, vivi_regi_date, vivi_valu, vivi_site) VALUES ('DEL',"
      " '9999999999', 'C1', 'S1', '1', '010001', '2024-01-01', 100, '001');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_qty_total, seli_unit_pric, seli_qty_cancelado, seli_qty_faturar, seli_qty_faturado,"
      " seli_almx_fkey, seli_orde) SELECT 'DEL-' || n, 'DEL', 'P' || (1 + n % 100), 2, 2, 10, 0,"
      " 0, 0, 'A1', n FROM generate_series(1, {0}) n;"
      "INSERT INTO Romaneio (roma_pkey, roma_docu_numb) VALUES ('RDEL1', '1'), ('RDEL2', '2');"
      "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey) SELECT 'RDEL' || (1 + n % 2),"
      " 'DEL-' || n FROM generate_series(1, {0}) n;"
      "INSERT INTO CRM_Follow_UP (crmf_pkey, crmf_vivi_fkey, crmf_data_inicio, crmf_memo) SELECT"
      " 'CRDEL' || n, 'DEL', '2024-02-01', 'Ligar' FROM generate_series(1, 5) n;",
      kDeletedItems));
}

// The deletion's statements as the program runs them for a whole order without invoices.
const std::vector<std::string>& deletion_statements() {
  // The order matters: the order and its items are locked first, then the checks are read, then
  // dependent rows go before the rows they refer to. Subqueries that find children through
  // Sell_Order_Iten have to run before the items are deleted, and the order itself goes last.
  // Every statement takes the order key as its single parameter. The shipping list deletion names
  // its keys outright and mentions $1 only in a condition, so that it can be executed with the
  // same argument list as the others.
  static const std::vector<std::string> by_order = {
      "SELECT 1 FROM Sell_Order WHERE vivi_pkey = $1 FOR UPDATE",
      "SELECT 1 FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 FOR UPDATE",
      "SELECT f.fiou_docu_numb FROM Fiscal_Document_Out f WHERE f.fiou_pkey IN (SELECT"
      " fise_fiou_fkey FROM Fiscal_Document_Out_Sell_Order WHERE fise_vivi_fkey = $1) LIMIT 1",
      "SELECT COALESCE(SUM(seli_qty_faturar), 0) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
      "DELETE FROM Fiscal_Document_Out_Sell_Order WHERE fise_vivi_fkey = $1",
      "UPDATE Security_Events SET seev_vivi_fkey = NULL WHERE seev_vivi_fkey = $1",
      "DELETE FROM Step_Detail WHERE stdt_step_fkey IN (SELECT step_pkey FROM Steps WHERE"
      " step_vivi_fkey = $1)",
      "DELETE FROM Steps WHERE step_vivi_fkey = $1",
      "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_vivi_fkey = $1)",
      "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_vivi_fkey = $1)",
      "DELETE FROM CRM_Follow_Up WHERE crmf_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Label WHERE solb_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
      "DELETE FROM Sell_Order_ToReceive_Detail WHERE sotd_seto_fkey IN (SELECT seto_pkey FROM"
      " Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
      "DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
      "DELETE FROM Romaneio_Item WHERE roit_seli_fkey IN (SELECT seli_pkey FROM Sell_Order_Iten"
      " WHERE seli_vivi_fkey = $1)",
      "DELETE FROM Romaneio WHERE roma_pkey IN ('RDEL1', 'RDEL2') AND $1 <> ''",
      "DELETE FROM Sell_Order_Iten_Prorrogation WHERE soip_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
      "DELETE FROM Buyer_Account_Sell_Order WHERE buse_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Iten_Position_Log WHERE soipl_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
      "DELETE FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Payment WHERE sepa_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Participantes WHERE sepa_vivi_fkey = $1",
      "UPDATE Sell_Order SET vivi_revisao_proxima = NULL WHERE vivi_revisao_proxima = $1",
      "UPDATE Sell_Order SET vivi_revisao_anterior = NULL WHERE vivi_revisao_anterior = $1",
      "DELETE FROM Sell_Order_Exportacao WHERE seloe_vivi_fkey = $1",
      "DELETE FROM GR_Vendas WHERE grvnd_vivi_fkey = $1",
      "DELETE FROM Sell_Order WHERE vivi_pkey = $1",
  };
  return by_order;
}

// Besides the database, this setup keeps one opened form for the selection case, so opening the
// form and filling its grid stay outside the timings.
struct Setup {
  Setup() : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    seed();
    // Unloads an instance that another case file may have left in the shared registry, before this
    // file's form is obtained.
    Forms().unload<frmFluxoVendas_New>();
    form = &Forms().get<frmFluxoVendas_New>();
    form->Show();
    // The movement type and the tab are set before the refresh click, so the grid is loaded with
    // both choices in place.
    form->cboMovimentType.SetListIndex(0);
    form->tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
    form->cmdRefreshGrid_Click(1);
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
  frmFluxoVendas_New* form = nullptr;
};

// The first case to run pays for the seeding and for opening the form, before its timed loop
// begins.
Setup& setup() {
  static Setup* s = new Setup;
  return *s;
}

// Times one row selection on the order grid against the plain lookups of the same blocking rights.
// The form and its rows come from Setup.
void BM_CommandStatesPerSelection(benchmark::State& state) {
  Setup& s = setup();
  ui::ReportControl& grid = s.form->ped.rptSint;
  bench_support::BareConnection bare(s.params);
  // A right is identified by its function name together with the form name. The lowest key is
  // taken if several rows match.
  bare.prepare("right",
               "SELECT fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1 AND"
               " fuse_form_name = $2 ORDER BY fuse_pkey LIMIT 1");
  // Counts the user's grants of one right, using the key that the "right" statement returned.
  bare.prepare("grant",
               "SELECT COUNT(0) FROM VOQ_Function_Security_User WHERE fscu_fuse_fkey = $1 AND"
               " fscu_cuse_fkey = $2");
  // Each name costs one lookup, plus a second one if the right exists, so a selection is compared
  // with at most 12 round trips.
  const char* const rights[] = {"PEDIDO: BLOQUEAR BOTÃO NOVO",
                                "PEDIDO: BLOQUEAR BOTÃO EXCLUIR",
                                "PEDIDO: BLOQUEAR BOTÃO CANCELAR",
                                "PEDIDO: BLOQUEAR BOTÃO LIBERAR FATURAMENTO",
                                "PEDIDO: BLOQUEAR BOTÃO GERAR PEDIDO COMPRA",
                                "PEDIDO: BLOQUEAR BOTÃO GERAR FINANCEIRO"};
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  int row = 0;
  for (auto _ : state) {
    // Steps to the next row on each pass, so each selection is a new one, and wraps around at the
    // end of the grid. The grid must hold at least one row, since its count is the divisor.
    ui::ReportRow& r = grid.Rows().Row(row++ % grid.Rows().Count());
    p95.start();
    auto t0 = Clock::now();
    // Goes through the grid's user selection, so the time includes whatever the form does in
    // response to it.
    grid.user_select(r);
    ours += bench_support::ms_since(t0);
    p95.stop();
    t0 = Clock::now();
    for (const char* right : rights) {
      PGresult* res = bare.exec("right", {right, "frmFluxoVendas_New"}, PGRES_TUPLES_OK);
      // The key is copied into a string because PQclear on the next line frees the memory that
      // PQgetvalue points into. A right without a row has no grant to ask for and is skipped.
      const std::string key = PQntuples(res) > 0 ? PQgetvalue(res, 0, 0) : "";
      PQclear(res);
      if (key.empty()) continue;
      // The count is not read. The statement is run for its cost alone, and its result still has
      // to be released.
      PQclear(bare.exec("grant", {key.c_str(), "0000000001"}, PGRES_TUPLES_OK));
    }
    base += bench_support::ms_since(t0);
  }
  // The seed blocks the new-order entry for this user, so control 10 must be disabled after the
  // selections. If it is enabled, the rights were not applied and the measured time would not
  // stand for the intended work.
  if (s.form->ped.CommandBars.FindControl(0, 10)->Enabled())
    state.SkipWithError("the blocked entry is available");
  // Total against total, so a single slow selection shows up in the p95 and weighs little in the
  // ratio.
  state.counters["ratio"] = ours / base;
  p95.report(state);
}
// 200 samples leave about ten above the 95th percentile, which makes that figure steadier than a
// handful of runs would.
BENCHMARK(BM_CommandStatesPerSelection)->Unit(benchmark::kMillisecond)->Iterations(200);

// Deletes the same seeded order twice per iteration, once through the program and once through the
// bare statements, with a new copy loaded before each.
void BM_OrderDeletion(benchmark::State& state) {
  Setup& s = setup();
  // The seeds go through the program's connection and the baseline reads them through its own, so
  // the seeded rows must be committed before the bare transaction can see them.
  db::Connection& conn = Session().Connection();
  bench_support::BareConnection bare(s.params);
  const std::vector<std::string>& statements = deletion_statements();
  // Statements are prepared once, outside the timing, and named after their position: d0 is the
  // lock on the order. The loop below rebuilds the same names.
  for (std::size_t i = 0; i < statements.size(); ++i)
    bare.prepare(fmt::format("d{}", i).c_str(), statements[i]);
  // Clears the stock reserved for one order item. The subquery also locks the product's Stock
  // rows, so a concurrent change to them has to wait until the transaction ends.
  bare.prepare("lock",
               "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_seli_fkey = $1 AND stol_stoc_fkey"
               " IN (SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = $2 FOR UPDATE)");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    // Loaded before the clock starts, so that building the 200 items does not count towards the
    // deletion.
    seed_deleted_order(conn);
    p95.start();
    auto t0 = Clock::now();
    const bool deleted = Cls_Sell_Order().Excluirrr("DEL", false);
    ours += bench_support::ms_since(t0);
    p95.stop();
    // A refused deletion would return early and look fast, so it is reported as an error. The
    // check sits after both clocks have stopped.
    if (!deleted) state.SkipWithError("the order was not deleted");
    // The program's run has removed the order, so the baseline needs a copy of its own with the
    // same keys and rows.
    seed_deleted_order(conn);
    t0 = Clock::now();
    bare.command("BEGIN");
    // One statement per item, which makes 200 round trips before the deletions, all inside the
    // transaction opened above.
    for (int n = 1; n <= kDeletedItems; ++n) {
      // Repeats the seed's pairing of items and products: item 5 gives DEL-5 with P6, and item 100
      // gives DEL-100 with P1. The named strings keep the pointers passed to exec valid during the
      // call.
      const std::string item = fmt::format("DEL-{}", n), product = fmt::format("P{}", 1 + n % 100);
      PQclear(bare.exec("lock", {item.c_str(), product.c_str()}, PGRES_COMMAND_OK));
    }
    for (std::size_t i = 0; i < statements.size(); ++i) {
      // libpq reports a different success status for queries and for commands. Searching from
      // position 0 tests only whether the text begins with SELECT, so a DELETE with a SELECT in
      // its subquery still counts as a command.
      PGresult* res =
          bare.exec(fmt::format("d{}", i).c_str(), {"DEL"},
                    statements[i].rfind("SELECT", 0) == 0 ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
      PQclear(res);
    }
    // The commit is inside the timed part, since making the deletion durable belongs to its cost.
    bare.command("COMMIT");
    base += bench_support::ms_since(t0);
  }
  state.counters["ratio"] = ours / base;
  p95.report(state);
}
BENCHMARK(BM_OrderDeletion)->Unit(benchmark::kMillisecond)->Iterations(10);

// Puts the document back to its state before renumbering: number 000123, status 1 and twelve
// receivables, TD1 to TD12, with sequences 0001 to 0012. Its series 1 is the one the seed names
// CI.
void seed_document(db::Connection& conn) {
  // The two deletions come first so that the script can run again with the same keys. On the first
  // run they simply find nothing.
  conn.execute_script(fmt::format(
      "DELETE FROM Fiscal_Document_Out WHERE fiou_pkey = 'NFD';"
      "DELETE FROM Account_ToReceive WHERE tore_fiou_fkey = 'NFD';"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_seri, fiou_stat) VALUES"
      " ('NFD', '000123', '1', '1');"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_sequ, tore_docu_numb)"
      " SELECT 'TD' || n, 'NFD', lpad(n::text, 4, '0'), 'x' FROM generate_series(1, {0}) n;",
      kTitles));
}

// Renumbers the same document through the program and through bare statements, resetting it before
// each side so that both have the same rows to change.
void BM_DirectInvoicingRenumbering(benchmark::State& state) {
  Setup& s = setup();
  db::Connection& conn = Session().Connection();
  bench_support::BareConnection bare(s.params);
  // Locks the document's row, so another transaction cannot renumber it before this one ends.
  bare.prepare("doc", "SELECT 1 FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE");
  // Looks for a different document in the same series that already carries the new number. btrim
  // ignores blanks around the stored number.
  bare.prepare("taken",
               "SELECT 1 FROM Fiscal_Document_Out o JOIN Fiscal_Document_Out d ON d.fiou_seri ="
               " o.fiou_seri AND d.fiou_pkey <> o.fiou_pkey WHERE o.fiou_pkey = $1 AND"
               " btrim(d.fiou_docu_numb) = $2 LIMIT 1");
  bare.prepare("number",
               "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2, fiou_stat = '4', fiou_prin_date"
               " = now(), fiou_out__date = NULL, fiou_date = now() WHERE fiou_pkey = $1");
  bare.prepare("kardex", "UPDATE Kardex SET kard_docu_numb = $2 WHERE kard_fiou_fkey = $1");
  // The order of this list decides the suffix each receivable gets, so the sequence comes first
  // and the key settles any ties.
  bare.prepare("titles",
               "SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1 ORDER BY"
               " tore_sequ, tore_due__date, tore_pkey");
  bare.prepare("title", "UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1");
  bare.prepare("renegotiated",
               "SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation WHERE"
               " rere_old__tore_fkey = $1");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    seed_document(conn);
    p95.start();
    auto t0 = Clock::now();
    {
      // The inner block ends the transaction scope before the clock is read, so the commit and the
      // scope's own cleanup are both part of the measured time.
      Marn_Generic::TransactionScope tx("frmFluxoVendas_New.Faturar_Direto()");
      if (!sales::flow::actions::renumber_direct_document(conn, "NFD", "PV00012345", false))
        state.SkipWithError("not renumbered");
      tx.commit();
    }
    ours += bench_support::ms_since(t0);
    p95.stop();
    // The program has already changed the number and the receivables, so they are reset for the
    // baseline. This happens between the two timed parts.
    seed_document(conn);
    t0 = Clock::now();
    bare.command("BEGIN");
    // The row lock comes before the check for a taken number and before the updates, so the
    // document stays the same throughout the transaction.
    PQclear(bare.exec("doc", {"NFD"}, PGRES_TUPLES_OK));
    PQclear(bare.exec("taken", {"NFD", "PV00012345"}, PGRES_TUPLES_OK));
    PQclear(bare.exec("number", {"NFD", "PV00012345"}, PGRES_COMMAND_OK));
    PQclear(bare.exec("kardex", {"NFD", "PV00012345"}, PGRES_COMMAND_OK));
    // This result stays open while the loop reads keys from it and is released only afterwards.
    // The other results are released as soon as they arrive.
    PGresult* titles = bare.exec("titles", {"NFD"}, PGRES_TUPLES_OK);
    for (int i = 0; i < PQntuples(titles); ++i) {
      // Suffixes start at 1 while rows start at 0: the first receivable becomes PV00012345/1 and
      // the twelfth PV00012345/12.
      const std::string key = PQgetvalue(titles, i, 0), text = fmt::format("PV00012345/{}", i + 1);
      PQclear(bare.exec("title", {key.c_str(), text.c_str()}, PGRES_COMMAND_OK));
      // Asked for each receivable although the seeds add no renegotiations, so the twelve titles
      // cost 24 round trips in all.
      PQclear(bare.exec("renegotiated", {key.c_str()}, PGRES_TUPLES_OK));
    }
    PQclear(titles);
    bare.command("COMMIT");
    base += bench_support::ms_since(t0);
  }
  // Only the two timed parts enter this figure. The library's own time per iteration also includes
  // the two resets.
  state.counters["ratio"] = ours / base;
  p95.report(state);
}
// Each pass is short, so 50 are run to give the p95 more samples than the ten of the order
// deletion.
BENCHMARK(BM_DirectInvoicingRenumbering)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

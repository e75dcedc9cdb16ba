// The Quenda sales summary: the sellers' shares put right at every opening (and raced by
// workstations saving orders meanwhile), the pages, greeting, refresh cycle and seller choice
// of the frame, the period presets, and the sales page's monthly chart and order lists with
// their purchase status and profitability.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "analytics/screens/start_panel/frmResumo.h"
#include "analytics/start_panel/panel_rules.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "custom/quenda/summary/quenda_summary_store.h"
#include "custom/screens/quenda/summary/frmResumo_QUENDA.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "shell/menu/main_window_hooks.h"

namespace custom {
namespace {

namespace sp = analytics::start_panel;
using F = frmResumo_QUENDA;

// Hour, minute and second default to zero, so at(2024, 5, 1) is midnight at the start of the day.
// The period tests rely on this to tell a start set on a whole day from one that carries the
// pinned clock's time.
vb::DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return vb::DateTime::from_parts(y, mo, d, h, mi, s);
}

// Each test runs on its own signed-in session with the clock held at 15 May 2024, and every
// expected month, preset and greeting is worked out from that moment. The helpers write rows
// straight to the database. A test sets the user's rights with pages(), adds its orders or
// invoices, and then reaches the form through opened().
class QuendaSummaryTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // The session is emptied before the base set-up, so nothing of an earlier test remains in it.
    // The fields below are filled after sign_in(), so their values stand whatever the sign-in
    // wrote there.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().UserName = "ANA";
    Session().BranchCode = "001";
    // A name that only begins with the firm's code: the pages follow the user's flags.
    Session().Database = "quenda_cambui_homologacao";
    // The pin is given the test's connection and the session's, both of which exist only after the
    // base set-up. The 59 seconds matter: the caption expected later is "14:05", which shows that
    // the time is cut to the minute and not rounded up.
    clock = std::make_unique<voq::test::ClockPin>(
        at(2024, 5, 15, 14, 5, 59),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    // Type 010001 is the sale that the lists count, and 010002 issues an invoice but is no sale,
    // so the tests use it for rows that must be left out. PA and PB have different prod_fal3_fkey
    // values.
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
        " moty_gera_nota) VALUES ('010001', '0001', 'VENDA', 1, 0, 1),"
        " ('010002', '0002', 'REMESSA', 0, 0, 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) VALUES"
        " ('PA', 'A1', 'PARAFUSO', '01010101'), ('PB', 'B1', 'PORCA', '01020202');"
        "INSERT INTO Ramos (ramo_pkey, ramo_code, ramo_desc) VALUES ('01IND', 'IND', "
        "'INDUSTRIA');");
    // The tests choose sellers by their place in the combo box: 0 for all, 1 for joao, 2 for
    // maria. A new seller here could move those places, and would change the entry counts that the
    // seller choice test expects. Only joao is free to choose other sellers.
    seller("S1", "joao", true);
    seller("S2", "maria", false);
    seller("S3", "zeca", false);
    // ALFA has a line of business and BETA has none, so a filter on IND must keep the orders of
    // the first and drop those of the second.
    customer("01000001", "ALFA", "01IND");
    customer("01000002", "BETA", nullptr);
  }
  // The forms are unloaded first, while the session and the pinned clock they were opened under
  // still stand. Most tests open only one of the two forms, and some have already unloaded it
  // themselves, so both calls must accept a form that is not loaded.
  void TearDown() override {
    Forms().unload<F>();
    Forms().unload<sp::frmResumo>();
    clock.reset();
    SessionTest::TearDown();
  }
  void seller(const char* key, const char* alias, bool free) {
    conn().execute("INSERT INTO Employee (empl_pkey, empl_desc) VALUES ($1, $2)",
                   {db::Value(key), db::Value(alias)});
    // Every seller gets the same two monthly goals, 1000 for November and 500 for February. The
    // other months stay unset, and the chart test expects them as 0.
    conn().execute(
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_free_metas, sell_meta_mes_11,"
        " sell_meta_mes_2) VALUES ($1, $2, $3, 1000, 500)",
        {db::Value(key), db::Value(alias), db::Value(free ? 1 : 0)});
  }
  void customer(const char* key, const char* alias, const char* branch) {
    // The code is the key from its third character on, so 01000002 gives 000002, the padded form
    // that the customer search must arrive at. A null branch is stored as NULL.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_ramo_fkey) VALUES"
        " ($1::text, SUBSTRING($1::text FROM 3), $2, $3)",
        {db::Value(key), db::Value(alias), branch ? db::Value(branch) : db::Value()});
  }
  // The tests fill this by position, so the order of the fields is part of its use and a new one
  // belongs at the end. Left out, the rest means a sale to ALFA, without position, with the whole
  // share on a single seller. The pointers are only borrowed, so the texts must live until order()
  // returns.
  struct Order {
    const char* key;
    const char* number;
    const char* when;
    const char* seller;
    const char* seller2 = nullptr;
    int share1 = 100, share2 = 0;
    const char* customer = "01000001";
    const char* position = nullptr;
    const char* moty = "010001";
  };
  // A null second seller or position becomes NULL in the row, not an empty text. The order's value
  // is not written here; item() fills it in, so an order without items has none from these
  // helpers.
  void order(const Order& o) {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_regi_date, vivi_sell_fkey,"
        " vivi_sell2_fkey, vivi_sell_1_participacao_perc, vivi_sell_2_participacao_perc,"
        " vivi_cust_fkey, vivi_sopo_fkey, vivi_moty_fkey) VALUES ($1, $2, $3::timestamp, $4, $5,"
        " $6, $7, $8, $9, $10)",
        {db::Value(o.key), db::Value(o.number), db::Value(o.when), db::Value(o.seller),
         o.seller2 ? db::Value(o.seller2) : db::Value(), db::Value(o.share1), db::Value(o.share2),
         db::Value(o.customer), o.position ? db::Value(o.position) : db::Value(),
         db::Value(o.moty)});
  }
  // Quantities and prices travel as text and are cast to numeric in the statement, so a price such
  // as 10.005 never passes through a double. The bar code and description are copied from Product,
  // and because the row comes from a SELECT, an unknown product key inserts nothing and raises no
  // error.
  void item(const char* order, int n, const char* product, const char* qty, const char* cancelled,
            const char* price) {
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
        " seli_qty, seli_qty_total, seli_qty_cancelado, seli_unit_pric, seli_prod_bar__code,"
        " seli_prod_desc, seli_prod_unit) SELECT $1::text || '-' || $2::int::text, $1, $2::int, $3,"
        " $4::numeric, $4::numeric, $5::numeric, $6::numeric, prod_bar__code, prod_desc, 'UN'"
        " FROM Product WHERE prod_pkey = $3",
        {db::Value(order), db::Value(n), db::Value(product), db::Value(qty), db::Value(cancelled),
         db::Value(price)});
    // The order's value is summed again after each item and takes the full ordered quantity.
    // Cancelled quantities are not subtracted: 3 pieces at 10 with 1 cancelled still give 30 here,
    // while the order list must show 0 for that order.
    conn().execute(
        "UPDATE Sell_Order SET vivi_valu = (SELECT SUM(seli_qty * seli_unit_pric) FROM"
        " Sell_Order_Iten WHERE seli_vivi_fkey = vivi_pkey) WHERE vivi_pkey = $1",
        {db::Value(order)});
  }
  // A profitability row of an order's item for a seller's share.
  void profit(const char* order, const char* seller, const char* product, double v, double c,
              double rt, const char* purchase = nullptr) {
    // The order key also fills rpar_seli_fkey, and the purchase key fills both purchase columns,
    // with NULL for no purchase. v and c are the seller's own part of sale and cost, so 600 and
    // 300 make a profitability of 50 %.
    conn().execute(
        "INSERT INTO Report_Quenda_Rentabilidade (rpar_vivi_fkey, rpar_seli_fkey, rpar_sell_fkey,"
        " rpar_prod_fkey, rpar_buyo_fkey, rpar_buoi_fkey, rpar_venda_total_vp,"
        " rpar_compra_total_vp, rpar_valor_rt_rateado) VALUES ($1, $1, $2, $3, $4, $4, $5, $6, $7)",
        {db::Value(order), db::Value(seller), db::Value(product),
         purchase ? db::Value(purchase) : db::Value(), db::Value(v), db::Value(c), db::Value(rt)});
  }
  // Writes an invoice with a single item, whose document number equals its key. The default status
  // is the one that counts in the billing figures; a test passes "6" for a cancelled invoice. The
  // header's fiou_prod_valu is not filled, so a test that lists invoices by their header value has
  // to set it itself.
  void invoice(const char* key, const char* cust, const char* seller, const char* when,
               const char* moty, const char* product, const char* qty, const char* price,
               const char* status = "4") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat) VALUES ($1, $1, $2, $3,"
        " $4::timestamp, $5, $6)",
        {db::Value(key), db::Value(cust), seller ? db::Value(seller) : db::Value(), db::Value(when),
         db::Value(moty), db::Value(status)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_prod_bar__code, fiot_prod_desc) SELECT $1::text ||"
        " '-1', $1, $2, $3::numeric, $4::numeric, prod_bar__code, prod_desc FROM Product WHERE"
        " prod_pkey = $2",
        {db::Value(key), db::Value(product), db::Value(qty), db::Value(price)});
  }
  // Rewrites all the rights of the signed-in user at once, so a second call leaves nothing of the
  // first. The default branch is always 001, and switches decides whether the user is bound to it.
  // It must run before the form is opened for the new rights to show.
  void pages(bool sales, bool billing, const char* employee = "S1", bool switches = true) {
    conn().execute(
        "UPDATE VOQ_User SET cuse_bom_dia_vendas = $2, cuse_bom_dia_faturamento = $3,"
        " cuse_empl_fkey = $4, cuse_alternar_filial = $5, cuse_filial_default = '001' WHERE"
        " cuse_pkey = $1",
        {db::Value(Session().UserKey), db::Value(sales ? 1 : 0), db::Value(billing ? 1 : 0),
         employee ? db::Value(employee) : db::Value(), db::Value(switches ? 1 : 0)});
  }
  // Opens the summary through the main window's hook, as the menu does, so
  // install_quenda_summary() must have run before. The reference is good only until the form is
  // closed or unloaded; tests that open the form again take a new one.
  F& opened() {
    shell::main_window_hooks().start_panel();
    F* f = Forms().find<F>();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  std::string scalar(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().text_or_empty();
  }
  // Joins one column in record order and ends each cell with a semicolon, so a single comparison
  // checks the values, their order and the number of rows. A blank cell shows up as the space it
  // displays, as in " ;75,00%; ;".
  static std::string cells(ui::ReportControl& grid, int column) {
    std::string out;
    for (int i = 0; i < grid.Records().Count(); ++i)
      out += grid.Records().Record(i).Item(column).display_text() + ";";
    return out;
  }
  static std::string footer(ui::ReportControl& grid, int column) {
    return grid.FooterRecords().Count() ? grid.FooterRecords().Record(0).Item(column).display_text()
                                        : "<none>";
  }

  // Held by pointer so that TearDown() can release the pin after the forms are gone but before the
  // base class takes down the session.
  std::unique_ptr<voq::test::ClockPin> clock;
  ui_test::TestHost host;
};

// --- Opening ---------------------------------------------------------------------------------

TEST_F(QuendaSummaryTest, EveryOpeningGivesOrdersWithoutASecondSellerTheWholeShare) {
  install_quenda_summary();
  pages(true, false);
  // Shares of 60/40 with no second seller must become 100/0, since the 40 belongs to nobody.
  order({"O1", "1", "2024-05-02", "S1", nullptr, 60, 40});
  order({"O2", "2", "2024-05-02", "S1", nullptr, 70, 30});
  // With a commission customer on the order, the first seller keeps the 70 and only the second
  // share falls to 0, so O2 ends as 70/0 and not 100/0.
  conn().execute(
      "UPDATE Sell_Order SET vivi_emitente_comissao_cust_fkey = '01000002' WHERE"
      " vivi_pkey = 'O2'");
  order({"O3", "3", "2024-05-02", "S1", "S2", 60, 40});
  order({"O4", "4", "2020-01-02", "S1", nullptr, 100, 0});
  // The missing first share has to stay missing. The query below prints it as "-", which keeps it
  // apart from a share of 0.
  conn().execute(
      "UPDATE Sell_Order SET vivi_sell_1_participacao_perc = NULL WHERE vivi_pkey = 'O4'");
  opened();
  EXPECT_EQ(scalar("SELECT string_agg(vivi_pkey || ':' || COALESCE(vivi_sell_1_participacao_perc"
                   "::int::text, '-') || '/' || vivi_sell_2_participacao_perc::int, ' ' ORDER BY"
                   " vivi_pkey) FROM Sell_Order"),
            "O1:100/0 O2:70/0 O3:60/40 O4:-/0");
}

// Two workstations open the summary while a third gives an order its second seller: the one
// saving waits for nobody, the openings wait for its commit and leave its shares alone.
TEST_F(QuendaSummaryTest, OpeningsRacingAnOrderSaveLeaveTheNewSecondSellersShare) {
  // All forty orders have a second share but no second seller, so each one would be put right if
  // nobody else touched it.
  for (int i = 0; i < 40; ++i) {
    const std::string key = "O" + std::to_string(i);
    order({key.c_str(), key.c_str(), "2024-05-02", "S1", nullptr, 60, 40});
  }
  // The save needs a connection of its own: its open transaction holds the lock on O7 while the
  // two workstations run their updates on theirs.
  db::Connection saving(params());
  saving.begin_transaction();
  saving.execute(
      "UPDATE Sell_Order SET vivi_sell2_fkey = 'S2', vivi_sell_1_participacao_perc = 50,"
      " vivi_sell_2_participacao_perc = 50 WHERE vivi_pkey = 'O7'");
  // The commit has to come from another thread, because this one is blocked in
  // run_on_workstations() until both openings are through, and they wait for O7. The 300 ms give
  // them time to reach the locked row first.
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    saving.commit();
  });
  long fixed = 0;
  voq::test::run_on_workstations(
      params(), 2, [&](int, db::Connection& c) { fixed += quenda_summary::fix_seller_shares(c); });
  commit.join();
  // Forty orders less O7 make 39. The sum over both workstations also shows that no order is
  // counted twice: the one that comes second finds the shares already right and changes nothing.
  EXPECT_EQ(fixed, 39);
  EXPECT_EQ(scalar("SELECT vivi_sell_1_participacao_perc::int || '/' ||"
                   " vivi_sell_2_participacao_perc::int FROM Sell_Order WHERE vivi_pkey = 'O7'"),
            "50/50");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_sell_1_participacao_perc = 100 AND"
                   " vivi_sell_2_participacao_perc = 0"),
            "39");
}

// Follows one form through its refresh cycle by adding an order before each step and counting the
// rows of the order list. The count grows only when a refresh really took place, so it tells a
// skipped refresh from one that found nothing new.
TEST_F(QuendaSummaryTest, OpeningGreetsRefreshesOnceAndTheTimerEveryThirdTick) {
  install_quenda_summary();
  conn().execute("INSERT INTO Mensagens (mens_desc, mens_autor) VALUES ('Persistir', 'Autor')");
  pages(true, true);
  order({"O1", "1", "2024-05-10", "S1"});
  item("O1", 1, "PA", "1", "0", "10");
  F& f = opened();
  EXPECT_EQ(f.Caption(), "Boa Tarde, ANA");
  EXPECT_EQ(f.lblMensagem.Caption(), "\"Persistir\" (Autor)");
  EXPECT_TRUE(f.tabRes.TabVisible(F::kVendas));
  EXPECT_TRUE(f.tabRes.TabVisible(F::kFaturamento));
  EXPECT_FALSE(f.tabRes.TabVisible(F::kCompras));
  EXPECT_EQ(f.panVendas_Update.Caption(), "Painel atualizado às 14:05");
  EXPECT_EQ(f.rptL1.Records().Count(), 1);
  // The activation after the opening does not refresh again; a later one does.
  order({"O2", "2", "2024-05-11", "S1"});
  item("O2", 1, "PA", "1", "0", "20");
  EXPECT_EQ(f.rptL1.Records().Count(), 1);
  // Showing another form takes the activation away from the summary. The sales timer stops with it
  // while the billing timer goes on, and coming back is what brings in the second order.
  ui::Form other("other");
  other.Show();
  EXPECT_FALSE(host.running(f.tmrVendas));
  EXPECT_TRUE(host.running(f.tmrFaturamento));
  f.user_activate();
  EXPECT_EQ(f.rptL1.Records().Count(), 2);
  // Two ticks refresh nothing; the third refreshes the page on view.
  order({"O3", "3", "2024-05-12", "S1"});
  item("O3", 1, "PA", "1", "0", "30");
  host.fire(f.tmrVendas);
  host.fire(f.tmrVendas);
  EXPECT_EQ(f.rptL1.Records().Count(), 2);
  host.fire(f.tmrVendas);
  EXPECT_EQ(f.rptL1.Records().Count(), 3);
  // The timer's Tag holds the count of ticks since the last refresh. It is back at 0 after the
  // third, so the next refresh again needs three.
  EXPECT_EQ(f.tmrVendas.Tag(), "0");
  // The pages without content bring the sales page back.
  conn().execute("UPDATE VOQ_User SET cuse_bom_dia_compras = 1");
  // The form is closed and opened anew because the purchases flag was changed in the database
  // after the first opening.
  f.cmdFechar.user_click();
  F& g = opened();
  // The answer is laid ready before the click, since the message comes up while the tab is being
  // selected and the call does not return until it is answered. The same order holds for every
  // host.answer() in these tests.
  host.answer(kSummaryNotYet, ui::vbOK);
  g.tabRes.user_select_tab(F::kCompras);
  EXPECT_EQ(g.tabRes.Tab(), F::kVendas);
}

TEST_F(QuendaSummaryTest, TheFirmsOwnDatabaseShowsOnlyTheSalesPageAndOtherDatabasesThePanel) {
  install_quenda_summary();
  // Here the name is exactly the firm's, in capitals, while SetUp() uses one that merely begins
  // with it. With this name the billing page stays hidden although the user has the right to it.
  Session().Database = "QUENDA_CAMBUI";
  pages(true, true);
  EXPECT_FALSE(opened().tabRes.TabVisible(F::kFaturamento));
  Forms().unload<F>();
  // Billing alone is nothing to show there.
  pages(false, true);
  // With the sales right gone no page is left to show, so the user gets a message and the form
  // must not stay loaded.
  host.answer(kSummaryNoPages, ui::vbOK);
  shell::main_window_hooks().start_panel();
  EXPECT_EQ(Forms().find<F>(), nullptr);
  // Another database gets the personal start panel.
  Session().Database = "OUTRA";
  pages(true, false);
  shell::main_window_hooks().start_panel();
  EXPECT_EQ(Forms().find<F>(), nullptr);
  EXPECT_NE(Forms().find<sp::frmResumo>(), nullptr);
}

// Combines two rights: whether the seller is free to see others, and whether the user may switch
// branches. The sellers of a branch are found through the users whose default branch it is, which
// is why the test links S2 and S3 to other users first.
TEST_F(QuendaSummaryTest, SellerChoiceFollowsTheUsersRightsAndBranch) {
  install_quenda_summary();
  // S3 is the employee of a user of another branch.
  add_user({.key = "0000000009", .alias = "ZE", .name = "Ze"});
  conn().execute(
      "UPDATE VOQ_User SET cuse_empl_fkey = 'S3', cuse_filial_default = '002' WHERE"
      " cuse_pkey = '0000000009'");
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_empl_fkey,"
      " cuse_filial_default) VALUES ('0000000008', 'MA', 'Ma', 'S2', '001')");
  const struct {
    const char* employee;
    bool switches;
    int count;
    const char* first;  // the first entry's key
    bool enabled;
    const char* loja;
  } cases[] = {
      {"S1", true, 4, "", true, "'S1','S2','S3'"},
      {"S2", true, 4, "S2", false, "'S1','S2','S3'"},
      {"S1", false, 3, "S1", true, "'S1','S2'"},
      {"E9", false, 2, kBranchSellers, false, "'S2'"},
  };
  for (const auto& c : cases) {
    pages(true, true, c.employee, c.switches);
    F& f = opened();
    EXPECT_EQ(f.cboSeller_Vendas.ListCount(), c.count) << c.employee << c.switches;
    EXPECT_EQ(sp::entry_key(f.cboSeller_Vendas.Text(), sp::kSellerKeyLength), c.first)
        << c.employee << c.switches;
    // The sales and billing pages each have a seller combo, and both must stand on the same entry,
    // after opening as well as after a choice in either one.
    EXPECT_EQ(f.cboSeller_Faturamento.ListIndex(), f.cboSeller_Vendas.ListIndex());
    EXPECT_EQ(f.cboSeller_Vendas.Enabled(), c.enabled) << c.employee << c.switches;
    EXPECT_EQ(f.sLojaSellers(), c.loja) << c.employee << c.switches;
    // A user who may not choose sees the own figures only, listed or not.
    if (!c.enabled)
      EXPECT_EQ(f.sales_filter(f.dtpL1_Inicio, f.dtpL1_Fim).sellers,
                std::vector<std::string>{c.employee});
    // Each case needs a fresh opening, because the rights written by pages() are wanted from the
    // start of the form and not in one already loaded.
    Forms().unload<F>();
  }
  // A free user bound to the branch: "<TODOS>" is the branch's sellers.
  pages(true, true, "S1", false);
  F& f = opened();
  f.cboSeller_Vendas.user_select(0);
  // For a user bound to the branch, choosing all still yields an explicit list of sellers, so S3
  // of the other branch cannot slip in through an empty filter.
  EXPECT_EQ(f.sales_filter(f.dtpL1_Inicio, f.dtpL1_Fim).sellers,
            (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(f.cboSeller_Faturamento.ListIndex(), 0);
}

TEST_F(QuendaSummaryTest, PeriodsPresetsTypedDatesAndThePositionChosenBySetting) {
  install_quenda_summary();
  conn().execute_script(
      "INSERT INTO Budget_Position (bupo_pkey, bupo_code, bupo_desc, bupo_inativo) VALUES"
      " ('B1', '1', 'NOVO', 0), ('B2', '2', 'NEGOCIANDO', 0), ('B3', '3', 'VELHO', 1);"
      "UPDATE VOQ_Setting SET sett_valu = 'B2' WHERE sett_pkey = 'SEBU_FILTRO_BUPO_DEFAULT';");
  pages(true, false);
  order({"O1", "1", "2024-02-20", "S1"});
  item("O1", 1, "PA", "1", "0", "10");
  F& f = opened();
  // Two active positions and two fixed entries, for all and for budgets without a position, make
  // 4. B3 is inactive and left out.
  EXPECT_EQ(f.cboPosition_Orcamento.ListCount(), 4);
  EXPECT_EQ(sp::entry_key(f.cboPosition_Orcamento.Text(), 20), "B2");
  EXPECT_EQ(f.dtpL1_Inicio.Value(), at(2024, 5, 1));
  // The chart's twelve months count back from the first day of the current month, so 1 May 2024
  // gives 1 May 2023 and the first month is a whole one.
  EXPECT_EQ(f.dtpV_L0_Inicio.Value(), at(2023, 5, 1));
  EXPECT_EQ(f.cboVen_L0_Periodo.Text(), "Últimos 12 meses");
  EXPECT_EQ(f.cboPed_Periodo.Text(), "Hoje");
  EXPECT_EQ(f.rptL1.Records().Count(), 0);
  f.tabVendas.user_select_tab(1);
  f.cboPed_Periodo.user_select(1);  // "Últimos 3 meses"
  // The order list's preset counts back from the present moment and keeps the time: three months
  // before 15 May 14:05:59 is 15 February 14:05:59. The order of 20 February now falls into the
  // period.
  EXPECT_EQ(f.dtpL1_Inicio.Value(), at(2024, 2, 15, 14, 5, 59));
  EXPECT_EQ(f.rptL1.Records().Count(), 1);
  f.tabVendas.user_select_tab(0);
  f.cboVen_L0_Periodo.user_select(2);  // "Últimos 6 meses", from the month's first day
  EXPECT_EQ(f.dtpV_L0_Inicio.Value(), at(2023, 11, 1));
  f.cboVen_L0_Periodo.user_select(4);  // "Últimos 30 dias"
  // Unlike the presets in months on this page, the one in days starts from the present moment:
  // thirty days before 15 May is 15 April, with the time kept.
  EXPECT_EQ(f.dtpV_L0_Inicio.Value(), at(2024, 4, 15, 14, 5, 59));
  // A date typed clears the preset and refreshes with the dates as typed.
  f.tabVendas.user_select_tab(1);
  // user_pick() acts as the user and sets off the refresh, whereas the SetValue() used in other
  // tests is followed by a click on the refresh button. The order of 20 February lies before 1
  // March and drops out.
  f.dtpL1_Inicio.user_pick(at(2024, 3, 1));
  EXPECT_EQ(f.cboPed_Periodo.ListIndex(), -1);
  EXPECT_EQ(f.rptL1.Records().Count(), 0);
}

// --- The sales page's panels -----------------------------------------------------------------

TEST_F(QuendaSummaryTest, OrderListSharesSellersMarksPurchasesAndWeighsProfitability) {
  install_quenda_summary();
  pages(true, false);
  // P2 carries the date 1900-01-01, which counts as not confirmed. An order bought on it shows
  // "SIM", not "CONF".
  conn().execute_script(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_confirmado_data) VALUES ('P1', '2024-05-03'),"
      " ('P2', '1900-01-01');");
  // Two sellers 60/40, every family item bought on a confirmed order: "CONF".
  order({"O1", "100", "2024-05-02", "S1", "S2", 60, 40});
  item("O1", 1, "PA", "10", "0", "100");
  profit("O1", "S1", "PA", 600, 300, 0, "P1");
  profit("O1", "S2", "PA", 400, 100, 0, "P1");
  // Open order without purchases: "PE" with 0 shown; nothing of it in the footer.
  order({"O2", "200", "2024-05-03", "S1", nullptr, 100, 0, "01000002", "01001"});
  item("O2", 1, "PB", "2", "0", "100");
  // A family item on an unconfirmed order: "SIM", blank profitability.
  order({"O3", "300", "2024-05-04", "S2"});
  item("O3", 1, "PA", "1", "0", "500");
  profit("O3", "S2", "PA", 500, 100, 0, "P2");
  // Negative: "DV" even in the open position.
  order({"O4", "400", "2024-05-05", "S1", nullptr, 100, 0, "01000001", "01001"});
  item("O4", 1, "PB", "1", "0", "-50");
  // Items with any cancelled quantity count nothing.
  order({"O5", "500", "2024-05-06", "S1"});
  item("O5", 1, "PB", "3", "1", "10");
  // Not the firm's sale movement.
  order({"O6", "600", "2024-05-06", "S1", nullptr, 100, 0, "01000001", nullptr, "010002"});
  item("O6", 1, "PB", "1", "0", "10");
  // One seller in both places counts both shares.
  order({"O7", "700", "2024-05-07", "S2", "S2", 50, 50});
  item("O7", 1, "PB", "1", "0", "70");
  F& f = opened();
  f.tabVendas.user_select_tab(1);
  ui::ReportControl& g = f.rptL1;
  // The rows come in ascending order of the value shown, from -50 to 1000, so the three other
  // columns are compared in that same order. O6 is absent because its movement is no sale, and O1
  // is one row although two sellers share it.
  EXPECT_EQ(cells(g, 2), "400;500;700;200;300;100;");
  EXPECT_EQ(cells(g, 1), "DV;NÃO;NÃO;PE;SIM;CONF;");
  EXPECT_EQ(cells(g, 0), "joao;joao;maria;joao;maria;maria;");
  EXPECT_EQ(cells(g, 4), "-R$ 50,00;R$ 0,00;R$ 70,00;R$ 200,00;R$ 500,00;R$ 1.000,00;");
  // O1: S1 50 %, S2 75 %, weighed by their sale values.
  EXPECT_EQ(cells(g, 5), " ; ; ;0,00%; ;60,00%;");
  // -50 + 0 + 70 + 200 + 500 + 1000 = 1720, so the open order O2 does count in the value. The 60 %
  // beside it comes from O1 alone: neither O2's displayed zero nor the unconfirmed purchase of O3
  // is weighed in.
  EXPECT_EQ(footer(g, 4), "R$ 1.720,00");
  EXPECT_EQ(footer(g, 5), "60,00%");
  EXPECT_FALSE(g.Columns().Column(6).Visible());
  // The second seller alone: that seller's share only.
  f.cboSeller_Vendas.user_select(2);
  EXPECT_EQ(cells(g, 2), "700;100;300;");
  // Maria's part of O1 is 40 % of 1000, and its profitability is now her own 75 %. O7 names her
  // twice with 50 each, so she keeps the whole 70.
  EXPECT_EQ(cells(g, 4), "R$ 70,00;R$ 400,00;R$ 500,00;");
  EXPECT_EQ(cells(g, 5), " ;75,00%; ;");
  // An empty period: no rows, the totals zero.
  f.cboSeller_Vendas.user_select(0);
  // The latest order is of 7 May, so a start of 1 June leaves nothing. The footer must still be
  // there, with zeros instead of a division by an empty total.
  f.dtpL1_Inicio.SetValue(at(2024, 6, 1));
  f.cmdL1_Refresh.user_click();
  EXPECT_EQ(g.Records().Count(), 0);
  EXPECT_EQ(footer(g, 4), "R$ 0,00");
  EXPECT_EQ(footer(g, 5), "0,00%");
}

TEST_F(QuendaSummaryTest, ItemListAndRankingFollowTheFirstSellerProductAndLineOfBusiness) {
  install_quenda_summary();
  pages(true, false);
  // The cancelled quantities tell the two views apart. O1 is worth 10 x 4 + 3 x 10 = 70 and O2 is
  // worth 2 x 10 + 1 x 1 = 21 as ordered, which makes the item list's footer of 91.
  order({"O1", "1", "2024-05-02", "S1", "S2", 50, 50});
  item("O1", 1, "PA", "10", "5", "4");
  item("O1", 2, "PB", "3", "0", "10");
  order({"O2", "2", "2024-05-03", "S2", nullptr, 100, 0, "01000002"});
  item("O2", 1, "PB", "2", "2", "10");
  item("O2", 2, "PA", "1", "0", "1");
  F& f = opened();
  f.tabVendas.user_select_tab(1);
  f.optL1_Analitico.user_click();
  // By the order value, the ordered quantities.
  EXPECT_EQ(cells(f.rptL1, 0), "B1;A1;A1;B1;");
  // O2's items come first because its value of 21 is below O1's 70. The quantities are those
  // ordered, so the 2 pieces cancelled in full still show as 2,00.
  EXPECT_EQ(cells(f.rptL1, 3), "2,00;1,00;10,00;3,00;");
  EXPECT_EQ(footer(f.rptL1, 5), "R$ 91,00");
  f.optL1_TopN.user_click();
  EXPECT_EQ(cells(f.rptL1, 0), "B1-PORCA;A1-PARAFUSO;");
  // The ranking takes off what was cancelled. PA has 5 + 1 = 6 pieces for 21, an average of 3,50,
  // and PB has 3 for 30. Of the total of 51 that is 41,18 % and 58,82 %, with the larger value
  // first.
  EXPECT_EQ(cells(f.rptL1, 1), "3,00;6,00;");
  EXPECT_EQ(cells(f.rptL1, 2), "R$ 10,00;R$ 3,50;");
  EXPECT_EQ(cells(f.rptL1, 4), "58,82%;41,18%;");
  // The last column counts the orders holding the product. PB has 2 because O2 counts even though
  // its PB item was cancelled in full.
  EXPECT_EQ(cells(f.rptL1, 5), "2;2;");
  // The second seller does not select the items' lists.
  f.cboSeller_Vendas.user_select(2);
  EXPECT_EQ(cells(f.rptL1, 0), "A1-PARAFUSO;B1-PORCA;");
  // Only O2 has maria as its first seller. Its PB item is cancelled whole, so quantity and average
  // are both 0, and the average must not divide by that quantity.
  EXPECT_EQ(cells(f.rptL1, 1), "1,00;0,00;");
  EXPECT_EQ(cells(f.rptL1, 2), "R$ 1,00;R$ 0,00;");
  EXPECT_EQ(cells(f.rptL1, 5), "1;1;");
  // The line of business of the customer, typed; then the product.
  f.cboSeller_Vendas.user_select(0);
  std::string key;
  bool found = false;
  f.perRamo_Vendas.SetCode("IND");
  f.branch_search(f.perRamo_Vendas, key, found, ui::kLookupCode);
  EXPECT_TRUE(found);
  EXPECT_EQ(key, "01IND");
  f.cmdL1_Refresh.user_click();
  EXPECT_EQ(cells(f.rptL1, 0), "B1-PORCA;A1-PARAFUSO;");
  // In the ranking, column 3 is the value, not the quantity it holds in the item list. Only ALFA
  // belongs to IND, so O1 alone is left: 3 x 10 for PB and 5 x 4 for PA.
  EXPECT_EQ(cells(f.rptL1, 3), "R$ 30,00;R$ 20,00;");
  f.optL1_Sintetico.user_click();
  EXPECT_EQ(cells(f.rptL1, 2), "1;");
  f.perProduto_Vendas.SetCode("B1");
  f.product_search(f.perProduto_Vendas, key, found, ui::kLookupCode);
  f.optL1_Analitico.user_click();
  EXPECT_EQ(cells(f.rptL1, 0), "B1;");
  // A customer code typed short is filled and looked up with the company.
  f.perCustomer_Vendas.SetCode("2");
  // The short code "2" must be padded to the six digits stored in cust_code before it can match.
  // The company part of the key is not typed by the user.
  f.customer_search(f.perCustomer_Vendas, key, found, ui::kLookupCode);
  EXPECT_EQ(f.perCustomer_Vendas.Code(), "000002");
  EXPECT_EQ(f.perCustomer_Vendas.Description(), "BETA");
  f.cmdL1_Refresh.user_click();
  // The filters add up: the line of business IND and product B1 are still set, and BETA has no
  // line of business, so no order meets all of them.
  EXPECT_EQ(f.rptL1.Records().Count(), 0);
}

TEST_F(QuendaSummaryTest, MonthlyChartSharesSellersAgainstGoalsAndRefusesABadPeriod) {
  install_quenda_summary();
  pages(true, false);
  // Maria has 40 % of 100, which is the 40 expected in November.
  order({"O1", "1", "2023-11-20", "S1", "S2", 60, 40});
  item("O1", 1, "PA", "10", "0", "10");
  order({"O2", "2", "2024-02-05", "S2"});
  item("O2", 1, "PA", "1", "0", "30");
  item("O2", 2, "PB", "1", "1", "500");    // cancelled in part: left out
  order({"O3", "3", "2024-02-12", "S1"});  // after the period
  item("O3", 1, "PA", "1", "0", "999");
  F& f = opened();
  f.dtpV_L0_Inicio.SetValue(at(2023, 11, 15));
  // The period begins and ends inside a month. The bars count only orders within the exact dates,
  // but the goals stay whole: November still shows 1000 although it starts on the 15th.
  f.dtpV_L0_Fim.SetValue(at(2024, 2, 10));
  f.cboSeller_Vendas.user_select(2);  // MARIA
  ASSERT_EQ(f.chartV_L1.SeriesCount(), 2);
  std::string total, goal;
  for (const ui::ChartPoint& p : f.chartV_L1.Series(0).points)
    total += p.argument + "=" + std::to_string(static_cast<long>(p.value)) + " ";
  for (const ui::ChartPoint& p : f.chartV_L1.Series(1).points)
    goal += std::to_string(static_cast<long>(p.value)) + " ";
  // The months between the first and the last appear even without sales, so totals and goals keep
  // the same places. The 40 and the 30 together make the R$ 70,00 looked for in the title.
  EXPECT_EQ(total, "nov/2023=40 dez/2023=0 jan/2024=0 fev/2024=30 ");
  EXPECT_EQ(goal, "1000 0 0 500 ");
  EXPECT_NE(f.chartV_L1.Title().find("R$ 70,00"), std::string::npos) << f.chartV_L1.Title();
  const std::string before = f.chartV_L1.Title();
  // A start of 11 February lies after the end of 10 February. The refresh stops at the message,
  // and the unchanged title shows that the earlier chart was not drawn over.
  f.dtpV_L0_Inicio.SetValue(at(2024, 2, 11));
  host.answer(kSummaryBadPeriod, ui::vbOK);
  f.cmdV_L0_Refresh.user_click();
  EXPECT_EQ(f.chartV_L1.Title(), before);
}

// Positions B1 (open) and BF (closing); budgets without a position, one with an empty key.
TEST_F(QuendaSummaryTest, BudgetsByPositionInChartListsItemsAndNextActions) {
  install_quenda_summary();
  pages(true, false);
  // E5 has a movement that is no sale and E6 lies before the period; each is worth 100, so either
  // one slipping in would stand out. Item E1a has a quantity of 2 but a total quantity of 3 at
  // 10.005, which shows which of the two each view uses.
  conn().execute_script(
      "INSERT INTO Budget_Position (bupo_pkey, bupo_code, bupo_desc, bupo_sebu_fechado) VALUES"
      " ('B1', '1', 'NEGOCIANDO', 0), ('BF', '9', 'PERDIDO', 1);"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_regi_date, sebu_cust_fkey,"
      " sebu_sell_fkey, sebu_moty_fkey, sebu_bupo_fkey) VALUES"
      " ('E1', '0001', '2024-05-02 10:00', '01000001', 'S1', '010001', 'B1'),"
      " ('E2', '0002', '2024-05-03 10:00', '01000002', 'S2', '010001', 'BF'),"
      " ('E3', '0003', '2024-05-04 10:00', '01000002', NULL, '010001', NULL),"
      " ('E4', '0004', '2024-05-05 10:00', '01000001', 'S1', '010001', ''),"
      " ('E5', '0005', '2024-05-05 10:00', '01000001', 'S1', '010002', 'B1'),"
      " ('E6', '0006', '2024-04-30 10:00', '01000001', 'S1', '010001', 'B1');"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey,"
      " sebi_prod_bar__code, sebi_prod_desc, sebi_qty, sebi_qty_total, sebi_unit_pric) VALUES"
      " ('E1a', 'E1', 'PA', 'A1', 'PARAFUSO', 2, 3, 10.005), ('E1b', 'E1', 'PB', 'B1', 'PORCA',"
      " 1, 1, 5), ('E2a', 'E2', 'PB', 'B1', 'PORCA', 4, 4, 5), ('E3a', 'E3', 'PA', 'A1',"
      " 'PARAFUSO', 1, 1, 7), ('E4a', 'E4', 'PA', 'A1', 'PARAFUSO', 1, 1, 1), ('E5a', 'E5',"
      " 'PA', 'A1', 'PARAFUSO', 1, 1, 100), ('E6a', 'E6', 'PA', 'A1', 'PARAFUSO', 1, 1, 100);"
      // E1's latest follow-up has no next action, an older one has; E2's is set.
      "INSERT INTO Sell_Order_Budget_History (sbpo_sebu_fkey, sbpo_regi_date,"
      " sbpo_data_proxima_acao) VALUES ('E1', '2024-05-02 11:00', '2024-06-01'), ('E1',"
      " '2024-05-03 11:00', NULL), ('E2', '2024-05-04 11:00', '2024-05-20');");
  F& f = opened();
  f.tabVendas.user_select_tab(2);
  f.dtpR1_Inicio.SetValue(at(2024, 5, 1));
  f.cmdR1_Refresh.user_click();
  // The chart: a bar per position key, by total quantity, cut to cents.
  ASSERT_EQ(f.chartR1.SeriesCount(), 4);
  std::string bars;
  for (int i = 0; i < f.chartR1.SeriesCount(); ++i)
    bars += f.chartR1.Series(i).name + "=" +
            std::to_string(static_cast<long>(f.chartR1.Series(i).points[0].value * 100)) + " ";
  // NEGOCIANDO is 3 x 10.005 + 5 = 35.015, cut to 35.01. The closing position BF has a bar of its
  // own, the 2000, but goes under the name for no position. So three bars share one name and are
  // told apart by key.
  EXPECT_EQ(bars, "<SEM POSIÇÃO>=100 <SEM POSIÇÃO>=2000 <SEM POSIÇÃO>=700 NEGOCIANDO=3501 ");
  EXPECT_EQ(f.chartR1.Series(0).points[0].argument, "VENDEDOR: <TODOS>");
  EXPECT_FALSE(f.rptR1.Visible());
  // The positions: the empty and missing keys are one row.
  f.optOrc_Sintetico.user_click();
  EXPECT_TRUE(f.rptR1.Visible());
  // The same 35.015 is rounded to 35,02 in this table, where the chart cuts it. The first row
  // joins E3 and E4, 7 + 1, while the closing position stays a separate row of 20.
  EXPECT_EQ(cells(f.rptR1, 1), "R$ 8,00;R$ 20,00;R$ 35,02;");
  // The items, by their quantity, under one "<SEM POSIÇÃO>".
  f.optOrc_Lista_Anal.user_click();
  EXPECT_EQ(cells(f.rptR1, 1), "0002;0003;0004;0001;0001;");
  // The item list uses the plain quantity: 20 + 7 + 1 + 2 x 10.005 + 5 = 53.01, not the total
  // quantity that the chart and the table by position take.
  EXPECT_EQ(footer(f.rptR1, 6), "R$ 53,01");
  // The budgets with their whole value and the latest follow-up's next action.
  f.optOrc_Lista_Sint.user_click();
  EXPECT_TRUE(f.cboPosition_Orcamento.Visible());
  // A closing position keeps its name here.
  EXPECT_EQ(cells(f.rptR1, 2), "0003;0004;0001;0002;");
  EXPECT_EQ(cells(f.rptR1, 1), "<SEM POSIÇÃO>;<SEM POSIÇÃO>;NEGOCIANDO;PERDIDO;");
  // Only the latest follow-up of a budget counts. E1 has a date in an older one but none in the
  // newest, so it shows N/A and not 01/06/2024.
  EXPECT_EQ(cells(f.rptR1, 6), "N/A;N/A;N/A;20/05/2024;");
  EXPECT_EQ(cells(f.rptR1, 5), "R$ 7,00;R$ 1,00;R$ 25,01;R$ 20,00;");
  f.cboPosition_Orcamento.user_select(1);  // only those without a position key
  EXPECT_EQ(cells(f.rptR1, 2), "0003;");
  f.cboPosition_Orcamento.user_select(0);
  // A seller leaves out the budgets without one; a product keeps the whole budgets holding it.
  f.cboSeller_Vendas.user_select(1);  // JOAO
  f.perProduto_Vendas.SetCode("B1");
  std::string key;
  bool found = false;
  f.product_search(f.perProduto_Vendas, key, found, ui::kLookupCode);
  f.cmdR1_Refresh.user_click();
  EXPECT_EQ(cells(f.rptR1, 2), "0001;");
  // The product filter picks the budget but does not trim it, so E1 shows its whole 25,01. The
  // table by position, checked next, adds up only the matching items and gives 5,00.
  EXPECT_EQ(cells(f.rptR1, 5), "R$ 25,01;");
  f.optOrc_Sintetico.user_click();
  EXPECT_EQ(cells(f.rptR1, 1), "R$ 5,00;");
}

TEST_F(QuendaSummaryTest,
       MonthlyBillingNetsReturnsFollowsTheInvoiceSellerAndNeedsAProductForUnits) {
  install_quenda_summary();
  pages(true, true);
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
      " moty_gera_nota) VALUES ('010009', '0009', 'DEVOLUCAO', 0, 1, 1);"
      "UPDATE Customer SET cust_sell_fkey = 'S1';"
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('F1', '1', 'FABRICA');"
      "UPDATE Product SET prod_fact_fkey = 'F1';");
  // All customers belong to seller S1, while N1 has S2 on the invoice itself. This lets the test
  // tell apart the two ways of assigning an invoice to a seller.
  invoice("N1", "01000001", "S2", "2024-04-10", "010001", "PA", "10", "5");       // 50, S2 on it
  invoice("N2", "01000001", "S1", "2024-05-10", "010001", "PB", "2", "10");       // 20
  invoice("N3", "01000001", "S1", "2024-05-11", "010009", "PB", "1", "10");       // return 10
  invoice("N4", "01000001", "S1", "2024-05-12", "010001", "PB", "9", "10", "6");  // cancelled
  F& f = opened();
  f.tabRes.user_select_tab(F::kFaturamento);
  f.dtpF_L1_Inicio.SetValue(at(2024, 4, 1));
  f.cmdF_L1_Refresh.user_click();
  // Reads the third series afresh at each call, because every refresh redraws the chart. This
  // series is the net one: May has 20 sold less 10 returned, and the cancelled N4 with its 90 is
  // missing.
  auto totals = [&] {
    std::string out;
    for (const ui::ChartPoint& p : f.chartF_L1.Series(2).points)
      out += p.argument + "=" + std::to_string(static_cast<long>(p.value)) + " ";
    return out;
  };
  ASSERT_EQ(f.chartF_L1.SeriesCount(), 3);
  EXPECT_EQ(totals(), "abr/2024=50 mai/2024=10 ");
  // The customer's seller S1 has every invoice; on the invoice, S2 only the first.
  f.cboSeller_Faturamento.user_select(2);  // MARIA
  // Seen through the customer's seller, maria has nothing, yet both months stay in the chart with
  // 0.
  EXPECT_EQ(totals(), "abr/2024=0 mai/2024=0 ");
  host.answer(kSummaryInvoiceSeller, ui::vbOK);
  // Ticking the box switches to the seller on the invoice and brings up a message at once. The
  // figures are checked only after the refresh that follows: N1 is maria's, so April shows 50 and
  // May 0.
  f.chkVendedorNota.user_click();
  f.cmdF_L1_Refresh.user_click();
  EXPECT_EQ(totals(), "abr/2024=50 mai/2024=0 ");
  f.chkVendedorNota.user_click();
  f.cboSeller_Faturamento.user_select(0);
  // The product table counts the sales alone.
  f.optF_L1_ProdUni.user_click();
  EXPECT_TRUE(f.rptF_L1.Visible());
  EXPECT_FALSE(f.chartF_L1.Visible());
  EXPECT_EQ(f.rptF_L1.Records().Count(), 2);
  // Units without a product give way to the values chart.
  host.answer(kSummaryUnitsNeedProduct, ui::vbOK);
  f.optF_L1_Chart_Uni.user_click();
  // The option itself must move back to the values chart, not only the picture, or the buttons
  // would show a choice that is not on screen.
  EXPECT_TRUE(f.optF_L1_Chart.Value());
  EXPECT_TRUE(f.chartF_L1.Visible());
  // A reversed period is refused and the chart stays as drawn.
  const std::string before = f.chartF_L1.Title();
  // The start is set one day after the pinned date, so it lies past the end of the period.
  f.dtpF_L1_Inicio.SetValue(at(2024, 5, 16));
  host.answer(kSummaryBadPeriod, ui::vbOK);
  f.cmdF_L1_Refresh.user_click();
  EXPECT_EQ(f.chartF_L1.Title(), before);
}

// Sales of ALFA and BETA, a return issued to BETA, one received from ALFA; a remittance.
TEST_F(QuendaSummaryTest, BilledInvoicesNetTheReturnsOfTheSameCustomerAndOtherInvoicesAreNotSales) {
  install_quenda_summary();
  pages(false, true);
  // The received return R1 names ALFA as customer, while its distributor is a general entry that
  // may already exist, hence the ON CONFLICT. The list has to show the customer's name for it and
  // not the distributor's.
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
      " moty_gera_nota) VALUES ('010009', '0009', 'DEVOLUCAO', 0, 1, 1);"
      "UPDATE Customer SET cust_sell_fkey = 'S1';"
      "INSERT INTO Distributor (dist_pkey, dist_alia) VALUES ('01000000', 'CLIENTE EMITENTE')"
      " ON CONFLICT DO NOTHING;"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date, fiin_moty_fkey,"
      " fiin_dist_fkey, fiin_cust_fkey, fiin_prod_valu) VALUES ('R1', '777', '2024-05-13',"
      " '010009', '01000000', '01000001', 15);");
  invoice("N1", "01000001", "S1", "2024-05-10", "010001", "PA", "10", "5");
  invoice("N2", "01000002", "S1", "2024-05-10", "010001", "PB", "2", "10");
  invoice("N3", "01000002", "S1", "2024-05-11", "010009", "PB", "1", "10");
  invoice("N4", "01000001", "S1", "2024-05-12", "010002", "PB", "3", "10");
  // The invoice list works with the header's value, which invoice() leaves unset, so it is summed
  // here from the items.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_prod_valu = (SELECT SUM(fiot_qty *"
      " fiot_unit_pric) FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = fiou_pkey)");
  F& f = opened();
  // The billing tab need not be selected first, as it is the only page this user has.
  f.tabFaturamento.user_select_tab(1);
  f.dtpF_L2_Inicio.SetValue(at(2024, 5, 1));
  f.cmdF_L2_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_L2, 1), "N2;N1;777;N3;");
  EXPECT_EQ(cells(f.rptF_L2, 0), "Venda;Venda;Devolução;Devolução;");
  EXPECT_EQ(cells(f.rptF_L2, 2), "BETA;ALFA;ALFA;BETA;");
  // 50 + 20 sold, less 15 received back and 10 returned by an issued invoice, leaves 45. Returns
  // lower the total whichever of the two document tables they come from.
  EXPECT_EQ(footer(f.rptF_L2, 3), "R$ 45,00");
  // ALFA alone: its sale less its own return only.
  std::string key;
  bool found = false;
  f.perCustomer_Faturamento.SetCode("1");
  f.customer_search(f.perCustomer_Faturamento, key, found, ui::kLookupCode);
  f.cmdF_L2_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_L2, 1), "N1;777;");
  // The customer filter must reach both tables: ALFA's 50 less its own 15 is 35, and BETA's return
  // of 10 stays out.
  EXPECT_EQ(footer(f.rptF_L2, 3), "R$ 35,00");
  // The other invoices: the remittance, per invoice or per item.
  f.tabFaturamento.user_select_tab(2);
  f.dtpF_R2_Inicio.SetValue(at(2024, 5, 1));
  f.cmdF_R2_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_R2, 1), "N4;");
  EXPECT_EQ(cells(f.rptF_R2, 0), "0002-REMESSA;");
  f.optF_R2_Analitico.user_click();
  f.cmdF_R2_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_R2, 3), "[B1]-[PORCA];");
  // N4 is of ALFA, whose filter is still set, and has 3 pieces at 10. Its movement is no sale,
  // which is why it appears here and not in the list before.
  EXPECT_EQ(footer(f.rptF_R2, 4), "R$ 30,00");
}

// The manufacturers panel: direct sales, the sales of a finished product shared by its
// components' cost, purchases on inbound and own documents, import orders per currency; the end
// day counts to its last second, the day after not; a manufacturer listed twice shows once.
TEST_F(QuendaSummaryTest, ManufacturersBillingPurchasesAndImports) {
  install_quenda_summary();
  pages(false, true);
  // PX and PW share the mounting sheet M1, so a sale of PX must not be counted once for each
  // product on that sheet. The sheet costs 10 + 30 = 40. B3 is no import order, and B4 holds only
  // a product of F3. The names padded with spaces must come out trimmed.
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_compra)"
      " VALUES ('010003', '0003', 'COMPRA', 0, 1);"
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('F1', '01', 'FAB UM  '),"
      " ('F2', '02', 'FAB DOIS'), ('F3', '03', 'FAB TRES');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey,"
      " prod_buy__pric, prod_prmo_fkey) VALUES ('P1', 'P1', 'ROSCA', 'F1', 10, NULL),"
      " ('P2', 'P2', 'ARRUELA', 'F2', 30, NULL), ('PX', 'PX', 'MONTADO', 'F2', 0, 'M1'),"
      " ('PW', 'PW', 'MONTADO VELHO', 'F2', 0, 'M1'), ('P3', 'P3', 'MOLA', 'F3', 5, NULL);"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
      " VALUES ('M1a', 'M1', 'P1', 1), ('M1b', 'M1', 'P2', 1);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date, fiin_moty_fkey) VALUES"
      " ('E1', '1', '2024-05-03', '010003');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
      " fiit_unit_pric) VALUES ('E1-1', 'E1', 'P1', 3, 10);"
      "INSERT INTO Monetary (mone_pkey, mone_desc, mone_symb) VALUES ('02', ' DOLAR ', 'US$'),"
      " ('03', 'EURO', '€');"
      "INSERT INTO Buy_Order (buyo_pkey, buyo_regi_date, buyo_impo, buyo_impo_mone_fkey) VALUES"
      " ('B1', '2024-05-02', 1, '02'), ('B2', '2024-05-02', 1, '03'), ('B3', '2024-05-02', 0,"
      " '02'), ('B4', '2024-05-02', 1, '02');"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
      " buoi_unit_pric) VALUES ('B1-1', 'B1', 'P1', 10, 10.005), ('B2-1', 'B2', 'P1', 1, 7.5),"
      " ('B2-2', 'B2', 'P2', 1, 3), ('B3-1', 'B3', 'P1', 1, 1000), ('B4-1', 'B4', 'P3', 1, 9);");
  invoice("N1", "01000001", "S1", "2024-05-10", "010001", "P1", "10", "5");
  // The last second of the end day still counts, and N3 at midnight of the next day does not. Its
  // 999 would show at once in the totals.
  invoice("N2", "01000001", "S1", "2024-05-15 23:59:59", "010001", "PX", "1", "200");
  invoice("N3", "01000001", "S1", "2024-05-16", "010001", "PX", "1", "999");
  invoice("N4", "01000001", "S1", "2024-05-10", "010001", "P2", "2", "10");
  invoice("N5", "01000001", "S1", "2024-05-10", "010003", "P1", "1", "5");  // own purchase
  invoice("N6", "01000001", "S1", "2024-05-10", "010002", "P3", "1", "5");  // not a sale
  F& f = opened();
  f.tabFaturamento.user_select_tab(3);
  // A refresh with an empty list is refused with this message, so the manufacturers have to be
  // added before the panel can show anything.
  host.answer("Relacione ao menos 1 fabricante para análise.", ui::vbOK);
  f.cmdF_L3_Refresh.user_click();
  for (const char* name : {"FAB UM", "FAB DOIS", "FAB UM", "FAB TRES"}) {
    // The handler is registered before the click because the search window is modal and holds the
    // click until it closes. It runs later than this line, so it takes the name by value.
    host.on_modal<frmSearch>([name](frmSearch& s) {
      s.txtSearch.SetText(name);
      s.cmdLP_RefreshGrid.user_click();
      ASSERT_GE(s.rptSearch.Rows().Count(), 1);
      s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
      s.cmdClose.user_click();
    });
    f.cmdF_Fabricante.user_click();
  }
  ASSERT_EQ(f.cboF_Fabricante.ListCount(), 4);
  // The key stands at the end of the entry, behind 200 spaces that push it out of sight in the
  // combo box. The panel can then read the key back from the text, so the padding must not be
  // shortened or trimmed.
  EXPECT_EQ(f.cboF_Fabricante.Text(), "03 - FAB TRES" + std::string(200, ' ') + "F3");
  // Removing takes out the chosen entry, the last one added, and the choice moves to the new last
  // one. FAB UM stays in the list twice, which the table must not count double.
  f.cmdF_Fabricante_Rem.user_click();  // FAB TRES, sold nothing of its own anyway
  EXPECT_EQ(f.cboF_Fabricante.ListIndex(), 2);
  f.dtpF_L3_Inicio.SetValue(at(2024, 5, 1));
  f.cmdF_L3_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_L3, F::kL3Fabricante), "02 - FAB DOIS;01 - FAB UM;");
  // FAB UM: 50 own; PX's 200 shared 10 of 40 of its sheet's cost; bought 30 in, 5 issued.
  EXPECT_EQ(cells(f.rptF_L3, F::kL3Direto), "220,00;50,00;");
  // Of PX's 200, FAB DOIS gets 30/40, which is 150, and FAB UM 10/40, which is 50. PX itself
  // belongs to FAB DOIS, so the same 200 is also in its direct column along with 20 from N4.
  EXPECT_EQ(cells(f.rptF_L3, F::kL3Indireto), "150,00;50,00;");
  EXPECT_EQ(cells(f.rptF_L3, F::kL3Total), "370,00;100,00;");
  EXPECT_EQ(cells(f.rptF_L3, F::kL3Compra), "0,00;35,00;");
  // The import orders, per currency by key: 100.05 cut to cents; FAB DOIS has no dollars.
  EXPECT_EQ(f.rptF_L3.Columns().Find(6)->Caption(), "Compras em DOLAR");
  EXPECT_TRUE(f.rptF_L3.Columns().Find(6)->Visible());
  EXPECT_EQ(f.rptF_L3.Columns().Find(7)->Caption(), "Compras em EURO");
  EXPECT_FALSE(f.rptF_L3.Columns().Find(8)->Visible());
  // The columns from 6 on are given out to the currencies in key order, and those not needed stay
  // hidden. The dollar amount for FAB UM is 10 x 10.005 = 100.05; the 1000 of the order that is no
  // import is missing.
  EXPECT_EQ(cells(f.rptF_L3, 6), "0,00;US$ 100,05;");
  EXPECT_EQ(cells(f.rptF_L3, 7), "€ 3,00;€ 7,50;");
  // The chart of the row chosen: billing, purchases and their difference.
  f.rptF_L3.user_select(f.rptF_L3.Rows().Row(1));
  EXPECT_EQ(f.chartF_L3.Title(), "01 - FAB UM");
  EXPECT_EQ(f.chartF_L3.Subtitle(), "Período: 01/05/2024 a 15/05/2024");
  ASSERT_EQ(f.chartF_L3.SeriesCount(), 3);
  EXPECT_EQ(f.chartF_L3.Series(0).name, "Faturamento Total");
  EXPECT_EQ(f.chartF_L3.Series(2).name, "Margem Bruta");
  // The margin is the total billing of 100 less the purchases of 35. The import orders are in
  // other currencies and do not enter into it.
  EXPECT_EQ(f.chartF_L3.Series(2).points.at(0).value, 65);
  // The billing page's refresh does not reach the panel.
  f.cboF_Fabricante.RemoveItem(1);
  // What remains is the second FAB UM entry. The table keeps its two rows through the page's
  // general refresh and follows the shorter list only after the panel's own button is clicked.
  f.cboF_Fabricante.RemoveItem(0);
  f.cmdFaturamento_Refresh.user_click();
  EXPECT_EQ(f.rptF_L3.Records().Count(), 2);
  f.cmdF_L3_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_L3, F::kL3Fabricante), "01 - FAB UM;");
}

}  // namespace
}  // namespace custom

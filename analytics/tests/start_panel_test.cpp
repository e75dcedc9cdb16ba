// The personal start panel: its rules (greeting, periods, keyed entries, columns), the monthly
// chart builders, the frame's opening, tabs, timers and seller choice, the sales orders and
// billing panels with their filters, and the message board.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "analytics/screens/start_panel/Cls_Charts.h"
#include "analytics/screens/start_panel/frmResumo.h"
#include "analytics/screens/start_panel/frmResumo_Mensagens.h"
#include "analytics/screens/start_panel/start_panel_install.h"
#include "analytics/start_panel/maker_analysis.h"
#include "analytics/start_panel/panel_rules.h"
#include "analytics/start_panel/seller_goals.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "shell/menu/main_window_hooks.h"

namespace analytics::start_panel {
namespace {

// Parts left out are zero, so at(2024, 5, 2) is midnight at the start of that day. Tests that care
// about the time of day, such as those on the end of a period, have to give it.
vb::DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return vb::DateTime::from_parts(y, mo, d, h, mi, s);
}

// --- Rules without the database --------------------------------------------------------------

TEST(StartPanelRulesTest, GreetingByTheHour) {
  // The rows stand on both sides of each change: 11:59:59 is still morning and 12:00:00 afternoon,
  // 17:59:59 still afternoon and 18:00:00 evening. Moving a limit by one second breaks a row.
  const struct {
    int h, m, s;
    const char* greeting;
  } cases[] = {{0, 0, 0, "Bom Dia, "},      {11, 59, 59, "Bom Dia, "}, {12, 0, 0, "Boa Tarde, "},
               {17, 59, 59, "Boa Tarde, "}, {18, 0, 0, "Boa Noite, "}, {23, 59, 0, "Boa Noite, "}};
  for (const auto& c : cases)
    EXPECT_EQ(greeting(at(2024, 5, 2, c.h, c.m, c.s)), c.greeting) << c.h << ":" << c.m;
}

TEST(StartPanelRulesTest, PeriodChoicesClampMonthsAndKeepTheTime) {
  // Going back by months keeps the day number unless the target month is too short, and then takes
  // its last day: 31 May less 3 months would be 31 February, so it gives 29 February 2024, and 29
  // February 2024 less 12 months gives 28 February 2023. Going back by days is plain counting: 1
  // March 2024 less 30 days is 31 January, as February has 29 days. The time of day is kept in
  // both.
  const struct {
    const char* choice;
    vb::DateTime now, start;
  } cases[] = {
      {"Hoje", at(2024, 5, 2, 14, 30, 10), at(2024, 5, 2, 14, 30, 10)},
      {"Últimos 3 meses", at(2024, 5, 31, 10), at(2024, 2, 29, 10)},
      {"Últimos 6 meses", at(2024, 8, 31, 9), at(2024, 2, 29, 9)},
      {"Últimos 12 meses", at(2024, 2, 29), at(2023, 2, 28)},
      {"Últimos 30 dias", at(2024, 3, 1, 8), at(2024, 1, 31, 8)},
      {"Últimos 7 dias", at(2024, 5, 2, 16), at(2024, 4, 25, 16)},
  };
  for (const auto& c : cases) {
    const std::optional<PeriodDates> d = period_dates(c.choice, c.now);
    // ASSERT rather than EXPECT, because the next lines dereference the optional and must not run
    // when it is empty.
    ASSERT_TRUE(d) << c.choice;
    EXPECT_EQ(d->start, c.start) << c.choice;
    EXPECT_EQ(d->end, c.now) << c.choice;
  }
  // A combo with nothing chosen gives an empty text, which yields no period at all rather than a
  // default one.
  EXPECT_FALSE(period_dates("", at(2024, 5, 2)));
}

TEST(StartPanelRulesTest, KeyedEntriesGroupChoicesAndColumns) {
  // A combo entry carries its key inside its own text: keyed_entry joins caption and key, and
  // entry_key gets the key back from the text. The entry for all sellers has an empty key, which
  // the filters take as no restriction.
  EXPECT_EQ(entry_key(keyed_entry("JOAO", "010010000001"), kSellerKeyLength), "010010000001");
  EXPECT_EQ(entry_key(keyed_entry(kAll, ""), kSellerKeyLength), "");
  EXPECT_EQ(Cls_Charts::style_name(keyed_entry("Pós-Moderna", "Postmodern")), "Postmodern");
  // The list index decides first and the text second: -1 is no choice, 1 is the entry for sellers
  // without a group, and from 2 on the text is a group's name, with the blanks around it removed.
  EXPECT_EQ(group_choice(-1, "").kind, GroupChoice::None);
  EXPECT_EQ(group_choice(1, kNoGroup).kind, GroupChoice::NoGroup);
  EXPECT_EQ(group_choice(2, " NORTE ").name, "NORTE");
  // The figures fit unit = (width - 200) / 2, column = unit - 120 and full = 2 * unit - 180. For
  // 15075 the unit is 7437.5, rounded to 7438, which gives 7318 and 14696. The unit is also the
  // left edge of the right-hand column, as the resize test shows.
  const Columns design = columns_for(15075);
  EXPECT_EQ(design.unit, 7438);
  EXPECT_EQ(design.column, 7318);
  EXPECT_EQ(design.full, 14696);
  const Columns wide = columns_for(40000);
  EXPECT_EQ(wide.unit, 19900);
  EXPECT_EQ(wide.column, 19780);
  EXPECT_EQ(wide.full, 39620);
}

TEST(StartPanelRulesTest, StyleListsChooseTheirDefaults) {
  ui::Form host_form("host");
  ui::ComboBox looks(&host_form, "looks"), palettes(&host_form, "palettes");
  Cls_Charts::Load_Combo_Aparencia(looks);
  Cls_Charts::Load_Combo_Paleta(palettes);
  EXPECT_EQ(looks.ListCount(), 3);
  EXPECT_EQ(Cls_Charts::style_name(looks.Text()), "Nature");
  EXPECT_EQ(palettes.ListCount(), 31);
  // The index counts from 0, so the default palette is the nineteenth entry. Adding or sorting
  // palettes moves it, which is why the name is checked as well.
  EXPECT_EQ(palettes.ListIndex(), 18);
  EXPECT_EQ(Cls_Charts::style_name(palettes.Text()), "Postmodern");
}

TEST(StartPanelRulesTest, GoalRowsOfAWednesdayInMay) {
  // With 10,000 in each month and 120,000 for the year, the longer rows are simple sums: three
  // months make 30,000 and six make 60,000. The week's 2,307.69 is 120,000 / 52 to the cent.
  SellerGoals goals;
  goals.months.fill(10000);
  goals.annual = 120000;
  const std::array<GoalRow, 5> rows = goal_rows(at(2024, 5, 15, 10), goals);
  // 15 May 2024 is a Wednesday, the third of six working days: 50%. Month and quarter count today
  // as gone: 15 of 31 days is 48.39%, and 30 + 15 = 45 of 91 is 49.45%. Half-year and year count
  // the days passed since 1 January over a span one day shorter: 135 of 181 is 74.59%, and 135 of
  // 365 is 36.99%.
  const struct {
    double goal, share;
    vb::DateTime first;
  } expected[] = {{2307.69, 50, at(2024, 5, 12)},
                  {10000, 48.39, at(2024, 5, 1)},
                  {30000, 49.45, at(2024, 4, 1)},
                  {60000, 74.59, at(2024, 1, 1)},
                  {120000, 36.99, at(2024, 1, 1)}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(rows[i].goal, expected[i].goal) << rows[i].name;
    // The expected shares are written with two decimals, so the comparison allows half a unit of
    // the second one.
    EXPECT_NEAR(rows[i].time_share, expected[i].share, 0.005) << rows[i].name;
    EXPECT_EQ(rows[i].first_day, expected[i].first) << rows[i].name;
  }
  GoalRow week = rows[0];
  week.achieved = 1500;
  EXPECT_DOUBLE_EQ(week.achieved_share(), 1500 / 2307.69 * 100);
  // The projection carries the pace so far to the end of the period: 1,500 sold in 50% of the time
  // becomes 3,000. That is about 130% of 2,307.69, hence the indicator 1.
  EXPECT_DOUBLE_EQ(week.projected(), 3000);
  EXPECT_EQ(week.indicator(), 1);
  // The week begins on Sunday, before its six working days: nothing of it has gone by yet.
  EXPECT_EQ(goal_rows(at(2024, 5, 12), goals)[0].time_share, 0);
  // Monday is the first of the six working days and counts as gone: 1 / 6 is 16.67%.
  EXPECT_NEAR(goal_rows(at(2024, 5, 13), goals)[0].time_share, 16.67, 0.005);
  // 1 January: the half-year and the year have not begun; their projection is what was sold.
  const std::array<GoalRow, 5> new_year = goal_rows(at(2025, 1, 1), goals);
  EXPECT_EQ(new_year[4].time_share, 0);
  // On the last day of a quarter its share is complete: 31 + 29 + 31 = 91 of 91 days.
  EXPECT_NEAR(goal_rows(at(2024, 3, 31), goals)[2].time_share, 100, 1e-9);
  // The neutral band runs from 99% to 101% of the goal with both ends inside it. With a goal of
  // 100 and a time share of 100, the projection equals what was achieved, so each row sets the
  // projected share directly.
  const struct {
    double projected_share;
    int indicator;
  } marks[] = {{98.99, -1}, {99, 0}, {101, 0}, {101.01, 1}};
  for (const auto& m : marks) {
    GoalRow r;
    r.goal = 100;
    r.time_share = 100;
    r.achieved = m.projected_share;
    EXPECT_EQ(r.indicator(), m.indicator) << m.projected_share;
  }
}

// --- With the database -----------------------------------------------------------------------

class StartPanelTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // The session is process-wide state, so it is cleared before the base class prepares it;
    // otherwise values of an earlier test could reach this one. The user name comes after sign_in
    // so that the greetings read "ANA".
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().UserName = "ANA";
    // Expected texts throughout rest on this moment, Wednesday 15 May 2024 at 14:05:59: the
    // afternoon greeting, "14:05" in the update captions, the ages in days and the reminder due at
    // 14:05. The test's connection and the session's are both pinned, so that dates taken in SQL
    // agree with those taken in code. The session's connection is needed here, hence the place
    // after sign_in.
    clock = std::make_unique<voq::test::ClockPin>(
        at(2024, 5, 15, 14, 5, 59),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    // Three movement types cover the cases the panels tell apart: V is a sale, D a return, and R
    // neither of the two, although it also issues an invoice.
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
        " moty_gera_nota) VALUES ('V', 'V', 'VENDA', 1, 0, 1), ('D', 'D', 'DEVOLUCAO', 0, 1, 1),"
        " ('R', 'R', 'REMESSA', 0, 0, 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('PA', 'A1', "
        "'PARAFUSO'),"
        " ('PB', 'B1', 'PORCA');");
    // S1 belongs to the group NORTE and S2 to none, so one pair of sellers serves both the named
    // group and the no-group filter. Neither may change the seller until a test sets
    // sell_free_metas.
    seller("S1", "joao", "NORTE", false);
    seller("S2", "maria", nullptr, false);
    customer("01000001", "ALFA", "S1");
    customer("01000002", "BETA", "S2");
  }
  void TearDown() override {
    // The windows go first, while the session, the connections and the pinned clock are still
    // there for whatever their unloading does. The pin is released next, because it was given
    // pointers to connections that the base class is about to clean up.
    Forms().unload<frmResumo>();
    Forms().unload<frmResumo_Mensagens>();
    clock.reset();
    SessionTest::TearDown();
  }
  // Employee and Seller share one key, which lets a user bound to an employee find his seller. A
  // null group is stored as NULL, not as an empty text.
  void seller(const char* key, const char* alias, const char* group, bool free) {
    conn().execute("INSERT INTO Employee (empl_pkey, empl_desc) VALUES ($1, $2)",
                   {db::Value(key), db::Value(alias)});
    conn().execute(
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_grupo, sell_free_metas) VALUES ($1, $2,"
        " $3, $4)",
        {db::Value(key), db::Value(alias), group ? db::Value(group) : db::Value(),
         db::Value(free ? 1 : 0)});
  }
  void customer(const char* key, const char* alias, const char* seller) {
    // The customer code is the key from its third character on: '01000001' gets the code '000001'.
    // The casts give $1 one type for its two uses.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_sell_fkey) VALUES ($1::text,"
        " SUBSTRING($1::text FROM 3), $2, $3)",
        {db::Value(key), db::Value(alias), db::Value(seller)});
  }
  // An order of one item.
  void order(const char* key, const char* cust, const char* seller, const char* when,
             const char* moty, const char* product, const char* qty, const char* cancelled,
             const char* price) {
    // The header value is the full quantity times the price and ignores the cancelled part. An
    // order of 10 with 2 cancelled at 12.50 has 125.00 here, while the panels are expected to show
    // 100.00, so a figure read from the header would be noticed.
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
        " vivi_regi_date, vivi_moty_fkey, vivi_valu, vivi_ipi_valo) VALUES ($1, $1, $2, $3,"
        " $4::timestamp, $5, $6::numeric * $7::numeric, 0)",
        {db::Value(key), db::Value(cust), db::Value(seller), db::Value(when), db::Value(moty),
         db::Value(qty), db::Value(price)});
    // Bar code and description are copied from the product through the SELECT. An unknown product
    // key therefore inserts no item and raises no error, and the order is left without lines.
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_total, seli_qty_cancelado, seli_unit_pric, seli_prod_bar__code,"
        " seli_prod_desc) SELECT $1::text || '-1', $1, $2, $3::numeric, $3::numeric, $4::numeric,"
        " $5::numeric, prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $2",
        {db::Value(key), db::Value(product), db::Value(qty), db::Value(cancelled),
         db::Value(price)});
  }
  // The default status "4" is the one the panels count as issued; one test passes another to have
  // an invoice left out. A null seller leaves the invoice without one, which matters when
  // filtering by the invoice's own seller.
  void invoice(const char* key, const char* cust, const char* seller, const char* when,
               const char* moty, const char* product, const char* qty, const char* price,
               const char* status = "4") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_prod_valu) VALUES ($1, $1,"
        " $2, $3, $4::timestamp, $5, $6, $7::numeric * $8::numeric)",
        {db::Value(key), db::Value(cust), seller ? db::Value(seller) : db::Value(), db::Value(when),
         db::Value(moty), db::Value(status), db::Value(qty), db::Value(price)});
    // The item gets no bar code or description, unlike the items of order(). The detailed list of
    // other invoices therefore shows "[]-[]" for it.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric) VALUES ($1::text || '-1', $1, $2, $3::numeric, $4::numeric)",
        {db::Value(key), db::Value(product), db::Value(qty), db::Value(price)});
  }
  // Each call writes all four columns, so leaving out the employee also removes an earlier binding
  // to one. The row is that of Session().UserKey, which must already exist or the UPDATE changes
  // nothing. The tests call this before showing the window, whose tabs come from these flags.
  void user_tabs(bool sales, bool billing, bool purchases = false, const char* employee = nullptr) {
    conn().execute(
        "UPDATE VOQ_User SET cuse_bom_dia_vendas = $2, cuse_bom_dia_faturamento = $3,"
        " cuse_bom_dia_compras = $4, cuse_empl_fkey = $5 WHERE cuse_pkey = $1",
        {db::Value(Session().UserKey), db::Value(sales ? 1 : 0), db::Value(billing ? 1 : 0),
         db::Value(purchases ? 1 : 0), employee ? db::Value(employee) : db::Value()});
  }
  // Shows the window without running its opening timer, so captions, tabs and combos are ready but
  // the panels are still empty.
  frmResumo& opened() {
    frmResumo& f = Forms().get<frmResumo>();
    f.Show();
    return f;
  }
  // The panel on screen, its first fill run.
  frmResumo& filled() {
    frmResumo& f = opened();
    // The test loop does not run timers by itself here; firing tmrAbrir stands for the first turn
    // of the loop after the window is shown.
    host.fire(f.tmrAbrir);
    return f;
  }
  // Writes a series as "argument=value " pairs with the value in whole hundredths, cut and not
  // rounded: 7.99 appears as 799. Each pair ends in a blank, also the last one, so expected texts
  // must end in one too.
  static std::string points(const ui::Chart& chart, int series) {
    std::string out;
    for (const ui::ChartPoint& p : chart.Series(series).points)
      out += p.argument + "=" + std::to_string(static_cast<long long>(p.value * 100)) + " ";
    return out;
  }
  // Joins one column over all records, each text followed by ";", so a single comparison checks
  // the number of rows, their order and their displayed format. An empty grid gives an empty text.
  static std::string cells(ui::ReportControl& grid, int column) {
    std::string out;
    for (int i = 0; i < grid.Records().Count(); ++i)
      out += grid.Records().Record(i).Item(column).display_text() + ";";
    return out;
  }

  voq::test::UserFolders folders;  // the layout kept per user goes to a folder of the test's
  // Held by pointer because it can be made only after sign_in and must go before the base class
  // tears down.
  std::unique_ptr<voq::test::ClockPin> clock;
  ui_test::TestHost host;
};

TEST_F(StartPanelTest, SalesChartFillsEmptyMonthsCountsWhatIsNotCancelledAndTotalsTheTitle) {
  // Net of the cancelled part this is 8 * 12.50 = 100.00. It lies before 15 March, so the first
  // chart must leave it out and the one over the whole of March must count it.
  order("O1", "01000001", "S1", "2024-03-10 09:00", "V", "PA", "10", "2", "12.50");  // 100.00
  order("O2", "01000001", "S1", "2024-05-31 23:30", "V", "PA", "1", "0", "7.999");   // cut 7.99
  order("O3", "01000001", "S1", "2024-05-02", "R", "PA", "5", "0", "100");           // no sale
  order("O4", "01000001", "S1", "2024-06-01", "V", "PA", "5", "0", "100");           // after
  ui::Form host_form("host");
  ui::Chart chart(&host_form, "chart");
  PanelFilters all;
  // The end is given as 08:00 on 31 May, yet O2 at 23:30 that day is expected to count: the
  // condition widens the end to the whole day.
  const Condition where =
      frmResumo::sales_chart_condition(all, at(2024, 3, 15, 10), at(2024, 5, 31, 8));
  // The condition chooses the rows, while the two dates choose the months drawn. That is how March
  // and April appear with zero although no row of theirs passes.
  Cls_Charts().Chart_Ven_Mes_Barras_Linhas(chart, where, "Período: x", at(2024, 3, 15),
                                           at(2024, 5, 31), 0);
  EXPECT_EQ(points(chart, 0), "mar/2024=0 abr/2024=0 mai/2024=799 ")
      << "the 15th of March starts the period; the end day counts to its last second";
  EXPECT_EQ(chart.Title(), "Venda Mensal (TOTAL: R$ 7,99)");
  EXPECT_EQ(chart.Subtitle(), "Período: x");
  const Condition march = frmResumo::sales_chart_condition(all, at(2024, 3, 1), at(2024, 3, 31));
  Cls_Charts().Chart_Ven_Mes_Barras_Linhas(chart, march, "", at(2024, 3, 1), at(2024, 3, 31), 0);
  EXPECT_EQ(points(chart, 0), "mar/2024=10000 ");
  // A reversed month range leaves the chart as it was.
  Cls_Charts().Chart_Ven_Mes_Barras_Linhas(chart, march, "", at(2024, 4, 1), at(2024, 3, 1), 0);
  EXPECT_EQ(points(chart, 0), "mar/2024=10000 ");
  // A key that tries to break out of its quotes is only a value.
  PanelFilters odd;
  odd.seller = "x' OR '1'='1";
  Cls_Charts().Chart_Ven_Mes_Barras_Linhas(
      chart, frmResumo::sales_chart_condition(odd, at(2024, 3, 1), at(2024, 3, 31)), "",
      at(2024, 3, 1), at(2024, 3, 31), 0);
  EXPECT_EQ(points(chart, 0), "mar/2024=0 ");
}

TEST_F(StartPanelTest, BillingChartNetsReturnsAndItsKindsStyleTheSeries) {
  invoice("N1", "01000001", "S1", "2024-01-10", "V", "PA", "10", "100");   // 1000.00
  invoice("N2", "01000001", "S1", "2024-01-20", "D", "PA", "1.5", "100");  // 150.00
  invoice("N3", "01000002", "S2", "2024-02-05", "V", "PB", "2", "10");
  ui::Form host_form("host");
  ui::Chart chart(&host_form, "chart");
  PanelFilters all;
  const Condition where = frmResumo::billing_condition(all, at(2024, 1, 1), at(2024, 2, 29), false);
  Cls_Charts().Chart_Fat_Mes_Barras_Linhas(chart, where, "", at(2024, 1, 1), at(2024, 2, 29), 0,
                                           false);
  EXPECT_EQ(points(chart, 0), "jan/2024=100000 fev/2024=2000 ");
  EXPECT_EQ(points(chart, 1), "jan/2024=15000 fev/2024=0 ");
  EXPECT_EQ(points(chart, 2), "jan/2024=85000 fev/2024=2000 ");
  EXPECT_EQ(chart.Title(), "Faturamento Mensal - Valores (TOTAL: R$ 870,00)");
  // In the first kind the sales are bars without labels and the net is a line drawn over them.
  EXPECT_EQ(chart.Series(0).type, ui::chartBar);
  EXPECT_FALSE(chart.Series(0).labels_visible);
  EXPECT_EQ(chart.Series(2).type, ui::chartLine);
  EXPECT_EQ(chart.ValueAxisFormat(), "Currency");
  // The pie of the net months sets the largest slice apart; units count quantities.
  Cls_Charts().Chart_Fat_Mes_Barras_Linhas(chart, where, "", at(2024, 1, 1), at(2024, 2, 29), 4,
                                           true);
  // Units are net as well: 10 sold - 1.5 returned + 2 sold = 10.50.
  EXPECT_EQ(chart.Title(), "Faturamento Mensal - Unidades (TOTAL: 10,50)");
  EXPECT_EQ(chart.Series(2).type, ui::chartPie);
  // Point 0 is January, with 8.5 net units against February's 2.
  EXPECT_EQ(chart.Series(2).exploded_point, 0);
  // On the invoice's seller with the group of that seller: only S2's invoice, whose seller has
  // no group.
  PanelFilters no_group;
  // Index 1 is the entry for sellers without a group. With on_invoice set, the group is that of
  // the seller on the invoice and not of the customer's.
  no_group.group_index = 1;
  no_group.on_invoice = true;
  Cls_Charts().Chart_Fat_Mes_Barras_Linhas(
      chart, frmResumo::billing_condition(no_group, at(2024, 1, 1), at(2024, 2, 29), false), "",
      at(2024, 1, 1), at(2024, 2, 29), 0, false);
  EXPECT_EQ(points(chart, 2), "jan/2024=0 fev/2024=2000 ");
}

TEST_F(StartPanelTest, TheOpeningShowsTheUsersTabsAndSellerAndFillsOnlyOnceShown) {
  // With a single message stored, the caption is certain whichever message the window picks.
  conn().execute("INSERT INTO Mensagens (mens_desc, mens_autor) VALUES ('Persistir', 'Autor')");
  // The user is bound to S1, who is not free to choose, so both seller combos must open on him and
  // the choice must be locked.
  user_tabs(true, true, false, "S1");
  order("O1", "01000001", "S1", "2024-05-15 08:00", "V", "PA", "1", "0", "10");
  frmResumo& f = opened();
  EXPECT_EQ(f.Caption(), "Boa Tarde, ANA");
  EXPECT_EQ(f.lblMensagem.Caption(), "\"Persistir\" (Autor)");
  EXPECT_TRUE(f.tabRes.TabVisible(frmResumo::kVendas));
  EXPECT_TRUE(f.tabRes.TabVisible(frmResumo::kFaturamento));
  EXPECT_FALSE(f.tabRes.TabVisible(frmResumo::kCompras));
  // His own seller, not to be changed without the flag.
  EXPECT_EQ(entry_key(f.cboSeller_Vendas.Text(), kSellerKeyLength), "S1");
  EXPECT_EQ(f.cboSeller_Faturamento.ListIndex(), f.cboSeller_Vendas.ListIndex());
  EXPECT_FALSE(f.cboSeller_Vendas.Enabled());
  // Index 1 is the no-group entry, so the groups found among the sellers begin at 2.
  EXPECT_EQ(f.cboGrupoVendedor.List(2), "NORTE");
  // Nothing is read for the panels until the window is on screen and the loop runs the fill.
  EXPECT_EQ(f.rptL1.Records().Count(), 0);
  EXPECT_TRUE(f.panVendas_Update.Caption().empty());
  host.fire(f.tmrAbrir);
  // The panel's state label is added to a failure because a panel that cannot be filled writes its
  // error there.
  EXPECT_EQ(f.rptL1.Records().Count(), 1) << f.lblL1_Estado.Caption();
  EXPECT_EQ(f.panVendas_Update.Caption(), "Painel atualizado às 14:05");
  // The opening timer stops itself after one run; otherwise the first fill would be repeated at
  // each of its intervals.
  EXPECT_FALSE(host.running(f.tmrAbrir));
  // Two ticks refresh nothing; the third refreshes the tab on view.
  order("O2", "01000001", "S1", "2024-05-15 09:00", "V", "PA", "1", "0", "20");
  // O2 was inserted after the fill, so it can appear only through a new read. The timer counts its
  // ticks in its own Tag, and on the third it refreshes and sets the count back to "0".
  host.fire(f.tmrVendas);
  host.fire(f.tmrVendas);
  EXPECT_EQ(f.rptL1.Records().Count(), 1);
  host.fire(f.tmrVendas);
  EXPECT_EQ(f.rptL1.Records().Count(), 2);
  EXPECT_EQ(f.tmrVendas.Tag(), "0");
}

TEST_F(StartPanelTest, TheTabOnViewComesBackForTheSameUser) {
  user_tabs(true, true);
  frmResumo& f = filled();
  f.tabRes.user_select_tab(frmResumo::kFaturamento);
  f.cmdFechar.user_click();
  frmResumo& g = opened();
  EXPECT_EQ(g.tabRes.Tab(), frmResumo::kFaturamento);
  // Another user starts on the first tab.
  g.cmdFechar.user_click();
  // The order matters: user_tabs updates the row of Session().UserKey, so the key must be switched
  // and the new user added before it. Otherwise it would change the first user's row or none.
  Session().UserKey = "0000000002";
  add_user({.key = "0000000002", .alias = "BETO", .name = "Beto"});
  user_tabs(true, true);
  EXPECT_EQ(opened().tabRes.Tab(), frmResumo::kVendas);
}

// The desktop reports the containers' widths and the window's new size: the tab on view takes
// its two columns at once and again on the follow-up pass; the other tab follows when chosen.
TEST_F(StartPanelTest, AResizeLaysThePanelsOutInTwoColumnsOfTheContainersWidth) {
  user_tabs(true, true);
  frmResumo& f = filled();
  struct Placed {
    const ui::Frame& panel;
    int left, width;
  };
  // Compares only left edge and width, since the layout works across and not down, and names the
  // panel in a failure.
  const auto expect = [](std::initializer_list<Placed> panels) {
    for (const Placed& p : panels) {
      EXPECT_EQ(p.panel.Left(), p.left) << p.panel.Name();
      EXPECT_EQ(p.panel.Width(), p.width) << p.panel.Name();
    }
  };
  // As designed, before the desktop told any size.
  expect({{f.grpV_L0, 60, 14696}, {f.grpV_L1, 60, 7318}, {f.grpV_R1, 7438, 7318}});
  // Top and height are noted before the resize so that the later check can show they are not
  // scaled with the width.
  EXPECT_EQ(f.grpV_R3.Top(), 14823);
  EXPECT_EQ(f.grpV_R3.Height(), 4455);

  // The container reports its width before the window reports its size, because the panels follow
  // the container's 40000 and not the window's 40300. That gives the unit 19900, the column 19780
  // and the full width 39620.
  f.rszResizer_Vendas.host_placed(0, 840, 40000, 6255);
  f.host_resized(40300, 9000);
  expect({{f.grpV_L0, 60, 39620},
          {f.grpV_L2, 60, 19780},
          {f.grpV_R2, 19900, 19780},
          {f.grpV_R4, 60, 39620},
          {f.grpF_R2, 7438, 7318}});
  EXPECT_EQ(f.grpV_R3.Top(), 14823);
  // One resize, two passes: the follow-up pass stops its timer.
  ASSERT_TRUE(host.running(f.tmrResize));
  // Running the follow-up pass must also stop the timer, or the layout would be repeated without
  // end.
  host.fire(f.tmrResize);
  EXPECT_FALSE(host.running(f.tmrResize));

  // The billing tab lays itself out on the pass after its choice.
  f.rszResizer_Faturamento.host_placed(0, 840, 20000, 6255);
  f.tabRes.user_select_tab(frmResumo::kFaturamento);
  ASSERT_TRUE(host.running(f.tmrResize));
  host.fire(f.tmrResize);
  expect({{f.grpF_L1, 60, 19620},
          {f.grpF_L2, 60, 9780},
          {f.grpF_R2, 9900, 9780},
          {f.grpV_R2, 19900, 19780}});

  // Too narrow for two columns: the widths stay.
  f.rszResizer_Faturamento.host_placed(0, 840, 300, 6255);
  f.host_resized(600, 9000);
  EXPECT_EQ(f.grpF_R2.Width(), 9780);

  // Maximised, the window keeps the size the desktop gives; restored, it takes its own.
  EXPECT_FALSE(f.normal_bounds());
  f.host_window_state(ui::vbNormal);
  ASSERT_TRUE(f.normal_bounds());
  EXPECT_EQ(f.normal_bounds()->left + f.normal_bounds()->top, 0);
  EXPECT_EQ(f.normal_bounds()->width, 15240);
  EXPECT_EQ(f.normal_bounds()->height, 9000);
}

TEST_F(StartPanelTest, AUserWithoutTabsIsToldAndTheOtherTabsReturnToSales) {
  user_tabs(false, false);
  // Answers to message boxes are queued before the action that raises them, because the box opens
  // inside that call and needs its answer at once.
  host.answer(kNoTabs, ui::vbOK);
  // Calls Show directly rather than opened(): the window unloads itself during the call, so a
  // returned reference would point to a form that no longer exists.
  Forms().get<frmResumo>().Show();
  EXPECT_EQ(Forms().find<frmResumo>(), nullptr);

  // The purchases flag makes its tab visible, but choosing it brings a message and puts the sales
  // tab back on view.
  user_tabs(true, false, true);
  frmResumo& f = filled();
  host.answer(kNotYet, ui::vbOK);
  f.tabRes.user_select_tab(frmResumo::kCompras);
  EXPECT_EQ(f.tabRes.Tab(), frmResumo::kVendas);
}

TEST_F(StartPanelTest, OrdersPanelViewsFiltersAndNetAveragePrice) {
  user_tabs(true, false, false, "S1");
  // The flag is set before the window opens; it is what enables the seller combo checked below.
  conn().execute("UPDATE Seller SET sell_free_metas = 1 WHERE sell_pkey = 'S1'");
  order("O1", "01000001", "S1", "2024-05-10", "V", "PA", "10", "5", "4");  // net 5 × 4
  order("O2", "01000002", "S2", "2024-05-11", "V", "PB", "3", "0", "10");  // 30, no group
  order("O3", "01000002", "S2", "2024-05-12", "R", "PB", "9", "0", "10");  // not a sale
  frmResumo& f = filled();
  EXPECT_TRUE(f.cboSeller_Vendas.Enabled());
  // The date comes before the seller because choosing a seller refreshes the tab, and that refresh
  // must already read the period from 1 May.
  f.dtpL1_Inicio.SetValue(at(2024, 5, 1));
  f.cboSeller_Vendas.user_select(0);  // "<TODOS>": refreshes the tab and copies the seller
  EXPECT_EQ(f.cboSeller_Faturamento.ListIndex(), 0);
  EXPECT_EQ(cells(f.rptL1, 1), "O2;O1;");
  EXPECT_EQ(f.rptL1.Records().Record(0).Item(4).display_text(), "R$ 30,00");
  f.optL1_TopN.user_click();
  // The view by product ranks by sales value: PORCA with 30.00 comes before PARAFUSO with 5 * 4.00
  // = 20.00.
  EXPECT_EQ(cells(f.rptL1, 0), "B1-PORCA;A1-PARAFUSO;");
  // The average price is the sales value over the quantity sold, both net of cancellations.
  EXPECT_EQ(cells(f.rptL1, 2), "R$ 10,00;R$ 4,00;");
  // Shares of the listed total of 50.00: 30 is 60% and 20 is 40%.
  EXPECT_EQ(cells(f.rptL1, 4), "60,00%;40,00%;");
  // "<SEM GRUPO>": the orders of sellers without a group only.
  f.cboGrupoVendedor.SetListIndex(1);
  f.optL1_Sintetico.user_click();
  EXPECT_EQ(cells(f.rptL1, 1), "O2;");
  // A reversed period lists nothing, without a message.
  f.dtpL1_Inicio.SetValue(at(2024, 6, 1));
  f.cmdL1_Refresh.user_click();
  EXPECT_EQ(f.rptL1.Records().Count(), 0);
}

TEST_F(StartPanelTest, BillingPanelRefusesBadPeriodsAndUnitsWithoutAProduct) {
  user_tabs(false, true);
  frmResumo& f = filled();
  // Without the sales tab the window opens on the first tab the user does have.
  EXPECT_EQ(f.tabRes.Tab(), frmResumo::kFaturamento);
  EXPECT_EQ(f.chartF_L1.SeriesCount(), 3);
  // The title is kept so that the refused refresh can be seen to leave the old chart in place
  // rather than an empty one.
  const std::string before = f.chartF_L1.Title();
  // 16 May is one day after the pinned today, which turns the period round.
  f.dtpF_L1_Inicio.SetValue(at(2024, 5, 16));
  host.answer(kBadPeriod, ui::vbOK);
  f.cmdF_L1_Refresh.user_click();
  EXPECT_EQ(f.chartF_L1.Title(), before);
  // A valid start is put back so that the next message can come only from the missing product.
  f.dtpF_L1_Inicio.SetValue(at(2024, 5, 1));
  host.answer(kUnitsNeedProduct, ui::vbOK);
  f.optF_L1_Chart_Uni.user_click();
  // The refused click on units puts the option back on values, so the option shown and the chart
  // stay in step.
  EXPECT_TRUE(f.optF_L1_Chart.Value());
  // The invoice-seller switch warns only when turned on.
  host.answer(kInvoiceSellerWarning, ui::vbOK);
  // Two clicks but a single queued answer: the first turns the switch on and brings the warning,
  // the second turns it off and must ask nothing.
  f.chkVendedorNota.user_click();
  f.chkVendedorNota.user_click();
}

TEST_F(StartPanelTest, AFailingPanelSaysSoInItsPlaceAndTheOthersStillFill) {
  user_tabs(true, false);
  order("O1", "01000001", "S1", "2024-05-15 08:00", "V", "PA", "1", "0", "10");
  // Renaming a table that the order list reads makes that one query fail, while the queries of the
  // other panels do not need it.
  conn().execute("ALTER TABLE Installmenting RENAME TO Installmenting_away");
  frmResumo& f = filled();
  // rfind with position 0 tests that the caption starts with the failure text; what follows it may
  // vary.
  EXPECT_EQ(f.lblL1_Estado.Caption().rfind(kPanelFailed, 0), 0u) << f.lblL1_Estado.Caption();
  EXPECT_EQ(f.chartV_L1.SeriesCount(), 1);
  EXPECT_TRUE(f.lblV_L0_Estado.Caption().empty()) << f.lblV_L0_Estado.Caption();
  // The update time is written even though one panel failed, so the failure does not break off the
  // rest of the refresh.
  EXPECT_EQ(f.panVendas_Update.Caption(), "Painel atualizado às 14:05");
}

TEST_F(StartPanelTest, BillingListNetsReturnsOfTheFilteredCustomerAndOtherInvoicesAreNotSales) {
  user_tabs(false, true, false, "S1");
  conn().execute("UPDATE Seller SET sell_free_metas = 1 WHERE sell_pkey = 'S1'");
  invoice("N1", "01000001", "S1", "2024-05-10", "V", "PA", "10", "100");      // 1000.00
  // This return has no seller of its own, so it belongs to S1 only through its customer. It must
  // drop out once the filter goes by the seller on the invoice.
  invoice("N2", "01000001", nullptr, "2024-05-11", "D", "PA", "1.5", "100");  // 150.00
  invoice("N3", "01000001", "S1", "2024-05-12", "V", "PA", "1", "5", "6");    // not issued
  invoice("N4", "01000002", "S2", "2024-05-13", "R", "PB", "2", "10");        // a remittance
  // A second line of 3.00 with its own bar code and description. The header of N4 stays at 20.00,
  // so a total taken from the items (23.00) differs from one taken from the headers.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric) VALUES"
      " ('N4-2', 'N4', 'PA', 'A1', 'PARAFUSO', 1, 3)");
  // Two received returns. I1 is listed under its customer BETA, and I2 under its distributor
  // FORNECEDOR although its customer is ALFA.
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_alia) VALUES ('01000000', 'NOSSA'),"
      " ('01000009', 'FORNECEDOR');"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date, fiin_moty_fkey,"
      " fiin_cust_fkey, fiin_dist_fkey, fiin_prod_valu) VALUES"
      " ('I1', '777', '2024-05-14', 'D', '01000002', '01000000', 40),"
      " ('I2', '778', '2024-05-14', 'D', '01000001', '01000009', 10);");
  frmResumo& f = filled();
  f.cboSeller_Faturamento.SetListIndex(0);
  for (ui::DatePicker* d : {&f.dtpF_L2_Inicio, &f.dtpF_R2_Inicio}) d->SetValue(at(2024, 5, 1));
  f.cmdF_L2_Refresh.user_click();
  // Sales first, then the returns from the greatest.
  EXPECT_EQ(cells(f.rptF_L2, 1), "N1;N2;777;778;");
  EXPECT_EQ(cells(f.rptF_L2, 2), "ALFA;ALFA;BETA;FORNECEDOR;");
  EXPECT_EQ(cells(f.rptF_L2, 0), "Venda;Devolução;Devolução;Devolução;");
  // The footer is sales less returns, issued and received: 1,000 - 150 - 40 - 10 = 800.00. N3 is
  // not issued and N4 is no sale, so neither takes part.
  EXPECT_EQ(f.rptF_L2.FooterRecords().Record(0).Item(4).display_text(), "R$ 800,00");
  // A customer's list nets only that customer's returns, issued and received.
  f.perCustomer_Faturamento.SetCode("000001");
  f.perCustomer_Faturamento.SetDescription("ALFA");
  f.cmdF_L2_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_L2, 1), "N1;N2;778;");
  // On the invoice's seller the return without a seller and the received ones drop out.
  f.cboSeller_Faturamento.SetListIndex(1);
  // The answer is needed although the box is set from code: SetValue brings the same warning as a
  // click.
  host.answer(kInvoiceSellerWarning, ui::vbOK);
  f.chkVendedorNota.SetValue(ui::vbChecked);
  f.cmdF_L2_Refresh.user_click();
  EXPECT_EQ(cells(f.rptF_L2, 1), "N1;");
  // The description is emptied and the code left as it was; the next list again includes N4, an
  // invoice of the other customer.
  f.perCustomer_Faturamento.SetDescription("");
  f.cboSeller_Faturamento.SetListIndex(0);
  f.cmdF_R2_Refresh.user_click();
  // Every issued invoice that is not a sale, the returns issued among them; the sales never.
  EXPECT_EQ(cells(f.rptF_R2, 1), "N4;N2;");
  EXPECT_EQ(cells(f.rptF_R2, 0), "R-REMESSA;D-DEVOLUCAO;");
  f.optF_R2_Analitico.user_click();
  EXPECT_EQ(cells(f.rptF_R2, 1), "N4;N2;") << "a change of view refreshes nothing by itself";
  f.cmdF_R2_Refresh.user_click();
  // One row per item instead of one per invoice: the two lines of N4, then that of N2.
  EXPECT_EQ(cells(f.rptF_R2, 3), "[]-[];[A1]-[PARAFUSO];[]-[];");
  // The detailed view adds up the items: 20.00 + 3.00 + 150.00 = 173.00.
  EXPECT_EQ(f.rptF_R2.FooterRecords().Record(0).Item(4).display_text(), "R$ 173,00");
}

TEST_F(StartPanelTest, GoalsFollowTheSellerOrGroupInGoalsAndSalesAlikeAndALockedSellerStays) {
  // Months without a goal stay NULL, which tests that the yearly sum takes them as zero and does
  // not become NULL itself.
  conn().execute_script(
      "UPDATE Seller SET sell_meta_mes_1 = 1000, sell_meta_mes_5 = 5200 WHERE sell_pkey = 'S1';"
      "UPDATE Seller SET sell_meta_mes_5 = 4000, sell_meta_mes_12 = 100 WHERE sell_pkey = 'S2';");
  order("O1", "01000001", "S1", "2024-05-13", "V", "PA", "10", "2", "100");  // net 800
  order("O2", "01000002", "S2", "2024-05-14", "V", "PB", "1", "0", "300");
  order("O3", "01000002", "S2", "2024-04-30", "V", "PB", "1", "0", "50");  // before the month
  user_tabs(true, false, false, "S1");
  frmResumo& f = filled();
  // Locked on his own seller: whatever the combo is made to hold, S1's figures.
  f.cboSeller_Vendas.SetListIndex(0);
  f.cmdL2_Refresh.user_click();
  // The records follow the order of goal_rows: week, month, quarter, half-year, year. Record 1 is
  // therefore the month and record 4 the year. Item 1 is the goal and item 2 what was sold.
  ui::ReportRecord& month = f.rptL2.Records().Record(1);
  EXPECT_DOUBLE_EQ(month.Item(1).Value().to_double(), 5200);
  EXPECT_DOUBLE_EQ(month.Item(2).Value().to_double(), 800);
  // The share in brackets is 800 / 5,200 = 15.38%.
  EXPECT_EQ(month.Item(2).display_text(), "800,00 [15,38%]");
  // The year counts S1's months, a missing month as nothing.
  EXPECT_DOUBLE_EQ(f.rptL2.Records().Record(4).Item(1).Value().to_double(), 6200);
  // Free to choose: a group narrows the goals and the sales alike.
  conn().execute("UPDATE Seller SET sell_free_metas = 1 WHERE sell_pkey = 'S1'");
  // The window is unloaded so that the next opening reads the new flag. The reference f is dead
  // from here on, and the test goes on with g.
  Forms().unload<frmResumo>();
  frmResumo& g = filled();
  g.cboSeller_Vendas.SetListIndex(0);
  g.cboGrupoVendedor.SetListIndex(1);  // "<SEM GRUPO>": S2
  g.cmdL2_Refresh.user_click();
  // Only S2 has no group: his goal for May is 4,000, and his sales are 300 because the order of 30
  // April lies outside the month. The year is 4,000 + 100 = 4,100.
  EXPECT_DOUBLE_EQ(g.rptL2.Records().Record(1).Item(1).Value().to_double(), 4000);
  EXPECT_DOUBLE_EQ(g.rptL2.Records().Record(1).Item(2).Value().to_double(), 300);
  EXPECT_DOUBLE_EQ(g.rptL2.Records().Record(4).Item(1).Value().to_double(), 4100);
  // Choosing a period charts that row against its goal.
  g.optMensal.user_click();
  EXPECT_EQ(g.chartR2.Title(), "Meta de Venda Mensal");
  EXPECT_EQ(points(g.chartR2, 0), "VENDEDOR: <TODOS>=30000 ");
  // ASSERT because the next line reads the first constant line, which is the goal drawn across the
  // chart.
  ASSERT_EQ(g.chartR2.ConstantLines().size(), 1u);
  EXPECT_DOUBLE_EQ(g.chartR2.ConstantLines()[0].value, 4000);
}

TEST_F(StartPanelTest, PortfolioListsTheLatestContactPerKindAndTheNewestCustomers) {
  user_tabs(true, false, false, "S1");
  // The user is bound to S1 because CRM events name a user as owner and not a seller; this binding
  // is what lets them be filtered by seller. Event E2 has no customer and must not be listed.
  conn().execute_script(
      "UPDATE Seller SET sell_free_metas = 1 WHERE sell_pkey = 'S1';"
      "UPDATE VOQ_User SET cuse_empl_fkey = 'S1';"
      "UPDATE Customer SET cust_regi_date = '2024-05-15 09:00' WHERE cust_pkey = '01000001';"
      "UPDATE Customer SET cust_regi_date = '2024-05-01 09:00' WHERE cust_pkey = '01000002';"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_cust_fkey, sebu_sell_fkey,"
      " sebu_regi_date) VALUES ('B1', '0000000007', '01000002', 'S2', '2024-05-12 11:00');"
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_cust_fkey, crmf_owner_cuse_fkey,"
      " crmf_data_inicio) VALUES ('E1', 41, '01000001', '0000000001', '2024-05-13 10:00'),"
      " ('E2', 42, NULL, '0000000001', '2024-05-14 10:00');"
      "INSERT INTO Seller_Inspection (sein_pkey, sein_cust_fkey, sein_sell_fkey, sein_date,"
      " sein_tipo) VALUES ('V1', '01000002', 'S2', '2024-05-09 15:00', 'VISITA');");
  // Two orders of one customer: only the later one may appear, as the list keeps the latest
  // contact of each kind.
  order("O1", "01000001", "S1", "2024-05-10 08:00", "V", "PA", "1", "0", "10");
  order("O2", "01000001", "S1", "2024-05-11 08:00", "V", "PA", "1", "0", "10");
  frmResumo& f = filled();
  f.cboSeller_Vendas.SetListIndex(0);
  f.dtpL3_Inicio.SetValue(at(2024, 5, 1));
  f.cmdL3_Refresh.user_click();
  EXPECT_EQ(cells(f.rptL3, 3), "41;0000000007;O2;VISITA;")
      << "the event without customer is left out";
  EXPECT_EQ(cells(f.rptL3, 4), "Evento CRM;Orçamento;Pedido Venda;Registro Visita;");
  // Whole days back from the pinned 15 May: the 13th is 2, the 12th is 3, the 11th is 4 and the
  // 9th is 6. The rows run from the newest contact to the oldest.
  EXPECT_EQ(cells(f.rptL3, 2), "2 Dias;3 Dias;4 Dias;6 Dias;");
  // One seller: his orders and the events of the user bound to him.
  f.cboSeller_Vendas.SetListIndex(1);
  f.cmdL3_Refresh.user_click();
  EXPECT_EQ(cells(f.rptL3, 3), "41;O2;");
  f.cboL3_Tipo.SetListIndex(1);  // "Pedido Venda"
  f.cmdL3_Refresh.user_click();
  EXPECT_EQ(cells(f.rptL3, 3), "O2;");
  f.cboSeller_Vendas.SetListIndex(0);
  f.optCarteiraCliente.user_click();
  EXPECT_FALSE(f.cboL3_Tipo.Visible());
  // The kind chosen before is still "Pedido Venda", but it has no say in this view: BETA is listed
  // without having an order. The click refreshes the list by itself.
  EXPECT_EQ(cells(f.rptL3, 0), "000001-ALFA;000002-BETA;");
  EXPECT_EQ(cells(f.rptL3, 2), "0 Dias;14 Dias;");
}

TEST_F(StartPanelTest, BudgetsPutClosedAndMissingPositionsTogetherAndItemsAddUpToTheirValue) {
  user_tabs(true, false);
  // B1 is worth 70, which is 2 * 10 + 5 * 10 from its two items. B2 has a closed position and B3
  // none, B4 is not of a sale type, and B5 lies before the period but has an action overdue since
  // February 2023.
  conn().execute_script(
      "INSERT INTO Budget_Position (bupo_pkey, bupo_code, bupo_desc, bupo_sebu_fechado) VALUES"
      " ('01A', 'A', 'ABERTO', 0), ('01F', 'F', 'FECHADO', 1);"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_cust_fkey, sebu_sell_fkey,"
      " sebu_moty_fkey, sebu_bupo_fkey, sebu_regi_date, sebu_valu) VALUES"
      " ('B1', '1', '01000001', 'S1', 'V', '01A', '2024-05-10', 70),"
      " ('B2', '2', '01000002', 'S2', 'V', '01F', '2024-05-11', 10),"
      " ('B3', '3', '01000002', 'S2', 'V', NULL, '2024-05-12', 5),"
      " ('B4', '4', '01000002', 'S2', 'R', NULL, '2024-05-12', 99),"
      " ('B5', '5', '01000001', 'S1', 'V', '01A', '2023-01-10', 1);"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey, sebi_qty,"
      " sebi_qty_total, sebi_unit_pric) VALUES ('I1', 'B1', 'PA', 2, 2, 10), ('I2', 'B1', 'PB',"
      " 5, 5, 10), ('I3', 'B2', 'PA', 1, 1, 10), ('I4', 'B3', 'PA', 1, 1, 5), ('I5', 'B4', 'PA',"
      " 1, 1, 99), ('I6', 'B5', 'PA', 1, 1, 1);"
      "INSERT INTO Sell_Order_Budget_History (sbpo_sebu_fkey, sbpo_regi_date,"
      " sbpo_data_proxima_acao) VALUES ('B5', '2023-01-10', '2023-02-01'),"
      " ('B1', '2024-05-10', '2024-05-15');");
  frmResumo& f = filled();
  f.dtpR1_Inicio.SetValue(at(2024, 5, 1));
  f.cmdR1_Refresh.user_click();
  ASSERT_EQ(f.chartR1.SeriesCount(), 2);
  EXPECT_EQ(f.chartR1.Series(0).name, "<SEM POSIÇÃO>");
  // The closed B2 and the position-less B3 share the first series: 10 + 5 = 15.00. The second is
  // B1 with 70.00.
  EXPECT_EQ(points(f.chartR1, 0), "VENDEDOR: <TODOS>=1500 ");
  EXPECT_EQ(points(f.chartR1, 1), "VENDEDOR: <TODOS>=7000 ");
  f.optOrc_Lista_Anal.user_click();
  EXPECT_EQ(cells(f.rptR1, 6), "R$ 10,00;R$ 5,00;R$ 20,00;R$ 50,00;");
  // The item values 10 + 5 + 20 + 50 add up to 85.00, the same as the two series of the chart
  // together.
  EXPECT_EQ(f.rptR1.FooterRecords().Record(0).Item(6).display_text(), "R$ 85,00");
  // The overdue follow-ups, whatever their date: B1's next action is today, not overdue.
  f.optOrc_Lista_Sint.user_click();
  EXPECT_TRUE(f.chkR1_Somente_FollowUp_Pendentes.Visible());
  // The overdue box is on at this point. It sets the period aside, so B5 of 2023 is found although
  // the panel starts on 1 May 2024.
  EXPECT_EQ(cells(f.rptR1, 2), "5;");
  // The click turns the box off, and the period counts again: B5 goes and the three sale budgets
  // of May come back. Those without a history show "N/A" as their next action.
  f.chkR1_Somente_FollowUp_Pendentes.user_click();
  EXPECT_EQ(cells(f.rptR1, 2), "2;3;1;");
  EXPECT_EQ(cells(f.rptR1, 6), "N/A;N/A;15/05/2024;");
}

TEST_F(StartPanelTest, MakersEarnTheirCostShareOfEverySheetSoldAndTheListMustNotBeEmpty) {
  user_tabs(true, false);
  // Sheet M1 takes two CK at 10 and one CO at 60, a cost of 80, of which KAPPA has 20 / 80 = 25%
  // and OMEGA 75%. On sheet M2 KAPPA's part costs nothing, so OMEGA gets the whole of it. The
  // received invoice adds 3 * 10 = 30.00 bought from KAPPA.
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_compra) VALUES"
      " ('C', 'C', 'COMPRA', 1);"
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('01K', 'K', 'KAPPA'),"
      " ('01O', 'O', 'OMEGA');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey, prod_buy__pric,"
      " prod_prmo_fkey) VALUES ('CK', 'CK', 'PECA K', '01K', 10, NULL),"
      " ('CO', 'CO', 'PECA O', '01O', 60, NULL), ('CZ', 'CZ', 'PECA Z', '01K', 0, NULL),"
      " ('F1', 'F1', 'MONTADO 1', '01O', 0, 'M1'), ('F2', 'F2', 'MONTADO 2', '01O', 0, 'M1'),"
      " ('F3', 'F3', 'MONTADO 3', '01O', 0, 'M2');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
      " VALUES ('L1', 'M1', 'CK', 2), ('L2', 'M1', 'CO', 1), ('L3', 'M2', 'CZ', 1),"
      " ('L4', 'M2', 'CO', 1);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date, fiin_moty_fkey) VALUES"
      " ('E1', '1', '2024-05-10', 'C');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
      " fiit_unit_pric) VALUES ('E1-1', 'E1', 'CK', 3, 10);");
  order("O1", "01000001", "S1", "2024-05-10", "V", "F1", "1", "0", "600");
  order("O2", "01000001", "S1", "2024-05-10", "V", "F2", "1", "0", "400");   // the same sheet
  order("O3", "01000001", "S1", "2024-05-10", "V", "F3", "1", "0", "1000");  // K's part costs 0
  order("O4", "01000002", "S2", "2024-05-11", "V", "CK", "5", "0", "10");    // K's own
  frmResumo& f = filled();
  // Refreshing with no maker in the list brings a message and leaves the grid empty.
  host.answer(kNoMakers, ui::vbOK);
  f.cmdV_L4_Refresh.user_click();
  EXPECT_EQ(f.rptV_L4.Records().Count(), 0);
  f.cboV_Fabricante.AddItem(keyed_entry("K - KAPPA", "01K"));
  f.cboV_Fabricante.AddItem(keyed_entry("O - OMEGA", "01O"));
  f.dtpV_L4_Inicio.SetValue(at(2024, 5, 1));
  f.cmdV_L4_Refresh.user_click();
  ASSERT_EQ(f.rptV_L4.Records().Count(), 2);
  ui::ReportRecord& k = f.rptV_L4.Records().Record(0);
  EXPECT_EQ(k.Item(0).display_text(), "K - KAPPA");
  // Direct sales are the products made by KAPPA itself: 5 * 10.00.
  EXPECT_DOUBLE_EQ(k.Item(1).Value().to_double(), 50);
  // 1,000.00 of the two products of sheet M1, 20 of its 80 in cost: 250.00; nothing of M2.
  EXPECT_DOUBLE_EQ(k.Item(2).Value().to_double(), 250);
  // Direct sales and share together: 50 + 250 = 300.00. The next column holds the 30.00 bought.
  EXPECT_EQ(k.Item(3).display_text(), "300,00");
  EXPECT_DOUBLE_EQ(k.Item(4).Value().to_double(), 30);
  EXPECT_EQ(f.chartV_L4.Title(), "K - KAPPA");
  // The third series is sold less bought: 300 - 30 = 270.00. The chart shows the first row of the
  // grid.
  EXPECT_EQ(points(f.chartV_L4, 2), "=27000 ");
  // OMEGA: its three finished products directly, and its part of both sheets.
  ui::ReportRecord& o = f.rptV_L4.Records().Record(1);
  // Directly OMEGA has 600 + 400 + 1,000 = 2,000. Through the sheets it has 75% of the 1,000 sold
  // on M1 and the full 1,000 on M2.
  EXPECT_DOUBLE_EQ(o.Item(1).Value().to_double(), 2000);
  EXPECT_DOUBLE_EQ(o.Item(2).Value().to_double(), 750 + 1000);
  f.cboV_Fabricante.SetListIndex(0);
  f.cmdV_Fabricante_Rem.user_click();
  EXPECT_EQ(f.cboV_Fabricante.ListCount(), 1);
}

// --- The message board -----------------------------------------------------------------------

class MessageBoardTest : public StartPanelTest {
 protected:
  void SetUp() override {
    // The base class goes first: it signs the user in and creates the sellers S1 and S2, to whom
    // the reminders are addressed. The user is then bound to S1, as reminders belong to an
    // employee and not to a user.
    StartPanelTest::SetUp();
    user_tabs(false, false, false, "S1");
    // The text of G2 is made of blanks and must count as no message. The texts of G1 and of E1
    // have blanks around them, which the board is expected to remove.
    conn().execute_script(
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name, cgrp_mural) VALUES"
        " ('G1', 'VENDAS <A>', ' Meta do mês '), ('G2', 'SEM', '  ');"
        "INSERT INTO VOQ_Users_Groups (cusg_cuse_fkey, cusg_cgrp_fkey) VALUES"
        " ('0000000001', 'G1'), ('0000000001', 'G2');"
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_data_inicio, crmf_assunto,"
        " crmf_memo, crmf_owner_cuse_fkey) VALUES"
        " ('E1', 1, '2024-05-10', 'Ligar', ' Ligar ao cliente ', '0000000001'),"
        " ('E2', 2, '2024-05-11', 'Futuro', 'x', '0000000001');"
        "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey, crma_empl_fkey,"
        " crma_alert_data_base, crma_alert_minutes_actual, crma_exibir_mural) VALUES"
        " ('A1', 'E1', 'S1', '2024-05-15 14:00', 5, 1),"    // due at 14:05
        " ('A2', 'E2', 'S1', '2024-05-15 14:00', 10, 1),"   // due later
        " ('A3', 'E1', 'S2', '2024-05-15 14:00', 0, 1),"    // another employee
        " ('A4', 'E1', 'S1', '2024-05-15 14:00', 0, 0);");  // not for the board
  }
};

TEST_F(MessageBoardTest, ListsGroupTextsThenDueBoardRemindersAndDeletesOnlyTheUsersOwn) {
  // Serves only to show that the board was opened. The form is closed by the time it is checked,
  // so it may be compared with null but not dereferenced.
  frmResumo_Mensagens* board = nullptr;
  // The handler must be in place before the hook is called, because a modal form holds the caller
  // until it is closed.
  host.on_modal<frmResumo_Mensagens>([&](frmResumo_Mensagens& f) {
    board = &f;
    EXPECT_EQ(f.lblSaudacao.Caption(), "Boa Tarde ANA, há mensagens em seu mural.");
    ASSERT_EQ(f.lstMural.ListCount(), 2);
    EXPECT_EQ(f.lstMural.List(0), "GRUPO [VENDAS <A>] — Mensagem fixa para o Grupo");
    EXPECT_EQ(f.lstMural.List(1), "joao — Ligar");
    EXPECT_EQ(f.txtMensagem.Text(), "Meta do mês");
    // The text of a group is shared by its members, so the first entry, selected on opening,
    // cannot be discarded; a reminder of one's own can.
    EXPECT_FALSE(f.cmdDescartar.Enabled());
    f.lstMural.user_select(1);
    EXPECT_EQ(f.txtMensagem.Text(), "Ligar ao cliente");
    EXPECT_TRUE(f.cmdDescartar.Enabled());
    host.answer(kConfirmDelete, ui::vbYes);
    f.cmdDescartar.user_click();
    EXPECT_EQ(f.lstMural.ListCount(), 1);
    // Closing ends the modal loop; without it the call to the hook below would not return.
    f.cmdFechar.user_click();
  });
  // Installing the panel is what connects the message board to the main window's hook, so it has
  // to come before the call.
  install_start_panel();
  shell::main_window_hooks().message_board();
  EXPECT_NE(board, nullptr);
  db::Recordset left =
      conn().open("SELECT string_agg(crma_pkey, ',' ORDER BY crma_pkey) FROM CRM_Follow_Up_Alert");
  // Only the discarded A1 is gone. A2 is not yet due, A3 is for another employee and A4 is not for
  // the board.
  EXPECT_EQ(left.Fields(0).Value().text_or_empty(), "A2,A3,A4");
  // Another person's reminder is never deleted through the user's board.
  EXPECT_FALSE(Cls_CRM_Alert().discard_own("A3", Session().UserKey));
}

// Two workstations of the same user delete the same reminder: one deletes it, the other is
// told nothing was deleted, even while the first still holds it in its transaction.
TEST_F(MessageBoardTest, TwoWorkstationsDeletingOneReminderDeleteItOnce) {
  std::thread other;
  // Starts as true so that the false expected at the end can come only from the second delete.
  bool other_deleted = true;
  // The transaction stays open after the delete, so the row remains locked and the second
  // workstation runs into it.
  conn().begin_transaction();
  EXPECT_TRUE(Cls_CRM_Alert(conn()).discard_own("A1", Session().UserKey));
  other =
      std::thread([&] { other_deleted = Cls_CRM_Alert().discard_own("A1", Session().UserKey); });
  // Gives the other thread time to reach the locked row. If it comes later than that, it finds the
  // row already deleted, and the expected result is the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The commit must come before the join: the other delete waits for this transaction, and joining
  // first would leave both sides waiting for each other. The join in turn comes before
  // other_deleted is read, so the thread has finished writing it.
  conn().commit();
  other.join();
  EXPECT_FALSE(other_deleted);
}

}  // namespace
}  // namespace analytics::start_panel

// The budget position chart and grid, the order-type chart with its window reached through
// the sales flow screen's hook, and the information centre's budget tab filters.
#include <gtest/gtest.h>

#include "analytics/screens/analytics_commands.h"
#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/screens/sales/frm_Sell_Order_Position_Graph.h"
#include "analytics/tests/sales_centre_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"

namespace analytics::sales_centre {
namespace {

// Checks that the budget and order charts, the budget grid and the windows that show them count
// and value the same rows. SetUp seeds sellers, customers, positions and one order type; each test
// then adds its own budgets or orders through budget(), budget_item() and order(), and reads the
// series names, points and grid cells. The first tests call the chart classes directly on a bare
// form, while the later ones go through the sales flow hook, the information centre's budget tab
// and the customer window. Items matter throughout: budget values come from them, and an order
// without any is not counted.
class SalesChartsTest : public test::SalesCentreFixture {
 protected:
  void SetUp() override {
    SalesCentreFixture::SetUp();
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO'),"
        " ('010010000002', 'MARIA');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000001', '000001', 'ALFA LTDA', 'ALFA'), ('01000002', '000002', 'BETA SA', 'BETA');"
        "INSERT INTO Budget_Position (bupo_pkey, bupo_code, bupo_desc, bupo_color) VALUES"
        " ('01A', 'A', 'ABERTO', 255), ('01F', 'F', 'FECHADO', 65280), ('01P', 'P', 'PERDIDO', 0);"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_desc, sopo_color) VALUES"
        " ('T1', 'NORMAL', 255);");
  }
  // The budget's own value is always 100, so a total that matches the items shows it was worked
  // out from them. A null position is stored as NULL, and a null next_revision marks the budget as
  // the latest revision.
  void budget(const char* key, const char* number, const char* position, const char* customer,
              const char* seller = "010010000001", const char* when = "2026-03-10 10:00",
              const char* next_revision = nullptr) {
    conn().execute(
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_bupo_fkey, sebu_cust_fkey,"
        " sebu_sell_fkey, sebu_regi_date, sebu_valu, sebu_revisao_proxima) VALUES ($1, $2, $3, $4,"
        " $5, $6::timestamp, 100, $7)",
        {db::Value(key), db::Value(number), position ? db::Value(position) : db::Value(),
         db::Value(customer), db::Value(seller), db::Value(when),
         next_revision ? db::Value(next_revision) : db::Value()});
  }
  // Numbers are passed as text and cast to numeric by the database, so no binary rounding gets
  // into the expected totals. A length or width of "0" means that the dimension is left out of the
  // value.
  void budget_item(const char* key, const char* budget_key, const char* qty, const char* length,
                   const char* width, const char* price, const char* converted = "0") {
    conn().execute(
        "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_qty, sebi_comprimento,"
        " sebi_largura, sebi_unit_pric, sebi_qty_converted) VALUES ($1, $2, $3::numeric,"
        " $4::numeric, $5::numeric, $6::numeric, $7::numeric)",
        {db::Value(key), db::Value(budget_key), db::Value(qty), db::Value(length), db::Value(width),
         db::Value(price), db::Value(converted)});
  }
  // The key also serves as the order number. The item rows carry no amounts, as only their
  // presence matters: several must not multiply the order, and none leaves it out of the counts.
  void order(const char* key, const char* type, const char* value, int items) {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_sopo_fkey, vivi_valu) VALUES"
        " ($1, $1, $2, $3::numeric)",
        {db::Value(key), type ? db::Value(type) : db::Value(), db::Value(value)});
    for (int i = 0; i < items; ++i)
      conn().execute("INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey) VALUES ($1, $2)",
                     {db::Value(std::string(key) + "-" + std::to_string(i)), db::Value(key)});
  }
  // Names come in series order, so a test can check the order of the groups along with their
  // texts.
  static std::vector<std::string> legends(const ui::Chart& chart) {
    std::vector<std::string> out;
    for (int i = 0; i < chart.SeriesCount(); ++i) out.push_back(chart.Series(i).name);
    return out;
  }
};

TEST_F(SalesChartsTest, TheBudgetChartCountsBudgetsByPositionAndTheGridValuesByDimensions) {
  budget("B1", "0000000001", "01A", "01000001");
  budget("B2", "0000000002", "01A", "01000001");
  budget("B3", "0000000003", "01F", "01000002");
  budget("B4", "0000000004", "01P", "01000002");
  budget("B5", "0000000005", nullptr, "01000002");  // no position: grid only, in white
  // Length 2 counts and width 0 does not: the value is 3 × 2 × 10 = 60, not 0. The other budgets
  // have both at 0, so each is worth 1 × 5 = 5.
  budget_item("I1", "B1", "3", "2", "0", "10");
  for (const char* b : {"B2", "B3", "B4", "B5"})
    budget_item((std::string("I") + b).c_str(), b, "1", "0", "0", "5");
  // Declared before the chart and the grid that are given its address, so it is destroyed after
  // them.
  ui::Form host_form("host");
  ui::Chart chart(&host_form, "chart");
  Cls_Grafics_Qry facade;
  facade.Budget.ChartControl(&chart);
  EXPECT_TRUE(facade.Budget.ShowGraph({}));
  const std::vector<std::string> texts = legends(chart);
  ASSERT_EQ(texts.size(), 3u);
  // Shares are of the four budgets that have a position: two open ones make 50,0% and the other
  // two 25,0% each. Counting B5 would give 40,0% for the first.
  EXPECT_EQ(texts[0].substr(0, 5), "50,0%");
  EXPECT_NE(texts[0].find("65,00"), std::string::npos) << texts[0];  // 3 × 2 × 10 + 5, as the grid
  EXPECT_EQ(texts[1].substr(0, 5), "25,0%");
  EXPECT_EQ(texts[2].substr(0, 5), "25,0%");
  EXPECT_TRUE(chart.ShowLegend());
  EXPECT_EQ(chart.Series(0).points.at(0).argument.rfind(
                "DISTRIBUIÇÃO DAS POSIÇÕES EXISTENTES [TOTAL: 4   |", 0),
            0u);
  // The stored colour 255 has its red in the lowest byte, so it equals RGB(255, 0, 0).
  EXPECT_EQ(chart.Series(0).color, ui::RGB(255, 0, 0));

  ui::FlexGrid grid(&host_form, "grid");
  facade.Budget.MontaGrid_Analitico(grid, {});
  // Five budgets and the heading row: unlike the chart, the grid keeps the budget without a
  // position.
  ASSERT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.TextMatrix(1, 5), "60,00");  // 3 × 2 × 10
  EXPECT_EQ(grid.TextMatrix(1, 2), "ALFA");
  EXPECT_EQ(grid.TextMatrix(1, 4), "JOAO");
  // CellBackColor() reads the current cell, so row and column are set first; row 5 is B5.
  grid.SetRow(5);
  grid.SetCol(0);
  EXPECT_EQ(grid.CellBackColor(), 16777215);

  // Drawn again on the same chart, which held three series, so the count of two also shows that
  // the old ones are removed.
  BudgetFilter one;
  one.position = "01F";
  facade.Budget.ShowGraph(one);
  EXPECT_EQ(chart.SeriesCount(), 2);  // one position: a second, empty series, no legend
  EXPECT_FALSE(chart.ShowLegend());
}

TEST_F(SalesChartsTest, AChartWithoutControlOrKindRaisesTheClassError) {
  Cls_Grafics_Qry facade;
  try {
    // No chart control was set, and that alone must raise the error, with the budget class and
    // method as its source.
    facade.Budget.ShowGraph({});
    ADD_FAILURE();
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), -1);
    EXPECT_EQ(e.source(), "Cls_Grafics_Budget.ShowGraph()");
  }
  ui::Form host_form("host");
  ui::Chart chart(&host_form, "chart");
  facade.Sell_Order.ChartControl(&chart);
  // The control is set this time, so it is the kind 2 that is refused, under the name of the order
  // class.
  facade.Sell_Order.TipoGrafico(2);
  try {
    facade.Sell_Order.ShowGraph({});
    ADD_FAILURE();
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.description(),
              "Nenhum tipo de gráfico foi especificado na propriedade \"TipoGrafico\".");
    EXPECT_EQ(e.source(), "Cls_Grafics_Qry_Vivi.ShowGraph()");
  }
}

TEST_F(SalesChartsTest, TheSalesFlowChartsItsOrdersByTypeThroughTheStartsHook) {
  order("O1", "T1", "10", 5);  // five items, counted once
  order("O2", "T1", "10", 1);
  order("O3", "T1", "10", 1);
  order("O4", nullptr, "7", 1);
  order("O5", "T1", "99", 0);  // no items: not counted
  // Installs the function that the sales flow calls, so it has to run before the hook is read and
  // tested for being set.
  install_report_selection_services();
  const auto& chart = sales::flow::order_action_services().order_type_chart;
  ASSERT_TRUE(chart);
  std::vector<std::string> texts;
  std::string label;
  // The window is modal and opens within the call to the hook. Texts and label are copied out
  // before Unload(), since the checks run after it is gone.
  host.on_modal<frm_Sell_Order_Position_Graph>([&](frm_Sell_Order_Position_Graph& w) {
    texts = legends(w.mscBudget_Graphic);
    label = w.mscBudget_Graphic.Series(0).points.at(0).argument;
    // Changing the layout acts on the chart at once: index 1 turns it into a pie with no further
    // refresh.
    w.cboLayout.SetListIndex(1);
    EXPECT_EQ(w.mscBudget_Graphic.ChartType(), ui::chartPie);
    w.Unload();
  });
  // The orders come in as a query with its parameter, not as a list of keys. This one selects all
  // five, so it is the chart that drops O5 for having no items.
  chart("SELECT vivi_pkey FROM Sell_Order WHERE vivi_pkey <> $1", {db::Value("NONE")});
  ASSERT_EQ(texts.size(), 2u);
  // One order of four has no type: 25,0%, value 7,00. The other three make 75,0%; if O1's five
  // items were counted singly, the shares would be quite different.
  EXPECT_EQ(texts[0].substr(0, 23), "25,0%[1] - R$ 7,00 - <S");  // no type first
  EXPECT_NE(texts[1].find("75,0%[3]"), std::string::npos);
  EXPECT_NE(texts[1].find("NORMAL"), std::string::npos);
  EXPECT_EQ(label, "DISTRIBUIÇÃO POR TIPO DE PEDIDOS (UNIVERSO DE: 4 PEDIDOS)");
  // No view whose name starts with tmp_ may remain once the chart is closed.
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM pg_views WHERE viewname ILIKE 'tmp_%'")
                .Fields(0)
                .Value()
                .to_long(),
            0);
}

// Orders are summed by their type's key, as the key columns compare (letter case aside); a type
// without its row and orders without a type each show as "<SEM TIPO DEFINIDO>" in grey.
TEST_F(SalesChartsTest, TheOrderTypesSumTheirOrdersWithTheTypesDescriptionAndColour) {
  order("O1", "T1", "10", 2);
  // The lower-case key joins T1: two orders worth 10 + 5 = 15. O1 has two items but adds its 10
  // only once.
  order("O2", "t1", "5", 1);
  order("O3", nullptr, "7", 1);
  order("O4", "T9", "3", 1);
  order("O5", "T1", "99", 0);
  // An empty filter takes in every order, and O5 is still absent because it has no items.
  const auto rows = Cls_Grafics_Qry_Vivi::Types({});
  struct Expected {
    const char* description;
    long color, count;
    double total;
  };
  // Orders without a type come first, then the types by key. T9 has no row and shows the same text
  // and colour as the orders without a type, yet keeps a line of its own, because grouping goes by
  // key and not by description.
  const std::vector<Expected> expected = {{"<SEM TIPO DEFINIDO>", 14737632, 1, 7},
                                          {"NORMAL", 255, 2, 15},
                                          {"<SEM TIPO DEFINIDO>", 14737632, 1, 3}};
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].description, expected[i].description);
    EXPECT_EQ(rows[i].color, expected[i].color);
    EXPECT_EQ(rows[i].count, expected[i].count);
    EXPECT_DOUBLE_EQ(rows[i].total, expected[i].total);
  }
}

TEST_F(SalesChartsTest, TheBudgetTabFiltersTheGridAndTheChartAlike) {
  conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = '010010000001'");  // one-seller scope
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'MOSTRAR PASTA"
      " ORÇAMENTOS' AND fuse_menu = 'mnuSellHistorico'",
      {db::Value(Session().UserKey)});
  // Each budget tests one condition. B1 passes them all; B2 contains 12 but does not end with it;
  // B3 ends with 12 but belongs to the other seller; B4 fits too, but has a later revision.
  budget("B1", "0000000112", "01A", "01000001", "010010000001", "2026-03-01 10:00");
  budget("B2", "0000001200", "01A", "01000001", "010010000001", "2026-03-01 10:00");
  budget("B3", "0000000212", "01A", "01000001", "010010000002", "2026-03-01 10:00");
  budget("B4", "0000000312", "01A", "01000001", "010010000001", "2026-03-01 10:00", "B9");
  for (const char* b : {"B1", "B2", "B3", "B4"})
    budget_item((std::string("I") + b).c_str(), b, "1", "0", "0", "1");
  // Delivery is at 18:00 on the one day that is both start and end of the range, so the end must
  // cover the whole day. The issue date lies outside it, so nothing would be found unless the
  // option switches the range to delivery dates.
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_deli_date = '2026-03-20 18:00'");
  frmEstatistica_Fat& f = Forms().get<frmEstatistica_Fat>();
  f.Show();
  f.tabAnalise.SetTab(frmEstatistica_Fat::kTabOrcamentos);
  f.dtpBudget_EmissaoInicio.SetValue(vb::DateSerial(2026, 3, 20));
  f.dtpBudget_EmissaoFinal.SetValue(vb::DateSerial(2026, 3, 20));
  f.optBudget_Entrega.SetValue(true);
  f.txtBudget_NossoPedido.SetText("12");
  f.cmdBudget_Refresh_Click();
  std::string numbers;
  // Row 0 holds the headings, so the numbers are gathered from row 1.
  for (int r = 1; r < f.flxBudget_Grid.Rows(); ++r)
    numbers += (r > 1 ? "," : "") + f.flxBudget_Grid.TextMatrix(r, 0);
  EXPECT_EQ(numbers, "0000000112,0000000312");  // ends with 12, own seller, last delivery day
  // From here on B4 drops out, as it names a next revision. No refresh is clicked: going to the
  // chart tab is what draws with the filters now set.
  f.optRevisao_UltimaRevisao.SetValue(true);
  f.tabOrcamento.SetTab(1);
  ASSERT_GE(f.mscBudget_Graphic.SeriesCount(), 1);
  EXPECT_EQ(f.mscBudget_Graphic.Series(0).points.at(0).value, 1);  // B1 alone
  // This fixture has no TearDown of its own to unload the window, so the test does it.
  Forms().unload<frmEstatistica_Fat>();
}

TEST_F(SalesChartsTest, TheCustomerWindowChartsTheCustomersBudgets) {
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'MOSTRAR TODOS"
      " VENDEDORES' AND fuse_menu = 'mnuSellHistorico'",
      {db::Value(Session().UserKey)});
  budget("B1", "1", "01A", "01000001");
  budget("B2", "2", "01F", "01000002");
  // Each customer has one budget, in different positions, so a chart that ignored the customer
  // would have a filled series for each.
  budget_item("I1", "B1", "1", "0", "0", "1");
  budget_item("I2", "B2", "1", "0", "0", "1");
  frmCustomer_Analise_VendasFat w;
  w.CurrentKey("01000001");
  w.Show();
  // Choosing the budget tab draws the chart; nothing else is clicked.
  w.tabVendas.SetTab(SalesAnalysisForm::kTabOrcamentos);
  ASSERT_EQ(w.mscEntrada.SeriesCount(), 2);
  EXPECT_NE(w.mscEntrada.Series(0).name.find("ABERTO"), std::string::npos);
  // With a single position the chart adds a second, empty series. That it has no points shows that
  // the other customer's closed budget was left out.
  EXPECT_TRUE(w.mscEntrada.Series(1).points.empty());
}

}  // namespace
}  // namespace analytics::sales_centre

#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_control.h"
#include "sales/goal_analyses/goal_analysis_store.h"
#include "sales/screens/goal_analyses/Cls_CRM_Consultas.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/goal_analyses_fixture.h"

namespace sales::test {
namespace {

// Documents of May 2024 for the markup analyses: sellers S1 (goal 60 %) and S3 (no goal).
class GoalAnalysesTest : public GoalsTabTest {
 protected:
  void SetUp() override {
    GoalsTabTest::SetUp();
    conn().execute_script(
        "UPDATE Seller SET sell_meta_markup = 60 WHERE sell_pkey = 'S1';"
        "UPDATE Seller SET sell_meta_markup = 0 WHERE sell_pkey = 'S3';");
  }
  void invoice(const std::string& key, const std::string& customer, const std::string& seller,
               const std::string& date, const std::string& stat = "4") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_stat,"
        " fiou_moty_fkey, fiou_cust_fkey, fiou_sell_fkey) VALUES ($1, $1, $4::timestamp, $5,"
        " '010001', $2, $3)",
        {db::Value(key), db::Value(customer), db::Value(seller), db::Value(date), db::Value(stat)});
  }
  void invoice_item(const std::string& key, const std::string& invoice, double qty, double price,
                    double cost, const std::string& kardex = "") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
        " fiot_unit_pric, fiot_prod_buy__pric, fiot_kard_fkey) VALUES ($1, $2, 'P1', $3, $4, $5,"
        " NULLIF($6, ''))",
        {db::Value(key), db::Value(invoice), db::Value(qty), db::Value(price), db::Value(cost),
         db::Value(kardex)});
  }
  // A stock movement of P1 in the standard warehouse; its key. Movements are ordered as
  // inserted.
  std::string kardex(const std::string& when, double cost, double average) {
    return conn()
        .open(
            "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_data, kard_custo,"
            " kard_custo_medio) VALUES ('P1', '11111111-1111-1111-1111-111111111111',"
            " $1::timestamp, $2, $3) RETURNING kard_pkey::text",
            {db::Value(when), db::Value(cost), db::Value(average)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }
};

// Orders 100/50 and 300/200: markups 100 and 50, the footer the markup of the totals (60, not
// the rows' average); cancelled quantities never count; a markup below the goal is shown in
// dark red, one equal to it in green, as is a seller without a goal.
TEST_F(GoalAnalysesTest, MarkupPerOrderAndTheFooterMarkupOfTheTotals) {
  order("O1", "0000000001", "C1", "S1", 2);
  item("O1-1", "O1", "P1", 10, 10, "seli_qty_cancelado = 0, seli_prod_buy__pric = 5");
  order("O2", "0000000002", "C2", "S1", 3);
  item("O2-1", "O2", "P1", 14, 30, "seli_qty_cancelado = 4, seli_prod_buy__pric = 20");
  order("O3", "0000000003", "C2", "S3", 4);
  item("O3-1", "O3", "P1", 1, 16, "seli_prod_buy__pric = 10");
  order("O4", "0000000004", "C2", "S1", 5);  // all cancelled: no cost, markup 0
  item("O4-1", "O4", "P1", 2, 30, "seli_qty_cancelado = 2, seli_prod_buy__pric = 20");
  order("OJ", "0000000005", "C2", "S1", 2, "vivi_regi_date = '2024-06-01 00:00:00'");
  item("OJ-1", "OJ", "P1", 1, 30, "seli_prod_buy__pric = 20");

  frmFluxoVendas_New& f = goals_tab(3, 350);
  f.cmdRefreshGrid_Meta_Click();
  ui::ReportControl& grid = f.rptMeta;
  std::vector<std::string> numbers;
  for (int i = 0; i < grid.Records().Count(); ++i)
    numbers.push_back(grid.Records().Record(i).Item(1).Value().text_or_empty());
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"0000000001", "0000000002", "0000000003", "0000000004"}));
  EXPECT_EQ(captions(grid, 8),
            (std::vector<std::string>{"100,0000%", "50,0000%", "60,0000%", "0,0000%"}));
  EXPECT_EQ(captions(grid, 9), (std::vector<std::string>{"Meta Atingida", "Meta NÃO Atingida",
                                                         "Meta Atingida", "Meta NÃO Atingida"}));
  EXPECT_EQ(grid.Records().Record(1).Item(9).ForeColor(), ui::RGB(192, 0, 0));
  EXPECT_EQ(grid.Records().Record(0).Item(9).ForeColor(), ui::RGB(0, 128, 0));
  EXPECT_EQ(footer(grid, 4), "R$ 416,00");
  EXPECT_EQ(footer(grid, 5), "R$ 260,00");
  EXPECT_EQ(footer(grid, 6), "R$ 156,00");
  EXPECT_EQ(footer(grid, 8), "60,0000%");
  EXPECT_EQ(f.iCol_Cust_Pkey, 10);
  EXPECT_EQ(f.iCol_Fiou_Pkey, -1);
  EXPECT_EQ(grid.Columns().Find(10), nullptr);  // the key column is never offered
}

// Only printed invoices of a sale count, within the period to 23:59:59 of its last day; the
// customer list narrows the grid; per seller the goal restriction keeps sellers with a goal.
TEST_F(GoalAnalysesTest, InvoiceAnalysesSelectPrintedSalesOfThePeriod) {
  invoice("N1", "C1", "S1", "2024-05-31 23:59:59");
  invoice_item("N1-1", "N1", 1, 100, 50);
  invoice("N2", "C2", "S1", "2024-05-10 10:00");
  invoice_item("N2-1", "N2", 1, 300, 200);
  invoice("N3", "C1", "S3", "2024-05-10 10:00");
  invoice_item("N3-1", "N3", 1, 10, 10);
  invoice("N4", "C1", "S1", "2024-06-01 00:00:00");
  invoice_item("N4-1", "N4", 1, 999, 1);
  invoice("N5", "C1", "S1", "2024-05-10 10:00", "2");
  invoice_item("N5-1", "N5", 1, 999, 1);

  goals::Selection s{"", may(1), may(31), false, 0, {}, {}};
  std::vector<std::string> keys;
  for (db::Recordset rs = flow::open(goals::markup_by_document(goals::Source::Invoices, s));
       !rs.EOF_(); rs.MoveNext())
    keys.push_back(rs.Fields(11).Value().text_or_empty());
  EXPECT_EQ(keys, (std::vector<std::string>{"N2", "N3", "N1"}));

  s.customers = {"C1"};
  s.only_with_goal = true;
  ui::ReportControl& grid = Forms().get<frmFluxoVendas_New>().rptMeta;
  Cls_CRM_Consultas().Meta_MarkUp_FAT_Por_Vendedor(grid, "", may(1), may(31), true, 0, {"C1"}, {});
  ASSERT_EQ(grid.Records().Count(), 1);
  EXPECT_EQ(grid.Records().Record(0).Item(0).Value().text_or_empty(), "Vera");
  EXPECT_EQ(grid.Records().Record(0).Item(5).Caption(), "100,0000%");
}

// The average cost on invoice items: a linked item takes its movement's average cost; an
// unlinked one the unit cost (cut to three decimals) of the product's latest movement up to
// the end of its day, the higher order winning a tie; none gives 0. The customer list never
// narrows the refresh.
TEST_F(GoalAnalysesTest, AverageCostRefreshOfInvoiceItems) {
  const std::string linked = kardex("2024-05-09 08:00", 7, 7.5);
  kardex("2024-05-10 18:00", 12.34567, 9);
  kardex("2024-05-10 18:00", 11, 9.5);  // the same moment, inserted later: it counts
  kardex("2024-05-11 08:00", 99, 99);
  invoice("N1", "C1", "S1", "2024-05-10 09:00");
  invoice_item("N1-1", "N1", 1, 100, 0, linked);
  invoice_item("N1-2", "N1", 1, 100, 0);
  invoice("N2", "C2", "S1", "2024-05-08 09:00");
  invoice_item("N2-1", "N2", 1, 100, 0);
  kardex("2024-05-12 08:00", 12.34567, 9);
  invoice("N3", "C2", "S1", "2024-05-12 09:00");
  invoice_item("N3-1", "N3", 1, 100, 0);

  goals::Selection s{"", may(1), may(31), false, 1, {"C1"}, {}};
  EXPECT_EQ(goals::refresh_invoice_costs(s), 4);
  const auto cost = [&](const char* key) {
    return conn()
        .open("SELECT fiot_custo_medio FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1",
              {db::Value(key)})
        .Fields(0)
        .Value()
        .text_or_empty();
  };
  EXPECT_EQ(cost("N1-1"), "7,5");
  EXPECT_EQ(cost("N1-2"), "11");
  EXPECT_EQ(cost("N2-1"), "0");
  EXPECT_EQ(cost("N3-1"), "12,345");
}

// Per invoice item: only products with a manufacturer are listed; an item's markup is its unit
// price over its unit cost (0 without quantity); the footer gives the markup of the totals;
// the keys are withheld and handed to the screen, the other hidden columns stay offered.
TEST_F(GoalAnalysesTest, MarkupPerInvoiceItem) {
  conn().execute_script(
      "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'Acme'), ('F2', 'Zeta');"
      "UPDATE Product SET prod_fact_fkey = 'F1' WHERE prod_pkey = 'P1';");
  invoice("N1", "C1", "S1", "2024-05-10 10:00");
  invoice_item("N1-1", "N1", 3, 150, 100);
  invoice_item("N1-2", "N1", 1, 999, 1);
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_prod_fkey = 'P2' WHERE fiot_pkey = 'N1-2'");
  invoice_item("N1-3", "N1", 0, 10, 5);
  invoice("N2", "C2", "S1", "2024-05-11 10:00");
  invoice_item("N2-1", "N2", 1, 100, 50);

  frmFluxoVendas_New& f = goals_tab(3, 370);
  f.cmdRefreshGrid_Meta_Click();
  ui::ReportControl& grid = f.rptMeta;
  EXPECT_EQ(values(grid, 18), (std::vector<std::string>{"N1", "N1", "N2"}));
  EXPECT_EQ(captions(grid, 8), (std::vector<std::string>{"R$ 450,00", "R$ 0,00", "R$ 100,00"}));
  EXPECT_EQ(captions(grid, 10), (std::vector<std::string>{"R$ 150,00", "R$ 0,00", "R$ 50,00"}));
  EXPECT_EQ(captions(grid, 12), (std::vector<std::string>{"50,0000%", "0,0000%", "100,0000%"}));
  EXPECT_EQ(captions(grid, 13),
            (std::vector<std::string>{"Meta NÃO Atingida", "Meta NÃO Atingida", "Meta Atingida"}));
  EXPECT_EQ(captions(grid, 6), (std::vector<std::string>{"3,000", "0,000", "1,000"}));
  EXPECT_EQ(captions(grid, 14), (std::vector<std::string>{"100,0000", "5,0000", "50,0000"}));
  EXPECT_EQ(footer(grid, 8), "R$ 550,00");
  EXPECT_EQ(footer(grid, 9), "R$ 350,00");
  EXPECT_EQ(footer(grid, 12), "57,1429%");
  EXPECT_EQ(std::vector<int>({f.iCol_Prod_Pkey, f.iCol_Cust_Pkey, f.iCol_Fiou_Pkey}),
            std::vector<int>({16, 17, 18}));
  for (int key : {16, 17, 18}) EXPECT_EQ(grid.Columns().Find(key), nullptr);
  for (int hidden : {0, 3, 14, 15}) {
    ASSERT_NE(grid.Columns().Find(hidden), nullptr);
    EXPECT_FALSE(grid.Columns().Find(hidden)->Visible());
  }

  goals::Selection s{"", may(1), may(31), false, 0, {}, {}, {"F2"}};
  EXPECT_TRUE(flow::open(goals::markup_by_item(goals::Source::Invoices, s)).EOF_());
}

// Per order and budget item: an order counts its quantity net of the cancelled one; a budget
// item shows its budget's number and the customer's name as stored; each hands its own key
// columns to the screen.
TEST_F(GoalAnalysesTest, MarkupPerOrderAndBudgetItem) {
  conn().execute_script(
      "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'Acme');"
      "UPDATE Product SET prod_fact_fkey = 'F1';"
      "UPDATE Customer SET cust_alia = ' Alfa ' WHERE cust_pkey = 'C1';");
  order("O1", "0000000001", "C1", "S1", 2);
  item("O1-1", "O1", "P1", 10, 30, "seli_qty_cancelado = 4, seli_prod_buy__pric = 20");
  item("O1-2", "O1", "P2", 10, 30, "seli_qty_cancelado = 10, seli_prod_buy__pric = 20");
  budget("B1", "0000000101", "S1");
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_prod_buy__pric = 80");

  struct Case {
    int presentation;
    std::vector<std::string> numbers, customers, quantities, markups;
    int product_key, customer_key;
  };
  const Case cases[] = {
      {340,
       {"0000000001", "0000000001"},
       {"Alfa", "Alfa"},
       {"6,000", "0,000"},
       {"50,0000%", "0,0000%"},
       15,
       16},
      {310, {"0000000101"}, {" Alfa "}, {"2,000"}, {"25,0000%"}, 16, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presentation);
    frmFluxoVendas_New& f = goals_tab(3, c.presentation);
    f.cmdRefreshGrid_Meta_Click();
    ui::ReportControl& grid = f.rptMeta;
    EXPECT_EQ(grid.Columns().Find(1)->Caption(), "Pedido");
    EXPECT_EQ(values(grid, 1), c.numbers);
    EXPECT_EQ(values(grid, 3), c.customers);
    EXPECT_EQ(captions(grid, 6), c.quantities);
    EXPECT_EQ(captions(grid, 12), c.markups);
    EXPECT_EQ(f.iCol_Prod_Pkey, c.product_key);
    EXPECT_EQ(f.iCol_Cust_Pkey, c.customer_key);
    EXPECT_EQ(values(grid, c.product_key).front(), "P1");
    EXPECT_EQ(values(grid, c.customer_key).front(), "C1");
  }
}

}  // namespace
}  // namespace sales::test

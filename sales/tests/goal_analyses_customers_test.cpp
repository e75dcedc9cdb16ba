#include <gtest/gtest.h>

#include <map>

#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "sales/screens/goal_analyses/Cls_CRM_Consultas.h"
#include "sales/tests/goal_analyses_fixture.h"

namespace sales::test {
namespace {

constexpr int kName = 1, kGoal1 = 4, kSold = 14, kPercent1 = 15, kRemainder1 = 25, kKey = 35,
              kMeetings = 36, kVisits = 37, kAlias = 39, kLastOrder = 41, kLastBudget = 42,
              kSeller1 = 43, kSellerKey1 = 45, kSellerKey2 = 46, kProportional = 48;

// Customers of May 2024: Alfa (C1, of Vera S1, goal 1 of 100 and 40 for its second seller),
// Beta (C2, of Rui S3), Gama (C3, Vera first and second seller, no sale), an inactive one of
// Vera (C4) and Delta (C5, no seller). Vera sells 150 to Alfa and, as second seller of Rui's
// order, 80 to Beta; Rui alone sells Beta 20 more.
class CustomerGoalsTest : public GoalsTabTest {
 protected:
  void SetUp() override {
    GoalsTabTest::SetUp();
    conn().execute_script(
        "UPDATE Customer SET cust_code = '00001', cust_sell_fkey = 'S1', cust_meta_1_sell_1 = 100,"
        " cust_meta_1_sell_2 = 40 WHERE cust_pkey = 'C1';"
        "UPDATE Customer SET cust_code = '00002', cust_sell_fkey = 'S3' WHERE cust_pkey = 'C2';"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_desc, cust_sell_fkey,"
        " cust_sell2_fkey, cust_status, cust_meta_1_sell_1, cust_meta_1_sell_2) VALUES"
        " ('C3', '00003', 'Gama', 'Gama ME', 'S1', 'S1', NULL, 10, 5),"
        " ('C4', '00004', 'Inativo', 'Inativo SA', 'S1', NULL, '10', 50, 0),"
        " ('C5', '00005', 'Delta', 'Delta EPP', NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO Seller_Inspection (sein_cust_fkey, sein_sell_fkey, sein_date,"
        " sein_efetivada) VALUES ('C1', 'S1', '2024-05-10 08:00', 1), ('C1', 'S1',"
        " '2024-05-10 11:00', 1), ('C1', 'S1', '2024-05-31 23:59:59', 1), ('C1', 'S3',"
        " '2024-05-11 09:00', 1), ('C1', 'S1', '2024-05-12 09:00', 0), ('C1', 'S1',"
        " '2024-06-01 00:00', 1);");
    order("O1", "0000000001", "C1", "S1", 3);
    item("O1-1", "O1", "P1", 10, 15,
         "seli_sell1_comi = 10, seli_sell2_comi = 5, seli_fator_liquidez = 2");
    order("O2", "0000000002", "C2", "S3", 4, "vivi_sell2_fkey = 'S1'");
    item("O2-1", "O2", "P1", 8, 10);
    order("O3", "0000000003", "C2", "S3", 5);
    item("O3-1", "O3", "P1", 2, 10);
    order("O4", "0000000004", "C3", "S1", 5, "vivi_regi_date = '2020-01-15 10:00'");
    item("O4-1", "O4", "P1", 1, 10);
    budget("B1", "0000000101", "S1");  // Alfa's, 10/05/2024
  }
  // Each customer's row, by key.
  static std::map<std::string, int> rows(ui::ReportControl& grid) {
    std::map<std::string, int> out;
    for (int i = 0; i < grid.Records().Count(); ++i)
      out[grid.Records().Record(i).Item(kKey).Value().text_or_empty()] = i;
    return out;
  }
  static std::string text(ui::ReportControl& grid, int row, int item) {
    const ui::ReportRecordItem& cell = grid.Records().Record(row).Item(item);
    return cell.Caption().empty() ? cell.Value().text_or_empty() : cell.Caption();
  }
  void run(const std::string& seller, bool with_goal = false) {
    short column = -1;
    Cls_CRM_Consultas().Meta_Venda_Cliente_Sintetico(grid(), seller, may(1), may(31), with_goal,
                                                     column, "");
    EXPECT_EQ(column, kKey);
  }
  ui::ReportControl& grid() { return Forms().get<frmFluxoVendas_New>().rptMeta; }
};

// Every seller: each active customer once, with all its sales of the period and both sellers'
// goals; the percentages and remainders of the sale, visits and meetings, the last order and
// budget, the footer totals and the summary line.
TEST_F(CustomerGoalsTest, EveryActiveCustomerAgainstBothSellersGoals) {
  frmFluxoVendas_New& f = goals_tab(1, 100);
  f.cmdRefreshGrid_Meta_Click();
  ui::ReportControl& g = f.rptMeta;
  EXPECT_EQ(f.iCol_Cust_Pkey, kKey);
  EXPECT_EQ(values(g, kName),
            (std::vector<std::string>{"Alfa Ltda", "Beta SA", "Delta EPP", "Gama ME"}));
  EXPECT_EQ(g.Columns().Find(kGoal1)->Caption(), "META 1");
  EXPECT_EQ(g.Columns().Find(kPercent1)->Caption(), "% META 1");
  EXPECT_EQ(g.Columns().Find(kRemainder1)->Caption(), "Falta META 1");
  const std::vector<std::pair<int, std::vector<std::string>>> expected = {
      {0, {"R$ 140,00", "R$ 150,00", "107,14%", "R$ 0,00", "4", "3", "03/05/2024", "10/05/2024"}},
      {1, {"R$ 0,00", "R$ 100,00", "0,00%", "R$ 0,00", "0", "0", "05/05/2024", "N/A"}},
      {2, {"R$ 0,00", "R$ 0,00", "0,00%", "R$ 0,00", "0", "0", "N/A", "N/A"}},
      {3, {"R$ 15,00", "R$ 0,00", "0,00%", "R$ 15,00", "0", "0", "15/01/2020", "N/A"}}};
  for (const auto& [row, texts] : expected) {
    SCOPED_TRACE(row);
    std::vector<std::string> got;
    for (int item :
         {kGoal1, kSold, kPercent1, kRemainder1, kMeetings, kVisits, kLastOrder, kLastBudget})
      got.push_back(text(g, row, item));
    EXPECT_EQ(got, texts);
  }
  EXPECT_EQ(footer(g, kGoal1), "R$ 155,00");
  EXPECT_EQ(footer(g, kRemainder1), "R$ 15,00");
  EXPECT_EQ(footer(g, kMeetings), "4,00");
  EXPECT_EQ(footer(g, kProportional), "R$ 250,00");
  EXPECT_EQ(footer(g, kName), "Nro. Clientes Vendido: 2 / Nro. Registros: 4");
  for (int key : {kKey, kSellerKey1, kSellerKey2}) EXPECT_EQ(g.Columns().Find(key), nullptr);

  // Customers without a first-seller goal are left out when only those with goals are asked.
  run("", true);
  EXPECT_EQ(values(grid(), kName), (std::vector<std::string>{"Alfa Ltda", "Gama ME"}));
}

// One seller: the seller's customers (whoever sold to them), the seller's sales to another
// seller's customer marked "***" with no goal and the order's sellers, the seller's share of
// each goal, and only the seller's visits.
TEST_F(CustomerGoalsTest, OneSellersCustomersAndSalesToOthers) {
  run("S1");
  ui::ReportControl& g = grid();
  std::map<std::string, int> by_key = rows(g);
  ASSERT_EQ(by_key.size(), 3u);
  const int alfa = by_key.at("C1"), beta = by_key.at("C2"), gama = by_key.at("C3");
  EXPECT_EQ(text(g, alfa, kGoal1), "R$ 100,00");
  EXPECT_EQ(text(g, alfa, kMeetings), "3");
  EXPECT_EQ(text(g, alfa, kVisits), "2");
  EXPECT_EQ(text(g, gama, kGoal1), "R$ 15,00");
  EXPECT_EQ(text(g, beta, kName), "***Beta SA");
  EXPECT_EQ(text(g, beta, kAlias), "***Beta");
  EXPECT_EQ(text(g, beta, kSold), "R$ 80,00");
  EXPECT_EQ(text(g, beta, kGoal1), "R$ 0,00");
  EXPECT_EQ(text(g, beta, kSeller1), "Rui");
  EXPECT_EQ(text(g, beta, kSellerKey1), "S3");
  EXPECT_EQ(text(g, beta, kSellerKey2), "S1");
  EXPECT_EQ(footer(g, kName), "Nro. Clientes Vendido: 2 / Nro. Registros: 3");
}

// Where commissions stand for sales: "Vendido" is the commission (its base divided by the
// liquidity factor) and, in the one installation with the commission report, the proportional
// sale is the sellers' shares of it; elsewhere it is "Vendido".
TEST_F(CustomerGoalsTest, CommissionInstallations) {
  conn().execute(
      "INSERT INTO RUVO_Report_Sell_Order_Comission_Seller (ruvorp_vivi_fkey, ruvorp_sell_fkey,"
      " ruvorp_total_liquido, ruvorp_participacao) VALUES ('O1', 'S1', 150, 50), ('O1', 'S3', 150,"
      " 50)");
  struct Case {
    const char* database;
    const char *sold, *proportional;
  };
  for (const Case& c :
       {Case{"VOQMARN", "R$ 150,00", "R$ 150,00"}, Case{"Ruvo_Palmera", "R$ 11,25", "R$ 11,25"},
        Case{"ruvo", "R$ 11,25", "R$ 150,00"}}) {
    SCOPED_TRACE(c.database);
    Session().Database = c.database;
    run("");
    const int alfa = rows(grid()).at("C1");
    EXPECT_EQ(text(grid(), alfa, kSold), c.sold);
    EXPECT_EQ(text(grid(), alfa, kProportional), c.proportional);
  }
}

// A goal name repeating another column's caption cannot caption its column: the message, the
// grid as it was and no key column handed to the screen.
TEST_F(CustomerGoalsTest, RepeatedGoalNamesAreRefused) {
  Marn_Generic::SaveSetting("CUSTOMER_META_2_NOME", "S", "vendido", "", "VoqMarn");
  frmFluxoVendas_New& f = goals_tab(1, 100);
  host.answer(
      "O nome de meta \"vendido\" se repete entre as colunas da análise: informe nomes distintos "
      "nas configurações CUSTOMER_META_1_NOME a CUSTOMER_META_10_NOME.",
      ui::vbOK);
  f.cmdRefreshGrid_Meta_Click();
  EXPECT_EQ(f.rptMeta.Records().Count(), 0);
  EXPECT_EQ(f.iCol_Cust_Pkey, -1);  // no key column is read from a grid left as it was
}

}  // namespace
}  // namespace sales::test

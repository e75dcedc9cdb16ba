#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "sales/screens/goal_analyses/Cls_CRM_Consultas.h"
#include "sales/tests/goal_analyses_fixture.h"

namespace sales::test {
namespace {

// Sellers of 2024: Vera (S1, active, 1.000,00 a month), Vera (S2, inactive) and Rui (S3,
// active, no goal in January). The clock is held in June 2024, so the year list starts there.
class SellerGoalsTest : public GoalsTabTest {
 protected:
  void SetUp() override {
    GoalsTabTest::SetUp();
    pin_ = std::make_unique<voq::test::ClockPin>(vb::DateTime::from_parts(2024, 6, 15, 9, 0, 0),
                                                 std::initializer_list<db::Connection*>{&conn()});
    std::string goals;
    for (int m = 1; m <= 12; ++m) goals += ", sell_meta_mes_" + std::to_string(m) + " = 1000";
    conn().execute_script(
        "UPDATE Seller SET sell_inativo = 0" + goals +
        ";"
        "UPDATE Seller SET sell_inativo = 1 WHERE sell_pkey = 'S2';"
        "UPDATE Seller SET sell_meta_mes_1 = 0 WHERE sell_pkey = 'S3';"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
        " moty_tipo) VALUES ('020001', '2', 'DEVOLUÇÃO', 0, 1, 'E'), ('030001', '3', 'REMESSA',"
        " 0, 0, 'S');");
  }
  // An order of `amount` (one item of quantity 10) on `when`.
  void sale(const std::string& key, const std::string& seller, const std::string& when,
            double amount, const std::string& movement = "010001") {
    order(key, key, "C1", seller, 1,
          "vivi_regi_date = '" + when + "', vivi_moty_fkey = '" + movement + "'");
    item(key + "-1", key, "P1", 10, amount / 10);
  }
  void invoice(const std::string& key, const std::string& when, double amount,
               const std::string& movement = "010001") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_stat,"
        " fiou_moty_fkey, fiou_cust_fkey, fiou_sell_fkey) VALUES ($1, $1, $2::timestamp, '4', $3,"
        " 'C1', 'S1')",
        {db::Value(key), db::Value(when), db::Value(movement)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric) VALUES ($1 || '-1', $1, 'P1', 2, $2 / 2)",
        {db::Value(key), db::Value(amount)});
  }
  frmFluxoVendas_New& by_year(int query, int presentation) {
    frmFluxoVendas_New& f = goals_tab(query, presentation);
    EXPECT_EQ(f.cboAno.Text(), "Ano de 2024");
    EXPECT_TRUE(f.cboAno.Visible());
    return f;
  }
  void TearDown() override {
    pin_.reset();
    GoalsTabTest::TearDown();
  }
  // What the columns 1 to `last` of one row show: the texts set, else the values.
  static std::vector<std::string> row(ui::ReportControl& grid, int n, int last) {
    std::vector<std::string> out;
    for (int i = 1; i <= last; ++i) {
      const ui::ReportRecordItem& cell = grid.Records().Record(n).Item(i);
      out.push_back(cell.Caption().empty() ? cell.Value().text_or_empty() : cell.Caption());
    }
    return out;
  }
  std::unique_ptr<voq::test::ClockPin> pin_;
};

// Sales per seller and month: every month of an active seller, only the sold months of an
// inactive one, the remainder cut at 0 and its percentage unbounded; a goal of 0 leaves the
// percentage at 0; only sale movements of the year count.
TEST_F(SellerGoalsTest, MonthlySalesAgainstTheGoals) {
  sale("A", "S1", "2024-03-05 10:00", 250);
  sale("B", "S1", "2024-05-05 10:00", 1500);
  sale("C", "S1", "2023-12-31 23:59:59", 777);
  sale("D", "S1", "2024-01-01 00:00:00", 100);
  sale("E", "S1", "2024-01-09 00:00:00", 900, "030001");
  sale("F", "S2", "2024-07-01 10:00", 40);
  sale("G", "S3", "2024-01-20 10:00", 50);

  frmFluxoVendas_New& f = by_year(2, 210);
  f.cmdRefreshGrid_Meta_Click();
  ui::ReportControl& grid = f.rptMeta;
  ASSERT_EQ(grid.Records().Count(), 25);
  // Rui's twelve months first, then Vera's: S1's twelve and S2's July, by month.
  EXPECT_EQ(row(grid, 0, 6), (std::vector<std::string>{"Janeiro", "R$ 0,00", "R$ 50,00", "0,00%",
                                                       "R$ 0,00", "100,00%"}));
  EXPECT_EQ(row(grid, 12, 6), (std::vector<std::string>{"Janeiro", "R$ 1.000,00", "R$ 100,00",
                                                        "10,00%", "R$ 900,00", "90,00%"}));
  EXPECT_EQ(row(grid, 13, 6), (std::vector<std::string>{"Fevereiro", "R$ 1.000,00", "R$ 0,00",
                                                        "0,00%", "R$ 1.000,00", "100,00%"}));
  EXPECT_EQ(row(grid, 14, 6), (std::vector<std::string>{"Março", "R$ 1.000,00", "R$ 250,00",
                                                        "25,00%", "R$ 750,00", "75,00%"}));
  EXPECT_EQ(row(grid, 16, 6), (std::vector<std::string>{"Maio", "R$ 1.000,00", "R$ 1.500,00",
                                                        "150,00%", "R$ 0,00", "-50,00%"}));
  std::vector<std::string> julys;
  for (int n = 12; n < 25; ++n)
    if (grid.Records().Record(n).Item(1).Value().text_or_empty() == "Julho")
      julys.push_back(grid.Records().Record(n).Item(7).Value().text_or_empty());
  EXPECT_EQ(julys, (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(grid.FooterRecords().Count(), 0);
  EXPECT_EQ(grid.Columns().Find(7), nullptr);
  EXPECT_EQ(grid.Columns().Find(8), nullptr);

  // One inactive seller without documents of the year gives an empty grid.
  conn().execute("DELETE FROM Sell_Order_Iten WHERE seli_vivi_fkey = 'F'");
  Cls_CRM_Consultas().Meta_Venda_Vendedor_Sintetico_Mensal(grid, "S2", "2024", false);
  EXPECT_EQ(grid.Records().Count(), 0);
}

// Billing net of returns: the remainder may go negative and its percentage stops at 0; with
// one seller the footer totals the money and gives the percentages of the sums, with every
// seller there is none, and none is left from an earlier run.
TEST_F(SellerGoalsTest, MonthlyBillingNetOfReturnsWithTheFooterOfOneSeller) {
  invoice("N1", "2024-01-10 10:00", 800);
  invoice("N2", "2024-01-20 10:00", 200, "020001");
  invoice("N3", "2024-02-10 10:00", 1500);
  invoice("N4", "2024-03-10 10:00", 6900);
  frmFluxoVendas_New& f = by_year(4, 410);
  for (int i = 1; i < f.cboVendedor_Meta.ListCount(); ++i)
    if (f.cboVendedor_Meta.ItemKey(i) == "S1") f.cboVendedor_Meta.SetListIndex(i);
  f.cmdRefreshGrid_Meta_Click();
  ui::ReportControl& grid = f.rptMeta;
  ASSERT_EQ(grid.Records().Count(), 12);
  EXPECT_EQ(row(grid, 0, 8),
            (std::vector<std::string>{"Janeiro", "R$ 1.000,00", "R$ 800,00", "R$ 200,00",
                                      "R$ 600,00", "60,00%", "R$ 400,00", "40,00%"}));
  EXPECT_EQ(row(grid, 1, 8),
            (std::vector<std::string>{"Fevereiro", "R$ 1.000,00", "R$ 1.500,00", "R$ 0,00",
                                      "R$ 1.500,00", "150,00%", "-R$ 500,00", "0,00%"}));
  ASSERT_EQ(grid.FooterRecords().Count(), 1);
  EXPECT_EQ(footer(grid, 2), "R$ 12.000,00");
  EXPECT_EQ(footer(grid, 5), "R$ 9.000,00");
  EXPECT_EQ(footer(grid, 6), "75,00%");
  EXPECT_EQ(footer(grid, 7), "R$ 3.000,00");
  EXPECT_EQ(footer(grid, 8), "25,00%");

  f.cboVendedor_Meta.SetListIndex(0);
  f.cmdRefreshGrid_Meta_Click();
  EXPECT_EQ(grid.Records().Count(), 24);  // the inactive seller has none
  EXPECT_EQ(grid.FooterRecords().Count(), 0);
}

// Sales against the three custom goals captioned by the settings; the second seller of an
// order gets nothing; with the goal check only sellers with a custom goal.
TEST_F(SellerGoalsTest, CustomGoalsNamedBySettings) {
  Marn_Generic::SaveSetting("SELLER_META_1_NOME", "S", " Bronze ", "", "VoqMarn");
  Marn_Generic::SaveSetting("SELLER_META_2_NOME", "S", "Prata \"P\"", "", "VoqMarn");
  Marn_Generic::SaveSetting("SELLER_META_3_NOME", "S", "Ouro", "", "VoqMarn");
  conn().execute_script(
      "UPDATE Seller SET sell_meta_1 = 100, sell_meta_2 = 200, sell_meta_3 = 0 WHERE"
      " sell_pkey = 'S1';"
      "UPDATE Seller SET sell_meta_1 = 0, sell_meta_2 = 0, sell_meta_3 = 0 WHERE sell_pkey ="
      " 'S3';");
  sale("A", "S1", "2024-05-31 23:59:59", 150);
  conn().execute("UPDATE Sell_Order SET vivi_sell2_fkey = 'S3' WHERE vivi_pkey = 'A'");
  sale("B", "S3", "2024-05-03 10:00", 70);
  sale("C", "S1", "2024-06-01 00:00:00", 999);

  frmFluxoVendas_New& f = goals_tab(2, 200);
  f.cmdRefreshGrid_Meta_Click();
  ui::ReportControl& grid = f.rptMeta;
  std::vector<std::string> heads;
  for (int i = 1; i <= 10; ++i) heads.push_back(grid.Columns().Find(i)->Caption());
  EXPECT_EQ(heads, (std::vector<std::string>{"Bronze", "Prata \"P\"", "Ouro", "Vendido", "% Bronze",
                                             "% Prata \"P\"", "% Ouro", "Falta Bronze",
                                             "Falta Prata \"P\"", "Falta Ouro"}));
  EXPECT_EQ(values(grid, 0), (std::vector<std::string>{"Rui", "Vera"}));
  EXPECT_EQ(row(grid, 1, 10),
            (std::vector<std::string>{"R$ 100,00", "R$ 200,00", "R$ 0,00", "R$ 150,00", "150,00%",
                                      "75,00%", "0,00%", "R$ 0,00", "R$ 50,00", "R$ 0,00"}));
  EXPECT_FALSE(grid.Columns().Find(8)->Visible());
  EXPECT_EQ(grid.Columns().Find(11), nullptr);

  f.chkCliente_Com_Meta.SetValue(1);
  f.cmdRefreshGrid_Meta_Click();
  EXPECT_EQ(values(grid, 0), (std::vector<std::string>{"Vera"}));
}

// Goal names that cannot caption the columns, empty or repeated: the message, the grid kept.
TEST_F(SellerGoalsTest, CustomGoalNamesEmptyOrRepeatedAreRefused) {
  sale("A", "S1", "2024-05-03 10:00", 150);
  struct Case {
    const char *first, *second, *message;
  };
  const Case cases[] = {
      {"Bronze", "",
       "As metas personalizadas dos vendedores não estão parametrizadas: informe o "
       "nome de cada meta nas configurações SELLER_META_1_NOME, SELLER_META_2_NOME "
       "e SELLER_META_3_NOME."},
      {"Ouro", "ouro",
       "O nome de meta \"ouro\" se repete: informe nomes distintos nas "
       "configurações SELLER_META_1_NOME, SELLER_META_2_NOME e "
       "SELLER_META_3_NOME."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    Marn_Generic::SaveSetting("SELLER_META_1_NOME", "S", c.first, "", "VoqMarn");
    Marn_Generic::SaveSetting("SELLER_META_2_NOME", "S", c.second, "", "VoqMarn");
    Marn_Generic::SaveSetting("SELLER_META_3_NOME", "S", "Prata", "", "VoqMarn");
    frmFluxoVendas_New& f = goals_tab(3, 360);
    f.cmdRefreshGrid_Meta_Click();
    ASSERT_EQ(f.rptMeta.Records().Count(), 1);
    f.cboMeta_Consulta.SetListIndex(1);
    f.cboMeta_Consulta_Click();
    f.cboApresentacao.SetListIndex(0);
    f.cboApresentacao_Click();
    host.answer(c.message, ui::vbOK);
    f.cmdRefreshGrid_Meta_Click();
    EXPECT_EQ(f.rptMeta.Records().Count(), 1);
    EXPECT_EQ(f.rptMeta.Columns().Find(1)->Caption(), "Total Vendido");
  }
}

}  // namespace
}  // namespace sales::test

// The stock balance grid of the purchase information centre: one line per product and
// warehouse from the workstation's own rows, costs by layout, and the filter's values as
// parameters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/ui/form.h"
#include "platform/ui_test/test_host.h"
#include "stock/screens/queries/Cls_Grafics_Qry_Estoque.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using voq::test::error_of;

class BalanceGridTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    warehouse(kOther, "Loja");
    conn().execute(
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', ' Acme ');"
        "INSERT INTO FamilyL3 (fal3_pkey) VALUES ('01010101'), ('01999999')");
    product("P1");
    product("P2", "01999999");  // direct sale: never listed
    product("P3");              // no manufacturer: not listed
    conn().execute(
        "UPDATE Product SET prod_fact_fkey = 'F1', prod_unit = 'UN', prod_buy__pric = 2.5,"
        " prod_prco_fkey = CASE WHEN prod_pkey = 'P1' THEN 'C1' END WHERE prod_pkey <> 'P3'");
    stock_row("P1", kMain, "1000");
    stock_row("P1", kOther, "3");
    stock_row("P2", kMain, "5");
    stock_row("P3", kMain, "5");
    conn().execute(
        "INSERT INTO Report_Stock_Retroative_Position (stre_comp_name, stre_prod_fkey) VALUES"
        " ('OUTRA-ESTACAO', 'P1')");
  }
  std::string lines() {
    std::string out;
    for (int r = 1; r < grid.Rows(); ++r) {
      for (int c = 0; c < grid.Cols(); ++c) out += (c ? "|" : "") + grid.TextMatrix(r, c);
      out += "\n";
    }
    return out;
  }
  ui_test::TestHost host;
  ui::Form form{"frmTeste"};
  ui::FlexGrid grid{&form, "grdBalanco"};
  Cls_Grafics_Qry_Estoque balance;
};

TEST_F(BalanceGridTest, OneLinePerProductAndWarehouseCostedByLayout) {
  balance.MontaGrid_Balanco(1, grid, {}, "stre_saldo DESC", "11111111-1111-1111-1111-111111111111");
  EXPECT_EQ(lines(),
            "P1|Produto P1|Acme|UN|2,50|1.000,00|2.500,00|0,00|X||P1\n"
            "P1|Produto P1|Acme|UN|2,50|3,00|7,50|0,00|X||P1\n");
  EXPECT_EQ(grid.TextMatrix(0, 7), "Reserv.");
  EXPECT_TRUE(grid.Visible());

  // The average cost of a warehouse without kardex rows is 0.
  balance.MontaGrid_Balanco(2, grid, {"stoc_almx_fkey = $1", {db::Value(kOther)}}, "", kOther);
  EXPECT_EQ(lines(), "P1|Produto P1|Acme|UN|0,00|3,00|0,00|0,00|X||P1\n");
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Stock_Retroative_Position"), "2");  // one each

  balance.MontaGrid_Balanco(3, grid, {}, "", "");  // no such layout: nothing changes
  EXPECT_EQ(lines(), "P1|Produto P1|Acme|UN|0,00|3,00|0,00|0,00|X||P1\n");
}

TEST_F(BalanceGridTest, FilterValuesAndSortTextNeverChangeTheQuery) {
  balance.MontaGrid_Balanco(1, grid, {"prod_desc = $1", {db::Value("x' OR '1'='1")}}, "", "");
  EXPECT_EQ(lines(), "");
  EXPECT_THAT(error_of([&] {
                balance.MontaGrid_Balanco(1, grid, {}, "prod_desc; DELETE FROM Stock", "");
              }).description(),
              ::testing::HasSubstr("Ordenação inválida"));
  EXPECT_EQ(scalar("SELECT count(*) FROM Stock"), "4");
}

}  // namespace
}  // namespace stock::test

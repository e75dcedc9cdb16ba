// The update of product costs and sale prices from a saved purchase order: the figures, the
// dialog's ticks by the current price, the markup options, the one-transaction save with its
// logs and the right it needs.
#include "purchasing/buy_orders/buy_order_price_update.h"

#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_Preco.h"
#include "purchasing/tests/buy_order_fixture.h"

namespace purchasing {
namespace {

namespace pu = buy_orders::price_update;

vb::Currency c(const char* text) { return *vb::Currency::parse(text); }

TEST(BuyOrderPriceFigures, CostAddsTheUnitIcmsStRoundedHalfToEvenAndPricesAreCut) {
  struct Case {
    const char *net, *ipi, *st, *qty, *cost;
  } cases[] = {
      {"10", "5", "3", "4", "11.25"},       // 10.50 + 0.75
      {"10", "0", "0.25", "2", "10.12"},    // 0.125 rounds to the even cent
      {"10", "0", "0.35", "2", "10.18"},    // 0.175 rounds up to the even cent
      {"10", "0", "0.259", "1", "10.25"},   // the ICMS-ST is cut to cents first
      {"10", "0", "5", "0", "10"},          // quantity 0: no ICMS-ST per unit, no division
      {"3.3333", "10", "0", "1", "3.666"},  // cut to three decimals
  };
  for (const Case& k : cases)
    EXPECT_EQ(pu::new_cost(c(k.net), c(k.ipi), c(k.st), c(k.qty)).to_string(), k.cost) << k.net;
  EXPECT_EQ(pu::new_price(c("12"), c("40")).to_string(), "16.8");
  EXPECT_EQ(pu::new_price(c("9.99"), c("33.3333")).to_string(), "13.31");
}

class BuyOrderPriceUpdateTest : public test::BuyOrderTest {
 protected:
  void SetUp() override {
    BuyOrderTest::SetUp();
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
    conn().execute(
        "UPDATE Distributor SET dist_gain_perc_1 = 40, dist_gain_perc_2 = 50, dist_gain_perc_3"
        " = 0");
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_sell_price,"
        " prod_buy__pric) VALUES ('P1', '1001', 'ARRUELA', 'UN', 0, 1), ('P2', '1002', 'BUCHA',"
        " 'UN', 99, 1)");
    conn().execute(
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey) VALUES ('A', '100',"
        " '01000001')");
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_unit_pric, buoi_unit_pric_final, buoi_tax2_valu, buoi_icms_valor_subst_trib,"
        " buoi_sequ) VALUES ('A1', 'A', 'P1', 4, 12, 10, 5, 3, 1), ('A2', 'A', 'P2', 2, 20, 20,"
        " 0, 0, 2)");
  }
  std::string prices() {
    return value(
               "SELECT string_agg(prod_pkey || ':' || prod_buy__pric::numeric(19,3) || ':' ||"
               " prod_sell_price::numeric(19,2), ',' ORDER BY prod_pkey) FROM Product")
        .to_text();
  }
};

TEST_F(BuyOrderPriceUpdateTest, TheSaveWritesEveryCostAndTheTickedPricesWithTheirLogs) {
  frmProduct_Request_Preco f;
  f.Load();
  f.VoqLoad("A");
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  // A product without a sale price starts ticked.
  EXPECT_TRUE(f.rptItens.Records().Record(0).Item(f.kTick).Checked());
  EXPECT_FALSE(f.rptItens.Records().Record(1).Item(f.kTick).Checked());
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kNewPrice).display_text(), "16,80");
  f.optMK_2.SetValue(true);
  f.optMK_2.Click();
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kNewPrice).display_text(), "18,00");
  f.optMK_1.SetValue(true);
  f.optMK_1.Click();
  host.answer("Confirma alteração de preços conforme seleção acima?", ui::vbNo);
  f.cmdSave_Click();
  EXPECT_EQ(prices(), "P1:1.000:0.00,P2:1.000:99.00");
  host.answer("Confirma alteração de preços conforme seleção acima?", ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(prices(), "P1:11.250:16.80,P2:20.000:99.00");
  EXPECT_EQ(value("SELECT count(*) FROM Produto_Custo_Log").to_long(), 2);
  EXPECT_EQ(value("SELECT count(*) FROM Produto_Preco_Log").to_long(), 1);
}

TEST_F(BuyOrderPriceUpdateTest, WithoutTheRightToChangeProductsNothingIsWritten) {
  conn().execute("DELETE FROM VOQ_Rights WHERE voqr_form_name_cadastro = 'frmProduct_New'");
  frmProduct_Request_Preco f;
  f.Load();
  f.VoqLoad("A");
  host.answer("Confirma alteração de preços conforme seleção acima?", ui::vbYes);
  host.answer("Você não possui permissão para alterar preços de produtos.", ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(prices(), "P1:1.000:0.00,P2:1.000:99.00");
}

}  // namespace
}  // namespace purchasing

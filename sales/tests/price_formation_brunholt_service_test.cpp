// The Brunholt installation's sale price of a service: purchase price, margin, ISS, PIS/COFINS.
#include <gtest/gtest.h>

#include "platform/vb/format.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Brunholt_SV.h"
#include "sales/screens/price_formation/item_price_formation.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

// Turns product P2 into a service bought at 50 with no margin stored on it. The dialog still shows
// a margin of 40, so the net price in these tests is the cost × 1.4.
class BrunholtServicePriceTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    Session().Database = "BRUNHOLT";
    conn().execute_script(
        "INSERT INTO FamilyL3 (fal3_pkey) VALUES ('F3');"
        "INSERT INTO Factory (fact_pkey) VALUES ('FB');"
        "UPDATE Product SET prod_service = 1, prod_fal3_fkey = 'F3', prod_fact_fkey = 'FB',"
        " prod_buy__pric = 50, prod_gain_perc = NULL WHERE prod_pkey = 'P2';");
  }
};

// The net price is divided by the share that the taxes leave. In SP that is 1 − 0.04 − 0.0925, so
// 70 / 0.8675 = 80.69; for a customer in EX the ISS drops out and 70 / 0.9075 = 77.13.
TEST_F(BrunholtServicePriceTest, GrossesUpByIssUnlessTheCustomerIsAbroad) {
  const struct {
    const char* state;
    double iss;
    const char* price;
  } cases[] = {{"SP", 4, "80,69"}, {"EX", 0, "77,13"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    conn().execute("UPDATE Customer SET cust_stat = $1 WHERE cust_pkey = '01000001'",
                   {db::Value(c.state)});
    // The handler has to be registered before form_item_price, which opens the dialog modally and
    // returns once the handler has closed it.
    host.on_modal<frmFormar_Preco_Venda_Brunholt_SV>([&](frmFormar_Preco_Venda_Brunholt_SV& f) {
      EXPECT_EQ(f.txtMC_Custo_NET.Value(), 50);  // the purchase price
      EXPECT_EQ(f.txtMC_Markup.Value(), 40);     // no margin of its own
      EXPECT_EQ(f.txtISS.Value(), c.iss);
      EXPECT_EQ(f.panMC_Preco_Liquido.Caption(), "70,00");
      EXPECT_EQ(f.panMC_Preco_Venda.Caption(), c.price);
      f.cmdOk.user_click();
    });
    // The order's product field holds the service's code.
    const auto price = price_formation::form_item_price({"B200", "01000001", "01VEND", "001"});
    ASSERT_TRUE(price);
    EXPECT_EQ(vb::Format(vb::Variant(price->price), "STANDARD"), c.price);
  }
}

TEST_F(BrunholtServicePriceTest, TypedCostRecalculatesAndTheButtonTakesThePurchasePriceBack) {
  host.on_modal<frmFormar_Preco_Venda_Brunholt_SV>([](frmFormar_Preco_Venda_Brunholt_SV& f) {
    f.txtMC_Custo_NET.user_enter(100);
    // Leaving the cost field sets off the recalculation: 100 × 1.4 = 140.
    f.txtMC_Markup.SetFocus();
    EXPECT_EQ(f.panMC_Preco_Liquido.Caption(), "140,00");
    // The button puts 50 back and recalculates by itself, with no change of focus needed.
    f.cmdCusto_Medio.user_click();
    EXPECT_EQ(f.panMC_Preco_Liquido.Caption(), "70,00");
    f.cmdFechar.user_click();
  });
  // A dialog left through cmdFechar yields an empty result, whatever was calculated in it.
  EXPECT_FALSE(price_formation::form_item_price({"B200", "01000001", "01VEND", "001"}));
}

}  // namespace
}  // namespace sales::test

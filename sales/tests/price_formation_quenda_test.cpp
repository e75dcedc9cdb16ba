// The Quenda order entry's sale price: a foreign-currency price with the line discount and a
// contribution-margin price from the cost, the ICMS rate and seven parameters.
#include <gtest/gtest.h>

#include "sales/screens/price_formation/frmFormar_Preco_Venda.h"
#include "sales/screens/price_formation/item_price_formation.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

class QuendaPriceTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('TRESKFIRE_FORM_PRECO_FATOR',"
        " '1.5'), ('TRESKFIRE_FORM_PRECO_MARGEM', '20'), ('TRESKFIRE_FORM_PRECO_DESC_ANSUL',"
        " '10')");
    d.Load();
    d.Custo_Moeda_Estrangeira(100);
    d.Custo(100);
    d.Aliquota_ICMS(18);
  }
  frmFormar_Preco_Venda d;
};

TEST_F(QuendaPriceTest, FormsTheForeignCurrencyAndContributionMarginPrices) {
  EXPECT_EQ(d.tabPreco.Tab(), 2);
  EXPECT_EQ(d.cboUF.Text(), "SP - São Paulo");
  d.tabPreco.SetTab(0);
  d.Recalcular();  // 100 × 1.5 × 3.2 × 1.2, no line chosen
  EXPECT_DOUBLE_EQ(d.Preco(), 576);
  d.optLinha_Ansul.SetValue(true);  // 10 % off at once; Simplex has no discount set
  EXPECT_DOUBLE_EQ(d.Preco(), 518.4);
  d.optLinha_Simplex.SetValue(true);
  EXPECT_DOUBLE_EQ(d.Preco(), 576);

  d.tabPreco.SetTab(1);
  d.Recalcular();  // total 18 + 50.68 = 68.68
  EXPECT_EQ(d.panTotal_Margem.Caption(), "68,68");
  EXPECT_DOUBLE_EQ(d.Preco(), 319.28);
  EXPECT_EQ(d.panValor_ICMS.Caption(), "R$ 57,47");
  EXPECT_EQ(d.panResultado[6].Caption(), "R$ 95,78");
}

TEST_F(QuendaPriceTest, RefusesFullSharesAndPricesNotFormedOnTheTabShown) {
  d.tabPreco.SetTab(1);
  d.Recalcular();
  d.txtParametro[6].SetValue(61.32);  // total 100
  host.answer(
      "O ICMS somado aos parâmetros atinge 100% do preço; não é possível formar o preço de "
      "venda.",
      ui::vbOK);
  d.Recalcular();
  EXPECT_DOUBLE_EQ(d.Preco(), 319.28);

  // The foreign-currency tab formed nothing yet, and the third tab forms nothing.
  const char* refusal =
      "Forme um preço de venda positivo na aba \"Moeda Estrangeira (Madro)\" ou \"Margem de "
      "Constribuição (Tulzo)\" antes de levar o resultado.";
  for (int tab : {0, 2}) {
    d.tabPreco.SetTab(tab);
    host.answer(refusal, ui::vbOK);
    d.cmdOk_Click();
    EXPECT_FALSE(d.Success());
  }
  d.tabPreco.SetTab(1);
  d.cmdOk_Click();
  EXPECT_TRUE(d.Success());
  EXPECT_DOUBLE_EQ(d.Preco(), 319.28);
}

// The Quenda order entry opens the dialog with the product's costs and the order's ICMS rate,
// and takes the price only when accepted.
TEST_F(QuendaPriceTest, OrderEntryPassesTheProductsCostsAndTakesTheAcceptedPrice) {
  conn().execute(
      "UPDATE Product SET prod_cust_exte = 100, prod_buy__pric = 100 WHERE prod_pkey = 'P1'");
  host.on_modal<frmFormar_Preco_Venda>([](frmFormar_Preco_Venda& f) {
    EXPECT_EQ(f.txtPreco_Dolar.Value(), 100);
    f.tabPreco.SetTab(1);
    f.Recalcular();
    f.cmdOk.user_click();
  });
  EXPECT_EQ(price_formation::form_quenda_item_price("A100", 18), 319.28);
  host.on_modal<frmFormar_Preco_Venda>([](frmFormar_Preco_Venda& f) { f.cmdFechar.user_click(); });
  EXPECT_FALSE(price_formation::form_quenda_item_price("A100", 18));
}

}  // namespace
}  // namespace sales::test

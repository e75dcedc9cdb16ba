// The Brunholt installation's sale price of goods: average cost, margin, effective ICMS with
// the ICMS on the IPI, PIS/COFINS.
#include <gtest/gtest.h>

#include "sales/screens/price_formation/frmFormar_Preco_Venda_Brunholt.h"
#include "sales/screens/price_formation/item_price_formation.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

// Gives product P1 what the goods dialog reads: ICMS 18 on a full base, IPI 10, margin 40 and
// stock costs. The tests either drive the dialog directly through shown() or reach it through
// form_item_price.
class BrunholtPriceTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    // The two Kardex rows differ in average cost (80, then 100), and the second also has a
    // different kard_custo (90), so a cost of 100 in the dialog proves both the row and the
    // column. The RJ rate of 20 differs from the product's 18 for the same reason.
    conn().execute_script(
        "INSERT INTO FamilyL3 (fal3_pkey) VALUES ('F3');"
        "INSERT INTO Factory (fact_pkey) VALUES ('FB');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_calc_icms,"
        " moty_calc_ipi) VALUES ('01VEND', 'VENDA', 1, 1, 1);"
        "UPDATE Product SET prod_fal3_fkey = 'F3', prod_fact_fkey = 'FB', prod_defa_tax1 = 18,"
        " prod_defa_tax1_base = 100, prod_defa_tax2 = 10, prod_gain_perc = 40,"
        " prod_trib_situ_a = '0' WHERE prod_pkey = 'P1';"
        "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_custo_medio, kard_custo)"
        " VALUES ('P1', '11111111-1111-1111-1111-111111111111', 80, 80);"
        "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_custo_medio, kard_custo)"
        " VALUES ('P1', '11111111-1111-1111-1111-111111111111', 100, 90);"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_aliquota)"
        " VALUES ('RJ', 'RJ', 20);");
  }
  // The dialog as the order entry opens it, shown, with what the user does while it is open.
  template <class Fn>
  frmFormar_Preco_Venda_Brunholt& shown(const std::string& customer, Fn&& user) {
    // A further call replaces the dialog, so a reference returned earlier is valid until then.
    dialog_ = std::make_unique<frmFormar_Preco_Venda_Brunholt>();
    dialog_->Load();
    dialog_->Prod_Pkey("P1");
    dialog_->Cust_Pkey(customer);
    dialog_->Moty_Pkey("01VEND");
    dialog_->Filial = "001";
    // ShowModal blocks until the dialog closes, so the handler must already be in place and must
    // close it.
    host.on_modal<frmFormar_Preco_Venda_Brunholt>(std::forward<Fn>(user));
    dialog_->ShowModal();
    return *dialog_;
  }
  // Owned by the fixture so that a test can still read Success() and Preco() after the dialog has
  // closed.
  std::unique_ptr<frmFormar_Preco_Venda_Brunholt> dialog_;
};

// The IPI of 10 adds 10 % of the ICMS rate: 18 + 1.8 = 19.8. With PIS/COFINS 9.25 the divisor is 1
// − 0.198 − 0.0925 = 0.7095, and 140 / 0.7095 = 197.32.
TEST_F(BrunholtPriceTest, GrossesTheNetPriceUpByEffectiveIcmsAndPisCofins) {
  frmFormar_Preco_Venda_Brunholt& d = shown("01000001", [](frmFormar_Preco_Venda_Brunholt& f) {
    EXPECT_EQ(f.txtMC_Custo_NET.Value(), 100);  // the latest average cost
    EXPECT_EQ(f.txtMC_Markup.Value(), 40);
    EXPECT_EQ(f.txtIPI.Value(), 10);
    EXPECT_EQ(f.panMC_ICMS_Aliquota.Caption(), "18,00");
    EXPECT_EQ(f.panICMS_Sobre_IPI.Caption(), "1,80%");
    EXPECT_DOUBLE_EQ(f.txtMC_ICMS_Efetivo.Value(), 19.8);
    EXPECT_EQ(f.panMC_Preco_Liquido.Caption(), "140,00");
    EXPECT_EQ(f.panMC_Preco_Venda.Caption(), "197,32");
    f.txtMC_Markup.user_enter(50);
    f.txtMC_Custo_NET.SetFocus();                        // leaving the margin recalculates
    EXPECT_EQ(f.panMC_Preco_Venda.Caption(), "211,42");  // 150 / 0.7095
    f.cmdOk.user_click();
  });
  EXPECT_TRUE(d.Success());
  // Preco() gives the price rounded to cents: 150 / 0.7095 is 211.4165 before rounding.
  EXPECT_DOUBLE_EQ(d.Preco(), 211.42);
}

TEST_F(BrunholtPriceTest, FinalConsumerTakesTheInternalRateOfItsState) {
  // Changed before the dialog is given the customer, so that it loads the new state and the final
  // consumer flag. The rate then comes from the RJ to RJ row (20) instead of the product's 18.
  conn().execute(
      "UPDATE Customer SET cust_consumidor_final = 1, cust_stat = 'RJ' WHERE cust_pkey ="
      " '01000001'");
  frmFormar_Preco_Venda_Brunholt& d = shown("01000001", [](frmFormar_Preco_Venda_Brunholt& f) {
    EXPECT_EQ(f.panMC_ICMS_Aliquota.Caption(), "20,00");
    EXPECT_DOUBLE_EQ(f.txtMC_ICMS_Efetivo.Value(), 22);  // 20 + 10 % of 20
    f.cmdFechar.user_click();
  });
  EXPECT_FALSE(d.Success());
}

TEST_F(BrunholtPriceTest, TaxesOfAHundredPercentKeepThePreviousPrice) {
  frmFormar_Preco_Venda_Brunholt& d = shown("01000001", [&](frmFormar_Preco_Venda_Brunholt& f) {
    // 81 plus the effective ICMS of 19.8 makes 100.8 %, which leaves a negative divisor.
    f.txtMC_PIS_COFINS.SetValue(81);
    // The answer is queued first because Recalcular shows a message that waits for it.
    host.answer(ui::vbOK);
    f.Recalcular();
    EXPECT_EQ(f.panMC_Preco_Venda.Caption(), "197,32");
    f.cmdOk_Click();
  });
  // Exactly one message: the recalculation complained, and accepting afterwards raised no second
  // one but took the price of 197.32 still in place.
  EXPECT_EQ(host.dialog_texts().size(), 1u);
  EXPECT_DOUBLE_EQ(d.Preco(), 197.32);
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// The session's database name decides whether a dialog opens: "outra" opens none and gives no
// price. The name is lower case here and upper case in the service tests, and both reach a
// Brunholt dialog.
TEST_F(BrunholtPriceTest, OrderItemOpensTheDialogOfItsInstallation) {
  const price_formation::ItemFormation item{"A100", "01000001", "01VEND", "001"};
  Session().Database = "outra";
  EXPECT_FALSE(price_formation::form_item_price(item));
  EXPECT_TRUE(host.dialogs().empty());

  Session().Database = "brunholt";
  host.on_modal<frmFormar_Preco_Venda_Brunholt>(
      [](frmFormar_Preco_Venda_Brunholt& f) { f.cmdOk.user_click(); });
  EXPECT_EQ(price_formation::form_item_price(item)->price, 197.32);
  host.on_modal<frmFormar_Preco_Venda_Brunholt>(
      [](frmFormar_Preco_Venda_Brunholt& f) { f.cmdFechar.user_click(); });
  EXPECT_FALSE(price_formation::form_item_price(item));
}

}  // namespace
}  // namespace sales::test

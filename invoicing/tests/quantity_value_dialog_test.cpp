// The quantity-and-value dialog through the headless Host: a product named by its typed code,
// the launch refused until a product is named and both numbers cut to two decimals are above
// zero, and the close that always answers no entry.
#include <gtest/gtest.h>

#include "invoicing/screens/release/frmLiberaFat_Avancado_Lcto.h"
#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

class QuantityValueDialogTest : public InvoicingTest {
 protected:
  void name_product(frmLiberaFat_Avancado_Lcto& f, const char* code) {
    f.perProduto.user_replace(code);
    f.txtValor.SetFocus();  // leaving the field resolves the code
  }
};

TEST_F(QuantityValueDialogTest, LaunchNeedsAProductAndAmountsAboveZeroAfterTheCut) {
  frmLiberaFat_Avancado_Lcto f;
  f.Show();
  // Nothing named: refused, and the dialog stays.
  host.answer(kNameTheProduct, ui::vbOK);
  f.cmdLancar.user_click();
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.Sucess());

  name_product(f, "P2");
  EXPECT_EQ(f.perProduto.Description(), "Produto P2");
  EXPECT_EQ(f.Prod_Pkey(), "P2");

  struct Case {
    double qty, value;
    bool accepted;
  };
  const Case cases[] = {
      {0.004, 5, false},  // cut to 0.00
      {3, -1, false},     // a negative value
      {0, 0, false},
      {0.01, 0.01, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.qty << " x " << c.value);
    f.Show();
    f.txtQtde.SetValue(c.qty);
    f.txtValor.SetValue(c.value);
    if (!c.accepted) host.answer(kTypeValidAmounts, ui::vbOK);
    f.cmdLancar.user_click();
    EXPECT_EQ(f.Sucess(), c.accepted);
    EXPECT_EQ(f.Visible(), !c.accepted);
  }
  EXPECT_EQ(f.txtQtde.Value(), 0.01);  // the opener reads the numbers from the fields

  // Closing after a valid entry answers no entry.
  f.Show();
  f.cmdFechar.user_click();
  EXPECT_FALSE(f.Sucess());
  EXPECT_FALSE(f.Visible());
}

TEST_F(QuantityValueDialogTest, ACodeThatNamesNothingKeepsTheLastProductButRefusesTheLaunch) {
  frmLiberaFat_Avancado_Lcto f;
  f.Show();
  name_product(f, "P1");
  ASSERT_EQ(f.Prod_Pkey(), "P1");
  name_product(f, "NOPE");
  EXPECT_EQ(f.perProduto.Description(), "");
  EXPECT_EQ(f.Prod_Pkey(), "P1");
  f.txtQtde.SetValue(2);
  f.txtValor.SetValue(10);
  host.answer(kNameTheProduct, ui::vbOK);
  f.cmdLancar.user_click();
  EXPECT_FALSE(f.Sucess());
  EXPECT_TRUE(f.Visible());
}

}  // namespace
}  // namespace invoicing::test

// The customer credit discount of an invoiced document: the refusals of a discount not below
// the total, above the credit or not above zero, and a discount charged to the credit and the
// document (the credit it used before given back first) with the document recalculated.
#include <gtest/gtest.h>

#include "invoicing/screens/workbench/dialogs/frmCredit_Discount.h"
#include "invoicing/tests/workbench_dialogs_fixture.h"

namespace invoicing::test {
namespace {

class CreditDiscountTest : public WorkbenchDialogsTest {
 protected:
  void SetUp() override {
    WorkbenchDialogsTest::SetUp();
    ASSERT_TRUE(invoice({released_order({{"P1", 10}})}, doc));  // 100,00
    conn().execute("UPDATE Customer SET cust_cred_valo = 30 WHERE cust_pkey = 'C1'");
  }
  std::string state() {
    return scalar(
        "SELECT trim_scale(c.cust_cred_valo) || '|' || trim_scale(d.fiou_disc_valu) || '|' ||"
        " trim_scale(d.fiou_cust_cred_debi) || '|' || trim_scale(d.fiou_valu) FROM"
        " Fiscal_Document_Out d JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey WHERE"
        " d.fiou_pkey = $1",
        {db::Value(doc)});
  }
  std::string doc;
};

TEST_F(CreditDiscountTest, ADiscountMustStayBelowTheTotalWithinTheCreditAndAboveZero) {
  const std::string before = state();
  frmCredit_Discount f;
  f.Show();
  f.VoqLoad(doc);
  EXPECT_EQ(f.panCliente.Caption(), "Cliente Um");
  EXPECT_EQ(f.panCredito.Caption(), "R$ 30,00");
  EXPECT_EQ(f.panTotal.Caption(), "R$ 100,00");
  conn().execute("UPDATE Customer SET cust_cred_valo = 500");
  f.VoqLoad(doc);
  struct Case {
    double discount;
    const char* refusal;
  } cases[] = {{100, kDiscountNotBelowTotal}, {0, kDiscountInvalid}, {-5, kDiscountInvalid}};
  for (const Case& c : cases) {
    f.txtDesconto.SetValue(c.discount);
    host.answer(c.refusal, ui::vbOK);
    f.cmdAplicar.user_click();
    EXPECT_TRUE(f.Visible());
  }
  conn().execute("UPDATE Customer SET cust_cred_valo = 30");
  f.VoqLoad(doc);
  f.txtDesconto.SetValue(30.01);
  host.answer(kDiscountAboveCredit, ui::vbOK);
  f.cmdAplicar.user_click();
  EXPECT_FALSE(f.Sucess());
  EXPECT_EQ(state(), before);
}

TEST_F(CreditDiscountTest, TheCreditUsedBeforeComesBackBeforeTheNewDiscountIsCharged) {
  for (const double discount : {20.0, 25.0}) {
    frmCredit_Discount f;
    f.Show();
    f.VoqLoad(doc);
    f.txtDesconto.SetValue(discount);
    f.cmdAplicar.user_click();
    EXPECT_TRUE(f.Sucess());
    EXPECT_FALSE(f.Visible());
  }
  // 30 + 20 - 25 left; the document's discount and total follow the last charge.
  EXPECT_EQ(state(), "5|25|25|75");
}

}  // namespace
}  // namespace invoicing::test

// The customer history window: the customer picker by typed code and the tabs that show only
// while a customer is found.
#include <gtest/gtest.h>

#include "registers/screens/customer/frmCustomer_History.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;

class HistoryWindowTest : public CustomerCardTest {};

TEST_F(HistoryWindowTest, ATypedCodeIsFilledAndShowsTheTabsOnlyForAKnownCustomer) {
  add_customer("000042", "JOSE DA SILVA");
  registers::frmCustomer_History f;
  f.Show();
  EXPECT_FALSE(f.tabCentral.Visible());
  EXPECT_TRUE(f.lblHelp.Visible());

  struct Case {
    const char* typed;
    const char* code;
    const char* name;
    bool tabs;
  };
  const Case cases[] = {{"42", "000042", "JOSE DA SILVA", true}, {"43", "000043", "", false}};
  for (const Case& c : cases) {
    f.perCustomer.SetCode(c.typed);
    f.perCustomer.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perCustomer.Code(), c.code);
    EXPECT_EQ(f.perCustomer.Description(), c.name);
    EXPECT_EQ(f.tabCentral.Visible(), c.tabs) << c.typed;
    EXPECT_EQ(f.lblHelp.Visible(), !c.tabs) << c.typed;
  }

  f.perCustomer.SetCode("42");
  f.perCustomer.RaiseLookup(ui::kLookupCode);
  f.perCustomer.SetCode("4");  // any change hides the tabs again
  EXPECT_FALSE(f.tabCentral.Visible());
  f.cmdSair_Click();
  EXPECT_FALSE(f.loaded());
}

}  // namespace

// Loading a customer into the card on the real database.
#include <gtest/gtest.h>

#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer;

TEST_F(CustomerCardTest, OpensEmptyWithNoCustomer) {
  add_customer("000001", "Padaria Central");
  auto f = open();
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeNone);
  EXPECT_EQ(f->CurrentKey(), "");
}

}  // namespace

// The compensation day dialog through the headless Host: today unless the user picks an
// earlier day, never a later one, and nothing when cancelled or closed.
#include <gtest/gtest.h>

#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/banks/frmBank_Account_Conciliation.h"

namespace finance::test {
namespace {

using banks::frmBank_Account_Conciliation;

TEST_F(BanksTest, TheCompensationDayIsTodayOrAnEarlierDayAndNothingWhenCancelled) {
  host.on_modal<frmBank_Account_Conciliation>([](frmBank_Account_Conciliation& d) {
    EXPECT_EQ(d.panDocumento.Caption(), "MÚLTIPLOS");
    EXPECT_EQ(d.panValor.Caption(), "350,00");
    d.cmdOk.user_click();
  });
  EXPECT_EQ(banks::ask_compensation_date("MÚLTIPLOS", "350,00"),
            vb::DateTime::from_parts(2026, 3, 15));

  host.on_modal<frmBank_Account_Conciliation>([](frmBank_Account_Conciliation& d) {
    // A day after today cannot be picked.
    EXPECT_ANY_THROW(d.dtpConc.user_pick(vb::DateTime::from_parts(2026, 3, 16)));
    d.dtpConc.user_pick(vb::DateTime::from_parts(2026, 3, 2));
    d.cmdOk.user_click();
  });
  EXPECT_EQ(banks::ask_compensation_date("123", "10,00"), vb::DateTime::from_parts(2026, 3, 2));

  host.on_modal<frmBank_Account_Conciliation>(
      [](frmBank_Account_Conciliation& d) { d.cmdCancelar.user_click(); });
  EXPECT_FALSE(banks::ask_compensation_date("123", "10,00"));
  host.on_modal<frmBank_Account_Conciliation>(
      [](frmBank_Account_Conciliation& d) { d.user_close(); });
  EXPECT_FALSE(banks::ask_compensation_date("123", "10,00"));
}

}  // namespace
}  // namespace finance::test

// The interest dialog: interest by day as an amount per month, or typed; the corrected value;
// the confirmation.
#include <gtest/gtest.h>

#include "finance/screens/dialogs/frmJuros.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

TEST(InterestDialogTest, InterestByDayIsAMonthlyFigureOverThirtyDays) {
  ui_test::TestHost host;
  struct Case {
    double monthly, days;
    const char* interest;
  };
  const Case cases[] = {
      {10, 1, "0,33"}, {20, 1, "0,67"}, {10, 45, "15,00"}, {0, 10, "0,00"}, {-30, 10, "-10,00"}};
  for (const Case& c : cases) {
    frmJuros d;
    d.Valor_Original(1000);
    d.Show();
    d.txtTaxa_Mensal.user_enter(c.monthly);
    d.txtDias_Atraso.user_enter(c.days);
    EXPECT_EQ(d.panValor_Juros.Caption(), c.interest) << c.monthly << " " << c.days;
  }
}

TEST(InterestDialogTest, ConfirmsThePageShownAndRefusesNoInterest) {
  ui_test::TestHost host;
  frmJuros d;
  d.Valor_Original(1000);
  d.Show();
  d.txtTaxa_Mensal.user_enter(10);
  d.txtDias_Atraso.user_enter(45);
  EXPECT_EQ(d.panValor_Corrigido.Caption(), "R$ 1.015,00");
  host.answer("Confirma o aumento do título em R$ 15,00?", ui::vbNo);
  d.cmdRenegociar.user_click();
  EXPECT_FALSE(d.Success());
  d.tabJuros.SetTab(1);  // the typed amount: the day page is ignored
  EXPECT_EQ(d.Juros(), 0);
  host.answer("Nenhum valor para juros foi especificado.", ui::vbOK);
  d.cmdRenegociar.user_click();
  d.txtValor_Juros.user_enter(12.34);
  EXPECT_DOUBLE_EQ(d.Juros(), 12.34);
  host.answer(ui::vbYes);
  d.cmdRenegociar.user_click();
  EXPECT_TRUE(d.Success());
}

}  // namespace
}  // namespace finance::test

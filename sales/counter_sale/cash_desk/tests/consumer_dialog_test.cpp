// The consumer identification dialog: both texts required (blanks count as empty), the
// operator's confirmation, and Enter moving from the name to the telephone and then saving.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "sales/screens/counter_sale/frmPedvenda_Balcao_Close.h"

namespace sales::cash_desk::test {
namespace {

using Dialog = counter_sale::frmPedvenda_Balcao_Close;

TEST(ConsumerDialogTest, NameAndTelephoneAreRequiredAndConfirmed) {
  ui_test::TestHost host;
  Dialog d;
  d.Load();
  d.Show();
  struct Case {
    const char* name;
    const char* phone;
    const char* message;
  } cases[] = {{"   ", "1234", "O nome do cliente é obrigatório."},
               {"Beto", " ", "O telefone do cliente é obrigatório."}};
  for (const Case& c : cases) {
    d.txtNome.SetText(c.name);
    d.txtTelefone.SetText(c.phone);
    host.answer(c.message, ui::vbOK);
    d.cmdSalvar_Click();
    EXPECT_FALSE(d.Success());
  }
  d.txtNome.SetText("Beto");
  d.txtTelefone.SetText("1234");
  host.answer("Confirma identificação do Cliente Consumidor?", ui::vbNo);
  d.cmdSalvar_Click();
  EXPECT_FALSE(d.Success());
  EXPECT_TRUE(d.Visible());
  // Enter on the name goes to the telephone, Enter there saves.
  d.txtNome.user_focus();
  d.user_key(ui::vbKeyReturn);
  EXPECT_EQ(d.ActiveControl(), &d.txtTelefone);
  host.answer("Confirma identificação do Cliente Consumidor?", ui::vbYes);
  d.user_key(ui::vbKeyReturn);
  EXPECT_TRUE(d.Success());
  EXPECT_FALSE(d.Visible());
}

}  // namespace
}  // namespace sales::cash_desk::test

// The recipient of a joint consumer invoice: a typed code zero-filled and looked up in the
// company, and "&Salvar" refused without a customer.
#include <gtest/gtest.h>

#include "invoicing/screens/workbench/dialogs/frmFaturamento_Cliente.h"
#include "invoicing/tests/workbench_dialogs_fixture.h"

namespace invoicing::test {
namespace {

class RecipientDialogTest : public WorkbenchDialogsTest {
 protected:
  void SetUp() override {
    WorkbenchDialogsTest::SetUp();
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES"
        " ('01000123', '000123', 'Consumidor Final Ltda')");
  }
  void type_code(frmFaturamento_Cliente& f, const char* code) {
    f.perSacado.user_replace(code);
    f.cmdOk.SetFocus();  // leaving the field resolves the code
  }
};

TEST_F(RecipientDialogTest, ATypedCodeIsZeroFilledAndNamesTheCompanysCustomer) {
  frmFaturamento_Cliente f;
  f.Show();
  type_code(f, "123");
  EXPECT_EQ(f.perSacado.Code(), "000123");
  EXPECT_EQ(f.perSacado.Description(), "Consumidor Final Ltda");
  EXPECT_EQ(f.perSacado.Key(), "01000123");
  EXPECT_TRUE(f.perSacado.Found());

  f.cmdOk.user_click();
  EXPECT_TRUE(f.Sucess());
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.loaded());  // the caller reads it before unloading
}

TEST_F(RecipientDialogTest, SavingWithoutACustomerIsRefusedAndClosingAnswersNone) {
  frmFaturamento_Cliente f;
  f.Show();
  type_code(f, "999");
  EXPECT_EQ(f.perSacado.Description(), "");
  EXPECT_FALSE(f.perSacado.Found());
  host.answer(kRecipientChooseFirst, ui::vbOK);
  f.cmdOk.user_click();
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.Sucess());
  EXPECT_EQ(host.dialogs().back().instruction, kRecipientInvalid);

  f.cmdFechar.user_click();
  EXPECT_FALSE(f.Sucess());
  EXPECT_FALSE(f.Visible());
}

}  // namespace
}  // namespace invoicing::test

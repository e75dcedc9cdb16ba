// The average-cost readjustment dialog: the movement types it offers and its checks.
#include <gtest/gtest.h>

#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/pricing/frmProduct_Reajuste_Preco_CM.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

// Checks the stock movement choices of the readjustment form and the conditions under which it
// accepts them. Seven movement types are stored before the form is shown, and just three of them
// suit its two lists. The tests then act as the user, scripting the reply to each expected message
// before the click that raises it, and read the outcome from Success, Visible and the selected
// keys.
class AverageCostDialogTest : public test::PricingTest {
 protected:
  void SetUp() override {
    PricingTest::SetUp();
    // key, code, kind, generates a document, moves stock, status
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
        " moty_movi_esto, moty_stat) VALUES"
        " ('M1', '10', ' Ajuste Entrada ', 'E', 0, 1, 0), ('M2', '20', 'Ajuste Saída', 'S', 0, 1, "
        "0),"
        " ('M3', '30', 'Nota', 'E', 1, 1, 0), ('M4', '40', 'Sem estoque', 'S', 0, 0, 0),"
        " ('M5', '50', 'Inativo', 'E', 0, 1, 1), ('M6', '60', 'Outro', 'T', 0, 1, 0),"
        " ('M7', '70', 'Entrada 2', 'e', 0, 1, 0)");
    form.Show();
  }
  void TearDown() override {
    form.Unload();
    PricingTest::TearDown();
  }

  ui_test::TestHost host;
  frmProduct_Reajuste_Preco_CM form;
};

// M1 and M7 reach the entry list, so the kind matches in either case ('E' or 'e'), and M2 alone
// reaches the exit list. M3 makes a document, M4 moves no stock, M5 has status 1 and M6 is of kind
// T.
TEST_F(AverageCostDialogTest, ListsOnlyStockMovesWithoutDocuments) {
  ASSERT_EQ(form.cboEntrada.ListCount(), 2);
  EXPECT_EQ(form.cboEntrada.List(0), "10 - Ajuste Entrada");
  EXPECT_EQ(ui::key_of(form.cboEntrada, 1), "M7");
  ASSERT_EQ(form.cboSaida.ListCount(), 1);
  EXPECT_EQ(ui::key_of(form.cboSaida, 0), "M2");
  EXPECT_EQ(form.cboEntrada.ListIndex(), -1);
  EXPECT_EQ(form.Caption(), " Reajustar Custo Médio");
}

TEST_F(AverageCostDialogTest, ConfirmNeedsBothMovementsAndTheOption) {
  form.cboEntrada.user_select(0);
  host.answer("Informe corretamente os movimentos para entrada e saída na Ficha Kardex", 1);
  form.cmdOk.user_click();
  EXPECT_FALSE(form.Success());
  EXPECT_TRUE(form.Visible());

  form.cboSaida.user_select(0);
  form.optCusto_Ultima_Nota.SetValue(false);
  host.answer("Informe corretamente o novo Custo Médio no campo \"Ajustar Para\"", 1);
  form.cmdOk.user_click();
  EXPECT_FALSE(form.Success());

  form.optCusto_Ultima_Nota.user_click();
  form.cmdOk.user_click();
  EXPECT_TRUE(form.Success());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(ui::selected_key(form.cboEntrada) + ui::selected_key(form.cboSaida), "M1M2");

  // Showing the form again after a success and closing it must end with Success false, so an
  // earlier confirmation cannot be taken for a new one.
  form.Show();
  form.cmdFechar.user_click();
  EXPECT_FALSE(form.Success());
}

}  // namespace
}  // namespace products

// The sales order position picker: the positions by description after the entry of no
// position, the current one chosen when listed, and the answer the order reads back.
#include <gtest/gtest.h>

#include "registers/screens/sales_position/frm_Sell_Oder_Posicao.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using registers::frm_Sell_Oder_Posicao;

// The form is opened only after the rows are in and unloaded before the base fixture is torn down,
// so it never outlives the test's connection.
class OrderPositionTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    // Inserted out of description order, and two rows share AGUARDANDO. The list must put id 3
    // (AGU) before id 7 (AG2), which an ascending tie-break on the code would reverse.
    conn().execute(
        "INSERT INTO QIX_Posicao_Pedidos (poped_id, poped_codigo, poped_descricao) VALUES"
        " (12, 'SEP', 'EM SEPARAÇÃO'), (3, 'AGU', 'AGUARDANDO'), (40000, 'ENT', 'ENTREGUE'),"
        " (7, 'AG2', 'AGUARDANDO')");
    f = open<frm_Sell_Oder_Posicao>();
  }
  void TearDown() override {
    f->Unload();
    FinanceRegisterTest::TearDown();
  }
  std::unique_ptr<frm_Sell_Oder_Posicao> f;
};

TEST_F(OrderPositionTest, TheCurrentPositionIsChosenAndComesBackRightAligned) {
  // The answer is padded on the left to five characters, so 12 gains three blanks and 40000 none.
  // An empty or unknown current id falls back to the entry of no position, whose answer is empty
  // text.
  struct Case {
    const char* current;
    const char* chosen;
    const char* selected;
  } cases[] = {
      {"12", "SEP - EM SEPARAÇÃO", "   12"},
      {"", frm_Sell_Oder_Posicao::kUnclassified, ""},
      {"99", frm_Sell_Oder_Posicao::kUnclassified, ""},
      {"40000", "ENT - ENTREGUE", "40000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    f->Poped_Atual(c.current);
    f->ShowPosition();
    EXPECT_EQ(f->cboPosition.Text(), c.chosen);
    f->cmdOk_Click();
    EXPECT_TRUE(f->Sucess());
    EXPECT_EQ(f->Poped_Selected(), c.selected);
  }
  // ShowPosition has run four times by now, so exactly five entries also proves that each call
  // refills the list instead of adding to it.
  std::vector<std::string> listed;
  for (int i = 0; i < f->cboPosition.ListCount(); ++i) listed.push_back(f->cboPosition.List(i));
  EXPECT_EQ(listed,
            (std::vector<std::string>{frm_Sell_Oder_Posicao::kUnclassified, "AGU - AGUARDANDO",
                                      "AG2 - AGUARDANDO", "SEP - EM SEPARAÇÃO", "ENT - ENTREGUE"}));
  // Sucess was left true by the last OK, so Cancel has to reset it.
  f->cmdCancelar_Click();
  EXPECT_FALSE(f->Sucess());
}

}  // namespace

// The change log: a line written by the save's transaction is undone with it; the log lists
// the product's lines newest first with the user's login, the text as the row's preview.
#include <gtest/gtest.h>

#include <string>

#include "core/marn_generic_transaction.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

TEST_F(ProductFormTest, TheChangeLogIsWrittenInTheSaveTransactionAndListedNewestFirst) {
  add_product("P1", "1001", "PARAFUSO");
  add_product("P2", "1002", "PORCA");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  {
    Marn_Generic::TransactionScope outer("test");
    f->Add_Change_Log("P1", "desfeita");
    outer.rollback();
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Log_Descritivo"), "0");
  f->Add_Change_Log("P1", "preço 'novo'");
  conn().execute(
      "INSERT INTO Product_Log_Descritivo (prlgd_prod_fkey, prlgd_cuse_fkey, prlgd_data,"
      " prlgd_descricao) VALUES ('P1', '0000000001', '2020-01-02 10:30', '  antiga  '),"
      " ('P2', '0000000001', GETDATE(), 'outro produto'),"
      " ('P1', '9999999999', GETDATE(), 'usuário removido')");
  f->optHistorico_Click(7);
  ASSERT_EQ(f->rptHistorico.Records().Count(), 2);
  EXPECT_EQ(f->rptHistorico.Records().Record(0).PreviewText(), "preço 'novo'");
  EXPECT_EQ(f->rptHistorico.Records().Record(0).Item(1).display_text(), "ANA");
  EXPECT_EQ(f->rptHistorico.Records().Record(1).PreviewText(), "antiga");
  EXPECT_EQ(f->rptHistorico.Records().Record(1).Item(0).display_text(), "02/01/2020 10:30");
  EXPECT_FALSE(f->rptHistorico.Columns().Find(2)->Visible());

  // Deleting the product deletes its log.
  conn().execute("DELETE FROM Product WHERE prod_pkey = 'P2'");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Log_Descritivo WHERE prlgd_prod_fkey = 'P2'"),
            "0");
}

}  // namespace
}  // namespace product_form_test

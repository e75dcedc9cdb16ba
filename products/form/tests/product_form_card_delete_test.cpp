// Deleting a product from the card: the rows that belong to it go with it, on either side of a
// link to another product; a product that a document item names is refused and kept whole.
#include <gtest/gtest.h>

#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

class ProductFormDeleteTest : public ProductFormTest {
 protected:
  // P1 with a price log and a service price of its own, and P2 that names P1 as its similar
  // product and as the service of one of its prices.
  void SetUp() override {
    ProductFormTest::SetUp();
    add_product("P1", "A-1", "Parafuso");
    add_product("P2", "A-2", "Porca");
    conn().execute(
        "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_preco, prplg_lista)"
        " VALUES ('P1', 10, 1)");
    conn().execute(
        "INSERT INTO Product_Grade_Servico (pgsv_prod_fkey, pgsv_servico_prod_fkey,"
        " pgsv_preco_venda) VALUES ('P1', 'P2', 5), ('P2', 'P1', 7)");
    conn().execute(
        "INSERT INTO Product_Similar (prsi_prod_fkey, prsi_prod_simi_fkey) VALUES ('P2', 'P1')");
  }

  std::string rows_naming_p1() {
    return scalar(
        "SELECT (SELECT count(*) FROM Product WHERE prod_pkey = 'P1')"
        " + (SELECT count(*) FROM Produto_Preco_Log WHERE prplg_prod_fkey = 'P1')"
        " + (SELECT count(*) FROM Product_Grade_Servico WHERE 'P1' IN (pgsv_prod_fkey,"
        " pgsv_servico_prod_fkey))"
        " + (SELECT count(*) FROM Product_Similar WHERE 'P1' IN (prsi_prod_fkey,"
        " prsi_prod_simi_fkey))");
  }
};

TEST_F(ProductFormDeleteTest, TheProductsOwnRowsGoWithIt) {
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  ASSERT_EQ(rows_naming_p1(), "5");
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  EXPECT_TRUE(f->VoqDelete());

  EXPECT_EQ(rows_naming_p1(), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product WHERE prod_pkey = 'P2'"), "1");
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeEmpty);
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_EQ(host.dialogs().back().instruction, "Produto Excluído!");
}

TEST_F(ProductFormDeleteTest, AProductOnADocumentIsRefusedAndKeptWhole) {
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey)"
      " VALUES ('I1', 'D1', 'P1')");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());

  EXPECT_EQ(rows_naming_p1(), "5");
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeView);
  EXPECT_EQ(f->sCurrentKey, "P1");
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_EQ(host.dialogs().back().instruction, "Exclusão Falhou!");
}

}  // namespace
}  // namespace product_form_test

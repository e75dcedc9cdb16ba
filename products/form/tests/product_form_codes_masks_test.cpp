// Customer and supplier codes and similar products on the card: the look-up fields, adding,
// replacing, altering and removing rows, and the saves of the lists whose flag is up.
#include <gtest/gtest.h>

#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "products/form/tests/product_form_fixture.h"
#include "products/screens/form/product_form_code_fields.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

class ProductFormMasks : public ProductFormTest {
 protected:
  void SetUp() override {
    ProductFormTest::SetUp();
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia) VALUES "
        "('01000001', '000001', 'Loja Um'), ('01000002', '000002', ''), "
        "('02000003', '000003', 'Outra empresa')");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_alia) VALUES "
        "('01000009', '000009', 'Fornecedor')");
    add_product("P1", "001", "Parafuso");
    add_product("P2", "002", "Porca");
    // The handlers under test need no start-up: the card is built but not shown.
    form = std::make_unique<frmProduct_New>();
  }
  void pick_customer(const std::string& code) {
    form->perCliente.SetCode(code);
    form->perCliente.RaiseLookup(ui::kLookupCode);
  }
  std::unique_ptr<frmProduct_New> form;
};

TEST_F(ProductFormMasks, CustomerLookUpNeedsCompanyAndTradeName) {
  struct Case {
    const char* code;
    bool found;
  };
  for (const Case& c : {Case{"000001", true}, Case{"000002", false}, Case{"000003", false}}) {
    pick_customer(c.code);
    EXPECT_EQ(form->perCliente.Found(), c.found) << c.code;
  }
  pick_customer("000001");
  EXPECT_EQ(form->perCliente.Key(), "01000001");
  EXPECT_EQ(form->perCliente.Description(), "Loja Um");
}

TEST_F(ProductFormMasks, AddReplaceAlterAndSave) {
  // Unknown customer, then no mask: refused with their messages.
  pick_customer("000002");
  form->txtMascara_Cliente_Codigo.SetText("X");
  host.answer("Selecione o cliente qeue deverá receber as máscaras.", ui::vbOK);
  form->cmdMascara_Cliente_Add_Click();
  pick_customer("000001");
  form->txtMascara_Cliente_Codigo.SetText("  ");
  host.answer("Pelo menos 1 máscara deve ser especificada (Código e/ou Descrição).", ui::vbOK);
  form->cmdMascara_Cliente_Add_Click();
  EXPECT_EQ(form->lvwMascara_Cliente.ItemCount(), 0);
  EXPECT_FALSE(form->bCustomerCodesChanged);

  form->txtMascara_Cliente_Codigo.SetText(" REF-1 ");
  form->cmdMascara_Cliente_Add_Click();
  ASSERT_EQ(form->lvwMascara_Cliente.ItemCount(), 1);
  EXPECT_EQ(form->lvwMascara_Cliente.Item(1).SubItems(2), "REF-1");
  EXPECT_EQ(form->perCliente.Code(), "");
  EXPECT_EQ(form->txtMascara_Cliente_Codigo.Text(), "");
  EXPECT_TRUE(form->bCustomerCodesChanged);

  // The same customer again: No keeps the list and the boxes, Yes replaces the row.
  pick_customer("000001");
  form->txtMascara_Cliente_Descricao.SetText("Parafuso do cliente");
  host.answer("Este cliente já foi relacionado, deseja substituir?", ui::vbNo);
  form->cmdMascara_Cliente_Add_Click();
  EXPECT_EQ(form->lvwMascara_Cliente.Item(1).SubItems(2), "REF-1");
  EXPECT_EQ(form->txtMascara_Cliente_Descricao.Text(), "Parafuso do cliente");
  host.answer("Este cliente já foi relacionado, deseja substituir?", ui::vbYes);
  form->cmdMascara_Cliente_Add_Click();
  ASSERT_EQ(form->lvwMascara_Cliente.ItemCount(), 1);
  EXPECT_EQ(form->lvwMascara_Cliente.Item(1).SubItems(2), "");
  EXPECT_EQ(form->lvwMascara_Cliente.Item(1).SubItems(3), "Parafuso do cliente");

  form->Save_Mascaras_Cliente("P1");
  EXPECT_EQ(scalar("SELECT cusp_prod_desc FROM Customer_Product WHERE cusp_pkey = 'P101000001'"),
            "Parafuso do cliente");
  EXPECT_EQ(scalar("SELECT cusp_refe FROM Customer_Product"), "");

  // Altering puts the row back into the field and boxes; saving without adding drops it.
  form->lvwMascara_Cliente.SetSelectedItem(&form->lvwMascara_Cliente.Item(1));
  form->cmdMascara_Cliente_Alterar_Click();
  EXPECT_EQ(form->perCliente.Description(), "Loja Um");
  EXPECT_EQ(form->txtMascara_Cliente_Descricao.Text(), "Parafuso do cliente");
  EXPECT_EQ(form->lvwMascara_Cliente.ItemCount(), 0);
  form->Save_Mascaras_Cliente("P1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Product"), "0");
}

TEST_F(ProductFormMasks, SupplierAddedByTheImportWithoutAClick) {
  form->perFornecedor.SetCode("000009");
  form->perFornecedor.RaiseLookup(ui::kLookupCode);
  form->txtMascara_Fornecedor_Codigo.SetText(" ABC-9 ");
  form->cmdMascara_Fornecedor_Add_Click();
  form->Save_Mascaras_Fornecedor("P1");
  EXPECT_EQ(scalar("SELECT disp_refe FROM Distributor_Product WHERE disp_prod_fkey = 'P1' AND "
                   "disp_dist_fkey = '01000009'"),
            "ABC-9");
  form->Load_Mascaras_Fornecedor("P1");
  ASSERT_EQ(form->lvwMascara_Fornecedor.ItemCount(), 1);
  EXPECT_EQ(form->lvwMascara_Fornecedor.Item(1).SubItems(1), "Fornecedor");

  // A supplier the field cannot resolve is reported and adds nothing.
  form->perFornecedor.SetCode("000404");
  form->perFornecedor.RaiseLookup(ui::kLookupCode);
  form->txtMascara_Fornecedor_Codigo.SetText("X");
  host.answer("Selecione o fornecedor que deverá receber as máscaras.", ui::vbOK);
  form->cmdMascara_Fornecedor_Add_Click();
  EXPECT_EQ(form->lvwMascara_Fornecedor.ItemCount(), 1);
}

TEST_F(ProductFormMasks, SimilarProductsOnceEach) {
  form->perProduto_Similar.SetCode("P2");  // a key is no code
  form->perProduto_Similar.RaiseLookup(ui::kLookupCode);
  host.answer("Selecione o produto similar primeiro.", ui::vbOK);
  form->cmdSimilar_Add_Click();

  form->perProduto_Similar.SetCode("002");
  form->perProduto_Similar.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(form->perProduto_Similar.Key(), "P2");
  form->cmdSimilar_Add_Click();
  host.answer("Este produto já foi adicionado à relação de similares.", ui::vbOK);
  form->cmdSimilar_Add_Click();
  ASSERT_EQ(form->lvwProduto_Similar.ItemCount(), 1);
  EXPECT_EQ(form->lvwProduto_Similar.Item(1).SubItems(1), "Porca");

  form->Save_Similares("P1");
  form->Load_Similares("P1");
  ASSERT_EQ(form->lvwProduto_Similar.ItemCount(), 1);
  EXPECT_EQ(form->lvwProduto_Similar.Item(1).Text(), "002");

  // Removing without a selection still raises the flag; the list is rewritten as shown.
  form->bSimilarProductsChanged = false;
  form->lvwProduto_Similar.SetSelectedItem(nullptr);
  form->cmdSimilar_Remove_Click();
  EXPECT_TRUE(form->bSimilarProductsChanged);
  EXPECT_EQ(form->lvwProduto_Similar.ItemCount(), 1);
}

// The code lists read the states of the session's database.
class ProductFormIsInList : public voq::test::SessionTest {};

TEST_F(ProductFormIsInList, ExactMatchOnTextOrColumn) {
  frmProduct_New form;
  products::prepare_code_lists(form);
  auto& item = form.lvwProduto_Similar.AddItem(-1, {}, "Abc");
  item.SetSubItems(2, "K1");
  form.lvwProduto_Similar.AddItem(-1, {}, "abc").SetSubItems(2, "K2");
  int index = -1;
  EXPECT_TRUE(products::IsInList(form.lvwProduto_Similar, "abc", 0, index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(products::IsInList(form.lvwProduto_Similar, "K1", 2, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(products::IsInList(form.lvwProduto_Similar, "K1 ", 2, index));
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace product_form_test

// Saving the card: a new product's key, its logs and stock rows in one transaction; a save
// that fails keeps nothing and says so; the stock quantity is never written; a stored code
// that no list holds is reported instead of being overwritten; a duplicate is saved as a new
// product with its lists; no path writes a product without the user's right on the card.
#include <gtest/gtest.h>

#include "platform/ui/keyed_entries.h"
#include "products/form/tests/product_form_fixture.h"
#include "products/pricing/Cls_Product.h"
#include "security/rights/record_rights.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

class ProductFormSaveTest : public ProductFormTest {
 protected:
  std::unique_ptr<frmProduct_New> new_card(const std::string& description) {
    auto f = open();
    f->VoqNew();
    f->txtCodigo.SetText("C-" + description);
    f->txtDescricao.SetText(description);
    return f;
  }
};

TEST_F(ProductFormSaveTest, ANewProductGetsTheNextKeyAndItsLogs) {
  auto f = new_card("Arruela");
  f->txtCusto_Reposicao.SetText("10");
  f->txtPreco_Venda_1.SetText("15,5");
  f->txtPreco_Venda_3.SetText("20");
  ASSERT_TRUE(f->VoqSave());

  EXPECT_EQ(f->sCurrentKey, "##00000000000001");
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeView);
  EXPECT_EQ(scalar("SELECT prod_desc FROM Product WHERE prod_pkey = '##00000000000001'"),
            "Arruela");
  EXPECT_EQ(scalar("SELECT prod_bar__code FROM Product WHERE prod_pkey = '##00000000000001'"),
            "C-Arruela");
  EXPECT_EQ(scalar("SELECT count(*) FROM Produto_Custo_Log"), "1");
  EXPECT_EQ(scalar("SELECT string_agg(prplg_lista::text, ',' ORDER BY prplg_lista)"
                   " FROM Produto_Preco_Log"),
            "1,3");

  auto second = new_card("Porca");
  ASSERT_TRUE(second->VoqSave());
  EXPECT_EQ(second->sCurrentKey, "##00000000000002");
}

// The situation is stored by its code and the change date by the server's clock, on insert and
// on update alike.
TEST_F(ProductFormSaveTest, TheSituationCodeAndTheServersClockAreStored) {
  auto f = new_card("Arruela");
  ASSERT_TRUE(f->VoqSave());
  const std::string key = f->sCurrentKey;
  const auto stored = [&](const std::string& expression) {
    return scalar("SELECT " + expression + " FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  };
  EXPECT_EQ(stored("prod_type"), "2");
  EXPECT_EQ(stored("(prod_upda_date = prod_regi_date)::int"), "1");

  conn().execute("UPDATE Product SET prod_upda_date = '2001-01-01' WHERE prod_pkey = $1",
                 {db::Value(key)});
  ASSERT_TRUE(f->VoqLoad(key));
  f->SetEditMode(frmProduct_New::kModeEdit);
  f->cboSituacao.SetListIndex(ui::find_key(f->cboSituacao, "4"));
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(stored("prod_type"), "4");
  EXPECT_EQ(stored("(abs(extract(epoch FROM prod_upda_date - GETDATE())) < 600)::int"), "1");
}

TEST_F(ProductFormSaveTest, AFailedSaveKeepsNothingAndSaysSo) {
  conn().execute(
      "CREATE FUNCTION test_refuse() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
  conn().execute(
      "CREATE TRIGGER refuse_price_log BEFORE INSERT ON Produto_Preco_Log"
      " FOR EACH ROW EXECUTE FUNCTION test_refuse()");
  auto f = new_card("Arruela");
  f->txtPreco_Venda_1.SetText("15");
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqSave());

  EXPECT_EQ(scalar("SELECT count(*) FROM Product"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Produto_Custo_Log"), "0");
  EXPECT_TRUE(f->sCurrentKey.empty());
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_EQ(host.dialogs().back().text.rfind("Não foi possível salvar o produto.", 0), 0u);
  for (const auto& text : host.dialog_texts()) EXPECT_NE(text, "Produto Salvo!");
}

TEST_F(ProductFormSaveTest, SavingNeverWritesTheStockQuantity) {
  add_product("P1", "A-1", "Parafuso",
              {{"prod_actu_qty", db::Value(vb::Currency::parse("7").value())}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  f->SetEditMode(frmProduct_New::kModeEdit);
  f->txtDescricao.SetText("Parafuso longo");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT prod_desc FROM Product WHERE prod_pkey = 'P1'"), "Parafuso longo");
  EXPECT_EQ(scalar("SELECT prod_actu_qty::numeric(9,2)::text FROM Product WHERE prod_pkey = 'P1'"),
            "7.00");
}

// A stored code that its list does not hold is refused by the save, which names it, and stays
// stored; a code the list holds saves as it is.
TEST_F(ProductFormSaveTest, AStoredCodeThatNoListHoldsIsReportedNotOverwritten) {
  struct Case {
    const char* column;
    const char* code;
    const char* caption;  // empty: the list holds the code and the save goes through
  };
  const Case cases[] = {
      {"prod_cstp_fkey", "77", "CST PIS"},
      {"prod_anp", "123456789", "Código do Combustível da ANP"},
      {"prod_anp", "210203001", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.code);
    const std::string key = "P" + std::to_string(++n);
    add_product(key, "A-" + key, "Parafuso", {{c.column, db::Value(c.code)}});
    auto f = open();
    ASSERT_TRUE(f->VoqLoad(key));
    f->SetEditMode(frmProduct_New::kModeEdit);
    f->txtDescricao.SetText("Outro nome");
    const bool refused = *c.caption != '\0';
    if (refused) host.answer(ui::vbOK);
    EXPECT_EQ(f->VoqSave(), !refused);
    EXPECT_EQ(scalar("SELECT prod_desc FROM Product WHERE prod_pkey = $1", {db::Value(key)}),
              refused ? "Parafuso" : "Outro nome");
    EXPECT_EQ(scalar("SELECT " + std::string(c.column) + " FROM Product WHERE prod_pkey = $1",
                     {db::Value(key)}),
              c.code);
    if (refused) {
      ASSERT_FALSE(host.dialogs().empty());
      EXPECT_NE(host.dialogs().back().text.find("\"" + std::string(c.code) + "\""),
                std::string::npos);
      EXPECT_NE(host.dialogs().back().text.find(c.caption), std::string::npos);
    }
  }
}

TEST_F(ProductFormSaveTest, ADuplicateIsANewProductWithItsListsMarkedForSaving) {
  add_product("P1", "A-1", "Parafuso");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  f->VoqDuplicate();
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeNew);
  EXPECT_TRUE(f->sCurrentKey.empty());
  EXPECT_TRUE(f->bFiscalHistoriesChanged && f->bCustomerCodesChanged && f->bSupplierCodesChanged &&
              f->bSimilarProductsChanged && f->bServicePricesChanged);
  EXPECT_EQ(f->txtDescricao.Text(), "Parafuso");
  f->txtCodigo.SetText("A-2");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(f->sCurrentKey, "##00000000000001");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product"), "2");
  EXPECT_EQ(scalar("SELECT prod_desc FROM Product WHERE prod_pkey = 'P1'"), "Parafuso");
}

TEST_F(ProductFormSaveTest, AMissingChangeDescriptionSavesNothing) {
  conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'PROD_LOG_DESCRITIVO'");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu) VALUES"
      " ('PROD_LOG_DESCRITIVO', 'S', '1')");
  add_product("P1", "A-1", "Parafuso");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  f->SetEditMode(frmProduct_New::kModeEdit);
  f->txtDescricao.SetText("Outro");
  host.on_modal("frmMemo", [](ui::Form& memo) { memo.Hide(); });
  host.answer(
      "As configurações atuais exigem que a alteração cadastral seja descrita para que possa "
      "ser efetivada.",
      ui::vbOK);
  EXPECT_FALSE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT prod_desc FROM Product WHERE prod_pkey = 'P1'"), "Parafuso");
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeEdit);
}

// Without the right of each change nothing is written, whichever path reaches the store: the
// Duplicate button, a card put in new mode by a caller, an edit, a delete from elsewhere.
TEST_F(ProductFormSaveTest, NoPathCreatesChangesOrDeletesAProductWithoutTheCardsRight) {
  const auto rights = [this](const char* letters) {
    conn().execute(
        "UPDATE VOQ_Rights SET voqr_tag = $1 WHERE voqr_form_name_cadastro = 'frmProduct_New'",
        {db::Value(letters)});
  };
  const auto refused = [this] {
    return !host.dialogs().empty() &&
           host.dialogs().back().text.find(security::kAccessDeniedText) != std::string::npos;
  };
  add_product("P1", "A-1", "Parafuso");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));

  rights("HEDP");
  host.answer(security::kAccessDeniedText, ui::vbOK);
  f->VoqDuplicate();
  EXPECT_EQ(f->sCurrentKey, "P1");
  EXPECT_NE(f->iFormMode, frmProduct_New::kModeNew);
  auto other = new_card("Arruela");
  host.answer(ui::vbOK);
  EXPECT_FALSE(other->VoqSave());
  EXPECT_TRUE(refused());
  EXPECT_EQ(scalar("SELECT count(*) FROM Product"), "1");

  rights("HIDP");
  f->SetEditMode(frmProduct_New::kModeEdit);
  f->txtDescricao.SetText("Prego");
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqSave());
  EXPECT_TRUE(refused());
  EXPECT_EQ(scalar("SELECT prod_desc FROM Product WHERE prod_pkey = 'P1'"), "Parafuso");

  rights("HIEP");
  std::string error;
  EXPECT_FALSE(products::Cls_Product().Delete("P1", error));
  EXPECT_EQ(error, security::kAccessDeniedText);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product"), "1");
}

}  // namespace
}  // namespace product_form_test

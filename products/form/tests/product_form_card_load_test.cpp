// Loading a product into the card: the column rules, a key that finds nothing, and the card
// left in view mode with its change flags cleared.
#include <gtest/gtest.h>

#include "core/data/marn_generic_sql.h"
#include "platform/ui/keyed_entries.h"
#include "products/form/tests/product_form_fixture.h"
#include "products/screens/form/frmProduct_New_card_fields.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;
using products::product_form::amount_text;
using products::product_form::last_key;

TEST_F(ProductFormTest, LoadShowsTheColumnsByTheirRules) {
  add_product("P1", "A-100", "Parafuso sextavado",
              {{"prod_type", db::Value("4")},
               {"prod_fal3_fkey", db::Value("01999999")},
               {"prod_prmo_fkey", db::Value("M1")},
               {"prod_sell_price", db::Value(vb::Currency::parse("12.3456").value())},
               {"prod_sell_pric2", db::Value(vb::Currency::parse("12.3456").value())},
               {"prod_peso_bruto", db::Value(vb::Currency::parse("1.239").value())},
               {"prod_peso_liquido", db::Value::null()},
               {"prod_lead_time_parcial_tipo", db::Value(">")},
               {"prod_alia", db::Value("Parafuso")}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));

  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeView);
  EXPECT_EQ(f->sCurrentKey, "P1");
  EXPECT_EQ(f->txtCodigo.Text(), "A-100");
  EXPECT_EQ(f->txtCodigo.Tag(), "A-100");
  EXPECT_EQ(f->txtDescricao.Text(), "Parafuso sextavado");
  EXPECT_EQ(f->txtFantasia.Text(), "Parafuso");
  EXPECT_EQ(f->chkCopiarDescricao.Value(), 0);
  ASSERT_GE(f->cboSituacao.ListIndex(), 0);
  EXPECT_EQ(f->cboSituacao.List(f->cboSituacao.ListIndex()).substr(0, 15), "PRODUTO INATIVO");
  EXPECT_EQ(f->chkClass_Produto[4].Value(), 1) << "family 01999999 is disposable";
  EXPECT_EQ(f->chkClass_Produto[1].Value(), 1) << "a technical sheet makes it composed";
  EXPECT_EQ(f->perFamily.Code(), "999999");
  // List 1 is cut to two decimals, the other lists keep what is stored.
  EXPECT_EQ(amount_text(f->txtPreco_Venda_1), "12.3400");
  EXPECT_EQ(amount_text(f->txtPreco_Venda_2), "12.3456");
  EXPECT_EQ(amount_text(f->txtPeso_Bruto), "1.2300");
  EXPECT_EQ(amount_text(f->txtPeso_Liquido), "0.0000");
  EXPECT_TRUE(f->optLead_Sobrepoe.Value());
  EXPECT_EQ(f->panDemanda_Data.Caption(), "Nunca Calculou");
  EXPECT_FALSE(f->bFiscalHistoriesChanged || f->bCustomerCodesChanged || f->bSupplierCodesChanged ||
               f->bSimilarProductsChanged || f->bServicePricesChanged);
}

TEST_F(ProductFormTest, AKeyThatFindsNothingChangesNothing) {
  add_product("P1", "A-100", "Parafuso");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  EXPECT_FALSE(f->VoqLoad("NAO-EXISTE"));
  EXPECT_EQ(f->sCurrentKey, "P1");
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeView);
  EXPECT_EQ(f->txtDescricao.Text(), "Parafuso");
}

TEST_F(ProductFormTest, AForeignCostedProductShowsNoTablePrice) {
  conn().execute("INSERT INTO Monetary (mone_pkey, mone_desc) VALUES ('USD', 'Dólar')");
  add_product("P1", "A-100", "Importado",
              {{"prod_mone_fkey", db::Value("USD")},
               {"prod_list_pric", db::Value(vb::Currency::parse("55").value())},
               {"prod_cust_exte", db::Value(vb::Currency::parse("10.5").value())}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  EXPECT_EQ(f->tabCusto.Tab(), 1);
  EXPECT_EQ(amount_text(f->txtPreco_Tabela), "0.0000");
  EXPECT_EQ(amount_text(f->txtCusto_Moeda_Estrangeira), "10.5000");
  ASSERT_GE(f->cboMoeda.ListIndex(), 0);
  EXPECT_EQ(f->cboMoeda.List(f->cboMoeda.ListIndex()).substr(0, 3), "USD");
}

// The code of the chosen entry: a keyed list gives the entry's key and nothing for its
// keyless first entry, whatever that entry's text; a list of plain texts gives their tail.
TEST_F(ProductFormTest, TheChosenEntrysCodeComesFromItsKeyOrItsTextsTail) {
  auto f = open();
  ui::ComboBox keyed(f.get(), "cboKeyed");
  ui::add_keyed(keyed, "<NÃO UTILIZAR>", "");
  ui::add_keyed(keyed, "Custo com frete", "F7");
  ui::ComboBox plain(f.get(), "cboPlain");
  plain.AddItem("Cores e tamanhos" + std::string(20, ' ') + "12");
  struct Case {
    ui::ComboBox* list;
    int index;
    int n;
    const char* code;
  };
  for (const Case& c : {Case{&keyed, 0, 0, ""}, Case{&keyed, 0, 50, ""}, Case{&keyed, 1, 50, "F7"},
                        Case{&keyed, -1, 50, ""}, Case{&plain, 0, 10, "12"}}) {
    SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.n));
    c.list->SetListIndex(c.index);
    EXPECT_EQ(last_key(*c.list, c.n), c.code);
  }
}

}  // namespace
}  // namespace product_form_test

// The product card opens empty, in mode 0, with its caption; the opening applies the settings
// that hide fields, the function rights over costs, and fills the fiscal-history list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/marn_generic_settings.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

TEST_F(ProductFormTest, OpensEmptyInModeZero) {
  auto f = open();
  EXPECT_EQ(f->iFormMode, products::frmProduct_New::kModeEmpty);
  EXPECT_TRUE(f->sCurrentKey.empty());
  EXPECT_EQ(f->Caption(), "Produtos e Serviços");
}

TEST_F(ProductFormTest, SettingsHideTheGrossWeightAndThePriceListsTurnedOff) {
  Session().BranchState = "SP";
  for (auto [key, value] :
       {std::pair{"PROD_BLOCK_PESO_BRUTO", "1"}, std::pair{"LISTA_PRECO_03_INATIVO", "1"},
        std::pair{"LISTA_PRECO_10_INATIVO", "S"}})
    Marn_Generic::SaveSetting(key, "S", value, key, "PRODUTOS");
  auto f = open();
  EXPECT_FALSE(f->txtPeso_Bruto.Visible());
  EXPECT_FALSE(f->lblPeso_Bruto.Visible());
  for (int n : {2, 3, 10}) {
    SCOPED_TRACE(n);
    const bool shown = n != 3;  // only "1" turns a list off
    EXPECT_EQ(f->sale_price(n).Visible(), shown);
    EXPECT_EQ(f->mark_up(n).Visible(), shown);
    EXPECT_EQ(f->sync_box(n).Visible(), shown);
  }
  EXPECT_TRUE(f->sale_price(1).Visible());
  EXPECT_EQ(f->lblIVA.Caption(), "%IVA em SP");
}

TEST_F(ProductFormTest, FunctionRightsCoverTheCostCompositionAndLockTheCostTabs) {
  struct Case {
    const char* name;
    std::vector<std::string> granted;
    bool composition_shown, cost_tab, summary_tab;
  } cases[] = {
      {"no right", {}, false, true, true},
      {"every right",
       {"VISUALIZAR COMPOSICAO MANUAL DE CUSTO", "BLOQUEAR ABA CUSTO", "BLOQUEAR ABA RESUMO"},
       true,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM VOQ_Function_Security_User");
    for (const std::string& right : c.granted) grant(right);
    auto f = open();
    EXPECT_EQ(f->tabCusto.Visible(), c.composition_shown);
    EXPECT_EQ(f->panComposicaoManual.Visible(), !c.composition_shown);
    EXPECT_EQ(f->tabProduto.TabEnabled(products::frmProduct_New::kTabCustos), c.cost_tab);
    EXPECT_EQ(f->tabProduto.TabEnabled(products::frmProduct_New::kTabResumo), c.summary_tab);
    f->Unload();
  }
}

TEST_F(ProductFormTest, TheFiscalHistoryListOffersTheHistoriesWithACode) {
  conn().execute(
      "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_nome, hifs_desc) VALUES"
      " (7, '10', ' Isento ', 'ICMS'), (8, '11', '', 'Reduzido'), (9, '  ', 'Sem código', '')");
  auto f = open();
  ASSERT_EQ(f->cboHistorico.ListCount(), 2);
  EXPECT_EQ(f->cboHistorico.List(0), "10 - Isento [ICMS]" + std::string(200, ' ') + "7");
  EXPECT_EQ(f->cboHistorico.List(1), "11 [Reduzido]" + std::string(200, ' ') + "8");
}

// The designers already used: each once, trimmed, in order; blank ones left out.
TEST_F(ProductFormTest, TheDesignerListOffersEachDesignerOnce) {
  int n = 0;
  for (const char* designer : {" Bia ", "Ana", "Bia", "  "})
    add_product("P" + std::to_string(++n), std::to_string(n), "Produto",
                {{"prod_designer", db::Value(designer)}});
  add_product("P9", "9", "Sem designer");
  auto f = open();
  ASSERT_EQ(f->cboDesigner[0].ListCount(), 2);
  EXPECT_EQ(f->cboDesigner[0].List(0), "Ana");
  EXPECT_EQ(f->cboDesigner[0].List(1), "Bia");
}

}  // namespace
}  // namespace product_form_test

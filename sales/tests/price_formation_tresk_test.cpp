// The Tresk installation's sale price: net price from cost, import factor, quotation, markup,
// negotiation and commissions, grossed up by ICMS and PIS/COFINS to one decimal, with limits
// a user must have released; and its foreign-currency price.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sales/screens/price_formation/frmFormar_Preco_Venda_Dalvor.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tresk_Ex.h"
#include "sales/screens/price_formation/item_price_formation.h"
#include "sales/tests/price_formation_fixture.h"

namespace sales::test {
namespace {

class TreskPriceTest : public LimitedPriceTest {
 protected:
  // The dialog as the order opens it, activated once (which fixes the limits).
  std::unique_ptr<frmFormar_Preco_Venda_Dalvor> shown(const std::string& product,
                                                      const std::string& customer = "01000001") {
    return shown_dialog<frmFormar_Preco_Venda_Dalvor>(product, customer);
  }
};

TEST_F(TreskPriceTest, FormsTheNetAndSalePrices) {
  struct Case {
    const char* product;
    const char* customer;
    double negotiation;
    const char* currency;
    const char* icms_rate;
    const char* pvl;
    const char* price;
  } cases[] = {
      // 250 × 1.3 = 325; 325 / (1 − 0.18 − 0.0365) = 414.81, taken at one decimal.
      {"P1", "01000001", 0, "R$", "18,00", "325,00", "414,80"},
      // 1.1 × 100 × 3.2 × 1.4 / 0.95 = 518.74; a final consumer of RJ pays RJ's 12 %:
      // 518.74 / 0.8435 = 614.98, taken at one decimal.
      {"P2", "01000002", 5, "$", "12,00", "518,74", "615,00"},
  };
  conn().execute("UPDATE Customer SET cust_consumidor_final = 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    auto d = shown(c.product, c.customer);
    d->txtMC_Negociacao.SetValue(c.negotiation);
    d->Recalcular();
    EXPECT_EQ(d->lblLabel_Moeda_Custo.Caption(), c.currency);
    EXPECT_EQ(d->txtMC_Cotacao.ReadOnly(), std::string(c.currency) == "R$");
    EXPECT_EQ(d->panMC_ICMS_Aliquota.Caption(), c.icms_rate);
    EXPECT_EQ(d->panMC_Preco_Liquido.Caption(), c.pvl);
    EXPECT_EQ(d->panMC_Preco_Venda.Caption(), c.price);
  }
}

TEST_F(TreskPriceTest, SharesOfOneHundredPercentKeepThePreviousPrice) {
  auto d = shown("P1");
  ASSERT_EQ(d->panMC_Preco_Venda.Caption(), "414,80");
  d->txtMC_Negociacao.SetValue(60);
  d->txtComissao_1.SetValue(30);
  d->txtComissao_2.SetValue(10);
  host.answer(
      "A margem de negociação somada às comissões atinge 100% do preço; não é possível formar o "
      "preço de venda.",
      ui::vbOK);
  d->Recalcular();
  EXPECT_EQ(d->panMC_Preco_Venda.Caption(), "414,80");
  EXPECT_DOUBLE_EQ(d->Preco(), 414.8);
}

TEST_F(TreskPriceTest, ValuesOutsideTheUsersLimitsNeedARelease) {
  // Restricted user, base markup 30: 36 is outside 25 - 35; the locked quotation is not tested.
  join("RESTR");
  auto restricted = shown("P1");
  restricted->txtMC_Markup.SetValue(36);
  host.answer(ui::vbOK);  // the refusal
  restricted->cmdOk_Click();
  EXPECT_EQ(listed_, std::vector<std::string>{
                         "O parâmetro MARKUP excede os limites mínimos e máximos (25 - 35)"});
  EXPECT_FALSE(restricted->Success());

  release_ = true;
  restricted->cmdOk_Click();
  EXPECT_TRUE(restricted->Success());

  // Neither group: the product's own markup 40 differs from the family's 30, and the quotation
  // of 3,2 from a base of 0 (no quotation of the day).
  conn().execute("DELETE FROM VOQ_Users_Groups");
  listed_.clear();
  release_ = false;
  auto fixed = shown("P2");
  host.answer(ui::vbOK);
  fixed->cmdOk_Click();
  EXPECT_EQ(listed_,
            (std::vector<std::string>{
                "O parâmetro MARKUP excede os limites mínimos e máximos (30 - 30)",
                "O parâmetro COTAÇÃO DA MOEDA excede os limites mínimos e máximos (0 - 0)"}));
  EXPECT_FALSE(fixed->Success());

  // A member of both groups has the free limits.
  join("LIVRE");
  join("RESTR");
  listed_.clear();
  auto free = shown("P2");
  free->txtMC_Markup.SetValue(90);
  free->cmdOk_Click();
  EXPECT_TRUE(listed_.empty());
  EXPECT_TRUE(free->Success());
}

TEST_F(TreskPriceTest, OrderItemOpensTheTreskDialog) {
  join("LIVRE");
  Session().Database = "treskfire";
  host.on_modal<frmFormar_Preco_Venda_Dalvor>(
      [](frmFormar_Preco_Venda_Dalvor& f) { f.cmdOk.user_click(); });
  EXPECT_EQ(price_formation::form_item_price({"A100", "01000001", "01VEND", "001"})->price, 414.8);
}

TEST_F(TreskPriceTest, ForeignCurrencyPriceFromNetCostMarkupAndCommissions) {
  frmFormar_Preco_Venda_Tresk_Ex d;
  d.Load();
  d.Prod_Pkey("P2");
  EXPECT_EQ(d.txtMC_Custo_NET.Value(), 100);
  EXPECT_EQ(d.txtMC_Markup.Value(), 30);  // the family's, not the product's own
  d.txtMC_Markup.SetValue(50);
  d.txtComissao_1.SetValue(3);
  d.txtComissao_2.SetValue(2);
  d.Recalcular();
  EXPECT_EQ(d.panMC_Preco_Venda.Caption(), "157,89");  // 150 / 0.95

  d.txtComissao_1.SetValue(98);
  host.answer("As comissões somadas atingem 100% do preço; não é possível formar o preço de venda.",
              ui::vbOK);
  d.Recalcular();
  EXPECT_DOUBLE_EQ(d.Preco(), 157.89);
  d.cmdOk_Click();
  EXPECT_TRUE(d.Success());
}

}  // namespace
}  // namespace sales::test

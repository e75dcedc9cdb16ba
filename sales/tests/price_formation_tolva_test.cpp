// The Tolva installation's sale prices: the national price from net cost, factor, quotation,
// markup, negotiation and four commissions grossed up by the effective ICMS and PIS/COFINS to
// one decimal, with limits a user must have released; the export price; and the order item's
// formation values going into the dialogs and coming back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/format.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva_Ex.h"
#include "sales/screens/price_formation/item_price_formation.h"
#include "sales/tests/price_formation_fixture.h"

namespace sales::test {
namespace {

const char* const kSharesRefused =
    "A margem de negociação somada às comissões atinge 100% do preço; não é possível formar o "
    "preço de venda.";

class TolvaPriceTest : public LimitedPriceTest {
 protected:
  std::unique_ptr<frmFormar_Preco_Venda_Tolva> shown(const std::string& product,
                                                     const std::string& customer = "01000001") {
    return shown_dialog<frmFormar_Preco_Venda_Tolva>(product, customer);
  }
};

TEST_F(TolvaPriceTest, FormsTheNetAndSalePrices) {
  join("LIVRE");
  struct Case {
    const char* product;
    const char* customer;
    double quotation, markup;
    const char* currency;
    const char* effective;
    const char* pvl;
    const char* price;
  } cases[] = {
      // 1.1 × 100 × 5 × 1.3 / 0.95 = 752.63; at ICMS 18 and PIS/COFINS 9.25:
      // 752.63 / 0.7275 = 1034.54, taken at one decimal.
      {"P2", "01000001", 5, 30, "$", "18,00", "752,63", "1.034,50"},
      // In reais: no factor at a quotation of 1; 250 × 1.3 / 0.95 = 342.11; a final consumer
      // of RJ pays RJ's 12 %: 342.11 / 0.7875 = 434.43.
      {"P1", "01000002", 1, 30, "R$", "12,00", "342,11", "434,40"},
  };
  conn().execute("UPDATE Customer SET cust_consumidor_final = 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    auto d = shown(c.product, c.customer);
    d->txtMC_Cotacao.SetValue(c.quotation);
    d->txtMC_Markup.SetValue(c.markup);
    d->Recalcular();
    EXPECT_EQ(d->lblLabel_Moeda_Custo.Caption(), c.currency);
    EXPECT_EQ(d->txtMC_Cotacao.ReadOnly(), std::string(c.currency) == "R$");
    EXPECT_FALSE(d->txtMC_Fator_Importacao.ReadOnly() && std::string(c.currency) == "$");
    EXPECT_EQ(vb::Format(vb::Variant(d->txtMC_ICMS_Efetivo.Value()), "STANDARD"), c.effective);
    EXPECT_EQ(d->panMC_Preco_Liquido.Caption(), c.pvl);
    EXPECT_EQ(d->panMC_Preco_Venda.Caption(), c.price);
  }
}

TEST_F(TolvaPriceTest, DivisorsOfZeroOrLessKeepThePreviousPrice) {
  join("LIVRE");
  auto d = shown("P1");
  // 342.11 / 0.7275 = 470.25, taken at one decimal with the half to the even digit.
  ASSERT_EQ(d->panMC_Preco_Venda.Caption(), "470,20");
  d->txtMC_Negociacao.SetValue(70);
  d->txtComissao_3.SetValue(20);
  d->txtComissao_4.SetValue(10);
  host.answer(kSharesRefused, ui::vbOK);
  d->Recalcular();
  EXPECT_EQ(d->panMC_Preco_Venda.Caption(), "470,20");

  d->txtMC_Negociacao.SetValue(5);
  d->txtMC_PIS_COFINS.SetValue(82);  // with ICMS 18: the whole price
  host.answer("Os impostos somados atingem 100% do preço; não é possível formar o preço de venda.",
              ui::vbOK);
  d->Recalcular();
  EXPECT_DOUBLE_EQ(d->Preco(), 470.2);
}

TEST_F(TolvaPriceTest, LimitsNameTheLabelsAndTheFreeGroupUnlocksTheRates) {
  // Restricted: the product's own markup 40 lies outside the family's 30 ± 5.
  join("RESTR");
  auto restricted = shown("P2");
  EXPECT_EQ(restricted->txtMC_Markup.Value(), 40);
  EXPECT_TRUE(restricted->txtMC_ICMS_Aliquota.ReadOnly());
  EXPECT_TRUE(restricted->txtMC_Fator_Importacao.ReadOnly());
  host.answer(ui::vbOK);
  restricted->cmdOk_Click();
  EXPECT_EQ(listed_,
            (std::vector<std::string>{
                "O parâmetro   MARKUP excede os limites mínimos e máximos (25 - 35)",
                "O parâmetro   COTAÇÃO DA MOEDA excede os limites mínimos e máximos (0 - 0)"}));
  EXPECT_FALSE(restricted->Success());
  release_ = true;
  restricted->cmdOk_Click();
  EXPECT_TRUE(restricted->Success());

  // Costed in reais, the locked quotation is not checked; a free user changes anything.
  conn().execute("DELETE FROM VOQ_Users_Groups");
  join("LIVRE");
  listed_.clear();
  auto free = shown("P1");
  EXPECT_FALSE(free->txtMC_ICMS_Aliquota.ReadOnly());
  EXPECT_FALSE(free->txtMC_PIS_COFINS.ReadOnly());
  EXPECT_FALSE(free->txtMC_Fator_Importacao.ReadOnly());
  free->txtMC_Markup.SetValue(90);
  free->cmdOk_Click();
  EXPECT_TRUE(listed_.empty());
  EXPECT_TRUE(free->Success());
}

TEST_F(TolvaPriceTest, ExportPriceFromNetCostMarkupNegotiationAndCommissions) {
  frmFormar_Preco_Venda_Tolva_Ex d;
  d.Load();
  d.Prod_Pkey("P2");
  EXPECT_EQ(d.txtMC_Markup.Value(), 30);  // the family's, not the product's own
  d.txtMC_Markup.SetValue(50);
  d.txtComissao_1.SetValue(2);
  d.txtComissao_2.SetValue(3);
  d.Recalcular();
  EXPECT_EQ(d.panMC_Preco_Venda.Caption(), "166,67");  // 150 / 0.90

  d.txtComissao_4.SetValue(90);
  host.answer(kSharesRefused, ui::vbOK);
  d.Recalcular();
  EXPECT_DOUBLE_EQ(d.Preco(), 166.67);
}

TEST_F(TolvaPriceTest, OrderItemFormationValuesGoInAndComeBack) {
  join("LIVRE");
  Session().Database = "tolvafire";
  price_formation::ItemFormation item{"B200", "01000001", "01VEND", "001", {1, 2, 3, 4}};
  conn().execute(
      "UPDATE Product SET prod_fal3_fkey = 'F3', prod_fact_fkey = 'FB', prod_cust_exte = 10"
      " WHERE prod_pkey = 'P2'");
  // Nothing remembered: the sellers' commissions and what the product gives.
  host.on_modal<frmFormar_Preco_Venda_Tolva>([](frmFormar_Preco_Venda_Tolva& f) {
    EXPECT_EQ(f.txtComissao_1.Value(), 1);
    EXPECT_EQ(f.txtComissao_4.Value(), 4);
    EXPECT_EQ(f.txtMC_Custo_NET.Value(), 10);
    f.txtMC_Markup.SetValue(35);
    f.cmdOk.user_click();
  });
  const auto formed = price_formation::form_item_price(item);
  ASSERT_TRUE(formed);
  EXPECT_EQ(formed->values, (price_formation::FormationValues{10, 10, 35, 3.2, 5, 1, 2, 3, 4}));

  // A remembered net cost: every mapped field shows the item's values; cancelling gives none.
  item.remembered = {20, 0, 45, 4, 2, 0, 0, 0, 0};
  host.on_modal<frmFormar_Preco_Venda_Tolva>([](frmFormar_Preco_Venda_Tolva& f) {
    EXPECT_EQ(f.txtMC_Custo_NET.Value(), 20);
    EXPECT_EQ(f.txtMC_Markup.Value(), 45);
    EXPECT_EQ(f.txtComissao_1.Value(), 0);
    f.cmdFechar.user_click();
  });
  EXPECT_FALSE(price_formation::form_item_price(item));

  // The export dialog takes and gives its own fields only; the factor and quotation stay.
  host.on_modal<frmFormar_Preco_Venda_Tolva_Ex>([](frmFormar_Preco_Venda_Tolva_Ex& f) {
    EXPECT_EQ(f.txtMC_Custo_NET.Value(), 20);
    f.txtComissao_2.SetValue(5);
    f.Recalcular();
    f.cmdOk.user_click();
  });
  const auto ex = price_formation::form_item_price_ex(item);
  ASSERT_TRUE(ex);
  EXPECT_DOUBLE_EQ(ex->price, 31.18);  // 20 × 1.45 / 0.93
  EXPECT_EQ(ex->values, (price_formation::FormationValues{20, 0, 45, 4, 2, 0, 5, 0, 0}));

  Session().Database = "outra";
  EXPECT_FALSE(price_formation::form_item_price_ex(item));
  EXPECT_FALSE(price_formation::form_item_price(item));
}

}  // namespace
}  // namespace sales::test

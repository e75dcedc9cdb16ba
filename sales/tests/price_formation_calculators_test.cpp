// The order entry's price calculators refuse a divisor of zero or less: the Tolva item and its
// multi-product grid, and the KRT gross-up, keep the price they had and say why.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_row.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_KRT.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_TOLVAFIRE_Item.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_Tolva_Multiplo.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

using order_entry::cells::value;

const char* const kSharesRefused =
    "A margem de negociação somada às comissões atinge 100% do preço; não é possível formar o "
    "preço de venda.";

class PriceCalculatorTest : public CustomerPriceTest {
 protected:
  // Cost 10 at quotation 1 with markup 100 and ICMS 18 on a full base: PVL 20.
  static Cls_Formar_Preco_TOLVAFIRE_Item tolva_item() {
    Cls_Formar_Preco_TOLVAFIRE_Item i;
    i.Entrada_Autorizado_Livre = true;
    i.Entrada_Custo_Net_Fabricante = 10;
    i.Entrada_Cotacao_Moeda = 1;
    i.Entrada_Markup = 100;
    i.Entrada_ICMS_Perc_Aliq = 18;
    i.Entrada_PIS_COFINS_Perc_Aliq = 9.25;
    return i;
  }
  // The next number dialog is answered with `value` and OK.
  void type_in_number_dialog(double value) {
    host.on_modal<frmGeneric_Numeric>([value](frmGeneric_Numeric& f) {
      f.txtValor.SetValue(value);
      f.cmdOk_Click();
    });
  }
};

TEST_F(PriceCalculatorTest, TolvaItemKeepsItsPricesWhenADivisorIsNotPositive) {
  Cls_Formar_Preco_TOLVAFIRE_Item i = tolva_item();
  ASSERT_TRUE(i.Calcular_Valores_Nacional());
  EXPECT_DOUBLE_EQ(i.Saida_Preco_Liquido_PVL, 20);
  EXPECT_DOUBLE_EQ(i.Saida_Preco_Venda_Nacional, 27.5);  // 20 / 0.7275 = 27.49
  i.Entrada_Margem_Negociacao = 5;
  i.Entrada_Perc_Comissao_V1 = 5;
  ASSERT_TRUE(i.Calcular_Valores_EX());
  EXPECT_DOUBLE_EQ(i.Saida_Preco_Venda_EX, 22.22);  // 20 / 0.9

  struct Case {
    double commission, pis_cofins;
    const char* refusal;
  } cases[] = {
      {90, 9.25, "A margem de negociação somada às comissões atinge 100% do preço"},
      {120, 9.25, "A margem de negociação somada às comissões atinge 100% do preço"},
      {5, 82, "Os impostos somados atingem 100% do preço"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commission + c.pis_cofins);
    i.Entrada_Perc_Comissao_V4 = c.commission;
    i.Entrada_PIS_COFINS_Perc_Aliq = c.pis_cofins;
    EXPECT_FALSE(i.Calcular_Valores_Nacional());
    EXPECT_EQ(i.refusal(), c.refusal);
    EXPECT_DOUBLE_EQ(i.Saida_Preco_Liquido_PVL, 20);
    EXPECT_DOUBLE_EQ(i.Saida_Preco_Venda_Nacional, 27.5);
  }
  i.Entrada_Perc_Comissao_V4 = 90;
  EXPECT_FALSE(i.Calcular_Valores_EX());
  EXPECT_DOUBLE_EQ(i.Saida_Preco_Venda_EX, 22.22);
}

TEST_F(PriceCalculatorTest, TolvaGridRefusesAnEditThatLeavesNoPrice) {
  frmFormar_Preco_Venda_Tolva_Multiplo d;
  d.Show();
  d.Inicializar_Parametros();
  Cls_Formar_Preco_TOLVAFIRE_Item item = tolva_item();
  item.Calcular_Valores_Nacional();
  d.Adicionar(item);
  d.Adicionar(item);
  ui::ReportRow& row = d.rptItens.Rows().Row(0);
  host.answer(kSharesRefused, ui::vbOK);
  EXPECT_FALSE(d.rptItens.user_edit(row, *d.rptItens.Columns().Find(tolva_col::ComissaoV1), 100.0));
  EXPECT_DOUBLE_EQ(value(d.rptItens.Records().Record(0), tolva_col::PrecoFinal).to_double(), 27.5);
  EXPECT_FALSE(d.Pegar_Item(0).Saida_Item_Alterado);
  EXPECT_EQ(d.Pegar_Item(0).Entrada_Perc_Comissao_V1, 0);

  // A change of the marked rows that leaves one without a price changes none.
  d.Marcar(true);
  type_in_number_dialog(100);
  host.answer(kSharesRefused, ui::vbOK);
  d.Alterar_Parametro(tolva_col::Margem);
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(d.Pegar_Item(n).Entrada_Margem_Negociacao, 0) << n;
    EXPECT_FALSE(d.Pegar_Item(n).Saida_Item_Alterado) << n;
  }
}

// The eight parameter commands; a value outside one marked row's limits leaves only that row
// as it was (with the limits message), the other marked rows take it.
TEST_F(PriceCalculatorTest, TolvaGridChangesEveryMarkedRowWithinItsOwnLimits) {
  frmFormar_Preco_Venda_Tolva_Multiplo d;
  d.Show();
  d.Inicializar_Parametros();
  ASSERT_EQ(d.cmdAlterar_Parametro.size(), 8u);
  EXPECT_EQ(d.cmdAlterar_Parametro[7].Caption(), "Alterar Comissão V4");
  Cls_Formar_Preco_TOLVAFIRE_Item wide = tolva_item();  // a free user: no limit
  Cls_Formar_Preco_TOLVAFIRE_Item narrow = wide;        // a restricted one: margin 0 to 5
  narrow.Entrada_Autorizado_Livre = false;
  narrow.Entrada_Autorizado_Restrito = true;
  narrow.Entrada_Markup_Base = 100;
  narrow.Entrada_Cotacao_Base = 1;
  for (auto* item : {&wide, &narrow}) {
    item->Calcular_Valores_Nacional();
    d.Adicionar(*item);
  }
  d.Marcar(true);
  type_in_number_dialog(10);
  host.answer("O valor excede os limites mínimos e máximos (0,00 - 5,00)", ui::vbOK);
  host.answer("Recálculo efetuado.", ui::vbOK);
  d.cmdAlterar_Parametro[3].user_click();  // "Alterar Margem Negociação"
  EXPECT_EQ(d.Pegar_Item(0).Entrada_Margem_Negociacao, 10);
  EXPECT_TRUE(d.Pegar_Item(0).Saida_Item_Alterado);
  EXPECT_EQ(d.Pegar_Item(1).Entrada_Margem_Negociacao, 0);
  EXPECT_FALSE(d.Pegar_Item(1).Saida_Item_Alterado);
  // A commission is applied to every marked row.
  type_in_number_dialog(2);
  host.answer("Recálculo efetuado.", ui::vbOK);
  d.cmdAlterar_Parametro[6].user_click();  // "Alterar Comissão V3"
  EXPECT_EQ(d.Pegar_Item(0).Entrada_Perc_Comissao_V3, 2);
  EXPECT_EQ(d.Pegar_Item(1).Entrada_Perc_Comissao_V3, 2);
}

TEST_F(PriceCalculatorTest, KrtGrossUpKeepsItsPricesWhenADivisorIsNotPositive) {
  Cls_Formar_Preco_KRT f;
  f.Entrada_Quantidade = 1;
  f.Entrada_Custo_Total = 110;
  f.Entrada_Aliquota_Margem_Liquida = 10;
  f.Entrada_Aliquota_DIFAL = 10;
  ASSERT_TRUE(f.Calcular());
  EXPECT_NEAR(f.Saida_Valor_Unitario_Sem_DIFAL(), 122.22, 0.005);  // 110 / 0.9
  EXPECT_NEAR(f.Saida_Valor_Unitario_Com_DIFAL(), 135.80, 0.005);  // once more / 0.9

  struct Case {
    double rate, difal, quantity;
    const char* refusal;
  } cases[] = {
      {90, 10, 1, "As alíquotas somadas à margem atingem 100% do preço"},
      {0, 100, 1, "A alíquota do DIFAL atinge 100% do preço"},
      {0, 10, 0, "A quantidade deve ser maior que zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    Cls_Formar_Preco_KRT g = f;
    g.Entrada_Aliquota_ICMS = c.rate;
    g.Entrada_Aliquota_DIFAL = c.difal;
    g.Entrada_Quantidade = c.quantity;
    EXPECT_FALSE(g.Calcular());
    EXPECT_EQ(g.refusal(), c.refusal);
    EXPECT_NEAR(g.Saida_Valor_Unitario_Sem_DIFAL(), 122.22, 0.005);
  }
}

}  // namespace
}  // namespace sales::test

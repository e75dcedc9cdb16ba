// The Morvil installation's sale price: manufacturer's cost, import factor, quotation, markup,
// commission, effective ICMS and the branch's PIS/COFINS.
#include <gtest/gtest.h>

#include "sales/screens/price_formation/frmFormar_Preco_Venda_Morvil.h"
#include "sales/screens/price_formation/item_price_formation.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

// Sets up a product with a local cost (P1, 250) and one with a foreign cost (P2, 100), sharing a
// family markup of 30, a manufacturer's factor of 10, ICMS 18 and IPI 10. The tests price them
// through a dialog that is loaded but not shown.
class MorvilPriceTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    // The two movement types differ in moty_ipi_base_icms, which decides whether the IPI enters
    // the ICMS base. Branch 003 is inserted with ON CONFLICT DO NOTHING, so a row that already
    // exists is kept as it is.
    conn().execute_script(
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_joke_numeric_02) VALUES ('F3', 30);"
        "INSERT INTO Factory (fact_pkey, fact_joke_numeric_01) VALUES ('FB', 10);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_calc_icms,"
        " moty_ipi_base_icms) VALUES ('01VEND', 'VENDA', 1, 1, 0), ('01IPIB', 'VENDA IPI', 1, 1,"
        " 1);"
        "UPDATE Product SET prod_fal3_fkey = 'F3', prod_fact_fkey = 'FB', prod_defa_tax1 = 18,"
        " prod_defa_tax1_base = 100, prod_defa_tax2 = 10 WHERE prod_pkey IN ('P1', 'P2');"
        "UPDATE Product SET prod_list_pric = 250 WHERE prod_pkey = 'P1';"
        "UPDATE Product SET prod_cust_exte = 100 WHERE prod_pkey = 'P2';"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_aliquota)"
        " VALUES ('RJ', 'RJ', 12);"
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_stat) VALUES"
        " ('01003', '01', '003', '003', 'SP') ON CONFLICT DO NOTHING;");
  }
  // Returns a loaded dialog holding its keys but not yet priced; the caller sets any field it
  // needs and then calls Calcular_Valores().
  std::unique_ptr<frmFormar_Preco_Venda_Morvil> priced(const std::string& product,
                                                       const std::string& movement,
                                                       const std::string& branch) {
    auto d = std::make_unique<frmFormar_Preco_Venda_Morvil>();
    d->Calcular_Valores();  // before loading: nothing
    EXPECT_EQ(d->panMC_Preco_Venda.Caption(), "");
    d->Load();
    d->Prod_Pkey(product);
    d->Cust_Pkey("01000001");
    d->Moty_Pkey(movement);
    d->Filial(branch);
    return d;
  }
};

// The markup is taken as a share of the price: 250 / 0.70 × 1.05 for the commission gives 375, and
// 375 / (1 − 0.18 − 0.0365) = 478.62. The factor of 10 enters the foreign cost alone: 100 × 5 ×
// 1.10 / 0.70 = 785.71.
TEST_F(MorvilPriceTest, PricesLocalAndForeignCostsWithTheBranchPisCofins) {
  auto local = priced("P1", "01VEND", "001");
  local->txtComissao_1.SetValue(5);
  local->Calcular_Valores();  // as the item import does, without showing it
  EXPECT_EQ(local->lblLabel_Moeda_Custo.Caption(), "R$");
  EXPECT_EQ(local->txtMC_ICMS_Aliquota.Value(), 18);
  // Zero although the product has an IPI of 10, because 01VEND keeps the IPI out of the ICMS base.
  EXPECT_EQ(local->panMC_IPI_Sobre_ICMS_Aliquota.Caption(), "0,00");
  EXPECT_EQ(local->txtMC_PIS_COFINS.Value(), 3.65);
  EXPECT_EQ(local->panMC_Preco_Liquido.Caption(), "375,00");
  EXPECT_EQ(local->panMC_Preco_Venda.Caption(), "478,62");

  auto foreign = priced("P2", "01VEND", "003");
  foreign->txtMC_Cotacao.SetValue(5);
  foreign->Calcular_Valores();
  EXPECT_EQ(foreign->txtMC_PIS_COFINS.Value(), 9.25);
  EXPECT_EQ(foreign->panMC_Preco_Liquido.Caption(), "785,71");
  // 785.7142… / 0.7275 rounds to 1080.02, whereas the displayed 785.71 would give 1080.01.
  EXPECT_DOUBLE_EQ(foreign->Preco(), 1080.02);  // from the unrounded net price
}

TEST_F(MorvilPriceTest, FinalConsumerElsewhereTakesItsStateRateWithIpiInTheBase) {
  conn().execute(
      "UPDATE Customer SET cust_stat = 'RJ', cust_consumidor_final = 1 WHERE cust_pkey ="
      " '01000001'");
  auto d = priced("P1", "01IPIB", "003");
  d->Calcular_Valores();
  EXPECT_DOUBLE_EQ(d->txtMC_ICMS_Efetivo.Value(), 13.2);  // (100 + 10) × 12 %
  // A rate typed for this customer stays in its field, but the effective ICMS still follows the
  // state's 12 %; at 7 % it would have been 7.7.
  d->txtMC_ICMS_Aliquota.SetValue(7);
  d->Calcular_Valores();
  EXPECT_DOUBLE_EQ(d->txtMC_ICMS_Efetivo.Value(), 13.2);
  EXPECT_EQ(d->txtMC_ICMS_Aliquota.Value(), 7);

  // The order's button opens it on the Morvil database.
  Session().Database = "ondrel_br";
  host.on_modal<frmFormar_Preco_Venda_Morvil>(
      [](frmFormar_Preco_Venda_Morvil& f) { f.cmdOk.user_click(); });
  EXPECT_TRUE(price_formation::form_item_price({"A100", "01000001", "01IPIB", "003"}));
}

}  // namespace
}  // namespace sales::test

// Worked examples of every tax of an item, each value checked to the cent against the
// computation written out beside it.
#include <gtest/gtest.h>

#include "fiscal/tests/item_tax_fixture.h"

namespace fiscal::test {
namespace {

class ItemTaxExamples : public ItemTaxTest {
 protected:
  void SetUp() override {
    ItemTaxTest::SetUp();
    product("G");
    product("S", true);
    rate("SP", "SP", "18", "0");
    rate("SP", "MG", "12", "0");
    rate("MG", "MG", "18", "2");
    rate("SP", "RJ", "12", "0");
    rate("RJ", "RJ", "20", "2");
    rate("SP", "AM", "7", "0");
  }
};

TEST_F(ItemTaxExamples, IcmsOwnWithReductionFreightAndIpiInTheBase) {
  // 10 x 100.00 = 1000.00; discount 50, expenses 20, insurance 10, freight 30 in the base:
  // b = 1000 - 50 + 20 + 10 + 30 = 1010.00; reduction 20 %: 1010 x 0.8 = 808.00;
  // ICMS 18 %: 808 x 0.18 = 145.44; exempt: 1000 - 50 - 808 = 142.00.
  auto i = item("G", "10", 100);
  i.Situacao_Tributaria_B("20");
  i.ICMS_Aliquota(money("18"));
  i.ICMS_Reducao_Aliquota(money("20"));
  i.Desconto_Rateado(money("50"));
  i.Despesas_Acessorias_Rateado(money("20"));
  i.Seguro_Rateado(money("10"));
  i.Frete_Rateado(money("30"));
  i.MOTY_FRETE_na_Base_ICMS(true);
  EXPECT_EQ(i.ICMS_Valor_Base(), money("808"));
  EXPECT_EQ(i.ICMS_Valor(), money("145.44"));
  EXPECT_EQ(i.ICMS_Valor_Isento(), money("142"));

  // IPI 3.333 % on a base with freight: 5 x 200 = 1000 - 100 discount + 50 freight = 950;
  // 950 x 0.03333 = 31.6635 -> 31.66. With IPI in the ICMS base at 18 %:
  // 1000 - 100 + 31.66 = 931.66; 931.66 x 0.18 = 167.6988 -> 167.70.
  auto p = item("G", "5", 200);
  p.Situacao_Tributaria_B("00");
  p.ICMS_Aliquota(money("18"));
  p.IPI_Aliquota(money("3.333"));
  p.Desconto_Rateado(money("100"));
  p.Frete_Rateado(money("50"));
  p.MOTY_FRETE_na_Base_IPI(true);
  p.MOTY_IPI_na_Base_ICMS(true);
  EXPECT_EQ(p.IPI_Valor_Base(), money("950"));
  EXPECT_EQ(p.IPI_Valor(), money("31.66"));
  EXPECT_EQ(p.IPI_Valor_Isento(), money("0"));
  EXPECT_EQ(p.ICMS_Valor_Base(), money("931.66"));
  EXPECT_EQ(p.ICMS_Valor(), money("167.70"));
  // Without an IPI rate the would-be base is exempt: 1000 - 100 + 50 = 950.
  p.IPI_Aliquota(money("0"));
  EXPECT_EQ(p.IPI_Valor(), money("0"));
  EXPECT_EQ(p.IPI_Valor_Isento(), money("950"));
}

TEST_F(ItemTaxExamples, IcmsBaseFollowsTheCodesOfTheIssuer) {
  struct Case {
    bool simples;
    const char* cst_b;
    const char* csosn;
    bool relief;
    const char* base;
  } cases[] = {
      {false, "60", "", false, "0"},      {false, "40", "", false, "0"},
      {false, "00", "", true, "0"},       {true, "00", "102", false, "0"},
      {true, "00", "900", false, "1000"}, {false, "10", "", false, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cst_b) + "/" + c.csosn);
    auto i = item("G", "1", 1000);
    i.Emitente_OptanteSimples(c.simples);
    i.Situacao_Tributaria_B(c.cst_b);
    i.CSOSN(c.csosn);
    i.MOTY_DescontoICMS(c.relief);
    i.ICMS_Aliquota(money("18"));
    EXPECT_EQ(i.ICMS_Valor_Base(), money(c.base));
  }
  // CST 60: the whole goods value less the discount is exempt.
  auto i = item("G", "1", 1000);
  i.Situacao_Tributaria_B("60");
  i.Desconto_Rateado(money("100"));
  EXPECT_EQ(i.ICMS_Valor_Isento(), money("900"));
}

TEST_F(ItemTaxExamples, IcmsStWithTheMarginAdjustedBetweenStates) {
  // SP -> MG, own rate 12, MG internal 18 (FCP 2), written margin 40:
  // adjusted margin = ((1 - 0.12) x (1 + 0.40) / (1 - 0.18) - 1) x 100
  //                 = (1.232 / 0.82 - 1) x 100 = 50.2439 -> 50.24.
  // ST base = (1 + 0.5024) x 1000.00 = 1502.40.
  // ST rate without FCP = 18 - 2 = 16; ST value = 1502.40 x 0.16 = 240.384 -> 240.38, less the
  // own ICMS 1000.00 x 0.12 = 120.00: 120.38. FCP-ST apart: 1502.40 x 0.02 = 30.048 -> 30.05.
  auto i = item("G", "10", 100);
  i.UF_Origem("sp");
  i.UF_Destino("mg");
  i.Situacao_Tributaria_B("10");
  i.ICMS_Aliquota(money("12"));
  i.IVA_Aliquota(money("40"));
  i.Calcular_ICMS_ST_Padrao(true);
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("1502.40"));
  EXPECT_EQ(i.IVA_Aliquota(), money("50.24"));
  EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money("120.38"));
  EXPECT_DOUBLE_EQ(i.ICMS_pICMSST(), 16);
  EXPECT_DOUBLE_EQ(i.ICMS_vBCFCPST(), 1502.40);
  EXPECT_DOUBLE_EQ(i.ICMS_pFCPST(), 2);
  EXPECT_DOUBLE_EQ(i.ICMS_vFCPST(), 30.05);
  EXPECT_DOUBLE_EQ(i.ICMS_pFCP(), 0);  // no own FCP between states
  // An ST base of 70 % (reduction 30): P = 1000 x 0.70 = 700; 1.5024 x 700 = 1051.68; ignoring
  // the ICMS base reduction takes the whole 1000 again: 1502.40. In the differential mode the
  // reduced base is the operation value's 70 %: 700.
  i.ICMS_ST_BaseCalculo_Aliquota(70);
  i.IVA_Aliquota(money("40"));
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("1051.68"));
  i.Calcular_ICMS_ST_Padrao_Ignorar_Reducao_Base_ICMS(true);
  i.IVA_Aliquota(money("40"));
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("1502.40"));
  i.Calcular_ICMS_ST_Padrao_Ignorar_Reducao_Base_ICMS(false);
  i.Calcular_ICMS_ST_Padrao(false);
  i.Calcular_ICMS_ST_Diferencial(true);
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("700"));
  i.Calcular_ICMS_ST_Diferencial(false);
  i.Calcular_ICMS_ST_Padrao(true);
  i.ICMS_ST_Reducao_Aliquota(money("0"));
  // Ignoring the adjusted margin keeps the written one: 1.40 x 1000 = 1400.
  i.Calcular_ICMS_ST_Padrao_Ignorar_IVA_Ajustado(true);
  i.IVA_Aliquota(money("40"));
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("1400"));
}

TEST_F(ItemTaxExamples, IcmsStOfABranchUnderTheSimplesIcmsRule) {
  conn().execute("UPDATE site SET site_icms_simples = 1 WHERE site_code = '001'");
  product("D7", false, "", "0", "7");
  // SP -> MG, origin "1": own rate 4. Base as the adjusted margin gives it, 1502.40;
  // value = 1502.40 x 0.16 (MG's 18 without its FCP 2) = 240.38, less (1000 + 0 freight) x 0.04
  // = 40.00: 200.38.
  auto i = item("G", "10", 100);
  i.Filial("001");
  i.UF_Origem("SP");
  i.UF_Destino("MG");
  i.Situacao_Tributaria_A("1");
  i.Situacao_Tributaria_B("10");
  i.ICMS_Aliquota(money("12"));
  i.IVA_Aliquota(money("40"));
  i.Calcular_ICMS_ST_Padrao(true);
  EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money("200.38"));
  // Within SP the own rate is the product's default rate 7, and the destination's the same:
  // base 1.40 x 1000 = 1400; value 1400 x 0.07 - 1000 x 0.07 = 28.
  auto j = item("D7", "10", 100);
  j.Filial("001");
  j.UF_Origem("SP");
  j.UF_Destino("SP");
  j.Situacao_Tributaria_B("10");
  j.ICMS_Aliquota(money("18"));
  j.IVA_Aliquota(money("40"));
  j.Calcular_ICMS_ST_Padrao(true);
  EXPECT_EQ(j.ICMS_Valor_Subst_Tributaria(), money("28"));
}

TEST_F(ItemTaxExamples, IcmsStModes) {
  struct Case {
    const char* name;
    int variant;  // 0 plain differential, 1..4 the special variants, 5 specific DIFAL rate
    bool padrao;
    const char* icms;
    const char* st_base;
    const char* st_value;
    double fcp_st;
  } cases[] = {
      // Differential SP -> MG, own 12, intra 18 of which FCP 2 (16 without), u = ICMS base 1000;
      // the FCP-ST is base x 2 % apart, so ST + FCP-ST is the whole difference.
      // plain: base 1000; value 1000 x 0.16 - 1000 x 0.12 = 40.00; FCP-ST 20.00.
      {"plain", 0, false, "12", "1000", "40", 20},
      // _1: 1000 x 0.88 / 0.82 = 1073.1707 -> 1073.17; value 171.7072 -> 171.71 - 120 = 51.71;
      // FCP-ST 21.4634 -> 21.46.
      {"special 1", 1, false, "12", "1073.17", "51.71", 21.46},
      // _2: 1000 / ((100 - 6) / 100) = 1063.8298 -> 1063.83; value 1063.83 x (16 - 12) / 100 =
      // 42.5532 -> 42.55; FCP-ST 21.2766 -> 21.28.
      {"special 2", 2, false, "12", "1063.83", "42.55", 21.28},
      // _3: 1000 / 0.82 = 1219.5122 -> 1219.51; value 1219.51 x 0.04 = 48.7804 -> 48.78;
      // FCP-ST 24.3902 -> 24.39.
      {"special 3", 3, false, "12", "1219.51", "48.78", 24.39},
      // specific DIFAL rate 3: 1000 x 3 / 6 = 500; value 500 x 0.04 = 20; FCP-ST 10.
      {"specific", 5, false, "12", "500", "20", 10},
      // Own rate equal to the internal one: nothing.
      {"equal rates", 0, false, "18", "0", "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto i = item("G", "10", 100);
    i.UF_Origem("SP");
    i.UF_Destino("MG");
    i.Situacao_Tributaria_B("10");
    i.ICMS_Aliquota(money(c.icms));
    i.IVA_Aliquota(money("40"));
    if (c.variant == 0) i.Calcular_ICMS_ST_Diferencial(true);
    if (c.variant == 1) i.Calcular_ICMS_ST_Diferencial_Especial_1(true);
    if (c.variant == 2) i.Calcular_ICMS_ST_Diferencial_Especial_2(true);
    if (c.variant == 3) i.Calcular_ICMS_ST_Diferencial_Especial_3(true);
    if (c.variant == 5) i.DIFAL_Aliquota_Especifica(3);
    EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money(c.st_base));
    EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money(c.st_value));
    EXPECT_DOUBLE_EQ(i.ICMS_vFCPST(), c.fcp_st);
    EXPECT_EQ(i.IVA_Aliquota(), money("0"));  // the differential mode clears the margin
  }
}

TEST_F(ItemTaxExamples, IcmsStIsNeverNegativeAndNeedsAMode) {
  // Same state, margin 5: base 1050; value 1050 x 0.18 - 1000 x 0.18 = 9; margin 0 gives 0.
  auto i = item("G", "1", 1000);
  i.UF_Origem("SP");
  i.UF_Destino("SP");
  i.Situacao_Tributaria_B("10");
  i.ICMS_Aliquota(money("18"));
  i.Calcular_ICMS_ST_Padrao(true);
  i.IVA_Aliquota(money("5"));
  EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money("9"));
  i.IVA_Aliquota(money("0"));
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("0"));
  // To MG with the written margin 1 and an own rate above MG's 18:
  // 1010 x 0.18 - 1000 x 0.25 = -68.20 -> 0, never negative.
  i.UF_Destino("MG");
  i.Calcular_ICMS_ST_Padrao_Ignorar_IVA_Ajustado(true);
  i.IVA_Aliquota(money("1"));
  i.ICMS_Aliquota(money("25"));
  EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money("0"));

  auto only_switch = item("G", "1", 1000);
  only_switch.MOTY_Calcular_ICMS_Subst_Trib(true);
  only_switch.IVA_Aliquota(money("40"));
  EXPECT_EQ(only_switch.ICMS_Valor_Base_Subst_Tributaria(), money("0"));
  EXPECT_EQ(only_switch.IVA_Aliquota(), money("40"));

  auto non_contributor = item("G", "1", 1000);
  non_contributor.Calcular_ICMS_ST_Padrao(true);
  non_contributor.IVA_Aliquota(money("40"));
  non_contributor.Calcular_Partilha_Nao_Contribuinte(true);
  EXPECT_EQ(non_contributor.ICMS_Valor_Subst_Tributaria(), money("0"));
}

TEST_F(ItemTaxExamples, DifalForABuyerWhoIsNoContributor) {
  // SP -> RJ, ICMS base 1000 at 12, RJ internal 20 with FCP 2, year 2019 or later (share 100):
  // pICMSUFDest = 20 - 2 = 18; vBCUFDest = 1000; destination = 100 x (1000 x (18 - 12) / 100)
  // / 100 = 60.00; origin = 0 x ... = 0.00; FCP = 2 x 1000 / 100 = 20.00.
  auto i = item("G", "10", 100);
  i.UF_Origem("SP");
  i.UF_Destino("RJ");
  i.Situacao_Tributaria_B("00");
  i.ICMS_Aliquota(money("12"));
  i.Calcular_Partilha_Nao_Contribuinte(true);
  ASSERT_GE(document()->server_year(), 2019);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_pICMSUFDest(), 18);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_pICMSInter(), 12);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_pICMSInterPart(), 100);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vBCUFDest(), 1000);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFDest(), 60);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFRemet(), 0);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_pFCPUFDest(), 2);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vFCPUFDest(), 20);
  // Every value follows its inputs at once, with the switch left on: origin "2" takes 4 %
  // whatever the table holds: 100 x (1000 x (18 - 4) / 100) / 100 = 140.00; then 20 x 100.00 =
  // 2000.00: 2000 x 0.14 = 280.00 and FCP 2000 x 0.02 = 40.00.
  i.Situacao_Tributaria_A("2");
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_pICMSInter(), 4);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFDest(), 140);
  i.Quantidade(money("20"));
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vBCUFDest(), 2000);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFDest(), 280);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vFCPUFDest(), 40);
  // With the switch off every member is 0.
  i.Calcular_Partilha_Nao_Contribuinte(false);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFDest(), 0);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_pICMSInter(), 0);
}

TEST(DifalShare, GrowsByYear) {
  EXPECT_EQ(difal_destination_share(2015), 0);
  EXPECT_EQ(difal_destination_share(2016), 40);
  EXPECT_EQ(difal_destination_share(2017), 60);
  EXPECT_EQ(difal_destination_share(2018), 80);
  EXPECT_EQ(difal_destination_share(2030), 100);
}

TEST_F(ItemTaxExamples, FreeTradeZoneRelief) {
  conn().execute("UPDATE Product SET prod_aliquota_cofins = 7.6 WHERE prod_pkey = 'G'");
  // ICMS: (1000 - 50) x 7 / 100 = 66.50; with origin "1" the rate is 4: 950 x 0.04 = 38.00.
  // COFINS: (1000 - 1000 x 7 / 100) x 7.6 / 100 = 930 x 0.076 = 70.68.
  // PIS: 930 x 1.65 / 100 = 15.345 -> 15.35 (to the cent, half up).
  auto i = item("G", "1", 1000);
  i.UF_Origem("SP");
  i.UF_Destino("AM");
  i.Desconto_Rateado(money("50"));
  i.MOTY_Desconto_ZFM_ICMS(true);
  i.MOTY_Desconto_ZFM_COFINS(true);
  i.MOTY_Desconto_ZFM_PIS(true);
  EXPECT_EQ(i.Desconto_ZFM_ICMS(), money("66.50"));
  EXPECT_EQ(i.Desconto_ZFM_COFINS(), money("70.68"));
  EXPECT_EQ(i.Desconto_ZFM_PIS(), money("15.35"));
  i.Situacao_Tributaria_A("1");
  EXPECT_EQ(i.Desconto_ZFM_ICMS(), money("38"));
  i.MOTY_Desconto_ZFM_PIS(false);
  EXPECT_EQ(i.Desconto_ZFM_PIS(), money("0"));
}

TEST_F(ItemTaxExamples, PisAndCofinsCumulativeAndNonCumulative) {
  struct Case {
    const char* name;
    const char* pis_rate;
    const char* cofins_rate;
    const char* setting;
    const char* base;
    const char* pis;
    const char* cofins;
  } cases[] = {
      // Goods 1000 - discount 100 = 900.
      // cumulative 0.65 / 3: 900 x 0.0065 = 5.85; 900 x 0.03 = 27.00.
      {"cumulative", "0.65", "3", "", "900", "5.85", "27"},
      // non-cumulative 1.65 / 7.6: 14.85; 68.40.
      {"non-cumulative", "1.65", "7.6", "", "900", "14.85", "68.40"},
      // ICMS out of the base: ICMS base 1000 - 100 + 20 + 10 = 930, ICMS 930 x 0.18 = 167.40;
      // 900 - 167.40 = 732.60; 732.60 x 0.0165 = 12.0879 -> 12.09;
      // 732.60 x 0.076 = 55.6776 -> 55.68.
      {"without ICMS", "1.65", "7.6", "ERP_NOT_ICMS_BASE_PIS_COFINS", "732.6", "12.09", "55.68"},
      // expenses 20 + freight 30 + insurance 10 added: 960; 15.84; 72.96.
      {"with shares", "1.65", "7.6", "ERP_ADD_DA_BASE_PIS_COFINS", "960", "15.84", "72.96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* key : {"ERP_NOT_ICMS_BASE_PIS_COFINS", "ERP_ADD_DA_BASE_PIS_COFINS"})
      setting(key, std::string(key) == c.setting ? "1" : "0");
    document_.reset();  // settings are read once per document
    auto i = item("G", "1", 1000);
    i.Situacao_Tributaria_B("00");
    i.ICMS_Aliquota(money("18"));
    i.Desconto_Rateado(money("100"));
    i.Despesas_Acessorias_Rateado(money("20"));
    i.Frete_Rateado(money("30"));
    i.Seguro_Rateado(money("10"));
    i.PIS_Aliquota(money(c.pis_rate));
    i.COFINS_Aliquota(money(c.cofins_rate));
    EXPECT_EQ(i.PIS_Valor_Base(), money(c.base));
    EXPECT_EQ(i.COFINS_Valor_Base(), money(c.base));
    EXPECT_EQ(i.PIS_Valor(), money(c.pis));
    EXPECT_EQ(i.COFINS_Valor(), money(c.cofins));
    EXPECT_EQ(i.PIS_ST_Valor(), money("0"));
  }
  // Only "1" switches a setting on.
  setting("ERP_NOT_ICMS_BASE_PIS_COFINS", "S");
  document_.reset();
  auto i = item("G", "1", 900);
  i.ICMS_Aliquota(money("18"));
  i.PIS_Aliquota(money("1.65"));
  EXPECT_EQ(i.PIS_Valor_Base(), money("900"));
  // A service item takes its base from the services total.
  auto s = item("S", "2", 50);
  s.PIS_Aliquota(money("1.65"));
  EXPECT_EQ(s.PIS_Valor_Base(), money("100"));
  EXPECT_EQ(s.PIS_Valor(), money("1.65"));
}

TEST_F(ItemTaxExamples, IssWithWithholdingAndTheUnroundedMunicipality) {
  // 3 x 111.11 = 333.33 x 2.5 % = 8.33325 -> 8.33, withheld whole.
  auto i = item("S", "3", 111.11);
  i.ISS_Aliquota(money("2.5"));
  i.Retem_ISSQN_Fonte(true);
  EXPECT_EQ(i.ISS_Valor_Base(), money("333.33"));
  EXPECT_EQ(i.ISS_Valor(), money("8.33"));
  EXPECT_EQ(i.ISS_Valor_Retido_Fonte(), money("8.33"));
  EXPECT_EQ(i.ISS_Valor_Isento(), money("0"));
  // 100.10 x 5 % = 5.005: 5.01 elsewhere, kept as 5.005 in Campinas.
  auto j = item("S", "1", 100.10);
  j.ISS_Aliquota(money("5"));
  EXPECT_EQ(j.ISS_Valor(), money("5.01"));
  j.Municipio_Origem(" campinas ");
  EXPECT_EQ(j.ISS_Valor(), money("5.005"));
  EXPECT_EQ(j.ISS_Valor_Retido_Fonte(), money("0"));
  // Withholdings on a service of 1000: PIS 0.65 -> 6.50, COFINS 3 -> 30.00, CSLL 1 -> 10.00.
  auto w = item("S", "1", 1000);
  w.PIS_Aliquota_Fonte(money("0.65"));
  w.COFINS_Aliquota_Fonte(money("3"));
  w.CSLL_Aliquota_Fonte(money("1"));
  w.Retem_PIS_Fonte_Servico(true);
  w.Retem_COFINS_Fonte_Servico(true);
  EXPECT_EQ(w.PIS_Valor_Retido_Fonte(), money("6.5"));
  EXPECT_EQ(w.COFINS_Valor_Retido_Fonte(), money("30"));
  EXPECT_EQ(w.CSLL_Valor_Base_Fonte(), money("0"));  // switch off
  w.Retem_CSLL_Fonte_Servico(true);
  EXPECT_EQ(w.CSLL_Valor_Retido_Fonte(), money("10"));
  w.PIS_Aliquota_Fonte(money("0"));
  EXPECT_EQ(w.PIS_Valor_Base_Fonte(), money("0"));
  // A goods item has no ISS.
  auto g = item("G", "1", 1000);
  g.ISS_Aliquota(money("5"));
  EXPECT_EQ(g.ISS_Valor(), money("0"));
}

TEST_F(ItemTaxExamples, IbsAndCbs) {
  // Goods 1000, ICMS 18 % = 180.00, PIS 1.65 % = 16.50, COFINS 7.6 % = 76.00:
  // base = 1000 - 16.50 - 76.00 - 180.00 = 727.50.
  // No reductions: IBS 727.50 x 0.1 % = 0.7275 -> 0.73; CBS 727.50 x 0.9 % = 6.5475 -> 6.55.
  // Reductions 60 / 30: rates 0.04 and 0.63; IBS 0.291 -> 0.29; CBS 4.58325 -> 4.58.
  auto i = item("G", "1", 1000);
  i.Situacao_Tributaria_B("00");
  i.ICMS_Aliquota(money("18"));
  i.PIS_Aliquota(money("1.65"));
  i.COFINS_Aliquota(money("7.6"));
  EXPECT_DOUBLE_EQ(i.IBSCBS_vBC(), 0);  // both switches off, no regular code
  i.MOTY_Calcular_IBS("True");
  i.MOTY_Calcular_CBS("True");
  EXPECT_DOUBLE_EQ(i.IBSCBS_vBC(), 727.5);
  EXPECT_DOUBLE_EQ(i.IBSCBS_vIBSUF(), 0.73);
  EXPECT_DOUBLE_EQ(i.IBSCBS_vIBSMun(), 0);
  EXPECT_DOUBLE_EQ(i.IBSCBS_vIBS(), 0.73);
  EXPECT_DOUBLE_EQ(i.IBSCBS_vCBS(), 6.55);
  i.IBSCBS_pRedIBS(60);
  i.IBSCBS_pRedCBS(30);
  EXPECT_DOUBLE_EQ(i.IBSCBS_gIBSUF_gRed_pAliqEfet(), 0.04);
  EXPECT_DOUBLE_EQ(i.IBSCBS_gCBS_gRed_pAliqEfet(), 0.63);
  EXPECT_DOUBLE_EQ(i.IBSCBS_vIBSUF(), 0.29);
  EXPECT_DOUBLE_EQ(i.IBSCBS_vCBS(), 4.58);
  // Switches off but a regular code: the regular values at 0.1 % and 0.9 %, the others 0.
  i.MOTY_Calcular_IBS("False");
  i.MOTY_Calcular_CBS("0");
  i.IBSCBS_gTribRegular_CSTReg("000");
  EXPECT_DOUBLE_EQ(i.IBSCBS_vCBS(), 0);
  EXPECT_DOUBLE_EQ(i.IBSCBS_gTribRegular_vTribRegIBSUF(), 0.73);
  EXPECT_DOUBLE_EQ(i.IBSCBS_gTribRegular_vTribRegCBS(), 6.55);
  EXPECT_DOUBLE_EQ(i.IBSCBS_gTribRegular_vTribRegIBSMun(), 0);
  // 333.33 with CBS on: 2.99997 -> 3.00.
  auto s = item("S", "1", 333.33);
  s.MOTY_Calcular_CBS("True");
  EXPECT_DOUBLE_EQ(s.IBSCBS_vCBS(), 3);
}

}  // namespace
}  // namespace fiscal::test

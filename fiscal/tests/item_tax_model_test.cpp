// The item's inputs and totals, the interstate rate table and the look-ups a document shares.
#include <gtest/gtest.h>

#include "fiscal/item_tax/interstate_rate.h"
#include "fiscal/item_tax/item_tax_decimal.h"
#include "fiscal/tests/item_tax_fixture.h"
#include "platform/vb/error.h"

namespace fiscal::test {
namespace {

TEST(TaxDecimal, DoublesEnterByTheirShortTextAndRoundingsKeepTheirRules) {
  EXPECT_EQ(TaxDecimal::from_double(3.333).to_string(), "3.333");
  EXPECT_EQ(TaxDecimal::from_double(0.1).to_string(), "0.1");
  EXPECT_EQ(TaxDecimal::from_double(-2.675).round2().to_string(), "-2.68");
  EXPECT_EQ(TaxDecimal::from_double(0.125).round2().to_string(), "0.13");
  EXPECT_EQ(TaxDecimal::from_double(0.125).round2_even().to_string(), "0.12");
  // 1000 / 0.94 kept to four decimals, halves to even.
  EXPECT_EQ((TaxDecimal(1000) / TaxDecimal::from_double(0.94)).to_currency().to_string(),
            "1063.8298");
  EXPECT_THROW(TaxDecimal(1) / TaxDecimal(), vb::RuntimeError);
  // Short and long texts enter alike: four places, more places, beyond 10^8.
  EXPECT_EQ(TaxDecimal::from_double(0.1 + 0.2).to_string(), "0.3");
  EXPECT_EQ(TaxDecimal::from_double(-1.00005).to_string(), "-1.00005");
  EXPECT_EQ(TaxDecimal::from_double(123456789.125).to_string(), "123456789.125");
  // Back to the nearest double, small or large.
  for (double v : {0.3, -1.0000000001, 1234567.8912, 98765432109.5})
    EXPECT_EQ(TaxDecimal::from_double(v).to_double(), v) << v;
}

TEST_F(ItemTaxTest, TotalsFollowTheServiceFlagTheDocumentTotalSwitchAndTheirRoundings) {
  product("G");
  product("S", true);
  // 1 x 0.125: goods and services both take the cent half up (0.13), as the NF-e does.
  EXPECT_EQ(item("G", "1", 0.125).Total_Produto(), money("0.13"));
  EXPECT_EQ(item("S", "1", 0.125).Total_Servico(), money("0.13"));
  auto service = item("S", "3", 10);
  EXPECT_TRUE(service.IsService());
  EXPECT_EQ(service.Total_Produto(), money("0"));
  EXPECT_EQ(service.Total_Servico(), money("30"));
  auto outside = item("G", "2", 10);
  outside.Soma_No_Total_NF(false);
  EXPECT_EQ(outside.Total_Produto(), money("0"));
  EXPECT_EQ(outside.Total_Servico(), money("0"));
}

TEST_F(ItemTaxTest, InputsAreNormalisedOnWrite) {
  product("G", false, "8471.30.12");
  Cls_NotaFiscal_Item i(document());
  i.Prod_Pkey("G");
  EXPECT_EQ(i.Classificacao_Fiscal(), "8471.30.12");
  i.NCM("8471.30.12");
  EXPECT_EQ(i.NCM(), "84713012");
  // A key without a product keeps what the item knew.
  i.Prod_Pkey("NONE");
  EXPECT_EQ(i.Classificacao_Fiscal(), "8471.30.12");
  EXPECT_FALSE(i.IsService());

  i.ICMS_Reducao_Aliquota(money("40"));
  EXPECT_EQ(i.ICMS_BaseCalculo_Aliquota(), money("60"));
  i.ICMS_BaseCalculo_Aliquota(money("100"));
  EXPECT_EQ(i.ICMS_Reducao_Aliquota(), money("0"));

  i.MOTY_Calcular_IBS("True");
  EXPECT_EQ(i.MOTY_Calcular_IBS(), "True");
  i.MOTY_Calcular_IBS("False");
  EXPECT_EQ(i.MOTY_Calcular_IBS(), "False");
  i.MOTY_Calcular_CBS("1");
  EXPECT_EQ(i.MOTY_Calcular_CBS(), "True");
  i.MOTY_Calcular_CBS("0");
  EXPECT_EQ(i.MOTY_Calcular_CBS(), "False");
  EXPECT_THROW(i.MOTY_Calcular_CBS("talvez"), vb::RuntimeError);
}

TEST_F(ItemTaxTest, AProductWithoutItsServiceFlagIsReported) {
  conn().execute("INSERT INTO Product (prod_pkey, prod_service) VALUES ('N', NULL)");
  Cls_NotaFiscal_Item i(document());
  EXPECT_THROW(i.Prod_Pkey("N"), vb::RuntimeError);
}

TEST_F(ItemTaxTest, TheInterstateRowOfTheNcmWinsOverTheGeneralRow) {
  rate("SP", "RJ", "12", "0");
  rate("SP", "RJ", "4", "1", "8471.30.12");
  rate("RJ", "RJ", "20", "");  // FCP NULL
  struct Case {
    const char* from;
    const char* to;
    const char* ncm;
    double icms;
    double fcp;
  } cases[] = {
      {"SP", "RJ", "84713012", 4, 1},  // the row stored with dots matches its digits
      {"SP", "RJ", "8471.30.12", 4, 1}, {"SP", "RJ", "22030000", 12, 0},
      {"SP", "RJ", "", 12, 0},  // an empty NCM takes the general row
      {"RJ", "RJ", "", 20, 0},  // NULL FCP reads 0
      {"SP", "MG", "", 0, 0},   // no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + c.to + c.ncm);
    double icms = -1, fcp = -1;
    mod_Fiscal::Load_Aliquota_Interestadual(c.from, c.to, c.ncm, icms, fcp);
    EXPECT_DOUBLE_EQ(icms, c.icms);
    EXPECT_DOUBLE_EQ(fcp, c.fcp);
    EXPECT_DOUBLE_EQ(mod_Fiscal::Get_Aliquota_Interestadual(c.from, c.to, c.ncm), c.icms);
    EXPECT_DOUBLE_EQ(mod_Fiscal::Get_Aliquota_Interestadual_FCP(c.from, c.to, c.ncm), c.fcp);
  }
}

TEST_F(ItemTaxTest, ADocumentReadsEachFactOnceAndASecondReadOfEveryTotalIssuesNoQuery) {
  product("G");
  rate("SP", "RJ", "12");
  rate("RJ", "RJ", "20", "2");
  auto read_all = [](Cls_NotaFiscal_Item& i) {
    return std::make_tuple(i.ICMS_Valor(), i.ICMS_Valor_Subst_Tributaria(), i.PIS_Valor(),
                           i.COFINS_Valor(), i.IPI_Valor(), i.ICMS_Partilha_vICMSUFDest(),
                           i.IBSCBS_vCBS(), i.Desconto_ZFM_COFINS());
  };
  for (int n = 0; n < 3; ++n) {
    auto i = item("G", "10", 100);
    i.UF_Origem("SP");
    i.UF_Destino("RJ");
    i.Situacao_Tributaria_B("00");
    i.ICMS_Aliquota(money("12"));
    i.PIS_Aliquota(money("1.65"));
    i.COFINS_Aliquota(money("7.6"));
    i.IPI_Aliquota(money("5"));
    i.IVA_Aliquota(money("40"));
    i.Calcular_ICMS_ST_Padrao(true);
    i.MOTY_Calcular_CBS("True");
    i.MOTY_Desconto_ZFM_COFINS(true);
    const auto first = read_all(i);
    const long queries = document()->queries();
    EXPECT_EQ(read_all(i), first);
    EXPECT_EQ(document()->queries(), queries);
  }
  // One product, three rate pairs (SP-RJ, RJ-RJ, SP-AM), the branch, three settings.
  EXPECT_LE(document()->queries(), 9);
}

}  // namespace
}  // namespace fiscal::test

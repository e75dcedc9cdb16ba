// The document totals: what enters Total_Nota, the codes the ICMS sums look at, the ISS of
// Campinas and the Simples Nacional credit base.
#include <gtest/gtest.h>

#include <functional>

#include "fiscal/tests/nota_fiscal_fixture.h"

namespace fiscal::test {
namespace {

// A substitution formula that gives every item an ST value of 7.00 and an FCP-ST of 1.00.
class StFormula : public ItemFormulaRunner {
 public:
  std::string version(const std::string&) override { return "2"; }
  StPadraoResult st_padrao(const std::string&, vb::Currency, double, double) override { return {}; }
  IcmsFormulaResult icms(const IcmsFormulaInput&, bool) override {
    IcmsFormulaResult r;
    r.vBCST = money("50");
    r.vICMSST = money("7");
    r.vFCPST = money("1");
    return r;
  }
  IpiFormulaResult ipi(const TaxFormulaInput&) override { return {}; }
  PisCofinsFormulaResult pis(const TaxFormulaInput&, bool) override { return {}; }
  PisCofinsFormulaResult cofins(const TaxFormulaInput&, bool) override { return {}; }
};

class NotaFiscalTotals : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    Session().State<ItemFormulaProvider>().make = [](db::Connection&) {
      return std::make_unique<StFormula>();
    };
    product("P100");
    product("P50");
    product("S30", /*service=*/true);
    rate("SP", "AM", "6");
  }

  // Products of 100.00 and 50.00 with IPI 15.00 between them, the first with ICMS-ST 7.00 and
  // FCP-ST 1.00, a service of 30.00 with ISS 1.50; discount 10.00 and freight 5.00.
  std::unique_ptr<Cls_NotaFiscal> example() {
    auto doc = document({{"P100", "1", 100}, {"P50", "1", 50}, {"S30", "1", 30}});
    for (auto& item : items) {
      item->UF_Origem("SP");
      item->UF_Destino("SP");
    }
    items[0]->IPI_Aliquota(money("10"));
    items[1]->IPI_Aliquota(money("10"));
    items[0]->IVA_Aliquota(money("40"));
    items[0]->Calcular_ICMS_ST_Normal_Formula("F1");
    items[2]->ISS_Aliquota(money("5"));
    doc->Desconto_Nota_Valor(money("10"));
    doc->Frete_Valor(money("5"));
    return doc;
  }
};

TEST_F(NotaFiscalTotals, DocumentTotalOfTheWorkedExample) {
  struct Case {
    const char* name;
    std::function<void(Cls_NotaFiscal&)> change;
    const char* total;
  } cases[] = {
      {"as it is", [](Cls_NotaFiscal&) {}, "198"},
      {"ISS in the total", [](Cls_NotaFiscal& d) { d.ISS_No_Total(true); }, "199.50"},
      {"ICMS relief and free-zone ICMS",
       [&](Cls_NotaFiscal& d) {
         d.Desconto_ICMS(money("12"));
         items[1]->MOTY_Desconto_ZFM_ICMS(true);
         d.Desconto_ZFM_ICMS_Ativo(true);
       },
       "183"},
      {"free-zone ICMS with its switch off",
       [&](Cls_NotaFiscal&) { items[1]->MOTY_Desconto_ZFM_ICMS(true); }, "198"},
      {"free-zone PIS",
       [&](Cls_NotaFiscal& d) {
         items[0]->MOTY_Desconto_ZFM_PIS(true);
         d.Desconto_ZFM_PIS_Ativo(true);
       },
       "198"},
      {"withheld ISS, PIS, COFINS and CSLL",
       [&](Cls_NotaFiscal&) {
         items[2]->Retem_ISSQN_Fonte(true);
         items[2]->Retem_PIS_Fonte_Servico(true);
         items[2]->PIS_Aliquota_Fonte(money("0.65"));
         items[2]->Retem_COFINS_Fonte_Servico(true);
         items[2]->COFINS_Aliquota_Fonte(money("3"));
         items[2]->Retem_CSLL_Fonte_Servico(true);
         items[2]->CSLL_Aliquota_Fonte(money("1"));
       },
       "198"},
  };
  for (const Case& c : cases) {
    auto doc = example();
    c.change(*doc);
    EXPECT_EQ(doc->Total_Nota(), money(c.total)) << c.name;
  }

  auto doc = example();
  EXPECT_EQ(doc->ICMS_Valor_FCPST(), money("1"));  // read first, before any substitution value
  EXPECT_EQ(doc->Total_Produto(), money("150"));
  EXPECT_EQ(doc->Total_Servico(), money("30"));
  EXPECT_EQ(doc->IPI_Valor(), money("15"));
  EXPECT_EQ(doc->ICMS_Valor_Substituicao(), money("7"));
  EXPECT_EQ(doc->ISS_Valor(), money("1.5"));
  EXPECT_EQ(doc->Total_Desconto_ZFM_ICMS(), money("0"));  // its switch is off
}

TEST_F(NotaFiscalTotals, TotalsAfterTheCalculationSendNoQueryAndFollowTheItems) {
  movement_type(kMoty, {{"moty_calc_iss", "1"}, {"moty_calc_pis", "1"}, {"moty_calc_cofins", "1"}});
  auto doc = example();
  items[2]->Retem_PIS_Fonte_Servico(true);
  calculate(*doc);
  const long queries = doc->Item_Document()->queries();
  for (int round = 0; round < 2; ++round) {
    doc->Total_Nota();
    doc->Base_ICMS_Valor();
    doc->Base_ICMS_Substituicao_Valor();
    doc->Base_PIS_Valor();
    doc->Base_COFINS_Valor();
    doc->PIS_Valor_Retido_Fonte();
    doc->Total_ICMS_Partilha_vICMSUFDest();
    doc->Pegar_Total_Produto_CSOSN_Tans_Credito();
  }
  EXPECT_EQ(doc->Item_Document()->queries(), queries);
  const vb::Currency before = doc->Total_Produto();
  items[1]->Quantidade(money("2"));  // an item changed after a read counts at the next
  EXPECT_EQ(doc->Total_Produto(), before + money("50"));
}

TEST_F(NotaFiscalTotals, IcmsSumsCompareTheSituationCodeExactly) {
  for (const char* p : {"A", "B", "C", "D"}) product(p);
  auto doc = document({{"A"}, {"B"}, {"C"}, {"D"}, {"A", "1", 40}});
  const char* codes[] = {"00", "51", "051", "51 ", "00"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i]->ICMS_Aliquota(money("18"));
    items[i]->Situacao_Tributaria_B(codes[i]);
  }
  items[4]->Soma_No_Total_NF(false);  // adds no product value, so no ICMS-00 product either
  vb::Currency icms, expected_base;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (std::string(codes[i]) != "51") icms += items[i]->ICMS_Valor();
    expected_base += items[i]->ICMS_Valor_Base();
  }
  EXPECT_EQ(icms, money("54"));  // 18.00 each for "00", "051" and "51 "
  EXPECT_EQ(doc->ICMS_Valor(), icms);
  EXPECT_EQ(doc->Base_ICMS_Valor(), expected_base);
  EXPECT_EQ(doc->Total_Produto_CST_00(), money("100"));
  EXPECT_EQ(doc->Total_Produto(), money("400"));
}

TEST_F(NotaFiscalTotals, SimplesCreditBaseTakesTheCreditItemsWithTheirShares) {
  product("X");
  struct Case {
    std::vector<std::string> csosn;
    const char* expected;
  } cases[] = {
      {{"101", "102"}, "95"},  // 100 - 10 of the discount + 5 of the freight
      {{"201"}, "90"},         // a single item takes the whole discount and freight
      {{"102", "500"}, "0"},
  };
  for (const Case& c : cases) {
    std::vector<Line> lines(c.csosn.size(), Line{"X", "1", 100});
    auto doc = document(lines);
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->CSOSN(c.csosn[i]);
    doc->Desconto_Nota_Valor(money("20"));
    doc->Frete_Valor(money("10"));
    EXPECT_DOUBLE_EQ(doc->Pegar_Total_Produto_CSOSN_Tans_Credito(), money(c.expected).to_double())
        << c.csosn[0];
  }
  auto doc = document({{"X", "1", 100}, {"X", "1", 40}});
  items[0]->CSOSN("101");
  items[1]->CSOSN("101");
  items[1]->Soma_No_Total_NF(false);
  EXPECT_DOUBLE_EQ(doc->Pegar_Total_Produto_CSOSN_Tans_Credito(), 100);
}

TEST_F(NotaFiscalTotals, IssOfCampinasIsCutToWholeCents) {
  movement_type(kMoty, {{"moty_calc_iss", "1"}});
  struct Case {
    const char* city;
    const char* expected;
  } cases[] = {{"CAMPINAS", "12.34"}, {" CAMPINAS ", "12.34"}, {"SOROCABA", "12.35"}};
  for (const Case& c : cases) {
    site("003", "SP", c.city);
    auto doc = document({{"S30", "1", 100}});
    items[0]->ISS_Aliquota(money("12.3456"));
    doc->CalculateBuffer(false, false, "", {}, false, "003");
    EXPECT_EQ(doc->ISS_Valor(), money(c.expected)) << c.city;
  }
  // A document whose site's city is not exactly "CAMPINAS" sums the items as they are: the
  // items of a site in lower-case "campinas" keep 12.3456.
  site("003", "SP", "campinas");
  auto doc = document({{"S30", "1", 100}});
  items[0]->ISS_Aliquota(money("12.3456"));
  doc->CalculateBuffer(false, false, "", {}, false, "003");
  EXPECT_EQ(doc->ISS_Valor(), money("12.3456"));
}

}  // namespace
}  // namespace fiscal::test

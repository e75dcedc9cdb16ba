// The taxes of an unsaved outgoing document as a sales document computes them (CalculateBuffer
// over the registers), each rule held against a worked example computed by hand from the law,
// to the cent. Site "001" issues from SP; the interstate table below gives SP 18, MG 18 of which
// FCP 2, RJ 20 of which FCP 2, and 12 % from SP to either.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fiscal/tests/nota_fiscal_fixture.h"

namespace fiscal::test {
namespace {

// A value the document computed and the amount worked out by hand.
struct Amount {
  const char* name;
  vb::Currency value;
  const char* expected;
};
void expect_amounts(std::initializer_list<Amount> amounts) {
  for (const Amount& a : amounts) EXPECT_EQ(a.value, money(a.expected)) << a.name;
}

class NotaFiscalTaxLaw : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    rate("SP", "SP", "18");
    rate("SP", "MG", "12");
    rate("MG", "MG", "18", "2");
    rate("SP", "RJ", "12");
    rate("RJ", "RJ", "20", "2");
  }

  // A sale that computes ICMS, with the columns given on top.
  void sale(Columns columns) {
    columns.insert(columns.begin(), {{"moty_calc_icms", "1"},
                                     {"moty_force_icms_local", "0"},
                                     {"moty_calc_ipi", "1"},
                                     {"moty_calc_subst_trib", "0"},
                                     {"moty_frete_icms", "1"}});
    movement_type(kMoty, columns);
  }
  void simples_issuer(const std::string& credit_rate) {
    update("Site", "site_code", "001", {{"site_icms_simples", "1"}});
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_type, sett_site)"
        " VALUES ('@@SIMPLES_TRANSF_CRED_ICMS_ALIQ', $1, 'S', '001')",
        {db::Value(credit_rate)});
  }
  // Freight 30, insurance 10, other expenses 20 and an unconditional discount of 50.
  static void charges(Cls_NotaFiscal& doc) {
    doc.Frete_Valor(money("30"));
    doc.Seguro_Valor(money("10"));
    doc.Despesas_Acessorias_Valor(money("20"));
    doc.Desconto_Nota_Valor(money("50"));
  }
  void tax(const std::string& key, const Columns& columns) {
    conn().execute("INSERT INTO Tax (taxd_pkey, taxd_name) VALUES ($1::text, $1::text)",
                   {db::Value(key)});
    update("Tax", "taxd_pkey", key, columns);
  }
};

// --- the ICMS-ST base, ST and FCP-ST apart ---

TEST_F(NotaFiscalTaxLaw, StBaseIsTheWholeOperationValueWithTheMargin) {
  // 10 x 100.00 to MG; freight 30, insurance 10, expenses 20, discount 50; IPI 10 % on
  // 1000 - 50 + 30 + 10 + 20 = 1010.00: 101.00. Own ICMS 12 % on 980 + 30 freight = 1010.00:
  // 121.20. Margin 40 adjusted: ((1 - 0.12) x 1.40 / (1 - 0.18) - 1) x 100 = 50.24.
  // Operation for the ST: 1000 + 101 + 30 + 10 + 20 - 50 = 1111.00.
  struct Case {
    const char* name;
    bool simples;
    double st_base_percent;  // 0: no ST base reduction
    const char* base;
    const char* st;
    const char* fcp_st;
  } cases[] = {
      // 1111 x 1.5024 = 1669.1664 -> 1669.17; ST 1669.17 x 0.16 = 267.0672 -> 267.07 - 121.20 =
      // 145.87; FCP-ST 1669.17 x 0.02 = 33.3834 -> 33.38.
      {"regular issuer", false, 0, "1669.17", "145.87", "33.38"},
      // ST base at 70 %: 1669.1664 x 0.70 = 1168.4165 -> 1168.42; 1168.42 x 0.16 = 186.9472 ->
      // 186.95 - 121.20 = 65.75; FCP-ST 23.3684 -> 23.37.
      {"ST base reduced to 70 %", false, 70, "1168.42", "65.75", "23.37"},
      // The Simples issuer takes the same base (its discount too); its deduction is the 12 % its
      // operation of 1010.00 would bear: 121.20.
      {"Simples issuer", true, 0, "1669.17", "145.87", "33.38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.simples) simples_issuer("0");  // the last case: the site stays Simples
    sale({{"moty_calc_subst_trib", "1"}});
    const std::string key = std::string("ST") + c.name;
    product_with(key, "",
                 {{"prod_defa_tax2", "10"},
                  {"prod_perc_iva", "40"},
                  {"prod_trib_situ", "10"},
                  {"prod_cson_fkey", "201"}});
    auto doc = document({{key, "10", 100}}, "MG");
    charges(*doc);
    items[0]->ICMS_ST_BaseCalculo_Aliquota(c.st_base_percent);
    calculate(*doc);
    EXPECT_EQ(items[0]->IPI_Valor(), money("101"));
    EXPECT_EQ(items[0]->ICMS_Valor_Base_Subst_Tributaria(), money(c.base));
    EXPECT_EQ(items[0]->IVA_Aliquota(), money("50.24"));  // adjusted as the base was computed
    EXPECT_EQ(items[0]->ICMS_Valor_Subst_Tributaria(), money(c.st));
    EXPECT_DOUBLE_EQ(items[0]->ICMS_pICMSST(), 16);
    EXPECT_EQ(doc->ICMS_Valor_FCPST(), money(c.fcp_st));
  }
}

TEST_F(NotaFiscalTaxLaw, OwnFcpAndFcpStApart) {
  struct Case {
    const char* name;
    const char* destination;
    const char* force_local;
    const char* icms;
    const char* fcp;
    const char* st;
    const char* fcp_st;
    const char* total;
  } cases[] = {
      // Within SP (20 of which FCP 2), own rate 18 on 1000: ICMS 180.00, own FCP 1000 x 0.02 =
      // 20.00. ST base 1000 x 1.40 = 1400.00; ST 1400 x 0.18 - 180 = 72.00; FCP-ST 1400 x 0.02
      // = 28.00 (NT 2016.002: vBCFCPST x pFCPST, the own FCP apart). Total 1000 + 72 + 28 =
      // 1100.00 (the own FCP is inside the price).
      {"within the state", "SP", "1", "180", "20", "72", "28", "1100"},
      // To MG at 12: ICMS 120.00, no own FCP. ST base 1000 x 1.5024 = 1502.40; ST 1502.40 x
      // 0.16 = 240.38 - 120 = 120.38; FCP-ST 1502.40 x 0.02 = 30.048 -> 30.05.
      // Total 1000 + 120.38 + 30.05 = 1150.43.
      {"to another state", "MG", "0", "120", "0", "120.38", "30.05", "1150.43"},
  };
  conn().execute(
      "UPDATE Aliquota_Interestadual SET alqit_aliquota = 20, alqit_aliquota_fecp = 2"
      " WHERE alqit_uf_origem = 'SP' AND alqit_uf_destino = 'SP'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sale({{"moty_calc_subst_trib", "1"}, {"moty_force_icms_local", c.force_local}});
    const std::string key = std::string("F") + c.destination;
    product(key, false, "", "0", "18");
    update("Product", "prod_pkey", key,
           {{"prod_defa_tax1_base", "100"}, {"prod_perc_iva", "40"}, {"prod_trib_situ", "10"}});
    auto doc = document({{key, "10", 100}}, c.destination);
    calculate(*doc);
    EXPECT_EQ(doc->ICMS_Valor(), money(c.icms));
    EXPECT_EQ(doc->ICMS_Valor_FCP(), money(c.fcp));
    EXPECT_EQ(doc->ICMS_Valor_Substituicao(), money(c.st));
    EXPECT_EQ(doc->ICMS_Valor_FCPST(), money(c.fcp_st));
    EXPECT_EQ(doc->Total_Nota(), money(c.total));
  }
}

// --- the IPI base ---

TEST_F(NotaFiscalTaxLaw, IpiBaseTakesFreightInsuranceAndExpenses) {
  struct Case {
    const char* only_told;  // moty_ipi_base_frete_informado
    const char* frete_ipi;  // moty_frete_ipi
    const char* base;
    const char* ipi;
  } cases[] = {
      // The operation's value: 1000 - 50 + 30 + 10 + 20 = 1010.00; 10 %: 101.00.
      {"0", "0", "1010", "101"},
      // Kept as before for a movement type that asks it: freight only when told,
      // 1000 - 50 + 30 = 980.00 (98.00), or none, 950.00 (95.00).
      {"1", "1", "980", "98"},
      {"1", "0", "950", "95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.only_told) + c.frete_ipi);
    movement_type(kMoty, {{"moty_calc_ipi", "1"},
                          {"moty_ipi_base_frete_informado", c.only_told},
                          {"moty_frete_ipi", c.frete_ipi}});
    product_with(std::string("I") + c.only_told + c.frete_ipi, "", {{"prod_defa_tax2", "10"}});
    auto doc = document({{std::string("I") + c.only_told + c.frete_ipi, "10", 100}});
    charges(*doc);
    calculate(*doc);
    EXPECT_EQ(doc->Base_IPI_Valor(), money(c.base));
    EXPECT_EQ(doc->IPI_Valor(), money(c.ipi));
    EXPECT_EQ(items[0]->IPI_Valor_Isento(), money("0"));
  }
}

// --- DIFAL of a non-contributor, by the destination state's method ---

TEST_F(NotaFiscalTaxLaw, DifalTakesTheMethodOfTheDestinationState) {
  struct Case {
    const char* state;
    const char* double_base;  // "" keeps the seeded row
    double base, to_destination, fcp;
  } cases[] = {
      // MG is seeded with the double base: origin ICMS 1000 x 0.12 = 120.00; base (1000 - 120)
      // / (1 - 0.18) = 1073.1707 -> 1073.17; DIFAL 1073.17 x 0.16 = 171.7072 -> 171.71 - 120 =
      // 51.71; FCP 1073.17 x 0.02 = 21.4634 -> 21.46.
      {"MG", "", 1073.17, 51.71, 21.46},
      // RJ takes the single base: 1000 x (18 - 12) / 100 = 60.00; FCP 1000 x 0.02 = 20.00.
      {"RJ", "", 1000, 60, 20},
      // The table decides: RJ on the double base, (1000 - 120) / 0.80 = 1100.00; 1100 x 0.18 =
      // 198.00 - 120 = 78.00; FCP 22.00. MG on the single base: 1000 x 0.04 = 40.00; FCP 20.00.
      {"RJ", "1", 1100, 78, 22},
      {"MG", "0", 1000, 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + c.double_base);
    if (*c.double_base)
      conn().execute(
          "INSERT INTO DIFAL_Base_UF (dfuf_uf, dfuf_base_dupla) VALUES ($1, $2::smallint)"
          " ON CONFLICT (dfuf_uf) DO UPDATE SET dfuf_base_dupla = EXCLUDED.dfuf_base_dupla",
          {db::Value(c.state), db::Value(c.double_base)});
    sale({{"moty_venda", "1"}});
    product_with(std::string("D") + c.state + c.double_base, "", {{"prod_trib_situ", "00"}});
    auto doc = document({{std::string("D") + c.state + c.double_base, "10", 100}}, c.state);
    calculate(*doc, "001", "", true);
    EXPECT_EQ(doc->ICMS_Valor(), money("120"));
    EXPECT_DOUBLE_EQ(items[0]->ICMS_Partilha_vBCUFDest(), c.base);
    EXPECT_DOUBLE_EQ(doc->Total_ICMS_Partilha_vICMSUFDest(), c.to_destination);
    EXPECT_DOUBLE_EQ(doc->Total_ICMS_Partilha_vICMSUFRemet(), 0);
    EXPECT_DOUBLE_EQ(doc->Total_ICMS_Partilha_vFCPUFDest(), c.fcp);
  }
}

TEST_F(NotaFiscalTaxLaw, DifalFollowsItsInputsAfterTheCalculation) {
  sale({{"moty_venda", "1"}});
  product_with("D", "", {{"prod_trib_situ", "00"}});
  auto doc = document({{"D", "10", 100}}, "MG");
  calculate(*doc, "001", "", true);
  EXPECT_DOUBLE_EQ(doc->Total_ICMS_Partilha_vICMSUFDest(), 51.71);
  // 20 x 100.00: origin 240.00; base 1760 / 0.82 = 2146.3415 -> 2146.34; 2146.34 x 0.16 =
  // 343.4144 -> 343.41 - 240 = 103.41.
  items[0]->Quantidade(money("20"));
  EXPECT_DOUBLE_EQ(doc->Total_ICMS_Partilha_vICMSUFDest(), 103.41);
  // Origin "1" takes 4 %: origin 80.00; base 1920 / 0.82 = 2341.4634 -> 2341.46; 374.6336 ->
  // 374.63 - 80 = 294.63.
  items[0]->Situacao_Tributaria_A("1");
  EXPECT_DOUBLE_EQ(items[0]->ICMS_Partilha_vICMSUFDest(), 294.63);
}

// --- withholdings after the unconditional discount ---

TEST_F(NotaFiscalTaxLaw, WithholdingsFallOnTheValueAfterTheDiscount) {
  // A service of 1000.00 and goods of 500.00 share a discount of 100.00: 66.67 and 33.33. The
  // service's value after it, 933.33, is what every withholding falls on.
  customer("01CLI001");
  tax("IR", {{"taxd_incide_servico", "1"},
             {"taxd_fonte_perc", "1.5"},
             {"taxd_fonte_valor_acumulado", "0"}});
  movement_type(kMoty, {{"moty_fonte_pis_servico", "1"},
                        {"moty_fonte_pis_aliq", "0.65"},
                        {"moty_fonte_pis_limite", "0"},
                        {"moty_fonte_cofins_servico", "1"},
                        {"moty_fonte_cofins_aliq", "3"},
                        {"moty_fonte_cofins_limite", "0"},
                        {"moty_fonte_csll_servico", "1"},
                        {"moty_fonte_csll_aliq", "1"},
                        {"moty_fonte_csll_limite", "0"},
                        {"moty_fonte_1_taxd_fkey", "IR"}});
  product("S", true);
  product("G");
  auto doc = document({{"S", "1", 1000}, {"G", "1", 500}});
  doc->Desconto_Nota_Valor(money("100"));
  calculate(*doc, "001", "01CLI001");
  expect_amounts({
      {"ISS base", doc->Base_ISS_Valor(), "933.33"},
      {"PIS base", items[0]->PIS_Valor_Base_Fonte(), "933.33"},
      // 933.33 x 0.65 % = 6.066645 -> 6.07; x 3 % = 27.9999 -> 28.00; x 1 % = 9.3333 -> 9.33.
      {"PIS", doc->PIS_Valor_Retido_Fonte(), "6.07"},
      {"COFINS", doc->COFINS_Valor_Retido_Fonte(), "28"},
      {"CSLL", doc->CSLL_Valor_Retido_Fonte(), "9.33"},
      // IRRF 1.5 %: 13.99995 -> 14.00.
      {"IRRF base", doc->Other_Taxes(1).Tax_Base_Calculo, "933.33"},
      {"IRRF", doc->Other_Taxes(1).Tax_Fonte_Valor, "14"},
      {"goods withhold nothing", items[1]->PIS_Valor_Base_Fonte(), "0"},
  });
}

// --- CST 51 deferral and CST 30 ---

TEST_F(NotaFiscalTaxLaw, DeferralReportsTheOperationTheDeferredShareAndTheIcmsDue) {
  struct Case {
    const char* name;
    const char* moty_pdif;     // the movement type history's share, "" for none
    const char* product_pdif;  // the product history's share, "" for none
    const char* base_percent;
    double base, op, pdif, deferred, due;
  } cases[] = {
      // 1000 at 18 %: operation 180.00, deferred whole (no share given), due 0.00.
      {"whole", "", "", "100", 1000, 180, 100, 180, 0},
      // A third deferred: 180 x 33.33 % = 59.994 -> 59.99; due 180 - 59.99 = 120.01.
      {"a third", "33.33", "", "100", 1000, 180, 33.33, 59.99, 120.01},
      // Base reduced to 80 %: 800.00, operation 144.00; the product's history defers half:
      // 72.00, due 72.00.
      {"half of a reduced base", "", "50", "80", 800, 144, 50, 72, 72},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "E" + std::to_string(++n);
    db::Value moty_hifs = db::Value::null();
    if (*c.moty_pdif)
      moty_hifs = db::Value(history("Diferimento", {{"hifs_icms_perc_diferimento", c.moty_pdif}}));
    movement_type(kMoty, {{"moty_calc_icms", "1"}, {"moty_force_icms_local", "1"}});
    update("Moviment_Type", "moty_pkey", kMoty,
           {{"moty_hifs_id", moty_hifs.is_null() ? "NULL" : moty_hifs.to_text()}});
    product(key, false, "", "0", "18");
    update("Product", "prod_pkey", key,
           {{"prod_defa_tax1_base", c.base_percent}, {"prod_trib_situ", "51"}});
    if (*c.product_pdif) {
      const int h =
          history("Diferimento do produto", {{"hifs_icms_perc_diferimento", c.product_pdif}});
      conn().execute(
          "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso)"
          " VALUES ($1, $2, 'S')",
          {db::Value(key), db::Value(h)});
    }
    auto doc = document({{key, "10", 100}});
    calculate(*doc);
    Cls_NotaFiscal_Item& i = *items[0];
    EXPECT_EQ(i.ICMS_Valor_Base(), vb::Currency::from_double(c.base));
    EXPECT_DOUBLE_EQ(i.ICMS_vICMSOp(), c.op);
    EXPECT_DOUBLE_EQ(i.ICMS_pDif(), c.pdif);
    EXPECT_DOUBLE_EQ(i.ICMS_vICMSDif(), c.deferred);
    EXPECT_EQ(i.ICMS_Valor(), vb::Currency::from_double(c.due));
    EXPECT_EQ(doc->Base_ICMS_Valor(), vb::Currency::from_double(c.base));
    EXPECT_EQ(doc->ICMS_Valor(), vb::Currency::from_double(c.due));
  }
}

TEST_F(NotaFiscalTaxLaw, OwnIcmsOfCst30OnlyDeductsFromTheSt) {
  struct Case {
    const char* cst;
    const char* icms_total;
    const char* base_total;
  } cases[] = {
      // Within SP, 1000 at 18 %: own 180.00; ST base 1000 x 1.40 = 1400.00, ST 1400 x 0.18 -
      // 180 = 72.00 either way. CST 10 counts its own ICMS; CST 30 (exempt, ST charged) does not.
      {"10", "180", "1000"},
      {"30", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cst);
    sale({{"moty_calc_subst_trib", "1"}, {"moty_force_icms_local", "1"}});
    const std::string key = std::string("C") + c.cst;
    product(key, false, "", "0", "18");
    update("Product", "prod_pkey", key,
           {{"prod_defa_tax1_base", "100"}, {"prod_perc_iva", "40"}, {"prod_trib_situ", c.cst}});
    auto doc = document({{key, "10", 100}});
    calculate(*doc);
    EXPECT_EQ(doc->ICMS_Valor_Substituicao(), money("72"));
    EXPECT_EQ(doc->ICMS_Valor(), money(c.icms_total));
    EXPECT_EQ(doc->Base_ICMS_Valor(), money(c.base_total));
  }
}

// --- the Simples credit ---

TEST_F(NotaFiscalTaxLaw, SimplesCreditOfTheCreditCodes) {
  simples_issuer("2,56");
  struct Case {
    const char* csosn;
    const char* credit_900;  // moty_csosn_900_credito
    double rate, credit;
  } cases[] = {
      // (1000 - 100 discount) x 2.56 % = 23.04.
      {"101", "0", 2.56, 23.04},
      {"900", "1", 2.56, 23.04},
      {"900", "0", 0, 0},
      {"102", "1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.csosn) + "/" + c.credit_900);
    movement_type(kMoty, {{"moty_csosn_900_credito", c.credit_900}});
    const std::string key = std::string("K") + c.csosn + c.credit_900;
    product_with(key, "", {{"prod_cson_fkey", c.csosn}});
    auto doc = document({{key, "10", 100}});
    doc->Desconto_Nota_Valor(money("100"));
    calculate(*doc);
    EXPECT_EQ(items[0]->CSOSN(), c.csosn);
    EXPECT_DOUBLE_EQ(items[0]->ICMS_pCredSN(), c.rate);
    EXPECT_DOUBLE_EQ(items[0]->ICMS_vCredICMSSN(), c.credit);
    EXPECT_EQ(doc->ICMS_Valor_Credito_SN(), vb::Currency::from_double(c.credit));
  }
}

// --- cents and shares ---

TEST_F(NotaFiscalTaxLaw, DocumentTotalsAreSumsOfItemCents) {
  // Three items of 1 x 10.05 at ICMS 12 % and IPI 3.5 %: each ICMS 1.206 -> 1.21 and IPI
  // 0.35175 -> 0.35, so the document carries 3.63 and 1.05 (not 30.15 x 12 % = 3.62 nor
  // 30.15 x 3.5 % = 1.06), and its total is 30.15 + 1.05 = 31.20.
  movement_type(kMoty,
                {{"moty_calc_icms", "1"}, {"moty_force_icms_local", "1"}, {"moty_calc_ipi", "1"}});
  product("R", false, "", "0", "12");
  update("Product", "prod_pkey", "R",
         {{"prod_defa_tax1_base", "100"}, {"prod_defa_tax2", "3.5"}, {"prod_trib_situ", "00"}});
  auto doc = document({{"R", "1", 10.05}, {"R", "1", 10.05}, {"R", "1", 10.05}});
  calculate(*doc);
  expect_amounts({
      {"item ICMS", items[0]->ICMS_Valor(), "1.21"},
      {"item IPI", items[0]->IPI_Valor(), "0.35"},
      {"ICMS", doc->ICMS_Valor(), "3.63"},
      {"IPI", doc->IPI_Valor(), "1.05"},
      {"total", doc->Total_Nota(), "31.20"},
  });
}

TEST_F(NotaFiscalTaxLaw, SharesAreNeverNegative) {
  // 0.10 over 13 items of 1.00: each share rounded would be 0.01 and leave the last -0.02, so
  // the cents go by the largest remainder (all equal, ties to the later items): the first three
  // 0.00, the other ten 0.01.
  product("U");
  auto doc = document(std::vector<Line>(13, Line{"U", "1", 1}));
  doc->Frete_Valor(money("0.10"));
  doc->Desconto_Nota_Valor(money("0.10"));
  calculate(*doc);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const vb::Currency expected = money(i < 3 ? "0" : "0.01");
    EXPECT_EQ(items[i]->Frete_Rateado(), expected) << i;
    EXPECT_EQ(items[i]->Desconto_Rateado(), expected) << i;
  }
  EXPECT_EQ(doc->Total_Nota(), money("13"));
}

// --- whole documents ---

TEST_F(NotaFiscalTaxLaw, InterstateSaleToAContributorWithStIpiFreightInsuranceAndDiscount) {
  // Two items to MG, own rate 12, IPI 10 %, margin 40 (adjusted 50.24); freight 30, insurance
  // 10, expenses 20 and discount 50 shared 2:1 over 1000.00 and 500.00:
  //   A: freight 20, insurance 6.67, expenses 13.33, discount 33.33;
  //   B: freight 10, insurance 3.33, expenses 6.67, discount 16.67.
  // IPI: A 1000 - 33.33 + 20 + 6.67 + 13.33 = 1006.67 -> 100.67; B 503.33 -> 50.33.
  // ICMS base (with freight): A 1006.67 -> 120.80 (120.8004); B 503.33 -> 60.40 (60.3996).
  // ST base: A 1000 + 100.67 + 20 + 6.67 + 13.33 - 33.33 = 1107.34, x 1.5024 = 1663.6676 ->
  // 1663.67; ST 1663.67 x 0.16 = 266.1872 -> 266.19 - 120.80 = 145.39; FCP-ST 33.2734 ->
  // 33.27; B has no margin.
  // Total: 1500 - 50 + 30 + 10 + 20 + 151.00 IPI + 145.39 + 33.27 = 1839.66.
  sale({{"moty_calc_subst_trib", "1"}, {"moty_venda", "1"}});
  product_with("A", "",
               {{"prod_defa_tax2", "10"}, {"prod_perc_iva", "40"}, {"prod_trib_situ", "10"}});
  product_with("B", "", {{"prod_defa_tax2", "10"}, {"prod_trib_situ", "00"}});
  auto doc = document({{"A", "10", 100}, {"B", "5", 100}}, "MG");
  charges(*doc);
  calculate(*doc);
  expect_amounts({
      {"A insurance", items[0]->Seguro_Rateado(), "6.67"},
      {"B discount", items[1]->Desconto_Rateado(), "16.67"},
      {"IPI base", doc->Base_IPI_Valor(), "1510"},
      {"IPI", doc->IPI_Valor(), "151"},
      {"ICMS base", doc->Base_ICMS_Valor(), "1510"},
      {"ICMS", doc->ICMS_Valor(), "181.20"},
      {"ST base", doc->Base_ICMS_Substituicao_Valor(), "1663.67"},
      {"ST", doc->ICMS_Valor_Substituicao(), "145.39"},
      {"FCP-ST", doc->ICMS_Valor_FCPST(), "33.27"},
      {"total", doc->Total_Nota(), "1839.66"},
  });
}

TEST_F(NotaFiscalTaxLaw, SaleToANonContributorInADoubleBaseState) {
  // 10 x 100.00 to MG (double base), freight 50, IPI 5 % on 1050.00 = 52.50 and in the ICMS
  // base for the final consumer: 1000 + 50 + 52.50 = 1102.50, origin ICMS 12 % = 132.30.
  // DIFAL base (1102.50 - 132.30) / 0.82 = 1183.1707 -> 1183.17; 1183.17 x 0.16 = 189.3072 ->
  // 189.31 - 132.30 = 57.01; FCP 1183.17 x 0.02 = 23.6634 -> 23.66. The DIFAL is not in the
  // total: 1000 + 50 + 52.50 = 1102.50.
  sale({{"moty_venda", "1"}, {"moty_ipi_base_icms", "1"}});
  product_with("N", "", {{"prod_defa_tax2", "5"}, {"prod_trib_situ", "00"}});
  auto doc = document({{"N", "10", 100}}, "MG");
  doc->Frete_Valor(money("50"));
  calculate(*doc, "001", "", true);
  EXPECT_EQ(doc->IPI_Valor(), money("52.50"));
  EXPECT_EQ(doc->Base_ICMS_Valor(), money("1102.50"));
  EXPECT_EQ(doc->ICMS_Valor(), money("132.30"));
  EXPECT_DOUBLE_EQ(items[0]->ICMS_Partilha_vBCUFDest(), 1183.17);
  EXPECT_DOUBLE_EQ(doc->Total_ICMS_Partilha_vICMSUFDest(), 57.01);
  EXPECT_DOUBLE_EQ(doc->Total_ICMS_Partilha_vFCPUFDest(), 23.66);
  EXPECT_EQ(doc->ICMS_Valor_Substituicao(), money("0"));
  EXPECT_EQ(doc->Total_Nota(), money("1102.50"));
}

TEST_F(NotaFiscalTaxLaw, SimplesIssuerWithCsosn201And900) {
  // A Simples issuer (credit 2.56 %) sells to MG: A 10 x 100.00 CSOSN 201 with margin 40,
  // B 5 x 100.00 CSOSN 900; freight 30 and discount 15 shared 2:1 (A 20 / 10, B 10 / 5).
  // A: ST base (1000 + 20 - 10) x 1.5024 = 1517.424 -> 1517.42; deduction 12 % of its operation
  // 1010.00 = 121.20; ST 1517.42 x 0.16 = 242.7872 -> 242.79 - 121.20 = 121.59; FCP-ST 30.3484
  // -> 30.35; credit (1000 - 10 + 20) x 2.56 % = 25.856 -> 25.86.
  // B: credit (500 - 5 + 10) x 2.56 % = 12.928 -> 12.93.
  // Total: 1500 - 15 + 30 + 121.59 + 30.35 = 1666.94.
  simples_issuer("2,56");
  sale({{"moty_calc_subst_trib", "1"}, {"moty_venda", "1"}});
  product_with("A", "", {{"prod_perc_iva", "40"}, {"prod_cson_fkey", "201"}});
  product_with("B", "", {{"prod_cson_fkey", "900"}});
  auto doc = document({{"A", "10", 100}, {"B", "5", 100}}, "MG");
  doc->Frete_Valor(money("30"));
  doc->Desconto_Nota_Valor(money("15"));
  calculate(*doc);
  EXPECT_EQ(items[0]->ICMS_Valor_Base_Subst_Tributaria(), money("1517.42"));
  EXPECT_EQ(doc->ICMS_Valor_Substituicao(), money("121.59"));
  EXPECT_EQ(doc->ICMS_Valor_FCPST(), money("30.35"));
  EXPECT_DOUBLE_EQ(items[0]->ICMS_vCredICMSSN(), 25.86);
  EXPECT_DOUBLE_EQ(items[1]->ICMS_vCredICMSSN(), 12.93);
  EXPECT_EQ(doc->ICMS_Valor_Credito_SN(), money("38.79"));
  EXPECT_DOUBLE_EQ(doc->Pegar_Total_Produto_CSOSN_Tans_Credito(), 1515);
  EXPECT_EQ(doc->ICMS_Valor(), money("0"));
  EXPECT_EQ(doc->Total_Nota(), money("1666.94"));
}

}  // namespace
}  // namespace fiscal::test

// Taxes handed to formula procedures, and the rate combinations the rules cannot compute.
#include <gtest/gtest.h>

#include <vector>

#include "fiscal/formula/fiscal_procedure_runner.h"
#include "fiscal/tests/item_tax_fixture.h"
#include "platform/vb/error.h"

namespace fiscal::test {
namespace {

// A runner that answers from fixed results and records what the item sent.
class ScriptedRunner : public ItemFormulaRunner {
 public:
  // The fixture owns this and each runner only refers to it, so results set by a test and calls
  // recorded by a runner outlive that runner.
  struct Script {
    std::map<std::string, std::string> versions;
    IcmsFormulaResult icms;
    PisCofinsFormulaResult pis;
    std::vector<IcmsFormulaInput> icms_calls;
    int pis_calls = 0;
  };
  explicit ScriptedRunner(Script& s) : s_(s) {}
  // An id that was not scripted answers with an empty version, which is how the tests play a
  // formula that does not exist ("NONE").
  std::string version(const std::string& id) override {
    auto it = s_.versions.find(id);
    return it == s_.versions.end() ? "" : it->second;
  }
  // 777 and 77 appear nowhere else, so a test that reads them knows this procedure answered and
  // not icms(), whose base is 1500.
  StPadraoResult st_padrao(const std::string&, vb::Currency, double, double) override {
    return {money("777"), money("77")};
  }
  IcmsFormulaResult icms(const IcmsFormulaInput& in, bool) override {
    s_.icms_calls.push_back(in);
    return s_.icms;
  }
  IpiFormulaResult ipi(const TaxFormulaInput&) override { return {12.5, 2, 6.25}; }
  PisCofinsFormulaResult pis(const TaxFormulaInput&, bool) override {
    ++s_.pis_calls;
    return s_.pis;
  }
  PisCofinsFormulaResult cofins(const TaxFormulaInput&, bool) override { return s_.pis; }

 private:
  Script& s_;
};

class ItemTaxFormulas : public ItemTaxTest {
 protected:
  void SetUp() override {
    ItemTaxTest::SetUp();
    product("G");
    rate("SP", "MG", "12");
    rate("MG", "MG", "18", "2");
    script_.versions = {{"F1", "1"}, {"F2", "2"}, {"F3", "3"}, {"F4", "4"}};
    // Read below as own FCP 2, ST base 1500, ST value 135 and FCP-ST 30. The item's own rule would
    // give 1502.40 and 120.38 for st_item(), so a computed value cannot pass for a scripted one.
    script_.icms = {money("10"),  money("2"),    money("1500"),
                    money("135"), money("1500"), money("30")};
    // The value comes before its base: 20 on 1200, then the ST value last. 1200 x 1.65 % would be
    // 19.80, so 20 can only be the procedure's.
    script_.pis = {20, 1200, 300, 4.5};
    // Each call makes a new runner over the same script. The lambda keeps the fixture's address,
    // so it must not be called once the fixture is gone.
    Session().State<ItemFormulaProvider>().make = [this](db::Connection&) {
      return std::make_unique<ScriptedRunner>(script_);
    };
  }
  // 10 x 100.00 = 1000.00 from SP at 12 to MG at 18, with the written margin 40. Callers still
  // have to choose the formula, and the CST where they need one.
  Cls_NotaFiscal_Item st_item() {
    auto i = item("G", "10", 100);
    i.UF_Origem("SP");
    i.UF_Destino("MG");
    i.ICMS_Aliquota(money("12"));
    i.IVA_Aliquota(money("40"));
    return i;
  }
  ScriptedRunner::Script script_;
};

// The version found for the formula's id picks the procedure: 2 goes to icms(), 1 to st_padrao(),
// and 4 or an unknown id gives zeros.
TEST_F(ItemTaxFormulas, TheNormalStFormulaGivesItsBaseValueAndFcpOutputs) {
  auto i = st_item();
  i.Calcular_ICMS_ST_Normal_Formula("F2");
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("1500"));
  EXPECT_DOUBLE_EQ(i.ICMS_vFCP(), 2);
  EXPECT_DOUBLE_EQ(i.ICMS_vFCPST(), 30);
  EXPECT_DOUBLE_EQ(i.ICMS_pFCPST(), 2);  // FCP-ST base above 0: the destination's FCP rate
  EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money("135"));
  // The procedure got the operation value, the adjusted margin and the quantity.
  ASSERT_FALSE(script_.icms_calls.empty());
  // Takes the latest call, so the test does not depend on how often the getters ran the procedure.
  // The reference points into the vector and may dangle once another call is recorded.
  const IcmsFormulaInput& in = script_.icms_calls.back();
  EXPECT_EQ(in.total_produto, money("1000"));
  // ((0.88 x 1.40) / 0.82 - 1) x 100 = 50.2439 -> 50.24: the margin is adjusted before it is sent,
  // not passed on as the written 40.
  EXPECT_DOUBLE_EQ(in.pMVAST, 50.24);
  EXPECT_DOUBLE_EQ(in.quantidade, 10);
  EXPECT_TRUE(in.prod_pkey.empty());  // version 2 sends no version-3 fields

  auto v1 = st_item();
  v1.Calcular_ICMS_ST_Normal_Formula("F1");
  EXPECT_EQ(v1.ICMS_Valor_Base_Subst_Tributaria(), money("777"));
  EXPECT_EQ(v1.ICMS_Valor_Subst_Tributaria(), money("77"));
  // A version-1 procedure returns just a base and a value, so no FCP can come from it; the
  // scripted 2 must not appear here.
  EXPECT_DOUBLE_EQ(v1.ICMS_vFCP(), 0);

  // "F4" has a version that no rule handles and "NONE" has no version at all. Both must end in
  // zero, without taking the results of either procedure.
  for (const char* unknown : {"F4", "NONE"}) {
    auto i4 = st_item();
    i4.Calcular_ICMS_ST_Normal_Formula(unknown);
    EXPECT_EQ(i4.ICMS_Valor_Base_Subst_Tributaria(), money("0"));
    EXPECT_EQ(i4.ICMS_Valor_Subst_Tributaria(), money("0"));
  }
}

TEST_F(ItemTaxFormulas, PisFormulaByVersionAndItsStValues) {
  auto i = item("G", "1", 1000);
  i.PIS_Aliquota(money("1.65"));
  i.Calcular_PIS_Formula("F2");
  EXPECT_EQ(i.PIS_Valor_Base(), money("1200"));
  EXPECT_EQ(i.PIS_Valor(), money("20"));
  // Version 2 runs no ST procedure: the ST values are what the last run left.
  const int calls = script_.pis_calls;
  EXPECT_EQ(i.PIS_ST_Valor(), money("4.5"));
  EXPECT_EQ(script_.pis_calls, calls);
  auto v3 = item("G", "1", 1000);
  v3.PIS_Aliquota(money("1.65"));
  // The scripted runner would answer 20 on 1200 here too; the zeros show that version 3 does not
  // use that answer for PIS.
  v3.Calcular_PIS_Formula("F3");
  EXPECT_EQ(v3.PIS_Valor_Base(), money("0"));
  EXPECT_EQ(v3.PIS_Valor(), money("0"));

  auto ipi = item("G", "1", 1000);
  ipi.IPI_Aliquota(money("5"));
  ipi.Calcular_IPI_Formula("F1");
  // The procedure's 12.5 (2 units x 6.25) replaces the rate's result, which would be 1000 x 5 % =
  // 50.
  EXPECT_EQ(ipi.IPI_Valor(), money("12.5"));
  EXPECT_DOUBLE_EQ(ipi.IPI_qUnid(), 2);
  EXPECT_DOUBLE_EQ(ipi.IPI_vUnid(), 6.25);
}

// The base and ST value of the differential formula become the DIFAL's base and the destination's
// share. Without a formula, MG's own method would give 1073.17 and 51.71 for the same sale.
TEST_F(ItemTaxFormulas, TheDifferentialFormulaDecidesTheDifal) {
  auto i = st_item();
  i.Situacao_Tributaria_B("00");
  i.Calcular_Partilha_Nao_Contribuinte(true);
  i.Calcular_ICMS_ST_Diferencial_Formula("F2");
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vBCUFDest(), 1500);
  EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFDest(), 135);
  // A version-1 differential formula gives no DIFAL.
  auto v1 = st_item();
  v1.Calcular_Partilha_Nao_Contribuinte(true);
  v1.Calcular_ICMS_ST_Diferencial_Formula("F1");
  EXPECT_DOUBLE_EQ(v1.ICMS_Partilha_vBCUFDest(), 0);
  EXPECT_DOUBLE_EQ(v1.ICMS_Partilha_vICMSUFDest(), 0);
  EXPECT_DOUBLE_EQ(v1.ICMS_Partilha_vFCPUFDest(), 0);
}

// Built on the plain fixture, which scripts no results, so the values below come from real
// procedures in the database.
TEST_F(ItemTaxTest, TheSessionsRunnerCallsTheDatabasesProcedures) {
  // sp_st takes no margin and multiplies by a fixed 1.5, so its base of 1500 differs from the 1540
  // the adjusted margin 54 would give. sp_pis leaves its two ST outputs unassigned, so they come
  // back as NULL.
  conn().execute_script(R"(
CREATE PROCEDURE sp_st(total_produto numeric, icms_aliq_propria numeric,
  icms_aliq_interna_uf_dest numeric, OUT saida_base_st numeric, OUT saida_valor_st numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  saida_base_st := total_produto * 1.5;
  saida_valor_st := round(total_produto * 1.5 * icms_aliq_interna_uf_dest / 100
                          - total_produto * icms_aliq_propria / 100, 2);
END $$;
CREATE PROCEDURE sp_pis(entrada_uf_origem varchar, entrada_uf_destino varchar,
  total_produto numeric, entrada_frete_rateado numeric, entrada_da_rateado numeric,
  entrada_seguro_rateado numeric, entrada_desconto_rateado numeric,
  entrada_quantidade numeric, entrada_ppis numeric, entrada_icms_valor numeric,
  OUT saida_vbc numeric, OUT saida_vpis numeric, OUT saida_st_vbc numeric,
  OUT saida_st_vpis numeric) LANGUAGE plpgsql AS $$
BEGIN
  saida_vbc := total_produto - entrada_icms_valor;
  saida_vpis := round(saida_vbc * entrada_ppis / 100, 2);
END $$;
INSERT INTO Mapa_Fiscal_Formulas VALUES ('ST', 'sp_st', 1), ('PIS', 'sp_pis', 2);
)");
  product("G");
  rate("SP", "RJ", "12");
  rate("RJ", "RJ", "20", "2");
  install_fiscal_procedure_runner();
  // The procedure gets V = 1000, own 12 and RJ's internal 20 (the margin is adjusted first:
  // (0.88 x 1.40 / 0.80 - 1) x 100 = 54): base 1000 x 1.5 = 1500; value 1500 x 0.20 - 120 = 180.
  // PIS by procedure: 1000 - ICMS 120 = 880; 880 x 1.65 % = 14.52.
  auto i = item("G", "10", 100);
  i.UF_Origem("SP");
  i.UF_Destino("RJ");
  // This CST gives the item its own ICMS, 1000 x 12 % = 120, which sp_pis takes out of the PIS
  // base.
  i.Situacao_Tributaria_B("10");
  i.ICMS_Aliquota(money("12"));
  i.IVA_Aliquota(money("40"));
  i.Calcular_ICMS_ST_Normal_Formula("ST");
  i.PIS_Aliquota(money("1.65"));
  i.Calcular_PIS_Formula("PIS");
  EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money("1500"));
  // The adjusted 54 replaces the written 40 on the item, even though sp_st has no parameter for
  // it.
  EXPECT_EQ(i.IVA_Aliquota(), money("54"));
  EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money("180"));
  EXPECT_EQ(i.PIS_Valor_Base(), money("880"));
  EXPECT_EQ(i.PIS_Valor(), money("14.52"));
}

TEST_F(ItemTaxFormulas, AFormulaWithoutARunnerIsReportedNotComputedOtherwise) {
  Session().State<ItemFormulaProvider>().make = nullptr;
  auto i = item("G", "1", 1000);
  i.PIS_Aliquota(money("1.65"));
  // Choosing the formula stays outside the try: it must succeed without a runner, and the error
  // must come from reading the value.
  i.Calcular_PIS_Formula("F2");
  try {
    (void)i.PIS_Valor();
    FAIL() << "no error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_NE(e.description().find("F2"), std::string::npos) << e.description();
  }
}

TEST_F(ItemTaxFormulas, RatesThatMakeARuleDivideByZeroAreReported) {
  rate("SP", "RJ", "12");
  rate("RJ", "RJ", "100");
  rate("SP", "BA", "12");
  // BA's internal 12 equals the interstate 12 and is also all FCP, so 12 - 12 = 0 whichever of the
  // two is subtracted. RJ's 100 above gives 1 - 1.00 = 0 instead.
  rate("BA", "BA", "12", "12");
  struct Case {
    const char* name;
    std::function<void(Cls_NotaFiscal_Item&)> setup;
    std::function<void(Cls_NotaFiscal_Item&)> read;
  } cases[] = {
      {"adjusted margin with internal rate 100",
       [](Cls_NotaFiscal_Item& i) {
         i.UF_Destino("RJ");
         i.Calcular_ICMS_ST_Padrao(true);
       },
       [](Cls_NotaFiscal_Item& i) { (void)i.ICMS_Valor_Base_Subst_Tributaria(); }},
      {"special 3 with internal rate 100",
       [](Cls_NotaFiscal_Item& i) {
         i.UF_Destino("RJ");
         i.Calcular_ICMS_ST_Diferencial_Especial_3(true);
       },
       [](Cls_NotaFiscal_Item& i) { (void)i.ICMS_Valor_Subst_Tributaria(); }},
      {"specific DIFAL rate with interstate equal to internal",
       [](Cls_NotaFiscal_Item& i) {
         // Simples issuer: the interstate rate (12) is the table's, equal to the internal 12.
         i.UF_Destino("BA");
         i.Emitente_OptanteSimples(true);
         // Replaces the 12 the loop gave the item, so the interstate 12 can only come from the
         // table.
         i.ICMS_Aliquota(money("0"));
         i.DIFAL_Aliquota_Especifica(5);
       },
       [](Cls_NotaFiscal_Item& i) { (void)i.ICMS_Valor_Base_Subst_Tributaria(); }},
      {"DIFAL base with the internal rate all FCP",
       [](Cls_NotaFiscal_Item& i) {
         i.UF_Destino("BA");
         i.Calcular_Partilha_Nao_Contribuinte(true);
         i.DIFAL_Aliquota_Especifica(5);
       },
       [](Cls_NotaFiscal_Item& i) { (void)i.ICMS_Partilha_vBCUFDest(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto i = item("G", "1", 1000);
    i.UF_Origem("SP");
    i.Situacao_Tributaria_B("10");
    i.ICMS_Aliquota(money("12"));
    i.IVA_Aliquota(money("40"));
    // Runs after the common inputs so that a case can override them, and outside the try so that
    // an error raised while setting up is not taken for the expected one.
    c.setup(i);
    try {
      c.read(i);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), kItemTaxRateError);
      EXPECT_NE(e.description().find("divisão por zero"), std::string::npos) << e.description();
    }
  }
}

}  // namespace
}  // namespace fiscal::test

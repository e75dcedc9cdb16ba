// The item's ICMS-ST of a Simples branch on a reduced base, the DIFAL of a non-contributor by
// each destination state's method and the FCP-ST, each case computed by hand beside the law or
// technical note it follows. The interstate table: SP 18; MG 18 of which FCP 2; RJ 20 of which
// FCP 2; BA 20.5; PE 20.5 of which FCP 2; from SP 12 to MG and RJ, 7 to BA and PE.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/tests/item_tax_fixture.h"
#include "platform/vb/error.h"

namespace fiscal::test {
namespace {

class ItemTaxLaw : public ItemTaxTest {
 protected:
  void SetUp() override {
    ItemTaxTest::SetUp();
    product("G");
    rate("SP", "SP", "18");
    rate("MG", "MG", "18", "2");
    rate("RJ", "RJ", "20", "2");
    rate("BA", "BA", "20.5");
    rate("PE", "PE", "20.5", "2");
    rate("SP", "MG", "12");
    rate("SP", "RJ", "12");
    rate("SP", "BA", "7");
    rate("SP", "PE", "7");
    rate("AC", "AC", "19");
    rate("SP", "AC", "7");
  }

  // A sale of a regular issuer from SP to a buyer in `uf` who is not an ICMS contributor.
  Cls_NotaFiscal_Item non_contributor_sale(const std::string& uf, double unit) {
    auto i = item("G", "1", unit);
    i.UF_Origem("SP");
    i.UF_Destino(uf);
    i.Situacao_Tributaria_B("00");
    i.ICMS_Aliquota(money(uf == "MG" || uf == "RJ" ? "12" : "7"));
    i.Calcular_Partilha_Nao_Contribuinte(true);
    return i;
  }
};

TEST_F(ItemTaxLaw, SimplesBranchDeductsTheOwnIcmsOnTheReducedBase) {
  // A Simples branch sells 10 x 100.00 from SP to MG with margin 40, adjusted with the 12 % the
  // Simples issuer takes between states: ((0.88 x 1.40) / 0.82 - 1) x 100 = 50.24. The ST is the
  // ST base x 16 % (MG's 18 without its FCP) less the own ICMS at 12 % on the operation's base.
  conn().execute("UPDATE site SET site_icms_simples = 1 WHERE site_code = '001'");
  struct Case {
    const char* law;
    const char* csosn;
    double icms_base_percent;  // 0: none given
    double st_base_percent;    // 0: none given
    bool ignore_reduction;
    const char* st_base;
    const char* st;
    double unit = 100;  // of 10 units
  } cases[] = {
      // 1000 x 1.5024 = 1502.40; 1502.40 x 0.16 = 240.384 -> 240.38 - 1000 x 0.12 = 120.00.
      {"Conv. ICMS 142/2018, cl. 13ª, I; LC 123/2006, art. 13, § 1º, XIII, a", "201", 0, 0, false,
       "1502.40", "120.38"},
      // ST base at 70 %: 1051.68 x 0.16 = 168.2688 -> 168.27, less 12 % of the same reduced base
      // 700.00 = 84.00 (on the whole value, 120.00, it left 48.27).
      {"Conv. ICMS 142/2018, cl. 13ª, I: operação própria na base reduzida", "202", 0, 70, false,
       "1051.68", "84.27"},
      // ST base at 40 %: 600.96 x 0.16 = 96.1536 -> 96.15, less 12 % of 400.00 = 48.00 (on the
      // whole value the ST was 0).
      {"Conv. ICMS 142/2018, cl. 13ª, I: operação própria na base reduzida", "203", 0, 40, false,
       "600.96", "48.15"},
      // The operation's ICMS base at 60 %: the ST base keeps the whole 1502.40 (a Simples issuer
      // takes no ICMS base reduction into it), the deduction 12 % of 600.00 = 72.00.
      {"Conv. ICMS 142/2018, cl. 13ª, I: imposto da operação própria", "201", 60, 0, false,
       "1502.40", "168.38"},
      // Both given: the ST base at 70 %, 168.27; the deduction on the operation's own base,
      // 600.00 x 0.12 = 72.00.
      {"Conv. ICMS 142/2018, cl. 13ª, I: imposto da operação própria", "202", 60, 70, false,
       "1051.68", "96.27"},
      // A movement type that has the ST ignore the reductions takes the whole value in both.
      {"Conv. ICMS 142/2018, cl. 13ª, I (sem redução)", "203", 0, 40, true, "1502.40", "120.38"},
      // CSOSN 900 has its own ICMS base: an ST base at 90 % (1352.16 x 0.16 = 216.3456) leaves
      // the deduction on the whole 1000.00 (120.00): 96.35, not 108.35 on the reduced 900.00.
      {"Conv. ICMS 142/2018, cl. 13ª, I: imposto da operação própria (CSOSN 900)", "900", 0, 90,
       false, "1352.16", "96.35"},
      // With its own base reduced to 60 % the deduction follows it: 216.3456 - 72.00 = 144.35.
      {"Conv. ICMS 142/2018, cl. 13ª, I: imposto da operação própria (CSOSN 900)", "900", 60, 90,
       false, "1352.16", "144.35"},
      // One rounding: 709.60 x 1.5024 = 1066.10 x 0.16 = 170.576 less 709.60 x 0.12 = 85.152
      // gives 85.424 -> 85.42 (rounding each product first, 170.58 - 85.15 = 85.43).
      {"Conv. ICMS 142/2018, cl. 13ª, I (arredondamento único)", "201", 0, 0, false, "1066.10",
       "85.42", 70.96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.csosn) + " " + c.law);
    auto i = item("G", "10", c.unit);
    i.Filial("001");
    i.Emitente_OptanteSimples(true);
    i.CSOSN(c.csosn);
    i.UF_Origem("SP");
    i.UF_Destino("MG");
    i.ICMS_Aliquota(money("12"));
    if (c.icms_base_percent > 0)
      i.ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(c.icms_base_percent));
    i.ICMS_ST_BaseCalculo_Aliquota(c.st_base_percent);
    i.Calcular_ICMS_ST_Padrao_Ignorar_Reducao_Base_ICMS(c.ignore_reduction);
    i.IVA_Aliquota(money("40"));
    i.Calcular_ICMS_ST_Padrao(true);
    EXPECT_EQ(i.ICMS_Valor_Base_Subst_Tributaria(), money(c.st_base));
    EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money(c.st));
    // No own ICMS of a Simples issuer, but for a CSOSN 900 item, which has its base.
    if (std::string(c.csosn) != "900") EXPECT_EQ(i.ICMS_Valor_Base(), money("0"));
  }
}

TEST_F(ItemTaxLaw, DifalOfANonContributorTakesTheMethodOfTheDestinationState) {
  struct Case {
    const char* law;
    const char* uf;
    double unit;
    double base, fcp, difal;
  } cases[] = {
      // Double base: origin 1000 x 0.12 = 120.00; base 880 / (1 - 0.18) = 1073.1707 -> 1073.17;
      // the whole difference 1073.17 x 0.18 = 193.1706 -> 193.17 - 120 = 73.17, of which the FEM
      // 1073.17 x 0.02 = 21.4634 -> 21.46 and the DIFAL the rest, 51.71.
      {"RICMS/MG, art. 43, § 8º, II", "MG", 1000, 1073.17, 21.46, 51.71},
      // 880.02 / 0.82 = 1073.1951 -> 1073.20; whole 193.176 -> 193.18 - 120.00 = 73.18; FEM
      // 21.464 -> 21.46; DIFAL 51.72 (1073.20 x 0.16 rounded apart would give 51.71 and lose the
      // cent of the whole).
      {"RICMS/MG, art. 43, § 8º, II (parcela do FEM)", "MG", 1000.02, 1073.20, 21.46, 51.72},
      // Origin 7 %: 70.00; base 930 / (1 - 0.205) = 1169.8113 -> 1169.81; 1169.81 x 0.205 =
      // 239.81105 -> 239.81 - 70 = 169.81, no FCP.
      {"Lei 7.014/1996 (BA), art. 17, XI e § 6º", "BA", 1000, 1169.81, 0, 169.81},
      // Single base: 1000 x (18.5 - 7) / 100 = 115.00; FCP 1000 x 0.02 = 20.00 (the double base
      // once seeded for PE gave 146.41 and 23.40).
      {"LC 190/2022 (LC 87/1996, art. 13, X); Conv. ICMS 236/2021, cl. 2ª", "PE", 1000, 1000, 20,
       115},
      // Double base with the rate difference: (1000 - 70) / (1 - 0.19) = 1148.1481 -> 1148.15;
      // DIFAL 1148.15 x (19 - 7) / 100 = 137.778 -> 137.78 (the whole rate less the origin's
      // ICMS gave 148.15).
      {"LC 55/1997 (AC): base dupla, diferença de alíquotas", "AC", 1000, 1148.15, 0, 137.78},
      // 1000 x (18 - 12) / 100 = 60.00; FCP 20.00.
      {"LC 190/2022 (LC 87/1996, art. 13, X); Conv. ICMS 236/2021, cl. 2ª", "RJ", 1000, 1000, 20,
       60},
  };
  ASSERT_GE(document()->server_year(), 2019);  // the whole DIFAL goes to the destination
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uf) + " " + c.law);
    auto i = non_contributor_sale(c.uf, c.unit);
    EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vBCUFDest(), c.base);
    EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vFCPUFDest(), c.fcp);
    EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFDest(), c.difal);
    EXPECT_DOUBLE_EQ(i.ICMS_Partilha_vICMSUFRemet(), 0);
  }
  // Every state has its method in the seeded table.
  for (const char* uf :
       {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
    EXPECT_NE(document()->difal_base(uf), DifalBase::Unknown) << uf;
}

TEST_F(ItemTaxLaw, DifalToAStateOfUnknownMethodIsRefused) {
  struct Case {
    const char* name;
    const char* statement;
  } cases[] = {
      {"no row", "DELETE FROM DIFAL_Base_UF WHERE dfuf_uf = 'RJ'"},
      {"a value no method has",
       "INSERT INTO DIFAL_Base_UF (dfuf_uf, dfuf_base_dupla) VALUES ('RJ', 3)"
       " ON CONFLICT (dfuf_uf) DO UPDATE SET dfuf_base_dupla = 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute(c.statement);
    document_.reset();  // the table is read once per document
    auto i = non_contributor_sale("RJ", 1000);
    EXPECT_DOUBLE_EQ(i.ICMS_Partilha_pICMSUFDest(), 18);  // the rates need no method
    try {
      i.ICMS_Partilha_vICMSUFDest();
      ADD_FAILURE() << "a DIFAL of an unknown method was computed";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), kItemTaxDifalMethodError);
      EXPECT_NE(e.description().find("para RJ"), std::string::npos) << e.description();
      EXPECT_NE(
          e.description().find(
              "base única (0), a base dupla (1) ou a base dupla com a diferença de alíquotas (2)"),
          std::string::npos);
    }
    EXPECT_THROW(i.ICMS_Partilha_vFCPUFDest(), vb::RuntimeError);
  }
}

TEST_F(ItemTaxLaw, FcpStIsItsBaseAtTheFcpRate) {
  struct Case {
    const char* law;
    const char* destination;
    const char* own_rate;
    double fcp, fcp_st_base, fcp_st;
    const char* st;
  } cases[] = {
      // Within RJ (20 of which FCP 2), own 18 on 1000: own FCP 1000 x 0.02 = 20.00 apart; ST base
      // 1000 x 1.40 = 1400.00, ST 1400 x 0.18 - 180 = 72.00; FCP-ST 1400 x 0.02 = 28.00, the own
      // FCP not taken from it.
      {"NT 2016.002, vFCPST = vBCFCPST x pFCPST (operação interna)", "RJ", "18", 20, 1400, 28,
       "72"},
      // SP to MG at 12: no own FCP; ST base 1000 x 1.5024 = 1502.40; FCP-ST 30.048 -> 30.05.
      {"NT 2016.002, vFCPST = vBCFCPST x pFCPST (operação interestadual)", "MG", "12", 0, 1502.40,
       30.05, "120.38"},
      // Within SP, no FCP rate: no FCP-ST base.
      {"NT 2016.002 (UF sem FCP)", "SP", "18", 0, 0, 0, "72"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.destination) + " " + c.law);
    const std::string origin = c.destination == std::string("MG") ? "SP" : c.destination;
    auto i = item("G", "10", 100);
    i.UF_Origem(origin);
    i.UF_Destino(c.destination);
    i.Situacao_Tributaria_B("10");
    i.ICMS_Aliquota(money(c.own_rate));
    i.IVA_Aliquota(money("40"));
    i.Calcular_ICMS_ST_Padrao(true);
    EXPECT_EQ(i.ICMS_Valor_Subst_Tributaria(), money(c.st));
    EXPECT_DOUBLE_EQ(i.ICMS_vFCP(), c.fcp);
    EXPECT_DOUBLE_EQ(i.ICMS_vBCFCPST(), c.fcp_st_base);
    EXPECT_DOUBLE_EQ(i.ICMS_vFCPST(), c.fcp_st);
  }
}

}  // namespace
}  // namespace fiscal::test

// Fiscal formula procedures: each routine sends its parameter list in order and under its
// names to the procedure its formula names, and reads the outputs back exactly; the guards run
// nothing; a procedure name that is empty, unknown or not a name is a clear error.
#include "fiscal/formula/fiscal_procedure.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "fiscal/item_tax/item_tax_formulas.h"
#include "fiscal/screens/fiscal_commands.h"
#include "platform/db/connection.h"
#include "platform/testing/database.h"
#include "platform/testing/support.h"
#include "shell/commands/command_registry.h"

namespace mod_Fiscal {
namespace {

using vb::Currency;

Currency cur(const char* text) { return *Currency::parse(text); }

class FiscalProcedureTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // Echoes its inputs into its outputs so that each one's place and value can be seen.
    conn().execute_script(R"(
CREATE PROCEDURE sp_icms_v3(entrada_uf_origem varchar, entrada_uf_destino varchar,
  entrada_total_produto numeric, entrada_quantidade numeric, entrada_picms numeric,
  entrada_pfcp numeric, entrada_pmvast numeric, entrada_icmsufdest_picmsufdest numeric,
  entrada_icmsufdest_pfcpufdest numeric, entrada_prod_pkey varchar, entrada_moty_pkey varchar,
  entrada_icms_valor_base numeric, entrada_ipi_valor numeric, entrada_frete_rateado numeric,
  entrada_da_rateado numeric, OUT saida_vbcfcp numeric, OUT saida_vfcp numeric,
  OUT saida_vbcst numeric, OUT saida_vicmsst numeric, OUT saida_vbcfcpst numeric,
  OUT saida_vfcpst numeric) LANGUAGE plpgsql AS $$
BEGIN
  IF entrada_uf_origem <> 'SP' OR entrada_uf_destino <> 'RJ' OR entrada_prod_pkey <> 'P1'
     OR entrada_moty_pkey <> '010001' THEN
    RAISE EXCEPTION 'chaves erradas % % % %', entrada_uf_origem, entrada_uf_destino, entrada_prod_pkey, entrada_moty_pkey;
  END IF;
  saida_vbcfcp := entrada_total_produto;
  saida_vfcp := entrada_icmsufdest_picmsufdest + entrada_icmsufdest_pfcpufdest / 100;
  saida_vbcst := entrada_picms * 1000 + entrada_pfcp * 10 + entrada_pmvast / 100;
  saida_vicmsst := entrada_quantidade;
  saida_vbcfcpst := entrada_icms_valor_base + entrada_ipi_valor / 1000;
  saida_vfcpst := CASE WHEN entrada_frete_rateado = 0 THEN NULL ELSE entrada_frete_rateado
                  + entrada_da_rateado / 1000 END;
END $$;
CREATE PROCEDURE sp_icms_v2(entrada_uf_origem varchar, entrada_uf_destino varchar,
  total_produto numeric, entrada_quantidade numeric, entrada_picms numeric,
  entrada_pfcp numeric, entrada_pmvast numeric, entrada_icmsufdest_picmsufdest numeric,
  entrada_icmsufdest_pfcpufdest numeric, OUT saida_vbcfcp numeric, OUT saida_vfcp numeric,
  OUT saida_vbcst numeric, OUT saida_vicmsst numeric, OUT saida_vbcfcpst numeric,
  OUT saida_vfcpst numeric) LANGUAGE plpgsql AS $$
BEGIN
  saida_vbcst := total_produto * 1.4;
  saida_vicmsst := round(total_produto * 1.4 * entrada_icmsufdest_picmsufdest / 100, 2);
END $$;
CREATE PROCEDURE sp_cofins(entrada_uf_origem varchar, entrada_uf_destino varchar,
  total_produto numeric, entrada_quantidade numeric, entrada_pcofins numeric,
  OUT saida_vbc numeric, OUT saida_vcofins numeric, OUT saida_st_vbc numeric,
  OUT saida_st_vcofins numeric) LANGUAGE plpgsql AS $$
BEGIN
  saida_vbc := total_produto; saida_vcofins := round(total_produto * entrada_pcofins / 100, 2);
END $$;
CREATE PROCEDURE sp_pis_v2(entrada_uf_origem varchar, entrada_uf_destino varchar,
  total_produto numeric, entrada_frete_rateado numeric, entrada_da_rateado numeric,
  entrada_seguro_rateado numeric, entrada_desconto_rateado numeric,
  entrada_quantidade numeric, entrada_ppis numeric, entrada_icms_valor numeric,
  OUT saida_vbc numeric, OUT saida_vpis numeric, OUT saida_st_vbc numeric,
  OUT saida_st_vpis numeric) LANGUAGE plpgsql AS $$
BEGIN
  saida_vbc := total_produto + entrada_frete_rateado + entrada_da_rateado
               + entrada_seguro_rateado - entrada_desconto_rateado - entrada_icms_valor;
  saida_vpis := round(saida_vbc * entrada_ppis / 100, 2);
  saida_st_vbc := entrada_quantidade;
END $$;
CREATE PROCEDURE sp_ipi(entrada_uf_origem varchar, entrada_uf_destino varchar,
  total_produto numeric, entrada_quantidade numeric, entrada_pipi numeric,
  OUT saida_vipi numeric, OUT saida_qunid numeric, OUT saida_vunid numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  saida_vipi := round(total_produto * entrada_pipi / 100, 2);
  saida_qunid := entrada_quantidade * 0.5;
  saida_vunid := 1.2345;
END $$;
CREATE PROCEDURE sp_st_padrao(total_produto numeric, icms_aliq_propria numeric,
  icms_aliq_interna_uf_dest numeric, OUT saida_base_st numeric, OUT saida_valor_st numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  saida_base_st := total_produto * 1.5;
  saida_valor_st := round(total_produto * 1.5 * icms_aliq_interna_uf_dest / 100
                          - total_produto * icms_aliq_propria / 100, 2);
END $$;
CREATE PROCEDURE sp_falha(total_produto numeric, icms_aliq_propria numeric,
  icms_aliq_interna_uf_dest numeric, OUT saida_base_st numeric, OUT saida_valor_st numeric)
  LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falha da regra'; END $$;
INSERT INTO Mapa_Fiscal_Formulas VALUES
  ('V3', ' sp_icms_v3 ', 3), ('V1_ICMS', 'sp_icms_v3', 1), ('V2', 'sp_icms_v2', 2),
  ('COF1', 'sp_cofins', 1), ('COF2', 'sp_cofins', 2), ('PIS2', 'sp_pis_v2', 2),
  ('IPI', 'sp_ipi', 1), ('IPI_NULL', 'sp_ipi', NULL), ('ST', 'sp_st_padrao', 1),
  ('VAZIA', NULL, 1), ('SUMIU', 'sp_nao_existe', 1), ('FALHA', 'sp_falha', 1),
  ('INJ', 'sp_st_padrao; DROP TABLE Mapa_Fiscal_Formulas', 1), ('ERRADA', 'sp_cofins', 1);
INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm, alqit_aliquota,
  alqit_aliquota_fecp) VALUES ('SP', 'RJ', '', 12, 0), ('RJ', 'RJ', '', 20.005, 2),
  ('RJ', 'RJ', '8471', 99, 99);
)");
  }

  IcmsFormulaArgs icms_args(const char* formula) {
    IcmsFormulaArgs a;
    a.sFormula_Id = formula;
    a.sUF_Origem = "SP";
    a.sUF_Destino = "RJ";
    a.dAliq_FCP = 2.005;
    a.cTotal_Produto = cur("1000.125");
    a.dQuantidade = 3.12345;
    a.dAliq_ICMS = 12;
    a.dAliq_MVA_ST = 40.5;
    a.sProd_Pkey = "P1";
    a.sMoty_Pkey = "010001";
    a.cICMS_Valor_Base = cur("900");
    a.cIPI_Valor = cur("55.5");
    a.cFrete_Rateado = cur("10");
    a.cDA_Rateado = cur("7");
    return a;
  }
};

TEST_F(FiscalProcedureTest, IcmsVersionThreeSendsItsListInOrderWithTheDestinationRates) {
  FiscalFormulas formulas(conn());
  // Version 3 runs whatever version its row holds.
  for (const char* id : {"V3", "V1_ICMS"}) {
    SCOPED_TRACE(id);
    IcmsFormulaOutputs out;
    formulas.Executar_Formula_ICMS_V3(icms_args(id), out);
    EXPECT_EQ(out.vBCFCP, cur("1000.13"));  // numeric(15,2), halves away from zero
    // The destination's own row first by key: 20.005 sent as 20.01, FCP 2.
    EXPECT_EQ(out.vFCP, cur("20.03"));
    EXPECT_EQ(out.vBCST, cur("12020.51"));   // 12020.505: pICMS 12, pFCP 2.01, pMVAST 40.5
    EXPECT_EQ(out.vICMSST, cur("3.12"));     // quantity sent as 3.1235
    EXPECT_EQ(out.vBCFCPST, cur("900.06"));  // 900.0555 read at two decimals
    EXPECT_EQ(out.vFCPST, cur("10.01"));
  }
  IcmsFormulaArgs no_freight = icms_args("V3");
  no_freight.cFrete_Rateado = Currency();
  IcmsFormulaOutputs out;
  formulas.Executar_Formula_ICMS_V3(no_freight, out);
  EXPECT_EQ(out.vFCPST, Currency());  // left NULL by the procedure
}

TEST_F(FiscalProcedureTest, EachRoutineRunsOnlyItsVersion) {
  FiscalFormulas formulas(conn());
  IcmsFormulaOutputs icms;
  formulas.Executar_Formula_ICMS(icms_args("V2"), icms);
  EXPECT_EQ(icms.vBCST, cur("1400.18"));   // 1000.13 sent as @TOTAL_PRODUTO
  EXPECT_EQ(icms.vICMSST, cur("280.18"));  // 1400.182 x 20.01 %
  formulas.Executar_Formula_ICMS(icms_args("V3"), icms);
  EXPECT_EQ(icms.vBCST, Currency());

  TaxFormulaArgs t;
  t.sUF_Origem = "SP";
  t.sUF_Destino = "RJ";
  t.cTotal_Produto = cur("900");
  t.dAliquota = 7.6;
  t.dQuantidade = 2;
  PisCofinsFormulaOutputs pc;
  t.sFormula_Id = "COF1";
  formulas.Executar_Formula_COFINS(t, pc);
  EXPECT_EQ(pc.valor, cur("68.4"));
  EXPECT_EQ(pc.base, cur("900"));
  EXPECT_EQ(pc.st_valor, Currency());
  t.sFormula_Id = "COF2";  // a version-2 row given to version 1: nothing runs
  formulas.Executar_Formula_COFINS(t, pc);
  EXPECT_EQ(pc.valor, Currency());

  t.sFormula_Id = "PIS2";
  t.dAliquota = 1.65;
  t.cFrete_Rateado = cur("50");
  t.cDA_Rateado = cur("20");
  t.cSeguro_Rateado = cur("30");
  t.cDesconto_Rateado = cur("100");
  t.cICMS_Valor = cur("108");
  formulas.Executar_Formula_PIS_V2(t, pc);
  EXPECT_EQ(pc.base, cur("792"));  // 900 + 50 + 20 + 30 - 100 - 108
  EXPECT_EQ(pc.valor, cur("13.07"));
  EXPECT_EQ(pc.st_base, cur("2"));
  formulas.Executar_Formula_PIS(t, pc);
  EXPECT_EQ(pc.base, Currency());

  IpiFormulaOutputs ipi;
  t.sFormula_Id = "IPI";
  t.dAliquota = 10;
  t.dQuantidade = 1.2345;
  formulas.Executar_Formula_IPI(t, ipi);
  EXPECT_EQ(ipi.vIPI, cur("90"));
  EXPECT_EQ(ipi.qUnid, cur("0.6173"));  // 0.61725 at four decimals, half away
  EXPECT_EQ(ipi.vUnid, cur("1.2345"));
  t.sFormula_Id = "IPI_NULL";  // no version: nothing runs
  formulas.Executar_Formula_IPI(t, ipi);
  EXPECT_EQ(ipi.vIPI, Currency());

  Currency base, value;
  formulas.Executar_Formula_ST_Padrao("ST", cur("100"), 12, 18, base, value);
  EXPECT_EQ(base, cur("150"));
  EXPECT_EQ(value, cur("15"));
}

TEST_F(FiscalProcedureTest, NothingRunsWithoutAnAmountOrAFormulaAndRowsAreReadOnce) {
  FiscalFormulas formulas(conn());
  Currency base = cur("1"), value = cur("1");
  formulas.Executar_Formula_ST_Padrao("FALHA", Currency(), 12, 18, base, value);
  formulas.Executar_Formula_ST_Padrao("FALHA", cur("-5"), 12, 18, base, value);
  EXPECT_EQ(formulas.queries(), 0);
  EXPECT_EQ(base, Currency());
  EXPECT_EQ(value, Currency());
  formulas.Executar_Formula_ST_Padrao("NAO_HA", cur("100"), 12, 18, base, value);
  EXPECT_EQ(value, Currency());
  EXPECT_EQ(formulas.version_text("NAO_HA"), "");
  EXPECT_EQ(formulas.version_text("V2"), "2");
  const long before = formulas.queries();
  formulas.Executar_Formula_ST_Padrao("ST", cur("100"), 12, 18, base, value);
  formulas.Executar_Formula_ST_Padrao("ST", cur("200"), 12, 18, base, value);
  EXPECT_EQ(formulas.queries(), before + 3);  // one formula row read, two calls
  IcmsFormulaOutputs icms;
  formulas.Executar_Formula_ICMS(icms_args("V2"), icms);
  formulas.Executar_Formula_ICMS(icms_args("V2"), icms);
  EXPECT_EQ(formulas.queries(), before + 3 + 2 + 1);  // the destination read once
}

TEST_F(FiscalProcedureTest, AProcedureThatCannotRunIsAClearErrorAndGivesNoValue) {
  struct Case {
    const char* formula;
    const char* sqlstate;  // "" for the run-time error
    const char* text;
  } cases[] = {
      {"VAZIA", "", "não informa o procedimento"},
      {"SUMIU", "42883", "sp_nao_existe"},
      {"INJ", "42602", "Nome de procedimento inválido"},
      {"ERRADA", "42P02", "não tem o parâmetro"},
      {"FALHA", "P0001", "falha da regra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    FiscalFormulas formulas(conn());
    Currency base = cur("9"), value = cur("9");
    const voq::test::Raised raised = voq::test::error_of(
        [&] { formulas.Executar_Formula_ST_Padrao(c.formula, cur("100"), 12, 18, base, value); });
    if (*c.sqlstate) {
      EXPECT_EQ(raised.sqlstate(), c.sqlstate);
    } else {
      EXPECT_EQ(raised.number(), kFiscalFormulaError);
    }
    EXPECT_NE(raised.description().find(c.formula), std::string::npos) << raised;
    EXPECT_NE(raised.description().find(c.text), std::string::npos) << raised;
    EXPECT_EQ(base, Currency());
    EXPECT_EQ(value, Currency());
  }
  EXPECT_EQ(conn().open("SELECT count(*) FROM Mapa_Fiscal_Formulas").Fields(0).Value().to_long(),
            14);
}

TEST_F(FiscalProcedureTest, TheSessionsItemRunnerComesWithTheFiscalCommands) {
  Session() = SessionContext();
  shell::CommandRegistry registry;
  fiscal::add_fiscal_commands(registry);
  auto& provider = Session().State<fiscal::ItemFormulaProvider>();
  ASSERT_TRUE(provider.make);
  auto runner = provider.make(conn());
  EXPECT_EQ(runner->version("V3"), "3");
  const fiscal::StPadraoResult st = runner->st_padrao("ST", cur("100"), 12, 18);
  EXPECT_EQ(st.value, cur("15"));
  fiscal::TaxFormulaInput in;
  in.formula_id = "IPI";
  in.total_produto = cur("900");
  in.aliquota = 10;
  in.quantidade = 3;
  EXPECT_EQ(runner->ipi(in).vIPI, 90);
  EXPECT_EQ(runner->ipi(in).qUnid, 1.5);
  Session() = SessionContext();
}

}  // namespace
}  // namespace mod_Fiscal

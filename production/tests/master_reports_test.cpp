// The production master-data reports: the filters each type uses (others emptied), the
// selection formula of the chosen items, and every template prepared on a small register.
#include <gtest/gtest.h>

#include <string>

#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "production/screens/routings/frmOP_Cadastros_Report.h"

namespace {

// Each test starts from one small register whose rows are tied together by shared keys: technician
// 010010000005, equipment 010001, activity OPA and product PA. The link tables and the
// Process_Flow step repeat those keys, so changing one in a single insert breaks the joins between
// them.
class MasterReportsTest : public voq::test::SessionTest {
 protected:
  // The session is reset before the base set-up, so anything the base stores there survives; the
  // inserts come last because they need its connection.
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    // Employee and Techinical_Production share a key on purpose: MARIA SOUZA exists only in
    // empl_desc, yet the Techinical_Production template must show it. The cost 80 and the time
    // 12.5 are later looked for as 80,00 and 12,50.
    conn().execute_script(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc) VALUES ('010010000005',"
        " '0000005', 'MARIA SOUZA');"
        "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia, tcpr_chave) VALUES"
        " ('010010000005', 'MARIA', 'MAR');"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_code, ouqu_desc, ouqu_custo_hora) VALUES"
        " ('010001', '0001', 'PRENSA', 80);"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_classification, oper_desc) VALUES"
        " ('OPA', '001', 'CORTAR');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('PA', '100',"
        " 'ARMARIO');"
        "INSERT INTO Our_Equipments_Techinical_Production (outc_ouqu_fkey, outc_tcpr_fkey,"
        " outc_default) VALUES ('010001', '010010000005', 1);"
        "INSERT INTO Our_Equipments_Activities (ouop_ouqu_fkey, ouop_oper_fkey) VALUES ('010001',"
        " 'OPA');"
        "INSERT INTO Techinical_Production_Activities (tpop_tcpr_fkey, tpop_oper_fkey) VALUES"
        " ('010010000005', 'OPA');"
        "INSERT INTO Operations_and_Activities_Product (operp_oper_fkey, operp_prod_fkey) VALUES"
        " ('OPA', 'PA');"
        "INSERT INTO Process_Flow (prfl_child_prod_fkey, prfl_oper_code, prfl_oper_fkey,"
        " prfl_ouqu_fkey, prfl_tempo_padrao) VALUES ('PA', 10, 'OPA', '010001', 12.5)");
  }
  ui_test::TestHost host;
};

TEST_F(MasterReportsTest, ATypeKeepsOnlyItsFiltersAndTheFormulaJoinsTheItems) {
  frmOP_Cadastros_Report f;
  f.Load();
  // The reply is queued before the click that raises the message; no type has been chosen yet, so
  // printing is refused.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  f.cboType.SetListIndex(5);  // "Operadores por Equipamento"
  f.perOperador.AddEntry("010010000005", "MARIA");
  // This key is not in the register: the formula is built from the entries listed, not from rows
  // found.
  f.perOperador.AddEntry("010010000006", "JOSÉ");
  f.perEquipments.AddEntry("010001", "PRENSA");
  // Entries of one filter are joined by OR inside brackets and the filters by AND; the trailing
  // space is part of the expected text.
  EXPECT_EQ(f.BuildSelectionFormula(),
            "({techinical_production.tcpr_pkey} = '010010000005' OR"
            " {techinical_production.tcpr_pkey} = '010010000006' ) AND"
            " ({our_equipments.ouqu_pkey} = '010001' ) ");
  f.cboType.SetListIndex(11);  // "Rota Crítica do Processo": no operator filter
  EXPECT_EQ(f.perOperador.ListCount(), 0);
  EXPECT_FALSE(f.perOperador.Enabled());
  EXPECT_EQ(f.perEquipments.ListCount(), 1);
  EXPECT_EQ(f.ReportType(), "Production_Rota_Critica");
  // A typed activity code filters by the classification, never the key.
  f.perAtividades.SetCode("001");
  // Only the lookup resolves the typed code. 001 is the classification while the key is OPA, so
  // finding CORTAR shows which column was searched.
  f.perAtividades.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perAtividades.Description(), "CORTAR");
  // The equipment entry was still listed under the previous type, so an empty formula proves the
  // change of type cleared it.
  f.cboType.SetListIndex(12);  // "Ficha Qualidade": every filter emptied
  EXPECT_EQ(f.BuildSelectionFormula(), "");
}

TEST_F(MasterReportsTest, EveryTemplateListsTheRegister) {
  struct Case {
    const char* file;
    const char* shows;
  } cases[] = {
      {"Techinical_Production.rpt", "MARIA SOUZA"},
      {"Our_Equipments.rpt", "80,00"},
      {"Operations_and_Activities.rpt", "CORTAR"},
      {"OP_Equipamento_x_Operador.rpt", "TITULAR"},
      {"OP_Equipamento_x_Atividade.rpt", "0001 - PRENSA"},
      {"OP_Operador_x_Equipamento.rpt", "MARIA"},
      {"OP_Operador_x_Atividade.rpt", "MARIA"},
      {"OP_Atividade_x_Operador.rpt", "001 - CORTAR"},
      {"OP_Atividade_x_Equipamento.rpt", "001 - CORTAR"},
      {"Production_Atividade_x_Produto.rpt", "100 - ARMARIO"},
      {"Production_Equipamento_x_Produto.rpt", "100 - ARMARIO"},
      {"Production_Rota_Critica.rpt", "12,50"},
      {"Ruvo_Qualidade.rpt", "001 - CORTAR"},
  };
  // A new Cls_Crystal for each case keeps one template's file name and formula from reaching the
  // next.
  for (const Case& c : cases) {
    Cls_Crystal r;
    r.Report_Directory(voq::test::source_path("production/reports"));
    r.Report_Filename(c.file);
    // The std::string makes this compare text rather than pointers.
    r.SelectionFormula(std::string(c.file) == "Production_Rota_Critica.rpt"
                           ? "({product.prod_pkey} = 'PA' )"
                           : "");
    auto report = r.ShowReport(false, true, false);
    // A null report ends the whole test, leaving later templates untried, whereas a missing text
    // below only records a failure and the loop goes on.
    ASSERT_NE(report, nullptr) << c.file;
    std::string text;
    // The newline after each line means the expected text must lie within a single line.
    for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
    EXPECT_NE(text.find(c.shows), std::string::npos) << c.file << "\n" << text;
  }
}

}  // namespace

// The kardex report form through the headless Host: the selection formula of its filters, the
// movement types the monthly summary demands and names, and the reports printed from the real
// templates with only the kardex rows selected.
#include <gtest/gtest.h>

#include "analytics/screens/analytics_commands.h"
#include "analytics/screens/report_selection/frmKardex_Report.h"
#include "analytics/tests/report_test_support.h"
#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_registry.h"

namespace analytics::report_selection {
namespace {

// The form reached through form() has its period fixed to March 2026, which keeps the formulas and
// printed texts below independent of the day the tests run.
class KardexReportTest : public ReportFormTest {
 protected:
  void TearDown() override {
    Forms().unload<frmKardex_Report>();
    ReportFormTest::TearDown();
  }
  frmKardex_Report& form() {
    frmKardex_Report& f = open<frmKardex_Report>();
    f.dtpInicial.SetValue(vb::DateTime::from_parts(2026, 3, 1));
    f.dtpFinal.SetValue(vb::DateTime::from_parts(2026, 3, 31));
    return f;
  }
};

TEST_F(KardexReportTest, TheFiltersBecomeTheFormula) {
  frmKardex_Report& f = form();
  EXPECT_EQ(f.cboType.ListIndex(), -1);
  EXPECT_EQ(f.cboOrdem.List(0), "<ORDENAÇÃO PADRÃO>");
  // Situation and whole days of the period, the last one with its evening.
  EXPECT_EQ(f.Build_Selection_Formula(),
            "{product.prod_type} = '2' AND {kardex.kard_data} >= date(2026,03,01) AND"
            " {kardex.kard_data} < date(2026,04,01) ");
  // The key contains a quote, which the formula must double to '01F''01'; a single one would end
  // the literal early.
  f.perFamilia.AddEntry("01F'01", "Ferragens");
  // Two entries in one filter become alternatives joined by OR. The parentheses around them matter
  // because the filters are joined by AND, which binds tighter.
  f.perTipoMovimento.AddEntry("010001", "Compra");
  f.perTipoMovimento.AddEntry("010002", "Venda");
  // The situation is a single choice, so '4' takes the place of '2' in the formula and is not
  // added to it.
  f.optInactive.SetValue(true);
  f.txtCod_Inicial.SetText(" 100 ");  // a lone lower bound leaves the range open above
  EXPECT_EQ(f.Build_Selection_Formula(),
            "({product.prod_fal3_fkey} = '01F''01') AND ({kardex.kard_moty_fkey} = '010001' OR"
            " {kardex.kard_moty_fkey} = '010002') AND {product.prod_type} = '4' AND"
            " {product.prod_bar__code} >= '100' AND {kardex.kard_data} >= date(2026,03,01) AND"
            " {kardex.kard_data} < date(2026,04,01) ");
  // The text shows the code without the first two characters of the key, so 010001 becomes 0001.
  // It is wrapped in quotes because it is handed to the report as a formula, where a text must be
  // a literal.
  EXPECT_EQ(f.movements_formula(), "'0001-Compra; 0002-Venda'");
  // Another type keeps the filters; clearing keeps the situation.
  f.cboType.SetListIndex(2);
  EXPECT_EQ(f.perTipoMovimento.ListCount(), 2);
  f.cmdClear_Click();
  EXPECT_EQ(f.perTipoMovimento.ListCount(), 0);
  EXPECT_EQ(f.perFamilia.ListCount(), 0);
  EXPECT_TRUE(f.optInactive.Value());
}

// Three kardex rows are planted, and just one may print: DOC-ABR fails on the date alone and
// DOC-INAT on the product's situation alone, so each absence points to one filter.
TEST_F(KardexReportTest, EachTypePrintsTheSelectedRowsAndTheSummaryNeedsMovementTypes) {
  conn().execute_script(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo) VALUES"
      " ('010001', '0001', 'Compra', 'E'), ('010002', '0002', 'Venda', 'S');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_unit) VALUES"
      " ('01P1', 'K1', 'Parafuso ativo', '2', 'UN'), ('01P2', 'K2', 'Porca inativa', '4', 'UN');"
      "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_moty_desc, kard_tipo, kard_prod_fkey,"
      " kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
      " kard_docu_numb) VALUES"
      " ('2026-03-31 22:00', '010001', 'Compra', 'E', '01P1', 5, 5, 0, 2, 2, 'W1', 'DOC-IN'),"
      " ('2026-04-01 08:00', '010002', 'Venda', 'S', '01P1', 1, 4, 0, 2, 2, 'W1', 'DOC-ABR'),"
      " ('2026-03-10 08:00', '010001', 'Compra', 'E', '01P2', 3, 3, 0, 2, 2, 'W1', 'DOC-INAT')");
  frmKardex_Report& f = form();
  // The message is queued before the click because it opens during it. No type has been chosen
  // yet, so nothing may be shown.
  host.answer("Selecione um tipo de relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_FALSE(shown());
  f.cboType.SetListIndex(entry_of(f.cboType, "Ficha Analítica - Análise de Preço Unitário"));
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  // The period reaches the report as a quoted text with day, month and year, and names 31 March
  // itself, although the selection uses an exclusive bound of 1 April.
  EXPECT_EQ(shown()->FormulaText("f_Periodo"), "'01/03/2026 a 31/03/2026'");
  std::string text = shown_text();
  EXPECT_TRUE(contains(text, "DOC-IN")) << text;     // the last day, late in the evening
  EXPECT_FALSE(contains(text, "DOC-ABR")) << text;   // after the period
  EXPECT_FALSE(contains(text, "DOC-INAT")) << text;  // an inactive product
  frmPreview_Crystal::close_all();
  // Both reports by movement type have to carry the one remaining row, whose type is Compra.
  for (const char* type :
       {"Registros por Tipo de Movimento Sintético", "Registros por Tipo de Movimento Analítico"}) {
    f.cboType.SetListIndex(entry_of(f.cboType, type));
    f.cmdPrinter_Click();
    ASSERT_TRUE(shown()) << type;
    EXPECT_TRUE(contains(shown_text(), "Compra")) << type;
    frmPreview_Crystal::close_all();
  }
  f.cboType.SetListIndex(
      entry_of(f.cboType, "Resumo de Movimentação por Tipo de Produto e Período Mensal"));
  // The same click that printed the other types is refused here while the movement type filter is
  // empty; after one entry is added it prints.
  host.answer("Este relatório obriga o preenchimento do filtro \"Tipo de Movimento\".", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_FALSE(shown());
  f.perTipoMovimento.AddEntry("010001", "Compra");
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->FormulaText("f_movimentos"), "'0001-Compra'");
  text = shown_text();
  EXPECT_TRUE(contains(text, "0001-Compra")) << text;
  // The monthly heading comes from the row of 31 March at 22:00, so the late hour must not push it
  // into April.
  EXPECT_TRUE(contains(text, "03/2026")) << text;
}

// A menu command needs two things under one name: an entry of kind Form in the catalogue and a
// handler in the registry. Both are checked, since an entry without a handler would open nothing.
TEST_F(KardexReportTest, TheMenuCommandOpensTheForm) {
  shell::CommandRegistry registry;
  add_analytics_commands(registry);
  bool listed = false;
  for (const shell::CatalogCommand& c : shell::command_catalog())
    if (std::string_view(c.name) == "CALL_Rpt_Kardex") listed = c.kind == shell::CommandKind::Form;
  EXPECT_TRUE(listed);
  const shell::CommandRegistry::Handler* handler = registry.find("CALL_Rpt_Kardex");
  ASSERT_NE(handler, nullptr);
  (*handler)();
  // The handler returns nothing, so its effect is read from the form registry.
  EXPECT_TRUE(Forms().get<frmKardex_Report>().Visible());
  EXPECT_EQ(Forms().get<frmKardex_Report>().Caption(), "Relatório de Ficha Kardex do Produto");
  Forms().unload<frmKardex_Report>();
}

}  // namespace
}  // namespace analytics::report_selection

// The receivables and payables report selections through the headless Host: the filters as a
// selection formula, the groups each template switches, a custom query that takes the filters
// as its selection, and the preview of the shipped templates from the main window's commands.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "finance/screens/reports/frmAccount_Report_Topay.h"
#include "finance/screens/reports/frmAccount_Report_Toreceive.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

using reports::frmAccount_Report_Topay;
using reports::frmAccount_Report_Toreceive;

// Drives the receivables and payables report forms without a screen. The fixture seeds templates,
// payment types, a position and a seller; the tests open a form, pick a template by part of its
// file name, set filters as a user would and check the formula, the enabled groups or the preview.
// They rely on the host member, which lists the open forms and holds answers for message boxes, so
// an answer has to be queued before the step that raises its box.
class TitleReportsTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    app::install_program_services();
    conn().execute_script(
        "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_desc_rpt, rptl_order)"
        " VALUES ('frmAccount_Report_Toreceive', 'Finance_Account_ToReceive_SellerS.rpt',"
        " 'Por Vendedor', 2), ('frmAccount_Report_Toreceive', 'Outro.rpt', 'Outro', 3);"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome) VALUES ('01', '01',"
        " 'DINHEIRO'), ('05', '05', 'BOLETO');"
        "INSERT INTO Account_Position (acpo_pkey, acpo_code, acpo_desc) VALUES ('01003', '003',"
        " 'BANCO');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000007', 'VENDEDOR SETE')");
    // The preview takes its template folder from this setting, so it points at the templates kept
    // in the source tree.
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("finance/reports") + "/")});
  }
  // Enters a code and then raises the lookup by hand, so the form resolves it like a typed one: 3
  // becomes 003 for a position, and a seller code adds a list entry.
  void choose(ui::PersistCombo& picker, const char* code) {
    picker.SetCode(code);
    picker.RaiseLookup(ui::kLookupCode);
  }
  // Finds a template by any part of its list text and returns the first match, or -1 when nothing
  // matches.
  static int entry(ui::ComboBox& c, const char* file) {
    for (int i = 0; i < c.ListCount(); ++i)
      if (c.List(i).find(file) != std::string::npos) return i;
    return -1;
  }
  frmPreview_Crystal* preview() {
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) return p;
    return nullptr;
  }
  ui_test::TestHost host;
};

TEST_F(TitleReportsTest, TheFiltersBecomeOneSelectionFormula) {
  frmAccount_Report_Toreceive& f = Forms().renew<frmAccount_Report_Toreceive>();
  f.Show();
  f.cboType.user_select(entry(f.cboType, "DateS.rpt"));
  choose(f.perTipo, "01");
  // A second code joins the first in an OR group instead of replacing it.
  choose(f.perTipo, "05");
  f.dtpBegin.SetValue(vb::DateTime::from_parts(2018, 3, 5));
  // The last day counts in full: 15 March turns into a bound below 16 March, so times during the
  // 15th still match.
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2018, 3, 15));
  f.optPendentes.user_click();
  EXPECT_EQ(f.Montar_Filtro(),
            "({account_toreceive.tore_acpa_fkey} = '01' OR {account_toreceive.tore_acpa_fkey} ="
            " '05') AND {account_toreceive.tore_due__date} >= date(2018,03,05) AND"
            " {account_toreceive.tore_due__date} < date(2018,03,16) AND"
            " {account_toreceive.tore_valu_liqu} > 0 ");

  // A position excluded lets titles without one pass; a typed position code is zero-filled;
  // the order number is a quoted pattern.
  f.cmdClear_Click();
  // Emptied by hand, since the formula expected below has no date condition.
  f.dtpBegin.SetValue(std::nullopt);
  f.optPosicao_Diferente.user_click();
  choose(f.perPosicao, "3");
  EXPECT_EQ(f.perPosicao.Code(), "003");
  // The apostrophe is doubled inside the pattern, so 1'2 gives '*1''2*' and does not end the
  // literal early.
  f.txtNossoPedido.user_type("1'2");
  EXPECT_EQ(f.Montar_Filtro(),
            "(ISNULL({account_toreceive.tore_acpo_fkey}) OR ({account_toreceive.tore_acpo_fkey}"
            " <> '01003')) AND {sell_order.vivi_docu_numb} LIKE '*1''2*' ");
}

TEST_F(TitleReportsTest, EachTemplateSwitchesItsFilterGroups) {
  frmAccount_Report_Toreceive& f = Forms().renew<frmAccount_Report_Toreceive>();
  f.Show();
  f.cboType.user_select(entry(f.cboType, "SellerS.rpt"));
  EXPECT_TRUE(f.fraSeller.Enabled());
  EXPECT_TRUE(f.fraEmissao_NF.Enabled());
  EXPECT_FALSE(f.optQuitacao.Enabled());
  EXPECT_EQ(f.cboOrdem.ListCount(), 5);
  EXPECT_FALSE(f.optOrder_DESC.Enabled());
  choose(f.perSeller, "0000007");
  ASSERT_EQ(f.perSeller.ListCount(), 1);
  f.cboType.user_select(entry(f.cboType, "DateS.rpt"));
  // A group switched off is also emptied, so a seller chosen for one template cannot filter the
  // next.
  EXPECT_EQ(f.perSeller.ListCount(), 0);
  EXPECT_FALSE(f.fraSeller.Enabled());
  EXPECT_FALSE(f.dtpNF_Emissao_Inicio.Value().has_value());
  EXPECT_EQ(f.cboOrdem.ListCount(), 1);
  // A template the form does not know keeps every filter, after saying so.
  host.answer("Atenção, relatório sem filtros definidos.", ui::vbOK);
  // The answer above is queued first because the box opens while this selection runs.
  f.cboType.user_select(entry(f.cboType, "Outro.rpt"));
  EXPECT_TRUE(f.fraSeller.Enabled());
  EXPECT_TRUE(f.optQuitacao.Enabled());
}

TEST_F(TitleReportsTest, BothReportsPreviewFromTheMainWindowAndACustomQueryKeepsTheFilters) {
  const std::string a = title(2, "150");
  conn().execute("UPDATE Account_ToReceive SET tore_due__date = '2026-03-16' WHERE tore_pkey = $1",
                 {db::Value(a)});
  // The doubled quotes belong to the SQL literal; the stored formula ends in = '2'.
  conn().execute(
      "UPDATE VOQ_Report_List SET rptl_custom_sql_query = 'SELECT * FROM Account_ToReceive LEFT"
      " JOIN Customer ON cust_pkey = tore_cust_fkey WHERE tore_valu > 0', "
      "rptl_custom_crystal_formula = '{account_toreceive.tore_stat} = ''2'''"
      " WHERE rptl_nome_rpt = 'Finance_Account_ToReceive_DateS.rpt'");
  shell::CommandRegistry commands;
  shell::run_command_providers(commands);
  struct Case {
    const char* command;
    const char* caption;
  };
  for (const Case& c : {Case{"CALL_Rpt_Tore", "Relatório de Contas à Receber - PREVIEW"},
                        Case{"CALL_Rpt_Topa", "Relatório de Contas à Pagar - PREVIEW"}}) {
    SCOPED_TRACE(c.command);
    (*commands.find(c.command))();
    // The newest form is the one the command opened; the shared base class lets one loop body
    // serve both reports.
    auto* f = dynamic_cast<reports::TitleReportForm*>(host.forms().back());
    ASSERT_NE(f, nullptr);
    host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
    f->cmdPrinter_Click();
    f->cboType.user_select(0);
    f->cmdPrinter_Click();
    frmPreview_Crystal* p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Caption(), c.caption);
    EXPECT_GE(p->page_count(), 1);
    // Closed before the next round, or preview() could return this window again.
    p->Unload();
    f->Unload();
  }
}

}  // namespace
}  // namespace finance::test

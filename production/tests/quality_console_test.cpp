// The quality reports console and the non-conformities register, opened from their menu
// commands: the reports of a period narrowed by a text, a report shown read only, a new one
// raised on an inbound document chosen in the search, and the register's codes, kept apart
// when two workstations create records at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/screens/production_commands.h"
#include "production/screens/quality_reports/frmCad_Nao_Conformidades.h"
#include "production/screens/quality_reports/frmRQD.h"
#include "production/screens/quality_reports/frmRQD_Maintenance.h"
#include "production/tests/production_fixture.h"
#include "registers/tests/simple_registers_fixture.h"
#include "shell/commands/command_registry.h"

namespace production::test {
namespace {

// Inbound document 123 of supplier 000007 with one item of 8 P; three reports, one of July.
class QualityConsoleTest : public ProductionTest {
 protected:
  // The base fixture comes first because the clock pin needs both connections open. The inbound
  // document comes before the reports because they name its item I1 and product P.
  void SetUp() override {
    ProductionTest::SetUp();
    // The clock is pinned on the test's connection and on the session's, since both are used in
    // these tests. At 20 August 2026 the console opens on a period that holds 3 and 19 August but
    // not 31 July, so the expected rows depend on this date.
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 8, 20, 10, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    inbound_document_with_item();
    // R7 has the occurrence flag and no non-conformity, R5 has N1 and no flag, and R6 falls on the
    // last day of July, outside the period the console opens with. R7's time of 23:59 shows that a
    // report late in the day still belongs to its date.
    conn().execute_script(
        "INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb, rrqd_regi_date, rrqd_origem_fiit_fkey,"
        " rrqd_prod_fkey, rrqd_qtde, rrqd_ncon_fkey, rrqd_registro_ocorrencia) VALUES"
        " ('R5', '0000000005', '2026-08-03 08:00', 'I1', 'P', 3, 'N1', 0),"
        " ('R6', '0000000006', '2026-07-31 17:00', 'I1', 'P', 1, NULL, 0),"
        " ('R7', '0000000007', '2026-08-19 23:59', 'I1', 'P', 2, NULL, 1);");
  }
  void TearDown() override {
    // The pin was given pointers to the connections, so it is released while the base fixture
    // still has them.
    pin_.reset();
    ProductionTest::TearDown();
  }
  // The registry lives only for this call. The command opens the form through Forms(), and the
  // reference returned comes from there, so it stays usable after the registry is gone.
  frmRQD_Maintenance& open_console() {
    shell::CommandRegistry registry;
    add_production_commands(registry);
    (*registry.find("CALL_Qualidade_RQD"))();
    return Forms().get<frmRQD_Maintenance>();
  }
  // Joins the first seven cells of a row with bars, in list order. An empty cell leaves two bars
  // side by side, as in "2.00||Ocorrência" for R7, so a value that slips into the wrong column
  // fails the comparison.
  std::vector<std::string> listed(frmRQD_Maintenance& f) {
    std::vector<std::string> out;
    for (const ui::ReportRow* row : f.rptRQD.Rows()) {
      std::string line;
      for (int c = 0; c < 7; ++c)
        line += (c ? "|" : "") + row->Record()->Item(c).Value().text_or_empty();
      out.push_back(line);
    }
    return out;
  }
  std::unique_ptr<voq::test::ClockPin> pin_;
  ui_test::TestHost host;
};

// Rows are expected newest first, 19 August before 3 August. The last column reads "Ocorrência"
// for the flagged report and "Disposição" for the other.
TEST_F(QualityConsoleTest, TheConsoleListsThePeriodsReportsAndShowsOneReadOnly) {
  frmRQD_Maintenance& f = open_console();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(listed(f), (std::vector<std::string>{
                           "0000000007|19/08/2026|NF 000007 - 1 - 123|C-P - Produto P|2.00||"
                           "Ocorrência",
                           "0000000005|03/08/2026|NF 000007 - 1 - 123|C-P - Produto P|3.00|"
                           "Trinca|Disposição"}));
  EXPECT_EQ(f.lblTotal.Caption(), "2 relatório(s) no período.");
  // "05" occurs in number 0000000005 and nowhere in the row of 0000000007, so one of the two
  // August reports is left.
  f.txtFiltro.SetText("05");
  f.cmdPesquisar_Click();
  ASSERT_EQ(f.rptRQD.Rows().Count(), 1);
  // Moving the start back to 31 July lets R6 in. The lower-case filter still matches "Produto P",
  // so the search ignores case and three rows come back.
  f.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 7, 31));
  f.txtFiltro.SetText("produto p");
  f.cmdPesquisar_Click();
  EXPECT_EQ(f.rptRQD.Rows().Count(), 3);
  // An end of 30 July is one day before the start. The search is refused with a message and the
  // three rows already listed stay as they were.
  f.dtpFim.SetValue(vb::DateTime::from_parts(2026, 7, 30));
  host.answer("A data final não pode ser anterior à data inicial.", ui::vbOK);
  f.cmdPesquisar_Click();
  EXPECT_EQ(f.rptRQD.Rows().Count(), 3);

  // With no focused row there is nothing to view, so the command answers with a message and no
  // report form is expected.
  f.rptRQD.SetFocusedRow(nullptr);
  host.answer("Selecione um relatório na lista.", ui::vbOK);
  f.cmdVisualizar_Click();
  // Row 2 counts from zero: the third and oldest row, which is R6 with number 0000000006.
  f.rptRQD.SetFocusedRow(&f.rptRQD.Rows().Row(2));
  // The handler is registered before the click because the form is modal: the click does not
  // return until the handler has closed it.
  host.on_modal<frmRQD>([](frmRQD& r) {
    EXPECT_EQ(r.panNumero.Caption(), "0000000006");
    EXPECT_FALSE(r.cmdSalvar.Enabled());
    r.cmdFechar.user_click();
  });
  f.cmdVisualizar_Click();
}

// Follows a new report from the search for its document to the refreshed list. One click on the
// new button shows the search form and then the report form, and the two handlers are queued in
// that order.
TEST_F(QualityConsoleTest, ANewReportIsRaisedOnTheInboundDocumentChosen) {
  add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
  grant_form_rights({.menu = "MNU_ESTOQUE_MANUTENCAO_FIIN",
                     .form = "frm_Fiscal_Document_In_Maint",
                     .user = "0000000007"});
  frmRQD_Maintenance& f = open_console();
  host.on_modal<frmSearch>([](frmSearch& s) {
    s.txtSearch.SetText("123");
    s.cmdLP_RefreshGrid.user_click();
    // A failed ASSERT inside the lambda leaves the lambda only. It still keeps Row(0) from being
    // read when the search found nothing.
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
    s.cmdClose.user_click();
  });
  host.on_modal<frmRQD>([&](frmRQD& r) {
    // The highest stored number is 0000000007, so the form already shows 0000000008 before
    // anything is saved.
    EXPECT_EQ(r.panNumero.Caption(), "0000000008");
    EXPECT_EQ(r.txtOrigem.Text(), "NF 000007 - 1 - 123");
    r.txtQtde.SetValue(1.5);
    // The answer is queued just before the save because the confirmation appears inside that
    // click.
    host.answer("RQD registrado com o número 0000000008.", ui::vbOK);
    r.cmdSalvar.user_click();
  });
  f.cmdNovo_Click();
  // The list is refreshed after the save: R7, R5 and the new report make three, while R6 stays
  // outside the period. The new one comes first because it is dated on the pinned 20 August, later
  // than R7.
  EXPECT_EQ(f.rptRQD.Rows().Count(), 3);
  EXPECT_EQ(f.rptRQD.Rows().Row(0).Record()->Item(0).Value().text_or_empty(), "0000000008");
}

class NonConformityRegisterTest : public simple_registers_test::SimpleRegistersTest {};

// A typed "7" becomes the key 007, and a report that names that key then blocks the removal.
TEST_F(NonConformityRegisterTest, ACodeIsKeptPerCompanyAndOneInUseIsNotDeleted) {
  grant("frmCad_Nao_Conformidades");
  shell::CommandRegistry registry;
  add_production_commands(registry);
  (*registry.find("CALL_Cadastro_NaoConf"))();
  frmCad_Nao_Conformidades& f = Forms().get<frmCad_Nao_Conformidades>();
  EXPECT_TRUE(f.Visible());
  // The code is unknown to the empty register, so leaving the code field asks whether to create
  // it. Answering yes opens the new record for typing.
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  enter_code(f, "7");
  f.txtDesc.SetText("  Trinca na solda ");
  host.answer(simple_registers_test::kConfirm, ui::vbYes);
  press(f, "BSave");
  // The key is padded to three digits, and the spaces around the description are gone.
  EXPECT_EQ(scalar("SELECT ncon_pkey || '|' || ncon_desc FROM Nao_Conformidades"),
            "007|Trinca na solda");
  // This report is what puts the code in use. Without it the removal below would have nothing to
  // refuse.
  conn().execute("INSERT INTO RQD (rrqd_pkey, rrqd_ncon_fkey) VALUES ('R1', '007')");
  enter_code(f, "7");
  // The three answers are queued in the order of the dialogs: the question, the refusal that names
  // the dependent reports, and the notice that nothing was updated.
  host.answer(simple_registers_test::kSure, ui::vbYes);
  host.answer(
      "Este registro não pode ser excluído: Relatórios de Qualidade (RQD) dependem desta "
      "informação!",
      ui::vbOK);
  host.answer(simple_registers_test::kNotUpdated, ui::vbOK);
  press(f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Nao_Conformidades"), "1");
}

// Two workstations saving the same new code at once: one record is kept, whole.
TEST_F(NonConformityRegisterTest, TwoWorkstationsSavingOneCodeKeepOneRecord) {
  // The lambda runs in two processes, and its result is that process's entry in the vector. The
  // shared call to together() holds both until they are ready, so the inserts compete.
  std::vector<int> saved = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    frmCad_Nao_Conformidades f;
    // The key is worked out before the meeting point, so that only the insert itself is left to
    // race.
    const std::string key = f.store().key_of("7");
    together();
    try {
      // The loser may get false or an exception, depending on where the clash is noticed. Both
      // count as 0.
      return f.store().insert(key, {{"ncon_desc", db::Value("Defeito " + std::to_string(i))}}) ? 1
                                                                                               : 0;
    } catch (const std::exception&) {
      return 0;
    }
  });
  // Either process may win, so the results are sorted before they are compared with one loss and
  // one win.
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<int>{0, 1}));
  EXPECT_EQ(scalar("SELECT count(*) || ' ' || min(ncon_pkey) FROM Nao_Conformidades"), "1 007");
}

}  // namespace
}  // namespace production::test

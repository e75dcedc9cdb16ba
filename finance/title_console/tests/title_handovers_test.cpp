// The commands that hand the console's titles to another form: the batch change of the marked
// titles, the movement of the one marked title, the grouped settlement of one party's titles,
// and the consecutive-title templates of their page.
#include "finance/screens/dialogs/frmFinanceMoviment_New.h"
#include "finance/title_console/tests/title_console_fixture.h"
#include "platform/ui/keyed_entries.h"
#include "registers/screens/finance/frmAccount_Position_New.h"

namespace finance::title_console::test {
namespace {

// Marks rows in the console, runs a command and follows the marks into the form it opens. Dialog
// handlers and message answers are set on host before the command, because a modal dialog holds
// the command until it closes. The outcome is then read from the database, or from the dialog
// itself where it is cancelled on purpose. The last test works on the page of templates, where the
// selected row, not a mark, is what gets deleted.
class TitleHandoversTest : public TitleConsoleTest {};

// Every marked title takes the new position; cancelling the dialog changes nothing.
TEST_F(TitleHandoversTest, TheBatchChangeWritesEveryMarkedTitleOrNone) {
  conn().execute("INSERT INTO Account_Position (acpo_pkey, acpo_desc) VALUES ('009', 'PROTESTO')");
  const std::string a = add({.nature = 1, .document = "P1"});
  const std::string b = add({.nature = 1, .document = "P2"});
  const std::string c = add({.nature = 1, .document = "P3"});
  frmAccount_Maintenance_New& f = console(1);
  f.cmdRefreshGrid_Click();
  // Rows 0 and 2 are P1 and P3; P2 between them must stay as it was.
  mark(f, 0);
  mark(f, 2);
  host.on_modal<frmAccount_Position_New>(
      [](frmAccount_Position_New& d) { d.cmdCancelar.user_click(); });
  run(f, "Alterar_Lote");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay WHERE topa_acpo_fkey = '009'"), 0);
  host.on_modal<frmAccount_Position_New>([this](frmAccount_Position_New& d) {
    // The tick on chkPosicao chooses the position as the value to change, and find_key finds the
    // entry by its key rather than by its place in the list. The confirmation comes from the save
    // click, so its answer is queued first.
    d.chkPosicao.user_click();
    d.cboAccount_Position.SetListIndex(ui::find_key(d.cboAccount_Position, "009"));
    host.answer("Confirma aplicação das alterações informadas para todos os títulos marcados?",
                ui::vbYes);
    d.cmdSalvar.user_click();
  });
  // The marks are not set again: they must have outlived the cancelled run.
  run(f, "Alterar_Lote");
  EXPECT_EQ(text("SELECT string_agg(topa_docu_numb, ',' ORDER BY topa_docu_numb) FROM"
                 " Account_ToPay WHERE topa_acpo_fkey = '009'"),
            "P1,P3");
  (void)a, (void)b, (void)c;
}

// One title marked and another selected: the marked one is moved.
TEST_F(TitleHandoversTest, OneMarkedTitleIsTheOneMoved) {
  add({.document = "R1"});
  const std::string marked = add({.document = "R2"});
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  mark(f, 1);
  // The selection is on R1 and the mark on R2, so the caption tells which of them the command
  // used.
  f.rptTitulo.user_select(f.rptTitulo.Rows().Row(0));
  std::string moved;
  // The caption is copied out while the dialog is open; if it never opens, moved stays empty and
  // the check fails.
  host.on_modal<frmFinanceMoviment_New>([&](frmFinanceMoviment_New& d) {
    moved = d.panDocumento.Caption();
    d.cmdCancelar.user_click();
  });
  f.CommandBars_Execute(*f.command_of_key("Movimentar"));
  EXPECT_EQ(moved, "R2");
  (void)marked;
}

TEST_F(TitleHandoversTest, AGroupedSettlementNeedsOneParty) {
  add({.document = "R1", .party = "01000001"});
  add({.document = "R2", .party = "01000002"});
  frmAccount_Maintenance_New& f = console();
  f.cmdRefreshGrid_Click();
  mark(f, 0);
  mark(f, 1);
  // The message is the whole expected result: no dialog handler is set, since the command must
  // stop here.
  host.answer(
      "Os títulos marcados não pertencem ao mesmo Sacado ou Cedente, não podendo haver baixa "
      "agrupada.",
      ui::vbOK);
  run(f, "Baixa_Avancada");
}

// The templates of the page, by branch and due day; deleting one takes its split with it.
TEST_F(TitleHandoversTest, TemplatesAreListedAndDeletedWithTheirSplit) {
  // The P and D of T1 show as "Pagar" and "Dias Corridos"; the U of T2 shows as "Dias Úteis".
  conn().execute(
      "INSERT INTO Pre_Account (prac_pkey, prac_tipo, prac_dist_fkey, prac_desc, prac_vencto_dias,"
      " prac_vencto_dias_tipo, prac_valor, prac_cafl_fkey, prac_site) VALUES ('T1', 'P',"
      " '01000001', 'ALUGUEL', 10, 'D', 1500, '01001000001', '001'), ('T2', 'R', NULL, 'MENSAL',"
      " 5, 'U', 200, '01001000002', '001')");
  conn().execute("UPDATE Pre_Account SET prac_cust_fkey = '01000001' WHERE prac_pkey = 'T2'");
  conn().execute(
      "INSERT INTO Pre_Account_Account (praa_prac_fkey, praa_acco_fkey, praa_percent) VALUES"
      " ('T1', 'A', 100)");
  frmAccount_Maintenance_New& f = console();
  // Opening the page loads the templates; no refresh is clicked.
  f.tabFinanceiro.user_select_tab(frmAccount_Maintenance_New::kPageConsecutive);
  ASSERT_EQ(f.rptTitConsecutivos.Records().Count(), 2);
  ui::ReportRecord& rent = f.rptTitConsecutivos.Records().Record(0);
  EXPECT_EQ(rent.Item(1).Value().text_or_empty(), "Pagar");
  EXPECT_EQ(rent.Item(6).Caption(), "10 Dias Corridos");
  EXPECT_EQ(rent.Item(8).Caption(), "-");
  EXPECT_EQ(f.rptTitConsecutivos.Records().Record(1).Item(6).Caption(), "5 Dias Úteis");
  EXPECT_TRUE(f.command_of_id(45)->Visible());
  EXPECT_FALSE(enabled(f, 45));  // nothing ticked

  f.rptTitConsecutivos.user_select(*f.rptTitConsecutivos.row_of(rent));
  host.answer("Confirma a exclusão do título consecutivo selecionado?", ui::vbYes);
  run(f, "Excluir");
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account WHERE prac_pkey = 'T1'"), 0);
  // The one split row belonged to T1, so an empty table shows that it went too.
  EXPECT_EQ(count("SELECT count(*) FROM Pre_Account_Account"), 0);
  EXPECT_EQ(f.rptTitConsecutivos.Records().Count(), 1);
}

}  // namespace
}  // namespace finance::title_console::test

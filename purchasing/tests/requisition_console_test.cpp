// The requisition console: its menu command, filters and grid, the button states, manual
// attendance, rejection and deletion with their rights, supervision, the checks before a
// purchase order, and a purchase order typed into the grid.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/requisitions/requisition_store.h"
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"
#include "purchasing/screens/requisitions/requisition_commands.h"
#include "purchasing/tests/requisition_fixture.h"
#include "shell/commands/command_registry.h"

namespace purchasing {
namespace {

namespace rs = requisition_store;
using Console = frmProduct_Requisition_Maint;
using test::qty;

// Creates requisitions with the base fixture's helpers, works the console as a user would, and
// checks the grid and the requisition and liberation tables afterwards. Rows are found by
// requisition key, so tests do not depend on the grid's order. Some commands act on the selected
// row and others on the marked ones, so a test selects or marks before it runs one. The list is
// filled by a click on refresh, and answers to message boxes are queued before the action that
// raises them. The clock stands at 10:00 on 5 March 2026, which decides what is overdue and which
// time supervision records.
class RequisitionConsoleTest : public test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    grant_form_rights({"MNU_COMPRAS_REQUISICOES", "frmProduct_Requisition_Maint"});
    product("P1", "ARRUELA");
    product("P2", "BUCHA");
  }
  void TearDown() override {
    Forms().unload<Console>();
    RequisitionTest::TearDown();
  }
  Console& open() {
    Console& f = Forms().get<Console>();
    f.Show();
    return f;
  }
  // The data row of the requisition, selected.
  ui::ReportRow& select(Console& f, const std::string& key) {
    // A row without a record is passed over. The selection goes through user_select, as a click
    // would, so the buttons follow it.
    for (ui::ReportRow* row : f.rptRequisicao.Rows())
      if (row->Record() && row->Record()->Item(Console::kKey).Value().text_or_empty() == key) {
        f.rptRequisicao.user_select(*row);
        return *row;
      }
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // the first row is returned to satisfy the reference.
    ADD_FAILURE() << "no row for " << key;
    return f.rptRequisicao.Rows().Row(0);
  }
  // Reads the text as displayed, not the stored value. It also moves the selection to the row,
  // which matters if a command follows.
  std::string caption(Console& f, const std::string& key, int item) {
    return select(f, key).Record()->Item(item).display_text();
  }
  // The id must be on the bar, as the control is dereferenced without a check.
  bool enabled(Console& f, int id) { return f.bar_control(id)->Enabled(); }
  // Runs the command whatever the state of its button, which lets a test show that the command
  // itself refuses.
  void run(Console& f, int id) { f.CommandBars_Execute(*f.bar_control(id)); }

  ui_test::TestHost host;
};

TEST_F(RequisitionConsoleTest, TheMenuCommandShowsTheOneConsole) {
  shell::CommandRegistry registry;
  add_requisition_commands(registry);
  const auto* command = registry.find("CALL_Compras_Requisicoes");
  ASSERT_NE(command, nullptr);
  (*command)();
  Console& f = Forms().get<Console>();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "Manutenção de Requisições de Compra");
  EXPECT_EQ(f.cboRequisitante.List(0), "<TODOS>");
  (*command)();
  // Same address as before: the second call shows the existing console and does not build another.
  EXPECT_EQ(&Forms().get<Console>(), &f);
}

TEST_F(RequisitionConsoleTest, TheFiltersNarrowTheListAndTheCellsAreDressed) {
  const std::string waiting = requisition("P1", "10");
  const std::string free_text = requisition("", "2");
  const std::string done = requisition("P2", "1");
  // The whole quantity is released, which turns the requisition into an attended one and sets it
  // apart in the status filter.
  release(done, "1");
  conn().execute("UPDATE Requisition SET requ_data_esperada = '2026-03-04' WHERE requ_pkey = $1",
                 {db::Value(waiting)});
  conn().execute("UPDATE Requisition SET requ_data_esperada = '2026-03-05' WHERE requ_pkey = $1",
                 {db::Value(free_text)});
  Console& f = open();
  // Without a start date the period has no lower limit.
  f.drgCadastro.SetStartDate(std::nullopt);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.requisition_count(), 3);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "3 requisições localizadas...");
  // A requisition without a product shows a fixed text in place of the code and its own
  // description in the next column.
  EXPECT_EQ(caption(f, free_text, 5), "<ITEM AVULSO>");
  EXPECT_EQ(caption(f, free_text, 6), "PARAFUSO ESPECIAL");
  EXPECT_EQ(caption(f, waiting, Console::kStatus), "Aguardando Atendimento");
  EXPECT_EQ(caption(f, done, Console::kStatus), "Requisição Atendida");
  EXPECT_EQ(caption(f, waiting, Console::kSupervisedOn), "N/A");
  EXPECT_EQ(caption(f, waiting, Console::kQuantity), "10,000");
  // Yesterday's expected date is overdue; today's is not.
  EXPECT_TRUE(select(f, waiting).Record()->Item(Console::kExpected).Bold());
  EXPECT_FALSE(select(f, free_text).Record()->Item(Console::kExpected).Bold());

  // The filters add up: the status leaves the two waiting requisitions, and the product then
  // leaves only the one for P1.
  f.chkStat_Aguardando.SetValue(ui::vbChecked);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.requisition_count(), 2);
  f.perProduto.AddEntry("P1", "ARRUELA");
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.requisition_count(), 1);
  f.cmdLimpar_Click();
  EXPECT_EQ(f.perProduto.ListCount(), 0);
  EXPECT_EQ(f.chkStat_Aguardando.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.requisition_count(), 1);  // clearing does not reload
  // Blanks around the number are ignored. The start date is removed again because the clear button
  // has reset the filters.
  f.txtDocumento.SetText(" " + number(done) + " ");
  f.drgCadastro.SetStartDate(std::nullopt);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.requisition_count(), 1);
  // The typed text is compared as a plain value. Were it pasted into the statement, the OR would
  // be true for each row and the count would not be 0.
  f.txtDocumento.SetText("x' OR '1'='1");
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.requisition_count(), 0);
}

TEST_F(RequisitionConsoleTest, TheFilterStatementListsEveryConditionAsParameters) {
  rs::ConsoleFilter all;
  // With no condition the last join is followed directly by ORDER BY, with no WHERE between them.
  EXPECT_NE(rs::console_statement(all).sql.find("lp ON true ORDER BY"), std::string::npos);
  rs::ConsoleFilter some;
  some.site = "002";
  some.products = {"P1", "P2"};
  some.statuses = {1, 2, 3};
  some.from = vb::DateTime::from_parts(2026, 3, 1);
  some.to = vb::DateTime::from_parts(2026, 3, 5);
  // Zero is a condition of its own, "not supervised", and differs from leaving the field unset,
  // which adds nothing to the statement.
  some.supervised = 0;
  some.linked = 1;
  const rs::Statement st = rs::console_statement(some);
  for (const char* piece :
       {"r.requ_site = $1", "r.requ_prod_fkey IN ($2, $3)", "r.requ_regi_date >= $4",
        "r.requ_regi_date < $5", "r.requ_stat IN (1, 2, 3)", "r.requ_supervisionada = 0",
        "r.requ_buyo_fkey IS NOT NULL"})
    EXPECT_NE(st.sql.find(piece), std::string::npos) << piece;
  // One for the site, two for the products and two for the dates. The statuses and the two flags
  // are numbers and stand in the text itself, so they take no placeholder.
  ASSERT_EQ(st.params.size(), 5u);
  EXPECT_EQ(st.params[4].as_date(), vb::DateTime::from_parts(2026, 3, 6));  // the whole end day
}

TEST_F(RequisitionConsoleTest, ButtonsFollowTheSelectionTheStatusAndTheDeleteDirective) {
  const std::string waiting = requisition("P1", "10");
  const std::string done = requisition("P2", "1");
  release(done, "1");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  // The selection is emptied in code and not by a click, so the button states are worked out by
  // calling Habilitar_Botoes directly.
  f.rptRequisicao.SelectedRows().DeleteAll();
  f.Habilitar_Botoes();
  // These commands need a selected requisition; those in the next line work without one.
  for (int id : {20, 30, 35, 37, 40, 50, 60, 65, 70}) EXPECT_FALSE(enabled(f, id)) << id;
  for (int id : {10, 11, 36, 80}) EXPECT_TRUE(enabled(f, id)) << id;
  select(f, waiting);
  for (int id : {20, 30, 35, 37, 40, 50, 60, 65, 70}) EXPECT_TRUE(enabled(f, id)) << id;
  select(f, done);
  // An attended requisition can be neither attended nor rejected again.
  EXPECT_FALSE(enabled(f, 40));
  EXPECT_FALSE(enabled(f, 50));

  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
      " '0000000001', fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name ="
      " 'BLOQUEAR BOTÃO EXCLUIR'");
  // Selecting the row again is enough for the new directive to take effect; the console is not
  // reopened.
  select(f, waiting);
  EXPECT_FALSE(enabled(f, 30));
  // The command itself refuses too, whatever the button shows.
  host.answer("Você não possui permissão para excluir requisições.", ui::vbOK);
  run(f, 30);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition"), 2);
}

TEST_F(RequisitionConsoleTest, AttendanceReleasesThePendingRestAndRejectionClosesIt) {
  sell_order("V1", "1", "S1", "P1");
  // Each requisition asks for 10 and has 6 released below, so 10 - 6 = 4 are pending when the
  // commands run.
  const std::string a = requisition("P1", "10", "V1", "S1");
  const std::string b = requisition("P1", "10", "V1", "S1");
  release(a, "6");
  release(b, "6");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  select(f, a);
  host.answer(ui::vbYes);
  host.answer("Requisição atendida!", ui::vbOK);
  run(f, 40);
  EXPECT_EQ(status(a), 2);
  // Manual attendance releases exactly the pending rest and records it: 4 released out of 4
  // pending.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation WHERE relh_memo = 'Atendido"
                  " Manualmente' AND relh_qtde_liberada = 4 AND relh_qtde_pendente = 4"),
            1);
  // Nothing pending any more: told so, nothing recorded.
  host.answer(ui::vbYes);
  host.answer("Esta requisição não possui pendência a ser atendida ou rejeitada.", ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(40));
  // The two releases made during preparation and the manual one; the refused second attempt added
  // none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation"), 3);

  select(f, b);
  host.answer("Confirma rejeição a esta requisição?", ui::vbYes);
  host.answer("Requisição rejeitada!", ui::vbOK);
  run(f, 50);
  EXPECT_EQ(status(b), 3);
  // Rejection also writes a row for the 4 that were left, but with 0 pending where attendance
  // wrote 4. With the status, 3 and not 2, that tells the two apart.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation WHERE relh_memo = 'Rejeitada"
                  " Manualmente' AND relh_qtde_liberada = 4 AND relh_qtde_pendente = 0"),
            1);
}

TEST_F(RequisitionConsoleTest, CommandsThatChangeARequisitionCheckTheConsoleRights) {
  // The rights given in SetUp have to go first, or they would still allow the changes. The new
  // grant lets the console open and list, but not change a requisition.
  conn().execute("DELETE FROM VOQ_Rights");
  grant_form_rights({"MNU_COMPRAS_REQUISICOES", "frmProduct_Requisition_Maint", "H"});
  const std::string a = requisition("P1", "10");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  select(f, a);
  // Each command is refused with one message, so one answer is queued for each turn.
  for (int id : {40, 50, 30}) {
    host.answer(ui::vbOK);  // the refusal
    run(f, id);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition"), 1);
  // Typing an order into the grid is checked in the same way: one message, and the edit is not
  // accepted.
  host.answer(ui::vbOK);
  ui::ReportRow& row = select(f, a);
  EXPECT_FALSE(f.rptRequisicao.user_edit(row, *f.rptRequisicao.Columns().Find(Console::kBuyOrder),
                                         db::Value("PC1")));
}

TEST_F(RequisitionConsoleTest, DeletionRemovesTheRowWithoutAQuery) {
  const std::string a = requisition("P1", "10");
  const std::string b = requisition("P2", "10");
  release(a, "1");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  // Created after the query, so it shows whether the deletion lists again: two rows less the
  // deleted one is 1, while a new query would find 2.
  requisition("P2", "3");  // not listed until the next query
  select(f, a);
  host.answer("Confirma a exclusão da requisição?", ui::vbYes);
  run(f, 30);
  EXPECT_EQ(f.requisition_count(), 1);
  // The release recorded for the requisition goes with it, so no liberation row is left pointing
  // at nothing.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition WHERE requ_pkey = '" + a + "'"), 0);
  (void)b;
}

TEST_F(RequisitionConsoleTest, SupervisionTogglesOnlyTheRequestersTheUserMaySupervise) {
  add_user({"0000000002", "BIA", "Bia"});
  // The user is authorised for his own requisitions only. The second user's requisition stays
  // outside that.
  rs::authorise_supervisor(conn(), "0000000001", "0000000001");
  const std::string mine = requisition("P1", "1");
  const std::string other = requisition("P2", "1");
  conn().execute("UPDATE Requisition SET requ_cuse_fkey = '0000000002' WHERE requ_pkey = $1",
                 {db::Value(other)});
  const std::string supervised = requisition("P1", "2");
  conn().execute(
      "UPDATE Requisition SET requ_supervisionada = 1, requ_supervisionada_data = GETDATE()"
      " WHERE requ_pkey = $1",
      {db::Value(supervised)});
  Console& f = open();
  f.cmdRefreshGrid_Click();
  for (const std::string& k : {mine, other, supervised})
    select(f, k).Record()->Item(Console::kMark).SetChecked(true);
  // One confirmation covers all the marked rows.
  host.answer(ui::vbYes);
  run(f, 35);
  EXPECT_EQ(count("SELECT requ_supervisionada FROM Requisition WHERE requ_pkey = '" + mine + "'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition WHERE requ_supervisionada_data ="
                  " '2026-03-05 10:00' AND requ_pkey = '" +
                  mine + "'"),
            1);
  // The requisition of the other user is passed over without stopping the rest.
  EXPECT_EQ(count("SELECT requ_supervisionada FROM Requisition WHERE requ_pkey = '" + other + "'"),
            0);
  // The command is a toggle: a supervised requisition goes back to unsupervised and loses its date
  // as well.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition WHERE requ_supervisionada = 0 AND"
                  " requ_supervisionada_data IS NULL AND requ_pkey = '" +
                  supervised + "'"),
            1);
  // Supervising one's own requisitions is not implied; it needs an authorisation like any other.
  EXPECT_FALSE(rs::may_supervise(conn(), "0000000002", "0000000002"));
}

TEST_F(RequisitionConsoleTest, APurchaseOrderIsRefusedForUnsupervisedOrderedOrFreeTextRows) {
  const std::string unsupervised = requisition("P1", "1");
  clock_->set(vb::DateTime::from_parts(2026, 3, 5, 10, 5, 0));  // listed after it
  const std::string ordered = requisition("P2", "1");
  // Marked as supervised so that the existing order is the only thing that can refuse this row.
  conn().execute(
      "UPDATE Requisition SET requ_buyo_fkey = 'PO1', requ_supervisionada = 1 WHERE"
      " requ_pkey = $1",
      {db::Value(ordered)});
  const std::string free_text = requisition("", "1");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  // Clears the marks of all rows before setting the ones asked for, so the cases do not mix. An
  // empty list leaves nothing marked.
  auto mark_only = [&](std::initializer_list<std::string> keys) {
    for (ui::ReportRow* row : f.rptRequisicao.Rows())
      row->Record()->Item(Console::kMark).SetChecked(false);
    for (const std::string& k : keys) select(f, k).Record()->Item(Console::kMark).SetChecked(true);
  };
  host.answer(
      "Nenhuma requisição foi marcada para que o pedido de compra pudesse ser gerado. Marque "
      "uma ou mais requisições e tente novamente.",
      ui::vbOK);
  mark_only({});
  f.Gerar_Pedido_Compra();
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('ERP_REQU_SUPERV_OBRIGATORIO', "
      "'1')");
  // Both rows have something against them, yet only the supervision message is expected: that
  // check comes before the one for existing orders.
  mark_only({unsupervised, ordered});
  host.answer("Uma ou mais requisições não estão supervisionadas, impedindo continuidade.",
              ui::vbOK);
  f.Gerar_Pedido_Compra();
  // Supervision is demanded only while the setting is on. Without it the same two marks get past
  // the first check and reach the next one.
  conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'ERP_REQU_SUPERV_OBRIGATORIO'");
  host.answer(
      "Uma ou mais requisições marcadas já geraram um pedido de compra, não sendo permitido uma "
      "nova geração.",
      ui::vbOK);
  f.Gerar_Pedido_Compra();
  // Marked alone, because the ordered row would be refused first and hide this check.
  mark_only({free_text});
  host.answer(
      "Uma ou mais requisições marcadas possuem item não cadastrado. Substitua-o por item "
      "cadastrado primeiro.",
      ui::vbOK);
  f.Gerar_Pedido_Compra();
}

TEST_F(RequisitionConsoleTest, APurchaseOrderTypedIntoTheGridLinksItsItem) {
  conn().execute("INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('E1', ' JOSE ')");
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_desc, dist_alia) VALUES ('D1',"
      " 'ACME LTDA', 'ACME')");
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_buye_empl_fkey,"
      " buyo_regi_date) VALUES ('PO1', '000123', 'D1', 'E1', '2026-03-01')");
  // The order has an item for each product, P2 first, so a link that took the first item and not
  // the one for the requisition's product would show I1.
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey) VALUES"
      " ('I1', 'PO1', 'P2'), ('I2', 'PO1', 'P1')");
  const std::string a = requisition("P1", "1");
  const std::string b = requisition("", "1");
  Console& f = open();
  f.cmdRefreshGrid_Click();
  ui::ReportColumn& order = *f.rptRequisicao.Columns().Find(Console::kBuyOrder);
  // Gives the linked order and order item as "order/item"; a side without a link is empty.
  auto link = [this](const std::string& k) {
    db::Recordset r = row(k);
    return r.Fields("requ_buyo_fkey").Value().text_or_empty() + "/" +
           r.Fields("requ_buoi_fkey").Value().text_or_empty();
  };
  ui::ReportRow& ra = select(f, a);
  // The typed document number leads to PO1, and the requisition's product P1 to its item I2. No
  // question is asked when the product is on the order.
  EXPECT_TRUE(f.rptRequisicao.user_edit(ra, order, db::Value("000123")));
  EXPECT_EQ(link(a), "PO1/I2");
  // The blanks stored around the buyer's name are cut, and the supplier is shown by its short
  // name, not by ACME LTDA.
  EXPECT_EQ(ra.Record()->Item(Console::kBuyer).display_text(), "JOSE");
  EXPECT_EQ(ra.Record()->Item(Console::kBuyDate).display_text(), "01/03/2026");
  EXPECT_EQ(ra.Record()->Item(Console::kSupplier).display_text(), "ACME");

  host.answer("Pedido de compra não encontrado.", ui::vbOK);
  EXPECT_FALSE(f.rptRequisicao.user_edit(ra, order, db::Value("999")));
  // A number that is not found leaves the earlier link as it was.
  EXPECT_EQ(link(a), "PO1/I2");

  ui::ReportRow& rb = select(f, b);
  // A free-text requisition has no product to look for on the order, so the user is asked first.
  // No leaves it unlinked; Yes links the order without an item, which reads "PO1/".
  host.answer(ui::vbNo);
  EXPECT_FALSE(f.rptRequisicao.user_edit(rb, order, db::Value("000123")));
  EXPECT_EQ(link(b), "/");
  host.answer(ui::vbYes);
  EXPECT_TRUE(f.rptRequisicao.user_edit(rb, order, db::Value("000123")));
  EXPECT_EQ(link(b), "PO1/");

  // Blank text removes the link to both the order and the item, and no question is asked.
  EXPECT_TRUE(f.rptRequisicao.user_edit(select(f, a), order, db::Value("   ")));
  EXPECT_EQ(link(a), "/");
}

}  // namespace
}  // namespace purchasing

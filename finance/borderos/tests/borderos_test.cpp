// Payment borderôs through the headless Host: numbering (also from two workstations at once),
// the amounts of a new borderô and its give-up, and the console's listing, deletion, title
// removal and hand-over to the batch settlement, reached from the title console's services.
#include <gtest/gtest.h>

#include <thread>

#include "app/program_services.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "finance/borderos/bordero_store.h"
#include "finance/screens/borderos/bordero_openers.h"
#include "finance/screens/borderos/frmBordero.h"
#include "finance/screens/borderos/frmBordero_Novo.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Batch.h"
#include "finance/tests/finance_test_fixture.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

using borderos::frmBordero;
using borderos::frmBordero_Novo;

// Fixture shared by these tests: a database with one supplier and one cash-flow account, plus a
// headless host that answers the message boxes and drives the modal forms. Expected boxes and form
// handlers are queued on the host before the action that raises them.
class BorderosTest : public FinanceTest {
 public:
  // The base set-up comes first because it provides the connection used below. The two keys
  // inserted here are the ones payable() writes into its titles.
  void SetUp() override {
    FinanceTest::SetUp();
    app::install_program_services();
    conn().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_alia) VALUES ('01000009', '000009',"
        " 'FORNECEDOR');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES ('01001100',"
        " '100', 'FORNECEDORES', 'D')");
  }
  // Builds a payable on the base fixture's title and uses the title's key as its document number
  // as well. With cash_flow false the account stays NULL, which the console test needs for a title
  // its item grid leaves out.
  std::string payable(const char* value, bool cash_flow = true) {
    const std::string key = title(1, value);
    conn().execute(
        "UPDATE Account_ToPay SET topa_dist_fkey = '01000009', topa_docu_numb = $1,"
        " topa_due__date = '2026-03-20', topa_cafl_fkey = $2 WHERE topa_pkey = $1",
        {db::Value(key), cash_flow ? db::Value("01001100") : db::Value::null()});
    return key;
  }
  // The handler has to be registered before the service call, since the call opens the form
  // modally and comes back after the handler has closed it. The result is the new number, or empty
  // when the user gave up.
  std::optional<std::string> generate(const std::vector<std::string>& keys,
                                      std::function<void(frmBordero_Novo&)> user) {
    host.on_modal<frmBordero_Novo>(std::move(user));
    return title_console::title_console_services().payment_bordero(keys);
  }
  // Looks a column up by its item index instead of its position in the grid, so the tests don't
  // depend on the order of the columns. An unknown index throws rather than returning a wrong
  // column.
  static ui::ReportColumn& column(ui::ReportControl& grid, int index) {
    for (int i = 0; i < grid.Columns().Count(); ++i)
      if (grid.Columns().Column(i).ItemIndex() == index) return grid.Columns().Column(i);
    throw std::runtime_error("no column");
  }
  ui_test::TestHost host;
};

TEST_F(BorderosTest, ANewBorderoTakesTheValuesToSettleWithinTheNetValues) {
  const std::string a = payable("1000"), b = payable("300");
  const auto edit = [this](frmBordero_Novo& f, int row, vb::Variant value) {
    ui::ReportRow& r = f.rptTitulos.Rows().Row(row);
    return f.rptTitulos.user_edit(r, column(f.rptTitulos, frmBordero_Novo::kLiquidar), value);
  };
  // The key of a is passed twice on purpose: the form shows three rows, so duplicates are not
  // merged, and row 2 can later be zeroed while row 0 keeps its full amount.
  const std::optional<std::string> number = generate({a, b, a}, [&](frmBordero_Novo& f) {
    ASSERT_EQ(f.rptTitulos.Records().Count(), 3);
    struct Case {
      vb::Variant typed;
      const char* refusal;
    };
    // The last case is one cent above the net value of 1000; the accepted edit after the loop is
    // exactly 1000, so the limit itself is allowed.
    const Case refused[] = {
        {vb::Variant("abc"), "Valor inválido."},
        {vb::Variant("-1"), "Valor inválido."},
        {vb::Variant("1000.01"), "O valor a liquidar não pode superar o valor líquido do título."}};
    for (const Case& c : refused) {
      host.answer(c.refusal, ui::vbOK);
      EXPECT_FALSE(edit(f, 0, c.typed));
    }
    EXPECT_TRUE(edit(f, 0, vb::Variant("1000")));
    const char* zero =
        "Atenção, valores a liquidar zerados causarão remoção do título dentro do borderô.\r\n\r\n"
        "Confirma essa posição?";
    // Answering No makes the edit fail, so row 1 is still free to take 250.559 below. Answering
    // Yes on row 2 accepts the zero, which takes the repeated title out of the borderô.
    host.answer(zero, ui::vbNo);
    EXPECT_FALSE(edit(f, 1, vb::Variant("0")));
    host.answer(zero, ui::vbYes);
    EXPECT_TRUE(edit(f, 2, vb::Variant("0")));
    // The third decimal is dropped, not rounded: the query below expects 250.5500, where rounding
    // would have given 250.56.
    EXPECT_TRUE(edit(f, 1, vb::Variant("250.559")));
    f.cmdOk.user_click();
  });
  ASSERT_TRUE(number);
  EXPECT_EQ(*number, "0000000001");
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', brti_id, brti_bord_fkey, brti_valor_autorizado),"
                 " ';' ORDER BY brti_id) FROM QIX_Bordero_Titulos"),
            "1|1|1000.0000;2|1|250.5500");

  // Every value at zero is refused; given up, the borderô goes and its number is free again.
  const std::optional<std::string> dropped = generate({b}, [&](frmBordero_Novo& f) {
    host.answer(ui::vbYes);
    EXPECT_TRUE(edit(f, 0, vb::Variant("0")));
    // The refusal leaves the form open, so the close button that follows is what gives the borderô
    // up and makes generate() return empty.
    host.answer("Ao menos um título deve ter valor valor a liquidar superior a zero.", ui::vbOK);
    f.cmdOk.user_click();
    f.cmdFechar.user_click();
  });
  EXPECT_FALSE(dropped);
  EXPECT_EQ(count("SELECT count(*) FROM QIX_Bordero"), 1);
  // With the highest ten-digit number stored, the next one has eleven digits. Ten is thus a
  // minimum width filled with zeros, not a limit that cuts or wraps the number.
  conn().execute("UPDATE QIX_Bordero SET bord_docu_numb = '9999999999'");
  EXPECT_EQ(borderos::create_bordero({b}).number, "10000000000");
}

// Two workstations generating at once never share a number: the other's borderô is written
// while this one waits for the numbering lock.
TEST_F(BorderosTest, TwoWorkstationsGeneratingAtOnceGetTwoNumbers) {
  const std::string a = payable("100");
  db::Connection other(params());
  other.begin_transaction();
  // The number is taken inside the other connection's open transaction, so the numbering lock
  // stays held until that transaction commits.
  const std::int64_t theirs = core::next_number(
      other,
      {.table = "QIX_Bordero", .column = "bord_docu_numb", .kind = core::NumberColumn::DigitText});
  other.execute(
      "INSERT INTO QIX_Bordero (bord_id, bord_docu_numb, bord_regi_date) VALUES (1, $1,"
      " '2026-03-10 10:00')",
      {db::Value(std::string(9, '0') + std::to_string(theirs))});
  // The commit comes 300 ms later from a second thread, because create_bordero() on the main
  // thread is expected to block until then. The connection is captured by reference, so the thread
  // is joined before it goes out of scope.
  std::thread late([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  const borderos::NewBordero mine = borderos::create_bordero({a});
  late.join();
  // The other workstation committed number 1 and id 1 during the wait, so both values here must be
  // read after the lock is obtained; reading them earlier would give 1 again.
  EXPECT_EQ(mine.number, "0000000002");
  EXPECT_EQ(mine.id, 2);
}

// Title a sits in both borderôs. The item ids run on across them: 1 is a in the waiting one, and
// 2, 3 and 4 are a, b and c in the validated one.
TEST_F(BorderosTest, TheConsoleDeletesOnlyWaitingBorderosAndHandsOverApprovedPendingTitles) {
  const std::string a = payable("1000"), b = payable("400"), c = payable("50", false);
  const borderos::NewBordero waiting = borderos::create_bordero({a});
  const borderos::NewBordero validated = borderos::create_bordero({a, b, c});
  ASSERT_EQ(borderos::save_amounts({{1, money("1000")}}), borderos::AmountsOutcome::Saved);
  ASSERT_EQ(borderos::save_amounts({{2, money("600")}, {3, money("400")}, {4, money("50")}}),
            borderos::AmountsOutcome::Saved);
  conn().execute(
      "UPDATE QIX_Bordero SET bord_validacao_cuse_fkey = '0000000001', bord_data_validacao ="
      " '2026-03-15 09:00' WHERE bord_id = $1",
      {db::Value(static_cast<std::int64_t>(validated.id))});
  // Item 2 alone is approved. Items 3 and 4 stay unapproved in a borderô that is already
  // validated, which the console shows as not approved instead of waiting.
  conn().execute("UPDATE QIX_Bordero_Titulos SET brti_aprovado = true WHERE brti_id = 2");

  // Set inside the handler and checked at the end; without it the test would pass with its inner
  // checks skipped if the console never opened.
  bool shown = false;
  host.on_modal<frmBordero>([&](frmBordero& f) {
    shown = true;
    ASSERT_EQ(f.rptBordero.Records().Count(), 1);  // validated, of yesterday and today
    f.optTodos.user_click();
    f.cmdRefreshGrid.user_click();
    ASSERT_EQ(f.rptBordero.Records().Count(), 2);
    // The waiting one: no validation, its title awaiting approval.
    f.rptBordero.user_select(f.rptBordero.Rows().Row(0));
    EXPECT_EQ(f.rptBordero.Records().Record(0).Item(frmBordero::kValidado).Caption(), "N/A");
    EXPECT_EQ(
        f.rptBordero.Records().Record(0).Item(frmBordero::kAutorizado).Value().text_or_empty(),
        "<AGUARDANDO>");
    // The Yes goes to the question asked by cmdOk_Click, as the later hand-over shows by queuing
    // it after the tick. The refusal follows because the waiting title has no approval.
    host.answer(ui::vbYes);
    host.answer("O borderô selecionado não possui títulos pendentes e aprovados para liquidação.",
                ui::vbOK);
    f.cmdMarcar.user_click();
    f.cmdOk_Click();

    // The validated one cannot be deleted; its payable without cash-flow account is not shown.
    f.rptBordero.user_select(f.rptBordero.Rows().Row(1));
    // Three titles were saved, but c has no cash-flow account, so two rows appear and record 1 is
    // b.
    ASSERT_EQ(f.rptBordero_Item.Records().Count(), 2);
    EXPECT_EQ(
        f.rptBordero_Item.Records().Record(1).Item(frmBordero::kAprovacao).Value().text_or_empty(),
        "NÃO APROVADO");
    // The confirmation comes before the validation check, so both boxes must be queued in this
    // order even though the deletion is refused.
    host.answer("Confirma exclusão do borderô?", ui::vbYes);
    host.answer("Este borderô já foi validado e não poderá mais ser excluído.", ui::vbOK);
    f.cmdExcluir_Bordero_Click();
    f.rptBordero_Item.user_select(f.rptBordero_Item.Rows().Row(1));
    host.answer("Somente títulos aguardando aprovação podem ser removidos.", ui::vbOK);
    f.cmdRemover_Click();

    // Only the ticked approved title goes to the settlement; the console stays with the list.
    f.cmdMarcar.user_click();
    host.answer(ui::vbYes);
    // The amount handed over is the 600 authorised in this borderô, not the title's value of 1000.
    // Cancelling the batch leaves item 2 unsettled.
    host.on_modal<frmFinanceMoviment_Batch>([](frmFinanceMoviment_Batch& batch) {
      ASSERT_EQ(batch.titles().size(), 1u);
      EXPECT_EQ(batch.titles()[0].Brti_Id, "2");
      EXPECT_EQ(batch.titles()[0].ValorLiquido, money("600"));
      batch.cmdCancelar_Click();
    });
    f.cmdOk_Click();
    EXPECT_TRUE(f.Visible());

    // The waiting one is deleted with its titles.
    f.rptBordero.user_select(f.rptBordero.Rows().Row(0));
    host.answer("Confirma exclusão do borderô?", ui::vbYes);
    f.cmdExcluir_Bordero_Click();
    EXPECT_EQ(f.rptBordero.Records().Count(), 1);
    // Closing the console ends the modal call, so that settle_bordero() returns and the counts
    // below can run.
    f.cmdFechar.user_click();
  });
  title_console::title_console_services().settle_bordero();
  EXPECT_TRUE(shown);
  EXPECT_EQ(count("SELECT count(*) FROM QIX_Bordero_Titulos WHERE brti_bord_fkey = $1",
                  std::to_string(waiting.id)),
            0);
  EXPECT_EQ(count("SELECT count(*) FROM QIX_Bordero"), 1);
}

TEST_F(BorderosTest, ATitleAwaitingApprovalLeavesItsBordero) {
  const std::string a = payable("100"), b = payable("200");
  const borderos::NewBordero waiting = borderos::create_bordero({a, b});
  borderos::save_amounts({{1, money("100")}, {2, money("200")}});
  EXPECT_EQ(borderos::remove_title(1), borderos::RemoveOutcome::Removed);
  // Validating the borderô is enough to block the removal: item 2 itself has no approval set, yet
  // it is refused and remains stored.
  conn().execute("UPDATE QIX_Bordero SET bord_validacao_cuse_fkey = '0000000001'");
  EXPECT_EQ(borderos::remove_title(2), borderos::RemoveOutcome::NotWaiting);
  EXPECT_EQ(count("SELECT count(*) FROM QIX_Bordero_Titulos WHERE brti_bord_fkey = $1",
                  std::to_string(waiting.id)),
            1);
}

}  // namespace
}  // namespace finance::test

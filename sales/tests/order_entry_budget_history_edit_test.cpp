// Correcting, inspecting and printing a budget's follow-up entries from the entry form.
#include <string>
#include <vector>

#include "core/screens/dialogs/frmMemo.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "registers/screens/sales_position/frm_Budget_Position.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

// Budget "B1" at position "01" with entries by the signed-in user today ("MINE") and the day
// before ("OLD"), by another user today ("THEIRS"), and one with a competitor ("RIVAL"); the
// server's clock pinned to 10:00 of 5 March 2024.
class FollowUpEditTest : public OrderEntryTest {
 protected:
  // The base fixture runs first because the pin below needs the session's connection. The form is
  // a plain member and so already exists by now, but it gets its type and key only after the rows
  // are in place.
  void SetUp() override {
    OrderEntryTest::SetUp();
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2024, 3, 5, 10, 0, 0),
        std::initializer_list<db::Connection*>{&Session().Connection()});
    conn().execute_script(
        "INSERT INTO Budget_Position (bupo_pkey, bupo_desc) VALUES ('01', 'EM NEGOCIAÇÃO');"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_bupo_fkey) VALUES ('B1', '01');"
        "INSERT INTO CRM_Concorrentes (cconc_id, cconc_codigo, cconc_nome)"
        " VALUES (7, '7', ' CONCORRENTE SETE ');");
    entry("MINE", Session().UserKey, "2024-03-05 08:00", "  ligar amanhã  ", "NULL");
    // Only ten hours and one minute before the pinned time, but on the previous calendar day. An
    // edit rule that counted 24 hours would let this entry through.
    entry("OLD", Session().UserKey, "2024-03-04 23:59", "antiga", "NULL");
    entry("THEIRS", "0000000099", "2024-03-05 09:00", "de outro", "NULL");
    entry("RIVAL", Session().UserKey, "2024-03-05 09:30", "perdido", "7");
    form.SetTipoDocumento(1);
    form.SetCurrentKey("B1");
    // The list is filled from the budget set just above, so the entries must be inserted and the
    // key set before this call.
    form.Load_Follow_Up_History();
  }
  // The pin was given a pointer to the session's connection, so it is released before the base
  // fixture tears the session down.
  void TearDown() override {
    pin_.reset();
    OrderEntryTest::TearDown();
  }
  // The competitor goes into the statement as SQL text, which lets callers pass either NULL or a
  // number; the other arguments are bound. The e-mail is stored with blanks around it so that the
  // tests can see them trimmed.
  void entry(const std::string& key, const std::string& user, const std::string& when,
             const std::string& memo, const std::string& competitor) {
    conn().execute(
        "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey, sbpo_bupo_orig_fkey,"
        " sbpo_bupo_dest_fkey, sbpo_regi_date, sbpo_cuse_fkey, sbpo_memo, sbpo_email,"
        " sbpo_telefone, sbpo_aprovacao, sbpo_cconc_id) VALUES ($1, 'B1', NULL, '01',"
        " $2::timestamp, $3, $4, ' a@b.com ', '1234', 0, " +
            competitor + ")",
        {db::Value(key), db::Value(when), db::Value(user), db::Value(memo)});
  }
  // Finds the row by the entry key held in subitem 5. List items count from 1. A key that matches
  // no row leaves the earlier selection in place. Tests call the click or key handler themselves
  // afterwards.
  void select(const std::string& key) {
    for (int n = 1; n <= form.lvwHistory.ItemCount(); ++n)
      if (form.lvwHistory.Item(n).SubItems(5) == key)
        form.lvwHistory.SetSelectedItem(&form.lvwHistory.Item(n));
  }
  std::vector<std::string> details() {
    return {form.txtCRM_Historico.Text(), form.txtCRM_Email.Text(), form.txtCRM_Telefone.Text(),
            form.txtCRM_Concorrente.Text(), form.txtCRM_Motivo_Perda.Text()};
  }

  std::unique_ptr<voq::test::ClockPin> pin_;
  frmPedVenda form;
};

// The first case breaks two rules at once, a missing setting and another user's entry, and expects
// only the setting's message. That fixes the setting as the first check.
TEST_F(FollowUpEditTest, EditingIsRefusedBySettingThenAuthorThenServerDay) {
  const struct {
    const char* setting;  // nullptr: missing
    const char* entry;
    const char* message;
  } cases[] = {
      {nullptr, "THEIRS",
       "As configurações atuais impedem que a opção de alteração seja utilizada."},
      {"0", "MINE", "As configurações atuais impedem que a opção de alteração seja utilizada."},
      {"1", "THEIRS", "Não é possível alterar registro gerado por outro usuário."},
      {"1", "OLD", "Somente registros criados no mesmo dia podem ser editados."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Rows share one database, so the setting left by the previous case is removed first; the
    // helper can only insert or overwrite, never produce a missing setting.
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'SEBU_ALTERAR_POSICAO_FOLLOWUP'");
    if (c.setting) setting("SEBU_ALTERAR_POSICAO_FOLLOWUP", c.setting);
    select(c.entry);
    host.clear_dialogs();
    host.answer(c.message, ui::vbOK);
    form.cmdEditar_Follow_Up_Click();
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
  }
  // A completed edit stamps the entry with the pinned time. No fixture entry starts at 10:00, so a
  // count of 0 shows that none of the refused edits wrote anything.
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget_History WHERE sbpo_regi_date ="
                   " '2024-03-05 10:00'"),
            "0");
}

TEST_F(FollowUpEditTest, TheAuthorCorrectsTodaysEntryWithoutMovingTheBudget) {
  setting("SEBU_ALTERAR_POSICAO_FOLLOWUP", "1");
  select("MINE");
  bool position_locked = false;
  std::string shown_memo;
  // The handler must be in place before the click that opens the dialog. It copies what it sees
  // into locals so that the checks can run after the dialog has closed.
  host.on_modal<registers::frm_Budget_Position>([&](registers::frm_Budget_Position& d) {
    position_locked = !d.cboPosition.Enabled();
    shown_memo = d.txtMemo.Text();
    d.txtMemo.SetText(" ligar às 14h ");
    d.txtEmail.SetText("novo@b.com");
    d.cmdOk_Click();
  });
  form.cmdEditar_Follow_Up_Click();
  EXPECT_TRUE(position_locked);
  EXPECT_EQ(shown_memo, "ligar amanhã");
  // The memo is stored without its outer blanks, the untouched telephone stays 1234, and the
  // entry's time moves from 08:00 to the pinned 10:00.
  EXPECT_EQ(scalar("SELECT sbpo_memo || '|' || sbpo_email || '|' || sbpo_telefone || '|' ||"
                   " sbpo_bupo_dest_fkey || '|' || sbpo_regi_date FROM Sell_Order_Budget_History"
                   " WHERE sbpo_pkey = 'MINE'"),
            "ligar às 14h|novo@b.com|1234|01|2024-03-05 10:00:00");
  EXPECT_EQ(scalar("SELECT sebu_bupo_fkey FROM Sell_Order_Budget"), "01");
  // Written again today, it can be corrected again.
  select("MINE");
  host.on_modal<registers::frm_Budget_Position>(
      [](registers::frm_Budget_Position& d) { d.cmdCancelar_Click(); });
  form.cmdEditar_Follow_Up_Click();
  // Dialogs were not cleared in between, so this covers both edits: neither was refused.
  EXPECT_TRUE(host.dialog_texts().empty());
}

// The loss reasons' register belongs to the CRM area (not built yet): the dialog lists none.
TEST_F(FollowUpEditTest, ANewEntryRecordsTheCompetitor) {
  host.on_modal<registers::frm_Budget_Position>([&](registers::frm_Budget_Position& d) {
    // Combo indexes count from 0, unlike the history list's items.
    for (int i = 0; i < d.cboConcorrente.ListCount(); ++i)
      if (d.cboConcorrente.ItemKey(i) == "7") d.cboConcorrente.SetListIndex(i);
    d.txtMemo.SetText("cliente fechou com outro");
    d.cmdOk_Click();
  });
  form.cmdNovo_Follow_Up_Click();
  // Origin and destination are both 01 because the position was left alone. COALESCE is needed
  // since joining a NULL loss reason would turn the whole text into NULL.
  EXPECT_EQ(scalar("SELECT sbpo_bupo_orig_fkey || '>' || sbpo_bupo_dest_fkey || '|' ||"
                   " sbpo_cconc_id || '|' || COALESCE(sbpo_cvmpr_id::text, '-') FROM"
                   " Sell_Order_Budget_History WHERE sbpo_memo = 'cliente fechou com outro'"),
            "01>01|7|-");
}

TEST_F(FollowUpEditTest, TheSelectedEntrysDetailsFollowClicksAndKeys) {
  // Nothing is selected yet, so the click must cope with no row and leave all five fields empty.
  form.lvwHistory_Click();
  EXPECT_EQ(details(), (std::vector<std::string>{"", "", "", "", ""}));
  select("RIVAL");
  form.lvwHistory_Click();
  EXPECT_EQ(details(),
            (std::vector<std::string>{"perdido", "a@b.com", "1234", "CONCORRENTE SETE", ""}));
  select("MINE");
  int key = 40;
  form.lvwHistory.KeyUp(key, 0);
  // The competitor shown for RIVAL must be cleared when moving to an entry that has none.
  EXPECT_EQ(details(), (std::vector<std::string>{"ligar amanhã", "a@b.com", "1234", "", ""}));
}

TEST_F(FollowUpEditTest, DoubleClickShowsTheMemoReadOnly) {
  select("OLD");
  std::string shown;
  // Starts as true so that the final check fails if the memo dialog never opens.
  bool can_save = true;
  host.on_modal<frmMemo>([&](frmMemo& m) {
    shown = m.txtMemo.Text();
    can_save = m.cmdSave.Visible();
    m.cmdCancel_Click();
  });
  form.lvwHistory_DblClick();
  EXPECT_EQ(shown, "antiga");
  EXPECT_FALSE(can_save);
}

TEST_F(FollowUpEditTest, ThePrintSelectsTheBudgetByItsKeyWithoutBraces) {
  // Braces around the key are dropped because the selection formula uses braces for the field
  // name; the key itself goes in single quotes.
  EXPECT_EQ(frmPedVenda::follow_up_selection("{AB-12}"), "{Sell_Order_Budget.sebu_pkey} = 'AB-12'");
  form.SetCurrentKey("");
  form.cmdPrint_Click();  // an unsaved document prints nothing and says nothing
  EXPECT_TRUE(host.dialog_texts().empty());
}

}  // namespace
}  // namespace sales::test

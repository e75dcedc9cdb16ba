// The reminders: who gets a row, when a row is due by the server's clock, what the list shows
// of each and how snooze and discard change it, the pop-up's texts and the list window itself.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "crm/events/Cls_CRM.h"
#include "crm/screens/reminders/frmCRM_Lembretes.h"
#include "crm/screens/reminders/frmCRM_Popup.h"
#include "crm/tests/crm_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"

namespace crm::test {
namespace {

// A time on 10 May 2024, the day on which the events of these tests start.
vb::DateTime at(int h, int m) { return vb::DateTime::from_parts(2024, 5, 10, h, m); }

class RemindersTest : public CrmTest {
 protected:
  // Creates an event from 14:00 to 15:00. Of the document columns only "pror" has an effect; with
  // another name or none the event is left without a document.
  std::string event(const std::string& owner, const std::string& responsible,
                    std::vector<std::string> participants, const std::string& doc_column = {},
                    const std::string& doc = {}) {
    Cls_CRM b;
    b.Crmf_Assunto = "Visita";
    b.crmf_data_inicio = at(14, 0);
    b.crmf_data_termino = at(15, 0);
    b.Crmf_Para_Empl_Fkey = responsible;
    if (doc_column == "pror") b.Crmf_Pror_Fkey = doc;
    for (const std::string& p : participants) b.Add_Participante({"", "", p});
    return b.AddEvent("", owner);
  }
  // Gives one "employee:wall flag" entry per row, sorted by employee. A duplicate row appears as a
  // repeated entry, so the comparison checks the number of rows as well as who gets them.
  std::string rows_of(const std::string& key) {
    return scalar(
        "SELECT string_agg(crma_empl_fkey || ':' || crma_exibir_mural, ',' ORDER BY"
        " crma_empl_fkey) FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1",
        {db::Value(key)});
  }
};

// Without the wall flag the owner gets a row, the responsible gets one if he is someone else, and
// each participant gets one. Participants are not compared with the responsible, so the same
// employee can have two rows. With the flag the owner's row is dropped: kAna as owner and kBruno's
// employee as responsible leave just "01001000002:1".
TEST_F(RemindersTest, TheOwnerTheResponsibleAndTheParticipantsGetTheirRows) {
  struct Case {
    const char* name;
    const char* owner;
    const char* responsible;
    std::vector<std::string> participants;
    bool wall;
    const char* rows;
  } cases[] = {
      {"owner who is the responsible, once", kAna, kAnaEmployee, {}, false, "01001000001:0"},
      {"wall: the owner only as responsible", kAna, kAnaEmployee, {}, true, "01001000001:1"},
      {"wall: an owner who is not the responsible gets none",
       kAna,
       kBrunoEmployee,
       {},
       true,
       "01001000002:1"},
      {"a participant who is the responsible twice",
       kAna,
       kBrunoEmployee,
       {kBrunoEmployee},
       false,
       "01001000001:0,01001000002:0,01001000002:0"},
      {"the system user has no employee",
       kSystemUser,
       kBrunoEmployee,
       {kCarlaEmployee},
       false,
       "01001000002:0,01001000003:0"},
  };
  add_user({kSystemUser, "SISTEMA", "Sistema"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own event and reads rows by its key, so the rows left by earlier cases
    // don't matter.
    const std::string key = event(c.owner, c.responsible, c.participants);
    Cls_CRM_Alert().Add_Alert(key, 0, c.wall);
    EXPECT_EQ(rows_of(key), c.rows);
  }
  // An event that is not there gets none.
  Cls_CRM_Alert().Add_Alert("NAO-EXISTE", 0, false);
  EXPECT_EQ(count("CRM_Follow_Up_Alert WHERE crma_crmf_fkey = 'NAO-EXISTE'"), 0);
}

TEST_F(RemindersTest, AFailingReminderLeavesTheOldOnes) {
  const std::string key = event(kAna, kBrunoEmployee, {});
  // Run before the trigger exists, so both rows, the owner's and the responsible's, are in place
  // with -5 minutes.
  Cls_CRM_Alert().Add_Alert(key, -5, false);
  conn().execute_script(
      "CREATE FUNCTION refuse_alert() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN IF NEW.crma_empl_fkey = '01001000002' THEN RAISE EXCEPTION 'recusado'; END IF;"
      " RETURN NEW; END $$;"
      "CREATE TRIGGER refuse BEFORE INSERT ON CRM_Follow_Up_Alert"
      " FOR EACH ROW EXECUTE FUNCTION refuse_alert();");
  // The trigger refuses the responsible's row only, so the owner's new row could be written by
  // itself. The check below finds neither a -10 nor a missing -5: the replacement happens as a
  // whole or not at all.
  EXPECT_ANY_THROW(Cls_CRM_Alert().Add_Alert(key, -10, false));
  EXPECT_EQ(scalar("SELECT string_agg(crma_alert_minutes::text, ',') FROM CRM_Follow_Up_Alert"),
            "-5,-5");
}

TEST_F(RemindersTest, ARowIsDueFromItsTimeByTheServersClockAndSnoozeAndDiscardMoveIt) {
  // The connection is handed to the pin as well because due rows are chosen by the server's clock;
  // pinning the program's clock alone would not move them.
  voq::test::ClockPin clock(at(13, 54), {&Session().Connection()});
  const std::string key = event(kBruno, kAnaEmployee, {});
  // Minutes are added to the start, so -5 on an event at 14:00 makes the row due at 13:55. At
  // 13:54 the list is still empty, and at 13:55 exactly the row is in it.
  Cls_CRM_Alert().Add_Alert(key, -5, false);
  // An event without a start has no time to count from, so its reminder must stay out of the list;
  // the size of 1 below depends on that.
  const std::string undated = [&] {
    Cls_CRM b;
    b.Crmf_Assunto = "Sem data";
    b.Crmf_Para_Empl_Fkey = kAnaEmployee;
    return b.AddEvent("", kBruno);
  }();
  Cls_CRM_Alert().Add_Alert(undated, 0, false);
  EXPECT_TRUE(Cls_CRM_Alert().due_reminders(kAna).empty());
  clock.set(at(13, 55));
  std::vector<DueReminder> due = Cls_CRM_Alert().due_reminders(kAna);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].category, "<NÃO CATEGORIZADO>");
  EXPECT_EQ(due[0].document, "N/A");
  EXPECT_EQ(due[0].relation, "<EVENTO LIVRE>");
  // Bruno is no recipient; a user without employee sees none.
  EXPECT_TRUE(Cls_CRM_Alert().due_reminders(kBruno).size() == 1);
  // Rows are addressed to employees, not users. kBruno had one due row as owner; with the link to
  // his employee cleared the list is empty, though the row itself is untouched.
  conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = NULL WHERE cuse_pkey = $1",
                 {db::Value(kBruno)});
  EXPECT_TRUE(Cls_CRM_Alert().due_reminders(kBruno).empty());

  clock.set(vb::DateTime::from_parts(2024, 5, 11, 10, 0));
  // Snoozing counts from the current time and not from the event: 10:00 plus 90 minutes is 11:30,
  // so the row is hidden at 11:29 and back at 11:30.
  Cls_CRM_Alert().snooze(due[0].alert_key, 90);
  clock.set(vb::DateTime::from_parts(2024, 5, 11, 11, 29));
  EXPECT_TRUE(Cls_CRM_Alert().due_reminders(kAna).empty());
  clock.set(vb::DateTime::from_parts(2024, 5, 11, 11, 30));
  ASSERT_EQ(Cls_CRM_Alert().due_reminders(kAna).size(), 1u);
  // The snooze leaves the original offset as it was.
  EXPECT_EQ(scalar("SELECT crma_alert_minutes FROM CRM_Follow_Up_Alert WHERE crma_pkey = $1",
                   {db::Value(due[0].alert_key)}),
            "-5");
  // Discarding removes the reminder but not its event, so both events are still counted below.
  Cls_CRM_Alert().discard({due[0].alert_key});
  EXPECT_TRUE(Cls_CRM_Alert().due_reminders(kAna).empty());
  EXPECT_EQ(count("CRM_Follow_Up"), 2);
}

TEST_F(RemindersTest, AProductionOrdersReminderNamesTheOrder) {
  voq::test::ClockPin clock(at(14, 0), {&Session().Connection()});
  const std::string key = event(kBruno, kAnaEmployee, {}, "pror", "OP1");
  Cls_CRM_Alert().Add_Alert(key, 0, false);
  const std::vector<DueReminder> due = Cls_CRM_Alert().due_reminders(kAna);
  ASSERT_EQ(due.size(), 1u);
  // The list shows the order's number, not the key OP1 that the event stores.
  EXPECT_EQ(due[0].document, "0000000900");
  EXPECT_EQ(due[0].relation, "ORDEM DE PRODUÇÃO");
}

// The hours on each side of a change are tested: 11:59 is still morning, 12:00 is afternoon and
// 18:00 is already night. The user name is put in capitals.
TEST_F(RemindersTest, ThePopUpGreetsByTheHourAndCountsInTheSingularOrPlural) {
  EXPECT_EQ(greeting(at(11, 59), "ana"), "Bom Dia, ANA");
  EXPECT_EQ(greeting(at(12, 0), "ana"), "Boa Tarde, ANA");
  EXPECT_EQ(greeting(at(18, 0), "ana"), "Boa Noite, ANA");
  EXPECT_EQ(pending_text(1), "Há 1 lembrete pendente aguardando sua checagem");
  EXPECT_EQ(pending_text(2), "Há 2 lembretes pendentes aguardando sua checagem");
  EXPECT_EQ(long_start_text(vb::DateTime::from_parts(2024, 5, 10, 14, 30)),
            "sexta-feira, 10 de maio de 2024 às 14:30");
}

TEST_F(RemindersTest, TheCheckAnnouncesTheListRefreshesAndNothingDueShowsNothing) {
  voq::test::ClockPin clock(at(14, 0), {&Session().Connection()});
  // Starts at -1 so that the 0 expected below can only come from ShowAlerts writing it, even when
  // nothing is due.
  long due = -1;
  EXPECT_TRUE(ShowAlerts(false, &due));
  EXPECT_EQ(due, 0);
  EXPECT_EQ(Forms().find<frmCRM_Lembretes>(), nullptr);
  // Each event gives one row to its owner and one to its responsible: four rows in all, of which
  // two are kAna's.
  for (int i = 0; i < 2; ++i) Cls_CRM_Alert().Add_Alert(event(kBruno, kAnaEmployee, {}), 0, false);
  // With true the pop-up announces the count; with false, further down, the list itself opens.
  EXPECT_TRUE(ShowAlerts(true, &due));
  EXPECT_EQ(due, 2);
  frmCRM_Popup* popup = Forms().find<frmCRM_Popup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->cmdLembretes.Caption(), "Há 2 lembretes pendentes aguardando sua checagem");
  close_popup();
  EXPECT_TRUE(ShowAlerts(false, &due));
  frmCRM_Lembretes* list = Forms().find<frmCRM_Lembretes>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->Visible());
  EXPECT_EQ(list->reminder_count(), 2);
  // A group row selected is no reminder: snooze and discard do nothing.
  list->rptAlertas.user_select(list->rptAlertas.Rows().Row(0));
  // No answer is queued for these two clicks, because with a group row selected no question may
  // come up. All four rows must remain.
  list->cmdAdiar_Click();
  list->cmdDescartar_Click();
  EXPECT_EQ(count("CRM_Follow_Up_Alert"), 4);
  // Row 0 is the group heading, so row 1 is the first real reminder; selecting it fills in the
  // start text.
  list->rptAlertas.user_select(list->rptAlertas.Rows().Row(1));
  EXPECT_EQ(list->lblInicio.Caption(), "Início: sexta-feira, 10 de maio de 2024 às 14:00");
  host.answer("Deseja descartar este lembrete?", ui::vbYes);
  list->cmdDescartar_Click();
  EXPECT_EQ(list->reminder_count(), 1);
  // Answering No must leave the list as it is; the same button is then pressed again with Yes.
  host.answer("Deseja descartar todos os lembretes?", ui::vbNo);
  list->cmdDescartar_Tudo_Click();
  EXPECT_EQ(list->reminder_count(), 1);
  host.answer("Deseja descartar todos os lembretes?", ui::vbYes);
  list->cmdDescartar_Tudo_Click();
  EXPECT_EQ(list->reminder_count(), 0);
  // Only the user's own rows go: the owner's stay.
  EXPECT_EQ(count("CRM_Follow_Up_Alert WHERE crma_empl_fkey = $1", {db::Value(kBrunoEmployee)}), 2);
  EXPECT_EQ(count("CRM_Follow_Up_Alert"), 2);
  // The list was found through Forms() and is not owned by a variable here, so it has to be
  // unloaded explicitly before the test ends.
  list->Unload();
}

}  // namespace
}  // namespace crm::test
